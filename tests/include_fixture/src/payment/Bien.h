// Fixture: allowed includes only (cpte/ because payment lists its library).
#include "Propio.h"
#include "platform/ui/Control.h"
#include "cpte/VentanaCpte.h"
#include <QString>
