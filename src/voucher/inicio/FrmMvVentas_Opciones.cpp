// The feature settings of the voucher window, read afresh for every new voucher: the flags the
// window holds and the values the new-voucher reset applies to its controls.
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/Strings.h"

namespace {

using ModGlobal::Cfg;

bool EsSI(const char* clave) { return ModGlobal::CfgEsSI(QLatin1String(clave)); }
bool EsNO(const char* clave) { return ModGlobal::CfgEsNO(QLatin1String(clave)); }

// A tab caption: the trimmed setting or its default, in proper case.
QString Solapa(const char* clave, const char* porDefecto) {
    const QString v = Cfg(QLatin1String(clave)).trimmed();
    return vb::StrConv(v.isEmpty() ? QString::fromUtf8(porDefecto) : v, vb::vbProperCase);
}

}  // namespace

namespace voucher {

void LeeOpcionesVentana(OpcionesVentana& v) {
    const UtilTexto util;
    OpcionesReset& o = v.mOpcionesReset;
    o.UsaItemDevoluciones = EsSI("UsaItemDevoluciones");
    v.mUsaServicios = !EsSI("NoUsaServicios");
    v.mUsaArticulos = !EsSI("NoUsaArticulos");
    v.mUsaOtrosConceptos = !EsSI("NoUsaOtrosConceptos");
    o.UsaObservacionesVentas = EsSI("UsaObservacionesVentas ");
    o.UsaListasDePreciosProveedores = EsSI("UsaListasDePreciosProveedores");
    o.UsaListasDePrecios = EsSI("UsaListasDePrecios");
    v.mRobaIvaProforma = EsSI("RobaIvaProforma");
    v.mPideOrdenDeCompraFC = EsSI("PideOrdenDeCompraFC");
    v.mAcotaLargoOCenFC = EsSI("AcotaLargoOCenFC");
    v.mUsaTipoArtEnDescripcion = EsSI("UsaTipoArtEnDescripcionDeArt");
    v.mUsaPresentacionEnDescripcion = !EsNO("UsaPresentacionEnDescripcionDeArt");
    v.mClaveCancelarTPV = Cfg(QStringLiteral("TPV_ClaveCancelar")).trimmed();
    v.mPedirClaveNC = ModGlobal::EsSI(Cfg(QStringLiteral("TPV_PedirClaveNC")).trimmed());
    v.mProformaSinRegistracion = EsSI("UsaFacturaProformaSinRegistracion");
    v.mCondIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    v.mConsultaNoSelectiva = EsNO("ConsultaArticulosSelectiva");
    v.mLimiteSinCheques = EsSI("LimiteSinCheques");
    ModGlobal::gMaxDto = util.TextoACurrency(Cfg(QStringLiteral("MaxDto")).trimmed());
    ModGlobal::gMaxDtoProforma = util.TextoACurrency(Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
    v.mUsaCertificadoAvance = EsSI("usaCertificadoAvance");
    o.AsignacionAutomaticaDeLote = EsSI("AsignacionAutomaticaDeLote");
    o.PideSerie = EsSI("PideSerie");
    v.mDescuentoPorArticulos = EsSI("V_DescuentoPorArticulos");
    if (v.mDescuentoPorArticulos) v.mVentasModificaDescuento = EsSI("VentasModificaDescuento");
    v.mDescuentoRecAuto = EsSI("DescuentoRecAuto");
    v.mVentasModificaPrecio = EsSI("VentasModificaPrecio");
    v.mPideDepositoEnCptes = EsSI("PideDepositoEnCptes");
    v.mListaPreciosPorItem = EsSI("V_ListaPreciosPorItemArticulos");
    o.NoHabilitaPREnVentas = EsSI("NoHabilitaPREnVentas");
    o.NoHabilitaOTEnVentas = EsSI("NoHabilitaOTEnVentas");
    o.NoHabilitaNPEnVentas = EsSI("NoHabilitaNPEnVentas");
    v.mNPReposicionFiltro = EsSI("NPReposicionFiltro");
    v.mCuentaCtroDist = Cfg(QStringLiteral("CuentaCtroDist")).trimmed();
    v.mPideNroReparto = EsSI("PideNroReparto");
    v.mConfirmaUDEquiv = EsSI("ConfirmaUDEquiv");
    o.NombreClases = Cfg(QStringLiteral("NombreClases"));
    if (o.NombreClases.trimmed().isEmpty()) o.NombreClases = QStringLiteral("Clase Precio");
    o.SolapaServicios = Solapa("SolapaServicios", "Detalle de Servicios");
    o.SolapaArticulos = Solapa("SolapaArticulos", "Detalle de Artículos");
    o.SolapaOConceptos = Solapa("SolapaOConceptos", "Detalle de Otros Conceptos");
    o.ConsultaArticulosSelectiva = EsSI("ConsultaArticulosSelectiva");
    o.UsaSucursalCliente = EsSI("UsaSucursalCliente");
}

}  // namespace voucher
