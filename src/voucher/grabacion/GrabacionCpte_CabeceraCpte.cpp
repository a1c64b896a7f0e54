// The voucher's header row (V_MV_CPTE): one ordered table of its 87 columns, each with its kind
// and the rule that gives its value or leaves it out, walked in order into the shared pair list
// and turned into the INSERT that goes into the save's statement list. Every value passes
// SQLValue (apostrophes doubled and kept); nothing runs on the connection here. The screen's
// values come from the save's snapshot.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/vb/Format.h"
#include "voucherdata/FilasSQL.h"
#include "voucherdata/clsTotales.h"
#include "platform/vb/Conversions.h"
#include <optional>

namespace {

// The class picks the branch ValorSegunClase takes, so it has to agree with what the column's rule
// returns. A rule that already hands back finished SQL, such as NULL or a quoted code, must be
// Crudo: under Texto the word NULL would be stored as text and a finished literal would be quoted
// a second time.
enum class ClaseCabecera {
    Texto,    // SQLValue(text, "'")
    Numero,   // SQLValue(value, "@")
    Fecha,    // SQLValue(date, "'"): dd/mm/yyyy, with the time when it is not midnight
    Crudo,    // the text as it is (flags, NULL, whole numbers)
};

// One type for what every rule returns, whatever its kind. The variant is turned into SQL later by
// the column's class, so the rule itself does not choose between quotes and bare numbers unless
// the column is Crudo.
struct ValorCabecera {
    vb::Variant v;
};

// What the rules read: the screen as the save's snapshot holds it, the window's working values
// (the delivery date and place the rules settle are written back), the procedure's arguments and
// the values one call computes once.
struct ContextoCabecera {
    // A mutable reference: rules may change the window's state, and the KG rule does so with
    // mFechaEntrega. Such a change outlives the call that builds the columns.
    voucher::EstadoVentana& w;
    const voucher::CpteAGrabar& cpte;
    const QString& TC;
    // Expected in the 13-character layout the columns cut it by: 4 for the branch, 8 for the
    // number, 1 for the letter. 000100001234A gives SUCURSAL 0001, NUMERO 00001234 and LETRA A,
    // while IdComprobante takes it whole.
    const QString& SucNroLetra;
    const QString& CondIVA;
    const QString& CondVta;
    // Whether this is blank decides if the voucher has an origin at all. TCOrigen and
    // ComprobanteOrigen both test it, and a type in AP_TC without a number here is ignored.
    const QString& AP_SucNroLetra;
    // Held by value, unlike its neighbours, because Plegado returns a temporary that a stored
    // reference should not lean on.
    QString AP_TC;               // folded ("RMS" -> "RM" …)
    const vb::Currency& Cotiza;
    bool DescargaStock;
    bool EnComodato;
    QString MonedaCpte;
    // Filled by the TRANSPORTE rule and read by the two columns after it. Both stay empty until
    // that rule has run.
    QString TransporteNombre;
    QString TransporteDomicilio;
    // Set by IdReparto in the same branch that writes -2, and returned by CamposCabecera so that
    // the trip's application is added once the INSERT is in the list.
    bool AplicacionesViaje = false;   // the route box names a trip: its applications follow the insert
    QDateTime FechaHora;              // the save's server time
};

// A row of the table: name, class and rule. Each rule gets the context as mutable because some of
// them leave results there for later columns or for the caller.
struct ColumnaCabecera {
    const char* columna;
    ClaseCabecera clase;
    // Leaving a column out is not the same as returning the text NULL: left out, the INSERT does
    // not name it and the table's default applies; with NULL the column is named and set to null.
    std::function<std::optional<ValorCabecera>(ContextoCabecera&)> valor;   // nothing: the column is left out
};

QString CajaCabecera(const ContextoCabecera& c, const char* campo) { return c.cpte.Caja(QString::fromLatin1(campo)); }
QString Recortada(const ContextoCabecera& c, const char* campo) { return CajaCabecera(c, campo).trimmed(); }
// Trims first, so blanks typed around a code do not count towards the 4-character width that the
// code columns share.
QString RellenoCabecera(const QString& s) { return kTexto.Rellena(s.trimmed(), 4); }
std::optional<ValorCabecera> Texto(const QString& s) { return ValorCabecera{s}; }
std::optional<ValorCabecera> N(const vb::Variant& v) { return ValorCabecera{v}; }
std::optional<ValorCabecera> Crudo(const QString& s) { return ValorCabecera{s}; }
// Gives 1 or 0 as bare text, so its columns must be Crudo. Columns that may not carry a 0 wrap
// this call and return nothing when the flag is off.
std::optional<ValorCabecera> Bandera(bool on) { return ValorCabecera{on ? QStringLiteral("1") : QStringLiteral("0")}; }
// For optional codes: a blank one becomes NULL instead of a padded empty code, and any other is
// trimmed, filled to 4 and quoted here. Since the result is finished SQL, its columns are Crudo.
std::optional<ValorCabecera> CodigoONuloCabecera(const QString& s) {
    if (s.trimmed().isEmpty()) return ValorCabecera{QStringLiteral("NULL")};
    return ValorCabecera{ModGlobal::LiteralSQL(RellenoCabecera(s))};
}
// Wraps the amount as a Currency inside the variant, with no conversion to double on the way to
// SQLValue.
QVariant MonedaCabecera(const vb::Currency& c) { return QVariant::fromValue(c); }

// The delivery-route rule: -2, -1, the route number or no column.
std::optional<ValorCabecera> IdReparto(ContextoCabecera& c) {
    voucher::EstadoVentana& w = c.w;
    // Two paths. With the route option on and a voucher that moves stock or is an RM, the column
    // gets a marker (-2 or -1) or is left out. In the remaining cases it gets the window's route
    // number, provided the window asks for one.
    if (c.cpte.Reparto && (c.DescargaStock || voucher::MismoTipo(c.TC, QStringLiteral("RM")))) {
        // An invoice or ticket type already on a route says nothing about it here. This test comes
        // before the markers, so such a voucher gets neither -1 nor -2, even with a trip in the
        // route box.
        if (w.mEnReparto && voucher::EsTipo(c.TC, {"FC", "TK", "TKFC", "FP"})) return std::nullopt;
        const QString ruta = c.cpte.TextoReparto.trimmed();
        // 13 characters is the length of a whole voucher identifier (4 + 8 + 1), which is how a
        // trip is told from other text in the box. It counts only while no route number is set and
        // the window asks for one; otherwise the same text ends in -1.
        if (ruta.size() == 13 && w.mIdReparto == 0 && w.mPideNroReparto) {
            // Raised together with -2, so the marker in the row and the MV_APLICACION row written
            // later go hand in hand.
            c.AplicacionesViaje = true;
            return Crudo(QStringLiteral("-2"));
        }
        return Crudo(QStringLiteral("-1"));
    }
    // The number goes in as it stands, 0 included, when no route has been chosen yet.
    if (w.mPideNroReparto) return Crudo(QString::number(w.mIdReparto));
    return std::nullopt;
}

// The number a text begins with (0 when none).
QString NumeroInicialCabecera(const QString& texto) {
    // Reads the leading digits only and stops at the first other character: "12 - Shop" gives 12,
    // "007" gives 7, and "-5" or an empty text gives 0. The result is a bare number, fit for a
    // Crudo column. A run of digits too long for 64 bits also ends as 0, as toLongLong returns
    // that on failure.
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? QStringLiteral("0") : QString::number(t.left(n).toLongLong());
}

// Serves both columns of a discount pair: without an amount it returns the percentage, with one it
// returns the amount. The percentage is the gate for both, so 10 with 150.00 writes PorcDescuento1
// = 10 and ImpDescuento1 = 150.00, while a percentage of 0 leaves the two out whatever the amount
// is.
std::optional<ValorCabecera> Descuento(double porcentaje, std::optional<vb::Currency> importe) {
    if (porcentaje == 0) return std::nullopt;
    if (importe) return N(MonedaCabecera(*importe));
    return N(porcentaje);
}

// The columns in the order the row lists them.
const std::vector<ColumnaCabecera>& Columnas() {
    // Built once and shared by later calls, so rules must take what varies from the context and
    // capture nothing. The order is also an order of work: KG has to precede FechaEstInicio, and
    // TRANSPORTE has to precede TRANSPORTE_NOMBRE and TRANSPORTE_DOMICILIO, because the later ones
    // read what the earlier ones set.
    static const std::vector<ColumnaCabecera> columnas = {
        {"Fecha", ClaseCabecera::Fecha, [](ContextoCabecera& c) { return N(vb::CDate(CajaCabecera(c, "FECHA"))); }},
        {"IdReparto", ClaseCabecera::Crudo, IdReparto},
        {"Chofer", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(kTexto.Rellena(c.w.mChofer, 4)); }},
        {"FechaEstFin", ClaseCabecera::Crudo,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // Written even when there is no valid due date, as NULL. The column is Crudo so that
             // NULL stays a keyword, and that is why a real date is turned into its literal here
             // and not by the class.
             const QString& v = c.cpte.Vencimiento;
             if (!vb::IsDate(v)) return Crudo(QStringLiteral("NULL"));
             return Crudo(ModGlobal::gDB->SQLValue(vb::CDate(v), QStringLiteral("'")));
         }},
        {"Recomendado_por", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "recomendado_por")); }},
        {"TC", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.TC); }},
        {"IdComprobante", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.SucNroLetra); }},
        {"IdComplemento", ClaseCabecera::Texto, [](ContextoCabecera&) { return Texto(QStringLiteral("0")); }},
        {"Cuenta", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "CUENTA")); }},
        {"SucursalCuenta", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(Recortada(c, "SucursalCuenta")); }},
        {"Nombre", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "NOMBRE")); }},
        {"DOMICILIO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "DOMICILIO")); }},
        {"Localidad", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "LOCALIDAD")); }},
        {"CodigoPostal", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "CODIGOPOSTAL")); }},
        {"IDPROVINCIA", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(RellenoCabecera(CajaCabecera(c, "IDPROVINCIA"))); }},
        {"Observaciones", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "CONCEPTO")); }},
        {"TELEFONO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "TELEFONO")); }},
        {"DOCUMENTOTIPO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(RellenoCabecera(CajaCabecera(c, "DOCUMENTOTIPO"))); }},
        {"DOCUMENTONUMERO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(Recortada(c, "DOCUMENTONUMERO")); }},
        {"CondicionIva", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(RellenoCabecera(c.CondIVA)); }},
        {"IDCOND_CPRA_VTA", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(RellenoCabecera(c.CondVta)); }},
        {"ClasePrecio", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Crudo(NumeroInicialCabecera(CajaCabecera(c, "CLASEPR"))); }},
        {"idmotivocpravta", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(RellenoCabecera(CajaCabecera(c, "IdMotivoVta"))); }},
        {"IdVendedor", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return CodigoONuloCabecera(CajaCabecera(c, "IdVendedor")); }},
        {"IdDeposito", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return CodigoONuloCabecera(CajaCabecera(c, "IdDeposito")); }},
        {"IdLista", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return CodigoONuloCabecera(CajaCabecera(c, "IdLista")); }},
        {"TCOrigen", ClaseCabecera::Texto,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // The same test as in ComprobanteOrigen below, so type and number of the origin are
             // written together or not at all.
             if (c.AP_SucNroLetra.trimmed().isEmpty()) return std::nullopt;
             return Texto(RellenoCabecera(c.AP_TC));
         }},
        {"ComprobanteOrigen", ClaseCabecera::Texto,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             if (c.AP_SucNroLetra.trimmed().isEmpty()) return std::nullopt;
             return Texto(c.AP_SucNroLetra);
         }},
        {"ImporteServicios", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mServiciosSinIVA)); }},
        {"ImporteInsumos", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mRepuestosSinIVA)); }},
        {"ImporteOtrosConceptos", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mOtrosSinIVA)); }},
        // The counter receipt holds what it took, as its entry's customer line does: a sale paid
        // in part leaves the rest owed, and a sale paid over its total leaves the excess on account.
        {"Importe", ClaseCabecera::Numero,
         [](ContextoCabecera& c) {
             const clsTotales& t = *c.w.mTotales;
             // For example, a sale of 1000 of which 600 was taken stores 600 on a CBCT or CBFP,
             // and 1000 on any other type.
             return N(MonedaCabecera(voucher::EsTipo(c.TC, {"CBCT", "CBFP"}) ? t.mTotalCobrado : t.mTotal));
         }},
        {"Importe_S_IVA", ClaseCabecera::Numero,
         [](ContextoCabecera& c) {
             const clsTotales& t = *c.w.mTotales;
             // Adds the same three figures that ImporteServicios, ImporteInsumos and
             // ImporteOtrosConceptos store, so this total agrees with those columns: 100 + 50 + 25
             // gives 175.
             return N(MonedaCabecera(t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA));
         }},
        {"AlicIva", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVA); }},
        {"ImporteIVA", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImporteIVA)); }},
        {"AlicIvaRec", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVARec); }},
        {"ImporteIVARec", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImporteIVARec)); }},
        {"AlicIva2", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVA2); }},
        {"ImporteIVA2", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImporteIVA2)); }},
        {"importeImpuestosInternos", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImpuestoInterno)); }},
        {"ITC", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImpuestoITC)); }},
        {"NetoGravado", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mNetoGravado)); }},
        {"NetoNoGravado", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mNetoNoGravado)); }},
        {"PorcRecargo", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->MPorcRecargo); }},
        {"PorcDescuento1", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento, std::nullopt); }},
        {"ImpDescuento1", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento, c.w.mTotales->mImporteDescuento); }},
        {"PorcDescuento2", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento1, std::nullopt); }},
        {"ImpDescuento2", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento1, c.w.mTotales->mImporteDescuento1); }},
        {"PorcDescuento3", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento2, std::nullopt); }},
        {"ImpDescuento3", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento2, c.w.mTotales->mImporteDescuento2); }},
        {"PorcDescuento4", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento3, std::nullopt); }},
        {"ImpDescuento4", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento3, c.w.mTotales->mImporteDescuento3); }},
        {"ExentoIvaServicios", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.ServiciosExentos); }},
        {"ExentoIvaArticulos", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.InsumosExentos != 0); }},
        {"ExentoIvaOtros", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.OtrosExentos); }},
        {"Impreso", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.Impreso); }},
        {"Devoluciones", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(kTexto.TextoADouble(CajaCabecera(c, "Devoluciones"))); }},
        {"NroComprobanteAsociado", ClaseCabecera::Texto,
         [](ContextoCabecera& c) { return Texto(CajaCabecera(c, "NroComprobanteAsociado")); }},
        {"Anticipo", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.w.mEsFacturaAnticipo); }},
        {"ImpAnticipo", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mImporteFCAnticipo)); }},
        {"NroAnticipo", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.w.mFacturaAnticipo); }},
        {"RETGAN_Importe", ClaseCabecera::Numero, [](ContextoCabecera&) { return N(0); }},
        {"RETIBR_Importe", ClaseCabecera::Numero,
         [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mPercepcionIBrutos)); }},
        {"RETIVA_Importe", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mPercepcionIVA)); }},
        // With the currency list hidden the shop sells in its own currency only: the voucher says so,
        // or an order stored without it asks for a conversion when it is invoiced.
        {"Moneda", ClaseCabecera::Texto,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // The code 1 is filled to the same 4-character width as a chosen currency, so both
             // forms compare alike.
             if (!c.cpte.MonedaVisible) return Texto(kTexto.Rellena(QStringLiteral("1"), 4));
             return Texto(kTexto.Rellena(c.MonedaCpte, 4));
         }},
        {"Cotizacion", ClaseCabecera::Numero,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // Tied to the same switch as Moneda: with the list hidden no rate is written and the
             // column keeps the table's default.
             if (!c.cpte.MonedaVisible) return std::nullopt;
             return N(MonedaCabecera(c.Cotiza));
         }},
        {"M3", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mTotalM3)); }},
        {"BL", ClaseCabecera::Numero, [](ContextoCabecera& c) { return N(MonedaCabecera(c.w.mTotales->mTotalBL)); }},
        {"KG", ClaseCabecera::Numero,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             const vb::Currency kg = c.w.mTotales->mTotalKG;
             // The estimated-date step runs here, for every type.
             voucher::EstadoVentana& w = c.w;
             // A missing or unreadable delivery date becomes the voucher's own date, as dd/MM/yyyy
             // text. It has to happen before FechaEstInicio converts this field with CDate. The
             // window keeps the new value, and a PR gets it too although its FechaEstInicio is
             // left out.
             if (w.mFechaEntrega.isEmpty() || !vb::IsDate(w.mFechaEntrega))
                 w.mFechaEntrega = vb::CDate(CajaCabecera(c, "FECHA")).date().toString(QStringLiteral("dd/MM/yyyy"));
             return N(MonedaCabecera(kg));
         }},
        {"FechaEstInicio", ClaseCabecera::Fecha,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // A PR stores no estimated start. For the other types the date is known to be
             // readable by now, because the KG rule has just checked or replaced it.
             if (voucher::MismoTipo(c.TC, QStringLiteral("PR"))) return std::nullopt;
             return N(vb::CDate(c.w.mFechaEntrega));
         }},
        {"TRANSPORTE", ClaseCabecera::Texto,
         [](ContextoCabecera& c) -> std::optional<ValorCabecera> {
             // Does more than give its own column: it always settles the carrier's name and
             // address in the context, even when it returns nothing. Moving it below the two
             // columns that read them, or returning early for a blank account, would leave those
             // empty.
             voucher::EstadoVentana& w = c.w;
             bool hallado = false;
             if (!w.mCuentaPrincipal.trimmed().isEmpty()) {
                 ado::Recordset rs;
                 if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), w.mCuentaPrincipal,
                                                   QStringLiteral("CODIGO"), &rs, ado::adBSTR, QString(), true)) {
                     // The supplier view may lack a column (the street number): it reads empty.
                     const auto campo = [&rs](const char* nombre) {
                         // Latin-1 is enough for these field names. The HasField test must come
                         // before Fields, since the lookup is by name.
                         const QString n = QString::fromLatin1(nombre);
                         return rs.HasField(n) ? kTexto.TextoCampo(rs.Fields(n).Value) : QString();
                     };
                     // Names and places keep their apostrophes: the literals double them.
                     c.TransporteNombre = campo("razon_social");
                     // Street, number and town in one text, cut to 100 characters: "Mitre", "120"
                     // and "Rosario" give "Mitre 120  Rosario". The separators stay when a part is
                     // empty, so the same address without its number has three spaces in the
                     // middle.
                     c.TransporteDomicilio = (campo("Calle").trimmed() + QStringLiteral(" ") + campo("Numero").trimmed() +
                                              QStringLiteral("  ") + campo("Localidad").trimmed())
                                                 .left(100);
                     hallado = true;
                 }
                 // Outside the found branch on purpose: the recordset is closed whether or not the
                 // lookup matched.
                 ModGlobal::gDB->CierraRecordset(rs);
             }
             // No account, or an account that is not a supplier: the delivery place typed by the
             // user stands in. Its first 100 characters become the name and the next 100 the
             // address, so a place of 130 characters leaves 30 in the address, one of up to 100
             // leaves the address empty, and anything past 200 is dropped.
             if (!hallado) {
                 c.TransporteNombre = w.mLugarEntrega.left(100);
                 c.TransporteDomicilio = w.mLugarEntrega.mid(100, 100);
             }
             // Depends on the account alone, not on the lookup: an account that was not found
             // among the suppliers is still written, next to a name and address taken from the
             // delivery place.
             if (w.mCuentaPrincipal.trimmed().isEmpty()) return std::nullopt;
             return Texto(w.mCuentaPrincipal);
         }},
        {"TRANSPORTE_NOMBRE", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.TransporteNombre); }},
        {"TRANSPORTE_DOMICILIO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.TransporteDomicilio); }},
        {"IDPALM", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(kTexto.TextoCampo(c.w.mZonaCliente)); }},
        {"UNEGOCIO_DESTINO", ClaseCabecera::Texto,
         [](ContextoCabecera& c) {
             // Without a destination unit the voucher's destination is the current unit, the same
             // value UNEGOCIO stores.
             const QString destino = c.w.gUnegocioDestino.trimmed();
             return Texto(destino.isEmpty() ? kTexto.Rellena(ModGlobal::gUNegocio, 4) : RellenoCabecera(destino));
         }},
        {"USUARIO", ClaseCabecera::Texto, [](ContextoCabecera&) { return Texto(ModGlobal::gUsuarioLogeado); }},
        {"UNEGOCIO", ClaseCabecera::Texto, [](ContextoCabecera&) { return Texto(kTexto.Rellena(ModGlobal::gUNegocio, 4)); }},
        {"SUCURSAL", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.SucNroLetra.mid(0, 4)); }},
        {"NUMERO", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.SucNroLetra.mid(4, 8)); }},
        {"LETRA", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(c.SucNroLetra.mid(12, 1)); }},
        {"EnComodato", ClaseCabecera::Crudo, [](ContextoCabecera& c) { return Bandera(c.EnComodato); }},
        // Never written as 0: the table's default stands when the flag is off.
        {"BLOQUEADA", ClaseCabecera::Crudo,
         [](ContextoCabecera& c) { return c.w.mCpteBloqueado ? Bandera(true) : std::nullopt; }},
        {"FINALIZADA", ClaseCabecera::Crudo,
         [](ContextoCabecera& c) { return c.w.mDevolucionComodato ? Bandera(true) : std::nullopt; }},
        {"Complementario", ClaseCabecera::Crudo,
         [](ContextoCabecera& c) { return c.w.mDevolucionProveedores ? Bandera(true) : std::nullopt; }},
        {"APROBADO", ClaseCabecera::Crudo,
         [](ContextoCabecera& c) { return c.w.mNPSinAprobar ? Bandera(true) : std::nullopt; }},
        {"AdicionalDMD", ClaseCabecera::Texto, [](ContextoCabecera& c) { return Texto(CajaCabecera(c, "ADICIONALDMD")); }},
        {"FechaHora_Grabacion", ClaseCabecera::Fecha, [](ContextoCabecera& c) { return N(c.FechaHora); }},
    };
    return columnas;
}

