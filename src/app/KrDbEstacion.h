// `kr-db estacion`: writes this station's record of the printer files kept in the program folder
// (Printers.Fis for the fiscal printer, Comanderas.cfg for a kitchen printer), which the program
// only reads.
#pragma once
#include <QStringList>

namespace krdb {

// Runs `kr-db estacion fiscal|comandera …` with the arguments after "estacion"; says what it
// wrote on standard output, or the reason on standard error. The exit code: 0, 1 on failure.
int Estacion(QStringList args);

}  // namespace krdb
