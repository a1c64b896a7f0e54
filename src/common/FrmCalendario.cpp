// The date chooser: a calendar with Aceptar and Cancelar; a double click or Enter accepts.
#include "common/FrmCalendario.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Regional.h"
#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FrmCalendario::FrmCalendario(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCalendario"));
    setWindowTitle(QStringLiteral("Fecha"));
    Calendario = new QCalendarWidget(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    // FilaBotones receives the addresses of the two button pointers and fills them in, so it has
    // to run before the connect calls below.
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&CmdAceptar, QStringLiteral("&Aceptar"), QString(), true},
                                             {&CmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Calendario);
    v->addWidget(botones);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    // Goes straight to reject, so FechaElegida stays empty.
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Calendario, &QCalendarWidget::activated, this, [this] { CmdAceptar_Click(); });
}

void FrmCalendario::CmdAceptar_Click() {
    // The text is stored before accept() closes the dialog, because EligeFecha reads only
    // FechaElegida and ignores the result code.
    FechaElegida = Calendario->selectedDate().toString(vb::Regional().ShortDate);
    accept();
}

QString FrmCalendario::EligeFecha(const QString& Inicial) {
    FrmCalendario dlg;
    // Reading and writing use the same short-date pattern, so a chosen date can be passed back as
    // `Inicial`. An empty or unreadable text gives an invalid date and the calendar opens on
    // today.
    const QDate fecha = QDate::fromString(Inicial.trimmed(), vb::Regional().ShortDate);
    dlg.Calendario->setSelectedDate(fecha.isValid() ? fecha : QDate::currentDate());
    ui::Op().ShowModal(QStringLiteral("FrmCalendario"), &dlg, [&dlg] { return dlg.exec(); });
    return dlg.FechaElegida;
}
