// The voucher query dialog: its controls, the column layout of each type, the query run (key,
// columns, statement, first page), the reading of one page, and the choice handed back.
#include "documents/FrmConsComprobantes.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The order of construction matters: the list and the buttons must exist before the layouts, the
// tab order and the connections use their pointers.
FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The size is given in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel and the
    // window measures 606 by 348.
    setFixedSize(ui::TwipsToPixelsX(9090, this), ui::TwipsToPixelsY(5220, this));
    mLista = std::make_unique<ListaConsulta>(
        this, QStringList{QStringLiteral("PR"), QStringLiteral("Anulado"), QStringLiteral("Aprobado"), QStringLiteral("FC"),
                          QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("OT"), QStringLiteral("Generico"),
                          QStringLiteral("T3"), QStringLiteral("OC"), QStringLiteral("OCG")});
    // Both boxes open showing a prompt as real text, not as a placeholder. The event filter
    // selects it when the box gets the focus, so the first key typed replaces it.
    TxtNombre = new QLineEdit(QLatin1String(kCartelNombre), this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setToolTip(QStringLiteral("Ingrese parte del nombre buscado"));
    TxtNumero = new QLineEdit(QLatin1String(kCartelNumero), this);
    TxtNumero->setObjectName(QStringLiteral("TxtNumero"));
    TxtNumero->setToolTip(QStringLiteral("Ingrese parte del numero buscado"));
    CmdBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    // The row of buttons hands back CmdAceptar and CmdCancelar through the addresses passed to it,
    // so neither can be used above this point.
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&CmdAceptar, QStringLiteral("&Aceptar"), QString()},
                                             {&CmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(TxtNombre, 1);
    arriba->addWidget(TxtNumero, 1);
    arriba->addWidget(CmdBuscar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(mLista->Vista(), 1);
    v->addWidget(mLista->Cartel());
    v->addWidget(botones);
    // Tab walks the window top to bottom: the boxes, Buscar, the list, the buttons.
    const QList<QWidget*> orden = {TxtNombre, TxtNumero, CmdBuscar, mLista->Vista(), CmdAceptar, CmdCancelar};
    // Six widgets give five pairs, each one chained to the one before it.
    for (qsizetype i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    for (QLineEdit* caja : {TxtNombre, TxtNumero}) caja->installEventFilter(this);
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    // Accepting from the list takes the same path as the button, so the result fields are filled
    // before the dialog closes. Cancelling goes straight to reject and leaves them alone.
    connect(mLista.get(), &ListaConsulta::Acepta, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

FrmConsComprobantes::~FrmConsComprobantes() = default;

// Qt sends this event each time the window is shown, and mCargada keeps the first query from
// running again. The focus moves to the list after the query, when there are rows to walk.
void FrmConsComprobantes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (mCargada) return;
    mCargada = true;
    ConsultaCptes();
    mLista->Vista()->setFocus(Qt::OtherFocusReason);
}

// Serves both search boxes: it selects their text on focus and makes Enter walk from the name to
// the number and on to Buscar. Focus events are passed on, so the box still handles them itself.
bool FrmConsComprobantes::eventFilter(QObject* watched, QEvent* event) {
    auto* caja = qobject_cast<QLineEdit*>(watched);
    if (caja && event->type() == QEvent::FocusIn) {
        // After the box's own focus handling, which may place the cursor where it was clicked.
        QTimer::singleShot(0, caja, [caja] { caja->setSelection(0, static_cast<int>(caja->text().trimmed().size())); });
    } else if (caja && event->type() == QEvent::KeyPress) {
        // Key_Return is the main key and Key_Enter the one on the numeric pad; both have to be
        // tested.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (caja == TxtNombre)
                TxtNumero->setFocus(Qt::TabFocusReason);
            else
                CmdBuscar->setFocus(Qt::TabFocusReason);
            // Swallowing the key keeps Enter from travelling up to QDialog, where it can press a
            // default button and close the window in mid-search.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Compares the whole word, without case and without the blanks around tipo: " fcc " matches "FCC",
// but "FCC" does not match "FC".
bool FrmConsComprobantes::EsTipo(const QString& tipo, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (tipo.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

int16_t FrmConsComprobantes::ObtieneIndiceImagen(const QString& texto) const { return mLista->ObtieneIndiceImagen(texto); }

// The position of a column is part of the result: CmdAceptar_Click reads cells 1, 2 or 3 by
// number, so moving one of those columns in a layout changes what the caller receives.
void FrmConsComprobantes::Encolumnar() {
    struct Columna {
        const char* titulo;
        int n;
    };
    using Layout = std::vector<Columna>;
    // The complement stands third here because the accepted RM voucher takes IdComplemento from
    // cell 3, the place ID has in the general layout.
    static const Layout transporte = {{"ID", 5}, {"COMPROBANTE", 15}, {"COMPLEMENTO", 6}, {"FECHA", 20}, {"CUENTA", 13}};
    static const Layout general = {{"FECHA", 20}, {"COMPROBANTE", 15}, {"ID", 5}, {"NOMBRE", 21}, {"Referencia", 15}, {"IMPORTE", 10}};
    static const Layout proveedores = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"PROVEEDOR", 15},
                                       {"NOMBRE", 21}, {"CONCEPTO", 21},   {"IMPORTE", 10}};
    static const Layout presupuestos = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"NOMBRE", 21}, {"ID", 5}, {"Referencia", 21}, {"IMPORTE", 10}};
    static const Layout terceros = {{"N\u00BA Int.", 7}, {"FECHA", 13}, {"COMPROBANTE", 15}, {"ID", 4}, {"FH Envio", 10}, {"FH Recep", 10}};
    static const Layout compras = {{"FECHA", 13}, {"PROVEEDOR", 13}, {"COMPROBANTE", 17},
                                   {"IMPORTE", 9}, {"COMENTARIOS", 15}, {"Inf. Recepci\u00F3n", 15}};
    static const Layout otros = {{"FECHA", 13}, {"COMPROBANTE", 15}, {"CUENTA", 15}, {"NOMBRE", 21}, {"CONCEPTO", 21}, {"IMPORTE", 10}};
    // TC is still "RM-T" when this runs for transport; ConsultaCptes turns it into "RM"
    // afterwards, and with "RM" the general layout would be picked. A type not named here gets the
    // last layout.
    const Layout& c = EsTipo(TC, {"RM-T"})                                                                    ? transporte
                      : EsTipo(TC, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"})         ? general
                      : EsTipo(TC, {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC", "NCPE", "NDPR"}) ? proveedores
                      : EsTipo(TC, {"PR"})                                                                    ? presupuestos
                      : EsTipo(TC, {"T3"})                                                                    ? terceros
                      : EsTipo(TC, {"OC"})                                                                    ? compras
                                                                                                        : otros;
    // Clearing is the first step and each column has its own, so an error is answered for that
    // single column and not for the whole heading.
    std::vector<vb::TrappedStep> pasos = {{QStringLiteral("Limpia"), [this] { ListView1().ClearColumns(); }}};
    for (const Columna& col : c)
        pasos.push_back({QString::fromUtf8(col.titulo), [this, col] { mLista->AgregaColumna(QString::fromUtf8(col.titulo), col.n); }});
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Encolumnar"));
    });
}

// 3265 is ADO's "item not found in the collection" and 380 an invalid property value. Both are
// ignored, so a field missing from one type's query does not interrupt the operator; other errors
// go to the general treatment.
int FrmConsComprobantes::ManejaError(const vb::VbError& e) {
    if (e.Number == 3265 || e.Number == 380) return static_cast<int>(vb::TrapIgnore);
    return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString());
}

void FrmConsComprobantes::ConsultaCptes() {
    // Every run works from the key the caller gave: TC holds its bare type after the first.
    static const char* const kClaves[][3] = {
        {"RM/PENDIENTES", "RM", "P"}, {"NP/PENDIENTES", "NP", "P"}, {"OT/PENDIENTES", "OT", "P"},
        {"RM/PENDIENTES_COMPRAS", "RMC", "P"}, {"PR/PENDIENTES", "PR", "P"}, {"FC/ANTICIPOS", "FC", ""},
        {"RM/TRANSPORTE", "RM-T", "T"}, {"FP/PENDIENTES", "FP", ""}};
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Limpia"),
         [&] {
             // The tick boxes are taken away on each run, as the previous one may have been for
             // OC, and are put back below only for that type.
             ListView1().Clear();
             ListView1().SetCheckBoxes(false);
         }},
        {QStringLiteral("Clave"),
         [&] {
             // With "RM/PENDIENTES" the first run keeps that text in mClave and leaves "RM" in
             // both TC and mTipo. On the next search TC still equals mTipo, so the pending filter
             // is kept. If the caller has meanwhile put "FC" in TC, the two differ and "FC"
             // becomes the new key.
             if (mClave.isEmpty() || TC != mTipo) mClave = TC;
             TC = mClave;
             mPendientes = mTransporte = false;
             // The keys are all different, so one entry at most applies. An empty third text
             // starts with the null character and leaves both flags false, as does a key that is
             // not in the table.
             for (const auto& k : kClaves)
                 if (EsTipo(mClave, {k[0]})) {
                     TC = QString::fromLatin1(k[1]);
                     mPendientes = k[2][0] == 'P';
                     mTransporte = k[2][0] == 'T';
                 }
             if (EsTipo(TC, {"OC"})) ListView1().SetCheckBoxes(true);
         }},
        {QStringLiteral("Columnas"), [&] { Encolumnar(); }},
        {QStringLiteral("Formulario"),
         [&] {
             UtilTexto().PreparaFormulario(this, 0);
             ModGlobal::ConfiguraFormulario(this);
         }},
        {QStringLiteral("Tipo"),
         [&] {
             // The "RM-T" form was needed only to choose the columns; the statement is built for
             // plain RM with mTransporte set. mTipo is recorded after this change so that the next
             // run can tell whether the caller touched TC.
             if (mTransporte) TC = QStringLiteral("RM");
             mTipo = TC;
         }},
        {QStringLiteral("Sentencia"), [&] { mSentencia = ArmaSentencia(); }},
        {QStringLiteral("Lista"),
         [&] {
             // Both must be empty before the list starts asking for pages: a leftover mUltima
             // would make the new query start in the middle, and mCampos has to be learnt again
             // from the new statement's columns.
             mUltima.clear();
             mCampos.clear();
             mLista->Empieza([this](std::vector<LookupList::Item>& filas) { return LeePagina(filas); });
             // Rows count from 1 and 0 means no selection, so this lets Aceptar return a voucher
             // without a previous click.
             if (ListView1().Count() > 0) ListView1().SetSelected(1);
         }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) { return ManejaError(e); });
}

// Reads one page and answers whether another follows. mUltima carries the order values of the last
// row read from one call to the next, and the statement uses them to continue after that row.
bool FrmConsComprobantes::LeePagina(std::vector<LookupList::Item>& filas) {
    ado::Recordset rs;
    int leidas = 0;
    bool hayMas = false;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Abre"),
         [&] {
             // One row more than the page is requested, only to learn whether there is more. With
             // a page of 50, a 51st row sets hayMas but is neither listed nor put in mUltima, so
             // the next page starts with it.
             QString sql = mSentencia.Texto(kFilasPorPagina + 1, mUltima.empty() ? nullptr : &mUltima);
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {QStringLiteral("Llena"),
         [&] {
             if (rs.EOF_()) return;
             // Field names are gathered once per query, trimmed and in lower case, so whoever
             // looks one up in mCampos must use lower case too.
             if (mCampos.isEmpty())
                 for (int i = 0; i < rs.FieldCount(); ++i) mCampos.insert(rs.Fields(i).Name.trimmed().toLower());
             while (!rs.EOF_()) {
                 if (leidas == kFilasPorPagina) {
                     hayMas = true;
                     break;
                 }
                 LookupList::Item item;
                 // A row that Fila turns down is not listed, yet it counts as read and moves
                 // mUltima. The paging therefore goes past it, and a page may bring fewer rows
                 // than its limit.
                 if (Fila(rs, item)) filas.push_back(std::move(item));
                 ++leidas;
                 mUltima.clear();
                 // The order columns may carry a table prefix that the recordset's fields lack, so
                 // "A.FECHA" is looked up as "FECHA". With no dot, lastIndexOf gives -1 and the
                 // cut starts at 0, which keeps the whole name.
                 for (const SentenciaCptes::Orden& o : mSentencia.orden)
                     mUltima.push_back(rs.Fields(o.columna.mid(o.columna.lastIndexOf(QLatin1Char('.')) + 1)).Value);
                 rs.MoveNext();
             }
         }},
        {QStringLiteral("Cierra"), [&] { ModGlobal::gDB->CierraRecordset(rs); }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) { return ManejaError(e); });
    return hayMas;
}

void FrmConsComprobantes::CmdAceptar_Click() {
    LookupList& lista = ListView1();
    const int fila = lista.Selected();
    // With no row selected the dialog is still accepted, so the caller has to check for an empty
    // NroComprobante; IdComplemento and Proveedor keep what they had.
    if (fila == 0) {
        NroComprobante.clear();
    } else if (EsTipo(TC, {"OC"})) {
        // Several purchase orders may go back at once: with rows 2 and 5 ticked, their numbers are
        // joined by a comma in list order, and the selected row counts only if it is ticked. With
        // none ticked, the selected row is the answer. The number is in column 3 of this layout.
        QStringList tildados;
        for (int i = 1; i <= lista.Count(); ++i)
            if (lista.Checked(i)) tildados << lista.Cell(i, 3);
        NroComprobante = tildados.isEmpty() ? lista.Cell(fila, 3) : tildados.join(QLatin1Char(','));
        IdComplemento = QStringLiteral("0");
    } else if (EsTipo(TC, {"T3"})) {
        // For this type the internal number in the first column identifies the voucher, not the
        // COMPROBANTE column.
        NroComprobante = lista.Cell(fila, 1);
        IdComplemento = QStringLiteral("0");
    } else {
        // List column k is grid column k + 1.
        NroComprobante = lista.Cell(fila, 2);
        // What cell 3 means depends on the layout: the name for PR, which is why that type returns
        // "0", the supplier for the purchase types, and the ID or complement for the general ones.
        // A type outside these lists sets only NroComprobante.
        if (EsTipo(TC, {"PR"}))
            IdComplemento = QStringLiteral("0");
        else if (EsTipo(TC, {"FCC", "NCC", "LNCC", "NCPE", "NDPR", "NCCP", "NDC", "LNDC", "RMC"}))
            Proveedor = lista.Cell(fila, 3);
        else if (EsTipo(TC, {"OT", "NP", "FC", "RM", "ND", "NC", "NCFP", "OP", "FP", "GF"}))
            IdComplemento = lista.Cell(fila, 3);
    }
    accept();
}
