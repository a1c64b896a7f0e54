// The delivery data dialog: five boxes by data field, its accept checks and its keys.
#include "documents/FrmDatosReparto.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

struct Caja {
    const char* campo;
    const char* titulo;
    int largo;
};
constexpr Caja kCajas[] = {
    {"FechaEntrega", "Fecha estimada de entrega", 10},
    {"Lugar1", "Lugar de entrega", 100},
    {"Lugar2", "Patente", 100},
    {"Chofer", "Chofer Asignado:", 4},
    {"ZONA", "Zona:", 0},
};

}  // namespace

FrmDatosReparto::FrmDatosReparto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosReparto"));
    setWindowTitle(QStringLiteral("Datos de Entrega"));
    auto* grid = new QGridLayout(this);
    int fila = 0;
    for (const Caja& c : kCajas) {
        grid->addWidget(new QLabel(QString::fromUtf8(c.titulo), this), fila, 0);
        auto* t = new ui::TextBox(this);
        t->SetDataField(QString::fromLatin1(c.campo));
        t->SetMaxLength(c.largo);
        grid->addWidget(t, fila, 1);
        TxtFields.push_back(t);
        ++fila;
    }
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar [F2]"), this);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    grid->addWidget(CmdAceptar, fila, 0);
    grid->addWidget(CmdCancelar, fila, 1);
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void FrmDatosReparto::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmDatosReparto"), this, [this] { return exec(); });
}

void FrmDatosReparto::Form_Load() {
    Aceptar = false;
    for (size_t i = 0; i < 4; ++i) TxtFields[i]->SetText(TxtFields[i]->Text().trimmed());
}

void FrmDatosReparto::CmdAceptar_Click() {
    const QString fecha = TxtFields[0]->Text().trimmed();
    if (!fecha.isEmpty() && !vb::IsDate(vb::Variant(fecha))) {
        ui::Op().MsgBox(QStringLiteral("Fecha Incorrecta"), ui::vbInformation, QStringLiteral("Atención"));
        TxtFields[0]->setFocus();
        return;
    }
    if (ModGlobal::CfgEsSI(QStringLiteral("CHOFER_OBLIGATORIO_REPARTO")) && TxtFields[3]->Text().trimmed().isEmpty()) {
        ui::Op().MsgBox(QStringLiteral("Debe informar el chofer/reparto!"), ui::vbInformation, QStringLiteral("Aviso"));
        TxtFields[3]->setFocus();
        return;
    }
    Aceptar = true;
    accept();
}

void FrmDatosReparto::CmdCancelar_Click() {
    Aceptar = false;
    reject();
}

void FrmDatosReparto::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        CmdAceptar_Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        CmdCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
