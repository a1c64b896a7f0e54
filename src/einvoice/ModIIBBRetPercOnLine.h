// The provincial gross-income rate obtained on line for the current customer; empty until the
// provincial rate query fills it.
#pragma once
#include <QString>

namespace ModIIBBRetPercOnLine {

extern QString AlicuotaPercepcionOnLine;   // rate in percent as text; empty: none obtained

}  // namespace ModIIBBRetPercOnLine
