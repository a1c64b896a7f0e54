// Pieces of the database tool kr-db: connection arguments, schema folders, batch output.
#include "app/KrDbTool.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#ifndef KR_DB_SOURCE_DIR
// Used only when the build does not name a source folder; a build that does gives DbFolder its
// last candidate.
#define KR_DB_SOURCE_DIR ""
#endif

namespace krdb {

// The engine is worked out from the server text at each call and not stored, so a copy with
// another server or database needs nothing else updated.
const ado::Dialect& ConnectionArgs::Dialecto() const { return ado::Dialect::ForServer(server); }

// Takes the known options and their values out of args and leaves the others there in their order,
// so that the caller can refuse what remains. From "--dbname tienda --x" it leaves "--x". args is
// written only on success; after a failure it still holds everything.
std::optional<ConnectionArgs> ParseConnection(QStringList& args, QString* error) {
    ConnectionArgs result;
    bool haveDb = false;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Points at the field the option fills; still null after the comparisons, the argument
        // belongs to someone else.
        QString* target = nullptr;
        if (a == "--server") target = &result.server;
        else if (a == "--dbname") target = &result.dbname;
        else if (a == "--user") target = &result.user;
        else if (a == "--password") {
            *error = "La contraseña no se acepta en la línea de comandos: use la variable KR_DB_PASSWORD.";
            // Refused whether or not a value follows, and the message does not repeat the value.
            return std::nullopt;
        }
        if (!target) {
            rest << a;
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = QString("Falta el valor de %1.").arg(a);
            return std::nullopt;
        }
        *target = args[++i];
        if (target == &result.dbname) haveDb = true;
    }
    if (!haveDb || result.dbname.trimmed().isEmpty()) {
        *error = "Falta el nombre de la base de datos (--dbname).";
        return std::nullopt;
    }
    // An unset variable gives an empty password, which ConnectionText leaves out of its text.
    result.password = QString::fromLocal8Bit(qgetenv("KR_DB_PASSWORD"));
    args = rest;
    return result;
}

// A variable that is set but empty counts as unset. KR_HOME is taken as the folder itself, while
// the other two bases get "/kr-ventas" added.
QString DataFolder() {
    QByteArray home = qgetenv("KR_HOME");
    if (!home.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(home));
    QByteArray xdg = qgetenv("XDG_DATA_HOME");
    QString base = xdg.isEmpty() ? QDir::homePath() + "/.local/share" : QString::fromLocal8Bit(xdg);
    return QDir::cleanPath(base + "/kr-ventas");
}

// A name with "/" or ending in ".db" is a path, made absolute from the current folder; any other
// is a file of the data folder. So "copia.DB" is looked for where the tool runs, and "tienda"
// becomes tienda.db under DataFolder.
QString LocalDatabasePath(const QString& dbname) {
    QString name = dbname.trimmed();
    if (name.contains('/') || name.endsWith(".db", Qt::CaseInsensitive)) return QFileInfo(name).absoluteFilePath();
    return DataFolder() + "/" + name + ".db";
}

// Keeps a value from being read as more keys of the connection text. Blanks at either end also
// call for quotes, and inner quotes are doubled: a;b"c becomes "a;b""c".
static QString QuoteValue(const QString& value) {
    if (!value.contains(';') && !value.contains('=') && !value.contains('"') && value.trimmed() == value) return value;
    QString doubled = value;
    doubled.replace("\"", "\"\"");
    return "\"" + doubled + "\"";
}

// The dialect turns the server and the database name into what its engine expects, with the local
// path at hand for an embedded file. The user and the password appear only when given, so a text
// without them has no empty UId or Pwd.
QString ConnectionText(const ConnectionArgs& args) {
    const ado::Dialect& dialecto = args.Dialecto();
    QString server = dialecto.Server(args.server);
    QString db = dialecto.Database(args.dbname, LocalDatabasePath(args.dbname));
    QString text = "PROVIDER=SQLOLEDB;Server=" + QuoteValue(server) + ";Database=" + QuoteValue(db) + ";";
    if (!args.user.isEmpty()) text += "UId=" + QuoteValue(args.user) + ";";
    if (!args.password.isEmpty()) text += "Pwd=" + QuoteValue(args.password) + ";";
    return text;
}

