#include "ModIIBBRetPercOnLine.h"

namespace ModIIBBRetPercOnLine {

QString AlicuotaPercepcionOnLine;

}  // namespace ModIIBBRetPercOnLine
