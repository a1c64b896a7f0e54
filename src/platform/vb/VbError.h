// The error every layer throws: VB's Err object (number, description, source) as an exception,
// and the step runner that gives an armed error trap its retry / ignore / abort meaning.
#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vb {

class VbError : public std::exception {
public:
    VbError() = default;
    VbError(long number, QString description, QString source = QString())
        : Number(number), Description(std::move(description)), Source(std::move(source)),
          utf8_(QString("%1: %2").arg(Number).arg(Description).toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

    long Number = 0;
    QString Description;
    QString Source;

private:
    QByteArray utf8_;
};

// Answers of an error dialog, with VB's numbers.
enum TrapAnswer { TrapAbort = 3, TrapRetry = 4, TrapIgnore = 5 };

// Runs the steps of a procedure with an armed error trap. A step that throws VbError goes to
// onError: retry runs the same step again, ignore goes on with the next, anything else leaves
// with false. Returns true only when every step ran (ignored steps included).
bool RunTrapped(std::initializer_list<std::function<void()>> steps,
                const std::function<int(const VbError&)>& onError);

// Runs the steps of a procedure that ignores every error: a step that fails is skipped.
inline void RunIgnoringErrors(std::initializer_list<std::function<void()>> steps) {
    RunTrapped(steps, [](const VbError&) { return TrapIgnore; });
}

// One named step of a trapped procedure; the name tells the error answer which step failed.
struct TrappedStep {
    QString name;
    std::function<void()> run;
};

enum class TrapResult {
    Completed,   // every step ran (ignored steps included)
    Stopped,     // the stop condition ended the procedure after a step
    Aborted,     // the error answer was neither retry nor ignore
};

// The same for a procedure written as a list of named steps: after each step that ran or was
// ignored, `stop` (when given) may end the procedure there.
TrapResult RunTrapped(const std::vector<TrappedStep>& steps, const std::function<bool()>& stop,
                      const std::function<int(const VbError&, const TrappedStep&)>& onError);

// VB's numbers of the runtime errors the layers raise.
enum VbErrorNumber : long {
    ErrInvalidCall = 5,       // "Llamada a procedimiento o argumento no válidos"
    ErrOverflow = 6,          // "Desbordamiento"
    ErrDivisionByZero = 11,   // "División por cero"
    ErrTypeMismatch = 13,     // "No coinciden los tipos"
    ErrInvalidNull = 94,      // "Uso no válido de Null"
};

// The Spanish text VB gives for a runtime error number (empty for numbers it does not know).
QString ErrorText(long number);
// Throws VbError with the number and VB's text for it.
[[noreturn]] void Raise(long number, const QString& source = QString());

}  // namespace vb
