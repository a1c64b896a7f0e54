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

enum class Clase {
    Texto,    // SQLValue(text, "'")
    Numero,   // SQLValue(value, "@")
    Fecha,    // SQLValue(date, "'"): dd/mm/yyyy, with the time when it is not midnight
    Crudo,    // the text as it is (flags, NULL, whole numbers)
};

struct Valor {
    vb::Variant v;
};

// What the rules read: the screen as the save's snapshot holds it, the window's working values
// (the delivery date and place the rules settle are written back), the procedure's arguments and
// the values one call computes once.
struct ContextoCabecera {
    voucher::EstadoVentana& w;
    const voucher::CpteAGrabar& cpte;
    const QString& TC;
    const QString& SucNroLetra;
    const QString& CondIVA;
    const QString& CondVta;
    const QString& AP_SucNroLetra;
    QString AP_TC;               // folded ("RMS" -> "RM" …)
    const vb::Currency& Cotiza;
    bool DescargaStock;
    bool EnComodato;
    QString MonedaCpte;
    QString TransporteNombre;
    QString TransporteDomicilio;
    bool AplicacionesViaje = false;   // the route box names a trip: its applications follow the insert
    QDateTime FechaHora;              // the save's server time
};

struct ColumnaCabecera {
    const char* columna;
    Clase clase;
    std::function<std::optional<Valor>(ContextoCabecera&)> valor;   // nothing: the column is left out
};

const UtilTexto& Util() {
    static const UtilTexto u;
    return u;
}
QString Caja(const ContextoCabecera& c, const char* campo) { return c.cpte.Caja(QString::fromLatin1(campo)); }
QString Recortada(const ContextoCabecera& c, const char* campo) { return Caja(c, campo).trimmed(); }
QString Relleno(const QString& s) { return Util().Rellena(s.trimmed(), 4); }
std::optional<Valor> T(const QString& s) { return Valor{s}; }
std::optional<Valor> N(const vb::Variant& v) { return Valor{v}; }
std::optional<Valor> Crudo(const QString& s) { return Valor{s}; }
std::optional<Valor> Bandera(bool on) { return Valor{on ? QStringLiteral("1") : QStringLiteral("0")}; }
std::optional<Valor> CodigoONulo(const QString& s) {
    if (s.trimmed().isEmpty()) return Valor{QStringLiteral("NULL")};
    return Valor{ModGlobal::LiteralSQL(Relleno(s))};
}
QVariant Moneda(const vb::Currency& c) { return QVariant::fromValue(c); }

// The delivery-route rule: -2, -1, the route number or no column.
std::optional<Valor> IdReparto(ContextoCabecera& c) {
    voucher::EstadoVentana& w = c.w;
    if (c.cpte.Reparto && (c.DescargaStock || voucher::MismoTipo(c.TC, QStringLiteral("RM")))) {
        if (w.mEnReparto && voucher::EsTipo(c.TC, {"FC", "TK", "TKFC", "FP"})) return std::nullopt;
        const QString ruta = c.cpte.TextoReparto.trimmed();
        if (ruta.size() == 13 && w.mIdReparto == 0 && w.mPideNroReparto) {
            c.AplicacionesViaje = true;
            return Crudo(QStringLiteral("-2"));
        }
        return Crudo(QStringLiteral("-1"));
    }
    if (w.mPideNroReparto) return Crudo(QString::number(w.mIdReparto));
    return std::nullopt;
}

// The number a text begins with (0 when none).
QString NumeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? QStringLiteral("0") : QString::number(t.left(n).toLongLong());
}

std::optional<Valor> Descuento(double porcentaje, std::optional<vb::Currency> importe) {
    if (porcentaje == 0) return std::nullopt;
    if (importe) return N(Moneda(*importe));
    return N(porcentaje);
}

