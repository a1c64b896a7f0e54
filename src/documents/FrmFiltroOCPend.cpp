// The pending-order filter: point of sale, number and letter of the voucher looked for, and its
// type in the applied-voucher mode.
#include "documents/FrmFiltroOCPend.h"
#include "common/UtilObjetos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Indexes of TxtFields, and also of the parallel arrays in the constructor and in cmdOK_Click, so
// the order must match in all of them. Tipo stays last because the loops from Sucursal to Letra
// leave it out.
enum { Sucursal, Numero, Letra, Tipo };

// The plus sign makes an empty text fail, so callers that allow an empty box test for that first.
bool SoloDigitos(const QString& t) { return QRegularExpression(QStringLiteral("^[0-9]+$")).match(t).hasMatch(); }

// A number gets leading zeros up to the width; an empty text or one that is not a number stays.
QString ConCeros(const QString& t, int ancho) {
    // At width 4, " 12 " becomes "0012"; "1A" and a text already at the width come back exactly as
    // given, surrounding spaces included.
    const QString s = t.trimmed();
    return SoloDigitos(s) && s.size() < ancho ? s.rightJustified(ancho, QLatin1Char('0')) : t;
}

}  // namespace

// This title is also the switch for the applied-voucher mode: Form_Activate compares the window
// title with it, so the window must carry it exactly when shown.
const QString FrmFiltroOCPend::kTituloAplicado = QStringLiteral("INGRESE EL NUMERO DE COMPROBANTE APLICADO");

