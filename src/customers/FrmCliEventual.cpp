// The occasional-customer form: its boxes by data field, the checks of the coded boxes, the
// F5 lookup, the rule on habitual accounts, its buttons and keys (F2, F3, F5, F7, Esc). The
// accounts it creates are in FrmCliEventual_Cuentas.cpp, the registry fill-in in
// FrmCliEventual_Padron.cpp.
#include "customers/FrmCliEventual.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "lookup/Def_QConsulta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// One row of the table that the constructor turns into a caption, a box and, where given, a
// description label. The field name becomes the box's data field, by which Campo finds it, and the
// table name becomes its Tag, which Consultar reads. CampoValida names its own tables and label
// indexes, so a change to a table or label index here has to be matched there.
struct Caja {
    const char* campo;
    const char* titulo;
    int largo;
    const char* tabla;     // lookup table of F5, or nullptr
    int detalle;           // index of its description label, or -1
    const char* ayuda;     // tooltip, or nullptr
};
// In screen order; the postcode goes to the right of the locality.
constexpr Caja kCajas[] = {
    {"NUMERO_DOCUMENTO", "CUIT / DNI", 13, nullptr, -1, "Número de Documento"},
    {"CONTACTO", "Nombre", 150, nullptr, -1, nullptr},
    {"FANTASIA", "Fantasia", 150, nullptr, -1, nullptr},
    {"CALLE", "Domicilio", 150, nullptr, -1, "Calle"},
    {"LOCALIDAD", "Localidad", 150, nullptr, -1, "Localidad"},
    {"CPOSTAL", "CP", 4, nullptr, -1, nullptr},
    {"PROVINCIA", "Codigo Prov.", 4, "TA_ESTADOS", 1, nullptr},
    {"IVA", "Cond. de IVA:", 4, "TA_CONDIVA", 3, "Condición de I.V.A."},
    {"DOCUMENTOTIPO", "Tipo Doc.", 4, "TA_TIPODOCUMENTO", 0, nullptr},
    {"MAIL", "E - MAIL.........:", 150, nullptr, -1, "EMAIL"},
    {"FAX", "Tel / Celular..:", 150, nullptr, -1, "Celular"},
};

// Shown in a description label while no description belongs to the code in its box, and as the
// first text of LblProceso.
const QString kPuntos = QStringLiteral("...");
const QString kSoloEventuales = QStringLiteral("segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL");

