// Banks, bank accounts, chequebooks and cheques for the payment lines paid by cheque: the bank of
// a bank account, the account of a bank, a cheque number against the chequebooks, an own cheque
// already issued and a received cheque in the portfolio. The chart levels are reloaded each time.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace ast {

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

// Every procedure here starts from the chart levels of the moment.
void CargaNiveles() {
    // Ancho compares against the digit globals, so the procedures that call it run this first.
    CargaDigitosPlanCuentas();
    CargaDigitosAcumPlanCuentas();
}

// The digits of the level below the heading account, from where the heading's text ends.
int Ancho(const QString& titulo) {
    // The text is measured as passed, blanks included.
    const int largo = static_cast<int>(titulo.size());
    // Each pair holds the total digits down to one level and the width of the next. If a Rubro
    // ends at digit 4 and a SubRubro has 2 digits, a heading of 4 characters gives 2. The first
    // pair that fits wins.
    const std::pair<int16_t, int16_t> niveles[] = {
        {gDigitosAcumCapitulo, gDigitosSubCapitulo}, {gDigitosAcumSubCapitulo, gDigitosRubro},
        {gDigitosAcumRubro, gDigitosSubRubro},       {gDigitosAcumSubRubro, gDigitosCuenta},
        {gDigitosAcumCuenta, gDigitosSubCuenta},
    };
    for (const auto& [fin, siguiente] : niveles)
        if (largo == fin) return siguiente;
    ui::MsgBox(QStringLiteral("Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, "
                              "detectado al intentar asignar la cuenta Banco"),
               ui::vbCritical | ui::vbOKOnly, QStringLiteral("Atención"));
    // The callers don't stop on 0: ObtieneIdBancoDeCuenta, for one, goes on with an empty
    // candidate and still asks the chequebooks.
    return 0;
}

// Whether the query gives a row; rs is left open on it.
bool Lee(const QString& consulta, ado::Recordset& rs) {
    // AbrirRecordset takes text it may rewrite, so it gets a copy and the caller's query stays as
    // it was.
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    return HayFila(rs);
}

bool HayFilas(const QString& consulta) {
    ado::Recordset rs;
    const bool hay = Lee(consulta, rs);
    ModGlobal::gDB->CierraRecordset(rs);
    return hay;
}

bool SoloDigitos(const QString& texto) {
    // Empty text is not a number, which sends an empty bank to the zero filling in CodigoPropio.
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (!c.isDigit()) return false;
    return true;
}

// The bank's own code of w characters under its heading.
QString CodigoPropio(const QString& IdBanco, int w) {
    const QString id = vb::Trim(IdBanco);
    // A code with other characters is filled with zeros and cut to its last w characters: for w =
    // 4, "A7" gives "00A7" and "XAB12" gives "AB12".
    if (!SoloDigitos(id)) return (QString(w, QLatin1Char('0')) + id).right(w);
    QString digitos = id;
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    // Leading zeros went first so that a longer stored form still fits: "0007" with w = 3 becomes
    // "7" and then "007". Nothing is cut here, so "12345" with w = 3 stays whole.
    return digitos.rightJustified(w, QLatin1Char('0'));
}

// Apostrofos comes last, so the filling to 4 works on the plain code.
QString Banco4(const QString& IdBanco) { return Apostrofos(UtilTexto().Rellena(vb::Trim(IdBanco), 4)); }

}  // namespace

