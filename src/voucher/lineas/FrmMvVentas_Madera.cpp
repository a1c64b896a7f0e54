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

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A length of 0 counts as 1.
double NoCero(double x) { return x == 0 ? 1 : x; }

// x / d in floating point, with VB's division error for d = 0.
double Divide(double x, double d) {
    if (d == 0) vb::Raise(vb::ErrDivisionByZero);
    return x / d;
}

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
    const auto esPieza = [](const QString& u) { return Igual(u, gMadTiras) || Igual(u, gMadHojas); };

    vb::Currency E = importe(A::Espesor);
    vb::Currency W = importe(A::Ancho);
    if (Igual(unidad, gMadHojas)) {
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

    const bool hojaPorMetro = Igual(unidad, gMadHojas) && importe(A::Largo) == vb::Currency() &&
                              importe(A::Ancho) == vb::Currency() && importe(A::Espesor) > vb::Currency() &&
                              Igual(unidadPrecio, gMadM2);
    if (hojaPorMetro) {
        I = I * importe(A::Espesor);
    } else {
        const double i = I.ToDouble(), e = E.ToDouble(), w = W.ToDouble();
        if (Igual(UP, gMadP2) && Igual(UL, gMadML)) I = I * E * W * MLP2;
        if (Igual(UP, gMadP2) && Igual(UL, gMadM2)) I = I * E * M2P2;
        if (Igual(UP, gMadML) && Igual(UL, gMadM2)) I = vb::Currency::FromDouble(Divide(Divide(i, w), MLM2.ToDouble()));
        if (Igual(UP, gMadML) && Igual(UL, gMadP2))
            I = vb::Currency::FromDouble(Divide(Divide(Divide(i, e), w), MLP2.ToDouble()));
        if (Igual(UP, gMadM2) && Igual(UL, gMadML)) I = I * W * MLM2;
        if (Igual(UP, gMadM2) && Igual(UL, gMadP2)) I = vb::Currency::FromDouble(Divide(Divide(i, e), M2P2.ToDouble()));
        // Price per metre back to price per piece.
        if (esPieza(unidad)) I = vb::Currency::FromDouble(NoCero(L) * I.ToDouble());
    }
    g.SetTextMatrix(r, A::Importe, vb::CStr(I));
    QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, C);
    g.SetTextMatrix(r, A::ImporteSinIva, vb::CStr(mTotales->ImporteSinIvaSegunLetra(I, letra, false, false, 0)));
    CierraLineaArticulo(C);
}
