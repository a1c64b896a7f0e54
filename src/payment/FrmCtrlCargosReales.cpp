/*
 * Lists one account's pending charges with check boxes and turns the ticked rows into the static
 * list CargosAplicar. Cliente must be set before the first showing, because that is when showEvent
 * runs Form_Load, which sets up the columns and then reads the rows. The list widget is the only
 * store while the dialog is open: the charge id sits behind column 0 and the amount is the text of
 * column 3. CambiaImporte rewrites that text, and CmdAceptar_Click reads it back when the dialog
 * closes.
 */
#include "FrmCtrlCargosReales.h"
#include "common/FrmMenus.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vb::Currency;

// Starts with only the empty closing record, so code that reads it before a first Aceptar finds
// the same shape as after one with nothing ticked.
std::vector<FrmCtrlCargosReales::CargoAplicar> FrmCtrlCargosReales::CargosAplicar{{}};

namespace {

constexpr int kImporte = 3;   // the amount's column

// Formats an amount as money and fits it to 15 characters, the width given to its column. The
// padded text is the only copy of the amount, so readers trim it and parse it with TextoACurrency.
QString Importe15(Currency c) {
    return kTexto.AjustaAnchoNumero(ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(-1), false), 15);
}

// Shared error handler of the trapped steps: it names the routine in the dialog and returns the
// operator's answer to RunTrapped.
int Errores(const vb::VbError& e, const char* rutina) {
    return kTexto.DialogoError(e, ui::vbAbortRetryIgnore, QString::fromLatin1(rutina));
}

}  // namespace

FrmCtrlCargosReales::FrmCtrlCargosReales(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCtrlCargosReales"));
    setWindowTitle(QStringLiteral("Control de cargos Reales"));
    auto* capa = new QVBoxLayout(this);
    Label1 = new ui::Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::StyledPanel);
    capa->addWidget(Label1);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);   // label edits refused
    // Makes the list emit customContextMenuRequested, which the constructor connects to
    // ListView1_MouseDown as button 2.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    capa->addWidget(ListView1, 1);
    LblMensaje = new ui::Label(this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->SetCaption(
        QStringLiteral("Puede modifcar el Importe a Aplicar, seleccionandolo con el boton derecho del mouse..."));
    capa->addWidget(LblMensaje);
    // Must come before the connection, since it is FilaBotones that fills CmdAceptar.
    capa->addWidget(FilaBotones(this, {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar")}}, false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    // The right button on the list: the press has already made the item under it the selected one.
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this] { ListView1_MouseDown(2); });
    resize(760, 360);
}

void FrmCtrlCargosReales::showEvent(QShowEvent* event) {
    // Only the first showing loads. Showing the same object again keeps its rows, ticks and
    // changed amounts, and a new Cliente is not read unless Form_Load is called. Loading comes
    // before the base call so that the rows are there when the window appears.
    if (!mCargado) Form_Load();
    QDialog::showEvent(event);
}

void FrmCtrlCargosReales::Form_Load() {
    // Set before the loading starts, so a show event that arrives meanwhile cannot start a second
    // load.
    mCargado = true;
    kTexto.PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    // Has to precede CargarDatos: it empties the list and defines the columns that the rows then
    // fill.
    InicializaGrid();
    CargarDatos();
}

void FrmCtrlCargosReales::InicializaGrid() {
    vb::RunTrapped(
        {[this] { ListView1->clear(); },
         [this] {
             // The order fixes the column numbers used elsewhere: the amount must stay fourth to
             // match kImporte, and CargarDatos writes the other cells by position. The numbers are
             // widths in characters.
             const std::vector<std::pair<const char*, int>> columnas{
                 {"Fecha", 14}, {"Matricula", 10}, {"Concepto", 25}, {"Importe Pendiente", 15}, {"Observaciones", 30}};
             QStringList titulos;
             for (const auto& c : columnas) titulos << QString::fromLatin1(c.first);
             ListView1->setColumnCount(static_cast<int>(columnas.size()));
             ListView1->setHeaderLabels(titulos);
             // Each width is measured as that many letters X in the form's font, so the columns
             // follow the font size; Fecha is as wide as 14 of them.
             const QFontMetrics m(font());
             for (size_t i = 0; i < columnas.size(); ++i)
                 ListView1->setColumnWidth(static_cast<int>(i),
                                           m.horizontalAdvance(QString(columnas[i].second, QLatin1Char('X'))));
         }},
        [](const vb::VbError& e) { return Errores(e, "InicializaGrid"); });
}

// Works in three trapped steps: the caption with the account's description, the query, and one
// list row per record. The recordset is shared by the last two and closed after them.
void FrmCtrlCargosReales::CargarDatos() {
    ado::Recordset rs;
    const auto campo = [&rs](const char* nombre) {
        return kTexto.TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value);
    };
    vb::RunTrapped(
        {[this] {
             const QString descripcion = ModGlobal::gDB->DatosTabla(QStringLiteral("ma_cuentas"), Cliente.trimmed(),
                                                                    QStringLiteral("Descripcion"));
             Label1->SetCaption(Cliente + QStringLiteral(" ") + descripcion);
         },
         [this, &rs] {
             // The IS NULL test is needed because in SQL a null SALDO does not satisfy SALDO <> 0,
             // and such charges would drop out of the list. NOLOCK reads without waiting for other
             // users' locks, so uncommitted changes can show.
             QString sql = QStringLiteral("SELECT * FROM V_MV_CARGOSAPLICADOS WITH (NOLOCK) WHERE CUENTA = ") +
                           ModGlobal::LiteralSQL(Cliente) + QStringLiteral(" AND (SALDO <> 0 OR SALDO IS NULL)");
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         },
         [this, &rs, &campo] {
             while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                 auto* item = new QTreeWidgetItem(ListView1);
                 item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                 // Qt draws a check box only once a check state has been set, so the flag alone
                 // would not show one.
                 item->setCheckState(0, Qt::Unchecked);
                 item->setText(0, campo("fecha"));
                 // The record id is kept out of sight behind the first column, with a "D" in
                 // front: id 57 is stored as "D57". CmdAceptar_Click drops the first character to
                 // get 57 back.
                 item->setData(0, Qt::UserRole, QStringLiteral("D") + campo("id").trimmed());
                 item->setText(1, campo("Matricula").trimmed());
                 item->setText(2, campo("concepto").trimmed());
                 // A charge with a null balance is shown with its full amount. With an Importe of
                 // 1000, a null SALDO shows 1000 and a SALDO of 250 shows 250.
                 const Currency importe = kTexto.TextoACurrency(campo("Importe"));
                 const QString saldo = campo("SALDO");
                 item->setText(kImporte, Importe15(vb::IsNull(rs.Fields(QStringLiteral("SALDO")).Value)
                                                       ? importe
                                                       : kTexto.TextoACurrency(saldo)));
                 item->setTextAlignment(kImporte, Qt::AlignRight | Qt::AlignVCenter);
                 item->setText(4, campo("Observaciones").trimmed());
                 rs.MoveNext();
             }
         }},
        [](const vb::VbError& e) { return Errores(e, "CargarDatos"); });
    ModGlobal::gDB->CierraRecordset(rs);
}

