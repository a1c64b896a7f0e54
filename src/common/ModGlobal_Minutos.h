// Work times of task lines: a time text ("1:30", "25:10", "1.5", a time of day) to minutes and
// minutes back to text with the configured separator, and the hours-and-minutes mask of a box.
#pragma once
#include <QString>
#include <cstdint>

namespace ui {
class TextBox;
}

namespace ModGlobal {

// Minutes (fraction kept) of the time text. With SoloTexto only the text counts: hours before the
// first ":" and minutes after it, or hours alone; otherwise a time of day gives its hour and
// minute, another non-blank text is split the same way, and a blank text takes the leading numbers
// of Horas and Minutos when either is greater than 0. A part without a number reads as 0.
double ConvierteAMinutos(const QString& Tiempo, const QString& Horas, const QString& Minutos, bool SoloTexto);

// The minutes as text: hours and minutes of at least two digits each joined by the setting
// "SeparadorHora" (":" when blank, or always with DosPuntos), with Horas and MinutosResto set;
// with the separator "." decimal hours ("1.50", ".50") and the out arguments left alone.
QString FormateaMinutos(double Minutos, int32_t& Horas, int32_t& MinutosResto, bool DosPuntos);

// The space key in a box of hours and minutes: "8" becomes "08:00", a minute part above 60
// becomes "00", the minute digits selected. Other keys pass untouched.
void MascaraHora(ui::TextBox* Caja, int& KeyAscii);

}  // namespace ModGlobal
