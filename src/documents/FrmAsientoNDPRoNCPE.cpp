// The pending-differences window: its boxes, the opening from a supplier return, the defaults of
// each mode, the toolbar and the lookups (see FrmAsientoNDPRoNCPE.h).
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "accounting/ast.h"
#include "common/FrmCalendario.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds a twelve-line accounting entry form and drives it from opening to save or cancel.
// GenerarNDPRoNCPE records the mode in mDebeHaber, loads the window once and fills header,
// accounts and amounts; Mostrar then runs it modally until something hides it. Box events go to
// Totales and LineaIva, which keep GRABAR and the balance current, while mUltima remembers the box
// a lookup acts on. GRABAR passes through DatosValidos and then ActualizarDatos, with lHayError
// carrying the outcome. The mode has to be set before Form_Load, because inicializa picks the
// default accounts by it.
constexpr long kGrisClaro = 0xE0E0E0;
constexpr int kErrorLlamadaInvalida = 5;

// The places of the lines' boxes in TxtFields: account, debit, credit of lines 1 to 12.
constexpr int kCuentas[12] = {6, 7, 8, 9, 22, 23, 24, 25, 26, 27, 30, 33};
constexpr int kDebes[12] = {36, 10, 17, 18, 19, 20, 21, 28, 31, 34, 37, 40};
constexpr int kHaberes[12] = {11, 39, 12, 13, 14, 15, 16, 29, 32, 35, 38, 3};

// The trap of the window's procedures: retry repeats the step, ignore goes on, anything else leaves.
void Atrapa(std::initializer_list<std::function<void()>> pasos, const QString& rutina, bool callaLlamadaInvalida = false) {
    vb::RunTrapped(pasos, [&](const vb::VbError& e) {
        // With callaLlamadaInvalida set, error 5 is passed over without reaching
        // TratamientoErrores, and the steps go on.
        if (callaLlamadaInvalida && e.Number == kErrorLlamadaInvalida) return static_cast<int>(vb::TrapIgnore);
        const int r = rutina.isEmpty() ? ModGlobal::gDB->TratamientoErrores(e)
                                       : ModGlobal::gDB->TratamientoErrores(e, std::nullopt, rutina);
        // An answer other than retry or ignore is turned into abort, so the remaining steps do not
        // run.
        return r == vb::TrapRetry || r == vb::TrapIgnore ? r : static_cast<int>(vb::TrapAbort);
    });
}

}  // namespace

