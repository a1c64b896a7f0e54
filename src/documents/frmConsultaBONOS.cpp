// The bond-book picker: one statement on V_MV_BONOS by type, state and account, newest book first,
// one row per book with its image and check box, and the numbers of the books chosen handed back.
#include "documents/frmConsultaBONOS.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridView.h"
#include "platform/vb/VbError.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Only builds the controls and their connections. The query waits for the first show, so the
// caller can set the IN_ filters between creating the dialog and opening it.
frmConsultaBONOS::frmConsultaBONOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConsultaBONOS"));
    setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    resize(720, 340);
    // The image keys the rows may ask for. LeePagina uses "Anulado" and "BONO", so those two must
    // stay in the list.
    mLista = std::make_unique<ListaConsulta>(
        this, QStringList{QStringLiteral("PR"), QStringLiteral("Anulado"), QStringLiteral("Aprobado"), QStringLiteral("FC"),
                          QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("OT"), QStringLiteral("Generico"),
                          QStringLiteral("T3"), QStringLiteral("OC"), QStringLiteral("OCG"), QStringLiteral("BONO")});
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&CmdAceptar, QStringLiteral("&Aceptar"), QString()},
                                             {&CmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(mLista->Vista(), 1);
    v->addWidget(mLista->Cartel());
    v->addWidget(botones);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    // Accepting from the list runs the same handler as the button. Cancelling only rejects,
    // leaving OUT_NroComprobante as it was.
    connect(mLista.get(), &ListaConsulta::Acepta, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

frmConsultaBONOS::~frmConsultaBONOS() = default;

void frmConsultaBONOS::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads once per dialog object: showing it again keeps the rows and ticks, and filters changed
    // after the first show have no effect.
    if (mCargada) return;
    Form_Load();
    mLista->Vista()->setFocus(Qt::OtherFocusReason);
}

int16_t frmConsultaBONOS::ObtieneIndiceImagen(const QString& TC) const { return mLista->ObtieneIndiceImagen(TC); }

void frmConsultaBONOS::Encolumnar() {
    // The order must match the cells LeePagina fills: the date as the row's text, then the book
    // number and the rest. CHEQUERA being the second column is what CmdAceptar_Click relies on.
    static const std::pair<const char*, int> kColumnas[] = {{"FECHA", 13}, {"CHEQUERA", 15}, {"CUENTA", 15}, {"NOMBRE", 21},
                                                            {"DESDE", 11}, {"HASTA", 11},    {"TOTAL", 10}};
    // Clearing and each column are separate steps, so an error is trapped for the one column
    // concerned.
    std::vector<vb::TrappedStep> pasos = {{QStringLiteral("Limpia"), [this] { ListView1().ClearColumns(); }}};
    for (const auto& [titulo, n] : kColumnas)
        pasos.push_back({QLatin1String(titulo), [this, titulo, n] { mLista->AgregaColumna(QLatin1String(titulo), n); }});
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Encolumnar"));
    });
}

QString frmConsultaBONOS::SentenciaConsulta(const vb::Variant* desde) const {
    const UtilTexto util;
    // One row more than a page is asked for; LeePagina uses it only to learn whether another page
    // exists.
    QString sql = QStringLiteral("SELECT TOP ") + QString::number(kFilasPorPagina + 1) +
                  QStringLiteral(" FECHACARGA, CUENTA, DESCRIPCIONCUENTA, IDBONO, DESDE, HASTA, TOTAL, ANULADO FROM V_MV_BONOS "
                                 "with(nolock) WHERE IDTIPOBONO = ") +
                  ModGlobal::LiteralSQL(util.Rellena(IN_idTipoBONO, 4));
    // The pending filter wins if both flags are set, and with neither set no state is filtered. A
    // book with just one of TC and IDCOMPROBANTE filled meets neither filter, so it appears only
    // in the unfiltered list.
    if (IN_SoloChequerasPendientes)
        sql += QStringLiteral(" AND TC IS NULL AND IDCOMPROBANTE IS NULL");
    else if (IN_SoloChequerasFacturadas)
        sql += QStringLiteral(" AND NOT TC IS NULL AND NOT IDCOMPROBANTE IS NULL");
    if (!IN_Cuenta.trimmed().isEmpty()) sql += QStringLiteral(" AND CUENTA = ") + ModGlobal::LiteralSQL(IN_Cuenta.trimmed());
    // Paging goes by key, not by offset: if the last book shown was 120, the next page asks for
    // IDBONO below 120. This depends on the descending order added next.
    if (desde) sql += QStringLiteral(" AND IDBONO < ") + QString::number(desde->toLongLong());
    return sql + QStringLiteral(" ORDER BY IDBONO DESC");
}

