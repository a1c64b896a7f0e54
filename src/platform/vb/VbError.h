// The error every layer throws: VB's Err object (number, description, source) as an exception,
// and the step runner that gives an armed error trap its retry / ignore / abort meaning.
#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>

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

}  // namespace vb
