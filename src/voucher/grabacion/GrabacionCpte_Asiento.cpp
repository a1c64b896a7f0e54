// The accounting entry of a saved sale: the entry rows of MV_ASIENTOS (one ordered table of the
// row's columns walked into the shared pair list, the debit and credit totals kept), the sales
// entry with its accounts, checks, numbering and lines, the sales accounts per line, and the
// rounding line that balances an entry off by less than the tolerance. Everything is gathered
// into the save's statement list; nothing runs on the connection but the reads.
#include "voucher/grabacion/GrabacionCpte.h"
#include "platform/vb/Strings.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"
#include "voucherdata/FilasSQL.h"
#include "voucherdata/clsTotales.h"
#include <optional>
#include <cmath>
#include <vector>

using filas::Clase;
using filas::Valor;
using voucher::GrabacionCpte;

namespace {

// What the row's columns read: the window's state and its totals, the save's snapshot of the
// screen, the save in progress, and the VAT-book sign of the voucher type (asked once per row
// that writes the summary).
struct FilaAsiento {
    // These pointers are borrowed. AgregaLineaAsiento builds the struct on its own stack for one
    // row, so nothing here may be kept after that call returns.
    const voucher::EstadoVentana* e;
    const clsTotales* totales;
    const voucher::CpteAGrabar* cpte;
    const GrabacionCpte* g;
    // Stays at 1 for a row that does not write the summary. That is harmless, because the summary
    // columns test Resumen before they use the sign.
    int signo = 1;
    mutable std::optional<QDateTime> fecha;   // the voucher's date, read once for the row's columns
};
using Opcional = std::optional<Valor>;

QString CajaFila(const FilaAsiento& f, const char* campo) { return f.cpte->Caja(QString::fromLatin1(campo)); }
// Fills the cache on first use, which is why the field is mutable: the column readers get the row
// as const. The reference points into the row itself and must not outlive it.
const QDateTime& Fecha(const FilaAsiento& f) {
    if (!f.fecha) f.fecha = vb::CDate(CajaFila(f, "FECHA"));
    return *f.fecha;
}
// Both the row's amounts and the trace text go through this one conversion, so an amount reads the
// same in the statement and in the trace.
QString ImporteTexto(const vb::Currency& c) { return vb::CStr(vb::Variant(QVariant::fromValue(c))); }
Opcional Monto(const vb::Currency& c) { return Opcional(ImporteTexto(c)); }
// The number a text begins with (0 when it begins with none).
QString NumeroInicial(const QString& texto) {
    // Examples: "12 cuotas" gives "12", "007" gives "7", and "-3" or an empty text gives "0". The
    // result can therefore go into the statement as a bare number, without quotes.
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? QStringLiteral("0") : QString::number(t.left(n).toLongLong());
}
// A date as the save writes dates: quoted, day/month/year, with the time when it is not midnight.
QString LiteralFecha(const QDateTime& d) { return ModGlobal::gDB->SQLValue(vb::Variant(d), QStringLiteral("'")); }
// Trims before padding, so a code that arrives already padded or with stray blanks ends up at the
// same width. Width 4 is the default that the short codes of the row rely on.
QString Relleno(const QString& s, int ancho = 4) { return kTexto.Rellena(s.trimmed(), ancho); }

// True until the first row of the entry has been written. ArmaAsientoVenta starts the flag as
// already set when the voucher does not go to the VAT book, and then no row carries the summary.
bool Resumen(const FilaAsiento& f) { return !f.g->CabeceraGrabada; }
// A blank bank code means the line is not a bank line. This one test decides all the bank and
// cheque columns, so they are filled or left without a value together.
bool Banco(const FilaAsiento& f) { return !f.g->BancoLinea.trimmed().isEmpty(); }
// Three cases give a row its origin: an automatic debit note, a voucher applied to another one,
// and a voucher that invoices mutual-aid vouchers. Tc_Origen and CPTE_ORIGEN share the test so
// that type and key go together.
bool Origen(const FilaAsiento& f) {
    return ModGlobal::gNDAuto || !f.g->AP_SucNroLetra.trimmed().isEmpty() || f.e->mMutualesFacturadas;
}

// A column of the summary group: the amount times the VAT-book sign.
filas::RowColumn<FilaAsiento> Libro(int numero, const char* columna,
                                    std::function<vb::Currency(const FilaAsiento&, int)> monto) {
    // The capture holds just the function that picks the amount. The row comes in as an argument,
    // so one definition serves all rows, and the sign is read at the time the row is written.
    return {numero, QString::fromLatin1(columna), Clase::Numero, [monto](const FilaAsiento& f) -> Opcional {
                if (!Resumen(f)) return std::nullopt;
                return Monto(monto(f, f.signo));
            }};
}
filas::RowColumn<FilaAsiento> Alicuota(int numero, const char* columna, QString clsTotales::*alicuota) {
    // The rate is passed as the text the totals hold and does not take the VAT-book sign: a credit
    // note turns the amounts around, not the percentages.
    return {numero, QString::fromLatin1(columna), Clase::Numero, [alicuota](const FilaAsiento& f) -> Opcional {
                if (!Resumen(f)) return std::nullopt;
                return Opcional((*f.totales).*alicuota);
            }};
}
filas::RowColumn<FilaAsiento> Tarjeta(int numero, const char* columna, QString GrabacionCpte::*dato, bool recorta) {
    return {numero, QString::fromLatin1(columna), Clase::TextoConservado,
            [dato, recorta](const FilaAsiento& f) -> Opcional {
                // Without card data the column has no value at all, which is different from an
                // empty text. The recorta flag tells the columns that are trimmed from those that
                // keep their blanks as entered.
                if (!f.g->ConTarjeta) return std::nullopt;
                const QString v = f.g->*dato;
                return Opcional(recorta ? v.trimmed() : v);
            }};
}
vb::Currency Por(const vb::Currency& c, int signo) { return c * vb::Currency::FromInt(signo); }

// The row's columns in the order the readers of the statement rely on (the quoted date first).
const filas::TablaFila<FilaAsiento>& ColumnasAsiento() {
    // Built on the first call and shared from then on, so the readers must take everything that
    // changes from the row argument or the globals and capture no row data. A new column needs its
    // own number and its place in the order.
    static const filas::TablaFila<FilaAsiento> columnas = {
        {1, "Fecha", Clase::Literal,
         [](const FilaAsiento& f) { return Opcional(LiteralFecha(Fecha(f))); }},
        {2, "FechaSubDiario", Clase::Literal,
         [](const FilaAsiento& f) { return Opcional(LiteralFecha(Fecha(f))); }},
        {3, "Mes_Operativo", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Opcional(QString::number(Fecha(f).date().month())); }},
        {4, "[NUMERO ASIENTO]", Clase::Literal,
         [](const FilaAsiento& f) { return Opcional(QString::number(f.g->NumeroAsiento, 'f', 0)); }},
        {5, "Cuenta", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->CuentaLinea); }},
        {6, "SucursalCuenta", Clase::Literal,
         [](const FilaAsiento& f) { return Opcional(NumeroInicial(f.g->SucursalCuentaLinea)); }},
        {7, "Secuencia", Clase::Literal,
         [](const FilaAsiento& f) { return Opcional(QString::number(f.g->SecuenciaAsiento)); }},
        {8, "CabImporte", Clase::Numero, [](const FilaAsiento& f) { return Monto(f.totales->mTotal); }},
        {9, "[Debe-Haber]", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->DebeHaberLinea); }},
        {10, "Importe", Clase::Numero, [](const FilaAsiento& f) { return Monto(f.g->ImporteLinea); }},
        {11, "Periodo", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->PeriodoAsiento); }},
        {12, "TC", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->TCContable); }},
        {13, "Sucursal", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->SucursalCpte); }},
        {14, "Numero", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->NumeroCpte); }},
        {15, "Letra", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->LetraCpte); }},
        {16, "Tipo_Reg", Clase::TextoConservado, [](const FilaAsiento& f) { return Opcional(f.g->TipoRegAsiento); }},
        {17, "Detalle", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Opcional(CajaFila(f, "CONCEPTO").trimmed()); }},
        {18, "Moneda", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Opcional(kTexto.Rellena(f.g->MonedaCpte, 4)); }},
        {19, "cotizacion", Clase::Numero, [](const FilaAsiento& f) { return Monto(f.g->CotizacionCpte); }},
        {20, "IdVendedor", Clase::Literal,
         [](const FilaAsiento& f) {
             // The column is a literal because its two cases are written differently: the bare
             // word Null when no seller was given, and a quoted, padded code otherwise. As a text
             // column, the word Null would be quoted too.
             const QString v = CajaFila(f, "IdVendedor").trimmed();
             return Opcional(v.isEmpty() ? QStringLiteral("Null") : ModGlobal::LiteralSQL(Relleno(v)));
         }},
        {21, "IdMotivo", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Opcional(Relleno(f.g->IdMotivoVta)); }},
        {22, "CabCuenta", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Resumen(f) ? Opcional(CajaFila(f, "CUENTA").trimmed()) : std::nullopt; }},
        {23, "CabNombre", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Resumen(f) ? Opcional(CajaFila(f, "NOMBRE").trimmed()) : std::nullopt; }},
        {24, "CabCuit", Clase::TextoConservado,
         [](const FilaAsiento& f) {
             return Resumen(f) ? Opcional(CajaFila(f, "DOCUMENTONUMERO").trimmed()) : std::nullopt;
         }},
        {25, "CabCondIVA", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Resumen(f) ? Opcional(Relleno(CajaFila(f, "CONDICIONIVA"))) : std::nullopt; }},
        {26, "LIVA_TIPO", Clase::Literal,
         [](const FilaAsiento& f) -> Opcional {
             if (!Resumen(f)) return std::nullopt;
             return Opcional(f.e->mCuentaEsProveedor ? QStringLiteral("'Compras'") : QStringLiteral("'Zureri'"));
         }},
        Libro(27, "LIVA_TOTAL", [](const FilaAsiento& f, int s) { return Por(f.totales->mTotal, s); }),
        Libro(28, "LIVA_IMPNETOGRAV", [](const FilaAsiento& f, int s) { return Por(f.totales->mNetoGravado, s); }),
        Libro(29, "LIVA_IMPNETONGRAV",
              [](const FilaAsiento& f, int s) {
                  // With ArtExentoaNoGrav set, the supplies' untaxed net moves from this column to
                  // LIVA_EXENTO. With an untaxed net of 100, supplies of 30 and internal tax of 5,
                  // the two columns hold 70 and 35 instead of 100 and 5. The sum is 105 either
                  // way, so the two columns must be changed together.
                  const clsTotales& t = *f.totales;
                  return f.g->ArtExentoaNoGrav ? Por(t.mNetoNoGravado, s) - Por(t.mNetoNOGravadoInsumos, s)
                                               : Por(t.mNetoNoGravado, s);
              }),
        Libro(30, "LIVA_IMPIVA", [](const FilaAsiento& f, int s) { return Por(f.totales->mImporteIVA, s); }),
        Libro(31, "LIVA_IMPIVAREC", [](const FilaAsiento& f, int s) { return Por(f.totales->mImporteIVARec, s); }),
        Libro(32, "LIVA_IMPIVA2", [](const FilaAsiento& f, int s) { return Por(f.totales->mImporteIVA2, s); }),
        Libro(33, "LIVA_IMPIVA3", [](const FilaAsiento& f, int s) { return Por(f.totales->mImporteIVA3, s); }),
        Libro(34, "LIVA_EXENTO",
              [](const FilaAsiento& f, int s) {
                  // The other half of the move made in LIVA_IMPNETONGRAV: what is taken off there
                  // is added here, with the same sign and under the same flag.
                  const clsTotales& t = *f.totales;
                  return f.g->ArtExentoaNoGrav ? Por(t.mImpuestoInterno, s) + Por(t.mNetoNOGravadoInsumos, s)
                                               : Por(t.mImpuestoInterno, s);
              }),
        Libro(35, "LIVA_ITC", [](const FilaAsiento& f, int s) { return Por(f.totales->mImpuestoITC, s); }),
        Libro(36, "LIVA_RET_GANANCIAS", [](const FilaAsiento&, int) { return vb::Currency(); }),
        Libro(37, "LIVA_RET_IBTOS", [](const FilaAsiento& f, int s) { return Por(f.totales->mPercepcionIBrutos, s); }),
        Libro(38, "LIVA_RET_PERC", [](const FilaAsiento& f, int s) { return Por(f.totales->mPercepcionIVA, s); }),
        Alicuota(39, "LIVA_ALICIVA", &clsTotales::mAlicIVA),
        Alicuota(40, "LIVA_ALICIVAREC", &clsTotales::mAlicIVARec),
        Alicuota(41, "LIVA_ALICIVA2", &clsTotales::mAlicIVA2),
        Alicuota(42, "LIVA_ALICIVA3", &clsTotales::mAlicIVA3),
        {43, "IdBanco", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Banco(f) ? Opcional(Relleno(f.g->BancoLinea)) : std::nullopt; }},
        {44, "NroComprobanteBancario", Clase::TextoConservado,
         [](const FilaAsiento& f) {
             return Banco(f) ? Opcional(kTexto.Rellena(f.g->ComprobanteBancario)) : std::nullopt;
         }},
        {45, "Clearing", Clase::Literal,
         [](const FilaAsiento& f) { return Banco(f) ? Opcional(QString::number(f.g->ClearingCheque)) : std::nullopt; }},
        {46, "ChPropio", Clase::Literal,
         [](const FilaAsiento& f) -> Opcional {
             if (!Banco(f)) return std::nullopt;
             return Opcional(f.g->ChequePropio ? QStringLiteral("1") : QStringLiteral("0"));
         }},
        {47, "Vencimiento", Clase::Literal,
         [](const FilaAsiento& f) {
             // A bank line takes the due date of its cheque. Other lines take the voucher's due
             // date, as seen in the next steps.
             if (Banco(f))
                 return Opcional(
                     ModGlobal::LiteralSQL(f.g->VencimientoCheque.date().toString(QStringLiteral("dd/MM/yyyy"))));
             const QString& caption = f.cpte->Vencimiento;
             // The due date on the screen is free text, so it is tested before it is converted. A
             // text that is no date gives Null in the row instead of an error in the middle of the
             // save.
             if (!vb::IsDate(caption)) return Opcional(QStringLiteral("Null"));
             return Opcional(LiteralFecha(vb::CDate(caption)));
         }},
        {48, "CuentaOrigen", Clase::TextoConservado,
         [](const FilaAsiento& f) { return Banco(f) ? Opcional(f.g->CuentaCliente) : std::nullopt; }},
        Tarjeta(49, "TJ_NroSocio", &GrabacionCpte::TarjetaNroSocio, true),
        Tarjeta(50, "TJ_NroCupon", &GrabacionCpte::TarjetaNroCupon, true),
        {51, "TJ_Cuotas", Clase::Literal,
         [](const FilaAsiento& f) {
             return f.g->ConTarjeta ? Opcional(NumeroInicial(f.g->TarjetaCuotas)) : std::nullopt;
         }},
        Tarjeta(52, "TJ_Autorizo", &GrabacionCpte::TarjetaAutorizo, false),
        Tarjeta(53, "TJ_Observaciones", &GrabacionCpte::TarjetaObservaciones, false),
        {54, "USUARIO_LOGEADO", Clase::Literal,
         [](const FilaAsiento&) {
             const QString u = ModGlobal::gUsuarioLogeado.trimmed();
             return Opcional(u.isEmpty() ? QStringLiteral("NULL") : ModGlobal::LiteralSQL(kTexto.Rellena(u, 50)));
         }},
        {55, "IdCajas", Clase::Literal,
         [](const FilaAsiento&) {
             const QString c = ModGlobal::gCaja.trimmed();
             return Opcional(c.isEmpty() ? QStringLiteral("NULL") : ModGlobal::LiteralSQL(Relleno(c)));
         }},
        {56, "Unegocio", Clase::Literal,
         [](const FilaAsiento&) {
             // The global can hold the word Null itself, in any case. It is then passed on without
             // quotes, so that the database gets a null and not a four-letter text.
             const QString& u = ModGlobal::gUNegocio;
             return Opcional(u.compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0 ? u
                                                                                         : ModGlobal::LiteralSQL(u));
         }},
        {57, "FechaHora_Grabacion", Clase::Literal,
         [](const FilaAsiento&) { return Opcional(LiteralFecha(QDateTime(QDate::currentDate(), QTime(0, 0)))); }},
        {58, "Tc_Origen", Clase::TextoConservado,
         [](const FilaAsiento& f) -> Opcional {
             // The order of the tests matters: a voucher that invoices mutual-aid vouchers but
             // also has a real applied type keeps that applied type. The mutual type is taken when
             // the applied type is the "..." placeholder.
             if (!Origen(f)) return std::nullopt;
             // A voucher without applied type that invoices mutual-aid vouchers takes the type of
             // the mutual-aid voucher, whose key CPTE_ORIGEN carries.
             if (f.e->mMutualesFacturadas && voucher::MismoTipo(f.g->AP_TC, QStringLiteral("...")))
                 return Opcional(f.e->mTCMutual);
             return Opcional(f.g->AP_TC);
         }},
        {59, "CPTE_ORIGEN", Clase::TextoConservado,
         [](const FilaAsiento& f) -> Opcional {
             if (!Origen(f)) return std::nullopt;
             // With no applied voucher, the key is put together as branch, number and letter in
             // one text, the same order SucNroLetra uses for a voucher's own key.
             if (f.g->AP_SucNroLetra.isEmpty())
                 return Opcional(f.e->mSucursalMutual + f.e->mNumeroMutual + f.e->mLetraMutual);
             return Opcional(f.g->AP_SucNroLetra);
         }},
    };
    return columnas;
}