// Ignores letter case but not surrounding blanks.
bool Es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Calibri where the system has it, the desktop's sans-serif otherwise.
QFont Letra(double puntos, bool negrita) {
    QFont f;
    if (QFontDatabase::hasFamily(QStringLiteral("Calibri"))) f.setFamily(QStringLiteral("Calibri"));
    else f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Reads the setting again on each call. "si" and "SI" both restrict the form; an empty or
// different value leaves habitual accounts allowed.
bool SoloEventuales() {
    return ModGlobal::Cfg(QStringLiteral("AltaClientesSoloEventuales")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

}  // namespace

FrmCliEventual::FrmCliEventual(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCliEventual"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    // The labels must exist before the loop, which places them by the index in each row rather
    // than in order.
    for (QLabel*& l : lblDetalle) l = new QLabel(kPuntos, this);
    int fila = 0;
    ui::TextBox* localidad = nullptr;
    for (const Caja& c : kCajas) {
        auto* titulo = new QLabel(QString::fromUtf8(c.titulo), this);
        titulo->setFont(Letra(8.25, true));
        auto* t = new ui::TextBox(this);
        t->SetDataField(QLatin1String(c.campo));
        t->SetMaxLength(c.largo);
        t->setFont(Letra(8.25, false));
        // The Tag is what makes a box open to lookup: Consultar does nothing on a box without one.
        if (c.tabla) t->SetTag(QLatin1String(c.tabla));
        if (c.ayuda) t->setToolTip(QString::fromUtf8(c.ayuda));
        t->installEventFilter(this);
        // LOCALIDAD must come before CPOSTAL in the table, since the postcode shares a row already
        // placed. LOCALIDAD takes row 4 and moves fila on to 5, so fila - 1 puts the postcode back
        // on row 4, column 2. Without an earlier locality it would get a row of its own.
        if (Es(t->DataField(), "CPOSTAL") && localidad) {
            // Beside the locality, on its row.
            auto* fila2 = new QHBoxLayout();
            fila2->addWidget(titulo);
            fila2->addWidget(t);
            grid->addLayout(fila2, fila - 1, 2);
        } else {
            grid->addWidget(titulo, fila, 0);
            grid->addWidget(t, fila, 1);
            if (c.detalle >= 0) {
                lblDetalle[static_cast<size_t>(c.detalle)]->setFont(Letra(8.25, true));
                grid->addWidget(lblDetalle[static_cast<size_t>(c.detalle)], fila, 2);
            }
            ++fila;
        }
        if (Es(t->DataField(), "LOCALIDAD")) localidad = t;
        TxtFields.push_back(t);
    }
    // No row of the table uses label 2, so the grid never places it; left visible, it would sit in
    // the form's top left corner over the other controls.
    lblDetalle[2]->hide();
    grid->setColumnStretch(1, 1);
    setMinimumWidth(640);
    CmdValidaCuit = new QPushButton(QStringLiteral("[F7] &Obtener Datos AFIP"), this);
    grid->addWidget(CmdValidaCuit, 0, 2);
    CmdConstancia = new QPushButton(QStringLiteral("Descargar constancia inscripcion"), this);
    // Ten rows are filled by now, so fila is 10 and the button spans rows 8 and 9, beside MAIL and
    // FAX. Adding a row at the end of the table moves it down with them.
    grid->addWidget(CmdConstancia, fila - 2, 2, 2, 1);
    auto* botones = new QHBoxLayout();
    CmdEventual = new QPushButton(QStringLiteral("[F3] Cliente Eventual"), this);
    CmdAceptar = new QPushButton(QStringLiteral("[F2] Cliente Habitual"), this);
    cmdConsultar = new QPushButton(QStringLiteral("[F5]  Consultar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    for (QPushButton* b : {CmdEventual, CmdAceptar, cmdConsultar, CmdCancelar}) {
        b->setFont(Letra(8.25, false));
        botones->addWidget(b);
    }
    for (QPushButton* b : {CmdValidaCuit, CmdConstancia, CmdEventual, CmdAceptar, cmdConsultar, CmdCancelar}) {
        // In a QDialog, Enter would otherwise press an auto-default button; here Enter belongs to
        // the boxes and moves to the next one.
        b->setAutoDefault(false);
        // The buttons take no focus from the boxes: F5 looks up the box last entered.
        b->setFocusPolicy(Qt::NoFocus);
    }
    grid->addLayout(botones, fila++, 0, 1, 3);
    LblProceso = new QLabel(kPuntos, this);
    LblProceso->setAlignment(Qt::AlignCenter);
    LblProceso->setFont(Letra(12, true));
    LblProceso->setAutoFillBackground(true);
    grid->addWidget(LblProceso, fila, 0, 1, 3);
    connect(CmdValidaCuit, &QPushButton::clicked, this, [this] { CmdValidaCuit_Click(); });
    connect(CmdConstancia, &QPushButton::clicked, this, [this] { CmdConstancia_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdEventual, &QPushButton::clicked, this, [this] { CmdEventual_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

// Gives nullptr when no box has that data field. Form_Load and CampoValida use the result
// unchecked for IVA and DOCUMENTOTIPO, so those two rows must stay in the table.
ui::TextBox* FrmCliEventual::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// Clears the result of any earlier use and sets captions by esCliente, which therefore has to be
// set before this runs.
void FrmCliEventual::Form_Load() {
    Aceptar = false;
    gCodigo.clear();
    ModGlobal::ConfiguraFormulario(this);
    Campo(QStringLiteral("IVA"))->SetText(QStringLiteral("1"));
    // Setting the text does not fill the description, so the box is checked explicitly. When code
    // 1 is found, the check also sets DOCUMENTOTIPO to the CUIT's code.
    CampoValida(Campo(QStringLiteral("IVA")));
    CmdEventual->setVisible(true);
    CmdEventual->setEnabled(true);
    if (esCliente) {
        setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
        CmdEventual->setText(QStringLiteral("[F3] Cliente Eventual"));
        CmdAceptar->setText(QStringLiteral("[F2] Cliente Habitual"));
        if (SoloEventuales()) {
            CmdAceptar->setEnabled(false);
            LblProceso->setText(kSoloEventuales);
        }
    } else {
        setWindowTitle(QStringLiteral("Carga de Datos de Proveedores"));
        CmdEventual->setText(QStringLiteral("[F3] Proveedor Eventual"));
        CmdAceptar->setText(QStringLiteral("[F2] Proveedor Habitual"));
    }
    // The programs that take no habitual accounts.
    const QString programa = ModGlobal::NombreEjecutable();
    for (const char* nombre : {"KR_V_MV_COMANDAH", "KR_V_MV_COMANDA", "Z_IR_IDEDERIDEZU", "Z_UD_IDOZIROVE"})
        if (Es(programa, nombre)) CmdAceptar->setEnabled(false);
}

// Runs on every show and every activation, and only ever disables: it never enables the button
// again, so what Form_Load disabled for other reasons stays disabled.
void FrmCliEventual::Form_Activate() {
    if (!SoloEventuales()) return;
    CmdAceptar->setEnabled(false);
    LblProceso->setText(kSoloEventuales);
}

void FrmCliEventual::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Catches the return from another window, which showEvent does not see; the event still goes on to
// QDialog.
bool FrmCliEventual::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

// The modal loop is handed over as a callback instead of being run here. When it ends, the outcome
// is in Aceptar and gCodigo.
void FrmCliEventual::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmCliEventual"), this, [this] { return exec(); });
}

// Checks a box against its code table and returns whether the value stands; the outcome also stays
// in mFallaValidacion. A null box and boxes other than PROVINCIA, IVA and DOCUMENTOTIPO pass. A
// failure shows its message but leaves the text in the box.
bool FrmCliEventual::CampoValida(ui::TextBox* Texto) {
    if (!Texto) return true;
    const QString campo = Texto->DataField();
    const QString codigo = Texto->Text().trimmed();
    mFallaValidacion = false;
    QString mensaje;
    DB_Dll& db = ModGlobal::gDB.Get();
    // The code sought in its table: its description in the label, or "..." and the message.
    auto detalle = [&](const char* tabla, size_t etiqueta, const char* noExiste, bool vacioSinCambio) {
        // An empty code is no failure. It resets the label to "..." for IVA and DOCUMENTOTIPO,
        // while PROVINCIA keeps the description it had.
        if (codigo.isEmpty()) {
            if (!vacioSinCambio) lblDetalle[etiqueta]->setText(kPuntos);
            return;
        }
        ado::Recordset rs;
        if (!db.ExisteEnTabla(QLatin1String(tabla), codigo, QStringLiteral("Codigo"), &rs)) {
            lblDetalle[etiqueta]->setText(kPuntos);
            mFallaValidacion = true;
            mensaje = QString::fromUtf8(noExiste);
            return;
        }
        lblDetalle[etiqueta]->setText(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value));
    };
    if (Es(campo, "PROVINCIA")) {
        detalle("TA_ESTADOS", 1, "La Provincia ingresada no existe", true);
    } else if (Es(campo, "IVA")) {
        detalle("TA_CONDIVA", 3, "La condicion de Iva ingresada no existe", false);
        // The final consumer's condition goes with document type 3, any other with the CUIT's.
        if (!mFallaValidacion && !codigo.isEmpty())
            Campo(QStringLiteral("DOCUMENTOTIPO"))
                ->SetText(codigo == QLatin1String("3") ? QStringLiteral("3") : ModGlobal::ObtieneCodigoCuit().trimmed());
    } else if (Es(campo, "DOCUMENTOTIPO")) {
        detalle("TA_TIPODOCUMENTO", 0, "El tipo de documento ingresado no existe", false);
    }
    if (!mensaje.isEmpty()) {
        ModGlobal::gCartel().CartelCerrar();
        LblProceso->setText(mensaje);
    }
    return !mFallaValidacion;
}

// Enter's path, also used after a lookup: check, then move on only if the value stands. The flag
// goes off first because moving the focus raises FocusOut, which would otherwise check the same
// box a second time; the next FocusIn turns it on again.
void FrmCliEventual::AceptaCaja(ui::TextBox* caja) {
    caja->SetCausesValidation(false);
    if (!CampoValida(caja)) return;
    int tecla = ui::vbKeyReturn;
    UtilControles::SiguienteCampo(tecla, caja);
}

// Works on the box last entered, which eventFilter records, and does nothing if there is none or
// it has no table in its Tag.
void FrmCliEventual::Consultar() {
    ui::TextBox* caja = mCajaActual;
    if (!caja || caja->Tag().trimmed().isEmpty()) return;
    QString tabla = caja->Tag().trimmed(), descripcion, codigo, adicional, condicion;
    bool mostrar = true;
    for (;;) {
        try {
            Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
            break;
        } catch (const vb::VbError& e) {
            // Retry runs the lookup again, Ignore goes on with whatever code is there, and any
            // other answer gives up with the box unchanged.
            const int r = UtilTexto().DialogoError(e);
            if (r == ui::vbRetry) continue;
            if (r == ui::vbIgnore) break;
            return;
        }
    }
    // No code chosen: the box keeps its text.
    if (codigo.trimmed().isEmpty()) return;
    caja->SetText(codigo.trimmed());
    // Focus comes before AceptaCaja: the FocusIn it can raise turns checking on, which AceptaCaja
    // then turns off, and a later call would pull the focus back from the next box.
    caja->setFocus(Qt::OtherFocusReason);
    AceptaCaja(caja);
}

void FrmCliEventual::CmdAceptar_Click() {
    // F2 arrives here without passing through the button, so its disabled state must be tested for
    // the key to obey the same rule.
    if (!CmdAceptar->isEnabled()) return;
    Aceptar = true;
    // The form goes only with an account code; when none resulted it stays, with the reason.
    const bool hecho = esCliente ? AgregarCliente(false) : AgregarProveedor(false);
    if (!hecho || gCodigo.isEmpty()) {
        Aceptar = false;
        return;
    }
    accept();
}

// Accepts with gCodigo empty, whereas the habitual path closes only with a code. That difference
// tells the two outcomes apart when Aceptar is true.
void FrmCliEventual::CmdEventual_Click() {
    const QString clave = esCliente ? QStringLiteral("CuentaConsunmidorFinal") : QStringLiteral("CUENTAPROVEEDORESVARIOS");
    // Cleared first so that a code found after the call below cannot be one left from before.
    gCodigo.clear();
    if (ModGlobal::Cfg(clave).trimmed().isEmpty()) {
        // The generic account, created (or found) once and kept in the settings.
        const bool hecho = esCliente ? AgregarCliente(true) : AgregarProveedor(true);
        if (!hecho || gCodigo.isEmpty()) return;
        // The code must be saved before the next line clears it; from then on the setting is
        // filled and this branch is skipped.
        ModGlobal::GrabaCfg(clave, gCodigo.trimmed(), QString(), false, QStringLiteral("DATOS"));
        gCodigo.clear();
    }
    Aceptar = true;
    accept();
}

void FrmCliEventual::CmdCancelar_Click() {
    Aceptar = false;
    reject();
}

void FrmCliEventual::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F2: CmdAceptar_Click(); return;
    case Qt::Key_F3: CmdEventual_Click(); return;
    case Qt::Key_F5: Consultar(); return;
    case Qt::Key_F7: CmdValidaCuit_Click(); return;
    // Handled here rather than by QDialog, whose own Escape would close the form without resetting
    // Aceptar.
    case Qt::Key_Escape: CmdCancelar_Click(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

// Sees the events of each box before the box does; returning true keeps the event from it.
bool FrmCliEventual::eventFilter(QObject* watched, QEvent* event) {
    auto* caja = qobject_cast<ui::TextBox*>(watched);
    if (!caja) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Turns checking back on after an Enter on this box turned it off.
        caja->SetCausesValidation(true);
        // Not cleared on leaving, so F5 still knows the box after the focus has gone elsewhere.
        mCajaActual = caja;
        break;
    case QEvent::FocusOut: {
        // Leaving a box for another control checks it unless Enter did (a window or lookup that
        // opens over the form is no leaving); leaving is never refused.
        const Qt::FocusReason porque = static_cast<QFocusEvent*>(event)->reason();
        if (caja->CausesValidation() && porque != Qt::ActiveWindowFocusReason && porque != Qt::PopupFocusReason)
            CampoValida(caja);
        // Done on every leaving, whether or not the box was checked.
        caja->setStyleSheet(QString());
        break;
    }
    case QEvent::KeyPress: {
        // The form's keys, whatever box has the focus; Enter checks the box and moves on.
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_F2: case Qt::Key_F3: case Qt::Key_F5: case Qt::Key_F7: case Qt::Key_Escape:
            keyPressEvent(k);
            // Stops the key here, so it neither reaches the box nor runs the form's action twice.
            return true;
        default: break;
        }
        // Qt gives the keypad's Enter a code of its own; both become Return, and any other key is
        // passed to EsTeclaAceptar as 0.
        const int codigo = k->key() == Qt::Key_Enter ? Qt::Key_Return : k->key();
        if (UtilControles::EsTeclaAceptar(codigo == Qt::Key_Return ? ui::vbKeyReturn : 0)) {
            AceptaCaja(caja);
            return true;
        }
        // Keys without text, such as the arrows, skip the character filter.
        if (!k->text().isEmpty()) {
            int ascii = k->text().at(0).unicode();
            UtilControles::FiltraTecla(caja, ascii);
            // The filter refuses a character by setting it to 0, and the box then never receives
            // the key.
            if (ascii == 0) return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
