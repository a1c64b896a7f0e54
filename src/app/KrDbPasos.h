// The schema versions a db folder describes: version 1 is the files of db/schema and db/demo
// named NNN_name.sql; every later version N is an upgrade step vNNN_name.sql in db/schema (for
// every database) and/or in db/demo (only for a database made with the demo shop).
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace krdb {

struct Pasos {
    int actual = 1;                  // the last version the folder describes
    QMap<int, QString> esquema;      // version -> path of db/schema/vNNN_*.sql
    QMap<int, QString> demo;         // version -> path of db/demo/vNNN_*.sql
};

// The upgrade steps of a db folder (the one holding schema/ and demo/). Nullopt, with the reason
// in *error, when a .sql file is named neither way, a step is numbered below 2, two steps of one
// folder share a number, or a version between 2 and the last has no step in either folder.
std::optional<Pasos> LeePasos(const QString& dbFolder, QString* error);

// The steps of one version: its file of db/schema, then (for a demo database) of db/demo.
QStringList ArchivosVersion(const Pasos& pasos, int version, bool demo);
// The files a new database runs, in the order an upgrade from version 1 would run them: the
// version-1 files of db/schema (then of db/demo), then for each later version its step of
// db/schema (then of db/demo). `demo` takes the demo files.
QStringList ArchivosBaseNueva(const QString& dbFolder, const Pasos& pasos, bool demo);

// Text of a file read as UTF-8; nullopt with *error when it cannot be read.
std::optional<QString> LeeArchivo(const QString& path, QString* error);

}  // namespace krdb
