// The registered-connections file BASES.TXT of the program folder: one line per connection
// (entry name, database, login user, protected login password, server), appended by
// AgregaBaseLista and read by the connection dialog.
#pragma once
#include <QString>
#include <QStringList>
#include <QList>

struct BaseRegistrada {
    QString Nombre;     // "DATABASE / SERVER", the list text and the key of look-ups
    QString Base;
    QString Usuario;
    QString Password;   // protected form, never used by the readers
    QString Servidor;   // as typed, maybe with ":port"; "#" in front marks an Oracle server
};

namespace LBM_Common {

// Program folder with its separator + "BASES.TXT".
QString RutaBases();

// Appends one line; the password is written in the per-user protected form (empty stays
// empty). Errors (the file cannot be written) are thrown as vb::VbError to the caller.
void AgregaBaseLista(QString NombreBase, QString DbName, QString Usuario, QString Password, QString Servidor,
                     bool& EsOracle);

// The fields of one line: comma-separated, leading and trailing blanks dropped, a field may be
// enclosed in double quotes (and then holds commas).
QStringList CamposLinea(const QString& linea);
// Every entry of the file, in file order; a missing file gives none. Blank lines are skipped
// and missing fields are empty.
QList<BaseRegistrada> LeeBases(const QString& ruta);

}  // namespace LBM_Common
