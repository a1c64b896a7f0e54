#include "VbError.h"

namespace vb {

namespace {
// Each step in turn under the trap: `run` runs one, `answer` gives the error answer for it.
template <typename Steps, typename Run, typename Answer>
TrapResult EachTrapped(const Steps& steps, const Run& run, const std::function<bool()>& stop, const Answer& answer) {
    for (const auto& step : steps) {
        for (;;) {
            try {
                run(step);
                break;
            } catch (const VbError& e) {
                const int a = answer(e, step);
                if (a == TrapRetry) continue;
                if (a == TrapIgnore) break;
                return TrapResult::Aborted;
            }
        }
        if (stop && stop()) return TrapResult::Stopped;
    }
    return TrapResult::Completed;
}
}  // namespace

// The steps run where they are, without copies of them.
bool RunTrapped(std::initializer_list<std::function<void()>> steps,
                const std::function<int(const VbError&)>& onError) {
    return EachTrapped(steps, [](const std::function<void()>& step) { step(); }, nullptr,
                       [&](const VbError& e, const std::function<void()>&) { return onError(e); }) == TrapResult::Completed;
}

TrapResult RunTrapped(const std::vector<TrappedStep>& steps, const std::function<bool()>& stop,
                      const std::function<int(const VbError&, const TrappedStep&)>& onError) {
    return EachTrapped(steps, [](const TrappedStep& step) { step.run(); }, stop, onError);
}

QString ErrorText(long number) {
    switch (number) {
    case 3: return QStringLiteral("Return sin GoSub");
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case 6: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case 9: return QStringLiteral("El subíndice está fuera del intervalo");
    case 11: return QStringLiteral("División por cero");
    case 13: return QStringLiteral("No coinciden los tipos");
    case 52: return QStringLiteral("Nombre o número de archivo incorrecto");
    case 53: return QStringLiteral("No se ha encontrado el archivo");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case 57: return QStringLiteral("Error de E/S de dispositivo");
    case 58: return QStringLiteral("El archivo ya existe");
    case 61: return QStringLiteral("Disco lleno");
    case 62: return QStringLiteral("La entrada sobrepasa el final del archivo");
    case 68: return QStringLiteral("Dispositivo no disponible");
    case 70: return QStringLiteral("Permiso denegado");
    case 75: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case 76: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case 91: return QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida");
    case 94: return QStringLiteral("Uso no válido de Null");
    default: return QString();
    }
}

void Raise(long number, const QString& source) {
    QString text = ErrorText(number);
    if (text.isEmpty()) text = QStringLiteral("Error definido por la aplicación o por el objeto");
    throw VbError(number, text, source);
}

}  // namespace vb
