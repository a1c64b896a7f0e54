// Forwards to the runtime's regional settings, which own the answer.
#include "common/ModGlobal_SeparadorDecimal.h"
#include "platform/vb/Regional.h"

namespace ModGlobal {

QString SeparadorDecimal() { return vb::SeparadorDecimal(); }

}  // namespace ModGlobal
