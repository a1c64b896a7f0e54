/*
 * Classifies accounts of ma_cuentas by their means of payment, lists the payment accounts and
 * looks up cheques in hand. The classifying functions share one path: Busca leaves the matching
 * row in a recordset, Campo reads its columns and EsMedio compares MedioDePago with the accepted
 * codes. Descriptions and codes go back through reference parameters, and they can be filled even
 * when the answer is false.
 */
#include "CuentasMedioPago.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"

namespace ast {

namespace {

const UtilTexto kTexto;

// Needs a recordset standing on a row. Trimming lets blank-filled columns compare equal to the
// short codes.
QString Campo(ado::Recordset& rs, const char* nombre) {
    return kTexto.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value).trimmed();
}

// Judges the current row, ignoring letter case, so "ef" counts as "EF".
bool EsMedio(ado::Recordset& rs, std::initializer_list<const char*> medios) {
    const QString m = Campo(rs, "MedioDePago");
    for (const char* x : medios)
        if (m.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The row of ma_cuentas whose column equals the trimmed value.
bool Busca(const char* campo, const QString& valor, ado::Recordset& rs) {
    // The row found is left in rs, so callers read its columns only after a true result.
    return ModGlobal::gDB->ExisteEnTabla(QStringLiteral("ma_cuentas"), valor.trimmed(), QString::fromLatin1(campo), &rs);
}

// Codigo wins when it is given, and a failed search by it does not fall back to CodigoOpcional.
// Descripcion keeps its old value when no account is found, but is replaced when the account
// exists with another means of payment.
bool PorCodigoOOpcional(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo,
                        std::initializer_list<const char*> medios) {
    ado::Recordset rs;
    bool hallada = false;
    if (!Codigo.isEmpty()) hallada = Busca("Codigo", Codigo, rs);
    else if (!CodigoOpcional.trimmed().isEmpty()) hallada = Busca("CodigoOpcional", CodigoOpcional, rs);
    if (!hallada) return false;
    Descripcion = Campo(rs, "Descripcion");
    return EsMedio(rs, medios);
}

}  // namespace

// Unlike the cheque and card checks, this one clears Descripcion first, so a failed search leaves
// it empty. An existing account of type "CH" gives its description and false.
bool EsCuentaEfectivoORetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo) {
    Descripcion.clear();
    if (!Codigo.isEmpty()) {
        ado::Recordset rs;
        if (!Busca("Codigo", Codigo, rs)) return false;
        Descripcion = Campo(rs, "Descripcion");
        return EsMedio(rs, {"EF", "RI", "RG", "RB", "RO"});
    }
    if (Cuenta.trimmed().isEmpty()) return false;
    // Optional code first, then code, both compared trimmed.
    ado::Recordset rs;
    // The second search runs only if the first fails. A text that is the optional code of one
    // account and the code of another therefore means the first.
    if (!Busca("CodigoOpcional", Cuenta, rs) && !Busca("Codigo", Cuenta, rs)) return false;
    Descripcion = Campo(rs, "Descripcion");
    return EsMedio(rs, {"EF", "RI", "RG", "RB", "RO"});
}

bool EsCuentaCheques(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo) {
    return PorCodigoOOpcional(CodigoOpcional, Descripcion, Codigo, {"CH"});
}

bool EsCuentaTarjeta(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo) {
    return PorCodigoOOpcional(CodigoOpcional, Descripcion, Codigo, {"TJ"});
}

// Here the optional code takes precedence, the reverse of PorCodigoOOpcional. Codigo works both
// ways: it is the search value when CodigoOpcional is empty, and it receives the code of the
// account found.
bool EsCuentaBancoCheques(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    ado::Recordset rs;
    bool hallada = false;
    if (!CodigoOpcional.isEmpty()) hallada = Busca("CodigoOpcional", CodigoOpcional, rs);
    else if (!Codigo.trimmed().isEmpty()) hallada = Busca("Codigo", Codigo, rs);
    if (!hallada) return false;
    Descripcion = Campo(rs, "Descripcion");
    Codigo = Campo(rs, "Codigo");
    // Both columns must match: "CH" with TipoVista "BC" gives true. "CH" with another view type
    // gives false, although Descripcion and Codigo have already been replaced.
    return EsMedio(rs, {"CH"}) && Campo(rs, "TipoVista").compare(QLatin1String("BC"), Qt::CaseInsensitive) == 0;
}

// Builds three texts in the same order. Accounts 111 "Caja" and 112 "Banco" with optional codes 10
// and 20 return " , 10 , 20", with " , 111 , 112" in Codigos and one "10: Caja" style line per
// account in Lista. The first entry carries the separator too, so a caller has to drop it.
QString ListaCuentasMedioDePago(QString& Lista, QString& Codigos) {
    Lista.clear();
    Codigos.clear();
    QString resultado;
    QString sql = QStringLiteral(
        "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null AND MEDIODEPAGO <> '') "
        "order by CodigoOpcional");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        const QString opcional = kTexto.TextoCampo(rs.Fields(QStringLiteral("CodigoOpcional")).Value);
        // Accounts without an optional code are left out of all three texts, which keeps their
        // positions aligned. The trimming serves this test alone; the code is added untrimmed.
        if (!opcional.trimmed().isEmpty()) {
            Lista += opcional + QStringLiteral(": ") + kTexto.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value) +
                     QStringLiteral("\r\n");
            resultado += QStringLiteral(" , ") + opcional;
            Codigos += QStringLiteral(" , ") + kTexto.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value);
        }
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

QString ObtieneIdBancoDeCuenta(const QString&, const QString&, bool) { return QString(); /* TODO: bank of the account */ }

bool ValidaNroChequera(const QString&, const QString&, double, bool) { return true; /* TODO: enabled chequebooks */ }
QString ObtieneCuentaBanco(const QString&, bool, bool) { return QString(); /* TODO: the bank's account */ }
bool ExisteChequeFirmado(const QString&, const QString&) { return false; /* TODO: cheques already issued */ }
// The bank number is passed through Rellena with width 4 before comparing, and the cheque number
// is trimmed and compared as text. No recordset is passed, so only the existence of a row comes
// back.
bool BuscaChequeEnCartera(const QString& Banco, const QString& Cheque) {
    return ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_ChequesEnCartera"), QString(), QString(), nullptr, ado::adBSTR,
                                         QStringLiteral("IdBanco = ") + ModGlobal::gDB->SQLValue(vb::Variant(kTexto.Rellena(Banco, 4)), QStringLiteral("'")) +
                                             QStringLiteral(" AND NroComprobanteBancario = ") +
                                             ModGlobal::gDB->SQLValue(vb::Variant(Cheque.trimmed()), QStringLiteral("'")));
}

}  // namespace ast
