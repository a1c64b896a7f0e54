// The scripted operator: answers from its queue, records what it was shown, and reports every
// prompt that was not expected. Unexpected prompts answer 0 (no button: callers take it as abort).
#include "ScriptedOperator.h"
#include <QStringList>
#include <stdexcept>

namespace ui {

QString PromptKindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::MsgBox: return QStringLiteral("MsgBox");
    case PromptKind::InputBox: return QStringLiteral("InputBox");
    case PromptKind::ErrorDialog: return QStringLiteral("ErrorDialog");
    case PromptKind::ShowModal: return QStringLiteral("ShowModal");
    case PromptKind::ElegirArchivo: return QStringLiteral("ElegirArchivo");
    case PromptKind::GuardarArchivo: return QStringLiteral("GuardarArchivo");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

// The default handler throws, so a failed prompt leaves through the exception. The fallback
// answers after Fail are returned only under a handler that returns.
ScriptedOperator::ScriptedOperator() {
    onFailure_ = [](const QString& message) { throw std::logic_error(message.toStdString()); };
}

// The initializer follows the field order of Expectation: kind, contains, answer, text, runForm,
// act. Returning *this lets expectations be chained in the order they will be consumed.
ScriptedOperator& ScriptedOperator::ExpectMsgBox(int answer, const QString& contains) {
    queue_.push_back({PromptKind::MsgBox, contains, answer, {}, false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectInputBox(const QString& answer, const QString& contains) {
    queue_.push_back({PromptKind::InputBox, contains, 0, answer, false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectErrorDialog(int answer, const QString& contains) {
    queue_.push_back({PromptKind::ErrorDialog, contains, answer, {}, false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectElegirArchivo(const QString& path, const QString& contains) {
    queue_.push_back({PromptKind::ElegirArchivo, contains, 0, path, false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectGuardarArchivo(const QString& path, const QString& contains) {
    queue_.push_back({PromptKind::GuardarArchivo, contains, 0, path, false, {}});
    return *this;
}

// Packs the list into the single text field, one path per line, for ElegirArchivos to split again.
// The kind is the same as for the single-file dialog, so the queue does not tell the two apart.
ScriptedOperator& ScriptedOperator::ExpectElegirArchivos(const QStringList& paths, const QString& contains) {
    queue_.push_back({PromptKind::ElegirArchivo, contains, 0, paths.join(QLatin1Char('\n')), false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectShowModal(int answer, const QString& name) {
    queue_.push_back({PromptKind::ShowModal, name, answer, {}, false, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectShowModalRun(const QString& name) {
    queue_.push_back({PromptKind::ShowModal, name, 0, {}, true, {}});
    return *this;
}

ScriptedOperator& ScriptedOperator::ExpectShowModalWith(const QString& name, std::function<int(QWidget*)> act) {
    queue_.push_back({PromptKind::ShowModal, name, 0, {}, false, std::move(act)});
    return *this;
}

// An empty handler is allowed: Fail then reports nothing and callers go on with their fallback
// answers.
void ScriptedOperator::SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

void ScriptedOperator::Fail(const QString& message) {
    if (onFailure_) onFailure_(message);
}

// The reference points into seen_, so it holds only until the next prompt is recorded or Reset is
// called. With nothing seen, a handler that returns leaves the caller with a blank static prompt.
const SeenPrompt& ScriptedOperator::LastSeen() const {
    static const SeenPrompt none;
    if (seen_.empty()) {
        // Fail is not const, hence the cast.
        const_cast<ScriptedOperator*>(this)->Fail(QStringLiteral("no prompt was shown"));
        return none;
    }
    return seen_.back();
}

QString ScriptedOperator::PendingDescription() const {
    QStringList lines;
    for (const Expectation& e : queue_)
        lines << PromptKindName(e.kind) + (e.contains.isEmpty() ? QString() : " containing \"" + e.contains + "\"");
    return lines.join('\n');
}

// The queue is left as it was, so the same expectations are reported again on a second call.
bool ScriptedOperator::CheckAllConsumed() {
    if (queue_.empty()) return true;
    Fail(QStringLiteral("expected prompts never shown:\n") + PendingDescription());
    return false;
}

// The failure handler stays in place.
void ScriptedOperator::Reset() {
    queue_.clear();
    seen_.clear();
}

// Every prompt method goes through here. The prompt is recorded before any check, so Seen() also
// holds the unexpected ones.
bool ScriptedOperator::Take(const SeenPrompt& seen, Expectation& out) {
    seen_.push_back(seen);
    QString shown = PromptKindName(seen.kind) + " \"" + seen.prompt + "\"" +
                    (seen.title.isEmpty() ? QString() : " titled \"" + seen.title + "\"");
    if (queue_.empty()) {
        Fail("unexpected prompt: " + shown);
        return false;
    }
    const Expectation& front = queue_.front();
    // Only the front is compared, which enforces the order. An empty contains matches any prompt
    // of the right kind. On a mismatch the expectation stays queued, so a later matching prompt
    // can still take it.
    if (front.kind != seen.kind || !seen.prompt.contains(front.contains)) {
        Fail("unexpected prompt: " + shown + "; the next expected was " + PromptKindName(front.kind) +
             (front.contains.isEmpty() ? QString() : " containing \"" + front.contains + "\""));
        return false;
    }
    // Moved out before pop_front destroys the element; front refers to that element and must not
    // be used after this.
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

int ScriptedOperator::MsgBox(const QString& prompt, int style, const QString& title) {
    Expectation e;
    if (!Take({PromptKind::MsgBox, prompt, style, title, {}}, e)) return 0;
    return e.answer;
}

QString ScriptedOperator::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Expectation e;
    if (!Take({PromptKind::InputBox, prompt, 0, title, {}}, e)) return QString();
    return e.text;
}

// The text matched is the full dialog text, number included, so an expectation containing "(53)"
// matches error 53.
int ScriptedOperator::ErrorDialog(const vb::VbError& error, int buttons, const QString& routine,
                                  const QString& title) {
    Expectation e;
    if (!Take({PromptKind::ErrorDialog, ErrorDialogText(error), buttons, title, routine}, e)) return 0;
    return e.answer;
}

// The dialog title goes into the prompt field, because that is what Take matches on, and the
// filter is recorded in the title field.
QString ScriptedOperator::ElegirArchivo(const QString& filtro, const QString& titulo) {
    Expectation e;
    if (!Take({PromptKind::ElegirArchivo, titulo, 0, filtro, {}}, e)) return QString();
    return e.text;
}

QString ScriptedOperator::GuardarArchivo(const QString& filtro, const QString& titulo, const QString& nombre) {
    (void)nombre;
    Expectation e;
    if (!Take({PromptKind::GuardarArchivo, titulo, 0, filtro, {}}, e)) return QString();
    return e.text;
}

QStringList ScriptedOperator::ElegirArchivos(const QString& filtro, const QString& titulo) {
    Expectation e;
    if (!Take({PromptKind::ElegirArchivo, titulo, 0, filtro, {}}, e)) return {};
    // "a.txt\nb.txt" gives two paths. Skipping empty parts turns the empty text of a cancel into
    // an empty list instead of a list with one empty path.
    return e.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The answer comes from the first that applies: the test's own function, then the form's run
// function, then the fixed number. The form is touched only in the first two cases.
int ScriptedOperator::ShowModal(const QString& name, QWidget* form, const std::function<int()>& run) {
    Expectation e;
    if (!Take({PromptKind::ShowModal, name, 0, QString(), {}}, e)) return 0;
    if (e.act) return e.act(form);
    if (e.runForm) return run ? run() : 0;
    return e.answer;
}

// The previous operator is read in the initializer, before SetOperator replaces it. It is nullptr
// when the default was in use, and restoring nullptr brings the default back. The operator is not
// owned and must outlive the scope; nested scopes must end in reverse order.
ScopedOperator::ScopedOperator(Operator& op) : previous_(InstalledOperator()) { SetOperator(&op); }

ScopedOperator::~ScopedOperator() { SetOperator(previous_); }

}  // namespace ui
