// The operator of kr-db's subcommands that run the program's own routines: the tool has no
// windows, so what the program would show goes to the given stream (standard error), a question
// takes its first answer and an error dialog aborts the routine.
#pragma once
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QTextStream>

namespace krdb {

class OperadorConsola : public ui::Operator {
public:
    explicit OperadorConsola(QTextStream& s) : s_(s) {}
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        s_ << (title.isEmpty() ? QString() : title + ": ") << prompt << "\n";
        s_.flush();
        switch (style & 7) {
        case ui::vbYesNo: case ui::vbYesNoCancel: return ui::vbYes;
        case ui::vbRetryCancel: return ui::vbCancel;
        case ui::vbAbortRetryIgnore: return ui::vbAbort;
        default: return ui::vbOK;
        }
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    int ErrorDialog(const vb::VbError& error, int, const QString& routine, const QString&) override {
        s_ << (routine.isEmpty() ? QString() : routine + ": ") << ui::ErrorDialogText(error) << "\n";
        s_.flush();
        return ui::vbAbort;
    }
    int ShowModal(const QString&, QWidget*, const std::function<int()>&) override { return 0; }

private:
    QTextStream& s_;
};

}  // namespace krdb
