// The utility library's date chooser: a small modal calendar that answers the chosen date as a
// short date of the regional settings, or an empty text when the operator closes it.
#pragma once
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class FrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendario(QWidget* parent = nullptr);

    QCalendarWidget* Calendario = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    // The date chosen, as short-date text; empty until Aceptar.
    QString FechaElegida;

    void CmdAceptar_Click();

    // Shows the chooser through the operator on `Inicial` (a short date; today when it is none)
    // and answers the chosen date, or "" when nothing was chosen.
    static QString EligeFecha(const QString& Inicial = QString());
};
