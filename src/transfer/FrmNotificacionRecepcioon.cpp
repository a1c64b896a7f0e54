/*
 * Builds the progress notice and keeps the single instance the program shares. Notificacion()
 * creates the window when there is none, NotificacionCargada() looks without creating, and
 * DescargaNotificacion() destroys it. The instance is held in a QPointer, which Qt empties
 * whenever the window is destroyed, so the next use builds a new one. A reference obtained earlier
 * must not be used after an unload.
 */
#include "transfer/FrmNotificacionRecepcioon.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint) {
    // Together with the no-focus window flag, this leaves the keyboard with the window the user is
    // typing in when the notice appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Recepcionando..."));
    LblTitulo = new QLabel(QStringLiteral("Recepcionando información de Puntos de Venta"), this);
    LblInfo = new QLabel(QStringLiteral("..."), this);
    for (QLabel* l : {LblTitulo, LblInfo}) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblInfo->setWordWrap(true);
    QFont negrita = LblTitulo->font();
    negrita.setBold(true);
    LblTitulo->setFont(negrita);
    pb = new QProgressBar(this);
    pb->setTextVisible(false);
    pb->setValue(0);
    resize(ui::TwipsToPixelsX(6285, this), ui::TwipsToPixelsY(1830, this));
}

void FrmNotificacionRecepcioon::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The designed places, in twips; what the window's height cuts off is not shown.
    LblTitulo->setGeometry(0, ui::TwipsToPixelsY(120, this), ui::TwipsToPixelsX(6255, this), ui::TwipsToPixelsY(255, this));
    LblInfo->setGeometry(0, ui::TwipsToPixelsY(360, this), ui::TwipsToPixelsX(6255, this), ui::TwipsToPixelsY(735, this));
    pb->setGeometry(0, ui::TwipsToPixelsY(1200, this), ui::TwipsToPixelsX(6255, this), ui::TwipsToPixelsY(615, this));
}

void FrmNotificacionRecepcioon::Texto(QLabel* etiqueta, const QString& texto) {
    etiqueta->setText(texto);
    etiqueta->repaint();
}

namespace {
QPointer<FrmNotificacionRecepcioon>& Instancia() {
    static QPointer<FrmNotificacionRecepcioon> p;
    return p;
}
}  // namespace

FrmNotificacionRecepcioon& Notificacion() {
    if (!Instancia()) Instancia() = new FrmNotificacionRecepcioon;
    return *Instancia();
}

FrmNotificacionRecepcioon* NotificacionCargada() { return Instancia().data(); }

void DescargaNotificacion() {
    if (Instancia()) {
        Instancia()->hide();
        // Deleted directly and not with deleteLater(), which would wait for an event loop; the
        // pointer is empty as soon as this returns.
        delete Instancia().data();
    }
}
