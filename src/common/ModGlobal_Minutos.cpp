/*
 * Converts the times of task lines between text and minutes and completes an hours-and-minutes box
 * while the operator types. Reading tries a real time of day first and falls back to splitting the
 * text at its colon, which also covers durations beyond 24 hours. Writing takes its separator from
 * the settings, and that separator also decides between hours with minutes and decimal hours. The
 * box mask runs as a list of trapped steps that share the text being built, so their order
 * matters.
 */
#include "ModGlobal_Minutos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <cmath>

namespace ModGlobal {

namespace {

// Hours before the first ":" and minutes after it; with no ":" the whole text is hours.
double MinutosDeTexto(const QString& tiempo) {
    const int dosPuntos = tiempo.indexOf(QLatin1Char(':'));
    // "1.5" is one and a half hours, which gives 90.
    if (dosPuntos < 0) return vb::Val(tiempo) * 60;
    return vb::Val(tiempo.left(dosPuntos)) * 60 + vb::Val(tiempo.mid(dosPuntos + 1));
}

}  // namespace

double ConvierteAMinutos(const QString& Tiempo, const QString& Horas, const QString& Minutos, bool SoloTexto) {
    if (SoloTexto) return MinutosDeTexto(Tiempo);
    // A valid time such as "1:30" gives 90 here and its seconds are dropped. "25:10" is no time of
    // day, so it goes on to the split and gives 25 * 60 + 10 = 1510.
    if (vb::IsDate(vb::Variant(Tiempo))) {
        const QTime hora = vb::CDate(vb::Variant(Tiempo)).time();
        return hora.hour() * 60 + hora.minute();
    }
    if (!Tiempo.trimmed().isEmpty()) return MinutosDeTexto(Tiempo);
    const double h = vb::Val(Horas);
    const double m = vb::Val(Minutos);
    return (h > 0 || m > 0) ? h * 60 + m : 0;
}

QString FormateaMinutos(double Minutos, int32_t& Horas, int32_t& MinutosResto, bool DosPuntos) {
    QString separador = DosPuntos ? QStringLiteral(":") : Cfg(QStringLiteral("SeparadorHora"));
    if (separador.trimmed().isEmpty()) separador = QStringLiteral(":");
    // Decimal hours leave before Horas and MinutosResto are set. 90 minutes give "1.50", with a
    // regional comma turned into a point.
    if (separador.compare(QLatin1String("."), Qt::CaseInsensitive) == 0)
        return vb::Format(Minutos / 60, QStringLiteral("#####.00")).replace(QLatin1Char(','), QLatin1Char('.'));
    // Rounding the total before the split keeps the rest below 60: 59.7 becomes 60 and gives
    // "01:00", not "00:60".
    const auto total = static_cast<int64_t>(vb::Round(Minutos));
    Horas = static_cast<int32_t>(total / 60);
    MinutosResto = static_cast<int32_t>(total % 60);
    const QString patron = QStringLiteral("#####00");
    return vb::Format(static_cast<double>(Horas), patron) + separador +
           vb::Format(static_cast<double>(MinutosResto), patron);
}

void MascaraHora(ui::TextBox* Caja, int& KeyAscii) {
    QString texto;
    const auto seleccionaMinutos = [&] {
        Caja->SetText(texto);
        Caja->SetSelStart(static_cast<int>(texto.size()) - 2);
        Caja->SetSelLength(2);
    };
    bool salir = false;
    // The typed key is added trimmed, so a space adds nothing to the text. For another key the
    // second step sets salir, which ends the run before the key is cancelled or the box touched.
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Texto"), [&] { texto = Caja->Text().trimmed() + QString(QChar(KeyAscii)).trimmed(); }},
        {QStringLiteral("Tecla"), [&] { salir = KeyAscii != 32; }},
        {QStringLiteral("Anula"), [&] { KeyAscii = 0; }},
        {QStringLiteral("Vacio"), [&] { if (texto.isEmpty()) Caja->SetMaxLength(0); }},
        {QStringLiteral("Mascara"), [&] {
             const int dosPuntos = texto.indexOf(QLatin1Char(':'));
             if (dosPuntos >= 0) {
                 // Exactly 60 is left alone; "8:75" becomes "8:00". A text with an acceptable
                 // minute part is not written back to the box.
                 if (vb::Val(texto.mid(dosPuntos + 1)) > 60) {
                     texto = texto.left(dosPuntos) + QStringLiteral(":00");
                     seleccionaMinutos();
                 }
                 return;
             }
             // A box with no digits counts as 0 and becomes "00:00".
             texto = vb::Format(vb::Val(texto), QStringLiteral("##########00")).trimmed() + QStringLiteral(":00");
             // The limit first: a new limit drops the box's selection.
             Caja->SetMaxLength(static_cast<int>(texto.size()) + 2);
             seleccionaMinutos();
         }},
    };
    vb::RunTrapped(pasos, [&] { return salir; },
                   [](const vb::VbError& e, const vb::TrappedStep&) { return ProcesaError(e, std::nullopt, QString()); });
}

}  // namespace ModGlobal
