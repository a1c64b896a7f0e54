// The article query window's cart kept on disk while it is built: one file per user and database
// under the data folder, rewritten whole after every change (a new file synced and renamed over
// the old one, so it is always one whole cart), discarded when the cart is handed over, emptied or
// the window closes normally. A file found at the opening is what a run that did not end left.
// A lock file beside it keeps a second program of the same user on its own file ("-2", "-3"…);
// the lock of a program that died is taken over, so its cart can be recovered.
#pragma once
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QLockFile;

namespace ui {
class GridModel;
}

class BorradorEnCurso {
public:
    // A cart as kept: the draft boxes and each row's non-empty cells by column.
    struct Contenido {
        QString Nombre;
        QString Detalle;
        QDateTime Guardado;
        std::vector<std::map<int, QString>> Filas;
    };
    enum class Hallado { Nada, Borrador, Danado };

    // The file of the user on the database, locked for this program (the next free suffix when
    // another live program holds it). Carpeta empty: <data folder>/borradores.
    BorradorEnCurso(const QString& Servidor, const QString& Base, const QString& Usuario,
                    const QString& Carpeta = QString());
    ~BorradorEnCurso();
    BorradorEnCurso(const BorradorEnCurso&) = delete;
    BorradorEnCurso& operator=(const BorradorEnCurso&) = delete;

    QString Ruta() const { return ruta_; }

    // What the file holds. Danado: it could not be read or is another user's or database's; it
    // was set aside as Ruta() + ".damaged" (in Apartado).
    Hallado Lee(Contenido& c, QString& Apartado);
    // The cart's rows with a code, and the two boxes, written whole. False with the reason.
    bool Guarda(const ui::GridModel& Carrito, const QString& Nombre, const QString& Detalle, QString& Motivo);
    // The file removed (the lock stays while the window lives).
    void Descarta();

    // Names reduced to letters, digits, "-" and "_".
    static QString Limpia(const QString& Nombre);

private:
    QString servidor_, base_, usuario_;
    QString ruta_;
    std::unique_ptr<QLockFile> lock_;
};