// Takes the bank from the chequebook that holds the account, as ordinary or deferred account, and
// falls back on the account's last digits when there is none. The two unnamed parameters have no
// effect.
QString ObtieneIdBancoDeCuenta(const vb::Variant& Cuenta, const QString&, bool) {
    CargaNiveles();
    const int w = Ancho(ModGlobal::Cfg(QStringLiteral("TituloBancos")));
    const QString cuenta = UtilTexto().TextoCampo(Cuenta);
    const QString codigo = vb::Trim(cuenta);
    // Too short to hold a bank code: the text goes back as it came, untrimmed and without a query.
    if (codigo.size() < w) return cuenta;
    // With w = 3, account "111020007" gives "007" and then "7"; a tail of zeros alone ends up
    // empty.
    QString candidato = codigo.mid(codigo.size() - w);
    while (candidato.startsWith(QLatin1Char('0'))) candidato.remove(0, 1);
    ado::Recordset rs;
    QString resultado = candidato;
    if (Lee(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = '") + Apostrofos(codigo) +
                QStringLiteral("' or CuentaBancoDiferido =  '") + Apostrofos(codigo) + QStringLiteral("'"),
            rs))
        resultado = Texto(rs, QStringLiteral("IdBanco"));
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

// Works in two ways: an account is returned unchanged if a chequebook holds it and as empty text
// if not, while a bank code is turned into its account.
QString ObtieneCuentaBanco(const QString& BancoOCuenta, bool Diferido, bool EsCuenta) {
    CargaNiveles();
    QString titulo = ModGlobal::Cfg(QStringLiteral("TituloBancos"));
    // Length tells the two apart when EsCuenta is false: under heading "111020", "111020007" is
    // taken as an account and "7" as a bank. The ordinary heading is the measure even for a
    // deferred request, since titulo changes only further down.
    if (EsCuenta || vb::Trim(BancoOCuenta).size() > vb::Trim(titulo).size()) {
        const QString cuenta = Apostrofos(BancoOCuenta);
        return HayFilas(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = '") +
                        cuenta + QStringLiteral("' or CuentaBancoDiferido  = '") + cuenta + QStringLiteral("' "))
                   ? BancoOCuenta
                   : QString();
    }
    if (Diferido) titulo = ModGlobal::Cfg(QStringLiteral("TITULOBANCOSDIFERIDO"));
    const int w = Ancho(titulo);
    const QString propio = CodigoPropio(BancoOCuenta, w);
    ado::Recordset rs;
    // Heading plus own code, such as "111020" and "007", serves only when the bank has no
    // chequebook row; a row's column replaces it, even if that column is empty.
    QString resultado = vb::Trim(titulo) + propio;
    if (Lee(QStringLiteral("Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = '") +
                Banco4(BancoOCuenta) + QStringLiteral("'"),
            rs))
        resultado = vb::Trim(Texto(rs, Diferido ? QStringLiteral("CuentaBancoDiferido") : QStringLiteral("CuentaBanco")));
    ModGlobal::gDB->CierraRecordset(rs);
    return resultado;
}

bool ExisteChequeFirmado(const QString& Cuenta, const vb::Variant& NroCheque) {
    CargaNiveles();
    return HayFilas(QStringLiteral("SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '") +
                    Apostrofos(vb::Trim(Cuenta)) + QStringLiteral("' and NroComprobanteBancario = '") +
                    Apostrofos(vb::Trim(UtilTexto().TextoCampo(NroCheque))) + QStringLiteral("'"));
}

// Accepts the number if one chequebook of the bank and series covers it. Otherwise it tells the
// user which ranges exist: MuestraAviso governs the notice for a known series, while the one for
// an unknown series is shown regardless.
bool ValidaNroChequera(const QString& IdBanco, const QString& Serie, double Numero, bool MuestraAviso) {
    CargaNiveles();
    const QString banco = Banco4(IdBanco);
    const QString titulo = QStringLiteral("Atención!");
    ado::Recordset rs;
    const auto numero = [&](const char* columna) { return vb::CDbl(rs.Fields(QLatin1String(columna)).Value); };
    if (Lee(QStringLiteral("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '") + banco +
                QStringLiteral("' and SERIE = '") + Apostrofos(vb::Trim(Serie)) + QStringLiteral("'"),
            rs)) {
        // Overwritten on each row, so the notice names the range of the last chequebook read.
        QString desde, hasta;
        for (; HayFila(rs); rs.MoveNext()) {
            // Both ends belong to the range: 100 to 150 accepts 100 and 150.
            if (numero("Numero_Desde") <= Numero && Numero <= numero("Numero_Hasta")) {
                // This return leaves in the middle of the walk, so it has to close the recordset
                // itself.
                ModGlobal::gDB->CierraRecordset(rs);
                return true;
            }
            desde = Texto(rs, QStringLiteral("Numero_Desde"));
            hasta = Texto(rs, QStringLiteral("Numero_Hasta"));
        }
        ModGlobal::gDB->CierraRecordset(rs);
        if (MuestraAviso)
            ui::MsgBox(QStringLiteral("Rangos Habilitados: \r\nSerie: ") + Serie + QStringLiteral(" Desde: ") + desde +
                           QStringLiteral(" Hasta: ") + hasta,
                       ui::vbInformation, titulo);
        return false;
    }
    // Closed here because the second query reuses the same recordset.
    ModGlobal::gDB->CierraRecordset(rs);
    QString aviso;
    if (Lee(QStringLiteral("SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '") + banco +
                QStringLiteral("'"),
            rs)) {
        QString lineas;
        // Each line is put in front of the earlier ones, so the list shows the rows in reverse of
        // the order read.
        for (; HayFila(rs); rs.MoveNext())
            lineas = QStringLiteral("Serie: ") + Texto(rs, QStringLiteral("Serie")) + QStringLiteral(" Desde: ") +
                     Texto(rs, QStringLiteral("Numero_Desde")) + QStringLiteral(" Hasta: ") +
                     Texto(rs, QStringLiteral("Numero_Hasta")) + QStringLiteral("\r\n") + lineas;
        aviso = QStringLiteral("Chequeras Habilitadas:\r\n") + lineas;
    } else {
        aviso = QStringLiteral("No hay Chequeras Habilitadas ");
    }
    ModGlobal::gDB->CierraRecordset(rs);
    ui::MsgBox(aviso, ui::vbInformation, titulo);
    return false;
}

// On true, Registro is left open on the chosen cheque for the caller to read and close.
bool BuscaChequeEnCartera(const QString& IdBanco, const vb::Variant& NroCheque, ado::Recordset& Registro,
                          vb::Currency Importe) {
    CargaNiveles();
    // The caller may pass a recordset still open from an earlier search.
    ModGlobal::gDB->CierraRecordset(Registro);
    // A static cursor: the walk counts the rows and may go back to the first.
    QString sql = QStringLiteral("SELECT * FROM V_ChequesEnCartera Where IdBanco = '") + Banco4(IdBanco) +
                  QStringLiteral("' and NroComprobanteBancario = '") +
                  Apostrofos(vb::Trim(UtilTexto().TextoCampo(NroCheque))) + QStringLiteral("'");
    ModGlobal::gDB->AbrirRecordset(sql, Registro, nullptr, ado::adOpenStatic, ado::adLockReadOnly);
    if (!HayFila(Registro)) return false;
    // The amount only chooses between several cheques with the same bank and number. A single row,
    // or an amount of zero or less, leaves the first row chosen without comparing.
    if (Importe > vb::Currency() && Registro.RecordCount() > 1) {
        while (HayFila(Registro) && Monto(Registro, QStringLiteral("Importe")) != Importe) Registro.MoveNext();
        // No amount matched, so the first cheque is offered and the result is still true; a caller
        // that needs the exact amount must compare it.
        if (!HayFila(Registro)) Registro.MoveFirst();
    }
    return true;
}

}  // namespace ast
