// The pending-order filter: point of sale, number and letter of the order looked for.
#include "documents/FrmFiltroOCPend.h"
#include "common/UtilObjetos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

enum { Sucursal, Numero, Letra };

bool SoloDigitos(const QString& t) { return QRegularExpression(QStringLiteral("^[0-9]+$")).match(t).hasMatch(); }

// A number gets leading zeros up to the width; an empty text or one that is not a number stays.
QString ConCeros(const QString& t, int ancho) {
    const QString s = t.trimmed();
    return SoloDigitos(s) && s.size() < ancho ? s.rightJustified(ancho, QLatin1Char('0')) : t;
}

}  // namespace

FrmFiltroOCPend::FrmFiltroOCPend(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroOCPend"));
    setWindowTitle(QStringLiteral("Filtro de OCs Pendientes"));
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Numero Comprobante:"), this));
    const char* campos[] = {"SUCURSAL", "NUMERO", "LETRA"};
    const int largos[] = {4, 8, 1};
    for (int i = 0; i < 3; ++i) {
        auto* t = new ui::TextBox(this);
        t->SetDataField(QString::fromLatin1(campos[i]));
        t->SetMaxLength(largos[i]);
        connect(t, &ui::TextBox::KeyDown, this, [this, i](int& k, int) { TxtFields_KeyDown(i, k); });
        TxtFields[static_cast<size_t>(i)] = t;
        fila->addWidget(t);
    }
    QDialogButtonBox* botones = FilaBotones(
        this, {{&cmdOK, QStringLiteral("OK"), QString()}, {&cmdCancel, QStringLiteral("X"), QString()}}, true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(fila);
    v->addWidget(botones);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void FrmFiltroOCPend::Form_Load() {
    Whr.clear();
    if (DesdeVentas) setWindowTitle(QStringLiteral("Ingrese el pedido buscado"));
}

void FrmFiltroOCPend::TxtFields_KeyDown(int Index, int& KeyCode) {
    if (KeyCode != ui::vbKeyReturn) return;
    ui::TextBox* t = TxtFields[static_cast<size_t>(Index)];
    if (Index == Sucursal) t->SetText(ConCeros(t->Text(), 4));
    if (Index == Numero) t->SetText(ConCeros(t->Text(), 8));
    focusNextChild();
}

void FrmFiltroOCPend::cmdOK_Click() {
    const QString suc = TxtFields[Sucursal]->Text().trimmed();
    const QString nro = TxtFields[Numero]->Text().trimmed();
    const QString letra = TxtFields[Letra]->Text().trimmed();
    if ((!suc.isEmpty() && !SoloDigitos(suc)) || (!nro.isEmpty() && !SoloDigitos(nro)) ||
        (!letra.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Za-z]$")).match(letra).hasMatch())) {
        ui::MsgBox(QStringLiteral("El punto de venta y el número deben ser numéricos y la letra una sola letra"),
                   ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    Whr.clear();
    if (!suc.isEmpty() && letra.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe informar la letra"), ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    TxtFields[Sucursal]->SetText(ConCeros(TxtFields[Sucursal]->Text(), 4));
    TxtFields[Numero]->SetText(ConCeros(TxtFields[Numero]->Text(), 8));
    const char* expresiones[] = {"SUBSTRING(IDCOMPROBANTE,1,4)", "SUBSTRING(IDCOMPROBANTE,5,8)",
                                 "SUBSTRING(IDCOMPROBANTE,13,1)"};
    for (int i = 0; i < 3; ++i) {
        const QString t = TxtFields[static_cast<size_t>(i)]->Text().trimmed();
        if (!t.isEmpty())
            Whr += QStringLiteral(" and ") + QLatin1String(expresiones[i]) + QStringLiteral("=") +
                   ModGlobal::LiteralSQL(t) + QStringLiteral(" ");
    }
    hide();
    accept();
}

void FrmFiltroOCPend::cmdCancel_Click() {
    Whr.clear();
    for (ui::TextBox* t : TxtFields) t->SetText(QString());
    hide();
    reject();
}
