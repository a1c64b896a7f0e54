// The last prices dialog: the article's description, its last ten sale lines to the account in
// vouchers of the type (newest first), and Aceptar taking the selected line's net amount.
#include "documents/FrmMuestraUltimosPrecios.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FrmMuestraUltimosPrecios::FrmMuestraUltimosPrecios(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMuestraUltimosPrecios"));
    setWindowTitle(QStringLiteral("Consulta ultimos Precios de VENTA"));
    auto* v = new QVBoxLayout(this);
    lblDescArticulo = new QLabel(this);
    QFont negrita = lblDescArticulo->font();
    negrita.setBold(true);
    lblDescArticulo->setFont(negrita);
    lblDescArticulo->setAlignment(Qt::AlignCenter);
    v->addWidget(lblDescArticulo);
    auto* titulo = new QLabel(QStringLiteral("(Ultimos 10 Precios de Venta de la cuenta seleccionada)"), this);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    ListView1 = new QTableWidget(0, 4, this);
    ListView1->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha"), QStringLiteral("Comprobante"), QStringLiteral("Cantidad"), QStringLiteral("Importe sin iva")});
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->verticalHeader()->hide();
    ListView1->horizontalHeader()->setStretchLastSection(true);
    // Widths of the list's columns, in twips.
    const int anchos[] = {1440, 2200, 1200, 1600};
    for (int c = 0; c < 4; ++c) ListView1->setColumnWidth(c, ui::TwipsToPixelsX(anchos[c], ListView1));
    ListView1->setMinimumWidth(ui::TwipsToPixelsX(6800, ListView1));
    v->addWidget(ListView1);
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setDefault(true);
    v->addWidget(CmdAceptar, 0, Qt::AlignRight);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1, &QTableWidget::cellDoubleClicked, this, [this] { CmdAceptar_Click(); });
}

void FrmMuestraUltimosPrecios::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmMuestraUltimosPrecios"), this, [this] {
        if (ListView1->rowCount() > 0) ListView1->selectRow(0);
        ListView1->setFocus();
        return exec();
    });
}

void FrmMuestraUltimosPrecios::Form_Load() {
    pAceptar = false;
    pImporte = vb::Currency();
    CargarDatos();
}

void FrmMuestraUltimosPrecios::CargarDatos() {
    DB_Dll& db = ModGlobal::gDB.Get();
    lblDescArticulo->setText(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), pIdArticulo, QStringLiteral("DESCRIPCION"),
                                           QStringLiteral("IDARTICULO"), ado::adBSTR, QString(), true, false));
    const UtilTexto util;
    const QString articulo = util.Rellena(pIdArticulo, 25);
    QString sql =
        QStringLiteral("SELECT TOP 10 V_MV_CPTE.TC, V_MV_CPTE.IDCOMPROBANTE, V_MV_CPTE.FECHA, V_MV_CPTE.CUENTA, "
                       "V_MV_CPTE.NOMBRE AS RAZON_SOCIAL, V_MV_CPTEINSUMOS.IDUNIDAD, V_MV_CPTEINSUMOS.CANTIDAD, "
                       "V_MV_CPTEINSUMOS.IMPORTE_S_IVA, V_MV_CPTEINSUMOS.AlicIVA FROM V_MV_CPTE INNER JOIN "
                       "V_MV_CPTEINSUMOS ON V_MV_CPTE.TC = V_MV_CPTEINSUMOS.TC AND V_MV_CPTE.IDCOMPROBANTE = "
                       "V_MV_CPTEINSUMOS.IDCOMPROBANTE WHERE V_MV_CPTE.TC = ") +
        ModGlobal::LiteralSQL(pTC) + QStringLiteral(" AND V_MV_CPTEINSUMOS.IDARTICULO = ") +
        ModGlobal::LiteralSQL(articulo) + QStringLiteral(" AND V_MV_CPTE.CUENTA = ") + ModGlobal::LiteralSQL(pCuenta) +
        QStringLiteral(" ORDER BY V_MV_CPTE.FECHA DESC");
    ListView1->setRowCount(0);
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    auto celda = [](const QString& texto) { return new QTableWidgetItem(texto); };
    for (; !rs.EOF_(); rs.MoveNext()) {
        const int fila = ListView1->rowCount();
        ListView1->insertRow(fila);
        ListView1->setItem(fila, FECHA, celda(util.TextoCampo(rs.Fields(QStringLiteral("FECHA")).Value)));
        ListView1->setItem(fila, COMPROBANTE,
                           celda(util.TextoCampo(rs.Fields(QStringLiteral("TC")).Value) + QStringLiteral(" - ") +
                                 util.TextoCampo(rs.Fields(QStringLiteral("IDCOMPROBANTE")).Value)));
        ListView1->setItem(fila, CANTIDAD, celda(util.TextoCampo(rs.Fields(QStringLiteral("CANTIDAD")).Value)));
        ListView1->setItem(fila, IMPORTE, celda(util.TextoCampo(rs.Fields(QStringLiteral("IMPORTE_S_IVA")).Value)));
    }
    db.CierraRecordset(rs);
}

void FrmMuestraUltimosPrecios::CmdAceptar_Click() {
    const QList<QTableWidgetItem*> elegidos = ListView1->selectedItems();
    if (elegidos.isEmpty()) {
        pAceptar = false;
    } else {
        const QTableWidgetItem* importe = ListView1->item(elegidos.first()->row(), IMPORTE);
        pImporte = UtilTexto().TextoACurrency(importe ? importe->text() : QString());
        pAceptar = true;
    }
    accept();
}

void FrmMuestraUltimosPrecios::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pAceptar = false;
        pImporte = vb::Currency();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
