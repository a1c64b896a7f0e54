// The article picture files beside the program: a stored picture path or folder made absolute,
// a picture copied into the pictures folder with its thumbnails, and an article's pictures removed.
#pragma once
#include <QImage>
#include <QString>

namespace Rt_ImgThumbs {

// `Ruta` with its "\" turned into "/": fewer than three characters give an empty text. A path
// beginning with "/" or "//", or with a drive ("C:"), is absolute; any other lies under the
// program folder. A folder (no ".", or a "." only as its first character) comes back with a
// trailing "/"; a file name comes back without one.
QString RutaAbsoluta(const QString& Ruta);

// Whether an article code can name a picture file without reaching outside its folder: no "/",
// "\\", "..", ":" nor a control character.
bool CodigoSeguro(const QString& Codigo);

// The folder of the thumbnails of one size (0 to 4) under the pictures folder.
QString CarpetaMiniaturas(const QString& Carpeta, int Tamanio);

// Copies the picture `Origen` into `Carpeta` as the trimmed code (+ "_" + number when not 0) with
// the source's extension, unless it is that file already (compared without regard to case or
// surrounding blanks, also under the program folder), and writes its thumbnails into thumbs0 to
// thumbs4 (made, with their parents, when missing) as 24-bit .bmp files of exactly the size fitted
// into 20x24, 60x80, 100x120, 200x240 and 300x360, never enlarged. `NombreArchivo` receives the
// stored path first (the folder as configured, not made absolute). A copy that fails, or a folder
// that cannot be made, is told ("No se pudo cargar la imagen …") and gives false; an unsafe code is
// told and gives false, nothing written. A thumbnail that cannot be written (the stored copy is no
// picture) leaves one line in the error log and the answer stays true; `Fallidas`, when given,
// receives how many were not written.
bool GeneraMiniaturas(const QString& Carpeta, const QString& Origen, const QString& Codigo, int Numero,
                      QString& NombreArchivo, int* Fallidas = nullptr);

// The same copy for a picture sent with a document, named `Nombre`, with one thumbnail fitted into
// AnchoMax x AltoMax in `Carpeta` + "thumbs5/"; only that folder and `Carpeta` are made. False too
// when the thumbnail cannot be written, so that nothing missing is sent.
bool GeneraMiniaturaEnvio(const QString& Carpeta, const QString& Origen, const QString& Nombre, int Numero,
                          QString& NombreArchivo, int AnchoMax, int AltoMax);

// Whether the folder exists; the folder made with its parents.
bool ExisteCarpeta(const QString& Ruta);
void CreaCarpeta(const QString& Ruta);

// Removes the code's (+ "_" + number) .jpg, .jpeg, .bmp, .gif and .png from the folder and the
// code's .bmp thumbnails from thumbs4 to thumbs0. Errors are ignored; an unsafe code removes nothing.
bool BorraImagenesArticulo(const QString& Carpeta, const QString& Codigo, int Numero);

// A code as the name of a picture file: a trailing ".jpeg", else ".bmp", ".jpg", ".png" or ".gif"
// (exact case) is kept apart, every other "." becomes "_", and the ending is put back.
QString NormalizaNombreImagen(const QString& Nombre);

// The picture of a file, read by its content (not its name) in the formats PNG, JPEG, GIF, BMP and
// ICO, at most 8000 x 8000 pixels; a null picture for anything else.
QImage LeeImagen(const QString& Ruta);

}  // namespace Rt_ImgThumbs
