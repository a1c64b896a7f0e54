// Filling a search list from query rows, with redrawing held off while the items go in.
#include "lookup/Rt_BusquedaTextual.h"
#include "data/ModGlobal_Errores.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QWidget>

namespace Rt_BusquedaTextual {

namespace {

// Holds off the control's redrawing and shows the wait cursor on its window for one fill.
class Espera {
public:
    explicit Espera(QWidget& control) : control_(control), ventana_(control.window()) {
        ventana_->setCursor(Qt::WaitCursor);
    }
    void Bloquea() { control_.setUpdatesEnabled(false); }
    // Runs on every way out of the fill, an exception included, so the control cannot stay frozen
    // or the window keep the wait cursor.
    ~Espera() {
        control_.setUpdatesEnabled(true);
        control_.update();
        ventana_->unsetCursor();
    }

private:
    QWidget& control_;
    QWidget* ventana_;
};

}  // namespace

bool CargaLista(QWidget& Control, ado::Recordset& LRCS, const QString& CampoTexto, const QString& CampoClave) {
    auto* combo = dynamic_cast<ui::ComboBox*>(&Control);
    auto* lista = dynamic_cast<ui::ListBox*>(&Control);
    try {
        // Both flags together mean no rows. A recordset already read to its end still passes, and
        // MoveFirst below rewinds it.
        if (LRCS.BOF() && LRCS.EOF_()) return false;
        Espera espera(Control);
        espera.Bloquea();
        // Pending events are handled now because the fill loop does not return to the event loop.
        QCoreApplication::processEvents();
        LRCS.MoveFirst();
        if (combo)
            combo->Clear();
        else if (lista)
            lista->Clear();
        else if (auto* otroCombo = qobject_cast<QComboBox*>(&Control))
            otroCombo->clear();
        else if (auto* otraLista = qobject_cast<QListWidget*>(&Control))
            otraLista->clear();

        UtilTexto util;
        for (; !LRCS.EOF_(); LRCS.MoveNext()) {
            const vb::Variant texto = LRCS.Fields(CampoTexto).Value;
            if (vb::IsNull(texto)) continue;
            const vb::Variant clave = LRCS.Fields(CampoClave).Value;
            // A Null text only skips its row, but a Null key ends the fill: the items already
            // added stay and the result is false.
            if (vb::IsNull(clave)) vb::Raise(vb::ErrInvalidNull);
            // The fixed text width is what lets a caller find the key: it starts at index 200 of
            // the item.
            const QString item = util.AjustaTexto(util.TextoCampo(texto), kAnchoTexto) +
                                 util.Rellena(util.TextoCampo(clave), kAnchoClave);
            if (combo)
                combo->AddItem(item);
            else if (lista)
                lista->AddItem(item);
        }
        // Rows whose texts are all Null leave the control empty, and index 0 would then have no
        // item.
        if (combo && combo->ListCount() > 0) combo->SetListIndex(0);
        if (lista && lista->ListCount() > 0) lista->SetListIndex(0);
        return true;
    } catch (const vb::VbError& e) {
        // Espera is already destroyed here, so the message appears with redrawing and cursor
        // restored.
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical);
        return false;
    }
}

}  // namespace Rt_BusquedaTextual
