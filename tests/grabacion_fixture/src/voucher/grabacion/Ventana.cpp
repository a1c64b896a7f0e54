// A save file that reaches the window's widgets through its header.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/FrmMvVentas.h"
#include <QLabel>
