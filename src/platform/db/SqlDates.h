// Date texts as SQL Server reads them with a day/month/year date format (dd/mm/yyyy, dd/mm/yy
// [hh:mm[:ss]], yyyymmdd, ISO), and the one canonical text in which the layer stores dates.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace ado::sql {

// 'yyyy-mm-dd hh:mm:ss.zzz'
QString CanonicalDate(const QDateTime& d);
// Reads every form above; two-digit years 00-49 are 20xx, 50-99 19xx. An empty text is
// 1900-01-01 as SQL Server takes it. No value for a text that is not a valid date.
std::optional<QDateTime> ParseSqlDate(QStringView text);
// Fast path for a stored canonical text.
std::optional<QDateTime> ParseCanonicalDate(QStringView text);
// The canonical text only, read from the UTF-8 bytes an engine keeps; none for any other text.
std::optional<QDateTime> ParseCanonicalUtf8(const char* text, qsizetype bytes);
bool LooksCanonicalDate(QStringView text);

}  // namespace ado::sql