// The columns in the order the row lists them.
const std::vector<ColumnaCabecera>& Columnas() {
    static const std::vector<ColumnaCabecera> columnas = {
        {"Fecha", Clase::Fecha, [](ContextoCabecera& c) { return N(vb::CDate(Caja(c, "FECHA"))); }},
        {"IdReparto", Clase::Crudo, IdReparto},
        {"Chofer", Clase::Texto, [](ContextoCabecera& c) { return T(Util().Rellena(c.w.mChofer, 4)); }},
        {"FechaEstFin", Clase::Crudo,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             const QString& v = c.cpte.Vencimiento;
             if (!vb::IsDate(v)) return Crudo(QStringLiteral("NULL"));
             return Crudo(ModGlobal::gDB->SQLValue(vb::CDate(v), QStringLiteral("'")));
         }},
        {"Recomendado_por", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "recomendado_por")); }},
        {"TC", Clase::Texto, [](ContextoCabecera& c) { return T(c.TC); }},
        {"IdComprobante", Clase::Texto, [](ContextoCabecera& c) { return T(c.SucNroLetra); }},
        {"IdComplemento", Clase::Texto, [](ContextoCabecera&) { return T(QStringLiteral("0")); }},
        {"Cuenta", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "CUENTA")); }},
        {"SucursalCuenta", Clase::Numero, [](ContextoCabecera& c) { return N(Recortada(c, "SucursalCuenta")); }},
        {"Nombre", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "NOMBRE")); }},
        {"DOMICILIO", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "DOMICILIO")); }},
        {"Localidad", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "LOCALIDAD")); }},
        {"CodigoPostal", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "CODIGOPOSTAL")); }},
        {"IDPROVINCIA", Clase::Texto, [](ContextoCabecera& c) { return T(Relleno(Caja(c, "IDPROVINCIA"))); }},
        {"Observaciones", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "CONCEPTO")); }},
        {"TELEFONO", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "TELEFONO")); }},
        {"DOCUMENTOTIPO", Clase::Texto, [](ContextoCabecera& c) { return T(Relleno(Caja(c, "DOCUMENTOTIPO"))); }},
        {"DOCUMENTONUMERO", Clase::Texto, [](ContextoCabecera& c) { return T(Recortada(c, "DOCUMENTONUMERO")); }},
        {"CondicionIva", Clase::Texto, [](ContextoCabecera& c) { return T(Relleno(c.CondIVA)); }},
        {"IDCOND_CPRA_VTA", Clase::Texto, [](ContextoCabecera& c) { return T(Relleno(c.CondVta)); }},
        {"ClasePrecio", Clase::Crudo, [](ContextoCabecera& c) { return Crudo(NumeroInicial(Caja(c, "CLASEPR"))); }},
        {"idmotivocpravta", Clase::Texto, [](ContextoCabecera& c) { return T(Relleno(Caja(c, "IdMotivoVta"))); }},
        {"IdVendedor", Clase::Crudo, [](ContextoCabecera& c) { return CodigoONulo(Caja(c, "IdVendedor")); }},
        {"IdDeposito", Clase::Crudo, [](ContextoCabecera& c) { return CodigoONulo(Caja(c, "IdDeposito")); }},
        {"IdLista", Clase::Crudo, [](ContextoCabecera& c) { return CodigoONulo(Caja(c, "IdLista")); }},
        {"TCOrigen", Clase::Texto,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             if (c.AP_SucNroLetra.trimmed().isEmpty()) return std::nullopt;
             return T(Relleno(c.AP_TC));
         }},
        {"ComprobanteOrigen", Clase::Texto,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             if (c.AP_SucNroLetra.trimmed().isEmpty()) return std::nullopt;
             return T(c.AP_SucNroLetra);
         }},
        {"ImporteServicios", Clase::Numero,
         [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mServiciosSinIVA)); }},
        {"ImporteInsumos", Clase::Numero,
         [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mRepuestosSinIVA)); }},
        {"ImporteOtrosConceptos", Clase::Numero,
         [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mOtrosSinIVA)); }},
        {"Importe", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mTotal)); }},
        {"Importe_S_IVA", Clase::Numero,
         [](ContextoCabecera& c) {
             const clsTotales& t = *c.w.mTotales;
             return N(Moneda(t.mServiciosSinIVA + t.mRepuestosSinIVA + t.mOtrosSinIVA));
         }},
        {"AlicIva", Clase::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVA); }},
        {"ImporteIVA", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImporteIVA)); }},
        {"AlicIvaRec", Clase::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVARec); }},
        {"ImporteIVARec", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImporteIVARec)); }},
        {"AlicIva2", Clase::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->mAlicIVA2); }},
        {"ImporteIVA2", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImporteIVA2)); }},
        {"importeImpuestosInternos", Clase::Numero,
         [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImpuestoInterno)); }},
        {"ITC", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImpuestoITC)); }},
        {"NetoGravado", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mNetoGravado)); }},
        {"NetoNoGravado", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mNetoNoGravado)); }},
        {"PorcRecargo", Clase::Numero, [](ContextoCabecera& c) { return N(c.w.mTotales->MPorcRecargo); }},
        {"PorcDescuento1", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento, std::nullopt); }},
        {"ImpDescuento1", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento, c.w.mTotales->mImporteDescuento); }},
        {"PorcDescuento2", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento1, std::nullopt); }},
        {"ImpDescuento2", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento1, c.w.mTotales->mImporteDescuento1); }},
        {"PorcDescuento3", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento2, std::nullopt); }},
        {"ImpDescuento3", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento2, c.w.mTotales->mImporteDescuento2); }},
        {"PorcDescuento4", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento3, std::nullopt); }},
        {"ImpDescuento4", Clase::Numero,
         [](ContextoCabecera& c) { return Descuento(c.w.mTotales->mDescuento3, c.w.mTotales->mImporteDescuento3); }},
        {"ExentoIvaServicios", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.ServiciosExentos); }},
        {"ExentoIvaArticulos", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.InsumosExentos != 0); }},
        {"ExentoIvaOtros", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.OtrosExentos); }},
        {"Impreso", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.cpte.Impreso); }},
        {"Devoluciones", Clase::Numero,
         [](ContextoCabecera& c) { return N(Util().TextoADouble(Caja(c, "Devoluciones"))); }},
        {"NroComprobanteAsociado", Clase::Texto,
         [](ContextoCabecera& c) { return T(Caja(c, "NroComprobanteAsociado")); }},
        {"Anticipo", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.w.mEsFacturaAnticipo); }},
        {"ImpAnticipo", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mImporteFCAnticipo)); }},
        {"NroAnticipo", Clase::Texto, [](ContextoCabecera& c) { return T(c.w.mFacturaAnticipo); }},
        {"RETGAN_Importe", Clase::Numero, [](ContextoCabecera&) { return N(0); }},
        {"RETIBR_Importe", Clase::Numero,
         [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mPercepcionIBrutos)); }},
        {"RETIVA_Importe", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mPercepcionIVA)); }},
        {"Moneda", Clase::Texto,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             if (!c.cpte.MonedaVisible) return std::nullopt;
             return T(Util().Rellena(c.MonedaCpte, 4));
         }},
        {"Cotizacion", Clase::Numero,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             if (!c.cpte.MonedaVisible) return std::nullopt;
             return N(Moneda(c.Cotiza));
         }},
        {"M3", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mTotalM3)); }},
        {"BL", Clase::Numero, [](ContextoCabecera& c) { return N(Moneda(c.w.mTotales->mTotalBL)); }},
        {"KG", Clase::Numero,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             const vb::Currency kg = c.w.mTotales->mTotalKG;
             // The estimated-date step runs here, for every type.
             voucher::EstadoVentana& w = c.w;
             if (w.mFechaEntrega.isEmpty() || !vb::IsDate(w.mFechaEntrega))
                 w.mFechaEntrega = vb::CDate(Caja(c, "FECHA")).date().toString(QStringLiteral("dd/MM/yyyy"));
             return N(Moneda(kg));
         }},
        {"FechaEstInicio", Clase::Fecha,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             if (voucher::MismoTipo(c.TC, QStringLiteral("PR"))) return std::nullopt;
             return N(vb::CDate(c.w.mFechaEntrega));
         }},
        {"TRANSPORTE", Clase::Texto,
         [](ContextoCabecera& c) -> std::optional<Valor> {
             voucher::EstadoVentana& w = c.w;
             bool hallado = false;
             if (!w.mCuentaPrincipal.trimmed().isEmpty()) {
                 ado::Recordset rs;
                 if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), w.mCuentaPrincipal,
                                                   QStringLiteral("CODIGO"), &rs, ado::adBSTR, QString(), true)) {
                     // The supplier view may lack a column (the street number): it reads empty.
                     const auto campo = [&rs](const char* nombre) {
                         const QString n = QString::fromLatin1(nombre);
                         return rs.HasField(n) ? Util().TextoCampo(rs.Fields(n).Value) : QString();
                     };
                     c.TransporteNombre = campo("razon_social").replace(QLatin1Char('\''), QLatin1Char(' '));
                     c.TransporteDomicilio =
                         (campo("Calle").trimmed() + QStringLiteral(" ") + campo("Numero").trimmed() +
                          QStringLiteral("  ") + campo("Localidad").trimmed())
                             .left(100)
                             .replace(QLatin1Char('\''), QLatin1Char(' '));
                     hallado = true;
                 }
                 ModGlobal::gDB->CierraRecordset(rs);
             }
             if (!hallado) {
                 w.mLugarEntrega.replace(QLatin1Char('\''), QLatin1Char(' '));
                 c.TransporteNombre = w.mLugarEntrega.left(100);
                 c.TransporteDomicilio = w.mLugarEntrega.mid(100, 100);
             }
             if (w.mCuentaPrincipal.trimmed().isEmpty()) return std::nullopt;
             return T(w.mCuentaPrincipal);
         }},
        {"TRANSPORTE_NOMBRE", Clase::Texto, [](ContextoCabecera& c) { return T(c.TransporteNombre); }},
        {"TRANSPORTE_DOMICILIO", Clase::Texto, [](ContextoCabecera& c) { return T(c.TransporteDomicilio); }},
        {"IDPALM", Clase::Texto, [](ContextoCabecera& c) { return T(Util().TextoCampo(c.w.mZonaCliente)); }},
        {"UNEGOCIO_DESTINO", Clase::Texto,
         [](ContextoCabecera& c) {
             const QString destino = c.w.gUnegocioDestino.trimmed();
             return T(destino.isEmpty() ? Util().Rellena(ModGlobal::gUNegocio, 4) : Relleno(destino));
         }},
        {"USUARIO", Clase::Texto, [](ContextoCabecera&) { return T(ModGlobal::gUsuarioLogeado); }},
        {"UNEGOCIO", Clase::Texto, [](ContextoCabecera&) { return T(Util().Rellena(ModGlobal::gUNegocio, 4)); }},
        {"SUCURSAL", Clase::Texto, [](ContextoCabecera& c) { return T(c.SucNroLetra.mid(0, 4)); }},
        {"NUMERO", Clase::Texto, [](ContextoCabecera& c) { return T(c.SucNroLetra.mid(4, 8)); }},
        {"LETRA", Clase::Texto, [](ContextoCabecera& c) { return T(c.SucNroLetra.mid(12, 1)); }},
        {"EnComodato", Clase::Crudo, [](ContextoCabecera& c) { return Bandera(c.EnComodato); }},
        // Never written as 0: the table's default stands when the flag is off.
        {"BLOQUEADA", Clase::Crudo,
         [](ContextoCabecera& c) { return c.w.mCpteBloqueado ? Bandera(true) : std::nullopt; }},
        {"FINALIZADA", Clase::Crudo,
         [](ContextoCabecera& c) { return c.w.mDevolucionComodato ? Bandera(true) : std::nullopt; }},
        {"Complementario", Clase::Crudo,
         [](ContextoCabecera& c) { return c.w.mDevolucionProveedores ? Bandera(true) : std::nullopt; }},
        {"APROBADO", Clase::Crudo,
         [](ContextoCabecera& c) { return c.w.mNPSinAprobar ? Bandera(true) : std::nullopt; }},
        {"AdicionalDMD", Clase::Texto, [](ContextoCabecera& c) { return T(Caja(c, "ADICIONALDMD")); }},
        {"FechaHora_Grabacion", Clase::Fecha, [](ContextoCabecera& c) { return N(c.FechaHora); }},
    };
    return columnas;
}

