// VB's date functions. Dates are wall-clock values without a zone: QDateTime in Qt::UTC time is
// used purely as a naive date-time so arithmetic never meets a daylight-saving gap.
#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

namespace vb {

enum VbDayOfWeek { vbUseSystemDayOfWeek = 0, vbSunday = 1, vbMonday = 2, vbTuesday = 3, vbWednesday = 4,
                   vbThursday = 5, vbFriday = 6, vbSaturday = 7 };

QDateTime MakeDate(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0);
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);  // "yyyy","q","m","y","d","w","ww","h","n","s"
int64_t DateDiff(const QString& interval, const QDateTime& d1, const QDateTime& d2, VbDayOfWeek firstDay = vbSunday);
int DatePart(const QString& interval, const QDateTime& date, VbDayOfWeek firstDay = vbSunday);
int Weekday(const QDateTime& date, VbDayOfWeek firstDay = vbSunday);
QDateTime DateSerial(int year, int month, int day);   // out-of-range months and days roll over as VB does
QDateTime TimeSerial(int hour, int minute, int second);
QDateTime Now();
QDateTime Date();                                     // today at midnight
QDateTime DateValue(const QDateTime& d);              // date part
double ToOADate(const QDateTime& d);                  // VB's serial: days since 30/12/1899
QDateTime FromOADate(double serial);

// Tests pin the clock; an empty function restores the real one.
void SetClock(std::function<QDateTime()> clock);

}  // namespace vb
