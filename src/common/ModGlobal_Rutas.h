// Completes a configured file or folder path with the program folder: backslashes become "/",
// a relative path gets the program folder in front, and a folder path ends in "/".
#pragma once
#include <QString>

namespace ModGlobal {

// The completed path; a path of two characters or fewer gives an empty text. A path whose first
// "." stands after its first character is a file path, any other a folder path.
QString RutaCompleta(const QString& Ruta);

}  // namespace ModGlobal
