// Readable gtest messages for Qt values.
#pragma once
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << d.toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString() << (d.timeSpec() == Qt::UTC ? " (naive)" : " (local)");
}
