// Windows-1252 codec for the fixed-record files and other stored texts (our own table, every
// byte maps; the five undefined bytes round-trip through the C1 controls of the same value).
#pragma once
#include <QByteArray>
#include <QString>

namespace vb {

QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text);    // characters with no byte become '?'

}  // namespace vb
