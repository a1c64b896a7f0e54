// The balance detail window: both lists loaded once from the account's views, a voucher's rows of
// the unpaid view merged into one, the totals and the balance, and the reprint on the right click.
#include "documents/FrmDetalleSaldoAnterior.h"
#include "documents/IMP_Recibos.h"
#include "common/Dll_Display.h"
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
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace {

// Thrown out of a load's step when the operator aborts in its error dialog.
struct Abandono {};

// Runs one step of a load under its error trap: retry runs it again, ignore goes on.
void PasoSaldo(const QString& rutina, const std::function<void()>& paso) {
    // Only vb::VbError is caught, so any other exception leaves the load. Retry calls the whole
    // step again from its first line, and what the failed attempt already changed in captured
    // variables stays changed, so a step must bear being repeated.
    for (;;) {
        try {
            paso();
            return;
        } catch (const vb::VbError& e) {
            const int respuesta = kTexto.DialogoError(e, ui::vbAbortRetryIgnore, rutina);
            if (respuesta == vb::TrapRetry) continue;
            if (respuesta == vb::TrapIgnore) return;
            // Every answer but retry and ignore ends up here. Abandono is not a VbError, so no
            // enclosing PasoSaldo can offer a retry for it; it travels up to the catch of the
            // load, which stops quietly and keeps the rows read so far.
            throw Abandono{};
        }
    }
}

// An amount at the configured decimals, without grouping.
QString Saldo10(vb::Currency c) { return kTexto.AjustaAnchoNumero(ModGlobal::FmtImporte(c), 10); }

QString CampoSaldo(ado::Recordset& rs, const char* nombre) { return kTexto.TextoCampo(rs.Fields(QLatin1String(nombre)).Value); }

// The row key of a voucher: type in 4, point of sale in 4 and number in 8 (right-aligned), letter.
QString ClaveFila(ado::Recordset& rs) {
    // The widths are a contract with MouseDown, which cuts the key back at offsets 0, 4, 8 and 16:
    // type FC, point of sale 0001, number 00000123 and letter A give the 17 characters "FC
    // 000100000123A". Changing a width here means changing the cuts there.
    return kTexto.AjustaTexto(CampoSaldo(rs, "TC"), 4) + kTexto.AjustaAnchoNumero(CampoSaldo(rs, "SUCURSAL"), 4) +
           kTexto.AjustaAnchoNumero(CampoSaldo(rs, "NUMERO"), 8) + kTexto.AjustaTexto(CampoSaldo(rs, "LETRA"), 1);
}

// The cells every row shows first: type, point of sale, number, letter.
LookupList::Item NuevaFila(ado::Recordset& rs, const QString& clave) {
    // The subitems go in by position, so their order must be that of the columns laid out in
    // Columnas. The callers append the balance next, which makes it the fifth column, and then the
    // dates.
    LookupList::Item item;
    item.Key = clave;
    item.Text = kTexto.AjustaTexto(CampoSaldo(rs, "TC"), 4);
    item.SubItems << CampoSaldo(rs, "SUCURSAL") << CampoSaldo(rs, "NUMERO") << CampoSaldo(rs, "LETRA");
    return item;
}

// Each row of an open result through `fila`, every step under the load's trap.
void Recorre(const QString& rutina, ado::Recordset& rs, const std::function<void()>& fila) {
    // A recordset that never opened, because the operator ignored the error of the query, gives no
    // rows instead of a second error. sigue lives outside the steps: when a row fails and is
    // ignored it is still true, and the loop moves on to the next row.
    for (bool sigue = rs.State() == ado::adStateOpen; sigue;) {
        PasoSaldo(rutina, [&] {
            sigue = !rs.EOF_();
            if (sigue) fila();
        });
        // Advancing is a step of its own, so retrying a failed MoveNext does not process the
        // current row a second time.
        if (sigue) PasoSaldo(rutina, [&] { rs.MoveNext(); });
    }
}

struct ColumnaSaldo {
    const char* titulo;
    int ancho;   // twips
    int alineacion = ui::flexAlignLeftCenter;
};

// The list emptied of columns and laid out again, unsorted until its load ends.
void Columnas(LookupList& lista, std::initializer_list<ColumnaSaldo> columnas) {
    lista.ClearColumns();
    lista.SetSorted(false);
    for (const ColumnaSaldo& c : columnas) lista.AddColumn(QString::fromUtf8(c.titulo), c.ancho, c.alineacion);
}

// Cell and SetCell count columns from 1 with the row's text as the first, so "Saldo" is 5, while
// the sort key below counts from 0, so "Numero", the third column, is 2.
constexpr int kColumnaSaldo = 5;
constexpr int kColumnaNumero = 2;   // the sort key of "Numero" (0 is the row's text)

// Builds one titled grid and hands back its three parts with different owners: the view belongs to
// the group box through Qt's parent chain, while the model and the list go into the caller's
// unique_ptrs. The list works on the model by raw pointer, so the model has to outlive it.
ui::GridView* Lista(QWidget* padre, const QString& titulo, std::unique_ptr<ui::GridModel>& grilla,
                    std::unique_ptr<LookupList>& lista, QVBoxLayout* capa) {
    auto* marco = new QGroupBox(titulo, padre);
    auto* v = new QVBoxLayout(marco);
    grilla = std::make_unique<ui::GridModel>();
    auto* vista = new ui::GridView(grilla.get(), marco);
    // With this policy a right click reaches the window as customContextMenuRequested, the signal
    // the constructor connects to the reprint menu.
    vista->setContextMenuPolicy(Qt::CustomContextMenu);
    lista = std::make_unique<LookupList>(grilla.get());
    v->addWidget(vista);
    capa->addWidget(marco, 1);
    return vista;
}

}  // namespace

