// The voucher window's menu bar: "Operaciones" (the counter's operations in their order, with
// their shortcuts), "Consultas" and "Pendientes" (the loads of the toolbar TbrCargaCpte); and the
// list of the window's shortcuts, which its key preview hands to their items before any box.
#include "voucher/FrmMvVentas.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Lays out the window's menu bar and later reads the shortcuts back from it. Item creates an
// action with its caption and key and returns it, and ConstruyeMenu keeps it in a member; it
// connects no handler, while the queries menu connects its own. AtajosVentana walks the finished
// bar, so it gives a full list only after ConstruyeMenu has run, and a new item with a shortcut
// joins the list by itself.
QAction* Item(QMenu* menu, const char* caption, QKeySequence tecla = QKeySequence()) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setShortcut(tecla);
    return a;
}

}  // namespace

void FrmMvVentas::ConstruyeMenu() {
    QMenu* op = MnuOperaciones = menuBar()->addMenu(QStringLiteral("&Operaciones"));
    MnuGrabar = Item(op, "Grabar", QKeySequence(Qt::Key_F2));
    op->addSeparator();
    // The position is the meaning: 0 is the invoice, 1 the proforma and 2 the credit note. Code
    // that indexes the member depends on this order.
    MnuComprobante1 = {Item(op, "Comprobante FACTURA", QKeySequence(Qt::CTRL | Qt::Key_A)),
                       Item(op, "Comprobante PROFORMA", QKeySequence(Qt::CTRL | Qt::Key_C)),
                       Item(op, "Comprobante NOTA DE CREDITO", QKeySequence(Qt::CTRL | Qt::Key_N))};
    op->addSeparator();
    mnu_CbzaCtaCte = Item(op, "Cobranza en Cuenta Corriente", QKeySequence(Qt::CTRL | Qt::Key_U));
    MnuEgresosCaja = Item(op, "Egresos de caja", QKeySequence(Qt::CTRL | Qt::Key_P));
    MnuTransParciales = Item(op, "Transferencias de dinero", QKeySequence(Qt::CTRL | Qt::Key_G));
    MnuComprobante6 = Item(op, "Abrir Cajon ", QKeySequence(Qt::CTRL | Qt::Key_J));
    op->addSeparator();
    MnuImportar = Item(op, "Insertar desde un archivo de texto", QKeySequence(Qt::CTRL | Qt::Key_I));
    MnuInsertar = Item(op, "Insertar Articulos utilizando Filtros", QKeySequence(Qt::Key_F6));
    MnuInsertarBorrador =
        Item(op, "Insertar Articulos utilizando el Borrador de Carga", QKeySequence(Qt::CTRL | Qt::Key_B));
    Mnu_LeerBalanza = Item(op, "Leer Balanza", QKeySequence(Qt::Key_F11));
    Mnu_ConfigBalanza = Item(op, "Configurar &Balanza");
    MnuRelacionadosVenta = Item(op, "Articulos Relacionados por Venta");
    op->addSeparator();
    MnuDatosZona = Item(op, "Datos de Entrega y Zona", QKeySequence(Qt::CTRL | Qt::Key_Q));
    MnuModoTrabajo = Item(op, "Configurar modo de trabajo");
    Mnu_CambiarUnidadNegocio = Item(op, "Cambiar Unidad de Negocio y Punto de Venta");
    Mnu_CambiarUsuarios = Item(op, "Cambiar de Usuario");
    mnuFhOperativa = Item(op, "Fecha Operativa");
    mnuCierreZ = Item(op, "Cierre Z", QKeySequence(Qt::CTRL | Qt::Key_Z));
    op->addSeparator();
    MnuSalir = Item(op, "&Salir");

    MnuConsultas = menuBar()->addMenu(QStringLiteral("&Consultas"));
    // Its items take Ctrl+D, F, L, O, H and T, so the other two menus must not use them: Qt treats
    // a key shared by two enabled actions as ambiguous.
    ConstruyeMenuConsultas(*MnuConsultas);

    // Loading from the customer's pending documents, one item per button of TbrCargaCpte.
    QMenu* pend = MnuPendientes = menuBar()->addMenu(QStringLiteral("&Pendientes"));
    // The order shown is not the order of the buttons: Presupuestos is the fifth item here, yet
    // its handler presses button 1.
    MnuOrdenesdeTrabajo = Item(pend, "Ordenes de Trabajo", QKeySequence(Qt::Key_F7));
    MnuOperRemitosPendientes = Item(pend, "Remitos Pendientes", QKeySequence(Qt::Key_F8));
    MnuOperRemitosPendientesContado = Item(pend, "Remitos Pendientes CONTADO", QKeySequence(Qt::CTRL | Qt::Key_F8));
    MnuNotasdePedido = Item(pend, "Notas de Pedido", QKeySequence(Qt::Key_F9));
    MnuPresupuestos = Item(pend, "Presupuestos", QKeySequence(Qt::Key_F12));
    MnuBonos = Item(pend, "Bonos ", QKeySequence(Qt::CTRL | Qt::Key_S));
    MnuMutuales = Item(pend, "Mutuales", QKeySequence(Qt::CTRL | Qt::Key_M));
    MnuProforma = Item(pend, "Proformas", QKeySequence(Qt::SHIFT | Qt::Key_F11));
    mnuFacturasTr = Item(pend, "Entregas");
    // Created but hidden, so the member is a valid pointer and the item can be shown without
    // rebuilding the menu.
    mnuFacturasTr->setVisible(false);
}

// Goes one level down, from the bar to the items of each menu; items of a nested menu would not be
// found. The actions still belong to their menus, and hidden or disabled ones are listed too if
// they have a key.
QList<QAction*> FrmMvVentas::AtajosVentana() const {
    QList<QAction*> atajos;
    for (QAction* m : menuBar()->actions()) {
        // An entry placed directly on the bar has no menu, and following its null pointer would
        // crash.
        if (!m->menu()) continue;
        for (QAction* a : m->menu()->actions())
            if (!a->shortcut().isEmpty()) atajos << a;
    }
    return atajos;
}
