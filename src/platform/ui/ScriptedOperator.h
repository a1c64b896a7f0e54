// The operator for tests: answers prompts from a queue of expectations, records every prompt it
// saw, and reports any prompt nobody told it to expect (and expectations never consumed).
// It knows nothing of the test framework: failures go to a settable callback.
#pragma once
#include "Operator.h"
#include <deque>
#include <functional>
#include <vector>

namespace ui {

enum class PromptKind { MsgBox, InputBox, ErrorDialog, ShowModal, ElegirArchivo, GuardarArchivo };

QString PromptKindName(PromptKind kind);

// One prompt the operator was shown. For an error dialog `style` holds the button set and
// `routine` the routine name; for a modal form `prompt` is the form's name.
struct SeenPrompt {
    PromptKind kind = PromptKind::MsgBox;
    QString prompt;
    int style = 0;
    QString title;
    QString routine;
};

class ScriptedOperator : public Operator {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    // Default failure handler: throw std::logic_error with the message.
    ScriptedOperator();

    // Expectations are consumed in order. `contains` (when not empty) must occur in the prompt
    // (the form's name for ShowModal).
    ScriptedOperator& ExpectMsgBox(int answer, const QString& contains = QString());
    ScriptedOperator& ExpectInputBox(const QString& answer, const QString& contains = QString());
    ScriptedOperator& ExpectErrorDialog(int answer, const QString& contains = QString());
    // The open-file dialog answers the path ("" as a cancel); `contains` is matched on its title.
    ScriptedOperator& ExpectElegirArchivo(const QString& path, const QString& contains = QString());
    // The save-file dialog answers the path ("" as a cancel); `contains` is matched on its title.
    ScriptedOperator& ExpectGuardarArchivo(const QString& path, const QString& contains = QString());
    // The several-files dialog answered with these paths (none: cancelled).
    ScriptedOperator& ExpectElegirArchivos(const QStringList& paths, const QString& contains = QString());
    ScriptedOperator& ExpectShowModal(int answer, const QString& name = QString());
    // The form's own function runs (it must not wait for a person) and its result is the answer.
    ScriptedOperator& ExpectShowModalRun(const QString& name = QString());
    // The test acts on the form (sets its state) and gives the result.
    ScriptedOperator& ExpectShowModalWith(const QString& name, std::function<int(QWidget* form)> act);

    void SetFailureHandler(FailureHandler handler);

    const std::vector<SeenPrompt>& Seen() const { return seen_; }
    const SeenPrompt& LastSeen() const;  // fails (through the handler) when nothing was seen
    int PendingCount() const { return static_cast<int>(queue_.size()); }
    // Describes the expectations still waiting, one per line.
    QString PendingDescription() const;
    // Reports (through the failure handler) when expectations are left; true when none are.
    bool CheckAllConsumed();
    // Forgets the queue and the record.
    void Reset();

    int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) override;
    QString InputBox(const QString& prompt, const QString& title = QString(),
                     const QString& defaultText = QString()) override;
    int ErrorDialog(const vb::VbError& error, int buttons, const QString& routine,
                    const QString& title) override;
    int ShowModal(const QString& name, QWidget* form, const std::function<int()>& run) override;
    QString ElegirArchivo(const QString& filtro, const QString& titulo) override;
    QString GuardarArchivo(const QString& filtro, const QString& titulo, const QString& nombre) override;
    QStringList ElegirArchivos(const QString& filtro, const QString& titulo) override;

private:
    struct Expectation {
        PromptKind kind;
        QString contains;
        int answer = 0;
        QString text;
        bool runForm = false;
        std::function<int(QWidget*)> act;
    };

    // Takes the front expectation when it matches `seen`; otherwise reports and returns false.
    bool Take(const SeenPrompt& seen, Expectation& out);
    void Fail(const QString& message);

    std::deque<Expectation> queue_;
    std::vector<SeenPrompt> seen_;
    FailureHandler onFailure_;
};

// Installs an operator for a scope and restores the previous one when it ends.
class ScopedOperator {
public:
    explicit ScopedOperator(Operator& op);
    ~ScopedOperator();
    ScopedOperator(const ScopedOperator&) = delete;
    ScopedOperator& operator=(const ScopedOperator&) = delete;

private:
    Operator* previous_;
};

}  // namespace ui
