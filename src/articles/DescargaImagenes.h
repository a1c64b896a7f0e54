// The article pictures fetched by barcode from the pictures host (UrlImagenesUPC) and assigned in
// bulk from the bitmaps left in the pictures folder, without widgets: the folder, the store of one
// article's picture (code.jpg, its thumbnails, then its row, and only then the source removed),
// and the counts of a run. The window shows the progress and may cancel between requests.
#pragma once
#include <QImage>
#include <QString>
#include <functional>

namespace DescargaImagenes {

struct Limites {
    int conexionSeg = 5;
    int totalSeg = 10;
    qsizetype maxBytes = 5 * 1024 * 1024;
};

struct Cuentas {
    int guardadas = 0, sinImagen = 0, noImagen = 0, errores = 0;
    QString error;          // a run stopped before its end: why (shown instead of the counts)
    bool cancelado = false;
};

// What a run tells the window: each article as it starts (position from 1, total, barcode or
// code) and each picture stored; false from `Avanza` cancels after the request under way.
// `Espera` runs while a request is under way (the window pumps its events there).
struct Progreso {
    std::function<bool(int, int, const QString&)> Avanza;
    std::function<void(const QImage&)> Muestra;
    std::function<void()> Espera;
};

// The pictures folder of the setting RutaImagenes (written "Imagenes\ImagenesWeb\" when blank),
// made absolute, with its trailing "/"; `Ajuste` receives the setting as stored.
QString Carpeta(QString& Ajuste);

enum class Resultado { Guardada, NoImagen, Error };
// Stores the picture of the file `Origen` as the article's: code.jpg (JPEG, quality 90) in the
// folder, its thumbnails, and the article's row (Imagen NULL, desdetrigger 1, RutaImagen the
// setting + code + ".jpg"); the source is deleted only once all three are written. A file that
// is no picture gives NoImagen; an unsafe code or any failure gives Error, with the article's old
// picture and the source left in place.
Resultado GuardaImagen(const QString& Carpeta, const QString& Ajuste, const QString& Origen, const QString& Codigo,
                       QImage* Imagen = nullptr);

// Every active article with a barcode, its picture fetched from <UrlImagenesUPC>/UPC/<barcode>.png
// into TMP_<code>.jpg and stored. A blank or non-http(s) setting stops before any request; three
// failures to connect in a row stop the run.
Cuentas Descarga(const Limites& limites, const Progreso& progreso);
// Every active article whose code.bmp is in the pictures folder, stored from it.
Cuentas AsignaDesdeBmp(const Progreso& progreso);
// "Descarga de imágenes terminada: N guardadas, …", or the run's error.
QString Mensaje(const Cuentas& c);
// Whether the typed text is the bulk assignment's password (ClaveAsignaImagenes), in any case.
bool ClaveCorrecta(const QString& Tecleada);

}  // namespace DescargaImagenes