// Server, user and password are carried over; only dbname changes. The dialect receives the path
// of the current database because the new one is placed in relation to it.
ConnectionArgs Beside(const ConnectionArgs& args, const QString& dbname) {
    ConnectionArgs other = args;
    other.dbname = args.Dialecto().Beside(dbname, LocalDatabasePath(args.dbname));
    return other;
}

// The first candidate that holds a "schema" folder wins: KR_DB_DIR, then the folder relative to
// the executable (/x/build/bin gives /x/db), then the build's own. A KR_DB_DIR without "schema" is
// passed over with no message.
QString DbFolder() {
    QStringList candidates;
    QByteArray env = qgetenv("KR_DB_DIR");
    if (!env.isEmpty()) candidates << QString::fromLocal8Bit(env);
    candidates << QCoreApplication::applicationDirPath() + "/../../db";
    if (QString(KR_DB_SOURCE_DIR).size()) candidates << QString(KR_DB_SOURCE_DIR);
    for (const QString& c : candidates)
        if (QFileInfo(c + "/schema").isDir()) return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    return QString();
}

// The order is by the characters of the name, not by number: v10.sql comes before v9.sql, so
// numbered files need leading zeros. A folder that does not exist gives an empty list.
QStringList SqlFiles(const QString& folder) {
    QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

// Lines keep their line feeds in the batch. "SELECT 1", GO and the end of input give the batch
// "SELECT 1", then a blank one, then nullopt, so callers must expect blank batches.
std::optional<QString> BatchReader::Next() {
    if (done_) return std::nullopt;
    QString batch;
    for (;;) {
        const QByteArray raw = in_.readLine();
        if (raw.isEmpty()) {   // every line but the last ends in a line feed: this is the end
            done_ = true;
            return batch;
        }
        const QString line = QString::fromUtf8(raw);
        // Must be tested before Scan sees the line: inside_ still tells how the line begins. The
        // GO line itself is neither added nor scanned, and the state stays Code for the next
        // batch.
        if (inside_ == Inside::Code && line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) return batch;
        batch += line;
        Scan(line);
    }
}

// Follows the line as the tokenizer reads it, to know whether the next line begins inside a
// literal, a name or a comment.
void BatchReader::Scan(QStringView line) {
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Past the end of the line next is a null character, which matches none of the marks
        // below.
        const QChar c = line[i], next = i + 1 < n ? line[i + 1] : QChar();
        // Ends a literal or name at its closing mark, unless the mark is doubled. In 'it''s' the
        // second quote is followed by another, so both are passed and the literal goes on to the
        // last one.
        auto closes = [&](QChar close) {
            if (c != close) return;
            if (next == close) ++i;   // doubled: the character itself
            else inside_ = Inside::Code;
        };
        switch (inside_) {
        case Inside::Code:
            if (c == '\'') inside_ = Inside::Literal;
            else if (c == '[') inside_ = Inside::Bracket;
            else if (c == '"') inside_ = Inside::Quoted;
            else if (c == '-' && next == '-') return;   // the rest of the line is a comment
            else if (c == '/' && next == '*') {
                inside_ = Inside::Comment;
                depth_ = 1;
                ++i;
            }
            break;
        case Inside::Literal: closes('\''); break;
        case Inside::Bracket: closes(']'); break;
        case Inside::Quoted: closes('"'); break;
        case Inside::Comment:
            if (c == '/' && next == '*') {
                ++depth_;
                ++i;
            } else if (c == '*' && next == '/') {
                if (--depth_ == 0) inside_ = Inside::Code;
                ++i;
            }
            break;
        }
    }
}

