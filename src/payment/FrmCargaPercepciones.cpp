/*
 * Lets the operator build a list of provinces with one amount per province code and hands back the
 * sum. Instancia builds the dialog and fills the province combo once; Mostrar then only shows it.
 * Amounts stay in the list as typed text and are read again through Importe when CmdAceptar_Click
 * adds them up. Aceptar sets pTotalPercepciones and pAcepto, while Cancelar, Escape and the close
 * button only clear pAcepto. Both routes hide the dialog, which ends exec() and leaves the lines
 * in place for the next opening.
 */
#include "FrmCargaPercepciones.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using vb::Currency;

namespace {

// Owned here: created by Instancia, deleted by ReleaseInstance, null in between.
FrmCargaPercepciones* g_instancia = nullptr;

const QString kAviso = QStringLiteral("Aviso al operador!!!");

// The amount of a typed text as the runtime reads it (a period as decimal separator, up to the
// first character that is no part of a number); false when it is beyond the money range.
bool Importe(const QString& texto, Currency& importe) {
    // "12.50 x" reads as 12.5, and a text with no leading number reads as 0, which is still a true
    // result. The finite test comes before the conversion because an infinite or NaN value has no
    // Currency equivalent.
    const double v = vb::Val(texto);
    if (!std::isfinite(v) || std::fabs(v) > Currency::Max().ToDouble()) return false;
    importe = Currency::FromDouble(v);
    return true;
}

// Returns nothing, so the void click handlers can show the message and leave in one statement,
// "return Excede();".
void Excede() {
    ui::MsgBox(QStringLiteral("El importe excede el máximo permitido."), ui::vbCritical, kAviso);
}

}  // namespace

FrmCargaPercepciones& FrmCargaPercepciones::Instancia() {
    if (!g_instancia) {
        g_instancia = new FrmCargaPercepciones();
        // Loading happens here and not in the constructor or Mostrar, so the provinces are read
        // from the database once per instance. A province added to the table later shows up only
        // after ReleaseInstance and a new Instancia.
        g_instancia->Form_Load();
    }
    return *g_instancia;
}

void FrmCargaPercepciones::ReleaseInstance() {
    delete g_instancia;
    // Without the reset a later Instancia would return the deleted dialog instead of building a
    // new one.
    g_instancia = nullptr;
}

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCargaPercepciones"));
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout();
    CmbProvincias = new ui::ComboBox(this);
    CmbProvincias->setObjectName(QStringLiteral("CmbProvincias"));
    CmbProvincias->SetStyle(ui::vbComboDropdownList);
    CmbProvincias->setMinimumContentsLength(30);
    CmbProvincias->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtImporte = new ui::TextBox(this);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    txtImporte->setAlignment(Qt::AlignRight);
    imgAgregar = new ui::Label(this);
    imgAgregar->setObjectName(QStringLiteral("imgAgregar"));
    imgAgregar->SetCaption(QStringLiteral("[+]"));
    imgAgregar->setToolTip(QStringLiteral("Agregar Item"));
    imgAgregar->setCursor(Qt::PointingHandCursor);
    imgEliminar = new ui::Label(this);
    imgEliminar->setObjectName(QStringLiteral("imgEliminar"));
    imgEliminar->SetCaption(QStringLiteral("[-]"));
    imgEliminar->setToolTip(QStringLiteral("Eliminar Item"));
    imgEliminar->setCursor(Qt::PointingHandCursor);
    fila->addWidget(CmbProvincias, 1);
    fila->addWidget(txtImporte);
    fila->addWidget(imgAgregar);
    fila->addWidget(imgEliminar);
    v->addLayout(fila);
    LstPercepciones = new QTreeWidget(this);
    LstPercepciones->setObjectName(QStringLiteral("LstPercepciones"));
    LstPercepciones->setRootIsDecorated(false);
    LstPercepciones->setHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Descripcion"),
                                      QStringLiteral("Percepcion")});
    LstPercepciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(LstPercepciones, 1);
    // FilaBotones fills CmdAceptar and CmdCancelar through the addresses given, so it must run
    // before the connections below use them.
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdCancelar, QStringLiteral("&Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(imgAgregar, &ui::Label::Click, this, [this] { imgAgregar_Click(); });
    connect(imgEliminar, &ui::Label::Click, this, [this] { imgEliminar_Click(); });
    connect(txtImporte, &ui::TextBox::KeyPress, this, [this](int& k) { txtImporte_KeyPress(k); });
    // Key preview: the dialog sees F2 before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(560, 300);
}

