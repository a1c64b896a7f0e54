// The schema versions a db folder describes: version 1 is the files of db/schema and db/demo
// named NNN_name.sql; every later version N is an upgrade step vNNN_name.sql in db/schema (for
// every database) and/or in db/demo (only for a database made with the demo shop).
#pragma once
#include <QMap>
#include <QString>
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

// Text of a file read as UTF-8; nullopt with *error when it cannot be read.
std::optional<QString> LeeArchivo(const QString& path, QString* error);

}  // namespace krdb
