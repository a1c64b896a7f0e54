// The electronic-voucher window: one non-modal window listing the lines of the last service check
// or CAE request (those einvoice::UltimosMensajes keeps), with a "Cerrar" button.
#pragma once
#include <QString>

class QWidget;

class FrmDisplayFacturacionElectronica {
public:
    static QWidget* Mostrar();    // shows (or raises) the one window with the last lines and gives it
    static QWidget* Ventana();    // the window when shown, else nullptr
    static void Cerrar();         // closes and releases it
    // A check's lines: Comienza empties them and shows the window; Agrega keeps one more line,
    // lists it and repaints the window at once (user input waits).
    static void Comienza();
    static void Agrega(const QString& linea);
};
