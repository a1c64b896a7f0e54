// The regional decimal separator as the main module offers it to the utility classes.
#pragma once
#include <QString>

namespace ModGlobal {

// "," when the regional settings write 10/3 with a comma, otherwise "."; never fails.
QString SeparadorDecimal();

}  // namespace ModGlobal
