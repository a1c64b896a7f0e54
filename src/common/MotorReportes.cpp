// The report engine's interface is header-only (any folder calls it); this unit checks that the
// header stands on its own.
#include "common/MotorReportes.h"
