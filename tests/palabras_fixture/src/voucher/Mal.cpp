// Writes the voucher as {{Pa|rt}} 12 gives it.
int a = 0;
    // {{1|-4:}} the header.
/* 12. the lines */
// See {{pie|ce}}-07 for the totals.
int b = 1;  // TODO: the print.
// As the {{sp|ec}} says.
QString Dobla(QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("''")); }
QString Otra(QString t) { return "'" + t.replace("'", "''") + "'"; }
/* The lines:
 * 3) the taxes. */
QString Junta(QStringList l) { return l.join(
    "''"); }
const char* s = "a"// TODO: right after a string
    "b";
