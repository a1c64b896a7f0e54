// The feature settings of the voucher window, read afresh for every new voucher: the flags the
// window holds and the values the new-voucher reset applies to its controls.
#include "FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"

namespace {

using ModGlobal::Cfg;

bool EsSI(const char* clave) {
    return Cfg(QLatin1String(clave)).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}
bool EsNO(const char* clave) {
    return Cfg(QLatin1String(clave)).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0;
}

// Each word with its first letter in capitals and the rest in small letters.
QString Propio(const QString& texto) {
    QString r = texto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        inicio = !c.isLetterOrNumber() && c != QLatin1Char('\'');
    }
    return r;
}

QString Solapa(const char* clave, const char* porDefecto) {
    const QString v = Cfg(QLatin1String(clave)).trimmed();
    return Propio(v.isEmpty() ? QString::fromUtf8(porDefecto) : v);
}

}  // namespace

void FrmMvVentas::LeeOpcionesVentana() {
    const UtilTexto util;
    OpcionesReset& o = mOpcionesReset;
    o.UsaItemDevoluciones = EsSI("UsaItemDevoluciones");
    mUsaServicios = !EsSI("NoUsaServicios");
    mUsaArticulos = !EsSI("NoUsaArticulos");
    mUsaOtrosConceptos = !EsSI("NoUsaOtrosConceptos");
    o.UsaObservacionesVentas = EsSI("UsaObservacionesVentas ");
    o.UsaListasDePreciosProveedores = EsSI("UsaListasDePreciosProveedores");
    o.UsaListasDePrecios = EsSI("UsaListasDePrecios");
    mRobaIvaProforma = EsSI("RobaIvaProforma");
    mPideOrdenDeCompraFC = EsSI("PideOrdenDeCompraFC");
    mAcotaLargoOCenFC = EsSI("AcotaLargoOCenFC");
    mUsaTipoArtEnDescripcion = EsSI("UsaTipoArtEnDescripcionDeArt");
    mUsaPresentacionEnDescripcion = !EsNO("UsaPresentacionEnDescripcionDeArt");
    mClaveCancelarTPV = Cfg(QStringLiteral("TPV_ClaveCancelar")).trimmed();
    mPedirClaveNC = Cfg(QStringLiteral("TPV_PedirClaveNC")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    mProformaSinRegistracion = EsSI("UsaFacturaProformaSinRegistracion");
    mCondIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    mConsultaNoSelectiva = EsNO("ConsultaArticulosSelectiva");
    mLimiteSinCheques = EsSI("LimiteSinCheques");
    ModGlobal::gMaxDto = util.TextoACurrency(Cfg(QStringLiteral("MaxDto")).trimmed());
    ModGlobal::gMaxDtoProforma = util.TextoACurrency(Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
    mUsaCertificadoAvance = EsSI("usaCertificadoAvance");
    o.AsignacionAutomaticaDeLote = EsSI("AsignacionAutomaticaDeLote");
    o.PideSerie = EsSI("PideSerie");
    mDescuentoPorArticulos = EsSI("V_DescuentoPorArticulos");
    if (mDescuentoPorArticulos) mVentasModificaDescuento = EsSI("VentasModificaDescuento");
    mDescuentoRecAuto = EsSI("DescuentoRecAuto");
    mVentasModificaPrecio = EsSI("VentasModificaPrecio");
    mPideDepositoEnCptes = EsSI("PideDepositoEnCptes");
    mListaPreciosPorItem = EsSI("V_ListaPreciosPorItemArticulos");
    o.NoHabilitaPREnVentas = EsSI("NoHabilitaPREnVentas");
    o.NoHabilitaOTEnVentas = EsSI("NoHabilitaOTEnVentas");
    o.NoHabilitaNPEnVentas = EsSI("NoHabilitaNPEnVentas");
    mNPReposicionFiltro = EsSI("NPReposicionFiltro");
    mCuentaCtroDist = Cfg(QStringLiteral("CuentaCtroDist")).trimmed();
    mPideNroReparto = EsSI("PideNroReparto");
    mConfirmaUDEquiv = EsSI("ConfirmaUDEquiv");
    o.NombreClases = Cfg(QStringLiteral("NombreClases"));
    if (o.NombreClases.trimmed().isEmpty()) o.NombreClases = QStringLiteral("Clase Precio");
    o.SolapaServicios = Solapa("SolapaServicios", "Detalle de Servicios");
    o.SolapaArticulos = Solapa("SolapaArticulos", "Detalle de Artículos");
    o.SolapaOConceptos = Solapa("SolapaOConceptos", "Detalle de Otros Conceptos");
    o.ConsultaArticulosSelectiva = EsSI("ConsultaArticulosSelectiva");
    o.UsaSucursalCliente = EsSI("UsaSucursalCliente");
}
