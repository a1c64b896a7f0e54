// The schema version a main database records (table TA_VERSION_ESQUEMA: kr-db init writes it and
// kr-db upgrade moves it on) and the check the program makes on it when it opens the database.
// Finding and running the upgrade steps of db/ is the tool's job.
#pragma once
#include <QString>
#include <optional>

namespace ado {
class Connection;
}

namespace esquema {

// The schema version this program works with: the number of the last upgrade step in db/schema
// and db/demo (version 1 is their files without the "v" prefix). A new step raises it.
constexpr int kVersionPrograma = 95;

// What a database records about its schema.
struct Registro {
    int version = 0;
    bool demo = false;   // made with the demo shop: the demo-only steps apply to it
};

// The database's record; nullopt with the reason in *error (Spanish) when it records no version,
// more than one or one below 1, or the table cannot be read.
std::optional<Registro> LeeVersion(ado::Connection& connection, QString* error);
// Writes the record (replacing any earlier one) as a batch on the connection, inside whatever
// transaction the caller holds. False with the layer's first error in *error.
bool GrabaVersion(ado::Connection& connection, const Registro& registro, QString* error);

// What the operator is told when the program cannot work on the database opened as `base`:
// empty when its version is `programa`. For an older one the text names both versions and the
// kr-db upgrade command for that server and database.
QString AvisoVersion(ado::Connection& connection, const QString& servidor, const QString& base,
                     int programa = kVersionPrograma);

}  // namespace esquema
