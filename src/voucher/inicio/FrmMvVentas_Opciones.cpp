// The feature settings of the voucher window, read afresh for every new voucher: the flags the
// window holds and the values the new-voucher reset applies to its controls.
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/Strings.h"

namespace {

using ModGlobal::Cfg;
using ModGlobal::CfgEsNO;
using ModGlobal::CfgEsSI;

// A tab caption: the trimmed setting or its default, in proper case.
QString Solapa(const char* clave, const char* porDefecto) {
    // The default is used for a setting that is missing or only spaces. A setting " otros datos "
    // gives the caption "Otros Datos".
    const QString v = Cfg(QLatin1String(clave)).trimmed();
    return vb::StrConv(v.isEmpty() ? QString::fromUtf8(porDefecto) : v, vb::vbProperCase);
}

}  // namespace

namespace voucher {

// Values land in three places: flags go straight to the window's state, those the reset applies to
// controls go to mOpcionesReset, and the maximum discounts go to ModGlobal globals.
void LeeOpcionesVentana(OpcionesVentana& v) {
    const UtilTexto util;
    OpcionesReset& o = v.mOpcionesReset;
    o.UsaItemDevoluciones = CfgEsSI(QStringLiteral("UsaItemDevoluciones"));
    // These three settings are worded as negatives, so the test is turned round: the feature is on
    // unless the setting says SI.
    v.mUsaServicios = !CfgEsSI(QStringLiteral("NoUsaServicios"));
    v.mUsaArticulos = !CfgEsSI(QStringLiteral("NoUsaArticulos"));
    v.mUsaOtrosConceptos = !CfgEsSI(QStringLiteral("NoUsaOtrosConceptos"));
    o.UsaObservacionesVentas = CfgEsSI(QStringLiteral("UsaObservacionesVentas "));
    o.UsaListasDePreciosProveedores = CfgEsSI(QStringLiteral("UsaListasDePreciosProveedores"));
    o.UsaListasDePrecios = CfgEsSI(QStringLiteral("UsaListasDePrecios"));
    v.mRobaIvaProforma = CfgEsSI(QStringLiteral("RobaIvaProforma"));
    v.mPideOrdenDeCompraFC = CfgEsSI(QStringLiteral("PideOrdenDeCompraFC"));
    v.mAcotaLargoOCenFC = CfgEsSI(QStringLiteral("AcotaLargoOCenFC"));
    v.mUsaTipoArtEnDescripcion = CfgEsSI(QStringLiteral("UsaTipoArtEnDescripcionDeArt"));
    // Tested against NO, unlike the setting above it, so an empty value leaves the presentation in
    // the description.
    v.mUsaPresentacionEnDescripcion = !CfgEsNO(QStringLiteral("UsaPresentacionEnDescripcionDeArt"));
    v.mClaveCancelarTPV = Cfg(QStringLiteral("TPV_ClaveCancelar")).trimmed();
    v.mPedirClaveNC = ModGlobal::EsSI(Cfg(QStringLiteral("TPV_PedirClaveNC")).trimmed());
    v.mProformaSinRegistracion = CfgEsSI(QStringLiteral("UsaFacturaProformaSinRegistracion"));
    // CargaArticulosDeViaje passes this value to ObtieneLetraCpte to find the voucher letter.
    v.mCondIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    // The same setting is read again below with the opposite test. With a value that is neither SI
    // nor NO both flags are false, so one cannot stand in for the other.
    v.mConsultaNoSelectiva = CfgEsNO(QStringLiteral("ConsultaArticulosSelectiva"));
    v.mLimiteSinCheques = CfgEsSI(QStringLiteral("LimiteSinCheques"));
    // Both limits are globals, so code outside this window sees the new values as soon as they are
    // read.
    ModGlobal::gMaxDto = util.TextoACurrency(Cfg(QStringLiteral("MaxDto")).trimmed());
    ModGlobal::gMaxDtoProforma = util.TextoACurrency(Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
    v.mUsaCertificadoAvance = CfgEsSI(QStringLiteral("usaCertificadoAvance"));
    o.AsignacionAutomaticaDeLote = CfgEsSI(QStringLiteral("AsignacionAutomaticaDeLote"));
    o.PideSerie = CfgEsSI(QStringLiteral("PideSerie"));
    v.mDescuentoPorArticulos = CfgEsSI(QStringLiteral("V_DescuentoPorArticulos"));
    // Read only when discounts per article are on; otherwise the member keeps the value it had.
    if (v.mDescuentoPorArticulos) v.mVentasModificaDescuento = CfgEsSI(QStringLiteral("VentasModificaDescuento"));
    v.mDescuentoRecAuto = CfgEsSI(QStringLiteral("DescuentoRecAuto"));
    v.mVentasModificaPrecio = CfgEsSI(QStringLiteral("VentasModificaPrecio"));
    v.mPideDepositoEnCptes = CfgEsSI(QStringLiteral("PideDepositoEnCptes"));
    v.mListaPreciosPorItem = CfgEsSI(QStringLiteral("V_ListaPreciosPorItemArticulos"));
    o.NoHabilitaPREnVentas = CfgEsSI(QStringLiteral("NoHabilitaPREnVentas"));
    o.NoHabilitaOTEnVentas = CfgEsSI(QStringLiteral("NoHabilitaOTEnVentas"));
    o.NoHabilitaNPEnVentas = CfgEsSI(QStringLiteral("NoHabilitaNPEnVentas"));
    v.mNPReposicionFiltro = CfgEsSI(QStringLiteral("NPReposicionFiltro"));
    v.mCuentaCtroDist = Cfg(QStringLiteral("CuentaCtroDist")).trimmed();
    v.mPideNroReparto = CfgEsSI(QStringLiteral("PideNroReparto"));
    v.mConfirmaUDEquiv = CfgEsSI(QStringLiteral("ConfirmaUDEquiv"));
    o.NombreClases = Cfg(QStringLiteral("NombreClases"));
    // The trim serves only the test: a name that is not blank is kept with its spaces as
    // configured.
    if (o.NombreClases.trimmed().isEmpty()) o.NombreClases = QStringLiteral("Clase Precio");
    // The three captions come ready to show, with default and proper case already applied by
    // Solapa.
    o.SolapaServicios = Solapa("SolapaServicios", "Detalle de Servicios");
    o.SolapaArticulos = Solapa("SolapaArticulos", "Detalle de Artículos");
    o.SolapaOConceptos = Solapa("SolapaOConceptos", "Detalle de Otros Conceptos");
    o.ConsultaArticulosSelectiva = CfgEsSI(QStringLiteral("ConsultaArticulosSelectiva"));
    o.UsaSucursalCliente = CfgEsSI(QStringLiteral("UsaSucursalCliente"));
}

}  // namespace voucher
