// Parsing of connection texts and the location of embedded databases.
#include "ConnectionString.h"
#include <QDir>
#include <QStringList>

namespace ado {

// Makes one pass in which each item moves i past its semicolon. Keys are lower-cased and lose
// their spaces, so "Data Source" matches "datasource"; unknown keys are ignored and a repeated key
// overwrites the earlier value.
ConnectionParams ParseConnectionString(const QString& text) {
    ConnectionParams p;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        const int from = i;
        int eq = text.indexOf('=', i);
        int semi = text.indexOf(';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {   // an item without "=": skip it
            if (semi < 0) break;
            i = semi + 1;
            continue;
        }
        QString key = text.mid(i, eq - i).trimmed().toLower();
        key.remove(' ');
        int v = eq + 1;
        while (v < n && text[v] == ' ') ++v;
        QString value;
        // Inside quotes a semicolon is data and a doubled quote stands for one quote, the form
        // QuoteConnectionValue writes. Text between the closing quote and the next semicolon is
        // dropped.
        if (v < n && text[v] == '"') {
            ++v;
            while (v < n) {
                if (text[v] == '"') {
                    if (v + 1 < n && text[v + 1] == '"') { value += '"'; v += 2; continue; }
                    ++v;
                    break;
                }
                value += text[v++];
            }
            int next = text.indexOf(';', v);
            i = next < 0 ? n : next + 1;
        } else {
            int next = text.indexOf(';', v);
            value = text.mid(v, (next < 0 ? n : next) - v).trimmed();
            i = next < 0 ? n : next + 1;
        }
        if (key == "provider") p.provider = value;
        else if (key == "server" || key == "datasource" || key == "address" || key == "addr") p.server = value;
        else if (key == "database" || key == "initialcatalog") p.database = value;
        else if (key == "uid" || key == "userid" || key == "user") p.user = value;
        else if (key == "pwd" || key == "password") {
            p.password = value;
            // The span covers the whole item with its semicolon, if present: in "uid=a;pwd=b;x=1"
            // it starts at 6 and has length 6.
            p.passwordFrom = from;
            p.passwordLength = i - from;
        }
    }
    QString s = p.server.trimmed();
    int comma = s.indexOf(',');
    p.host = (comma < 0 ? s : s.left(comma)).trimmed();
    // "db1,1433" gives host "db1" and port 1433; text that is not a number gives 0.
    if (comma >= 0) p.port = s.mid(comma + 1).trimmed().toInt();
    return p;
}

QString QuoteConnectionValue(const QString& value) {
    // Outer spaces force quoting because the parser trims unquoted values.
    if (!value.contains(';') && !value.contains('=') && !value.contains('"') && value.trimmed() == value) return value;
    return '"' + QString(value).replace("\"", "\"\"") + '"';
}

// KR_HOME is used as it stands, while the other bases get a subfolder; an empty variable counts as
// unset.
QString DataFolder() {
    QString home = qEnvironmentVariable("KR_HOME");
    if (!home.isEmpty()) return home;
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return xdg + "/kr-ventas";
    return QDir::homePath() + "/.local/share/kr-ventas";
}

QString LocalDatabasePath(const QString& database) {
    QString d = database.trimmed();
    // A bare name such as "shop" becomes shop.db in the data folder.
    if (d.contains('/') || d.endsWith(".db", Qt::CaseInsensitive)) return d;
    return DataFolder() + "/" + d + ".db";
}

}  // namespace ado
