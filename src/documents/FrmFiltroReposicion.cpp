// The family dialog of the replenishment (see FrmFiltroReposicion.h).
#include "documents/FrmFiltroReposicion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

FrmFiltroReposicion::FrmFiltroReposicion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroReposicion"));
    setWindowTitle(QStringLiteral("Seleccione la Familia a Reponer"));
    LstFamilias = new QListWidget(this);
    chkTodas = new ui::CheckBox(this);
    chkTodas->SetCaption(QStringLiteral("Reponer TODAS las Familias"));
    QDialogButtonBox* botones = FilaBotones(
        this, {{&cmdAceptar, QStringLiteral("&Aceptar"), QString(), true}, {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
        true);
    auto* v = new QVBoxLayout(this);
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
    QString sentencia = sql;
    db.AbrirRecordset(sentencia, rs);
    QSet<QString> vistas;
    while (rs.State() != 0 && !rs.EOF_()) {
        const QString familia = util.TextoCampo(rs.Fields(QStringLiteral("IdFamilia")).Value).trimmed();
        rs.MoveNext();
        if (familia.isEmpty()) continue;
        const QString codigo = familia.size() >= 6 ? familia.left(6) : familia;
        if (vistas.contains(codigo)) continue;
        vistas.insert(codigo);
        const QString descripcion =
            db.DatosTabla(QStringLiteral("v_ta_familias"), familia, QStringLiteral("Descripcion"), QStringLiteral("IdFamilia"));
        LstFamilias->addItem(codigo + QStringLiteral(" - ") + descripcion);
    }
    db.CierraRecordset(rs);
    if (sIndex + 1 < LstFamilias->count()) LstFamilias->setCurrentRow(sIndex + 1);
}

void FrmFiltroReposicion::cmdAceptar_Click() {
    if (chkTodas->Value() != 0) {
        ReponerTodas = true;
    } else {
        QListWidgetItem* elegido = LstFamilias->currentItem();
        if (!elegido || !elegido->isSelected()) return;
        ReponerTodas = false;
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
