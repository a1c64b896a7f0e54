// The save step of the save command: the window locked, the status shown, the final-price pass,
// the save transaction, and everything put back. The prices the operator saw are kept before the
// pass and restored after the transaction, so a failed save or a renumbering never converts
// converted prices again.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include <QGroupBox>
#include <QPointer>
#include <QTabWidget>
#include <utility>
#include <vector>

namespace {

namespace A = ColArticulos;

// The unit price, line total and net unit price of every article row, as the operator saw them.
struct PreciosVistos {
    QString importe, total, sinIva;
};
std::vector<PreciosVistos> PreciosDeGrilla(const ui::GridModel& g) {
    std::vector<PreciosVistos> v;
    for (int i = 1; i < g.Rows(); ++i)
        v.push_back({g.TextMatrix(i, A::Importe), g.TextMatrix(i, A::Total), g.TextMatrix(i, A::ImporteSinIva)});
    return v;
}

// Letters whose vouchers show prices with their VAT.
bool LetraConIva(const QString& letra) {
    const QString l = letra.trimmed();
    return l.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ||
           l.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void voucher::SinTasaSiExenta(ui::GridModel& articulos, int fila) {
    if (UtilTexto().TextoADouble(articulos.TextMatrix(fila, A::Exento)) != 0)
        articulos.SetTextMatrix(fila, A::AlicIva, QStringLiteral("0"));
}

void FrmMvVentas::EjecutaGrabacion(voucher::GrabacionCpte& g) {
    // Whoever calls the save step, its exempt lines are stored as the line check leaves them.
    for (int i = 1; i < MSFlexGrid2->Rows(); ++i)
        if (!MSFlexGrid2->TextMatrix(i, A::IdArticulo).trimmed().isEmpty()) voucher::SinTasaSiExenta(*MSFlexGrid2, i);
    std::vector<PreciosVistos> vistos;
    // Locking the controls takes the focus off the box the operator was in, and opening them
    // again gives it to none: the window's keys (F2 among them) would reach nothing.
    const QPointer<QWidget> foco = focusWidget();
    // The prices the operator saw back in the grid, and the locked controls open again with the
    // focus where it was (or on the voucher type): after the transaction, and before an error of
    // it reaches the handler's trap.
    auto termina = [this, &g, &vistos, &foco] {
        for (int i = 1; i < MSFlexGrid2->Rows() && i <= static_cast<int>(vistos.size()); ++i) {
            const PreciosVistos& p = vistos[static_cast<size_t>(i - 1)];
            MSFlexGrid2->SetTextMatrix(i, A::Importe, p.importe);
            MSFlexGrid2->SetTextMatrix(i, A::Total, p.total);
            MSFlexGrid2->SetTextMatrix(i, A::ImporteSinIva, p.sinIva);
        }
        mPricesConvertedForSave = false;
        LBLDetalle->SetCaption(QString());
        voucher::ControlesGrabacion(*FrmEnc, *SSTab1, *UtilVq1, g.Comando.ControlesBloqueados, false);
        if (!focusWidget()) {
            QWidget* destino = foco && foco->isEnabled() && foco->isVisible() ? foco.data() : CmbTC;
            destino->setFocus(Qt::OtherFocusReason);
        }
    };
    voucher::ControlesGrabacion(*FrmEnc, *SSTab1, *UtilVq1, g.Comando.ControlesBloqueados, true);
    LBLDetalle->SetCaption(QStringLiteral("Actualizando base de datos... "));
    if (mPreciosFinales) vistos = PreciosDeGrilla(*MSFlexGrid2);
    g.Comando.DespuesDeGrabar = false;
    try {
        ConviertePreciosFinales(g);
        LblMsj->SetBackColor(0xFFFFFF);
        LblMsj->SetCaption(QStringLiteral("Actualizando Servidor.."));
        ActualizarDatos(g);
    } catch (...) {
        termina();
        throw;
    }
    LblMsj->SetBackColor(0xC0C0C0);
    LblMsj->SetCaption(QStringLiteral(".."));
    g.Comando.DespuesDeGrabar = true;
    termina();
}

void FrmMvVentas::ConviertePreciosFinales(voucher::GrabacionCpte& g) {
    if (!mPreciosFinales || g.Comando.DespuesDeGrabar) return;
    const UtilTexto util;
    const int n = MSFlexGrid2->Rows() - 1;
    auto importe = [&](int fila, int col) { return util.TextoACurrency(MSFlexGrid2->TextMatrix(fila, col)); };
    struct Bandera {
        bool& b;
        ~Bandera() { b = false; }
    } limpia{mActualizandoGrilla};
    const bool conIva = LetraConIva(TextoEncabezado(QStringLiteral("LETRA")));
    const bool articulosExentos = ChkInsumosExentos->Value() == ui::vbChecked;
    for (int i = 1; i <= n; ++i) {
        mActualizandoGrilla = true;
        MSFlexGrid2->SetRow(i);
        // An exempt line's price holds neither VAT nor perception: the totals keep it outside the
        // net they work back, and so does its stored line.
        if (articulosExentos || vb::Val(MSFlexGrid2->TextMatrix(i, A::Exento).trimmed()) != 0) continue;
        vb::Currency P = importe(i, A::Importe);
        const vb::Currency precioAntes = P;
        double R = 0;
        if (mTotales->mPorcentajeRetIB > vb::Currency()) R = mTotales->mPorcentajeRetIB.ToDouble();
        else if (mTotales->mPorcentajeRetIVA > vb::Currency()) R = mTotales->mPorcentajeRetIVA.ToDouble();
        const double V = mPIVA;
        const vb::Currency impuestos = importe(i, A::Impuestos) + importe(i, A::ITC);
        if (R > 0) {
            // Every kind of voucher, delivery notes and orders too: the net the totals work back
            // from the final price is what the line stores as its net unit price (the line
            // pricing had worked it out with the perception in), so its lines add up to the
            // header's net.
            const vb::Currency K = vb::Currency::FromDouble((1 + R / 100) * impuestos.ToDouble());
            const vb::Currency neto = vb::Currency::FromDouble((P - K).ToDouble() / (1 + R / 100 + V / 100));
            MSFlexGrid2->SetTextMatrix(i, A::ImporteSinIva, vb::CStr(neto));
            // Letters B and C show the price with its VAT and taxes; the perception stays apart.
            P = conIva ? vb::Currency::FromDouble(neto.ToDouble() * (1 + V / 100)) + impuestos : neto;
        }
        MSFlexGrid2->SetTextMatrix(i, A::Importe, vb::CStr(P));
        // The line's own discount comes off its total, converted as its price was (a 30 % line of
        // a 3 500 yerba stored 3 500 as its total, its final total 2 450).
        vb::Currency total = importe(i, A::Importe) * importe(i, A::Cantidad);
        const vb::Currency descuento = importe(i, A::ImporteDto);
        if (descuento != vb::Currency() && precioAntes != vb::Currency())
            total = total - vb::Currency::FromDouble(descuento.ToDouble() * P.ToDouble() / precioAntes.ToDouble());
        MSFlexGrid2->SetTextMatrix(i, A::Total, vb::CStr(total));
    }
    mPricesConvertedForSave = true;
}
