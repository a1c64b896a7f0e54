// Finding a report file on a file system that tells letter cases apart, while report names are
// compared without regard to case.
#pragma once
#include <QString>

namespace printing {

// The file at `ruta` found in its folder whatever the letter case of its name (the folder part
// as given); empty when there is none. A bare name without folder and extension is program folder
// + name + ".rpt". Backslashes are taken as "/", and a relative path is relative to the program
// folder.
QString ArchivoReporte(const QString& ruta);

}  // namespace printing
