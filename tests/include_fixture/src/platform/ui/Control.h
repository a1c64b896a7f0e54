// Fixture: the platform reaching a business folder, and a library that does not list cpte.
#include "../../payment/Propio.h"
#include "cpte/VentanaCpte.h"