bool EsLado(const QString& lado, const char* cual) {
    return lado.compare(QString::fromLatin1(cual), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Writes one row from the members CuentaLinea, DebeHaberLinea and ImporteLinea, which the caller
// sets just before. The column table reads them, the statement joins ListaDeSentencias, and the
// amount goes to the debit or credit total that the rounding step compares later.
void voucher::GrabacionCpte::AgregaLineaAsiento(const voucher::CpteAGrabar& cpte) {
    // A skipped line leaves no trace in the entry: it uses no sequence number, adds to no total
    // and does not use up the summary. If the first line offered has a zero amount, the next one
    // that is written carries the summary columns.
    if (CuentaLinea.trimmed().isEmpty() || ImporteLinea == vb::Currency()) return;
    // Raised before the row is built because the Secuencia column reads it. After the reset to 0
    // in ArmaAsientoVenta the first row gets 1, and skipped lines leave no gaps.
    ++SecuenciaAsiento;
    FilaAsiento f{&Estado(), &Estado().mTotales.Get(), &cpte, this, 1, std::nullopt};
    if (!CabeceraGrabada)
        f.signo = CmnCptesStock::ObtieneSignoComprobante(TC, true, Estado().mCmnCptes->DebitoProveedor);
    filas::AppendRowValores(ListaDeSentencias, QStringLiteral("INSERT INTO MV_ASIENTOS "), ColumnasAsiento(), f);
    // Must come after the row is built. Set earlier, it would make Resumen false for this very
    // row, and the VAT-book columns would be missing from the whole entry.
    CabeceraGrabada = true;
    // The amount is added as given, so a caller passes positive amounts and picks the side. A side
    // that is neither D nor H still gets its row but counts in neither total.
    if (EsLado(DebeHaberLinea, "D")) TotalDebe += ImporteLinea;
    else if (EsLado(DebeHaberLinea, "H")) TotalHaber += ImporteLinea;
}

void voucher::GrabacionCpte::BuscaCuentaAcumulada() {
    // The answer is cleared first, so a search that finds nothing leaves false and -1 and not the
    // result of the search before. The input is CuentaBuscada, and the index holds just until
    // CuentasVenta is built again.
    CuentaEncontrada = false;
    IndiceCuentaEncontrada = -1;
    const QString buscada = CuentaBuscada.trimmed();
    for (int i = 0; i < static_cast<int>(CuentasVenta.size()); ++i) {
        // The comparison ignores case and the first match wins. Since ArmaCuentasVenta looks here
        // before adding an article account, later lines of that account are added to the entry
        // already there.
        if (CuentasVenta[static_cast<size_t>(i)].Cuenta.compare(buscada, Qt::CaseInsensitive) == 0) {
            CuentaEncontrada = true;
            IndiceCuentaEncontrada = i;
            return;
        }
    }
}

// ---- sales accounts ----

bool voucher::GrabacionCpte::ArmaCuentasVenta(const voucher::CpteAGrabar& cpte) {
    // Splits the sale among accounts in order of preference: the article's own account, then the
    // imputation account given on the screen, then the configuration row for the sales reason and
    // VAT condition. Each call builds CuentasVenta from nothing, so callers must use the list
    // before they call again. False means that no configuration row was found where one was
    // needed.
    const UtilTexto& util = kTexto;
    const clsTotales& t = *Estado().mTotales;
    // The list starts with one blank entry while the count is 0, and the first write replaces it.
    // If nothing is written the blank entry remains, and the booking loop passes over it because
    // it has no account.
    CuentasVenta.assign(1, voucher::CuentaVenta{});
    CantidadCuentasVenta = 0;
    const auto escribe = [&](const QString& cuenta, const char* tipo, vb::Currency importe) {
        CuentasVenta.resize(static_cast<size_t>(CantidadCuentasVenta) + 1);
        CuentasVenta[static_cast<size_t>(CantidadCuentasVenta)] = {cuenta, QString::fromLatin1(tipo), importe};
        ++CantidadCuentasVenta;
    };
    // Article lines with their own account, merged by account.
    vb::Currency totalArticulos;
    const grillas::Grilla& art = cpte.Articulos;
    for (int fila = 1; fila < art.Rows(); ++fila) {
        const grillas::FilaGrilla& linea = art[fila];
        // An article without its own account is left out of the article total. Its amount then
        // shows up in the remainder that goes to the imputation or configuration account, so it is
        // not lost by skipping it here.
        if (linea[ColArticulos::IdArticulo].trimmed().isEmpty() ||
            linea[ColArticulos::CuentaContable].trimmed().isEmpty())
            continue;
        const QString cuenta = linea[ColArticulos::CuentaContable];
        CuentaBuscada = cuenta;
        BuscaCuentaAcumulada();
        // The discount comes off the unit price first, and the result is then multiplied by the
        // quantity. Changing that order can change the rounding, and with it the remainder worked
        // out from the article total.
        const double cantidad = util.TextoACurrency(linea[ColArticulos::Cantidad]).ToDouble();
        const double porcentaje = util.TextoADouble(linea[ColArticulos::PorcDto]);
        vb::Currency unitario = util.TextoACurrency(linea[ColArticulos::ImporteSinIva]);
        unitario = t.ImporteMenosPorcDto(unitario, porcentaje);
        const vb::Currency importe = vb::Currency::FromDouble(unitario.ToDouble() * cantidad);
        // Two lines of 100 and 50 with the same account give one entry of 150. The index comes
        // from the search just made and is used before anything can resize the list.
        if (CuentaEncontrada) CuentasVenta[static_cast<size_t>(IndiceCuentaEncontrada)].Importe += importe;
        else escribe(cuenta, "Repuestos", importe);
        totalArticulos += importe;
    }
    const QString imputacion = cpte.Caja(QStringLiteral("CodigoImputacion")).trimmed();
    const QString motivo = util.Rellena(IdMotivoVta.trimmed(), 4);
    // Compared as a number, so "7" and a padded "   7" are the same condition here.
    const bool condicion7 = util.TextoADouble(CondIVA) == 7;
    // The configuration row of the reason and the customer's condition: its three accounts.
    struct Configuracion {
        QString servicios, repuestos, otros;
    };
    // Returns no value when the table has no row for this reason and condition. The caller decides
    // what that means: with article accounts already gathered it goes on, without them it stops
    // the entry.
    const auto leeConfiguracion = [&]() -> std::optional<Configuracion> {
        ado::Recordset rs;
        // The row the VAT accounts are read from, in their words when the condition is written as
        // they write it (then it is not read again).
        const auto numero = static_cast<int16_t>(util.TextoACurrency(CondIVA.trimmed()).ToDouble());
        // The number is padded back and compared with the original text. If they differ, the query
        // uses the condition exactly as it was written, so a text that is not in the usual form is
        // looked up as it stands and not as the number read from it.
        QString sql = CondIVA == util.Rellena(QString::number(numero), 4)
                          ? ast::SentenciaInputVentas(motivo, numero)
                          : QStringLiteral("SELECT * FROM V_TA_INPUT_VENTAS WHERE IdMotivoVta = '") +
                                ModGlobal::Apostrofos(motivo) + QStringLiteral("' and CondIva = '") +
                                ModGlobal::Apostrofos(CondIVA) + QStringLiteral("' ");
        std::optional<Configuracion> c;
        try {
            ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
            if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                const auto campo = [&](const char* n) {
                    return util.TextoCampo(rs.Fields(QString::fromLatin1(n)).Value).trimmed();
                };
                c = Configuracion{campo("servicios"), campo("Repuestos"), campo("otros")};
            }
        } catch (...) {
            // The recordset is closed before the error goes on to the caller, so a failed read
            // does not leave it open on the shared connection.
            ModGlobal::gDB->CierraRecordset(rs);
            throw;
        }
        ModGlobal::gDB->CierraRecordset(rs);
        return c;
    };
    // An exempt kind takes the account of the exempt condition, unless the customer is of condition 7.
    const auto exenta = [&](int marca, const char* columna, const QString& propia) {
        // The exempt account is looked up when the mark is exactly 1 and the customer is not of
        // condition 7; otherwise the account of the customer's own row is kept. The lookup uses
        // the same sales reason with condition 4, so the reason needs a row for that condition as
        // well.
        if (marca != 1 || condicion7) return propia;
        return ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_INPUT_VENTAS"), motivo, QString::fromLatin1(columna),
                                          QStringLiteral("IdMotivoVta"), ado::adBSTR,
                                          QStringLiteral(" CondIva = '   4'"), true, false);
    };
    // Books the other concepts line by line, each to its own account, and the lines without one to
    // the fallback account passed in. The amounts may first be scaled down to match the net in the
    // totals.
    const auto otrosConceptos = [&](const QString& respaldo) {
        struct Linea {
            QString cuenta;
            vb::Currency importe;
            bool percepcion;
            bool sinIva;   // a line without VAT (a stamp duty) or of a mutual-aid voucher: booked as it is
        };
        std::vector<Linea> lineas;
        vb::Currency suma, sinIva;
        const grillas::Grilla& otros = cpte.OtrosConceptos;
        for (int fila = 1; fila < otros.Rows(); ++fila) {
            const grillas::FilaGrilla& linea = otros[fila];
            if (linea[ColOtrosConceptos::Detalle].trimmed().isEmpty()) continue;
            const vb::Currency importe = util.TextoACurrency(linea[ColOtrosConceptos::ImporteSinIva]);
            // A line with no detail or no amount is dropped before the shares are worked out, so
            // it can never be the last line that takes the rounding.
            if (importe == vb::Currency()) continue;
            const QString tipo = linea[ColOtrosConceptos::TipoBono].trimmed();
            const bool percepcion = tipo == QLatin1String("RB") || tipo == QLatin1String("RI");
            // A line without VAT and a mutual-aid voucher's line keep the amount they carry.
            const bool exenta = linea[ColOtrosConceptos::Iva].trimmed() == QLatin1String("-1") ||
                                tipo.compare(QLatin1String("Mutual"), Qt::CaseInsensitive) == 0;
            lineas.push_back({linea[ColOtrosConceptos::Cuenta].trimmed(), importe, percepcion, exenta && !percepcion});
            // A perception is kept in the list and booked to its account, but stays out of both
            // sums: it is not part of the other-concepts net, and would distort the shares if it
            // were counted.
            if (percepcion) continue;
            if (exenta) sinIva += importe;
            else suma += importe;
        }
        // A net taken out of final prices is smaller than the lines typed: the lines at final prices
        // share the totals' other-concepts net (less the lines that keep their amount) in
        // proportion, the last one taking the rounding.
        if (t.mNetoDesdeFinal && suma != vb::Currency() && suma + sinIva != t.mOtrosSinIVA) {
            // Example: three lines of 10 at final prices and a net of 25 to share. The first two
            // get 10 * 25 / 30, rounded to 8.33, and the last takes what is left, 8.34, so the
            // parts add up to exactly 25.
            vb::Currency resta = t.mOtrosSinIVA - sinIva;
            const vb::Currency aRepartir = resta;
            // The last line that shares is found beforehand. A perception or a line without VAT
            // may stand at the end of the grid, and if the loop counted on the final position,
            // nobody would take the rounding.
            int ultima = -1;
            for (int i = 0; i < static_cast<int>(lineas.size()); ++i)
                if (!lineas[static_cast<size_t>(i)].percepcion && !lineas[static_cast<size_t>(i)].sinIva) ultima = i;
            for (int i = 0; i < static_cast<int>(lineas.size()); ++i) {
                Linea& l = lineas[static_cast<size_t>(i)];
                if (l.percepcion || l.sinIva) continue;
                l.importe = i == ultima ? resta
                                        : vb::Currency::FromDouble(std::round(l.importe.ToDouble() *
                                                                              aRepartir.ToDouble() /
                                                                              suma.ToDouble() * 100) / 100);
                // Taken off after each share is set, so that on reaching the last sharing line
                // resta holds exactly the part not yet given out.
                resta -= l.importe;
            }
        }
        // Lines without an account are added up and written as one entry to the fallback account.
        // With nothing to add, that entry is zero, and the booking loop passes over it.
        vb::Currency resto;
        for (const Linea& l : lineas) {
            if (!l.cuenta.isEmpty()) escribe(l.cuenta, "Otros", l.importe);
            else resto += l.importe;
        }
        escribe(respaldo, "Otros", resto);
    };
    const vb::Currency netos = t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA;
    if (totalArticulos > vb::Currency()) {
        // The article accounts already cover the whole net, so there is no remainder to place.
        // Otherwise the steps below place it: with articles of 80 in a net of 100, the imputation
        // account gets 20.
        if (totalArticulos >= netos) return true;
        if (!imputacion.isEmpty()) {
            escribe(imputacion, "Repuestos", netos - totalArticulos);
            return true;
        }
        const std::optional<Configuracion> c = leeConfiguracion();
        if (!c) return true;
        // Here services and supplies are not told apart: what the article accounts did not cover
        // of both goes to the supplies account. The other concepts are left out of this amount
        // because the next call books them.
        escribe(exenta(cpte.InsumosExentos, "Repuestos", c->repuestos), "Repuestos",
                t.mServiciosSinIVA + t.mRepuestosSinIVA - totalArticulos);
        otrosConceptos(c->otros);
        return true;
    }
    // The imputation account stands in for the configuration, which is not read in this case.
    // Other concepts with an account of their own keep it, and the rest fall back to the
    // imputation account.
    if (!imputacion.isEmpty()) {
        escribe(imputacion, "Servicios", t.mServiciosSinIVA);
        escribe(imputacion, "Repuestos", t.mRepuestosSinIVA);
        otrosConceptos(imputacion);
        return true;
    }
    // Setting the count back makes the next write cut the list to one entry. Article accounts
    // whose total was not positive are dropped this way, and the full amounts go to the configured
    // accounts.
    CantidadCuentasVenta = 0;
    const std::optional<Configuracion> c = leeConfiguracion();
    if (!c) {
        ui::MsgBox(
            QStringLiteral("No se han informado cuentas para este Motivo de Venta y/o la condicion de IVA del Cliente"),
            ui::vbCritical, QStringLiteral("Aviso al Operador!!!"));
        return false;
    }
    if (ModoAnticipo) {
        // An advance is one amount on one account. The configuration row was chosen by
        // IdMotivoVta, so the caller must have put the advance's reason there before calling.
        escribe(c->otros, "Otros", t.mImporteFCAnticipo);
        return true;
    }
    escribe(exenta(cpte.ServiciosExentos, "Servicios", c->servicios), "Servicios", t.mServiciosSinIVA);
    escribe(exenta(cpte.InsumosExentos, "Repuestos", c->repuestos), "Repuestos", t.mRepuestosSinIVA);
    otrosConceptos(c->otros);
    return true;
}

