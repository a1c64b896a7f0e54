// The one door through which the program talks to the operator: message boxes with VB's styles
// and answer numbers, input boxes, the error dialog with abort/retry/ignore, and modal forms.
// The program installs the Qt implementation; tests install ScriptedOperator.
#pragma once
#include "platform/vb/VbError.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// VB MsgBox styles (combine button set, icon and default button).
enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// VB MsgBox answers.
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class Operator {
public:
    virtual ~Operator() = default;
    virtual int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) = 0;
    // VB's InputBox: the typed text, or the empty text when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString()) = 0;
    // The error dialog: shows the error with the routine name; buttons is a MsgBox button set
    // (vbAbortRetryIgnore when the caller gives none). Answers vbAbort, vbRetry, vbIgnore, vbOK...
    virtual int ErrorDialog(const vb::VbError& error, int buttons, const QString& routine,
                            const QString& title) = 0;
    // Shows a form modally. `name` identifies it to scripted tests; `run` shows it and returns
    // its result code (the Qt implementation calls it; the scripted one answers from its queue
    // unless told to run it).
    virtual int ShowModal(const QString& name, QWidget* form, const std::function<int()>& run) = 0;
    // The open-file dialog: a file to read chosen under the filter ("Archivos de Texto (*.txt)")
    // and the title; the empty text when cancelled. Without a dialog of its own, nothing is chosen.
    virtual QString ElegirArchivo(const QString& filtro, const QString& titulo) {
        (void)filtro;
        (void)titulo;
        return QString();
    }
    // The save-file dialog: where to write a file, proposing `nombre`; the empty text when
    // cancelled. Without a dialog of its own, nothing is chosen.
    virtual QString GuardarArchivo(const QString& filtro, const QString& titulo, const QString& nombre) {
        (void)filtro;
        (void)titulo;
        (void)nombre;
        return QString();
    }
    // The same dialog choosing several files (an empty list when cancelled).
    virtual QStringList ElegirArchivos(const QString& filtro, const QString& titulo) {
        const QString uno = ElegirArchivo(filtro, titulo);
        return uno.isEmpty() ? QStringList() : QStringList{uno};
    }
};

Operator& Op();                 // the installed operator (the Qt one unless a test set another)
void SetOperator(Operator* op); // nullptr restores the default

// Shorthands used all over the program.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

}  // namespace ui

namespace ui {

// Button set and icon of the error dialog when the caller names none (abort, retry, ignore, critical).
constexpr int kErrorDialogButtons = vbAbortRetryIgnore | vbCritical;

// The operator a test installed, or nullptr while the default one is in use.
Operator* InstalledOperator();

// The error dialog's text: "Ha ocurrido el Siguiente Error (number) description".
QString ErrorDialogText(const vb::VbError& error);

// How many actions of the operator's own the running program has seen: a key or a mouse button
// pressed anywhere but in a message box. A fault told once can be told again once this moves:
// the operator is trying something new. The first call starts the count (0 until then, and
// always 0 without a QApplication, as in tests that answer through a ScriptedOperator).
long long AccionesOperador();

}  // namespace ui
