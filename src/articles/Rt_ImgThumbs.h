// The article picture files beside the program: a stored picture path or folder made absolute.
// (No thumbnails are written and no pictures copied here.)
#pragma once
#include <QString>

namespace Rt_ImgThumbs {

// `Ruta` with its "\" turned into "/": fewer than three characters give an empty text. A path
// beginning with "/" or "//", or with a drive ("C:"), is absolute; any other lies under the
// program folder. A folder (no ".", or a "." only as its first character) comes back with a
// trailing "/"; a file name comes back without one.
QString RutaAbsoluta(const QString& Ruta);

}  // namespace Rt_ImgThumbs
