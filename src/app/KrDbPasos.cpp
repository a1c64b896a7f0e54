// Finding the upgrade steps of a db folder and checking that they number every version once.
#include "app/KrDbPasos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace krdb {

namespace {

// Both Base and LeeCarpeta test names with this one pattern, so they can't disagree on which files
// are version 1. It wants exactly three digits: 001_tablas.sql matches, 01_tablas.sql doesn't.
const QRegularExpression& NombreBase() {
    static const QRegularExpression base(QStringLiteral("^[0-9]{3}_[^/]+\\.sql$"));
    return base;
}

// The version-1 files of a folder in file-name order.
QStringList Base(const QString& folder) {
    const QDir dir(folder);
    QStringList files;
    // The *.sql filter ignores case but the patterns don't, so 001_a.SQL is listed yet matches
    // neither form: it is passed over here, and LeeCarpeta rejects it.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (NombreBase().match(name).hasMatch()) files << dir.filePath(name);
    return files;
}

// Adds the steps of one folder to `pasos`; false with *error on a badly named or repeated one.
bool LeeCarpeta(const QString& folder, QMap<int, QString>& pasos, QString* error) {
    static const QRegularExpression paso(QStringLiteral("^v([0-9]{3})_[^/]+\\.sql$"));
    const QDir dir(folder);
    // A folder that doesn't exist lists nothing, so it counts as one without steps rather than as
    // an error.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (NombreBase().match(name).hasMatch()) continue;
        const QRegularExpressionMatch m = paso.match(name);
        if (!m.hasMatch()) {
            *error = QStringLiteral("El archivo %1 no tiene el nombre de un archivo de esquema: NNN_nombre.sql "
                                    "(versión 1) o vNNN_nombre.sql (paso de la versión NNN).")
                         .arg(dir.filePath(name));
            return false;
        }
        // The pattern captured exactly three ASCII digits, so the conversion can't fail and the
        // range is 0 to 999: v012_x.sql gives 12, while v000 and v001 are refused below.
        const int version = m.captured(1).toInt();
        if (version < 2) {
            *error = QStringLiteral("El paso %1 no puede ser de la versión %2: los pasos empiezan en la versión 2.")
                         .arg(dir.filePath(name), QString::number(version));
            return false;
        }
        // QMap::insert would silently replace the first path, and one of the two steps would never
        // run.
        if (pasos.contains(version)) {
            *error = QStringLiteral("Hay dos pasos de la versión %1 en %2: %3 y %4.")
                         .arg(QString::number(version), folder, QFileInfo(pasos.value(version)).fileName(), name);
            return false;
        }
        pasos.insert(version, dir.filePath(name));
    }
    return true;
}

}  // namespace

std::optional<Pasos> LeePasos(const QString& dbFolder, QString* error) {
    Pasos pasos;
    if (!LeeCarpeta(dbFolder + QStringLiteral("/schema"), pasos.esquema, error) ||
        !LeeCarpeta(dbFolder + QStringLiteral("/demo"), pasos.demo, error))
        return std::nullopt;
    // lastKey needs a non-empty map. With no steps in either folder, actual stays 1 and the loop
    // below doesn't run.
    if (!pasos.esquema.isEmpty()) pasos.actual = pasos.esquema.lastKey();
    if (!pasos.demo.isEmpty()) pasos.actual = qMax(pasos.actual, pasos.demo.lastKey());
    // The two folders fill each other's gaps: schema steps 2 and 4 with demo step 3 pass with
    // actual = 4, but without that demo step version 3 is reported missing.
    for (int v = 2; v <= pasos.actual; ++v) {
        if (!pasos.esquema.contains(v) && !pasos.demo.contains(v)) {
            *error = QStringLiteral("Falta el paso de la versión %1 en %2 (ni schema/v%3_*.sql ni demo/v%3_*.sql).")
                         .arg(QString::number(v), dbFolder, QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')));
            return std::nullopt;
        }
    }
    return pasos;
}

// The list is empty when a version has only a demo step and demo is false; that is a valid version
// with nothing to run.
QStringList ArchivosVersion(const Pasos& pasos, int version, bool demo) {
    QStringList files;
    if (pasos.esquema.contains(version)) files << pasos.esquema.value(version);
    if (demo && pasos.demo.contains(version)) files << pasos.demo.value(version);
    return files;
}

QStringList ArchivosBaseNueva(const QString& dbFolder, const Pasos& pasos, bool demo) {
    QStringList files = Base(dbFolder + QStringLiteral("/schema"));
    if (demo) files << Base(dbFolder + QStringLiteral("/demo"));
    // With schema steps 2 and 3 and a demo step 2, a demo database gets the base files, then
    // schema 2, demo 2, schema 3.
    for (int v = 2; v <= pasos.actual; ++v) files << ArchivosVersion(pasos, v, demo);
    return files;
}

std::optional<QString> LeeArchivo(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se pudo leer %1.").arg(path);
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt. Bytes that aren't valid UTF-8 become
    // replacement characters without an error.
    return QString::fromUtf8(f.readAll());
}

}  // namespace krdb
