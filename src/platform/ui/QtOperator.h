// The operator as the running program sees it: Qt message boxes and input dialogs with VB's
// button sets, icons, default buttons and answer numbers.
#pragma once
#include "Operator.h"

namespace ui {

class QtOperator : public Operator {
public:
    int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) override;
    QString InputBox(const QString& prompt, const QString& title = QString(),
                     const QString& defaultText = QString()) override;
    int ErrorDialog(const vb::VbError& error, int buttons, const QString& routine,
                    const QString& title) override;
    int ShowModal(const QString& name, QWidget* form, const std::function<int()>& run) override;
    // A QFileDialog that opens in the folder of the file chosen last.
    QString ElegirArchivo(const QString& filtro, const QString& titulo) override;
    QString GuardarArchivo(const QString& filtro, const QString& titulo, const QString& nombre) override;
    QStringList ElegirArchivos(const QString& filtro, const QString& titulo) override;
};

}  // namespace ui