FrmFiltroOCPend::FrmFiltroOCPend(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroOCPend"));
    setWindowTitle(QStringLiteral("Filtro de OCs Pendientes"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    const char* campos[] = {"SUCURSAL", "NUMERO", "LETRA", "TC"};
    // The lengths 4, 8 and 1 are the widths of the three parts of IDCOMPROBANTE that cmdOK_Click
    // compares; the last 4 fits the longest type, TKFC.
    const int largos[] = {4, 8, 1, 4};
    for (int i = 0; i < 4; ++i) {
        auto* t = new ui::TextBox(this);
        t->SetDataField(QString::fromLatin1(campos[i]));
        t->SetMaxLength(largos[i]);
        t->setObjectName(QStringLiteral("TxtFields%1").arg(i));
        connect(t, &ui::TextBox::KeyDown, this, [this, i](int& k, int) { TxtFields_KeyDown(i, k); });
        TxtFields[static_cast<size_t>(i)] = t;
    }
    lblTitulo[0] = new QLabel(QStringLiteral("Tipo de  Comprobante:"), this);
    lblTitulo[1] = new QLabel(QStringLiteral("( FC / ND / TK / TKFC )"), this);
    lblTitulo[4] = new QLabel(QStringLiteral("Numero Comprobante:"), this);
    auto* grilla = new QGridLayout;
    grilla->addWidget(lblTitulo[0], 0, 0);
    grilla->addWidget(TxtFields[Tipo], 0, 1);
    grilla->addWidget(lblTitulo[1], 0, 2, 1, 2);
    grilla->addWidget(lblTitulo[4], 1, 0);
    for (int i = Sucursal; i <= Letra; ++i) grilla->addWidget(TxtFields[static_cast<size_t>(i)], 1, 1 + i);
    // FilaBotones stores the new buttons through these addresses, so the connections below must
    // come after it.
    QDialogButtonBox* botones = FilaBotones(
        this, {{&cmdOK, QStringLiteral("OK"), QString()}, {&cmdCancel, QStringLiteral("X"), QString()}}, true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grilla);
    v->addWidget(botones);
    // The type goes first where it shows.
    setTabOrder(TxtFields[Tipo], TxtFields[Sucursal]);
    setTabOrder(TxtFields[Sucursal], TxtFields[Numero]);
    setTabOrder(TxtFields[Numero], TxtFields[Letra]);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// showEvent does not run this. With DesdeVentas set it replaces the title, so a title that selects
// the applied mode has to be set after this call.
void FrmFiltroOCPend::Form_Load() {
    Whr.clear();
    if (DesdeVentas) setWindowTitle(QStringLiteral("Ingrese el pedido buscado"));
}

// Decided afresh on each show: the type and its labels appear only in the applied mode, where the
// type returns to FC whatever was typed before.
void FrmFiltroOCPend::Form_Activate() {
    const bool aplicado = windowTitle() == kTituloAplicado;
    for (QWidget* c : {static_cast<QWidget*>(TxtFields[Tipo]), static_cast<QWidget*>(lblTitulo[0]),
                       static_cast<QWidget*>(lblTitulo[1])})
        c->setVisible(aplicado);
    if (aplicado) TxtFields[Tipo]->SetText(QStringLiteral("FC"));
}

void FrmFiltroOCPend::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void FrmFiltroOCPend::closeEvent(QCloseEvent* e) {
    // The close box is turned into a cancel, so it too empties the filter; ignoring the event
    // keeps Qt from closing the window by itself.
    e->ignore();
    cmdCancel_Click();
}

void FrmFiltroOCPend::keyPressEvent(QKeyEvent* e) {
    // A focused button takes Enter itself; from a box it has already moved the focus on.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // QDialog would answer Enter by clicking its default button, confirming the filter while
        // the operator is only moving between boxes.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmFiltroOCPend::TxtFields_KeyDown(int Index, int& KeyCode) {
    if (KeyCode != ui::vbKeyReturn) return;
    ui::TextBox* t = TxtFields[static_cast<size_t>(Index)];
    if (Index == Sucursal) t->SetText(ConCeros(t->Text(), 4));
    if (Index == Numero) t->SetText(ConCeros(t->Text(), 8));
    UtilControles::SiguienteCampo(KeyCode, t);
}

void FrmFiltroOCPend::cmdOK_Click() {
    const QString tipo = TxtFields[Tipo]->Text().trimmed();
    // An empty type passes, as it must when the box is hidden; the comparison is case-sensitive.
    // The type is only checked here and does not become part of Whr.
    if (!tipo.isEmpty() && !QStringList{"FC", "ND", "TK", "TKFC"}.contains(tipo)) {
        ui::MsgBox(QStringLiteral("TIPO DE COMPROBANTE INCORRECTO\r\nPOSIBLES VALORES\r\nFC / ND / TK / TKFC"),
                   ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    const QString suc = TxtFields[Sucursal]->Text().trimmed();
    const QString nro = TxtFields[Numero]->Text().trimmed();
    const QString letra = TxtFields[Letra]->Text().trimmed();
    if ((!suc.isEmpty() && !SoloDigitos(suc)) || (!nro.isEmpty() && !SoloDigitos(nro)) ||
        (!letra.isEmpty() && !QRegularExpression(QStringLiteral("^[A-Za-z]$")).match(letra).hasMatch())) {
        ui::MsgBox(QStringLiteral("El punto de venta y el número deben ser numéricos y la letra una sola letra"),
                   ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    // The refusals above leave Whr as it was, while the missing letter below leaves it empty. A
    // number on its own is accepted; only a point of sale demands the letter.
    Whr.clear();
    if (!suc.isEmpty() && letra.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe informar la letra"), ui::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    // Repeated here because OK can be clicked without pressing Enter in the boxes. The filter
    // compares fixed-width pieces, so 1 has to become 0001 to match.
    TxtFields[Sucursal]->SetText(ConCeros(TxtFields[Sucursal]->Text(), 4));
    TxtFields[Numero]->SetText(ConCeros(TxtFields[Numero]->Text(), 8));
    // SUBSTRING counts from 1: characters 1 to 4 are the point of sale, 5 to 12 the number and 13
    // the letter.
    const char* expresiones[] = {"SUBSTRING(IDCOMPROBANTE,1,4)", "SUBSTRING(IDCOMPROBANTE,5,8)",
                                 "SUBSTRING(IDCOMPROBANTE,13,1)"};
    // Each filled box adds one condition beginning with " and ", so Whr only fits behind an
    // existing WHERE condition. With all three boxes empty it stays empty and restricts nothing.
    for (int i = Sucursal; i <= Letra; ++i) {
        const QString t = TxtFields[static_cast<size_t>(i)]->Text().trimmed();
        if (!t.isEmpty())
            Whr += QStringLiteral(" and ") + QLatin1String(expresiones[i]) + QStringLiteral("=") +
                   ModGlobal::LiteralSQL(t) + QStringLiteral(" ");
    }
    hide();
    accept();
}

// Leaves Whr empty, as does an OK with blank boxes, so only the dialog's result tells the two
// apart. The type box keeps its text.
void FrmFiltroOCPend::cmdCancel_Click() {
    Whr.clear();
    for (int i = Sucursal; i <= Letra; ++i) TxtFields[static_cast<size_t>(i)]->SetText(QString());
    hide();
    reject();
}