// Null and invalid values both print as NULL, unquoted, so a text holding that word looks the
// same.
QString FieldText(const QVariant& value) {
    if (vb::IsNull(value) || !value.isValid()) return "NULL";
    // Currency is a registered type with no case in the switch, so it is recognised by its exact
    // type id first.
    if (value.canConvert<vb::Currency>() && value.userType() == qMetaTypeId<vb::Currency>())
        return value.value<vb::Currency>().ToString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QString::number(value.toULongLong());
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime: return value.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
    case QMetaType::QDate: return value.toDate().toString("yyyy-MM-dd") + " 00:00:00";
    // A time alone gets the zero day of OLE Automation dates, so dates and times print in one
    // shape.
    case QMetaType::QTime: return "1899-12-30 " + value.toTime().toString("hh:mm:ss");
    case QMetaType::QByteArray: return "0x" + QString::fromLatin1(value.toByteArray().toHex().toUpper());
    default: return value.toString();
    }
}

// Prints the errors from `from` up to but not including `to`; an empty or backward range prints
// none.
static void PrintErrors(ado::Connection& connection, int from, int to, QTextStream& err) {
    const ado::Errors& list = connection.ErrorsList();
    for (int i = from; i < to && i < list.Count(); ++i)
        err << "error " << list.Item(i).NativeError << ": " << list.Item(i).Description << "\n";
    err.flush();
}

// Reads forward from the current row and leaves the recordset at its end. One that is not open
// prints nothing, not even a header; an open one without rows prints its header alone.
static void PrintRecordset(ado::Recordset& rs, QTextStream& out) {
    if (rs.State() != ado::adStateOpen) return;
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i) names << rs.Fields(i).Name;
    out << names.join('\t') << "\n";
    while (!rs.EOF_()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) fields << FieldText(rs.Fields(i).Value);
        out << fields.join('\t') << "\n";
        rs.MoveNext();
    }
    out.flush();
}

// The one place that asks the layer for a batch's result sets: every one of them, and every
// error, in the order the batch gave them.
static bool Run(ado::Connection& connection, const QString& batch, QTextStream* out, QTextStream& err,
                const std::function<void(size_t, size_t)>& progress = nullptr) {
    // The list is emptied first because the counts below, and the result returned, must concern
    // this batch alone.
    connection.ErrorsList().Clear();
    ado::Connection::BatchOutput result;
    result.progress = progress;
    bool ok = true;
    try {
        ok = connection.ExecuteAll(batch, result);
    } catch (const vb::VbError& e) {
        // Printed here only when the connection recorded nothing; otherwise the list already has
        // errors to print below and this would be one more.
        if (connection.ErrorsList().Count() == 0) err << "error " << e.Number << ": " << e.Description << "\n";
        ok = false;
    }
    int printed = 0;
    for (size_t i = 0; i < result.recordsets.size(); ++i) {
        // How many errors had been recorded when this set was produced. With counts 0 and 2 and
        // three errors in all, the output is set 0, errors 0 and 1, set 1, error 2. Sets gathered
        // before an exception are printed too.
        int before = result.errorsBefore[i];
        PrintErrors(connection, printed, before, err);
        printed = qMax(printed, before);
        if (out && result.recordsets[i]) PrintRecordset(*result.recordsets[i], *out);
    }
    PrintErrors(connection, printed, connection.ErrorsList().Count(), err);
    // Recorded errors make the batch fail even when ExecuteAll returned true.
    return ok && connection.ErrorsList().Count() == 0;
}

bool RunAndPrint(ado::Connection& connection, const QString& batch, QTextStream& out, QTextStream& err) {
    return Run(connection, batch, &out, err);
}

bool RunQuiet(ado::Connection& connection, const QString& batch, QTextStream& err,
              const std::function<void(size_t, size_t)>& progress) {
    return Run(connection, batch, nullptr, err, progress);
}

}  // namespace krdb
