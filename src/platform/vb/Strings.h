// VB's string functions over QString (UTF-16 units, positions from 1).
#pragma once
#include <QString>

namespace vb {

enum class Compare { Binary = 0, Text = 1 };

// VB's line-break constants.
inline const QString vbCr = QStringLiteral("\r");
inline const QString vbCrLf = QStringLiteral("\r\n");

QString Mid(const QString& s, int start, int length = -1);    // start from 1; error 5 when start < 1
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
int InStr(const QString& s, const QString& find, Compare cmp = Compare::Binary);
int InStr(int start, const QString& s, const QString& find, Compare cmp = Compare::Binary);
int InStrRev(const QString& s, const QString& find, int start = -1, Compare cmp = Compare::Binary);
QString Replace(const QString& s, const QString& find, const QString& with, int start = 1, int count = -1,
                Compare cmp = Compare::Binary);
QString Trim(const QString& s);     // blanks only (VB trims spaces, not tabs)
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Space(int n);
QString String(int n, QChar ch);
QString UCase(const QString& s);
QString LCase(const QString& s);
// StrConv's conversions (the others of the language are not used here).
constexpr int vbUpperCase = 1;
constexpr int vbLowerCase = 2;
constexpr int vbProperCase = 3;   // first letter of each word upper case, the rest lower case
// Words are separated by blanks, tabs, line breaks, form feeds and NUL, as VB separates them.
// Any other conversion raises error 5.
QString StrConv(const QString& s, int conversion);
int StrComp(const QString& a, const QString& b, Compare cmp = Compare::Binary);  // -1, 0, 1
int Len(const QString& s);
QString Chr(int code);             // Windows-1252 code
int Asc(const QString& s);         // Windows-1252 code of the first character; error 5 on empty
QString ChrW(int code);            // UTF-16 unit (negative codes as VB's Integer); error 5 out of range
int AscW(const QString& s);        // UTF-16 unit of the first character; error 5 on empty

}  // namespace vb
