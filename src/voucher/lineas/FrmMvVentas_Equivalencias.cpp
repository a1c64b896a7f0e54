// Unit equivalences of the current article line: the quantity in the equivalent unit, the
// number of packages the operator confirms in the equivalence dialog, and the upward rounding
// of that proposal. The factor between two units of an article is a row of S_TA_EQUIV.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmPideEquivalencia.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <cmath>

namespace {

namespace A = ColArticulos;

// The coefficient from unit A to unit B of the article; `Invertido` when only the row from B to
// A exists. 0 when there is no row either way (or its factor is 0).
vb::Currency Coeficiente(const QString& IdArticulo, const QString& UdA, const QString& UdB, bool& Invertido) {
    const UtilTexto u;
    // Article and unit codes go through Rellena, at widths 25 and 4, before they are compared with
    // the table's keys.
    const auto lee = [&](const QString& desde, const QString& hasta) {
        return ModGlobal::gDB->DatosTabla(QStringLiteral("S_TA_EQUIV"), u.Rellena(IdArticulo, 25),
                                          QStringLiteral("Coeficiente"), QStringLiteral("idarticulo"), ado::adBSTR,
                                          QStringLiteral("idunidad = ") + ModGlobal::LiteralSQL(u.Rellena(desde, 4)) +
                                              QStringLiteral(" AND idunidad_equiv = ") + ModGlobal::LiteralSQL(u.Rellena(hasta, 4)),
                                          false, false);
    };
    Invertido = false;
    QString texto = lee(UdA, UdB);
    // The opposite row is read only when the direct one gives no text; a direct row with factor 0
    // is not replaced by it. Invertido ends up true even if neither row exists, so callers must
    // test for 0 before relying on it.
    if (texto.isEmpty()) {
        texto = lee(UdB, UdA);
        Invertido = true;
    }
    return u.TextoACurrency(texto);
}

// The two overloads let callers turn either number type into text without first converting a
// Currency to double.
QString TextoDoble(double d) { return vb::CStr(vb::Variant(d)); }
QString TextoDoble(vb::Currency c) { return vb::CStr(c); }

}  // namespace

// Rounds up to the next whole number: 2.1 gives 3, 3.0 stays 3 and -2.5 gives -2. Valor itself is
// not changed, and the result has to fit in 32 bits.
int32_t FrmMvVentas::redondearEntero(double& Valor) {
    const double i = std::floor(Valor);
    return static_cast<int32_t>(Valor - i > 0 ? i + 1 : i);
}

void FrmMvVentas::ObtieneCoeficienteUnidadLinea() {
    if (!mConfirmaUDEquiv) return;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const UtilTexto u;
    bool invertido = false;
    mCoeficienteUnidad = Coeficiente(g.TextMatrix(fila, A::IdArticulo), g.TextMatrix(fila, A::IdUnidad),
                                     g.TextMatrix(fila, A::IdUnidadEquiv), invertido);
    // With no usable factor the quantity passes through one to one. Clearing invertido sends it
    // down the multiplying branch.
    if (mCoeficienteUnidad == vb::Currency()) {
        mCoeficienteUnidad = vb::Currency::FromInt(1);
        invertido = false;
    }
    const vb::Currency cantidad = u.TextoACurrency(g.TextMatrix(fila, A::Cantidad));
    // The factor is used as stored. If the table only says that one equivalent unit holds 12 of
    // the line's unit, 36 becomes 36 / 12 = 3; with a direct factor of 12, 3 becomes 36.
    if (invertido)
        g.SetTextMatrix(fila, A::CantidadEquiv, TextoDoble(cantidad.ToDouble() / mCoeficienteUnidad.ToDouble()));
    else
        g.SetTextMatrix(fila, A::CantidadEquiv, TextoDoble(cantidad * mCoeficienteUnidad));
}

void FrmMvVentas::CalculaCantidadEquivalente() {
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const auto celda = [&](int c) { return g.TextMatrix(fila, c); };
    // The dialog is for lines whose flag cell holds "-1", VB's True as text, and whose UMCB4 cell
    // is blank. Other lines keep their cells untouched.
    if (!celda(A::UMCB4).trimmed().isEmpty() || celda(A::PideEquivalencia) != QLatin1String("-1")) return;
    // Stores the package count and sets the equivalent unit and quantity to the line's own, so
    // after this step only CantBL carries the conversion.
    const auto cierra = [&](const QString& bultos) {
        g.SetTextMatrix(fila, A::CantBL, bultos);
        g.SetTextMatrix(fila, A::IdUnidadEquiv, celda(A::IdUnidad));
        g.SetTextMatrix(fila, A::CantidadEquiv, celda(A::Cantidad));
    };
    // A line already measured in the package unit needs no question: its quantity is the number of
    // packages.
    if (celda(A::IdUnidad).trimmed().compare(ModGlobal::gUnidadBL.trimmed(), Qt::CaseInsensitive) == 0) {
        cierra(celda(A::Cantidad));
        return;
    }
    FrmPideEquivalencia dialogo(this);
    dialogo.lblArticulo->SetCaption(celda(A::IdArticulo) + QStringLiteral(" - ") + celda(A::Descripcion));
    dialogo.txtUD->SetText(ModGlobal::gUnidadBL);
    bool invertido = false;
    mCoeficienteUnidad = Coeficiente(celda(A::IdArticulo), celda(A::IdUnidad), ModGlobal::gUnidadBL, invertido);
    const vb::Currency q = UtilTexto().TextoACurrency(celda(A::Cantidad));
    // Without a factor the dialog proposes the line's quantity unrounded, and the coefficient is
    // left at 1 instead of 0.
    if (mCoeficienteUnidad == vb::Currency()) {
        mCoeficienteUnidad = vb::Currency::FromInt(1);
        dialogo.txtEquiv->SetText(TextoDoble(q));
    } else {
        // Part of a package counts as a whole one: 30 units at 12 per package give 2.5, and 3 is
        // proposed.
        double valor = invertido ? q.ToDouble() / mCoeficienteUnidad.ToDouble() : (q * mCoeficienteUnidad).ToDouble();
        dialogo.txtEquiv->SetText(QString::number(redondearEntero(valor)));
    }
    dialogo.Mostrar();
    // What gets stored is the dialog's Equiv, read after Mostrar returns, and not the proposal
    // worked out above.
    cierra(dialogo.Equiv);
}