FrmAsientoNDPRoNCPE::FrmAsientoNDPRoNCPE(QWidget* parent)
    : DialogoCarga(parent, QStringLiteral("FrmAsientoNDPRoNCPE"), QStringLiteral("Diferencias pendientes")) {
    mEscapeCancela = false;
    // All 42 places exist as null before the first box, since the boxes are created in screen
    // order and stored by index. Totales does nothing while one of them is still null.
    TxtFields.assign(42, nullptr);
    const auto caja = [this](int indice, const QString& campo, const QString& tag, int largo) {
        auto* t = new ui::TextBox(this);
        t->setObjectName(QStringLiteral("TxtFields"));
        t->SetDataField(campo);
        t->SetTag(tag);
        t->SetMaxLength(largo);
        TxtFields[static_cast<size_t>(indice)] = t;
        connect(t, &ui::TextBox::Change, this, [this] { Totales(); });
        // A click on the toolbar comes after the operator has left the box, so the box is
        // remembered here for CmdConsultar.
        connect(t, &ui::TextBox::GotFocus, this, [this, t] {
            mUltima = t;
            t->SetBackColor(ui::vbCyan);
            t->selectAll();
        });
        // A box that was disabled meanwhile keeps its own colour. LineaIva runs on leaving
        // whichever box it is, because a change in any line can alter the balance.
        connect(t, &ui::TextBox::LostFocus, this, [this, t] {
            if (t->Enabled()) t->SetBackColor(ui::vbWhite);
            LineaIva();
        });
        // The handler edits the key by reference, and zero drops it. The filter for the box's kind
        // runs first; then the amount guard can still discard what the filter let through, and
        // Enter never enters the text.
        connect(t, &ui::TextBox::KeyPress, this, [this, t](int& KeyAscii) {
            UtilControles::FiltraTecla(t, KeyAscii);
            if (ImporteBloqueado(t) || KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
        });
        connect(t, &ui::TextBox::KeyDown, this,
                [this, t](int& KeyCode, int Shift) { TxtFields_KeyDown(t, KeyCode, Shift); });
        return t;
    };

    auto* fuera = new QHBoxLayout(this);
    UtilVq1 = new ui::UtilVqToolbar(this);
    UtilVq1->setObjectName(QStringLiteral("UtilVq1"));
    connect(UtilVq1, &ui::UtilVqToolbar::click, this, [this](const QString& b) { UtilVq1_click(b); });
    fuera->addWidget(UtilVq1);
    auto* v = new QVBoxLayout;
    fuera->addLayout(v, 1);

    auto* cab = new QGridLayout;
    CmbTC = new ui::ComboBox(this);
    CmbTC->setObjectName(QStringLiteral("CmbTC"));
    CmbTC->SetStyle(2);
    const auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    cab->addWidget(rotulo(QStringLiteral("Comprobante")), 0, 0);
    cab->addWidget(CmbTC, 0, 1);
    cab->addWidget(rotulo(QStringLiteral("Nro.")), 0, 2);
    cab->addWidget(caja(2, QStringLiteral("SUCURSAL"), QString(), 4), 0, 3);
    cab->addWidget(caja(1, QStringLiteral("NUMERO"), QString(), 8), 0, 4);
    cab->addWidget(rotulo(QStringLiteral("Letra")), 0, 5);
    cab->addWidget(caja(0, QStringLiteral("LETRA"), QString(), 1), 0, 6);
    cab->addWidget(rotulo(QStringLiteral("Fecha")), 0, 7);
    cab->addWidget(caja(4, QStringLiteral("FECHA"), QStringLiteral("FECHA"), 10), 0, 8);
    cab->addWidget(rotulo(QStringLiteral("Concepto")), 1, 0);
    cab->addWidget(caja(5, QStringLiteral("CONCEPTO"), QString(), 100), 1, 1, 1, 8);
    v->addLayout(cab);

    auto* lineas = new QGridLayout;
    auto* titulo = rotulo(QStringLiteral("Cuenta                    Detalle"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    lineas->addWidget(titulo, 0, 0, 1, 2);
    for (const auto& [col, texto] : {std::pair{2, "Debe"}, std::pair{3, "Haber"}}) {
        auto* l = rotulo(QString::fromLatin1(texto));
        l->setFont(negrita);
        lineas->addWidget(l, 0, col);
    }
    for (int n = 1; n <= 12; ++n) {
        const QString campo = QString::number(n);
        lineas->addWidget(caja(kCuentas[n - 1], campo, n <= 2 ? QStringLiteral("MA_CUENTAS") : QStringLiteral("MA_CUENTAS1"), 15),
                          n, 0);
        auto* desc = new ui::Label(this);
        desc->setObjectName(QStringLiteral("lblFields"));
        desc->SetDataField(campo);
        desc->setMinimumWidth(260);
        LblFields[static_cast<size_t>(n - 1)] = desc;
        lineas->addWidget(desc, n, 1);
        // The names "1D" to "12H" are a contract: LineaImporte reads the line and the side back
        // from them, and GenerarNDPRoNCPE finds its amounts by them.
        ui::TextBox* d = caja(kDebes[n - 1], campo + QLatin1Char('D'), QString(), 0);
        ui::TextBox* h = caja(kHaberes[n - 1], campo + QLatin1Char('H'), QString(), 0);
        d->setAlignment(Qt::AlignRight);
        h->setAlignment(Qt::AlignRight);
        lineas->addWidget(d, n, 2);
        lineas->addWidget(h, n, 3);
    }
    v->addLayout(lineas);

    auto* totales = new QHBoxLayout;
    chkImprimir = new QCheckBox(QStringLiteral("Imprimir Testigo"), this);
    chkImprimir->setObjectName(QStringLiteral("chkImprimir"));
    chkImprimir->setChecked(true);
    totales->addWidget(chkImprimir);
    totales->addStretch(1);
    totales->addWidget(rotulo(QStringLiteral("Totales:")));
    LblTotalDebe = new ui::Label(this);
    LblTotalDebe->setObjectName(QStringLiteral("LblTotalDebe"));
    // The captions are more than display: Totales and LineaIva convert them back into amounts, so
    // they must hold text that TextoACurrency can read.
    LblTotalDebe->SetCaption(QStringLiteral("0.00"));
    LblTotalHaber = new ui::Label(this);
    LblTotalHaber->setObjectName(QStringLiteral("LblTotalHaber"));
    LblTotalHaber->SetCaption(QStringLiteral("0.00"));
    totales->addWidget(LblTotalDebe);
    totales->addWidget(LblTotalHaber);
    totales->addWidget(rotulo(QStringLiteral("Dif:")));
    lblDif = new ui::Label(this);
    lblDif->setObjectName(QStringLiteral("lblDif"));
    lblDif->SetCaption(QStringLiteral("0,00"));
    lblDif->setFont(negrita);
    totales->addWidget(lblDif);
    v->addLayout(totales);

    // The motive and the state of a stored entry: kept in a frame that is not shown.
    frmMotivo = new QFrame(this);
    // Hidden or not, the motive box is in TxtFields, so DatosValidos still checks it; CampoValida
    // accepts it empty.
    frmMotivo->setObjectName(QStringLiteral("frmMotivo"));
    auto* m = new QHBoxLayout(frmMotivo);
    m->addWidget(caja(41, QStringLiteral("Motivo"), QStringLiteral("V_TA_MOTIVOCPRA"), 4));
    lblMot = new ui::Label(frmMotivo);
    lblMot->setObjectName(QStringLiteral("lblMot"));
    m->addWidget(lblMot);
    dpdEstadoNuevo = new ui::ComboBox(frmMotivo);
    dpdEstadoNuevo->setObjectName(QStringLiteral("dpdEstadoNuevo"));
    dpdEstadoNuevo->SetStyle(2);
    for (const char* e : {"0 - Pendiente de revision ", "1 - En espera de Nota de Credito del Proveedor",
                          "2 - Generar Nota de Debito al Proveedor",
                          "3 - Liberar el pago total - En espera de Nota de Credito del Proveedor", "4 - Regularizado. "})
        dpdEstadoNuevo->AddItem(QString::fromLatin1(e));
    dpdEstadoNuevo->SetListIndex(-1);
    m->addWidget(dpdEstadoNuevo);
    frmMotivo->hide();
    v->addWidget(frmMotivo);

    // Enter moves through the lines in screen order.
    QWidget* anterior = nullptr;
    for (int i : {2, 1, 0, 4, 5}) {
        QWidget* w = TxtFields[static_cast<size_t>(i)];
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
    for (int n = 0; n < 12; ++n)
        for (int i : {kCuentas[n], kDebes[n], kHaberes[n]}) {
            QWidget* w = TxtFields[static_cast<size_t>(i)];
            setTabOrder(anterior, w);
            anterior = w;
        }
    Haber(1)->SetEnabled(false);
    Haber(1)->SetBackColor(ui::vbMenuBar);
    Debe(1)->SetEnabled(false);
}

// linea counts from 1 and must stay within 1 to 12, as it indexes the table directly. Cuenta(5)
// reads kCuentas[4] and returns TxtFields[22].
ui::TextBox* FrmAsientoNDPRoNCPE::Cuenta(int linea) const { return TxtFields[static_cast<size_t>(kCuentas[linea - 1])]; }
// Same range as Cuenta; Debe(12) is TxtFields[40].
ui::TextBox* FrmAsientoNDPRoNCPE::Debe(int linea) const { return TxtFields[static_cast<size_t>(kDebes[linea - 1])]; }
// Same range as Cuenta; Haber(12) is TxtFields[3], far from its neighbours on the screen.
ui::TextBox* FrmAsientoNDPRoNCPE::Haber(int linea) const { return TxtFields[static_cast<size_t>(kHaberes[linea - 1])]; }
// An unknown field name gives an empty text, the same result as an empty box.
QString FrmAsientoNDPRoNCPE::TextoDe(const QString& campo) const {
    ui::TextBox* c = Caja(campo);
    return c ? c->Text() : QString();
}

// Loads only if GenerarNDPRoNCPE has not done so already: Form_Load runs inicializa, which empties
// the boxes, so a second load here would wipe the values just filled in.
int FrmAsientoNDPRoNCPE::Mostrar() {
    if (!mCargado) Form_Load();
    return ui::Op().ShowModal(QStringLiteral("FrmAsientoNDPRoNCPE"), this, [this] { return exec(); });
}

// FechaFac and TasaIVA are read here, so the caller has to assign them beforehand. ImporteFCC
// should not be below ImporteOC: the difference goes into the amount boxes, and CampoValida
// rejects a negative amount on saving.
void FrmAsientoNDPRoNCPE::GenerarNDPRoNCPE(bool NDPR, const vb::Currency& ImporteFCC, const vb::Currency& ImporteOC,
                                           const QString& Proveedor, const QString& concepto) {
    const UtilTexto util;
    mCodProveedor = Proveedor;
    // Set ahead of Form_Load, whose inicializa step reads it to choose between the two families of
    // default accounts.
    mDebeHaber = NDPR ? QStringLiteral("H") : QStringLiteral("D");
    setWindowTitle(QStringLiteral("Diferencias Pendientes"));
    if (!mCargado) Form_Load();
    TC = QStringLiteral("NCPE");
    CmbTC->Clear();
    CmbTC->AddItem(QStringLiteral("NC Pendiente"));
    CmbTC->SetListIndex(0);
    CmbTC->SetEnabled(false);

    // Local copies, because the numbering call fills its arguments; TC itself stays "NCPE".
    QString tc = TC, sucursal, numero, letra;
    bool modifica = false;
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, FechaFac, ModGlobal::gUNegocio, false);
    Caja(QStringLiteral("CONCEPTO"))->SetText(concepto);
    for (const auto& [campo, valor] : {std::pair{"SUCURSAL", sucursal}, std::pair{"NUMERO", numero}, std::pair{"LETRA", letra}}) {
        ui::TextBox* c = Caja(QString::fromLatin1(campo));
        c->SetText(valor);
        // The numbering call also decides, through modifica, whether the operator may edit branch,
        // number and letter.
        c->SetEnabled(modifica);
    }
    if (NDPR) {
        Cuenta(1)->SetText(QString());
        Cuenta(1)->SetEnabled(true);
        LblFields[0]->SetCaption(QString());
    } else {
        Cuenta(1)->SetText(Proveedor);
        Cuenta(1)->SetEnabled(false);
        LblFields[0]->SetCaption(ModGlobal::gDB->DatosTabla(QStringLiteral("VT_PROVEEDORES"), Proveedor,
                                                            QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CODIGO"))
                                     .trimmed());
    }
    Caja(QStringLiteral("FECHA"))->SetText(FechaFac);
    const vb::Currency neto = ImporteFCC - ImporteOC;
    const auto importe = [](const vb::Currency& c) {
        return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
    };
    if (NDPR) {
        // In this mode both sides take the same net amount, so the two lines balance without a tax
        // line.
        Caja(QStringLiteral("1H"))->SetText(importe(neto));
        Caja(QStringLiteral("2D"))->SetText(importe(neto));
    } else {
        const double tasa = util.TextoACurrency(TasaIVA).ToDouble();
        Caja(QStringLiteral("1D"))->SetText(importe(vb::Currency::FromDouble(neto.ToDouble() * (tasa / 100 + 1))));
        Caja(QStringLiteral("2H"))->SetText(importe(neto));
    }
    const QString iva = ModGlobal::Cfg(QStringLiteral("CuentaDifMercaderiaIVA"));
    Cuenta(12)->SetText(iva);
    LblFields[11]->SetCaption(
        ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), iva, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"))
            .trimmed());
}

void FrmAsientoNDPRoNCPE::Form_Load() {
    // Marked before the steps run, so a step that fails does not make the next call load the
    // window again and clear it.
    mCargado = true;
    // The work is split into steps so that a retry repeats just the one that failed and an ignore
    // continues with the next.
    Atrapa({[this] { UtilTexto().PreparaFormulario(this, 0); }, [this] { ModGlobal::ConfiguraFormulario(this); },
            [this] { inicializa(); },
            [this] {
                for (const char* b : {"NUEVO", "BORRAR", "PLANILLA", "REPORTE"}) UtilVq1->SetBotonVisible(QString::fromLatin1(b), false);
                // Has to come after inicializa: its account checks call Totales, which enables
                // GRABAR whenever both totals match, and on an emptied form they match at zero.
                UtilVq1->SetBotonHabilitado(QStringLiteral("GRABAR"), false);
            }},
           QString());
}

// Empties the boxes, loads the mode's accounts and then validates them. Anything but "D" in
// mDebeHaber, an empty text included, takes the second set of accounts.
void FrmAsientoNDPRoNCPE::inicializa() {
    Atrapa({[this] { UtilControles::LimpiaCampos(TxtFields); }, [this] { DetalleOn(false); },
            [this] {
                if (mDebeHaber == QLatin1String("D")) {
                    Cuenta(2)->SetText(ModGlobal::Cfg(QStringLiteral("CuentaDifMercaderia")));
                    for (int n = 3; n <= 12; ++n) Cuenta(n)->SetText(ModGlobal::Cfg(QStringLiteral("NCPE_") + QString::number(n)));
                    // Leaves this step only; the validation step below still runs.
                    return;
                }
                Cuenta(1)->SetText(ModGlobal::Cfg(QStringLiteral("NCPE_H1")));
                Debe(1)->SetEnabled(true);
                // The debit is open but keeps the grey of a secondary box; the white credit is the
                // side this mode fills. ImporteBloqueado stops typing in one while the other holds
                // text.
                Debe(1)->SetBackColor(ui::vbMenuBar);
                Haber(1)->SetEnabled(true);
                Haber(1)->SetBackColor(ui::vbWhite);
                for (int n = 2; n <= 12; ++n) {
                    Cuenta(n)->SetText(ModGlobal::Cfg(QStringLiteral("NCPE_H") + QString::number(n)));
                    for (ui::TextBox* c : {Debe(n), Haber(n)}) {
                        c->SetEnabled(true);
                        c->SetBackColor(ui::vbWhite);
                    }
                }
            },
            [this] {
                for (int n = 1; n <= 12; ++n) CampoValida(Cuenta(n));
            }},
           QStringLiteral("Inicializa"));
}

// Has the same effect for true and false. GRABAR stays off only until the next Totales finds equal
// totals.
void FrmAsientoNDPRoNCPE::DetalleOn(bool Off) {
    (void)Off;
    UtilVq1->SetBotonHabilitado(QStringLiteral("GRABAR"), false);
    Caja(QStringLiteral("FECHA"))->SetEnabled(false);
}

// Stops at the first rejected box, so the operator gets one message at a time. Disabled boxes are
// checked as well, and amounts are rewritten in their display format on the way.
bool FrmAsientoNDPRoNCPE::DatosValidos() {
    lHayError = false;
    for (ui::TextBox* c : TxtFields) {
        CampoValida(c);
        if (lHayError) break;
    }
    return !lHayError;
}

void FrmAsientoNDPRoNCPE::UtilVq1_click(const QString& Boton) {
    const QString b = Boton.toUpper();
    if (b == QLatin1String("GRABAR")) {
        Atrapa({[this] {
                   // While this is set, CampoValida does not request a new number when it reaches
                   // the branch box, so the number on screen is the one saved.
                   mGrabando = true;
                   const bool ok = DatosValidos();
                   mGrabando = false;
                   if (!ok) return;
                   ActualizarDatos();
                   // Hiding ends the modal display, so the window stays open for correction when
                   // ActualizarDatos reports an error.
                   if (!lHayError) hide();
               }},
               QStringLiteral("UtilVq1_click"), true);
    } else if (b == QLatin1String("CONSULTAR")) {
        Atrapa({[this] { CmdConsultar(); }}, QStringLiteral("UtilVq1_click"), true);
    } else if (b == QLatin1String("CERRAR")) {
        // The caller reads SqlTemp after the display, so leaving without saving must hand back no
        // statements.
        SqlTemp.clear();
        hide();
    } else if (b == QLatin1String("CANCELAR")) {
        Atrapa({[this] { inicializa(); },
                [this] {
                    ui::TextBox* letra = TxtFields[0];
                    // The letter can be locked by the numbering rules, and a disabled box cannot
                    // take the focus.
                    if (letra->isEnabled()) letra->setFocus();
                }},
               QStringLiteral("UtilVq1_click"), true);
    }
}

// Acts on the last box that had the focus and picks the lookup by its tag: calendar, accounts or
// motives. A box with no tag or another tag does nothing.
void FrmAsientoNDPRoNCPE::CmdConsultar() {
    ui::TextBox* caja = mUltima;
    if (!caja) return;
    const QString tag = caja->Tag().trimmed();
    if (tag.isEmpty()) return;
    if (tag.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) == 0) {
        mFechaElegida = FrmCalendario::EligeFecha(caja->Text());
        // An empty answer from the calendar leaves the date in the box as it was.
        if (!mFechaElegida.isEmpty()) caja->SetText(mFechaElegida);
    } else {
        const bool cuentas = tag.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0 ||
                             tag.compare(QLatin1String("MA_CUENTAS1"), Qt::CaseInsensitive) == 0;
        const bool motivos = tag.compare(QLatin1String("V_TA_MOTIVOCPRA"), Qt::CaseInsensitive) == 0;
        if (!cuentas && !motivos) return;
        Lib_ClsCons3& consulta = gConsulta();
        consulta.CampoDevuelto = cuentas ? QStringLiteral("CODIGO") : QStringLiteral("IdMotivoCpra");
        // titulo = 0 leaves out the heading accounts that ValidaCuenta would refuse as not
        // postable.
        QString clave, condicion = cuentas ? QStringLiteral("(( tipovista = '' or tipovista  is null) and titulo = 0) ")
                                           : QStringLiteral(" CHARINDEX(HABILITADOPARA,'NCPE',1)>0");
        vb::CollectionPtr devueltos = cuentas ? consulta.CmpsDevueltos : vb::CollectionPtr();
        consulta.ConsultaSearch(cuentas ? QStringLiteral("ma_cuentas") : QStringLiteral("V_TA_MOTIVOCPRA"), devueltos,
                                QString(), clave, condicion);
        const QString valor = UtilTexto().TextoCampo(consulta.ValorDevuelto).trimmed();
        if (valor.isEmpty()) return;
        (motivos ? Caja(QStringLiteral("MOTIVO")) : caja)->SetText(valor);
    }
    // A chosen value is followed by an Enter on the box, so it continues as if typed. An empty
    // answer from the account or motive list has already returned above.
    if (caja->objectName().compare(QLatin1String("txtfields"), Qt::CaseInsensitive) == 0) PulsaEnter(caja);
}

void FrmAsientoNDPRoNCPE::HabilitaLinea1() {
    if (mDebeHaber == QLatin1String("H")) Cuenta(1)->SetEnabled(true);
    const auto pone = [](ui::TextBox* c, bool habilitada, long color) {
        c->SetEnabled(habilitada);
        c->SetBackColor(color);
    };
    if (mDebeHaber == QLatin1String("D")) {
        pone(Debe(1), true, ui::vbWhite);
        pone(Haber(1), false, kGrisClaro);
    } else if (mDebeHaber == QLatin1String("H")) {
        pone(Debe(1), true, kGrisClaro);
        pone(Haber(1), true, ui::vbWhite);
    } else {
        pone(Debe(1), true, kGrisClaro);
        pone(Haber(1), false, kGrisClaro);
    }
}

void FrmAsientoNDPRoNCPE::keyPressEvent(QKeyEvent* e) {
    int tecla = ui::VbKeyFromQt(e->key(), e->modifiers());
    UtilVq1->TeclaPulsada(tecla);
    // A zero here means the key goes no further. Otherwise QDialog gets it, with its usual
    // handling of Escape and Enter.
    if (tecla == 0) return;
    QDialog::keyPressEvent(e);
}

// Hides the window without QDialog's own close handling, which would reject the dialog. The boxes
// and SqlTemp keep what they hold.
void FrmAsientoNDPRoNCPE::closeEvent(QCloseEvent* e) {
    e->accept();
    hide();
}
