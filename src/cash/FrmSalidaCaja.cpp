// The cash movement window: layout, defaults, business units, numbering, the field rules, keys,
// keypad, lookups and the save action's retries and reset.
#include "cash/FrmSalidaCaja.h"
#include "platform/ui/VbColor.h"
#include "accounting/ast.h"
#include "common/FrmCalendario.h"
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UCTecladoNum.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ModGlobal::gDB;

// VB colours keep red in the low byte, so 0xFFFF00 reads as blue 255, green 255, red 0; the usual
// RRGGBB reading of the same number would be yellow.
constexpr long kCian = 0xFFFF00;   // VB's RGB(0, 255, 255)
// Upper limit on calls to GrabaMovimiento within one save, counted by the loop in EjecutaAccion.
constexpr int kIntentosGrabacion = 5;
const char* const kConceptoInicial = "Egreso de caja";
const char* const kTituloAviso = "VQ - Aviso al Usuario";

// One row per text box. campo becomes the DataField that Campo and CampoValida go by, tag selects
// the lookup in ConsultaCampo (empty means none), and a largo of 0 leaves the box without a length
// limit.
struct DefCampo {
    const char* campo;
    const char* tag;
    int largo;
};
// In index order: TC, SUCURSAL, NUMERO, LETRA, CuentaContra, Fecha, Importe, Cuenta, Observaciones.
const DefCampo kCampos[FrmSalidaCaja::kCajas] = {
    {"TC", "VT_TA_CPTE", 4},  {"SUCURSAL", "", 4},          {"NUMERO", "", 8},   {"LETRA", "", 1},
    {"CuentaContra", "MA_CUENTAS", 20}, {"Fecha", "FECHA", 10}, {"Importe", "", 0}, {"Cuenta", "MA_CUENTAS", 20},
    {"Observaciones", "", 254},
};