// Only builds the controls, with zero totals in the captions; no data is read here. The account,
// the side and the printing services are set on the finished object, and the load waits for the
// first showEvent.
FrmDetalleSaldoAnterior::FrmDetalleSaldoAnterior(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDetalleSaldoAnterior"));
    setWindowTitle(QStringLiteral("Detalle de Saldos"));
    // A fixed tool window: no minimise or maximise button, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* capa = new QVBoxLayout(this);
    Label1 = new ui::Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Detalle de Saldo "));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.6);
    Label1->setFont(titulo);
    capa->addWidget(Label1);
    Label2 = new ui::Label(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral(
        "< Haga Click con el boton Secundario del Mouse sobre un comprobante para mas Opciones>"));
    capa->addWidget(Label2);
    mVistaPendientes = Lista(this, QStringLiteral("Detalle de Debitos Pendientes"), mGrillaPendientes, mPendientes, capa);
    LblPendientes = new ui::Label(this);
    LblPendientes->SetCaption(QStringLiteral("Total Comprobantes Pendientes: 0.00     "));
    capa->addWidget(LblPendientes, 0, Qt::AlignRight);
    mVistaCreditos = Lista(this, QStringLiteral("Detalle de Creditos Pendientes"), mGrillaCreditos, mCreditos, capa);
    lblCreditosPendientes = new ui::Label(this);
    lblCreditosPendientes->SetCaption(QString::fromUtf8("Total Anticipos/Créditos Pendientes: 0.00     "));
    capa->addWidget(lblCreditosPendientes, 0, Qt::AlignRight);
    LblSaldo = new ui::Label(this);
    LblSaldo->SetCaption(QStringLiteral("Saldo Actual: 0.00     "));
    LblSaldo->setFont(titulo);
    capa->addWidget(LblSaldo, 0, Qt::AlignRight);
    // FilaBotones creates the button and stores it through the address it is given, so CmdAceptar
    // can be connected only after this call.
    capa->addWidget(FilaBotones(this, {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar"), true}}, true));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    // Qt reports the two buttons by different signals; they are turned into the numbers 2 and 1
    // that the MouseDown methods expect. A 1 returns at once, so a left click does nothing beyond
    // the grid's own handling.
    connect(mVistaPendientes, &QWidget::customContextMenuRequested, this, [this] { LvwPendientes_MouseDown(2); });
    connect(mVistaCreditos, &QWidget::customContextMenuRequested, this, [this] { LvwCreditos_MouseDown(2); });
    connect(mVistaPendientes, &ui::GridView::Click, this, [this] { LvwPendientes_MouseDown(1); });
    connect(mVistaCreditos, &ui::GridView::Click, this, [this] { LvwCreditos_MouseDown(1); });
    resize(760, 560);
}

// Defined here and not in the header because the unique_ptr members need the complete GridModel to
// delete it, and the header only declares that class. Members die in reverse order of declaration,
// so the lists go before the models they point to.
FrmDetalleSaldoAnterior::~FrmDetalleSaldoAnterior() = default;

// The data is loaded once, before the window appears. Hiding and showing it again keeps the same
// rows, so changing pCuenta afterwards has no effect unless Form_Load is called again.
void FrmDetalleSaldoAnterior::showEvent(QShowEvent* event) {
    if (!mCargado) Form_Load();
    QDialog::showEvent(event);
}

void FrmDetalleSaldoAnterior::Form_Load() {
    // Set before the loads, so a show event arriving while they run does not start them a second
    // time, and a direct call to Form_Load before showing also counts as the load.
    mCargado = true;
    kTexto.PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    // The unpaid vouchers must come first: the credits load subtracts its sum from the
    // mTotalPendientes left by this call.
    CargaLvwPendientes(pCuenta);
    CargaLvwCreditos(pCuenta);
}

// Runs as a chain of separately trapped steps: progress window, columns, query, rows, close, sort,
// total. Ignoring an error skips only the rest of that step, whereas aborting jumps past all that
// remain, so the total's label then keeps its former caption.
void FrmDetalleSaldoAnterior::CargaLvwPendientes(const QString& Cuenta) {
    const QString rutina = QStringLiteral("CArgaLvwPendientes");
    LookupList& lista = *mPendientes;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    // The progress window is closed however the load ends.
    struct Cartel {
        ~Cartel() { ModGlobal::gCartel().CartelCerrar(); }
    };
    // Empty until CartelInicio has succeeded, so a progress window that never opened is not
    // closed. It stands outside the try so that an abort closes it too, when the method returns.
    std::optional<Cartel> cartel;
    LookupList::Batch lote(lista);
    try {
        PasoSaldo(rutina, [&] {
            // The total is a member and outlives the call, so it has to start from zero again or a
            // second load would add to the first.
            mTotalPendientes = vb::Currency();
            ModGlobal::gCartel().CartelInicio(QStringLiteral("Cargando Datos"), false);
            cartel.emplace();
        });
        PasoSaldo(rutina, [&] {
            Columnas(lista, {{"Cpte", 600}, {"Suc.", 700}, {"Numero", 1000}, {"Let", 250},
                             {"Saldo", 1000, ui::flexAlignRightCenter}, {"Fecha", 1200}, {"Vencimiento", 1200}});
        });
        PasoSaldo(rutina, [&] {
            // The purchase and sales views are read through the same column names, so all that
            // follows serves both sides. NOLOCK reads without waiting for writers, at the price of
            // possibly seeing uncommitted rows.
            QString sql = QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, IMPORTE, PAGO, FECHA, VENCIMIENTO, MONEDA "
                                         "FROM ") +
                          (pEsProveedores ? QStringLiteral("CO_cptes_impagos") : QStringLiteral("VE_CPTES_IMPAGOS")) +
                          // In date order on both sides: the rows of one voucher are merged into its
                          // first, which must not hang on the order the engine happens to read them in.
                          QStringLiteral(" WITH(NOLOCK) WHERE CUENTA = ") + ModGlobal::LiteralSQL(Cuenta) +
                          QStringLiteral(" ORDER BY FECHA");
            db.AbrirRecordset(sql, rs);
        });
        // Emptied even when the query failed and was ignored, so rows of an earlier account do not
        // remain under the new one.
        PasoSaldo(rutina, [&] { lista.Clear(); });
        Recorre(rutina, rs, [&] {
            const QString clave = ClaveFila(rs);
            bool cancelado = false;
            ModGlobal::gCartel().CartelMostrar(cancelado, vb::Variant(QStringLiteral("Cargando Datos")),
                                               vb::Variant(CampoSaldo(rs, "SUCURSAL") + CampoSaldo(rs, "NUMERO") +
                                                           CampoSaldo(rs, "LETRA")),
                                               vb::Variant(CampoSaldo(rs, "TC")));
            // IMPORTE less PAGO; empty (zero) when either is Null.
            const bool nulo = vb::IsNull(rs.Fields(QStringLiteral("IMPORTE")).Value) ||
                              vb::IsNull(rs.Fields(QStringLiteral("PAGO")).Value);
            const vb::Currency saldo = nulo ? vb::Currency()
                                            : kTexto.TextoACurrency(CampoSaldo(rs, "IMPORTE")) -
                                                  kTexto.TextoACurrency(CampoSaldo(rs, "PAGO"));
            // A voucher already listed takes the new amount into its row: 600 shown plus 250 read
            // becomes 850, and the total grows by the 250. The row keeps the dates, colour and
            // tooltip of the first one read, the earliest by FECHA. The return leaves only this
            // row's function, and Recorre goes on. Each row read scans the list, so the work grows
            // with the square of the rows.
            for (int i = 1; i <= lista.Count(); ++i) {
                if (lista.At(i).Key.compare(clave, Qt::CaseInsensitive) != 0) continue;
                const vb::Currency mostrado = kTexto.TextoACurrency(lista.Cell(i, kColumnaSaldo).trimmed());
                lista.SetCell(i, kColumnaSaldo, Saldo10(saldo + mostrado));
                mTotalPendientes += saldo;
                return;
            }
            LookupList::Item item = NuevaFila(rs, clave);
            const QString celda = Saldo10(saldo);
            item.SubItems << celda << CampoSaldo(rs, "FECHA").trimmed() << CampoSaldo(rs, "VENCIMIENTO").trimmed();
            const QString moneda = CampoSaldo(rs, "MONEDA").trimmed();
            // Any code other than "1", an empty one included, marks the row in red and puts the
            // currency's description from TA_MONEDAS in its tooltip.
            if (moneda != QLatin1String("1")) {
                item.ForeColor = ui::vbRed;
                item.ToolTip = QStringLiteral("Comprobante expresado en la siguiente moneda: ") +
                               db.DatosTabla(QStringLiteral("TA_MONEDAS"), moneda, QStringLiteral("DESCRIPCION"),
                                             QStringLiteral("CODIGO"), ado::adBSTR, QString(), true, false);
            }
            lista.Add(std::move(item));
            // The total is changed last, so a row that fails before this point and is ignored is
            // not counted. The amount is read back from the cell's text, and so enters at the
            // configured decimals.
            mTotalPendientes += kTexto.TextoACurrency(celda.trimmed());
        });
        PasoSaldo(rutina, [&] { db.CierraRecordset(rs); });
        PasoSaldo(rutina, [&] {
            // Sorting waits until all rows are in, so they are added and merged in the order read.
            // The progress window is closed here, ahead of the label.
            lista.SetSortKey(kColumnaNumero);
            lista.SetSorted(true);
            cartel.reset();
        });
        PasoSaldo(rutina, [&] {
            LblPendientes->SetCaption(QStringLiteral("Total Comprobantes Pendientes: ") + ModGlobal::FmtImporte(mTotalPendientes));
        });
    } catch (const Abandono&) {
    }
}

// Follows the same chain of steps as the unpaid load but without a progress window, and lists each
// row by itself instead of merging. An abort leaves both captions, the credits' total and the
// balance, as they were.
void FrmDetalleSaldoAnterior::CargaLvwCreditos(const QString& Cuenta) {
    const QString rutina = QStringLiteral("CargaLVWCreditos");
    LookupList& lista = *mCreditos;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    vb::Currency creditos;
    int fila = 0;
    LookupList::Batch lote(lista);
    try {
        PasoSaldo(rutina, [&] {
            Columnas(lista, {{"Cpte", 600}, {"Suc.", 700}, {"Numero", 1000}, {"Let", 250}, {"Saldo", 1000},
                             {"Fecha", 1200}});
        });
        PasoSaldo(rutina, [&] {
            QString sql = QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, SALDO, FECHA FROM ") +
                          (pEsProveedores ? QStringLiteral("CO_CPTES_CREDITOS_PENDIENTES")
                                          : QStringLiteral("VE_CPTES_CREDITOS_PENDIENTES")) +
                          QStringLiteral(" WITH(NOLOCK) WHERE CUENTA = ") + ModGlobal::LiteralSQL(Cuenta) +
                          QStringLiteral(" ORDER BY FECHA");
            db.AbrirRecordset(sql, rs);
        });
        PasoSaldo(rutina, [&] { lista.Clear(); });
        Recorre(rutina, rs, [&] {
            ++fila;
            // The counter makes the key unique, so a voucher that comes twice gets two rows. It
            // goes after the 17 characters of ClaveFila, as in "FC  000100000123A    1", which
            // leaves MouseDown's cuts valid for this list too. A retried row takes the next
            // number; a gap does no harm.
            LookupList::Item item = NuevaFila(rs, ClaveFila(rs) + QStringLiteral("    ") + QString::number(fila));
            const vb::Currency saldo = kTexto.TextoACurrency(CampoSaldo(rs, "SALDO"));
            item.SubItems << Saldo10(saldo) << CampoSaldo(rs, "FECHA").trimmed();
            lista.Add(std::move(item));
            creditos += saldo;
        });
        PasoSaldo(rutina, [&] { db.CierraRecordset(rs); });
        PasoSaldo(rutina, [&] {
            lista.SetSortKey(kColumnaNumero);
            lista.SetSorted(true);
        });
        PasoSaldo(rutina, [&] {
            lblCreditosPendientes->SetCaption(QString::fromUtf8("Total Anticipos/Créditos Pendientes: ") +
                                              ModGlobal::FmtImporte(creditos));
        });
        // Unpaid vouchers less credits: 1000 pending with 300 in credits shows 700, and credits
        // above the pending total give a negative balance.
        PasoSaldo(rutina, [&] { LblSaldo->SetCaption(QStringLiteral("SaldoActual: ") + ModGlobal::FmtImporte(mTotalPendientes - creditos)); });
    } catch (const Abandono&) {
    }
}

void FrmDetalleSaldoAnterior::LvwPendientes_MouseDown(int Button) {
    MouseDown(*mPendientes, Button, QStringLiteral("LvwPendientes_MouseDown"));
}

void FrmDetalleSaldoAnterior::LvwCreditos_MouseDown(int Button) {
    MouseDown(*mCreditos, Button, QStringLiteral("LvwCreditos_MouseDown"));
}

void FrmDetalleSaldoAnterior::MouseDown(LookupList& Lista, int Button, const QString& Rutina) {
    // Selected counts from 1, and 0 means that no row is selected, so there is no key to read.
    if (Button != 2 || Lista.Selected() == 0) return;
    vb::RunTrapped({[&] {
                       FrmMenus& menus = FrmMenus::Instancia();
                       // A menu closed without a choice answers nothing, whatever the last one was.
                       menus.PRespuesta.clear();
                       // The choice comes back in PRespuesta, which is read as soon as the menu
                       // returns; anything but "Reimpresion" ends here.
                       PopupMenu(menus.MNU_CRM);
                       if (menus.PRespuesta.compare(QLatin1String("Reimpresion"), Qt::CaseInsensitive) != 0) return;
                       const QString clave = Lista.At(Lista.Selected()).Key;
                       // Undoes ClaveFila: "FC  000100000123A" gives FC, 0001, 00000123 and A.
                       // Only the type is trimmed; the rest keep their full width because
                       // Reimprime joins them into the voucher's identifier.
                       Reimprime(clave.mid(0, 4).trimmed(), clave.mid(4, 4), clave.mid(8, 8), clave.mid(16, 1));
                   }},
                   [&Rutina](const vb::VbError& e) { return kTexto.DialogoError(e, ui::vbAbortRetryIgnore, Rutina); });
}

// Works in two stages: the print data of the voucher is generated first, by one of two routes
// according to its type, and then the driver prints from it.
void FrmDetalleSaldoAnterior::Reimprime(const QString& TC, const QString& Sucursal, const QString& Numero,
                                        const QString& Letra) {
    QStringList parametros{QString()};
    if (kTexto.EstaEnLista(TC, {QStringLiteral("CB"), QStringLiteral("CBCT")})) {
        // parametros is filled on the receipt route and goes on to the driver as its additional
        // formulas; a false answer cancels the printing.
        if (!IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza(TC, Sucursal, Numero, Letra, QString(), parametros, 1, -1))
            return;
    } else if (GeneraAuxiliarComprobantes) {
        // The service takes the type by non-const reference, so it gets a copy and the driver
        // below still receives the original TC.
        QString tc = TC;
        const QString vacio;
        GeneraAuxiliarComprobantes(tc, Sucursal, Numero, Letra, QStringLiteral("0"), 3, vacio, vacio, vacio, vacio,
                                   vacio, vacio, vacio, false);
    }
    // Calling an empty std::function throws std::bad_function_call, so the reprint ends here when
    // the caller gave no driver.
    if (!ImprimirComprobante) return;
    // These locals exist because the driver takes them by non-const reference; their values after
    // the call are not used.
    QStringList orden{QString()};
    QString seleccion;
    int16_t destino = 0;   // the report engine's screen
    bool esContable = false;
    // Point of sale, number and letter joined make 4 + 8 + 1 = 13 characters, for example
    // 000100000123A.
    ImprimirComprobante(TC, Sucursal + Numero + Letra, QStringLiteral("0"), QString(), orden, seleccion, parametros,
                        destino, false, QString(), QString(), esContable, false);
}

void FrmDetalleSaldoAnterior::CmdAceptar_Click() { accept(); }
