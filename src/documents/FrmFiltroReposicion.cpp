// The family dialog of the replenishment (see FrmFiltroReposicion.h).
#include "documents/FrmFiltroReposicion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Offers the families that have rows in the caller's statement and hands back one of them, or the
// wish to take them all. The caller sets sql and sIndex, runs CargarFamilias and shows the dialog;
// OK then tells whether the other outputs count. Both ways out only hide the window, and sIndex
// carries the last position over, so the next load can propose the family that follows.
FrmFiltroReposicion::FrmFiltroReposicion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroReposicion"));
    setWindowTitle(QStringLiteral("Seleccione la Familia a Reponer"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    Label1 = new QLabel(QStringLiteral("Las Siguientes Familias tienen articulos en punto de Reposicion, Seleccione "
                                       "una a Reponer:"),
                        this);
    Label1->setWordWrap(true);
    LstFamilias = new QListWidget(this);
    chkTodas = new ui::CheckBox(this);
    chkTodas->SetCaption(QStringLiteral("Reponer TODAS las Familias"));
    QDialogButtonBox* botones = FilaBotones(
        this, {{&cmdAceptar, QStringLiteral("&Aceptar"), QString(), true}, {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
        true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(LstFamilias);
    v->addWidget(chkTodas);
    v->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(LstFamilias, &QListWidget::itemDoubleClicked, this, [this] { cmdAceptar_Click(); });
}

void FrmFiltroReposicion::CargarFamilias() {
    LstFamilias->clear();
    const UtilTexto util;
    DB_Dll& db = *ModGlobal::gDB;
    ado::Recordset rs;
    // A copy is handed over, so the sql input stays as the caller set it.
    QString sentencia = sql;
    db.AbrirRecordset(sentencia, rs);
    QStringList vistas;
    while (rs.State() != 0 && !rs.EOF_()) {
        const vb::Variant valor = rs.Fields(QStringLiteral("IdFamilia")).Value;
        // The value is already held in valor, so moving on here lets every path below, the null
        // one included, reach the next row.
        rs.MoveNext();
        if (!vb::IsNull(valor)) {
            const QString familia = util.TextoCampo(valor).trimmed();
            // Codes that differ only after the sixth character fall together: 00010203 and
            // 00010207 both become 000102 and give one entry. A shorter code is kept whole.
            const QString codigo = familia.size() >= 6 ? familia.left(6) : familia;
            if (ModGlobal::BuscaEnVector(vistas, codigo, 0) < 0) {
                vistas << codigo;
                // The description is looked up with the cut code, so the entry shows the text of
                // the six-character family.
                const QString descripcion = db.DatosTabla(QStringLiteral("v_ta_familias"), codigo,
                                                          QStringLiteral("Descripcion"), QStringLiteral("IDFAMILIA"));
                LstFamilias->addItem(codigo + QStringLiteral(" - ") + descripcion.trimmed());
            }
        }
        // Repaints go on during a long load, but clicks and keys wait, so no button can act on a
        // half-filled list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    db.CierraRecordset(rs);
    // With sIndex 2 and five entries, row 3 is selected; with sIndex 4 there is no later entry and
    // nothing is selected here.
    if (sIndex + 1 < LstFamilias->count()) LstFamilias->setCurrentRow(sIndex + 1);
}

// With the box ticked, FamiliaSeleccionada and sIndex keep their former values, so ReponerTodas
// has to be read first.
void FrmFiltroReposicion::cmdAceptar_Click() {
    if (chkTodas->Value() != 0) {
        ReponerTodas = true;
    } else {
        QListWidgetItem* elegido = LstFamilias->currentItem();
        // A list can have a current item that is not selected; in that case the dialog stays open
        // and no output changes.
        if (!elegido || !elegido->isSelected()) return;
        ReponerTodas = false;
        // Only the part before the first separator is the code, so a description holding " - "
        // itself does no harm: "000102 - A - B" gives 000102.
        FamiliaSeleccionada = elegido->text().section(QStringLiteral(" - "), 0, 0);
        sIndex = static_cast<int16_t>(LstFamilias->row(elegido));
    }
    OK = true;
    hide();
    accept();
}

void FrmFiltroReposicion::cmdCancelar_Click() {
    OK = false;
    hide();
    reject();
}

void FrmFiltroReposicion::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cmdAceptar_Click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmFiltroReposicion::closeEvent(QCloseEvent* e) {
    // The event is refused so that Qt does not close the window itself; the cancel path sets OK
    // and hides it.
    e->ignore();
    cmdCancelar_Click();
}