// ---- rounding ----

bool voucher::GrabacionCpte::CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                                       vb::Currency& ImporteTexto, QString& DebeHaber, bool EsDebito) {
    // The customer-debit flag does not change the side: the line goes to the smaller total.
    (void)EsDebito;
    // Decides whether a difference between the totals may be closed, and gives back account,
    // amount and side. It writes no row itself. When it returns false the output arguments are
    // left as they were.
    const QString cuentaRedondeo = ModGlobal::Cfg(QStringLiteral("CompraCuentaRedondeo"));
    QString cuentaDescuentos = ModGlobal::Cfg(QStringLiteral("CuentaDesCuentosOtorgados"));
    // A single blank stands for no account. AgregaLineaAsiento refuses a blank account, so with
    // neither account configured no rounding row is written.
    if (cuentaDescuentos.isEmpty()) cuentaDescuentos = QStringLiteral(" ");
    if (TotalDebe == TotalHaber) return false;
    const vb::Currency diferencia = TotalDebe - TotalHaber;
    const vb::Currency absoluta = diferencia < vb::Currency() ? -diferencia : diferencia;
    // A missing or unreadable tolerance is 0: no difference is below it.
    vb::Currency tolerancia = kTexto.TextoACurrency(ModGlobal::Cfg(QStringLiteral("ToleranciaRedondeo")));
    // An entry built again from the fiscal printer's amounts also takes the printer's rounding.
    if (ReconstruyeAsiento) tolerancia = tolerancia + MargenAjusteFiscal;
    // The limit itself is excluded. With a tolerance of 0.05, debits of 100.00 and credits of
    // 99.98 give a 0.02 line on the credit side, while a difference of exactly 0.05 is left alone.
    if (absoluta >= tolerancia) return false;
    Cuenta = cuentaRedondeo.trimmed().isEmpty() ? cuentaDescuentos : cuentaRedondeo;
    DebeHaber = diferencia > vb::Currency() ? QStringLiteral("H") : QStringLiteral("D");
    ImporteTexto = absoluta;
    return true;
}