void FrmCargaPercepciones::Form_Load() {
    kTexto.PreparaFormulario(this, 0);
    LlenarComboProvincias();
}

// Clearing, opening and reading are separate trapped steps, and an error in one of them brings up
// a dialog whose answer goes back to RunTrapped. The recordset is declared outside the steps
// because they share it and it is closed after them.
void FrmCargaPercepciones::LlenarComboProvincias() {
    ado::Recordset rs;
    const std::vector<vb::TrappedStep> pasos{
        {"limpia", [this] { CmbProvincias->Clear(); }},
        {"abre",
         [&rs] {
             QString sql = QStringLiteral("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION");
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {"lee",
         [this, &rs] {
             // The State test keeps the loop off a recordset that never opened. MoveNext at the
             // end of each turn is what lets it finish.
             while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                 // The code rides at the end of the item text, pushed far to the right by the
                 // blanks; imgAgregar_Click cuts both parts out again. Changing the 200 here means
                 // changing the cut there.
                 CmbProvincias->AddItem(kTexto.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value) +
                                        QString(200, QLatin1Char(' ')) +
                                        kTexto.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value));
                 rs.MoveNext();
             }
         }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return kTexto.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("LlenarComboProvincias()"));
    });
    ModGlobal::gDB->CierraRecordset(rs);
    // Starts with no province chosen, so an amount cannot be added to the first one by accident.
    CmbProvincias->SetListIndex(-1);
}

// Checks the province, then the money range, then for zero, and leaves both inputs untouched when
// it refuses. An empty amount reads as 0 and is refused; a negative one is accepted and lowers the
// total.
void FrmCargaPercepciones::imgAgregar_Click() {
    if (CmbProvincias->ListIndex() == -1) {
        ui::MsgBox(QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"), ui::vbCritical,
                   kAviso);
        return;
    }
    const QString texto = txtImporte->Text();
    Currency importe;
    if (!Importe(texto, importe)) return Excede();
    if (vb::Val(texto) == 0) {
        ui::MsgBox(QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"), ui::vbCritical,
                   kAviso);
        return;
    }
    const QString item = CmbProvincias->List(CmbProvincias->ListIndex());
    // For "Salta", 200 blanks and "A", the last 4 characters are "   A", giving "A", and the first
    // 200 trim to "Salta". This works for codes of up to 4 characters; a longer one would lose its
    // beginning.
    const QString codigo = item.right(4).trimmed();
    QTreeWidgetItem* linea = nullptr;
    // Looks for a line that already has this code, ignoring case, and stops at the first. A second
    // entry for a province therefore replaces its amount: 100 followed by 50 leaves one line with
    // 50, not 150.
    for (int i = 0; i < LstPercepciones->topLevelItemCount() && !linea; ++i)
        if (LstPercepciones->topLevelItem(i)->text(0).trimmed().compare(codigo, Qt::CaseInsensitive) == 0)
            linea = LstPercepciones->topLevelItem(i);
    if (!linea) {
        // Passing the list as parent appends the line to it and makes the list its owner.
        linea = new QTreeWidgetItem(LstPercepciones);
        linea->setText(0, codigo);
        linea->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    linea->setText(1, item.left(200).trimmed());
    // Kept exactly as typed; CmdAceptar_Click parses it with the same Importe function, so both
    // places read the same number.
    linea->setText(2, texto);
    CmbProvincias->SetListIndex(-1);
    txtImporte->SetText(QString());
}

void FrmCargaPercepciones::imgEliminar_Click() {
    QTreeWidgetItem* linea = LstPercepciones->currentItem();
    // A tree can have a current item that is not selected, so both are tested before a line is
    // offered for deletion.
    if (!linea || !linea->isSelected()) {
        ui::MsgBox(QStringLiteral("Debe seleccionar un item para poder eliminarlo"), ui::vbCritical,
                   QStringLiteral("Aviso al Operador!!!"));
        return;
    }
    // Deleting the item also takes it out of the list, so no separate removal is needed. An answer
    // other than Yes changes nothing.
    if (ui::MsgBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), ui::vbQuestion | ui::vbYesNo,
                   QString()) == ui::vbYes)
        delete linea;
}

