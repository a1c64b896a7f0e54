// Fills and shows the timed notice box, then releases it.
#include "MsgBoxTemporal.h"
#include "FrmMsgBox.h"
#include "platform/vb/VbError.h"
#include <QApplication>

namespace MsgBoxTemporal {

void MsgBoxTemporal(const QString& mensaje, const QString& titulo, int espera) {
    FrmMsgBox box(QApplication::activeWindow());
    box.Mensaje = mensaje;
    box.Titulo = titulo;
    box.Espera = espera;
    try {
        box.ShowModal();
    } catch (const vb::VbError&) {
        // A notice never stops its caller.
    }
}

}  // namespace MsgBoxTemporal