// ---- the sales entry ----

bool voucher::GrabacionCpte::ArmaAsientoVenta(const voucher::CpteAGrabar& cpte) {
    // Checks accounts, type and numbering first, then gathers the rows in booking order: customer,
    // advance, VAT, sales, discounts, taxes, stock cost, currency and rounding. On false the entry
    // is incomplete. Mensaje holds the reason for a failed check, but some stops set no message
    // because the operator was already told or the number was taken.
    const UtilTexto& util = kTexto;
    const clsTotales& t = *Estado().mTotales;
    // A fresh entry: no lines, no trace; the supplier debit as the voucher's account says; the
    // date, the letter and the discount accounts per kind of line.
    SecuenciaAsiento = 0;
    TrazaAsiento.clear();
    // Must be set before the first row, because AgregaLineaAsiento passes this flag when it asks
    // for the VAT-book sign.
    Estado().mCmnCptes->DebitoProveedor = Estado().mCuentaEsProveedor;
    const QString fecha = cpte.Caja(QStringLiteral("FECHA"));
    const QString letra = cpte.Caja(QStringLiteral("LETRA")).trimmed();
    QString descServicios = ModGlobal::Cfg(QStringLiteral("CuentaDesCuentosOtorgados-servicios")).trimmed();
    QString descInsumos = ModGlobal::Cfg(QStringLiteral("CuentaDesCuentosOtorgados-insumos")).trimmed();
    QString descOtros = ModGlobal::Cfg(QStringLiteral("CuentaDesCuentosOtorgados-otrosc")).trimmed();
    // Which side the counterpart goes to.
    const QString tipo = TC.trimmed();
    // These types debit the customer, except an FC whose description is "Factura por Cuenta y
    // Orden". The two credit-note types below credit the customer, and for other types DatosCpte
    // gives the side.
    if (voucher::EsTipo(tipo, {"FC", "ND", "FP", "TK", "TKFC"})) {
        EsDebito = !(voucher::MismoTipo(Ventana().FNTC(), QStringLiteral("FC")) &&
                       cpte.TextoTipo.left(30).trimmed().compare(
                           QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive) == 0);
    } else if (voucher::EsTipo(tipo, {"NC", "NCFP"})) {
        EsDebito = false;
    } else {
        bool asiento = false, stock = false, libro = false;
        DatosCpte(TC, asiento, stock, libro, EsDebito);
    }
    // All later lines use these two names and not fixed letters, so one sequence serves both
    // directions. For an invoice the customer is D and the sales are H; for a credit note the
    // customer is H and the sales are D.
    const QString debe = EsDebito ? QStringLiteral("D") : QStringLiteral("H");
    const QString haber = EsDebito ? QStringLiteral("H") : QStringLiteral("D");
    // The accounts of the entry.
    const int16_t condicion = static_cast<int16_t>(util.TextoACurrency(CondIVA.trimmed()).ToDouble());
    QString cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB, cuentaImpInt, cuentaDescuento, cuentaITC;
    // The two calls return the accounts in a different order: the supplier one gives internal
    // taxes and discounts before the perceptions, the customer one after them. All are plain
    // texts, so a swapped argument would compile and book to the wrong account.
    if (Estado().mCuentaEsProveedor) {
        QString percGanancias;
        ast::CuentaIVACF(condicion, cuentaIva, cuentaIvaRec, cuentaImpInt, cuentaDescuento, cuentaPercIva, cuentaPercIB,
                         percGanancias, IdMotivoVta, cuentaITC);
    } else {
        ast::CuentaIVADF(condicion, cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB, cuentaImpInt, cuentaDescuento,
                         IdMotivoVta, cuentaITC);
    }
    // The general discount account stands in for a missing one just when that kind has a discount.
    // With a zero discount the account may stay blank, since no row is written for it.
    if (descServicios.isEmpty() && t.mImporteDescuento1 != vb::Currency()) descServicios = cuentaDescuento;
    if (descInsumos.isEmpty() && t.mImporteDescuento2 != vb::Currency()) descInsumos = cuentaDescuento;
    if (descOtros.isEmpty() && t.mImporteDescuento3 != vb::Currency()) descOtros = cuentaDescuento;
    // Accounts that must exist or be given (all asked at once; the first missing one is told).
    QStringList dadas, valores;
    // Two lists run side by side: the trimmed codes are used for the query and the codes as
    // configured for the message. Blank codes enter neither list, so position i means the same
    // account in both and in the answer.
    for (const QString& cuenta : {cuentaIva, cuentaIvaRec, cuentaPercIva, cuentaPercIB}) {
        if (cuenta.trimmed().isEmpty()) continue;
        dadas << cuenta;
        valores << cuenta.trimmed();
    }
    const std::vector<bool> existen = ModGlobal::ExistenRegistros(QStringLiteral("ma_cuentas"), valores, QStringLiteral("Codigo"));
    for (qsizetype i = 0; i < dadas.size(); ++i) {
        if (existen[static_cast<size_t>(i)]) continue;
        Mensaje = QStringLiteral("No existe la cuenta ") + dadas[i] + QStringLiteral(" Informada en la Configuracion de IVA");
        return false;
    }
    const auto falta = [&](const QString& cuenta, const vb::Currency& importe, const char* que) {
        // A blank account is a fault just when there is an amount to book on it, so a shop without
        // internal taxes or ITC need not configure those accounts. True means the entry cannot go
        // on, and the message is already set.
        if (!cuenta.trimmed().isEmpty() || importe == vb::Currency()) return false;
        Mensaje = QStringLiteral("No se ha informado la cuenta para imputar ") + QString::fromUtf8(que) +
                    QStringLiteral(", corrija esto desde configuración y vuelva a intentarlo");
        return true;
    };
    if (falta(cuentaImpInt, t.mImpuestoInterno, "los impuestos internos") ||
        falta(cuentaITC, t.mImpuestoITC, "los impuestos ITC") ||
        falta(cuentaDescuento, t.mImporteDescuento, "los Descuentos"))
        return false;
    // The voucher type's equivalent in the accounting system, and the entry's period and key.
    TCContable = ast::ObtieneTCEquivalente(TC);
    if (TCContable.trimmed().isEmpty()) {
        Mensaje = QStringLiteral("No se ha informado la equivalencia del Tipo de comprobante al sistema contable");
        return false;
    }
    // Period, branch, number and letter form the key that the row columns read from these members,
    // so they must be filled before the first line is booked.
    PeriodoAsiento = QString::number(ModGlobal::gPeriodo).trimmed();
    SucursalCpte = cpte.Caja(QStringLiteral("SUCURSAL")).trimmed();
    NumeroCpte = cpte.Caja(QStringLiteral("NUMERO")).trimmed();
    LetraCpte = letra;
    // An entry already stored for the voucher.
    if (!Estado().mModificacionFacturas) {
        QString referencia;
        if (ast::ExisteAsiento(TCContable, SucursalCpte, NumeroCpte, LetraCpte, referencia, QString(), vb::Variant())) {
            Mensaje = QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + referencia;
            // The voucher on screen is new: that entry is another station's voucher stored under
            // this number meanwhile, so the number is taken (ends quietly, as a refused batch).
            if (!Estado().mCpteFiscal) {
                Mensaje.clear();
                NumeroTomado();
                return false;
            }
            // For a fiscal voucher the entry goes on after this notice. When the entry is being
            // built again the notice is not shown, as an entry for the voucher can be expected
            // then.
            if (!ReconstruyeAsiento)
                ui::MsgBox(QStringLiteral("POR FAVOR, PONGASE EN CONTACTO CON EL ADMINISTRADOR DEL SISTEMA") +
                               QStringLiteral("\r\n\r\n") + Mensaje,
                           ui::vbInformation, QStringLiteral("Aviso al operador"));
        }
    }
    // The register type the entry goes to, and its entry number in the voucher's month.
    TipoRegAsiento = ast::ObtieneTipoRegCont(TCContable);
    if (TipoRegAsiento.trimmed().isEmpty()) {
        Mensaje = QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                   "configuración y vuelva a intentarlo");
        return false;
    }
    // The month comes from the voucher's date and not from today. It is used for the entry number,
    // for its series and for the currency step, so the three agree.
    const int mes = vb::CDate(fecha).date().month();
    NumeroAsiento = ast::ObtieneNroAsiento(vb::Variant(mes), vb::Variant(PeriodoAsiento), vb::Variant(TipoRegAsiento));
    // Notes the number under the series made of period, month and register type, the same three
    // values it was asked for with.
    TomaNumero(ast::SerieAsiento(PeriodoAsiento, QString::number(mes), TipoRegAsiento),
               static_cast<int32_t>(NumeroAsiento));
    // The sale's accounts per line; then each amount of the entry as a line and in the trace.
    ModoAnticipo = false;
    // This first call serves as a check: the list is built again further down before the sales are
    // booked. A missing configuration thus stops the entry before any of its rows has joined the
    // statement list.
    if (!ArmaCuentasVenta(cpte)) return false;
    // For a voucher outside the VAT book the summary counts as already written, so no row fills
    // those columns. Otherwise the first row that is really written carries them.
    CabeceraGrabada = !AfectaLibroDeIVA;
    const auto asienta = [&](const QString& cuenta, const QString& lado, const vb::Currency& importe) {
        // AgregaLineaAsiento takes its line from these members and not from arguments, so all
        // three are set on each call. One left over from the line before would be booked again.
        CuentaLinea = cuenta;
        DebeHaberLinea = lado;
        ImporteLinea = importe;
        AgregaLineaAsiento(cpte);
    };
    const auto traza = [&](const QString& prefijo, const QString& cuenta, const QString& lado,
                           const vb::Currency& importe) {
        TrazaAsiento += vb::vbCr + prefijo + cuenta + QStringLiteral("  ") + lado + QStringLiteral(" ") + ImporteTexto(importe);
    };
    const auto linea = [&](const QString& prefijo, const QString& cuenta, const QString& lado,
                           const vb::Currency& importe) {
        // The trace is written even when the row is skipped for a zero amount or a blank account,
        // so the trace can show lines that the entry does not have.
        asienta(cuenta, lado, importe);
        traza(prefijo, cuenta, lado, importe);
    };
    // A sales (or advance) account: a negative amount takes the other side.
    const auto cuentasVenta = [&](const QString& lado, const QString& otro) {
        for (const voucher::CuentaVenta& c : CuentasVenta) {
            if (c.Cuenta.trimmed().isEmpty() || c.Importe == vb::Currency()) continue;
            // Amounts in the entry are kept positive. In an invoice, a sales account at -50 is
            // booked as 50 on the debit side, which has the same effect on the balance.
            const bool negativo = c.Importe < vb::Currency();
            const QString cuenta = c.Cuenta.trimmed();
            const QString l = negativo ? otro : lado;
            const vb::Currency importe = negativo ? -c.Importe : c.Importe;
            asienta(cuenta, l, importe);
            TrazaAsiento += vb::vbCr + QStringLiteral(" Cuenta de Zureri  (") + cuenta + QStringLiteral(")  ") + l +
                              QStringLiteral(" ") + ImporteTexto(importe);
        }
    };
    // The customer.
    linea(QStringLiteral("Cliente "), CuentaCliente, debe, t.mTotal);
    // The advance, on the customer's side, booked under the advance's reason.
    if (t.mImporteFCAnticipo > vb::Currency()) {
        // The reason is changed for a moment because both ArmaCuentasVenta and the IdMotivo column
        // read it. The advance lines are booked before it is put back, so they carry the advance's
        // reason, and it is put back before the failure return as well.
        const QString motivo = IdMotivoVta;
        IdMotivoVta = ModGlobal::Cfg(QStringLiteral("MotivoVentasAnticipo"));
        ModoAnticipo = true;
        const bool ok = ArmaCuentasVenta(cpte);
        ModoAnticipo = false;
        if (ok) cuentasVenta(debe, haber);
        IdMotivoVta = motivo;
        if (!ok) return false;
    }
    // VAT and sales.
    if (!ArmaCuentasVenta(cpte)) return false;
    if (condicion >= 1 && condicion <= 8) {
        // The three VAT amounts go to one account as one line; they stay apart just in the summary
        // columns. Conditions outside 1 to 8 book no VAT line, and the surcharge line is kept for
        // conditions 2 and 6.
        linea(QStringLiteral("IVA "), cuentaIva, haber, t.mImporteIVA + t.mImporteIVA2 + t.mImporteIVA3);
        if (condicion == 2 || condicion == 6) linea(QStringLiteral("IVAREC "), cuentaIvaRec, haber, t.mImporteIVARec);
    }
    // The sides are passed the other way round from the advance: sales stand opposite the
    // customer, and a negative account moves to the customer's side.
    cuentasVenta(haber, debe);
    // Discounts, always (their amounts pass through text and back).
    const auto descuento = [&](const QString& prefijo, const QString& cuenta, const vb::Currency& importe) {
        linea(prefijo, cuenta, debe, util.TextoACurrency(ImporteTexto(importe)));
    };
    // Discounts reduce the sale, so they go to the customer's side. The general amount and the
    // three kinds are separate lines, and those with a zero amount leave no row.
    descuento(QStringLiteral("Descuentos Otorgados  "), cuentaDescuento, t.mImporteDescuento);
    descuento(QStringLiteral("Descuentos Otorgados  (Servicios)"), descServicios, t.mImporteDescuento1);
    descuento(QStringLiteral("Descuentos Otorgados  (Insumos)"), descInsumos, t.mImporteDescuento2);
    descuento(QStringLiteral("Descuentos Otorgados  (Otros Conceptos)"), descOtros, t.mImporteDescuento3);
    // Taxes and perceptions.
    if (t.mImpuestoInterno != vb::Currency())
        linea(QStringLiteral("IMPUESTO INTERNO "), cuentaImpInt, haber, t.mImpuestoInterno);
    if (t.mImpuestoITC != vb::Currency()) linea(QStringLiteral("IMPUESTO ITC"), cuentaITC, haber, t.mImpuestoITC);
    // The check against the other concepts prevents booking a perception twice: a perception typed
    // there as a line with its own account has already been booked with the sales accounts.
    if (t.mPercepcionIBrutos != vb::Currency() && !Ventana().ExisteCuentaEnConceptos(cpte.OtrosConceptos, cuentaPercIB))
        linea(QStringLiteral("Percepcion Ing. Brutos "), cuentaPercIB, haber, t.mPercepcionIBrutos);
    if (t.mPercepcionIVA != vb::Currency() && !Ventana().ExisteCuentaEnConceptos(cpte.OtrosConceptos, cuentaPercIva))
        linea(QStringLiteral("Percepcion IVA "), cuentaPercIva, haber, t.mPercepcionIVA);
    // An answer No while the lines were built (mCampoConError) stops the entry here.
    if (Estado().mCampoConError) return false;
    // The stock-cost entry of the article lines (kept as stored when the entry is built again
    // after the fiscal printer's adjustment: the printer does not change the cost of the goods).
    if (!ReconstruyeAsiento) {
        CmnCptesStock::DatosAsientoStock d;
        d.eMotivoStock = IdMotivoVta;
        d.TC = Ventana().FNTC();
        // The key is cut by position: 4 characters of branch, 8 of number and 1 of letter.
        // "000100001234A" gives "0001", "00001234" and "A", so SucNroLetra must be padded to full
        // width.
        d.Suc = SucNroLetra.mid(0, 4);
        d.Nro = SucNroLetra.mid(4, 8);
        d.Letra = SucNroLetra.mid(12, 1);
        d.fecha = fecha;
        d.TipoMov = 99;
        const QString stock = CmnCptesStock::GeneraAsientoStock(Estado().mCmnCptes->EstadoStock(),
                                                                Estado().mCmnCptes->mAsientoStock, cpte.Articulos, d);
        // The number of the cost voucher was taken meanwhile. The entry ends as it does for a sale
        // number already in use, and the stock statement is not added.
        if (d.NumeroTomado) {
            NumeroTomado();
            return false;
        }
        // With no stock statement there is no cost entry, so no statement is added and none of its
        // numbers are noted.
        if (!stock.trimmed().isEmpty()) {
            ModGlobal::AgregaSentencia(ListaDeSentencias, stock);
            TomaAsientoStock();
            // The cost voucher's own number, which only its entry records.
            TomaNumero(ast::SerieComprobante(d.TC, d.Suc, d.Letra), kTexto.ValorEntero(d.Nro));
        }
    }
    // A foreign currency: the entry re-expressed in local currency after its rows.
    if (cpte.HayMoneda && cpte.MonedaVisible && cpte.IndiceMoneda > 0) {
        // Needs a currency in use, its selector visible and a choice other than the first. The
        // script finds the entry by its full key, number, month and period, so it has to follow
        // the rows in the statement list.
        QString script;
        ModMediosDePago::ActualizaMonedaAsiento(TCContable, SucursalCpte, NumeroCpte, LetraCpte,
                                                static_cast<int16_t>(mes), static_cast<int32_t>(NumeroAsiento),
                                                TipoRegAsiento, PeriodoAsiento, MonedaCpte, CotizacionCpte, script);
        if (!script.trimmed().isEmpty()) ModGlobal::AgregaSentencia(ListaDeSentencias, script);
    }
    // A rounding difference gets the line that balances the entry.
    QString cuenta, lado;
    vb::Currency importe;
    // Asked at the end because it needs the totals of all the lines booked above. The totals go in
    // as copies; the line booked through asienta then raises the smaller one by the difference,
    // and the two become equal.
    if (CuentaAjusteRedondeo(TotalDebe, TotalHaber, cuenta, importe, lado, EsDebito)) {
        asienta(cuenta, lado, importe);
        TrazaAsiento += QStringLiteral("Ajuste por Redondeo (") + cuenta + QStringLiteral(")  DebeHaber = ") + lado +
                          QStringLiteral("  Importe  ") + ImporteTexto(importe) + vb::vbCr;
    }
    return true;
}
