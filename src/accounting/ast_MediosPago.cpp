// Means-of-payment accounts of the chart: the list of those with an optional code, and the tests
// that tell an account's kind from its MEDIODEPAGO code (compared trimmed, case ignored). None of
// them traps errors: a database error reaches the caller.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/vb/Strings.h"

namespace ast {

using namespace numeracion;

namespace {

const QString kTabla = QStringLiteral("ma_cuentas");

bool EsMedio(ado::Recordset& rs, std::initializer_list<const char*> medios) {
    const QString medio = vb::Trim(Texto(rs, QStringLiteral("MedioDePago")));
    for (const char* m : medios)
        if (medio.compare(QLatin1String(m), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Campo(ado::Recordset& rs, const char* columna) { return vb::Trim(Texto(rs, QLatin1String(columna))); }

// The account whose column equals the trimmed value, left open in rs.
bool Busca(const QString& campo, const QString& valor, ado::Recordset& rs) {
    return ModGlobal::gDB->ExisteEnTabla(kTabla, vb::Trim(valor), campo, &rs, ado::adBSTR, QString(), true);
}

// The tests looked up by optional code first, then by code; code and description of the
// account found are handed back.
bool PorCodigoOpcional(const QString& CodigoOpcional, QString& Codigo, QString& Descripcion,
                       const std::function<bool(ado::Recordset&)>& esDeLaClase) {
    ado::Recordset rs;
    bool hallada = false;
    if (!CodigoOpcional.isEmpty()) hallada = Busca(QStringLiteral("CodigoOpcional"), CodigoOpcional, rs);
    else if (!vb::Trim(Codigo).isEmpty()) hallada = Busca(QStringLiteral("Codigo"), Codigo, rs);
    if (!hallada) return false;
    const bool resultado = esDeLaClase(rs);
    Descripcion = Campo(rs, "Descripcion");
    Codigo = Campo(rs, "Codigo");
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

// The tests looked up by code first, then by optional code.
bool PorCodigo(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo, const char* medio) {
    ado::Recordset rs;
    bool hallada = false;
    if (!Codigo.isEmpty()) hallada = Busca(QStringLiteral("Codigo"), Codigo, rs);
    else if (!vb::Trim(CodigoOpcional).isEmpty()) hallada = Busca(QStringLiteral("CodigoOpcional"), CodigoOpcional, rs);
    if (!hallada) return false;
    const bool resultado = EsMedio(rs, {medio});
    Descripcion = Campo(rs, "Descripcion");
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

}  // namespace

QString ListaCuentasMedioDePago(QString& Lista, QString& Codigos) {
    Lista.clear();
    Codigos.clear();
    QString resultado;
    QString sql = QStringLiteral("Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is "
                                 "not null AND MEDIODEPAGO <> '') order by CodigoOpcional");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    for (; HayFila(rs); rs.MoveNext()) {
        const QString opcional = Texto(rs, QStringLiteral("CodigoOpcional"));
        if (vb::Trim(opcional).isEmpty()) continue;
        Lista += opcional + QStringLiteral(": ") + Texto(rs, QStringLiteral("Descripcion")) + QStringLiteral("\r\n");
        resultado += QStringLiteral(" , ") + opcional;
        Codigos += QStringLiteral(" , ") + Texto(rs, QStringLiteral("Codigo"));
    }
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

bool EsCuentaEfectivoORetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo) {
    Descripcion.clear();
    ado::Recordset rs;
    bool encontrada = false;
    if (!Codigo.isEmpty()) {
        encontrada = Busca(QStringLiteral("Codigo"), Codigo, rs);
    } else {
        // The account text as the cashier types it: an optional code first, then a code, both
        // compared with the stored value trimmed (optional codes may be stored right-aligned).
        if (vb::Trim(Cuenta).isEmpty()) return false;
        encontrada = Busca(QStringLiteral("CodigoOpcional"), Cuenta, rs) || Busca(QStringLiteral("Codigo"), Cuenta, rs);
    }
    if (!encontrada) return false;
    const bool resultado = EsMedio(rs, {"EF", "RI", "RG", "RB", "RO"});
    Descripcion = Campo(rs, "Descripcion");
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

bool EsCuentaBancoCheques(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return PorCodigoOpcional(CodigoOpcional, Codigo, Descripcion, [](ado::Recordset& rs) {
        return Campo(rs, "TipoVista").compare(QLatin1String("BC"), Qt::CaseInsensitive) == 0 && EsMedio(rs, {"CH"});
    });
}

bool EsCuentaMedioDC(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return PorCodigoOpcional(CodigoOpcional, Codigo, Descripcion, [](ado::Recordset& rs) { return EsMedio(rs, {"DC"}); });
}

bool EsCuentaMedioDB(const QString& CodigoOpcional, QString& Codigo, const QString&, QString& Descripcion) {
    return PorCodigoOpcional(CodigoOpcional, Codigo, Descripcion, [](ado::Recordset& rs) { return EsMedio(rs, {"DB"}); });
}

bool EsCuentaCheques(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo) {
    return PorCodigo(CodigoOpcional, Descripcion, Codigo, "CH");
}

bool EsCuentaTarjeta(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo) {
    return PorCodigo(CodigoOpcional, Descripcion, Codigo, "TJ");
}

}  // namespace ast
