// The bond-book picker: one fixed statement on V_MV_BONOS, one list row per book with its check
// box, and the numbers of the books chosen handed back.
#include "documents/frmConsultaBONOS.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/VbError.h"
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmConsultaBONOS::frmConsultaBONOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConsultaBONOS"));
    setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos"));
    resize(640, 320);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList titulos = {QStringLiteral("FECHA"), QStringLiteral("CHEQUERA"), QStringLiteral("CUENTA"),
                                 QStringLiteral("DESDE"), QStringLiteral("HASTA"), QStringLiteral("TOTAL")};
    ListView1->setHeaderLabels(titulos);
    const QFontMetrics fm(font());
    const int anchos[] = {13, 15, 15, 11, 11, 10};
    for (int i = 0; i < titulos.size(); ++i) ListView1->setColumnWidth(i, fm.horizontalAdvance(QString(anchos[i], QLatin1Char('X'))));
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&CmdAceptar, QStringLiteral("&Aceptar"), QString()},
                                             {&CmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListView1, 1);
    v->addWidget(botones);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frmConsultaBONOS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!mCargada) Form_Load();
}

void frmConsultaBONOS::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ListView1->hasFocus()) {
        CmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString frmConsultaBONOS::SentenciaConsulta() const {
    const UtilTexto util;
    const QString tipo = IN_idTipoBONO.trimmed().isEmpty() ? QStringLiteral("   1") : IN_idTipoBONO;
    QString sql = QStringLiteral("SELECT FECHACARGA, CUENTA, IDBONO, DESDE, HASTA, TOTAL FROM V_MV_BONOS with(nolock) "
                                 "WHERE IDTIPOBONO = ") +
                  ModGlobal::LiteralSQL(util.Rellena(tipo, 4));
    if (IN_SoloChequerasPendientes) sql += QStringLiteral(" AND TC IS NULL AND IDCOMPROBANTE IS NULL");
    if (!IN_Cuenta.trimmed().isEmpty()) sql += QStringLiteral(" AND CUENTA = ") + ModGlobal::LiteralSQL(IN_Cuenta.trimmed());
    return sql + QStringLiteral(" ORDER BY IDBONO DESC");
}

void frmConsultaBONOS::Form_Load() {
    mCargada = true;
    ListView1->clear();
    const UtilTexto util;
    ado::Recordset rs;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Abre"),
         [&] {
             QString sql = SentenciaConsulta();
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {QStringLiteral("Llena"),
         [&] {
             while (!rs.EOF_()) {
                 QStringList celdas;
                 for (const char* campo : {"FECHACARGA", "IDBONO", "CUENTA", "DESDE", "HASTA", "TOTAL"})
                     celdas << util.TextoCampo(rs.Fields(QLatin1String(campo)).Value);
                 auto* fila = new QTreeWidgetItem(ListView1, celdas);
                 fila->setCheckState(0, Qt::Unchecked);
                 rs.MoveNext();
             }
         }},
        {QStringLiteral("Cierra"), [&] { ModGlobal::gDB->CierraRecordset(rs); }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString());
    });
    if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void frmConsultaBONOS::CmdAceptar_Click() {
    const QTreeWidgetItem* elegido = ListView1->currentItem();
    if (!elegido || ListView1->selectedItems().isEmpty()) {
        OUT_NroComprobante.clear();
    } else {
        QStringList tildados;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = ListView1->topLevelItem(i);
            if (it->checkState(0) == Qt::Checked) tildados << it->text(1);
        }
        OUT_NroComprobante = tildados.isEmpty() ? elegido->text(1) : tildados.join(QLatin1Char(','));
    }
    accept();
}
