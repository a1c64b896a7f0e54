// Connection texts as ADO takes them ("PROVIDER=SQLOLEDB;Server=…;Database =…;UId=…;Pwd=…;"):
// keys without regard to case, blanks around keys and "=" ignored, values optionally in double
// quotes; and where a "(local)" database lives on disk.
#pragma once
#include <QString>

namespace secrets { class Credential; }

namespace ado {

struct ConnectionParams {
    QString provider, server, database, user, password;
    QString host;    // server as host and port ("host" or "host,port")
    int port = 0;
    // Where the password's item ("Pwd=…;") lies in the text: from, and length; -1 without one.
    qsizetype passwordFrom = -1, passwordLength = 0;
    // The password as the connection holds it; the engine borrows it for each connect.
    const secrets::Credential* credential = nullptr;
};

ConnectionParams ParseConnectionString(const QString& text);
// A value quoted for a connection text when it holds ";", "=" or quotes.
QString QuoteConnectionValue(const QString& value);
// $KR_HOME, else $XDG_DATA_HOME/kr-ventas, else ~/.local/share/kr-ventas.
QString DataFolder();
// The file of a "(local)" database: a path as given (it holds "/" or ends in ".db"), else
// <data folder>/<name>.db.
QString LocalDatabasePath(const QString& database);

}  // namespace ado
