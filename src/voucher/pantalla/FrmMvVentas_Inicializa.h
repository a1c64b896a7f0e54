// How the new-voucher reset answers an error raised by one of its steps.
#pragma once
#include "platform/vb/VbError.h"

namespace voucher {

// A missing object (481), a missing file (53) or an invalid call (5) goes on with the next step;
// any other error is shown to the operator under "Inicializa", and the answer (retry, abort,
// ignore) is what the reset does.
int RespuestaErrorReset(const vb::VbError& e, const vb::TrappedStep& paso);

}  // namespace voucher
