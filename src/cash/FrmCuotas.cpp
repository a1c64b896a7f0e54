/*
 * Works out the surcharge of a card payment in instalments. The first showing or the first field
 * check, whichever comes sooner, runs Form_Load, which reads the plans of pCuenta and shows the
 * totals, so the opener's values must be set before that. The confirm key or leaving a box leads
 * to CampoValida, which picks the rule by the box's data field and leaves its verdict in
 * mHayError. A valid instalment count selects a plan, whose percentage in pRecargoTjt drives the
 * surcharge and the amount. Accepting repeats the checks and hands back the surcharge; cancelling
 * hands back zero.
 */
#include "FrmCuotas.h"
#include "platform/ui/VbColor.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vb::Currency;

namespace {

constexpr long kAmarillo = 0x00FFFF;   // VB's BGR

QString Formato(Currency c) {
    return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}
// Goes through CInt, which rounds as VB does, halves to the even number: 2.5 gives 2 and 3.5 gives
// 4.
int Entero(const QString& texto) { return vb::CInt(vb::Variant(kTexto.TextoACurrency(texto).ToDouble())); }

}  // namespace

FrmCuotas::FrmCuotas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuotas"));
    setWindowTitle(QStringLiteral("Cobranzas con Tarjetas de Crédito. "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    // The plan table: two blocks of twelve plans, instalments over surcharge.
    auto* marco = new QGroupBox(this);
    auto* planes = new QGridLayout(marco);
    LBLTARJETA = new ui::Label(marco);
    LBLTARJETA->setObjectName(QStringLiteral("LBLTARJETA"));
    planes->addWidget(LBLTARJETA, 0, 0, 1, 13);
    for (int i = 0; i < kPlanes; ++i) {
        // Each block takes two grid rows, and column 0 is kept for the captions. Plan 14 falls in
        // block 1, column 3: its instalments in row 3, its surcharge in row 4.
        const int bloque = i / 12, columna = i % 12 + 1;
        auto celda = [&](const char* nombre, const char* campo) {
            auto* c = new ui::TextBox(marco);
            c->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
            c->SetDataField(QLatin1String(campo));
            // Display cells, yet also the data: CuotaValida reads the plans back from their text.
            c->SetLocked(true);
            c->setFocusPolicy(Qt::NoFocus);
            c->SetBackColor(ui::vbWhite);
            return c;
        };
        TxtBilletes[static_cast<size_t>(i)] = celda("TxtBilletes", "Denominacion");
        TxtCantidad[static_cast<size_t>(i)] = celda("TxtCantidad", "Cantidad");
        planes->addWidget(TxtBilletes[static_cast<size_t>(i)], 1 + bloque * 2, columna);
        planes->addWidget(TxtCantidad[static_cast<size_t>(i)], 2 + bloque * 2, columna);
    }
    for (int bloque = 0; bloque < 2; ++bloque) {
        planes->addWidget(new QLabel(QStringLiteral("CUOTAS"), marco), 1 + bloque * 2, 0);
        planes->addWidget(new QLabel(QStringLiteral("RECARGO"), marco), 2 + bloque * 2, 0);
    }
    v->addWidget(marco);

    auto* form = new QFormLayout();
    // The order must match the Caja enum, since CajaDe finds a box by its position. The first
    // column becomes the data field, and CampoValida looks for CUOTAS and IMPORTE by those names.
    static const char* const kCajasDatos[kCajas][2] = {
        {"CUOTAS", "INGRESE LA CANTIDAD DE CUOTAS   "}, {"IMPORTE", "IMPORTE A PAGAR   "},
        {"RECARGO", "IMPORTE RECARGO   "},             {"TOTAL", "Importe Total Comprobante   "},
        {"SOCIO", "Tarjeta Nº"},                       {"CUPONNRO", "Cupón Nº"},
        {"AUTORIZACION", "Autorización"},              {"PERCEPCIONES", "Percepciones"}};
    for (int i = 0; i < kCajas; ++i) {
        auto* c = new ui::TextBox(this);
        c->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        c->SetDataField(QLatin1String(kCajasDatos[i][0]));
        TxtFields.push_back(c);
        form->addRow(QString::fromUtf8(kCajasDatos[i][1]), c);
    }
    // The totals and the surcharge are shown, not typed.
    for (Caja c : {kRecargo, kTotal, kPercepciones}) {
        CajaDe(c)->SetLocked(true);
        CajaDe(c)->setFocusPolicy(Qt::NoFocus);
    }
    for (Caja c : {kSocio, kCuponNro, kAutorizacion}) CajaDe(c)->SetMaxLength(20);
    v->addLayout(form);
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("[F2] Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdCancelar, QStringLiteral("[ESC] Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    for (int i = 0; i < kCajas; ++i) {
        ui::TextBox* caja = TxtFields[static_cast<size_t>(i)];
        connect(caja, &ui::TextBox::KeyDown, this, [this, i](int& KeyCode, int Shift) { TxtFields_KeyDown(i, KeyCode, Shift); });
        connect(caja, &ui::TextBox::KeyPress, this,
                [caja](int& KeyAscii) { vb::RunIgnoringErrors({[&] { UtilControles::FiltraTecla(caja, KeyAscii); }}); });
        connect(caja, &ui::TextBox::GotFocus, this, [this, i, caja] {
            // Taking the focus arms one check of the box; the confirm key or leaving the box uses
            // it up.
            mValida[static_cast<size_t>(i)] = true;
            caja->SetBackColor(ModGlobal::gColorFondo);
            caja->SetForeColor(ModGlobal::gColorLetra);
        });
        connect(caja, &ui::TextBox::LostFocus, this, [this, i, caja] {
            TxtFields_Validate(i);
            caja->SetBackColor(ui::vbWhite);
            caja->SetForeColor(ui::vbBlack);
        });
    }
}

// The flag is not reset, so showing the same object again keeps the plans and totals already
// loaded unless this is called directly.
void FrmCuotas::Form_Load() {
    mCargada = true;
    vb::RunIgnoringErrors({
        [&] { LBLTARJETA->SetCaption(QStringLiteral("TARJETA DE CREDITO ") + pCuenta); },
        [&] { CargarCuotas(); },
        [&] { CajaDe(kTotal)->SetText(vb::CStr(pTotalTjt)); },
        [&] { CajaDe(kPercepciones)->SetText(vb::CStr(pTotalPer)); },
        [&] { mSinPercepciones = ModGlobal::CfgEsSI(QStringLiteral("NoIncluirPercepcionEnCoefTJT")); },
    });
}

void FrmCuotas::CargarCuotas() {
    // Emptied first, so an account with fewer plans shows none left from an earlier load.
    for (int i = 0; i < kPlanes; ++i) {
        TxtBilletes[static_cast<size_t>(i)]->SetText(QString());
        TxtCantidad[static_cast<size_t>(i)]->SetText(QString());
    }
    ado::Recordset rs;
    // CuotaValida takes the first plan that is large enough, so it depends on this ascending
    // order.
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = ") +
                  ModGlobal::gDB->SQLValue(vb::Variant(pCuenta), QStringLiteral("'")) +
                  QStringLiteral(" ORDER BY DENOMINACION");
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // Stops at 24 rows, the size of the grid; further plans are not loaded.
    for (int i = 0; i < kPlanes && rs.State() == ado::adStateOpen && !rs.EOF_(); ++i, rs.MoveNext()) {
        TxtBilletes[static_cast<size_t>(i)]->SetText(kTexto.TextoCampo(rs.Fields(QStringLiteral("Denominacion")).Value));
        TxtCantidad[static_cast<size_t>(i)]->SetText(kTexto.TextoCampo(rs.Fields(QStringLiteral("Recargo")).Value));
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Picks the first plan whose instalments reach the number typed, marks it yellow and applies its
// percentage. With plans of 3, 6 and 12, typing 4 takes the plan of 6, while 13 finds none and
// returns false, leaving the percentage and the surcharge as they were.
bool FrmCuotas::CuotaValida() {
    const int cuotas = Entero(CajaDe(kCuotas)->Text());
    for (int i = 0; i < kPlanes; ++i) {
        TxtBilletes[static_cast<size_t>(i)]->SetBackColor(ui::vbWhite);
        TxtCantidad[static_cast<size_t>(i)]->SetBackColor(ui::vbWhite);
    }
    for (int i = 0; i < kPlanes; ++i) {
        if (Entero(TxtBilletes[static_cast<size_t>(i)]->Text()) < cuotas) continue;
        TxtBilletes[static_cast<size_t>(i)]->SetBackColor(kAmarillo);
        TxtCantidad[static_cast<size_t>(i)]->SetBackColor(kAmarillo);
        pRecargoTjt = kTexto.TextoACurrency(TxtCantidad[static_cast<size_t>(i)]->Text());
        CalculaRecargo();
        return true;
    }
    return false;
}

// With a total of 1210, perceptions of 210 and a plan of 10%, the base without perceptions is
// 1000, the surcharge 100 and the amount 1310; with them included, 121 and 1331.
void FrmCuotas::CalculaRecargo() {
    const Currency base = mSinPercepciones ? pTotalTjt - pTotalPer : pTotalTjt;
    CajaDe(kRecargo)->SetText(Formato(Currency::FromDouble(base.ToDouble() * pRecargoTjt.ToDouble() / 100)));
    // Adds the surcharge read back from its box, so the amount agrees with the formatted figure on
    // screen. This replaces any amount the operator typed.
    CajaDe(kImporte)->SetText(vb::CStr(pTotalTjt + kTexto.TextoACurrency(CajaDe(kRecargo)->Text())));
}

void FrmCuotas::Rechaza(const QString& mensaje) {
    mHayError = true;
    ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
}

// Callers read mHayError right after this returns. Boxes other than the instalments and the amount
// have no rule here and pass.
void FrmCuotas::CampoValida(ui::TextBox* Texto) {
    // The window loads on its first use, shown or not.
    if (!mCargada) Form_Load();
    mHayError = false;
    const QString campo = Texto->DataField().trimmed().toUpper();
    const Currency valor = kTexto.TextoACurrency(Texto->Text());
    if (campo == QLatin1String("CUOTAS")) {
        if (!(valor > Currency())) return Rechaza(QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
        if (!CuotaValida()) return Rechaza(QStringLiteral("Cantidad de Cuotas incorrecto"));
    } else if (campo == QLatin1String("IMPORTE")) {
        const Currency recargo = kTexto.TextoACurrency(CajaDe(kRecargo)->Text());
        if (!(valor > Currency())) return Rechaza(QStringLiteral("Debe ingresar un valor mayor a cero!!!"));
        // The ceiling uses the surcharge now in its box, which the step below may already have
        // lowered.
        if (valor > recargo + pTotalTjt)
            return Rechaza(QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"));
        // A smaller payment gets a surcharge on what is paid. With total 1210, perceptions 210,
        // surcharge 100 and 10%, the threshold is 1100: paying 1200 keeps the 100, paying 550
        // makes it 55. Both sides are rounded to cents so that a trace of a fraction does not
        // count as less.
        if (vb::Round(valor.ToDouble(), 2) < vb::Round((recargo + pTotalTjt - pTotalPer).ToDouble(), 2))
            CajaDe(kRecargo)->SetText(vb::CStr(vb::Variant(valor.ToDouble() * pRecargoTjt.ToDouble() / 100)));
    }
}

void FrmCuotas::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    CampoValida(caja);
    // Disarmed even after a refusal, so leaving the box does not repeat the check and its message;
    // the next focus arms it again.
    mValida[static_cast<size_t>(Index)] = false;
    if (mHayError) return;
    // Enter on the last box goes on to the accept button.
    if (Index == kAutorizacion) {
        // Zeroed, as in VB, to mark the key as used.
        KeyCode = 0;
        CmdAceptar->setFocus();
        return;
    }
    UtilControles::SiguienteCampo(KeyCode, caja);
}

void FrmCuotas::TxtFields_Validate(int Index) {
    if (Index == kImporte || !mValida[static_cast<size_t>(Index)]) return;
    // Disarmed before the check, so a further leave signal while its message is open starts no
    // second one.
    mValida[static_cast<size_t>(Index)] = false;
    CampoValida(TxtFields.at(static_cast<size_t>(Index)));
}

void FrmCuotas::CmdAceptar_Click() {
    // The rules of the instalments and the amount hold however the operator accepts; the amount
    // the operator typed is checked as typed, not as the plan's check recomputes it.
    // A refused box takes the keyboard back, its text selected, for the operator to retype.
    const auto vuelveA = [this](Caja c) {
        ui::TextBox* caja = CajaDe(c);
        caja->setFocus(Qt::OtherFocusReason);
        // Start before length: in VB, setting the start drops the selection.
        caja->SetSelStart(0);
        caja->SetSelLength(static_cast<int>(caja->Text().size()));
    };
    const QString importe = CajaDe(kImporte)->Text();
    // Blank instalments skip the plan check, and the surcharge stays as its box shows it.
    if (!CajaDe(kCuotas)->Text().trimmed().isEmpty()) {
        // Also brings back the plan's full surcharge, which an earlier check of a smaller amount
        // may have lowered, before the amount is measured against it.
        CampoValida(CajaDe(kCuotas));
        if (mHayError) return vuelveA(kCuotas);
        // Checked: leaving the box now is no second check, which would recompute the amount.
        mValida[kCuotas] = false;
        // A blank amount is not put back: the one the plan computed stands.
        if (!importe.trimmed().isEmpty()) CajaDe(kImporte)->SetText(importe);
    }
    if (!CajaDe(kImporte)->Text().trimmed().isEmpty()) {
        CampoValida(CajaDe(kImporte));
        if (mHayError) return vuelveA(kImporte);
    }
    pAceptar = true;
    // Must follow the checks, which still need pRecargoTjt as a percentage.
    pRecargoTjt = kTexto.TextoACurrency(CajaDe(kRecargo)->Text());
    hide();
}

// Shared by the button, reject() and the close box, so each way out leaves a zero surcharge and
// pAceptar false.
void FrmCuotas::CmdCancelar_Click() {
    pRecargoTjt = Currency();
    pAceptar = false;
    hide();
}

void FrmCuotas::showEvent(QShowEvent* event) {
    if (!mCargada) Form_Load();
    QDialog::showEvent(event);
    CajaDe(kCuotas)->setFocus(Qt::OtherFocusReason);
}

// Accepting does not pass through here, because hide() sends no close event; pAceptar therefore
// stays true.
void FrmCuotas::closeEvent(QCloseEvent* event) {
    // The close box counts as a cancel.
    CmdCancelar_Click();
    QDialog::closeEvent(event);
}

void FrmCuotas::keyPressEvent(QKeyEvent* event) {
    if (ui::VbKeyCode(event) == ui::vbKeyF2) {
        CmdAceptar_Click();
        return;
    }
    // Kept from QDialog, which would answer Enter by pressing its default button. Escape does go
    // on to it and ends in reject(), a cancel.
    if (ui::VbKeyCode(event) == ui::vbKeyReturn) return;
    QDialog::keyPressEvent(event);
}