void frmConsultaBONOS::Form_Load() {
    // Set before anything else, so a further show event arriving during the load does not start it
    // again.
    mCargada = true;
    ListView1().Clear();
    ListView1().SetCheckBoxes(true);
    Encolumnar();
    UtilTexto().PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    // Without a type from the caller, this one is used. It has to be settled before the first page
    // is read, because SentenciaConsulta takes it from the same field.
    if (IN_idTipoBONO.trimmed().isEmpty()) IN_idTipoBONO = QStringLiteral("   1");
    setWindowTitle(IN_SoloChequerasPendientes    ? QStringLiteral("Consulta de Chequeras de Bonos Pendientes de Facturar")
                   : IN_SoloChequerasFacturadas ? QStringLiteral("Consulta de Chequeras de Bonos Facturados")
                                                : QStringLiteral("Consulta de Chequeras de Bonos Pendientes y Facturados"));
    // An invalid variant means no page has been read yet, so the first statement carries no upper
    // limit on IDBONO.
    mUltimo = vb::Variant();
    mLista->Empieza([this](std::vector<LookupList::Item>& filas) { return LeePagina(filas); });
    // With the first row selected, accepting straight away returns the newest book instead of an
    // empty text.
    if (ListView1().Count() > 0) ListView1().SetSelected(1);
}

// Appends one page to filas and tells whether more rows remain. If opening fails, hayMas stays
// false and no further page is announced.
bool frmConsultaBONOS::LeePagina(std::vector<LookupList::Item>& filas) {
    const UtilTexto util;
    ado::Recordset rs;
    int leidas = 0;
    bool hayMas = false;
    const std::vector<vb::TrappedStep> pasos = {
        {QStringLiteral("Abre"),
         [&] {
             QString sql = SentenciaConsulta(mUltimo.isValid() ? &mUltimo : nullptr);
             ModGlobal::gDB->AbrirRecordset(sql, rs);
         }},
        {QStringLiteral("Llena"),
         [&] {
             while (!rs.EOF_()) {
                 // The extra row is neither added nor recorded in mUltimo, so it comes back as the
                 // first row of the next page.
                 if (leidas == kFilasPorPagina) {
                     hayMas = true;
                     break;
                 }
                 const vb::Variant anulado = rs.Fields(QStringLiteral("ANULADO")).Value;
                 LookupList::Item item;
                 // A null ANULADO counts as not annulled; it is tested before the conversion to
                 // boolean.
                 item.Icon = !vb::IsNull(anulado) && anulado.toBool() ? QStringLiteral("Anulado") : QStringLiteral("BONO");
                 item.Text = util.TextoCampo(rs.Fields(QStringLiteral("FECHACARGA")).Value);
                 for (const char* campo : {"IDBONO", "CUENTA", "DESCRIPCIONCUENTA", "DESDE", "HASTA", "TOTAL"})
                     item.SubItems << util.TextoCampo(rs.Fields(QLatin1String(campo)).Value);
                 filas.push_back(std::move(item));
                 // Moves forward with every row added, so the next page continues after the last
                 // row actually handed over, even if reading stopped halfway.
                 mUltimo = rs.Fields(QStringLiteral("IDBONO")).Value;
                 ++leidas;
                 rs.MoveNext();
             }
         }},
        {QStringLiteral("Cierra"), [&] { ModGlobal::gDB->CierraRecordset(rs); }},
    };
    vb::RunTrapped(pasos, nullptr, [](const vb::VbError& e, const vb::TrappedStep&) {
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QString());
    });
    return hayMas;
}

void frmConsultaBONOS::CmdAceptar_Click() {
    LookupList& lista = ListView1();
    const int fila = lista.Selected();
    // Rows count from 1, and 0 means none is selected. The result is then emptied, yet the dialog
    // still closes as accepted, so the caller must check for an empty text.
    if (fila == 0) {
        OUT_NroComprobante.clear();
    } else {
        QStringList tildados;
        for (int i = 1; i <= lista.Count(); ++i)
            if (lista.Checked(i)) tildados << lista.Cell(i, 2);
        // Ticked books take precedence over the selected row: ticks on 120 and 118 give "120,118",
        // in list order. With no ticks, the selected row's number is returned alone.
        OUT_NroComprobante = tildados.isEmpty() ? lista.Cell(fila, 2) : tildados.join(QLatin1Char(','));
    }
    accept();
}
