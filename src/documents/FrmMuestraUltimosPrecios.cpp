// The last prices dialog: the article's description, its last ten sale lines to the account in
// vouchers of the type (newest first), and Aceptar taking the selected line's net amount.
#include "documents/FrmMuestraUltimosPrecios.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows what an article was last sold for to one account and returns the amount of the chosen
// line. The caller sets pIdArticulo, pCuenta, pTC and pCompras, then runs Mostrar, which loads
// everything before the window opens. Form_Load resets the outputs, builds the columns and then
// fills the rows; cells are placed by column key through mClaves, so the columns must come first.
// Afterwards pAceptar, not the dialog's result code, tells whether pImporte holds a taken amount.
FrmMuestraUltimosPrecios::FrmMuestraUltimosPrecios(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMuestraUltimosPrecios"));
    setWindowTitle(QStringLiteral("Consulta ultimos Precios de VENTA"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    auto* v = new QVBoxLayout(this);
    lblDescArticulo = new QLabel(this);
    QFont negrita = lblDescArticulo->font();
    negrita.setBold(true);
    lblDescArticulo->setFont(negrita);
    lblDescArticulo->setAlignment(Qt::AlignCenter);
    v->addWidget(lblDescArticulo);
    Label1 = new QLabel(QStringLiteral("(Ultimos 10 Precios de Venta de la cuenta seleccionada)"), this);
    Label1->setAlignment(Qt::AlignCenter);
    v->addWidget(Label1);
    ListView1 = new QTableWidget(0, 0, this);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSortingEnabled(false);
    ListView1->verticalHeader()->hide();
    ListView1->horizontalHeader()->setStretchLastSection(true);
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
        // The first row is the newest sale, so pressing Aceptar at once takes the latest price.
        if (ListView1->rowCount() > 0) ListView1->selectRow(0);
        ListView1->setFocus();
        return exec();
    });
}

void FrmMuestraUltimosPrecios::Form_Load() {
    // The outputs are reset before anything else, so an amount from an earlier showing cannot be
    // mistaken for a new one.
    pAceptar = false;
    pImporte = vb::Currency();
    UtilTexto().PreparaFormulario(this, 0);
    if (pCompras) {
        setWindowTitle(QStringLiteral("Consulta Ultimos precios de COMPRA"));
        Label1->setText(QStringLiteral("(Ultimos 10 precios de COMPRA)"));
    }
    InicializaLst();
    CargarDatos();
}

// The key is added in the same step as the column, so a key's position in mClaves is also its
// column number. Widths come in twips, 1440 to the inch: at 96 dots per inch, 1440 becomes 96
// pixels.
void FrmMuestraUltimosPrecios::AgregaColumna(const QString& clave, const QString& titulo, int ancho) {
    const int c = ListView1->columnCount();
    ListView1->insertColumn(c);
    ListView1->setHorizontalHeaderItem(c, new QTableWidgetItem(titulo));
    ListView1->setColumnWidth(c, ui::TwipsToPixelsX(ancho, ListView1));
    mClaves << clave;
}

int FrmMuestraUltimosPrecios::Columna(const QString& clave) const { return static_cast<int>(mClaves.indexOf(clave)); }

// Each column is a step of its own, so an error can be retried or ignored for that column alone.
// Clearing is the first step, since loading the dialog again would otherwise add the columns a
// second time.
void FrmMuestraUltimosPrecios::InicializaLst() {
    const UtilTexto util;
    const auto columna = [this](const char* clave, const char* titulo, int ancho) {
        // The key, title and width are captured by value because the step runs after this helper
        // has returned.
        return [=, this] { AgregaColumna(QLatin1String(clave), QLatin1String(titulo), ancho); };
    };
    const auto limpia = [this] {
        ListView1->setRowCount(0);
        ListView1->setColumnCount(0);
        // The keys go together with the columns; leftover ones would shift the positions Columna
        // returns.
        mClaves.clear();
    };
    const auto trampa = [&util](const vb::VbError& e) {
        return util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("InicializaLst()"));
    };
    if (pCompras)
        vb::RunTrapped({limpia, columna("FECHA", "Fecha", 1440), columna("COMPROBANTE", "Comprobante", 2200),
                        columna("CANTIDAD", "Cantidad", 1200), columna("IMPORTE", "Importe", 1200),
                        columna("PROVEEDOR", "Proveedor", 3500)},
                       trampa);
    else
        vb::RunTrapped({limpia, columna("FECHA", "Fecha", 1440), columna("COMPROBANTE", "Comprobante", 2200),
                        columna("CANTIDAD", "Cantidad", 1200), columna("IMPORTE", "Importe sin iva", 1600)},
                       trampa);
}

