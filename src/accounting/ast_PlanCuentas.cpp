// The levels of the chart of accounts (digits of each level and the position where each ends,
// from the settings) and the open balance of a sales voucher for an account.
#include "accounting/ast.h"
#include "accounting/ast_Numeracion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace ast {

// Keeps the chart's level settings in shared 16-bit globals and looks up what is still open on a
// voucher. The two loaders do not depend on each other: one stores the width of each level, the
// other reads the same settings again and stores running totals, and the globals stay at 0 until a
// loader has run. The balance lookup uses none of them; it takes the debit or credit side of the
// voucher type and lets that decide which balances count.
int16_t gDigitosCapitulo = 0, gDigitosSubCapitulo = 0, gDigitosRubro = 0, gDigitosSubRubro = 0, gDigitosCuenta = 0,
        gDigitosSubCuenta = 0;
int16_t gDigitosAcumCapitulo = 0, gDigitosAcumSubCapitulo = 0, gDigitosAcumRubro = 0, gDigitosAcumSubRubro = 0,
        gDigitosAcumCuenta = 0, gDigitosAcumSubCuenta = 0;

using namespace numeracion;
using ModGlobal::Apostrofos;

namespace {

// The number the setting's text begins with (none: 0).
double Digitos(const char* clave) { return vb::Val(ModGlobal::Cfg(QLatin1String(clave))); }

// Rounded half to even; beyond 16 bits the overflow error goes to the caller.
int16_t Entero16(double valor) { return vb::CInt(vb::Variant(valor)); }

}  // namespace

// Globals are assigned one by one, so an overflow raised halfway leaves the earlier levels new and
// the later ones as they were.
void CargaDigitosPlanCuentas() {
    gDigitosCapitulo = Entero16(Digitos("Digitos_Capitulo"));
    gDigitosSubCapitulo = Entero16(Digitos("Digitos_SubCapitulo"));
    gDigitosRubro = Entero16(Digitos("Digitos_Rubro"));
    gDigitosSubRubro = Entero16(Digitos("Digitos_SubRubro"));
    gDigitosCuenta = Entero16(Digitos("Digitos_Cuenta"));
    gDigitosSubCuenta = Entero16(Digitos("Digitos_SubCuenta"));
}

// Order matters here, because each total adds its own width to the total stored just before it.
// Widths 1, 1, 2 and 2 give the end positions 1, 2, 4 and 6; a level set to 0 ends where the
// previous one does.
void CargaDigitosAcumPlanCuentas() {
    gDigitosAcumCapitulo = Entero16(Digitos("DIGITOS_CAPITULO"));
    gDigitosAcumSubCapitulo = Entero16(Digitos("DIGITOS_SUBCAPITULO") + gDigitosAcumCapitulo);
    gDigitosAcumRubro = Entero16(Digitos("DIGITOS_RUBRO") + gDigitosAcumSubCapitulo);
    gDigitosAcumSubRubro = Entero16(Digitos("DIGITOS_SUBRUBRO") + gDigitosAcumRubro);
    gDigitosAcumCuenta = Entero16(Digitos("DIGITOS_CUENTA") + gDigitosAcumSubRubro);
    gDigitosAcumSubCuenta = Entero16(Digitos("DIGITOS_SUBCUENTA") + gDigitosAcumCuenta);
}

vb::Currency ObtieneSaldoComprobante(const QString& Cuenta, const QString& TC, const QString& Sucursal,
                                     const QString& Numero, const QString& Letra) {
    const QString tipo = UtilTexto().Rellena(vb::Trim(TC), 4);
    // Both "VENTAS" and "Zureri" mark the sales side.
    const QString lado = ModGlobal::gDB->DatosTabla(
        QStringLiteral("V_TA_CPTE"), tipo, QStringLiteral("DebeHaber"), QStringLiteral("CODIGO"), ado::adBSTR,
        QStringLiteral(" CODIGO = '") + Apostrofos(tipo) + QStringLiteral("' AND (SISTEMA = 'VENTAS' OR SISTEMA = 'Zureri')"),
        true);
    // The side was read from the main database, but the balance comes from the TPV server whenever
    // that connection is open.
    DB_Dll& db = ModGlobal::gDBServidorTPV->gOpenFlag ? ModGlobal::gDBServidorTPV.Get() : ModGlobal::gDB.Get();
    // With true it takes balances above zero and the key parts as passed; with false it trims them
    // and takes negative balances too. No row gives zero.
    const auto saldo = [&](bool positivo) {
        const QString suc = positivo ? Sucursal : vb::Trim(Sucursal);
        const QString nro = positivo ? Numero : vb::Trim(Numero);
        const QString letra = positivo ? Letra : vb::Trim(Letra);
        QString sql = QStringLiteral("Select * from VE_CPTES_SALDOS_TODOS_UNEG where Cuenta = '") +
                      Apostrofos(vb::Trim(Cuenta)) + QStringLiteral("' ") + QStringLiteral(" AND TC = '") + Apostrofos(tipo) +
                      QStringLiteral("'") + QStringLiteral(" AND SUCURSAL = '") + Apostrofos(suc) + QStringLiteral("' ") +
                      QStringLiteral(" AND NUMERO = '") + Apostrofos(nro) + QStringLiteral("' ") +
                      QStringLiteral(" AND LETRA = '") + Apostrofos(letra) +
                      (positivo ? QStringLiteral("' and saldo > 0") : QStringLiteral("' and saldo <> 0 "));
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs, &db.gCnn);
        const vb::Currency valor = HayFila(rs) ? Monto(rs, QStringLiteral("Saldo")) : vb::Currency();
        db.CierraRecordset(rs);
        return valor;
    };
    if (lado.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) return saldo(true);
    const vb::Currency noCero = saldo(false);
    // A negative balance such as -150 is returned with its sign.
    if (noCero != vb::Currency()) return noCero;
    const bool esH = lado.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    // On the credit side the search ends here with zero, except for CBCT.
    if (esH && vb::Trim(TC).compare(QLatin1String("CBCT"), Qt::CaseInsensitive) != 0) return noCero;
    // Reached by CBCT, and by types whose side is neither D nor H.
    return saldo(true);
}

}  // namespace ast
