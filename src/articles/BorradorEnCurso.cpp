// The cart kept on disk.
#include "articles/BorradorEnCurso.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/GridModel.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

namespace {

// Written by Guarda and required by Lee; a file carrying any other number is set aside as damaged,
// so raise it only when the layout really changes.
constexpr int kFormato = 1;
constexpr int kCodigo = 0;   // the cart's code column: a row without one is not kept

}  // namespace

// Keeps only ASCII letters, digits, "-" and "_", so "PC\SQL 1" becomes "PCSQL1", and gives "_"
// when nothing is left, so no part of the file name is ever empty. Different names can reduce to
// the same text, which is why Lee also compares the base and user stored inside the file.
QString BorradorEnCurso::Limpia(const QString& Nombre) {
    QString s;
    for (const QChar c : Nombre.trimmed())
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')) s += c;
    return s.isEmpty() ? QStringLiteral("_") : s;
}

BorradorEnCurso::BorradorEnCurso(const QString& Servidor, const QString& Base, const QString& Usuario,
                                 const QString& Carpeta)
    : servidor_(Servidor.trimmed()), base_(Base.trimmed()), usuario_(Usuario.trimmed()) {
    const QString carpeta = Carpeta.isEmpty() ? QDir(ado::DataFolder()).filePath(QStringLiteral("borradores")) : Carpeta;
    QDir().mkpath(carpeta);
    const QString raiz = QDir(carpeta).filePath(Limpia(servidor_) + QLatin1Char('-') + Limpia(base_) +
                                                QLatin1Char('-') + Limpia(usuario_));
    // The first try uses the bare name, later ones "-2" up to "-99". tryLock(0) does not wait, so
    // a name held elsewhere is passed over at once. The lock moves into the member because it must
    // last as long as this object uses ruta_.
    for (int n = 1; n < 100; ++n) {
        const QString nombre = n == 1 ? raiz : raiz + QStringLiteral("-%1").arg(n);
        auto lock = std::make_unique<QLockFile>(nombre + QStringLiteral(".lock"));
        // Only a dead program's lock is stale: a live one keeps its file however old.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            ruta_ = nombre + QStringLiteral(".json");
            lock_ = std::move(lock);
            return;
        }
    }
    ruta_ = raiz + QStringLiteral(".json");   // no lock to be had: the first file, unlocked
}

// Defined here, where QLockFile is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it. Destroying the lock also releases it.
BorradorEnCurso::~BorradorEnCurso() = default;

BorradorEnCurso::Hallado BorradorEnCurso::Lee(Contenido& c, QString& Apartado) {
    c = Contenido();
    QFile f(ruta_);
    // No file is the normal case after Descarta and must stay apart from Danado, which moves a
    // file aside.
    if (!f.exists()) return Hallado::Nada;
    QJsonParseError error{};
    QJsonDocument doc;
    if (f.open(QIODevice::ReadOnly)) doc = QJsonDocument::fromJson(f.readAll(), &error);
    f.close();
    const QJsonObject o = doc.object();
    // A file that could not be opened leaves error at NoError but doc empty, so isObject() is what
    // rejects it. Base and user are compared in the trimmed form that Guarda writes.
    const bool valido = error.error == QJsonParseError::NoError && doc.isObject() &&
                        o.value(QStringLiteral("formato")).toInt() == kFormato &&
                        o.value(QStringLiteral("base")).toString() == base_ &&
                        o.value(QStringLiteral("usuario")).toString() == usuario_ &&
                        o.value(QStringLiteral("filas")).isArray();
    if (valido) {
        c.Nombre = o.value(QStringLiteral("nombre")).toString();
        c.Detalle = o.value(QStringLiteral("detalle")).toString();
        c.Guardado = QDateTime::fromString(o.value(QStringLiteral("guardado")).toString(), Qt::ISODate);
        for (const QJsonValue fila : o.value(QStringLiteral("filas")).toArray()) {
            std::map<int, QString> celdas;
            const QJsonObject fo = fila.toObject();
            // The keys are column numbers as text, as Guarda writes them; a key that is not a
            // whole number from 0 up is skipped without rejecting the row.
            for (auto it = fo.begin(); it != fo.end(); ++it) {
                bool ok = false;
                const int col = it.key().toInt(&ok);
                if (ok && col >= 0) celdas[col] = it.value().toString();
            }
            // The index operator adds an empty cell when column 0 is missing, but such a row is
            // dropped here, so kept rows never carry that extra entry.
            if (!celdas[kCodigo].trimmed().isEmpty()) c.Filas.push_back(std::move(celdas));
        }
        return Hallado::Borrador;
    }
    Apartado = ruta_ + QStringLiteral(".damaged");
    // QFile::rename does not overwrite, so an earlier ".damaged" file has to go first. If the
    // rename still fails the file is removed, so that the next opening does not stumble on it
    // again.
    QFile::remove(Apartado);
    if (!QFile::rename(ruta_, Apartado)) QFile::remove(ruta_);
    return Hallado::Danado;
}

bool BorradorEnCurso::Guarda(const ui::GridModel& Carrito, const QString& Nombre, const QString& Detalle,
                             QString& Motivo) {
    QJsonArray filas;
    // Starts after the grid's fixed rows, which are headings and not articles.
    for (int r = Carrito.FixedRows(); r < Carrito.Rows(); ++r) {
        if (Carrito.TextMatrix(r, kCodigo).trimmed().isEmpty()) continue;
        QJsonObject fila;
        for (int col = 0; col < Carrito.Cols(); ++col) {
            const QString& t = Carrito.TextMatrix(r, col);
            // Empty cells are left out; a reader must treat a column missing from the map as empty
            // text.
            if (!t.isEmpty()) fila.insert(QString::number(col), t);
        }
        filas.append(fila);
    }
    QJsonObject o;
    o.insert(QStringLiteral("formato"), kFormato);
    o.insert(QStringLiteral("servidor"), servidor_);
    o.insert(QStringLiteral("base"), base_);
    o.insert(QStringLiteral("usuario"), usuario_);
    o.insert(QStringLiteral("guardado"), QDateTime::currentDateTime().toString(Qt::ISODate));
    o.insert(QStringLiteral("nombre"), Nombre);
    o.insert(QStringLiteral("detalle"), Detalle);
    o.insert(QStringLiteral("filas"), filas);
    QSaveFile f(ruta_);
    if (!f.open(QIODevice::WriteOnly)) {
        Motivo = f.errorString();
        return false;
    }
    // The result of write is not tested here because QSaveFile remembers a write error and makes
    // commit fail, leaving the earlier file as it was.
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // QSaveFile syncs the new file to disk before it renames it over the old one.
    if (!f.commit()) {
        Motivo = f.errorString();
        return false;
    }
    return true;
}

// Removing a file that does not exist does no harm, so this may be called when nothing has been
// saved.
void BorradorEnCurso::Descarta() { QFile::remove(ruta_); }
