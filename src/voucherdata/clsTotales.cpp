// The totals object: its settings, the two VAT rates, the reset for a new voucher and the window
// it holds. The amount rules, the totalling, the line totals and the display have files of their own.
#include "clsTotales.h"
#include "clsTotales_Totalizacion.h"
#include "ClsCmnCptes_Copia.h"
#include "payment/FrmMvVentasTotales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/vb/Conversions.h"

using copiacpte::EsEjecutable;

// Sets up the totals object from the configuration, loads its two VAT rates, clears the amounts
// for a new voucher and manages the totals window. Most settings are read once, here, so a later
// change in them is not seen by a living object; the VAT rates are read again by inicializa. The
// order of the mPreciosFinales lines matters, since the checks on the running program override the
// setting. One window built ahead is shared by all objects of the class, and the first that needs
// a window takes it over.
clsTotales::clsTotales() {
    using ModGlobal::Cfg;
    using ModGlobal::CfgEsSI;
    mClasePrecioOferta = vb::CInt(vb::Variant(vb::Val(Cfg(QStringLiteral("ClasePrecioOferta")))));
    mOfertaCantidadPrecioUnitario = CfgEsSI(QStringLiteral("OfertaCantidadPrecioUnitario"));
    mOfertaPorDescuento = CfgEsSI(QStringLiteral("OfertaPorDescuento"));
    CargaAlicuotasIVA();
    mUsaMultiplesDescuentosCompras = CfgEsSI(QStringLiteral("UsaMultiplesDescuentosCompras"));
    mClase2ConIVA = CfgEsSI(QStringLiteral("Clase2ConIVA"));
    mMaestroArticuloConIVA = CfgEsSI(QStringLiteral("MaestroArticuloConIVA"));
    mCompraSoloLoDeLista = CfgEsSI(QStringLiteral("CompraSoloLoDeLista"));
    mPreciosFinales = CfgEsSI(QStringLiteral("PreciosFinales"));
    mPreciosFinalesPerc = CfgEsSI(QStringLiteral("PreciosFinalesPerc"));
    mPreciosFinalesNeto = CfgEsSI(QStringLiteral("PreciosFinalesNeto"));
    if (EsEjecutable("V_MV_CPRA")) mPreciosFinales = false;
    if (EsEjecutable("Z_UD_IDOZIROVE") || EsEjecutable("Z_IR_IDEDERIDEZU")) mPreciosFinales = true;
    mCompraImporteListaBruto = CfgEsSI(QStringLiteral("CompraImporteListaBruto"));
    MpNombreEfectivo.clear();
    MpNombreTarjeta.clear();
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// destroying them needs the full types.
clsTotales::~clsTotales() = default;

void clsTotales::CargaAlicuotasIVA() {
    const UtilTexto t;
    const auto cargar = [&] {
        gAlicIVA = t.TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA"))).ToDouble();
        gAlicIvaRec = t.TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVARec"))).ToDouble();
    };
    cargar();
    const double condicion = vb::Val(ModGlobal::Cfg(QStringLiteral("CONDIVAEMPRESA")));
    // Conditions 5 and 7 work with both rates at 0, except in purchases or for suppliers, where
    // the configured rates are loaded again. mEsProveedores is still false during construction, so
    // setting it later takes effect on the rates only at the next inicializa.
    if (condicion == 5 || condicion == 7) {
        gAlicIVA = 0;
        gAlicIvaRec = 0;
        if (EsEjecutable("V_MV_CPRA") || mEsProveedores) cargar();
    } else {
        cargar();
    }
}

void clsTotales::inicializa() {
    CargaAlicuotasIVA();
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    // Goes through pointers so that the members themselves are zeroed, not copies. Only the
    // amounts listed are reset: others, such as mTotalCobrado, keep their values, and a new amount
    // that must start at zero has to be added here.
    for (vb::Currency* c : {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2,
                            &mImporteDescuento3, &mSubtotal, &mImporteIVA, &mImporteIVARec, &mImporteIVA2,
                            &mImporteIVA3, &mImporteNetoDelIVA, &mImporteNetoDelIVA1, &mImporteNetoDelIVA2,
                            &mImporteNetoDelIVA3, &mImporteIVAInsumos, &mImporteIVAOtros, &mPercepcionIVA,
                            &mPercepcionOTRAS, &mPercepcionIBrutos, &mPercepcionGanancias, &mRetencionGanancias,
                            &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado,
                            &mNetoNOGravadoInsumos, &mTotal, &mServiciosSinIVA, &mRepuestosSinIVA, &mOtrosSinIVA,
                            &mTotalM3, &mTotalBL, &mTotalKG})
        *c = vb::Currency();
    mCtaPercepcionesOTRAS.clear();
}

namespace {
// A function-local static, created on first use and shared by the whole program. Left filled, it
// would keep the window until program exit, after the Qt application object is normally gone,
// hence DescartaVentanaTotales.
std::unique_ptr<FrmMvVentasTotales>& VentanaEnEspera() {
    static std::unique_ptr<FrmMvVentasTotales> ventana;
    return ventana;
}
}  // namespace

void clsTotales::PreparaVentanaTotales() {
    if (!VentanaEnEspera()) VentanaEnEspera() = std::make_unique<FrmMvVentasTotales>();
}

void clsTotales::DescartaVentanaTotales() { VentanaEnEspera().reset(); }

FrmMvVentasTotales& clsTotales::VentanaTotales() {
    // Moving the waiting window out leaves the shared pointer empty, so no two objects hold the
    // same window and the next PreparaVentanaTotales builds another. An object that already has a
    // window keeps it.
    if (!FrmMvVTotales)
        FrmMvVTotales = VentanaEnEspera() ? std::move(VentanaEnEspera()) : std::make_unique<FrmMvVentasTotales>();
    return *FrmMvVTotales;
}
