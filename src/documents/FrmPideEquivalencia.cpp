// The unit equivalence prompt: Enter accepts, Escape cancels, F5 looks up the unit.
#include "documents/FrmPideEquivalencia.h"
#include "common/UtilObjetos.h"
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Each widget gets this dialog as parent, directly or through a layout, so Qt deletes them with
// it. The handlers are connected last because FilaBotones only fills in cmdAceptar and cmdCancelar
// when the button row is built.
FrmPideEquivalencia::FrmPideEquivalencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPideEquivalencia"));
    setWindowTitle(QStringLiteral("Equivalencia"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    lblArticulo = new ui::Label(this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    lblArticulo->SetCaption(QStringLiteral("Artículo:"));
    lblArticulo->setAlignment(Qt::AlignCenter);
    QFont f = lblArticulo->font();
    f.setBold(true);
    f.setPointSize(12);
    lblArticulo->setFont(f);
    lblArticulo->setStyleSheet(QStringLiteral("color: #000080"));
    v->addWidget(lblArticulo);
    auto* form = new QFormLayout();
    txtUD = new ui::TextBox(this);
    txtUD->setObjectName(QStringLiteral("txtUD"));
    txtUD->SetMaxLength(4);
    cmdConsultar = new QPushButton(QStringLiteral("…"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    // A push button with auto-default on takes Enter as a click while it has the focus. With it
    // off, the key goes on to keyPressEvent, which accepts the dialog.
    cmdConsultar->setAutoDefault(false);
    auto* ud = new QHBoxLayout();
    ud->addWidget(txtUD);
    ud->addWidget(cmdConsultar);
    form->addRow(QStringLiteral("UD:"), ud);
    // No length limit: a limit would cut a proposal of five or more digits.
    txtEquiv = new ui::TextBox(this);
    txtEquiv->setObjectName(QStringLiteral("txtEquiv"));
    form->addRow(QStringLiteral("Equivalencia"), txtEquiv);
    v->addLayout(form);
    v->addWidget(FilaBotones(this,
                             {{&cmdAceptar, QStringLiteral("Aceptar"), QStringLiteral("cmdAceptar")},
                              {&cmdCancelar, QStringLiteral("Cancelar"), QStringLiteral("cmdCancelar")}},
                             false));
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    // The whole proposal is selected on entry, so the first key typed replaces it.
    connect(txtEquiv, &ui::TextBox::GotFocus, this, [this] { txtEquiv->selectAll(); });
}

// Checks the unit first and the quantity second. A failed check shows its message and returns with
// the dialog still open and UD and Equiv untouched, so the two fields change only when both values
// pass.
void FrmPideEquivalencia::cmdAceptar_Click() {
    if (!ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_TA_Unidad"), txtUD->Text().trimmed(),
                                       QStringLiteral("IDUNIDAD"))) {
        ui::MsgBox(QStringLiteral("La unidad de medida informada es incorrecta!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
        return;
    }
    // Only the form of the text is tested; Equiv receives the text itself, so converting it to a
    // number is left to the caller.
    if (!vb::IsNumeric(vb::Variant(txtEquiv->Text()))) {
        ui::MsgBox(QStringLiteral("La equivalencia informada es incorrecta!!!"), ui::vbInformation,
                   QStringLiteral("Aviso al Usuario"));
        return;
    }
    UD = txtUD->Text();
    Equiv = txtEquiv->Text();
    hide();
}

// The fields outlive the modal loop and may still hold the values of an earlier acceptance, so
// both are emptied before the dialog hides.
void FrmPideEquivalencia::cmdCancelar_Click() {
    UD.clear();
    Equiv.clear();
    hide();
}

// Works through the shared query object: CampoDevuelto names the column to bring back and has to
// be set before ConsultaSearch, and ValorDevuelto is read after it. The result replaces the text
// of the unit box and is checked like a typed one on accepting.
void FrmPideEquivalencia::cmdConsultar_Click() {
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = QStringLiteral("Idunidad");
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    consulta.ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), devueltos, QString(), busqueda, condicion, QString(), false);
    txtUD->SetText(vb::CStr(consulta.ValorDevuelto).trimmed());
}

void FrmPideEquivalencia::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdAceptar_Click(); return;
    // QDialog's own Escape handling would reject without touching UD and Equiv; going through
    // cmdCancelar_Click empties them.
    case Qt::Key_Escape: cmdCancelar_Click(); return;
    case Qt::Key_F5: cmdConsultar_Click(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void FrmPideEquivalencia::Mostrar() {
    // exec() returns once a handler hides the dialog. Since hide() sets no result code, acceptance
    // shows in UD and Equiv and not in the value exec() returns.
    ui::Op().ShowModal(QStringLiteral("FrmPideEquivalencia"), this, [this] { return exec(); });
}