// The results are written only after the whole list has been added up. If a line or the running
// sum is out of range, the dialog stays open with pTotalPercepciones and pAcepto as they were. An
// empty list is accepted with a total of zero.
void FrmCargaPercepciones::CmdAceptar_Click() {
    Currency suma;
    for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i) {
        Currency importe;
        if (!Importe(LstPercepciones->topLevelItem(i)->text(2), importe)) return Excede();
        // The sum is tried in double first, because two amounts that each fit can exceed the
        // Currency maximum together. Only a sum within range reaches the Currency addition.
        const double total = suma.ToDouble() + importe.ToDouble();
        if (std::fabs(total) > Currency::Max().ToDouble()) return Excede();
        suma += importe;
    }
    pTotalPercepciones = suma;
    pAcepto = true;
    hide();
}

void FrmCargaPercepciones::CmdCancelar_Click() {
    // The total of the last accepted use stays in pTotalPercepciones, so pAcepto has to be read
    // before the total is taken. Lines added or deleted since then are not undone.
    pAcepto = false;
    hide();
}

void FrmCargaPercepciones::CmbProvincias_KeyPress(int& KeyAscii) {
    // Called from eventFilter, which picks out Return on the combo.
    if (KeyAscii == ui::vbKeyReturn) vb::RunIgnoringErrors({[this] { txtImporte->setFocus(); }});
}

void FrmCargaPercepciones::txtImporte_KeyPress(int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    // The focus goes back to the provinces even when imgAgregar_Click refused the amount, since a
    // refusal is a normal return. With a valid amount this gives a keyboard loop: province,
    // Return, amount, Return, next province.
    vb::RunIgnoringErrors({[this] { imgAgregar_Click(); }, [this] { CmbProvincias->setFocus(); }});
}

void FrmCargaPercepciones::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == ui::vbKeyF2) CmdAceptar_Click();
}

void FrmCargaPercepciones::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmCargaPercepciones"), this, [this] { return exec(); });
}

// Escape and the window's close button arrive here; treating them as Cancelar makes sure pAcepto
// is set on these ways out too.
void FrmCargaPercepciones::reject() { CmdCancelar_Click(); }

// Installed on the child widgets by the constructor, so F2 accepts wherever the focus is.
// Returning true stops the key there, and keyPressEvent does not handle the same press again.
bool FrmCargaPercepciones::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        int codigo = ui::VbKeyCode(tecla);
        if (codigo == ui::vbKeyF2) {
            Form_KeyDown(codigo, ui::VbShift(tecla));
            return true;
        }
        if (watched == CmbProvincias && codigo == ui::vbKeyReturn) {
            int k = ui::vbKeyReturn;
            CmbProvincias_KeyPress(k);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers keys that reach the dialog itself, such as those a child control did not use.
void FrmCargaPercepciones::keyPressEvent(QKeyEvent* event) {
    int codigo = ui::VbKeyCode(event);
    if (codigo == ui::vbKeyF2) {
        Form_KeyDown(codigo, ui::VbShift(event));
        return;
    }
    // QDialog would answer Return by clicking its default button, which could close the dialog in
    // the middle of data entry.
    if (codigo == ui::vbKeyReturn) return;
    QDialog::keyPressEvent(event);
}
