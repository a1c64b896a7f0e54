#include "FrmCotiz.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

FrmCotiz::FrmCotiz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCotiz"));
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    CmbMoneda = new ui::ComboBox(this);
    CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    CmbMoneda->SetStyle(ui::vbComboDropdownList);
    TxtCantidad = new ui::TextBox(this);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    TxtCotiz = new ui::TextBox(this);
    TxtCotiz->setObjectName(QStringLiteral("TxtCotiz"));
    txtImporte = new ui::TextBox(this);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    form->addRow(QStringLiteral("Moneda"), CmbMoneda);
    form->addRow(QStringLiteral("Cantidad"), TxtCantidad);
    form->addRow(QStringLiteral("Cotización"), TxtCotiz);
    form->addRow(QStringLiteral("Importe"), txtImporte);
    v->addLayout(form);
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdCancelar, QStringLiteral("[ESC] &Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    Form_Load();
}

void FrmCotiz::Form_Load() {
    CmbMoneda->Clear();
    QString sql = QStringLiteral("SELECT Descripcion FROM TA_MONEDAS ORDER BY CODIGO");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        CmbMoneda->AddItem(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed());
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
    if (CmbMoneda->ListCount() > 0) CmbMoneda->SetListIndex(0);
}

void FrmCotiz::CmdAceptar_Click() {
    const QString cotiz = TxtCotiz->Text();
    if (!UtilTexto().EsNumerico(cotiz)) {
        ui::MsgBox(QStringLiteral("El campo cotización debe ser numérico"), ui::vbCritical, QStringLiteral("Aviso al operador"));
        return;
    }
    const vb::Currency tasa = UtilTexto().TextoACurrency(cotiz);
    if (tasa == vb::Currency()) {
        ui::MsgBox(QStringLiteral("La cotización no puede ser un Cero (0)"), ui::vbCritical,
                   QStringLiteral("Aviso al operador"));
        return;
    }
    const vb::Currency importe = UtilTexto().TextoACurrency(TxtCantidad->Text()) * tasa;
    txtImporte->SetText(ModGlobal::FmtMoneda(vb::CStr(importe), vb::Variant(-1), false));
    Moneda = CmbMoneda->ListIndex() + 1;
    Cotizacion = cotiz;
    hide();
}

void FrmCotiz::CmdCancelar_Click() {
    Cancelo = true;
    hide();
}

void FrmCotiz::reject() { CmdCancelar_Click(); }

void FrmCotiz::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        CmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmCotiz::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmCotiz"), this, [this] { return exec(); });
}
