// The grid-services object's construction: the three settings it reads once. Its services live
// in ClsCmnCptes_*.cpp by concern.
#include "ClsCmnCptes.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/vb/Conversions.h"

namespace {

// Longest description when the setting gives none (or one no 16-bit length can hold).
constexpr int16_t kLenDescPorDefecto = 100;

}  // namespace

ClsCmnCptes::ClsCmnCptes() {
    QString aux;
    gAlicIVA = UtilTexto().TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA"), aux)).ToDouble();
    aux.clear();
    gAsientosXStock = ModGlobal::EsSI(ModGlobal::Cfg(QStringLiteral("AsientosXStock"), aux));
    aux.clear();
    const double largo = vb::Round(vb::Val(ModGlobal::Cfg(QStringLiteral("LenDescripcion"), aux)));
    // A negative or oversized length would cut every description wrongly later: the default.
    gLenDesc = (largo >= 1 && largo <= INT16_MAX) ? static_cast<int16_t>(largo) : kLenDescPorDefecto;
}

CmnCptesStock::EstadoCptes ClsCmnCptes::EstadoStock() const {
    CmnCptesStock::EstadoCptes e;
    e.gAlicIVA = gAlicIVA;
    e.gLenDesc = gLenDesc;
    e.gAsientosXStock = gAsientosXStock;
    e.DebitoProveedor = DebitoProveedor;
    return e;
}
