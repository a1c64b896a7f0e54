// Pieces of the database tool kr-db: connection arguments, the schema folders, running a batch
// and printing its result sets as tab-separated text.
#pragma once
#include "platform/db/Ado.h"
#include "platform/db/Dialect.h"
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <functional>
#include <optional>

namespace krdb {

struct ConnectionArgs {
    QString server;      // empty or "(local)": the embedded SQLite database
    QString dbname;
    QString user;
    QString password;    // from KR_DB_PASSWORD only
    const ado::Dialect& Dialecto() const;   // the engine the server text names
};

// Parses "--server S --dbname D [--user U]" from args (consumed); error text in *error.
std::optional<ConnectionArgs> ParseConnection(QStringList& args, QString* error);
// Data folder: $KR_HOME, else $XDG_DATA_HOME/kr-ventas, else ~/.local/share/kr-ventas.
QString DataFolder();
// The SQLite file a local database name stands for.
QString LocalDatabasePath(const QString& dbname);
// Connection text for the data layer, values quoted where they hold ";", "=" or quotes.
QString ConnectionText(const ConnectionArgs& args);
// The same connection aimed at another database on the same server (the statistics database).
ConnectionArgs Beside(const ConnectionArgs& args, const QString& dbname);

// Folder holding schema/, demo/ and estadisticas/; empty when none is found.
QString DbFolder();
// The .sql files of a folder in file-name order.
QStringList SqlFiles(const QString& folder);

// SQL text read a batch at a time, as SQL Server's tools read it: the lines up to one that holds
// only GO (in any case, blanks around it), which ends the batch and is left out. A GO line inside a
// literal, a bracketed or quoted name or a /* */ comment is text of its batch.
class BatchReader {
public:
    explicit BatchReader(QIODevice& in) : in_(in) {}
    // The next batch (it may be blank); nullopt once the input is done.
    std::optional<QString> Next();

private:
    void Scan(QStringView line);
    QIODevice& in_;
    enum class Inside : uint8_t { Code, Literal, Bracket, Quoted, Comment } inside_ = Inside::Code;
    int depth_ = 0;   // nested /* */ comments open
    bool done_ = false;
};

// Text of one field as the tool prints it.
QString FieldText(const QVariant& value);
// Runs a batch and prints each result set; returns false when the batch reported errors.
bool RunAndPrint(ado::Connection& connection, const QString& batch, QTextStream& out, QTextStream& err);
// Runs a batch, printing only its errors; returns false when there were any. `progress`, when
// given, is told after each statement how many of the batch's statements have run.
bool RunQuiet(ado::Connection& connection, const QString& batch, QTextStream& err,
              const std::function<void(size_t done, size_t total)>& progress = nullptr);

}  // namespace krdb