// A column's value as SQL by its class: texts and dates as literals, numbers bare, raw values as given.
QString ValorSegunClase(ClaseCabecera clase, const vb::Variant& v) {
    // Numbers and texts differ only in the mark given to SQLValue. Dates go through CDate first,
    // so a rule may return either a date or a text that reads as one.
    switch (clase) {
    case ClaseCabecera::Texto: return ModGlobal::gDB->SQLValue(v, QStringLiteral("'"));
    case ClaseCabecera::Numero: return ModGlobal::gDB->SQLValue(v, QStringLiteral("@"));
    case ClaseCabecera::Fecha: return ModGlobal::gDB->SQLValue(vb::CDate(v), QStringLiteral("'"));
    // Nothing is quoted or checked on this branch, so the rule itself owes a valid SQL fragment. A
    // rule that returns text from the screen must turn it into a number or a literal first, as
    // NumeroInicialCabecera and CodigoONuloCabecera do.
    case ClaseCabecera::Crudo: return v.toString();
    }
    // Reached only by a value outside the four classes. A new class needs its own case above, or
    // its columns would go into the INSERT with an empty value.
    return QString();
}

// Reduces the types RMS, OTS and PRS to RM, OT and PR, whatever their case, so later comparisons
// need only the short form. " rms " gives "RM"; any other type is trimmed and keeps its case, so
// "fc" stays "fc".
QString Plegado(const QString& tipo) {
    QString t = tipo.trimmed();
    if (t.compare(QStringLiteral("RMS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("RM");
    if (t.compare(QStringLiteral("OTS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("OT");
    if (t.compare(QStringLiteral("PRS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("PR");
    return t;
}

}  // namespace

// Asks the server once and keeps the answer, so FechaHora_Grabacion, the fingerprint built from it
// and the closing time of an applied order carry the same instant. A second reading could differ
// and break that match.
QDateTime voucher::GrabacionCpte::FechaHoraGrabacion() const {
    if (!mFechaHoraGrabacion) mFechaHoraGrabacion = ModGlobal::FechaHoraServidor();
    return *mFechaHoraGrabacion;
}

// Runs the rules and leaves the result in the shared list ModGlobal::gCamposSQL; the return value
// only says whether the route box named a trip. The caller has to use the list before anything
// else refills it. The method is const for this object, yet its rules still write to the window's
// state.
bool voucher::GrabacionCpte::CamposCabecera(const voucher::CpteAGrabar& cpte, const QString& TC,
                                            const QString& SucNroLetra, const vb::Currency& Cotiza) const {
    // Filled by position, so these values must follow the order of the struct's fields. Several
    // neighbours have the same type, and a swap between them would still build.
    ContextoCabecera c{Estado(), cpte, TC, SucNroLetra, CondIVA, CondVta, AP_SucNroLetra, Plegado(AP_TC), Cotiza,
                       DescargaStock, Estado().mModoComodato, MonedaCpte, QString(), QString(), false,
                       FechaHoraGrabacion()};
    std::vector<ModGlobal::CampoSQL>& campos = ModGlobal::gCamposSQL;
    // The list is shared with other statements; anything left in it would end up as extra columns
    // in this INSERT.
    campos.clear();
    for (const ColumnaCabecera& col : Columnas()) {
        // The rule runs even if its column is then dropped, because some rules matter for what
        // they leave in the context.
        std::optional<ValorCabecera> v = col.valor(c);
        if (v) campos.push_back({QString::fromLatin1(col.columna), ValorSegunClase(col.clase, v->v)});
    }
    return c.AplicacionesViaje;
}

// Builds the header's columns, keeps a condition that identifies the new row, appends the INSERT
// and then the statements that depend on it. The steps share gCamposSQL, so the fingerprint and
// the INSERT must both be made right after CamposCabecera.
void voucher::GrabacionCpte::ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte,
                                                         QStringList& ListaDeSentencias, const QString& TC,
                                                         const QString& SucNroLetra, const vb::Currency& Cotiza) {
    const bool aplicacionesViaje = CamposCabecera(cpte, TC, SucNroLetra, Cotiza);
    // Reuses the very SQL values of the INSERT, so the condition matches the row as it is written:
    // TC = … AND IdComprobante = … AND USUARIO = … AND FechaHora_Grabacion = …. The parts come in
    // column-table order. Names are compared with exact case, so a column renamed in the table but
    // not here would silently drop out of the condition.
    QStringList huella;
    for (const ModGlobal::CampoSQL& c : ModGlobal::gCamposSQL)
        for (const char* columna : {"TC", "IdComprobante", "USUARIO", "FechaHora_Grabacion"})
            if (c.Campo == QLatin1String(columna)) huella << c.Campo + QStringLiteral(" = ") + c.Valor;
    HuellaCabecera = huella.join(QStringLiteral(" AND "));
    QString sentencia = QStringLiteral("INSERT INTO V_MV_CPTE ");
    ModGlobal::ArmaValoresInsert(sentencia, ModGlobal::gCamposSQL, true);
    // The list is kept with an empty entry at its end. This line makes sure there is one, since
    // last() needs a list that is not empty.
    if (ListaDeSentencias.isEmpty()) ListaDeSentencias.append(QString());
    ListaDeSentencias.last().clear();
    // The INSERT goes after the blanked entry and a new empty one follows it. A list of "A" and
    // "x" becomes "A", "", the INSERT and "", and the last of these is what SeguimientosCabecera
    // expects to find.
    ListaDeSentencias.append(sentencia);
    ListaDeSentencias.append(QString());
    // Comes after the INSERT so that the follow-up statements stand behind it in the list. The
    // applied type is passed folded, as in the header's own columns.
    SeguimientosCabecera(cpte, ListaDeSentencias, TC, SucNroLetra, AP_SucNroLetra, Plegado(AP_TC), aplicacionesViaje);
}

// ---- the statements the header row brings with it, in their fixed order ----

namespace {

// A trip application in its stored layout: the trip in the part columns, the voucher in the
// origin ones, and the identifiers crosswise (IDCOMPROBANTE the voucher, IDCOMPROBANTE_ORIGEN the
// trip), as the trip of a delivery note writes it, so that one delete finds them all.
struct AplicacionViaje {
    // All fields are text and the struct is filled by position at both places that use it, so a
    // change of order here must be repeated there.
    QString cuenta, viaje, tcOrigen, sucursalOrigen, numeroOrigen, letraOrigen, importe, SucNroLetra;
};

// Describes the MV_APLICACION row once for both sources of a trip, the route box and the command
// line. A trip 000200000077X gives SUCURSAL 0002, NUMERO 00000077 and LETRA X, and appears whole
// in IDCOMPROBANTE_ORIGEN.
const filas::TablaFila<AplicacionViaje>& TablaAplicacionViaje() {
    using A = const AplicacionViaje&;
    using Op = std::optional<filas::Valor>;
    const auto texto = [](const char* columna, std::function<QString(A)> f) {
        // The rule is captured by value because the row lives on in the static table after this
        // helper and its argument are gone.
        return filas::RowColumn<AplicacionViaje>{0, QString::fromLatin1(columna), filas::Clase::TextoConservado,
                                                 [f](A a) { return Op(f(a)); }};
    };
    static const filas::TablaFila<AplicacionViaje> tabla{
        texto("CUENTA", [](A a) { return a.cuenta; }),
        texto("TC", [](A) { return QStringLiteral("VJ"); }),
        texto("SUCURSAL", [](A a) { return a.viaje.mid(0, 4); }),
        texto("NUMERO", [](A a) { return a.viaje.mid(4, 8); }),
        texto("LETRA", [](A a) { return a.viaje.mid(12, 1); }),
        texto("TCO_ORIGEN", [](A a) { return a.tcOrigen; }),
        texto("SUCURSAL_ORIGEN", [](A a) { return a.sucursalOrigen; }),
        texto("NUMERO_ORIGEN", [](A a) { return a.numeroOrigen; }),
        texto("LETRA_ORIGEN", [](A a) { return a.letraOrigen; }),
        {0, QStringLiteral("IMPORTE"), filas::Clase::Numero, [](A a) { return Op(a.importe); }},
        texto("IDCOMPROBANTE", [](A a) { return a.SucNroLetra; }),
        texto("IDCOMPROBANTE_ORIGEN", [](A a) { return a.viaje; }),
        texto("IDCOMPLEMENTO_ORIGEN", [](A) { return QStringLiteral("0"); }),
    };
    return tabla;
}

using ModGlobal::LiteralSQL;

}  // namespace

// Appends the updates that go with the header, each under its own condition, so a plain voucher
// may add none. The list must already hold at least one entry, because last() is used without a
// check; ActualizaDetalleComprobante sees to that.
void voucher::GrabacionCpte::SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                                  const QString& TC, const QString& SucNroLetra,
                                                  const QString& AP_SucNroLetra, const QString& TipoAplicado,
                                                  bool AplicacionesViaje) {
    // A reference to the window's totals, not a copy, so the amounts read below are the same ones
    // the header columns stored.
    clsTotales& totales = Estado().mTotales.Get();
    // The advance invoice this invoice applies.
    if (totales.mImporteFCAnticipo > vb::Currency()) {
        ListaDeSentencias.last().clear();
        // An advance invoice is stored with Anticipo = 1 by the header's own column; this moves it
        // to 2 once another invoice takes an amount from it. The condition names the FC type and
        // the number in mFacturaAnticipo, the same one written to NroAnticipo.
        ModGlobal::AgregaSentencia(
            ListaDeSentencias,
            QStringLiteral("UPDATE V_MV_CPTE SET Anticipo = 2 WHERE TC = 'FC' AND IdComprobante = ") +
                LiteralSQL(Estado().mFacturaAnticipo));
    }
    // The trip of a delivery note issued as a trip.
    if (Estado().mEsRemitoTransporte) ActualizaViaje(cpte, ListaDeSentencias, TC, SucNroLetra);
    // The trip named in the route box: the voucher's earlier trip applications go first.
    if (AplicacionesViaje) {
        // Known to be 13 characters long at this point, since IdReparto raises the flag only for
        // that length; the cuts by position in the table rely on it.
        const QString viaje = cpte.TextoReparto.trimmed();
        // Removing the earlier rows first means that saving the voucher again leaves one
        // application and not two. The type comes from FNTC both here and in the row added below,
        // and IDCOMPROBANTE is the voucher, not the trip; the two statements must stay in step on
        // both points.
        ModGlobal::AgregaSentencia(
            ListaDeSentencias, QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = ") +
                                   LiteralSQL(Ventana().FNTC()) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra));
        const UtilTexto util;
        // The origin parts come from the screen's branch, number and letter, the first two padded
        // to 4 and 8 digits: 1 and 345 become 0001 and 00000345. The amount is the voucher's full
        // total.
        AplicacionViaje a{
            cpte.Caja(QStringLiteral("cuenta")),
            viaje,
            Ventana().FNTC(),
            vb::Format(vb::Variant(util.ValorEntero(cpte.Caja(QStringLiteral("sucursal")))), QStringLiteral("0000")),
            vb::Format(vb::Variant(util.ValorEntero(cpte.Caja(QStringLiteral("numero")))), QStringLiteral("00000000")),
            cpte.Caja(QStringLiteral("letra")),
            vb::CStr(totales.mTotal),
            SucNroLetra};
        filas::AppendRowValores(ListaDeSentencias, QStringLiteral("INSERT INTO MV_APLICACION "), TablaAplicacionViaje(),
                                a);
    }
    // The counters of automatic billing.
    if (ModGlobal::NombreEjecutable().compare(QStringLiteral("V_FACTURACIONAUTOMATICA"), Qt::CaseInsensitive) == 0) {
        // One literal for both updates, so the account's header and its detail are picked by the
        // same value.
        const QString cuenta = LiteralSQL(cpte.Caja(QStringLiteral("Cuenta")));
        // The last movement takes the voucher's date, not the time of the save.
        ModGlobal::AgregaSentencia(
            ListaDeSentencias,
            QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTES SET FECHAULTMOV = ") +
                ModGlobal::gDB->SQLValue(vb::CDate(cpte.Caja(QStringLiteral("fECHA"))), QStringLiteral("'")) +
                QStringLiteral(" WHERE CUENTA = ") + cuenta);
        // The increment is left to the database, so it starts from the value stored when the
        // statement runs: a counter at 3 becomes 4. Every detail row of the account with CUOTAS
        // above 0 moves on; those at 0 or NULL stay as they are.
        ModGlobal::AgregaSentencia(
            ListaDeSentencias, QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTESDET SET NROULTIMACUOTA = NROULTIMACUOTA + 1 "
                                              "WHERE CUENTA = ") +
                                   cuenta + QStringLiteral(" AND CUOTAS > 0"));
    }
    // The applied order closed together with the stored voucher (never in timber mode).
    if (ModGlobal::gMaderera) {
        // Clearing this flag is what keeps the order open, since the condition below needs both.
        // The two assignments change the window's state and stay in force after this method.
        Estado().mCantidadesParciales = false;
        Estado().mFinalizarPedido = true;
    }
    // All three must hold: the applied voucher is an NP, quantities may be partial, and the user's
    // state asks to finish the order.
    if (voucher::MismoTipo(TipoAplicado, QStringLiteral("NP")) && Estado().mCantidadesParciales &&
        Estado().mFinalizarPedido) {
        // Takes the kept save time, so the order's FECHAFINALIZACION and the new voucher's
        // recording time come from one reading of the server's clock.
        const QString cuando = vb::Format(FechaHoraGrabacion(), ModGlobal::FmtFechaHora());
        ModGlobal::AgregaSentencia(ListaDeSentencias,
                                   QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = ") +
                                       LiteralSQL(cuando) + QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = ") +
                                       LiteralSQL(AP_SucNroLetra));
    }
    // The trip named on the command line.
    if (!Estado().mViaje.trimmed().isEmpty()) {
        // Differs from the route-box trip in its sources: the origin parts are cut from
        // SucNroLetra (000100001234A gives 0001, 00001234 and A), the type is the argument TC, and
        // the amount is 0. It does not depend on AplicacionesViaje, so a voucher can get a row
        // from each.
        AplicacionViaje a{cpte.Caja(QStringLiteral("CUENTA")).trimmed(),
                          Estado().mViaje.trimmed(),
                          TC,
                          SucNroLetra.mid(0, 4),
                          SucNroLetra.mid(4, 8),
                          SucNroLetra.mid(12, 1),
                          QStringLiteral("0"),
                          SucNroLetra};
        filas::AppendRowValores(ListaDeSentencias, QStringLiteral("INSERT INTO MV_APLICACION "), TablaAplicacionViaje(),
                                a);
    }
}
