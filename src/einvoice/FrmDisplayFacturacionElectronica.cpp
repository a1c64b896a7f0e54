#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "platform/ui/WindowLayout.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QPointer<QWidget>& LaVentana() {
    static QPointer<QWidget> w;
    return w;
}

QListWidget* Lista(QWidget* w) { return w->findChild<QListWidget*>(QStringLiteral("Mensajes")); }

QWidget* Crea() {
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Comprobantes electrónicos - AFIP"));
    auto* layout = new QVBoxLayout(w);
    auto* lista = new QListWidget(w);
    lista->setObjectName(QStringLiteral("Mensajes"));
    // A long answer of the agency is read whole: its lines wrap at the window's width.
    lista->setWordWrap(true);
    lista->setTextElideMode(Qt::ElideNone);
    lista->setResizeMode(QListView::Adjust);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(lista);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), w);
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    QObject::connect(cerrar, &QPushButton::clicked, w, &QWidget::close);
    // The window is not a dialog, so Escape and Enter close it here: the cashier
    // reads the messages and goes back to the voucher without the mouse.
    for (int tecla : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        auto* atajo = new QShortcut(QKeySequence(tecla), w);
        atajo->setContext(Qt::WindowShortcut);
        QObject::connect(atajo, &QShortcut::activated, w, &QWidget::close);
    }
    botones->addWidget(cerrar);
    layout->addLayout(botones);
    w->resize(760, 340);
    // A window of the voucher window: kept above it, also when it is maximised at the counter.
    ui::OverMainWindow(w);
    return w;
}

}  // namespace

QWidget* FrmDisplayFacturacionElectronica::Mostrar() {
    QPointer<QWidget>& w = LaVentana();
    if (!w) w = Crea();
    QListWidget* lista = Lista(w);
    lista->clear();
    lista->addItems(einvoice::UltimosMensajes());
    w->show();
    w->raise();
    return w;
}

QWidget* FrmDisplayFacturacionElectronica::Ventana() { return LaVentana(); }

void FrmDisplayFacturacionElectronica::Cerrar() {
    if (QWidget* w = LaVentana()) delete w;
}

void FrmDisplayFacturacionElectronica::Comienza() {
    einvoice::LimpiaMensajes();
    Mostrar();
}

void FrmDisplayFacturacionElectronica::Agrega(const QString& linea) {
    einvoice::AgregaMensaje(linea);
    QWidget* w = LaVentana();
    if (!w) return;
    QListWidget* lista = Lista(w);
    lista->addItem(linea);
    lista->scrollToBottom();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