// Compares without regard to case and trims only the first argument, so the literal in b must
// carry no outer spaces.
bool Es(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

// Builds the controls and wires their signals but reads no data; that waits for Form_Load at the
// first showing. The text boxes and description labels come first because the layouts below place
// them by index.
FrmSalidaCaja::FrmSalidaCaja(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSalidaCaja"));
    setWindowTitle(QStringLiteral("Movimientos de Caja"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("BorderStyle", 4);
    // The position in TxtFields, the row in kCampos and the Index property must all agree with the
    // k constants, since the handlers receive only the index.
    for (int i = 0; i < kCajas; ++i) {
        auto* caja = new ui::TextBox(this);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        caja->setProperty("Index", i);
        caja->SetDataField(QLatin1String(kCampos[i].campo));
        caja->SetTag(QLatin1String(kCampos[i].tag));
        if (kCampos[i].largo > 0) caja->SetMaxLength(kCampos[i].largo);
        // The number boxes show their whole code.
        if (i >= kSucursal && i <= kLetra)
            caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(kCampos[i].largo + 2, QLatin1Char('0'))));
        // The filter lets the window act on F2, F5 and Escape while one of these boxes has the
        // focus.
        caja->installEventFilter(this);
        TxtFields.push_back(caja);
        connect(caja, &ui::TextBox::GotFocus, this, [this, i] { TxtFields_GotFocus(i); });
        connect(caja, &ui::TextBox::LostFocus, this, [this, i] { TxtFields_LostFocus(i); });
        connect(caja, &ui::TextBox::KeyDown, this, [this, i](int& k, int s) { TxtFields_KeyDown(i, k, s); });
        connect(caja, &ui::TextBox::KeyPress, this, [this, i](int& k) { TxtFields_KeyPress(i, k); });
    }
    // The date stays locked until inicializa has given it a value and enables it.
    TxtFields[kFecha]->SetEnabled(false);
    // The "..." caption stands for no description; CampoValida goes back to it before each check
    // of the matching code.
    auto etiqueta = [this](const char* nombre) {
        auto* l = new ui::Label(this);
        l->setObjectName(QLatin1String(nombre));
        l->SetCaption(QStringLiteral("..."));
        return l;
    };
    lblTC = etiqueta("lblTC");
    lblcuenta = etiqueta("lblcuenta");
    lblCuentaContra = etiqueta("lblCuentaContra");

    auto* h = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    auto* datos = new QGroupBox(QStringLiteral(" Datos del Asiento "), this);
    auto* g = new QGridLayout(datos);
    int fila = 0;
    g->addWidget(new QLabel(QStringLiteral("Comprobante"), datos), fila, 0);
    auto* numero = new QHBoxLayout();
    for (int i : {kTC, kSucursal, kNumero, kLetra}) numero->addWidget(TxtFields[static_cast<size_t>(i)]);
    numero->addWidget(lblTC, 1);
    g->addLayout(numero, fila++, 1);
    // The rows follow the screen's order, which differs from the index order: Cuenta, index 7,
    // comes before Fecha, index 5. Moving a row here therefore needs no change to kCampos, but the
    // tab order further down has to follow.
    const std::pair<const char*, int> filas[] = {
        {"Medio de Pago", kCuenta}, {"Fecha", kFecha}, {"Importe", kImporte}, {"Imputacion", kCuentaContra}, {"Concepto", kObservaciones}};
    for (const auto& [titulo, indice] : filas) {
        g->addWidget(new QLabel(QLatin1String(titulo), datos), fila, 0);
        auto* l = new QHBoxLayout();
        l->addWidget(TxtFields[static_cast<size_t>(indice)], 1);
        if (indice == kCuenta) l->addWidget(lblcuenta, 1);
        if (indice == kCuentaContra) l->addWidget(lblCuentaContra, 1);
        g->addLayout(l, fila++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Tipo de Movimiento"), datos), fila, 0);
    CmbTipo = new ui::ComboBox(datos);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->setEditable(true);
    g->addWidget(CmbTipo, fila++, 1);
    auto* unidad = new QLabel(QStringLiteral("Unidad de Negocio:"), datos);
    QFont negrita = unidad->font();
    negrita.setBold(true);
    unidad->setFont(negrita);
    g->addWidget(unidad, fila, 0);
    cboUNegocio = new ui::ComboBox(datos);
    cboUNegocio->setObjectName(QStringLiteral("cboUNegocio"));
    cboUNegocio->SetStyle(ui::vbComboDropdownList);
    g->addWidget(cboUNegocio, fila++, 1);
    izquierda->addWidget(datos);

    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    auto* d = new QHBoxLayout(destino);
    const char* opciones[] = {"Pantalla", "Impresora"};
    // Runs downwards so that Impresora, index 1, is placed before Pantalla, index 0. The indexes
    // keep their meaning, and EjecutaAccion reads index 0 as printing to the screen.
    for (int i = 1; i >= 0; --i) {
        Optdonde[static_cast<size_t>(i)] = new ui::OptionButton(destino);
        Optdonde[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Optdonde_%1").arg(i));
        Optdonde[static_cast<size_t>(i)]->setProperty("Index", i);
        Optdonde[static_cast<size_t>(i)]->SetCaption(QLatin1String(opciones[i]));
        d->addWidget(Optdonde[static_cast<size_t>(i)]);
    }
    Optdonde[1]->SetValue(true);
    ChkImprimir = new ui::CheckBox(destino);
    ChkImprimir->setObjectName(QStringLiteral("ChkImprimir"));
    ChkImprimir->SetCaption(QStringLiteral("&Hoja A4/Carta"));
    // The DataField is also the configuration key under which ChkImprimir_LostFocus stores the
    // box's value.
    ChkImprimir->SetDataField(QStringLiteral("TAVE_ImprimirSalidaCaja"));
    ChkImprimirComandera = new ui::CheckBox(destino);
    ChkImprimirComandera->setObjectName(QStringLiteral("ChkImprimirComandera"));
    ChkImprimirComandera->SetCaption(QStringLiteral("&Comandera 80mm"));
    d->addWidget(ChkImprimir);
    d->addWidget(ChkImprimirComandera);
    izquierda->addWidget(destino);
    // FilaBotones receives the addresses of the three button pointers and fills them in, so this
    // call must stay ahead of the connect calls that use them.
    izquierda->addWidget(FilaBotones(this,
                                     {{&cmdConsultar, QStringLiteral("Consultar"), QStringLiteral("cmdConsultar")},
                                      {&cmdGuardar, QStringLiteral("Guardar"), QStringLiteral("cmdGuardar")},
                                      {&cmdSalir, QStringLiteral("Salir"), QStringLiteral("cmdSalir")}},
                                     false));
    h->addLayout(izquierda, 1);
    UCTecladoNum1 = new UCTecladoNum(this);
    UCTecladoNum1->setObjectName(QStringLiteral("UCTecladoNum1"));
    h->addWidget(UCTecladoNum1);

    // The focus follows the screen's order.
    QWidget* orden[] = {TxtFields[kTC], TxtFields[kSucursal], TxtFields[kNumero], TxtFields[kLetra],
                        TxtFields[kCuenta], TxtFields[kFecha], TxtFields[kImporte], TxtFields[kCuentaContra],
                        TxtFields[kObservaciones], CmbTipo, cboUNegocio};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // The buttons and the function keys share EjecutaAccion, so a rule added there holds for both.
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { EjecutaAccion(QStringLiteral("CONSULTAR")); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { EjecutaAccion(QStringLiteral("GRABAR")); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { EjecutaAccion(QStringLiteral("SALIR")); });
    connect(cboUNegocio, &ui::ComboBox::Click, this, [this] { cboUNegocio_Click(); });
    ChkImprimir->installEventFilter(this);
    connect(UCTecladoNum1, &UCTecladoNum::ImporteCambiado, this, [this](QString& t) { UCTecladoNum1_ImporteCambiado(t); });
    connect(UCTecladoNum1, &UCTecladoNum::ImporteAceptado, this, [this] { UCTecladoNum1_ImporteAceptado(); });
}

// Gives null when no box has that DataField. The callers in this window use the result directly,
// so the names they pass must be present in kCampos.
ui::TextBox* FrmSalidaCaja::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// Runs once per instance, guarded by cargado_ in Mostrar. The order matters: the general
// preparation comes first, then the window's defaults, then the stored form configuration.
void FrmSalidaCaja::Form_Load() {
    cargado_ = true;
    vb::RunIgnoringErrors({
        [this] { UtilTexto().PreparaFormulario(this, 0); },
        [this] { ModGlobal::ConfiguraFormulario(this); },
        [this] { inicializa(false); },
        [this] { cboUNegocio->SetEnabled(true); },
        [this] { ModGlobal::CargaConfiguracionFormulario(this); },
        [this] {
            CmbTipo->Clear();
            CmbTipo->AddItem(QStringLiteral("Egresos"));
            CmbTipo->AddItem(QStringLiteral("INGRESOS"));
            CmbTipo->SetListIndex(0);
        },
        [this] {
            // Simulates Enter on the date box, so the proposed date passes the same check as a
            // typed one and the focus moves on if it is accepted. The key sits in a variable
            // because the handler takes it by reference.
            int tecla = ui::vbKeyReturn;
            TxtFields_KeyDown(kFecha, tecla, 0);
        },
    });
}

void FrmSalidaCaja::Form_Unload() {
    vb::RunIgnoringErrors({[this] { ModGlobal::GrabaConfiguracionFormulario(this); }});
}

// Puts the defaults in the boxes; the bool argument is not used. The configured voucher type goes
// in first and TC_DEFAULT, when set, replaces it.
void FrmSalidaCaja::inicializa(bool) {
    vb::RunIgnoringErrors({
        [&] { Campo("TC")->SetText(ModGlobal::Cfg(QStringLiteral("TPV_TCEGRESO"))); },
        [&] {
            if (TC_DEFAULT.isEmpty()) return;
            // The box must hold the type before ObtieneNumeracion runs, because the numbering
            // reads it from there and not from TC_DEFAULT.
            Campo("TC")->SetText(TC_DEFAULT);
            ObtieneNumeracion();
            lblTC->SetCaption(gDB->DatosTabla(QStringLiteral("VT_TA_CPTE"), TC_DEFAULT.trimmed(), QStringLiteral("DESCRIPCION"),
                                              QStringLiteral("CODIGO")));
        },
        [&] {
            if (CUENTA_DEFAULT.isEmpty()) return;
            Campo("Cuenta")->SetText(CUENTA_DEFAULT);
            lblcuenta->SetCaption(gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), CUENTA_DEFAULT, QStringLiteral("DESCRIPCION"),
                                                  QStringLiteral("CODIGO")));
        },
        [&] {
            ui::TextBox* fecha = Campo("Fecha");
            // A date already in the box is kept; only an empty one takes the server's day.
            if (fecha->Text().trimmed().isEmpty())
                fecha->SetText(ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy")));
            fecha->SetEnabled(true);
        },
        [&] { Campo("Importe")->SetText(QString()); },
        [&] { Campo("Observaciones")->SetText(QLatin1String(kConceptoInicial)); },
        [&] { Campo("CuentaContra")->SetText(ModGlobal::Cfg(QStringLiteral("TPV_CUENTAEGRESO")).trimmed()); },
        [&] { CargaUnidadesNegocio(); },
        [&] { UCTecladoNum1->SetImporte(QString()); },
    });
}

// Fills the list with the logged-in user's unit first, then the units whose code begins with A.
// Without a unit for the user, the first row of the whole table takes its place.
void FrmSalidaCaja::CargaUnidadesNegocio() {
    const UtilTexto util;
    QString recordada;
    vb::RunIgnoringErrors({
        [&] { cboUNegocio->Clear(); },
        [&] {
            // Adds one row and returns its code padded to four places. The fixed width matters
            // because ObtieneNumeracion cuts the code back out of the text: "7" becomes "   7 "
            // plus the description, and left(4) trimmed gives "7" again.
            auto agrega = [&](ado::Recordset& rs, const char* codigo) {
                const QString c = util.Rellena(util.TextoCampo(rs.Fields(QLatin1String(codigo)).Value), 4);
                cboUNegocio->AddItem(c + QLatin1Char(' ') + util.TextoCampo(rs.Fields(QStringLiteral("descripcion")).Value));
                return c;
            };
            QString sql = QStringLiteral("SELECT u.unegocio, n.descripcion FROM ta_usuarios u INNER JOIN v_ta_unidadnegocio n "
                                         "ON u.unegocio = n.codigo WHERE u.nombre = ") +
                          ModGlobal::LiteralSQL(ModGlobal::gUsuarioLogeado);
            // One recordset serves the queries in turn and is closed once at the end. State is
            // tested before EOF_ so that a recordset that did not open is never read.
            ado::Recordset rs;
            gDB->AbrirRecordset(sql, rs);
            if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                recordada = agrega(rs, "unegocio");
            } else {
                sql = QStringLiteral("SELECT codigo, descripcion FROM v_ta_unidadnegocio");
                gDB->AbrirRecordset(sql, rs);
                if (rs.State() == ado::adStateOpen && !rs.EOF_()) recordada = agrega(rs, "codigo");
            }
            sql = QStringLiteral("SELECT codigo, descripcion FROM v_ta_unidadnegocio WHERE codigo like 'A%' ORDER BY codigo");
            gDB->AbrirRecordset(sql, rs);
            while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
                // Both sides are padded the same way, so the unit already placed at the top is not
                // listed twice.
                if (util.Rellena(util.TextoCampo(rs.Fields(QStringLiteral("codigo")).Value), 4) != recordada) agrega(rs, "codigo");
                rs.MoveNext();
            }
            gDB->CierraRecordset(rs);
        },
        [&] {
            // Row 0 is the user's own unit, or the fallback, so that one is proposed.
            if (cboUNegocio->ListCount() > 0) cboUNegocio->SetListIndex(0, true);
        },
    });
}

// The number depends on the business unit, so a new choice asks for it again.
void FrmSalidaCaja::cboUNegocio_Click() { ObtieneNumeracion(); }

// Asks for the number that goes with the voucher type and business unit on screen and writes it
// over whatever SUCURSAL, NUMERO and LETRA held. Call it again after a change to either of the two
// inputs.
void FrmSalidaCaja::ObtieneNumeracion() {
    QString tc = Campo("TC")->Text();
    QString sucursal, numero, letra;
    bool modifica = false;
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, QString(),
                                 cboUNegocio->Text().left(4).trimmed(), false);
    Campo("SUCURSAL")->SetText(sucursal);
    Campo("NUMERO")->SetText(numero);
    Campo("LETRA")->SetText(letra);
    // The numbering also decides whether the operator may edit the number; the three boxes open or
    // lock together, and they lock if modifica stays false.
    for (const char* c : {"SUCURSAL", "NUMERO", "LETRA"}) Campo(QLatin1String(c))->SetEnabled(modifica);
}

// Common exit for a refused field: raises mHayError, shows the message and then returns the focus
// to the box. The flag is set first, outside the guarded steps, so the refusal stands even if the
// message or the focus fails.
void FrmSalidaCaja::Rechaza(ui::TextBox* caja, const QString& mensaje) {
    mHayError = true;
    vb::RunIgnoringErrors({
        [&] { ui::MsgBox(mensaje, ui::vbCritical, QLatin1String(kTituloAviso)); },
        [&] { caja->setFocus(); },
    });
}

// Checks one box according to its DataField and reports through mHayError, which is cleared on
// entry, so the flag speaks only for the last box checked. An accepted value may be rewritten in
// its stored form. Observaciones matches no branch and is accepted as it is.
void FrmSalidaCaja::CampoValida(ui::TextBox* Texto) {
    mHayError = false;
    const QString campo = Texto->DataField();
    const QString texto = Texto->Text();
    const QString limpio = texto.trimmed();
    if (Es(campo, "Fecha")) {
        // IsDate has to come before CDate, since converting text that is not a date raises an
        // error in VB's rules.
        if (!vb::IsDate(vb::Variant(texto))) return Rechaza(Texto, QStringLiteral("Debe ingresar un formato de fecha válido."));
        if (!ast::ValidaFechaOperativa(vb::CDate(vb::Variant(texto))))
            return Rechaza(Texto, QStringLiteral("La fecha ingresada no respeta los rangos informados en la configuración"));
    } else if (Es(campo, "Cuenta") || Es(campo, "CuentaContra")) {
        // Both account boxes share this branch: Cuenta is the means of payment and needs an
        // account with MedioDePago filled in, while CuentaContra is the counter-account and needs
        // it empty.
        const bool medio = Es(campo, "Cuenta");
        ui::Label* etiqueta = medio ? lblcuenta : lblCuentaContra;
        // Cleared before the checks so that a refused code is not left beside the description of
        // the previous account.
        etiqueta->SetCaption(QStringLiteral("..."));
        if (limpio.isEmpty())
            return Rechaza(Texto, medio ? QStringLiteral("Debe ingresar una cuenta")
                                        : QStringLiteral("Debe ingresar una cuenta de contra partida"));
        QString codigo = limpio;
        ado::RecordsetPtr rs;
        bool porOpcional = false;
        // The code is tried first as typed; only if that fails is the padded form tried. codigo
        // ends up with the form that was found, and that is what goes back into the box.
        bool hallada = ModGlobal::BuscaCuenta(codigo, rs, true, porOpcional);
        // An optional code typed as "7" is stored in its code form, "   7".
        if (!hallada && UtilTexto().Rellena(limpio, 4) != limpio) {
            codigo = UtilTexto().Rellena(limpio, 4);
            porOpcional = true;
            hallada = ModGlobal::BuscaCuenta(codigo, rs, true, porOpcional);
        }
        if (!hallada)
            return Rechaza(Texto, medio ? QStringLiteral("La cuenta ingresada es incorrecta.")
                                        : QStringLiteral("La cuenta ingresada no es válida"));
        const UtilTexto util;
        const QString medioDePago = util.TextoCampo(rs->Fields(QStringLiteral("MedioDePago")).Value).trimmed();
        if (medio && medioDePago.isEmpty())
            return Rechaza(Texto, QStringLiteral("La cuenta ingresada es incorrecta. Debe ser una cuenta utilizada como "
                                                 "Debitos/Creditos bancarios"));
        // A Null field counts as false; it is tested first because CBool cannot convert Null.
        auto verdadero = [&](const char* c) {
            const vb::Variant v = rs->Fields(QLatin1String(c)).Value;
            return !vb::IsNull(v) && vb::CBool(v);
        };
        // These are the same conditions ConsultaCampo puts in its filter for this box: not a
        // title, enabled for cash and banks, and no means of payment. Change the two together, or
        // the lookup will offer accounts that are refused here.
        if (!medio && (verdadero("Titulo") || !verdadero("CAJAYBANCO") || !medioDePago.isEmpty()))
            return Rechaza(Texto, QStringLiteral("La cuenta ingresada no es válida, no se permite utilizar cuentas de medio "
                                                 "de pago, las cuentas deben estar habilitadas para caja y bancos"));
        Texto->SetText(codigo);
        etiqueta->SetCaption(util.TextoCampo(rs->Fields(QStringLiteral("Descripcion")).Value));
    } else if (Es(campo, "Importe")) {
        // Empty text is not numeric in VB's terms, so a blank amount is refused here as well.
        if (!vb::IsNumeric(vb::Variant(texto))) return Rechaza(Texto, QStringLiteral("Debe ingresar un valor numerico"));
        Texto->SetText(ModGlobal::FmtMoneda(texto, vb::Variant(-1), false));
    } else if (Es(campo, "TC")) {
        lblTC->SetCaption(QStringLiteral("..."));
        if (limpio.isEmpty()) return Rechaza(Texto, QStringLiteral("Debe ingresar un tipo de comprobante"));
        if (!gDB->ExisteEnTabla(QStringLiteral("VT_TA_CPTE"), texto, QStringLiteral("CODIGO")))
            return Rechaza(Texto, QStringLiteral("El TC ingresado no es válido"));
        lblTC->SetCaption(gDB->DatosTabla(QStringLiteral("VT_TA_CPTE"), limpio, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
        // While all boxes are being checked the number must not be fetched again, as that would
        // replace what the operator typed in SUCURSAL, NUMERO and LETRA before those boxes are
        // reached.
        if (!mValidandoTodos) ObtieneNumeracion();
    } else if (Es(campo, "SUCURSAL") || Es(campo, "NUMERO") || Es(campo, "LETRA")) {
        if (limpio.isEmpty()) return Rechaza(Texto, QStringLiteral("Debe ingresar un número de comprobante"));
        // Val reads the leading digits and the mask pads them: "12" becomes "0012" here and
        // "00000012" in NUMERO. Text without leading digits gives 0, hence "0000".
        if (Es(campo, "SUCURSAL")) Texto->SetText(vb::Format(vb::Variant(vb::Val(limpio)), QStringLiteral("0000")));
        if (Es(campo, "NUMERO")) Texto->SetText(vb::Format(vb::Variant(vb::Val(limpio)), QStringLiteral("00000000")));
    }
}

// Checks the boxes in index order and stops at the first refusal. Going on would lose it, because
// the next CampoValida clears mHayError. After a refusal the flag remains raised for the caller.
bool FrmSalidaCaja::ValidaTodosLosCampos() {
    mValidandoTodos = true;
    bool todos = true;
    for (ui::TextBox* caja : TxtFields) {
        CampoValida(caja);
        if (mHayError) {
            todos = false;
            break;
        }
    }
    // Reached after a refusal too, because the loop breaks instead of returning; left set, the
    // flag would stop a change of TC from fetching its number.
    mValidandoTodos = false;
    return todos;
}

// Works on the last text box that had the focus, since a click on Consultar may have moved the
// focus to the button. The box's tag chooses between the calendar, the account or voucher lookup,
// and nothing.
void FrmSalidaCaja::ConsultaCampo() {
    ui::TextBox* caja = mCampoActual;
    if (!caja) return;
    vb::RunIgnoringErrors({
        [&] {
            const QString tag = caja->Tag().trimmed().toUpper();
            if (tag == QLatin1String("FECHA")) {
                const QString elegida = FrmCalendario::EligeFecha(caja->Text());
                // An empty answer leaves the date as it was.
                if (!elegida.isEmpty()) caja->SetText(elegida);
                return;
            }
            // This return leaves only the present step: a box without a lookup still gets the
            // focus back and the simulated Enter below.
            if (tag != QLatin1String("MA_CUENTAS") && tag != QLatin1String("VT_TA_CPTE")) return;
            Lib_ClsCons3& consulta = gConsulta();
            consulta.CampoDevuelto = QStringLiteral("CODIGO");
            QString busqueda;
            QString condicion;
            // The means-of-payment box offers the accounts it accepts; the counter-account box, the others.
            if (tag == QLatin1String("MA_CUENTAS"))
                condicion = caja == Campo("Cuenta")
                                ? QStringLiteral("MEDIODEPAGO <> '' AND NOT MEDIODEPAGO IS NULL AND titulo = 0 AND CAJAYBANCO = 1")
                                : QStringLiteral("(MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1");
            consulta.ConsultaSearch(tag, consulta.CmpsDevueltos, QString(), busqueda, condicion);
            const QString valor = vb::IsEmpty(consulta.ValorDevuelto) ? QString() : vb::CStr(consulta.ValorDevuelto);
            if (!valor.isEmpty()) caja->SetText(valor);
        },
        [&] { caja->setFocus(); },
        [&] {
            // Enter validates the chosen value as if typed, which also refreshes the description
            // or the number, and moves on to the next box when it is accepted.
            int tecla = ui::vbKeyReturn;
            TxtFields_KeyDown(static_cast<int>(caja->property("Index").toInt()), tecla, 0);
        },
    });
}

// Single entry for the buttons and the function keys; an unknown action does nothing. GRABAR
// saves, retries with a new number when the current one is taken, then announces, prints and
// resets.
void FrmSalidaCaja::EjecutaAccion(const QString& Accion) {
    if (Es(Accion, "SALIR")) {
        hide();
        return;
    }
    if (Es(Accion, "CONSULTAR")) {
        ConsultaCampo();
        return;
    }
    if (!Es(Accion, "GRABAR")) return;
    int intentos = 0;
    for (;;) {
        // With a limit of 5, the counter goes 0 to 4 through five saves; a fifth duplicate makes
        // it 5 and ends here, with no printing and no reset.
        if (intentos > kIntentosGrabacion - 1) {
            ui::MsgBox(QStringLiteral("Se ha detectado la numeracion duplicada!\nCambie la misma y vuelva a intentarlo!"),
                       ui::vbInformation, QStringLiteral("Atención"));
            return;
        }
        GrabaMovimiento();
        // Leaves the loop on any result other than a duplicate number, including a refused save;
        // mHayError tells the two apart below.
        if (!mNumeroDuplicado) break;
        ++intentos;
        // Both marks are cleared so that the next attempt is judged on its own result.
        mHayError = false;
        mNumeroDuplicado = false;
        ObtieneNumeracion();
        // Remembered only on a retry, so the operator is told the number only when it changed.
        // Branch 0001, number 00000012 and letter A give "0001 00000012A".
        mNumeroAsignado = Campo("SUCURSAL")->Text() + QLatin1Char(' ') + Campo("NUMERO")->Text() + Campo("LETRA")->Text();
    }
    // A refused save keeps what the operator typed.
    if (mHayError) return;
    if (!mNumeroAsignado.isEmpty()) {
        ui::MsgBox(QStringLiteral("El numero asignado es: ") + mNumeroAsignado, ui::vbInformation,
                   QStringLiteral("Aviso al Operador"));
        mNumeroAsignado.clear();
    }
    // The voucher must be read and printed before the reset, whose ObtieneNumeracion puts another
    // number in these boxes.
    const QString tc = Campo("TC")->Text(), suc = Campo("SUCURSAL")->Text(), nro = Campo("NUMERO")->Text(),
                  letra = Campo("LETRA")->Text();
    const bool pantalla = Optdonde[0]->Value();
    // The A4 sheet and the 80 mm receipt are independent, so both may print; the last argument
    // tells them apart, and the destination chosen applies to both.
    if (ChkImprimir->Value() == 1) ast::ImprimeAsiento(tc, suc, nro, letra, QString(), QString(), vb::Variant(0), false, pantalla, false);
    if (ChkImprimirComandera->Value() == 1)
        ast::ImprimeAsiento(tc, suc, nro, letra, QString(), QString(), vb::Variant(0), false, pantalla, true);
    // Only the amount, the concept and the number are renewed; type, accounts, date and unit stay
    // for the next movement.
    vb::RunIgnoringErrors({
        [this] { Campo("Importe")->SetText(QString()); },
        [this] { Campo("Observaciones")->SetText(QLatin1String(kConceptoInicial)); },
        [this] { ObtieneNumeracion(); },
        [this] { Campo("Importe")->setFocus(); },
    });
}

// Remembers the box for the lookup and the keypad. TxtFields_LostFocus does not clear it, so it
// survives the focus moving to a button.
void FrmSalidaCaja::TxtFields_GotFocus(int Index) {
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    mCampoActual = caja;
    mIndiceActual = Index;
    caja->SetBackColor(kCian);
    caja->selectAll();
}

void FrmSalidaCaja::TxtFields_LostFocus(int Index) { TxtFields[static_cast<size_t>(Index)]->SetBackColor(ui::vbWhite); }

// Validation hangs on the accept key, not on losing the focus. Observaciones is checked too but
// keeps the focus, while the other boxes pass it on when accepted.
void FrmSalidaCaja::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    CampoValida(caja);
    if (!mHayError && Index != kObservaciones) UtilControles::SiguienteCampo(KeyCode, caja);
}

void FrmSalidaCaja::TxtFields_KeyPress(int Index, int& KeyAscii) {
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    if (KeyAscii == ui::vbKeyReturn) {
        // A zero key code swallows Enter, which TxtFields_KeyDown has already handled.
        KeyAscii = 0;
        return;
    }
    if (Index == kFecha) {
        // Adds the slashes while typing: with "05" in the box, a 1 gives "05/1", and with "05/11"
        // a 2 gives "05/11/2". Backspace is left out so that a slash is not added while deleting,
        // and the caret goes to the end so the key lands after it.
        if (KeyAscii != ui::vbKeyBack && (caja->Text().size() == 2 || caja->Text().size() == 5)) {
            caja->SetText(caja->Text() + QLatin1Char('/'));
            caja->SetSelStart(caja->Text().size());
        }
        return;
    }
    vb::RunIgnoringErrors({[&] { UtilControles::FiltraTecla(caja, KeyAscii); }});
}

void FrmSalidaCaja::ChkImprimir_LostFocus() {
    ModGlobal::GrabaCfg(ChkImprimir->DataField(), vb::Variant(ChkImprimir->Value()), QString(), false, QStringLiteral("DATOS"), true);
}

void FrmSalidaCaja::UCTecladoNum1_ImporteCambiado(const QString& Texto) {
    // The index is negative while no text box has had the focus; the keypad's text then goes
    // nowhere. Otherwise it replaces the whole content of the last box used, whichever that is.
    if (mIndiceActual >= 0) TxtFields[static_cast<size_t>(mIndiceActual)]->SetText(Texto);
}

// Accepting on the keypad moves on like Tab, starting from the remembered box, and does not call
// CampoValida itself.
void FrmSalidaCaja::UCTecladoNum1_ImporteAceptado() {
    QWidget* desde = mCampoActual ? static_cast<QWidget*>(mCampoActual) : focusWidget();
    int tecla = ui::vbKeyTab;
    UtilControles::SiguienteCampo(tecla, desde);
}

bool FrmSalidaCaja::eventFilter(QObject* watched, QEvent* event) {
    // The focus event is only observed here and still goes on to the base class, so the check box
    // handles it as usual.
    if (event->type() == QEvent::FocusOut && watched == ChkImprimir) ChkImprimir_LostFocus();
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // The window sees its keys before the focused box.
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // The keypad flag is tolerated, but a key held with Shift, Ctrl or Alt passes through
    // untouched, so Shift+F2 does not save.
    if (tecla->modifiers() & ~(Qt::KeypadModifier)) return QDialog::eventFilter(watched, event);
    switch (tecla->key()) {
        case Qt::Key_F2: EjecutaAccion(QStringLiteral("GRABAR")); return true;
        case Qt::Key_F5: EjecutaAccion(QStringLiteral("CONSULTAR")); return true;
        case Qt::Key_Escape: EjecutaAccion(QStringLiteral("SALIR")); return true;
        default: return QDialog::eventFilter(watched, event);
    }
}

// Closing only hides the window, so the instance and its contents remain for the next showing.
// Hiding a QDialog also ends its exec loop, which lets Mostrar go on.
void FrmSalidaCaja::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

// Loads at the first showing only, so later ones find the boxes as they were left. The form
// configuration is stored after every showing, although the instance lives on.
void FrmSalidaCaja::Mostrar() {
    if (!cargado_) Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmSalidaCaja"), this, [this] { return exec(); });
    Form_Unload();
}
