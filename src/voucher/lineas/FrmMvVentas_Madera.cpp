// Timber line pricing: the unit price of a line sold in one timber unit and priced in another,
// from the price per pricing unit, the piece's thickness, width and length and the three
// conversion factors of the settings. Sheets are measured in inches. A dividing conversion by a
// measure or factor of 0 raises a division error before any cell is written.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

// A length of 0 counts as 1.
double NoCero(double x) { return x == 0 ? 1 : x; }

}  // namespace

void FrmMvVentas::PrecioLineaMadera(bool LargoModificado, const QString& C, const QString& UL, const QString& UP) {
    namespace A = ColArticulos;
    using namespace ModGlobal;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int r = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(r, col); };
    const auto importe = [&](int col) { return util.TextoACurrency(celda(col)); };
    const QString unidad = celda(A::IdUnidad);     // untrimmed, as the settings' codes are compared
    const QString unidadPrecio = celda(A::UdPr);
    const auto esPieza = [](const QString& u) { return MismoTexto(u, gMadTiras) || MismoTexto(u, gMadHojas); };

    vb::Currency E = importe(A::Espesor);
    vb::Currency W = importe(A::Ancho);
    if (MismoTexto(unidad, gMadHojas)) {
        // Sheets are measured in inches.
        E = vb::Currency::FromDouble(E.ToDouble() / 2.54);
        W = vb::Currency::FromDouble(W.ToDouble() / 2.54);
    }
    const double L = util.TextoADouble(celda(A::Largo));
    const double L0 = util.TextoADouble(celda(A::LargoAnt));
    const vb::Currency MLP2 = util.TextoACurrency(gMadMLP2);
    const vb::Currency M2P2 = util.TextoACurrency(gMadM2P2);
    const vb::Currency MLM2 = util.TextoACurrency(gMadMLM2);
    vb::Currency I = importe(A::ImporteUd);

    // Price per piece to price per metre.
    if (esPieza(unidad) && esPieza(unidadPrecio))
        I = vb::Currency::FromDouble(I.ToDouble() / NoCero(LargoModificado ? L0 : L));
    else if (esPieza(unidadPrecio))
        I = vb::Currency::FromDouble(I.ToDouble() / NoCero(L));

    const bool hojaPorMetro = MismoTexto(unidad, gMadHojas) && importe(A::Largo) == vb::Currency() &&
                              importe(A::Ancho) == vb::Currency() && importe(A::Espesor) > vb::Currency() &&
                              MismoTexto(unidadPrecio, gMadM2);
    if (hojaPorMetro) {
        I = I * importe(A::Espesor);
    } else {
        const double i = I.ToDouble(), e = E.ToDouble(), w = W.ToDouble();
        if (MismoTexto(UP, gMadP2) && MismoTexto(UL, gMadML)) I = I * E * W * MLP2;
        if (MismoTexto(UP, gMadP2) && MismoTexto(UL, gMadM2)) I = I * E * M2P2;
        if (MismoTexto(UP, gMadML) && MismoTexto(UL, gMadM2)) I = vb::Currency::FromDouble(vb::Divide(vb::Divide(i, w), MLM2.ToDouble()));
        if (MismoTexto(UP, gMadML) && MismoTexto(UL, gMadP2))
            I = vb::Currency::FromDouble(vb::Divide(vb::Divide(vb::Divide(i, e), w), MLP2.ToDouble()));
        if (MismoTexto(UP, gMadM2) && MismoTexto(UL, gMadML)) I = I * W * MLM2;
        if (MismoTexto(UP, gMadM2) && MismoTexto(UL, gMadP2)) I = vb::Currency::FromDouble(vb::Divide(vb::Divide(i, e), M2P2.ToDouble()));
        // Price per metre back to price per piece.
        if (esPieza(unidad)) I = vb::Currency::FromDouble(NoCero(L) * I.ToDouble());
    }
    g.SetTextMatrix(r, A::Importe, vb::CStr(I));
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    g.SetTextMatrix(r, A::ImporteSinIva, vb::CStr(mTotales->ImporteSinIvaSegunLetra(I, letra, false, false, 0)));
    CierraLineaArticulo(C);
}