// A column's value as SQL by its class: texts and dates as literals, numbers bare, raw values as given.
QString ValorSegunClase(Clase clase, const vb::Variant& v) {
    switch (clase) {
    case Clase::Texto: return ModGlobal::gDB->SQLValue(v, QStringLiteral("'"));
    case Clase::Numero: return ModGlobal::gDB->SQLValue(v, QStringLiteral("@"));
    case Clase::Fecha: return ModGlobal::gDB->SQLValue(vb::CDate(v), QStringLiteral("'"));
    case Clase::Crudo: return v.toString();
    }
    return QString();
}

QString Plegado(const QString& tipo) {
    QString t = tipo.trimmed();
    if (t.compare(QStringLiteral("RMS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("RM");
    if (t.compare(QStringLiteral("OTS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("OT");
    if (t.compare(QStringLiteral("PRS"), Qt::CaseInsensitive) == 0) t = QStringLiteral("PR");
    return t;
}

}  // namespace

QDateTime voucher::GrabacionCpte::FechaHoraGrabacion() const {
    if (!mFechaHoraGrabacion) mFechaHoraGrabacion = ModGlobal::FechaHoraServidor();
    return *mFechaHoraGrabacion;
}

bool voucher::GrabacionCpte::CamposCabecera(const voucher::CpteAGrabar& cpte, const QString& TC,
                                            const QString& SucNroLetra, const vb::Currency& Cotiza) const {
    ContextoCabecera c{Estado(), cpte, TC, SucNroLetra, CondIVA, CondVta, AP_SucNroLetra, Plegado(AP_TC), Cotiza,
                       DescargaStock, Estado().mModoComodato, MonedaCpte, QString(), QString(), false,
                       FechaHoraGrabacion()};
    std::vector<ModGlobal::CampoSQL>& campos = ModGlobal::gCamposSQL;
    campos.clear();
    for (const ColumnaCabecera& col : Columnas()) {
        std::optional<Valor> v = col.valor(c);
        if (v) campos.push_back({QString::fromLatin1(col.columna), ValorSegunClase(col.clase, v->v)});
    }
    return c.AplicacionesViaje;
}

void voucher::GrabacionCpte::ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte,
                                                         QStringList& ListaDeSentencias, const QString& TC,
                                                         const QString& SucNroLetra, const vb::Currency& Cotiza) {
    const bool aplicacionesViaje = CamposCabecera(cpte, TC, SucNroLetra, Cotiza);
    QStringList huella;
    for (const ModGlobal::CampoSQL& c : ModGlobal::gCamposSQL)
        for (const char* columna : {"TC", "IdComprobante", "USUARIO", "FechaHora_Grabacion"})
            if (c.Campo == QLatin1String(columna)) huella << c.Campo + QStringLiteral(" = ") + c.Valor;
    HuellaCabecera = huella.join(QStringLiteral(" AND "));
    QString sentencia = QStringLiteral("INSERT INTO V_MV_CPTE ");
    ModGlobal::ArmaValoresInsert(sentencia, ModGlobal::gCamposSQL, true);
    if (ListaDeSentencias.isEmpty()) ListaDeSentencias.append(QString());
    ListaDeSentencias.last().clear();
    ListaDeSentencias.append(sentencia);
    ListaDeSentencias.append(QString());
    SeguimientosCabecera(cpte, ListaDeSentencias, TC, SucNroLetra, AP_SucNroLetra, Plegado(AP_TC), aplicacionesViaje);
}

// ---- the statements the header row brings with it, in their fixed order ----

namespace {

// A trip application in its stored layout: the trip in the part columns, the voucher in the
// origin ones, and the identifiers crosswise (IDCOMPROBANTE the voucher, IDCOMPROBANTE_ORIGEN the
// trip), as the trip of a delivery note writes it, so that one delete finds them all.
struct AplicacionViaje {
    QString cuenta, viaje, tcOrigen, sucursalOrigen, numeroOrigen, letraOrigen, importe, SucNroLetra;
};

const filas::TablaFila<AplicacionViaje>& TablaAplicacionViaje() {
    using A = const AplicacionViaje&;
    using Op = std::optional<filas::Valor>;
    const auto texto = [](const char* columna, std::function<QString(A)> f) {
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

void voucher::GrabacionCpte::SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                                  const QString& TC, const QString& SucNroLetra,
                                                  const QString& AP_SucNroLetra, const QString& TipoAplicado,
                                                  bool AplicacionesViaje) {
    clsTotales& totales = Estado().mTotales.Get();
    // The advance invoice this invoice applies.
    if (totales.mImporteFCAnticipo > vb::Currency()) {
        ListaDeSentencias.last().clear();
        ModGlobal::AgregaSentencia(
            ListaDeSentencias,
            QStringLiteral("UPDATE V_MV_CPTE SET Anticipo = 2 WHERE TC = 'FC' AND IdComprobante = ") +
                LiteralSQL(Estado().mFacturaAnticipo));
    }
    // The trip of a delivery note issued as a trip.
    if (Estado().mEsRemitoTransporte) ActualizaViaje(cpte, ListaDeSentencias, TC, SucNroLetra);
    // The trip named in the route box: the voucher's earlier trip applications go first.
    if (AplicacionesViaje) {
        const QString viaje = cpte.TextoReparto.trimmed();
        ModGlobal::AgregaSentencia(
            ListaDeSentencias, QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = ") +
                                   LiteralSQL(Ventana().FNTC()) + QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(SucNroLetra));
        const UtilTexto util;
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
        const QString cuenta = LiteralSQL(cpte.Caja(QStringLiteral("Cuenta")));
        ModGlobal::AgregaSentencia(
            ListaDeSentencias,
            QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTES SET FECHAULTMOV = ") +
                ModGlobal::gDB->SQLValue(vb::CDate(cpte.Caja(QStringLiteral("fECHA"))), QStringLiteral("'")) +
                QStringLiteral(" WHERE CUENTA = ") + cuenta);
        ModGlobal::AgregaSentencia(
            ListaDeSentencias, QStringLiteral("UPDATE MA_CUENTAS_AUTOCPTESDET SET NROULTIMACUOTA = NROULTIMACUOTA + 1 "
                                              "WHERE CUENTA = ") +
                                   cuenta + QStringLiteral(" AND CUOTAS > 0"));
    }
    // The applied order closed together with the stored voucher (never in timber mode).
    if (ModGlobal::gMaderera) {
        Estado().mCantidadesParciales = false;
        Estado().mFinalizarPedido = true;
    }
    if (voucher::MismoTipo(TipoAplicado, QStringLiteral("NP")) && Estado().mCantidadesParciales &&
        Estado().mFinalizarPedido) {
        const QString cuando = vb::Format(FechaHoraGrabacion(), ModGlobal::FmtFechaHora());
        ModGlobal::AgregaSentencia(ListaDeSentencias,
                                   QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = ") +
                                       LiteralSQL(cuando) + QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = ") +
                                       LiteralSQL(AP_SucNroLetra));
    }
    // The trip named on the command line.
    if (!Estado().mViaje.trimmed().isEmpty()) {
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