void FrmCtrlCargosReales::ListView1_MouseDown(int Button) {
    QTreeWidgetItem* item = ListView1->currentItem();
    // The current item may be unselected, for instance after a click that cleared the selection;
    // then there is no row to act on.
    if (!item || !item->isSelected()) return;
    vb::RunTrapped(
        {[&] {
            // The menu opens only for the right button on a ticked charge, so an amount can be
            // changed only on a row that is going to be applied.
            if (Button != 2 || item->checkState(0) != Qt::Checked) return;
            FrmMenus& menus = FrmMenus::Instancia();
            // A dismissed menu answers nothing.
            menus.PRespuesta.clear();
            // The choice is read from the shared menu form as soon as PopupMenu returns; that is
            // why PRespuesta was emptied first, or an earlier answer could be taken for this one.
            PopupMenu(menus.MNU_EmergenteXXVIII);
            if (menus.PRespuesta == QLatin1String("CambiarImporte")) CambiaImporte();
        }},
        [](const vb::VbError& e) { return Errores(e, "Listview1_MouseDown"); });
}

void FrmCtrlCargosReales::CambiaImporte() {
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    const QString actual = item->text(kImporte);
    QString nuevo = ui::InputBox(QStringLiteral("Ingrese el Nuevo Importe debe ser Menor o Igual a ") + actual,
                                 QStringLiteral("Control de Cargos Reales"), actual);
    const Currency importeActual = kTexto.TextoACurrency(actual.trimmed());
    // The limit is the amount now in the row, not the balance read from the view: once 1000 has
    // been lowered to 400, an entry of 500 is refused. An equal amount passes.
    if (kTexto.TextoACurrency(nuevo.trimmed()) > importeActual) {
        ui::MsgBox(QStringLiteral("El Importe debe ser menor o igual al Importe original"), ui::vbCritical,
                   QStringLiteral("Cambio de Importe"));
        // After the message the old amount takes the place of the entry, so the lines below write
        // back the same value.
        nuevo = actual;
    }
    const Currency importe = kTexto.TextoACurrency(nuevo.trimmed());
    // An entry that reads as zero or less leaves the row unchanged. To leave a charge out, its
    // tick has to be removed.
    if (importe <= Currency()) return;
    item->setText(kImporte, Importe15(importe));
}

void FrmCtrlCargosReales::CmdAceptar_Click() {
    // Declared outside the steps so that, if the reading step is run again after an error, it goes
    // on at the row that failed and does not add the earlier ones twice.
    int i = 0;
    vb::RunTrapped(
        {[] { CargosAplicar.assign(1, CargoAplicar{}); },
         [this, &i] {
             for (; i < ListView1->topLevelItemCount(); ++i) {
                 QTreeWidgetItem* item = ListView1->topLevelItem(i);
                 if (item->checkState(0) != Qt::Checked) continue;
                 // Fills the empty record at the end, then appends a new empty one. Ticked ids 57
                 // and 60 give three records: 57, 60 and an empty one, so readers must leave out
                 // the last. The reference must not be used after push_back, which may move the
                 // records.
                 CargoAplicar& ultimo = CargosAplicar.back();
                 ultimo.Id = vb::CInt(vb::Variant(item->data(0, Qt::UserRole).toString().mid(1)));
                 ultimo.Importe = kTexto.TextoACurrency(item->text(kImporte).trimmed());
                 CargosAplicar.push_back(CargoAplicar{});
             }
         },
         [this] { hide(); }},
        [](const vb::VbError& e) { return Errores(e, "CmdAceptar_Click"); });
}

// Escape and the close button keep the ticked charges too. To leave without applying charges, the
// operator has to untick them.
void FrmCtrlCargosReales::reject() { CmdAceptar_Click(); }

void FrmCtrlCargosReales::PintarFila(ui::GridModel& Grilla, int Fila, long Color) {
    // The grid's current column is saved and put back, so the caller's position in the grid does
    // not move. Nothing of this dialog's own state is used.
    const int col = Grilla.Col();
    for (int c = 0; c < Grilla.Cols(); ++c) Grilla.SetCellBackColorAt(Fila, c, Color);
    Grilla.SetCol(col);
}