void FrmMuestraUltimosPrecios::CargarDatos() {
    DB_Dll& db = ModGlobal::gDB.Get();
    lblDescArticulo->setText(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), pIdArticulo, QStringLiteral("DESCRIPCION"),
                                           QStringLiteral("IDARTICULO"), ado::adBSTR, QString(), true, false));
    ListView1->setRowCount(0);
    // In purchase mode only the description is filled. The list stays empty, so Aceptar finds no
    // selection and takes nothing.
    if (pCompras) return;
    const UtilTexto util;
    // The code is brought to 25 characters, the width by which the query compares it, as pTC is to
    // 4; pCuenta is used as given.
    const QString articulo = util.Rellena(pIdArticulo, 25);
    // The ten rows are article lines, not vouchers: a voucher with the article on two lines uses
    // up two of them. The descending order decides which ten TOP keeps as well as how they are
    // listed. Lines of the same date have no fixed order among themselves.
    QString sql =
        QStringLiteral("SELECT TOP 10 V_MV_CPTE.TC, V_MV_CPTE.IDCOMPROBANTE, V_MV_CPTE.FECHA, V_MV_CPTE.CUENTA, "
                       "V_MV_CPTE.NOMBRE AS RAZON_SOCIAL, V_MV_CPTEINSUMOS.IDUNIDAD, V_MV_CPTEINSUMOS.CANTIDAD, "
                       "V_MV_CPTEINSUMOS.IMPORTE_S_IVA, V_MV_CPTEINSUMOS.AlicIVA FROM V_MV_CPTE INNER JOIN "
                       "V_MV_CPTEINSUMOS ON V_MV_CPTE.TC = V_MV_CPTEINSUMOS.TC AND V_MV_CPTE.IDCOMPROBANTE = "
                       "V_MV_CPTEINSUMOS.IDCOMPROBANTE WHERE V_MV_CPTE.TC = ") +
        ModGlobal::LiteralSQL(util.Rellena(pTC, 4)) + QStringLiteral(" AND V_MV_CPTEINSUMOS.IDARTICULO = ") +
        ModGlobal::LiteralSQL(articulo) + QStringLiteral(" AND V_MV_CPTE.CUENTA = ") + ModGlobal::LiteralSQL(pCuenta) +
        QStringLiteral(" ORDER BY V_MV_CPTE.FECHA DESC");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A cell by column key; a column the list lacks is left out.
    const auto celda = [this](int fila, const char* clave, const QString& texto) {
        const int c = Columna(QLatin1String(clave));
        if (c >= 0) ListView1->setItem(fila, c, new QTableWidgetItem(texto));
    };
    // A recordset that did not open ends the loop at once, before its end mark is read, and leaves
    // the list empty.
    for (; rs.State() != ado::adStateClosed && !rs.EOF_(); rs.MoveNext()) {
        const int fila = ListView1->rowCount();
        ListView1->insertRow(fila);
        celda(fila, "FECHA", util.TextoCampo(rs.Fields(QStringLiteral("FECHA")).Value));
        // Type and number share one cell, so a voucher of type FC shows as "FC - " and its number.
        celda(fila, "COMPROBANTE",
              util.TextoCampo(rs.Fields(QStringLiteral("TC")).Value) + QStringLiteral(" - ") +
                  util.TextoCampo(rs.Fields(QStringLiteral("IDCOMPROBANTE")).Value));
        celda(fila, "CANTIDAD", util.TextoCampo(rs.Fields(QStringLiteral("CANTIDAD")).Value));
        // This text is also the source of the result: CmdAceptar_Click converts the cell back to
        // currency, so its format must stay one that TextoACurrency can read.
        celda(fila, "IMPORTE", util.TextoCampo(rs.Fields(QStringLiteral("IMPORTE_S_IVA")).Value));
    }
    db.CierraRecordset(rs);
}

// The dialog closes as accepted even with nothing selected; pAceptar is then false and pImporte
// keeps the zero set by Form_Load.
void FrmMuestraUltimosPrecios::CmdAceptar_Click() {
    const QList<QTableWidgetItem*> elegidos = ListView1->selectedItems();
    if (elegidos.isEmpty()) {
        pAceptar = false;
    } else {
        // Whole rows are selected, so the first selected cell is enough to find the row. The
        // amount is then sought by key, which works whatever the column order.
        const QTableWidgetItem* importe = ListView1->item(elegidos.first()->row(), Columna(QStringLiteral("IMPORTE")));
        // A row without an amount cell is read as empty text instead of using a null pointer.
        pImporte = UtilTexto().TextoACurrency(importe ? importe->text() : QString());
        pAceptar = true;
    }
    hide();
    accept();
}

// Escape and the close box share this path, so both leave pAceptar false and the amount at zero.
void FrmMuestraUltimosPrecios::Descarta() {
    pAceptar = false;
    pImporte = vb::Currency();
    reject();
}

void FrmMuestraUltimosPrecios::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Descarta();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmMuestraUltimosPrecios::closeEvent(QCloseEvent* event) {
    Descarta();
    // Descarta has already hidden the dialog, so the base class finds it closed and just accepts
    // the event.
    QDialog::closeEvent(event);
}
