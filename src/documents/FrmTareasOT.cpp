// The work-order task choice: its list, filled from the task recordset with the event pump
// excluding user input, the buttons that tick and untick every row, and the condition "OK" builds
// from the ids of the ticked rows (whole numbers only, so no text of the list enters it).
#include "documents/FrmTareasOT.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Twips.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order must agree with the header labels and the widths in InicializaLvw, which are given by
// position.
enum ColumnaTarea { ColMarca, ColId, ColIdTarea, ColDescripcion, ColTiempo, ColImporte };

}  // namespace

FrmTareasOT::FrmTareasOT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTareasOT"));
    setWindowTitle(QStringLiteral("Tareas OT"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("OT Nro:"), this);
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblTitulo->setStyleSheet(QStringLiteral("color: #000080;"));
    v->addWidget(lblTitulo);
    Lvw = new QTreeWidget(this);
    Lvw->setObjectName(QStringLiteral("Lvw"));
    Lvw->setRootIsDecorated(false);
    Lvw->setMinimumWidth(ui::TwipsToPixelsX(4500, this));
    v->addWidget(Lvw);
    v->addWidget(FilaBotones(this,
                             {{&cmdTodo, QStringLiteral("Marcar Todo"), QStringLiteral("cmdTodo")},
                              {&cmdNada, QStringLiteral("Desmarcar Todo"), QStringLiteral("cmdNada")},
                              {&cmdOK, QStringLiteral("OK"), QStringLiteral("cmdOK"), true}},
                             false, true));
    connect(cmdTodo, &QPushButton::clicked, this, [this] { cmdTodo_Click(); });
    connect(cmdNada, &QPushButton::clicked, this, [this] { cmdNada_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Whr is emptied first, so closing the window without "OK" leaves no condition from an earlier
// use. The list is cleared before it is filled, so loading again rebuilds the rows and does not
// add to them.
void FrmTareasOT::Form_Load() {
    Whr.clear();
    InicializaLvw();
    CargaLvwTareas();
}

void FrmTareasOT::InicializaLvw() {
    Lvw->clear();
    Lvw->setHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("IdTarea"), QStringLiteral("Descripción"),
                          QStringLiteral("Tiempo"), QStringLiteral("Importe")});
    // The widths are in twips and are converted to pixels for this window's screen.
    const int anchos[] = {300, 0, 800, 1500, 800, 800};
    for (int c = 0; c < 6; ++c) Lvw->setColumnWidth(c, ui::TwipsToPixelsX(anchos[c], this));
    // The id is of no use to the operator, but the column must stay filled: cmdOK_Click reads the
    // ids from it.
    Lvw->setColumnHidden(ColId, true);
}

void FrmTareasOT::CargaLvwTareas() {
    // With no recordset, a closed one or one not standing on a row, the list stays empty. The
    // recordset is not rewound here, so reading starts at its current row.
    if (!rs || rs->State() == ado::adStateClosed || rs->BOF() || rs->EOF_()) return;
    const UtilTexto util;
    const auto texto = [&](const char* campo) { return util.TextoCampo(rs->Fields(QLatin1String(campo)).Value); };
    // The order number is taken before the loop, while the recordset stands on a row; after the
    // loop it is at its end and has no fields to read.
    lblTitulo->setText(QStringLiteral("OT Nro: ") + texto("IdComprobante"));
    while (!rs->EOF_()) {
        // Repaints and timers run while a long order fills; keys and clicks wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Giving the list as parent both appends the row and makes the list its owner, so clear()
        // deletes it.
        auto* it = new QTreeWidgetItem(Lvw);
        it->setData(ColMarca, Qt::UserRole, QStringLiteral("A") + texto("id"));
        it->setText(ColId, texto("id"));
        it->setText(ColIdTarea, texto("IDTAREA"));
        it->setText(ColDescripcion, texto("Descripcion"));
        it->setText(ColTiempo, texto("Horas"));
        it->setText(ColImporte, texto("Total"));
        it->setCheckState(ColMarca, Qt::Checked);
        rs->MoveNext();
    }
}

void FrmTareasOT::MarcaTodo(bool marca) {
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i)
        Lvw->topLevelItem(i)->setCheckState(ColMarca, marca ? Qt::Checked : Qt::Unchecked);
}

void FrmTareasOT::cmdTodo_Click() { MarcaTodo(true); }

void FrmTareasOT::cmdNada_Click() { MarcaTodo(false); }

// Builds the condition from nothing on each click. With 12 and 15 ticked and 13 not, the first id
// opens the bracket as " and ( id = 12", the second adds " or  id = 15", and the closing bracket
// follows the loop.
void FrmTareasOT::cmdOK_Click() {
    Whr.clear();
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = Lvw->topLevelItem(i);
        if (it->checkState(ColMarca) != Qt::Checked) continue;
        bool entero = false;
        const qlonglong id = it->text(ColId).trimmed().toLongLong(&entero);
        // A ticked row whose id is not a whole number is left out of the condition.
        if (!entero) continue;
        Whr += (Whr.isEmpty() ? QStringLiteral(" and (") : QStringLiteral(" or ")) + QStringLiteral(" id = ") +
               QString::number(id);
    }
    // The bracket is closed only if a row opened it. With nothing ticked Whr stays empty, as after
    // the close box, and only the dialog's accepted result tells the two apart.
    if (!Whr.isEmpty()) Whr += QStringLiteral(") ");
    accept();
}
