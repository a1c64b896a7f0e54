// The voucher window and the station's fiscal printer: its connection at start-up, a voucher left
// open cancelled, its utility window. The window reaches the printer only through its services.
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Estacion.h"
#include "platform/ui/Operator.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"

QString FrmMvVentas::InicializaControladorFiscal() {
    if (ModGlobal::gModoPrueba) return QString();
    QString puerto = ModGlobal::gRegImpresoraFiscal.Puerto.trimmed();
    if (puerto.isEmpty()) {
        ui::MsgBox(QStringLiteral("No se ha configurado el puerto del controlador fiscal en este equipo: se usará COM1."),
                   ui::vbExclamation, QStringLiteral("Aviso al operador"));
        puerto = QStringLiteral("COM1");
    }
    // A failed connection is told by the numbering.
    return Servicios().ConectaImpresoraFiscal(puerto);
}

void FrmMvVentas::CancelaCpteFiscalAbierto() { Servicios().CancelaCpteFiscalAbierto(); }

void FrmMvVentas::MuestraUtilidadesFiscales() { Servicios().UtilidadesFiscales(); }
