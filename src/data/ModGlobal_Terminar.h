// Shutdown of the run: the exit stamp of the access record and the release of the global objects
// in their fixed order. Ending the process is left to the caller.
#pragma once

namespace ModGlobal {

void TerminaAplicacion();

}  // namespace ModGlobal
