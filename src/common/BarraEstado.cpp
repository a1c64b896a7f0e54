// Keyed panels of the windows' status bars.
#include "common/BarraEstado.h"
#include "platform/vb/VbError.h"
#include <QEvent>

// Keeps the panels in the order they were added, so a panel can be reached by its key or by its
// number from 1. Each panel has the bar as its event filter, which turns a double click into
// PanelDblClick with that number.
PanelBarra::PanelBarra(const QString& key, QWidget* parent) : QLabel(parent), key_(key) {
    setObjectName(key);
}

BarraEstado::BarraEstado(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

PanelBarra* BarraEstado::AgregaPanel(const QString& key, int stretch) {
    auto* panel = new PanelBarra(key, this);
    panel->installEventFilter(this);
    addPermanentWidget(panel, stretch);
    panels_.push_back(panel);
    return panel;
}

PanelBarra* BarraEstado::Panels(const QString& key) const {
    // With repeated keys the first panel added wins, as AgregaPanel does not check for duplicates.
    for (PanelBarra* p : panels_)
        if (p->Key().compare(key, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
}

PanelBarra* BarraEstado::Panel(int numero) const {
    if (numero < 1 || numero > Count()) vb::Raise(9, QStringLiteral("BarraEstado"));
    return panels_[static_cast<size_t>(numero - 1)];
}

bool BarraEstado::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (size_t i = 0; i < panels_.size(); ++i)
            if (panels_[i] == watched) emit PanelDblClick(static_cast<int>(i) + 1);
    return QStatusBar::eventFilter(watched, event);
}
