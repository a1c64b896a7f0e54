// The scale settings window (see frmProps.h).
#include "articles/frmProps.h"
#include "platform/ui/VbColor.h"
#include "articles/AjustesBalanza.h"
#include "common/Frm_LoginV.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_ParametrosFormulario.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace B = AjustesBalanza;

namespace {

// Edits the serial port settings, the scale switches and the weighing tolerances in one modal
// dialog. Muestra builds the window, has Form_Load fill it from the stored values and then shows
// it; the constructor only creates and wires the controls. While it is open, the option buttons
// keep iFlow and iTempEcho up to date, and mCampoActual remembers the box a lookup works on.
// Accepting writes the serial settings and switches for any user, but the basket, interval and
// tolerance values only for an administrator. Accept and cancel both end in done, which also
// stores the window's own parameters.
constexpr long kCian = 0xFFFF00;

// Selects the entry equal to `valor`; a value the list lacks becomes one more entry, selected,
// so that accepting without touching the list writes it back as it was.
void SeleccionaOAgrega(ui::ComboBox* lista, const QString& valor) {
    // The comparison is exact, case included, so a stored value that differs in any character is
    // treated as one the list lacks.
    for (int i = 0; i < lista->ListCount(); ++i)
        if (lista->itemText(i) == valor) {
            lista->SetListIndex(i);
            return;
        }
    // An empty value adds no blank entry and leaves the list's selection as it was.
    if (valor.isEmpty()) return;
    lista->AddItem(valor);
    lista->SetListIndex(lista->ListCount() - 1);
}

ui::ComboBox* Lista(QWidget* padre, const char* nombre, const QStringList& entradas) {
    auto* c = new ui::ComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->SetStyle(2);
    for (const QString& e : entradas) c->AddItem(e);
    return c;
}

// True for Fam1 to Fam6 in any case; Fam7 and Fam12 fail. The length is tested first, which keeps
// the read of character 3 within the text.
bool EsFamilia(const QString& campo) {
    return campo.size() == 4 && campo.startsWith(QLatin1String("FAM"), Qt::CaseInsensitive) &&
           campo.at(3) >= QLatin1Char('1') && campo.at(3) <= QLatin1Char('6');
}

// Same test for Tol_DifKG1 to Tol_DifKG6. The name without a digit, which has 9 characters, fails
// on length.
bool EsTolerancia(const QString& campo) {
    return campo.size() == 10 && campo.startsWith(QLatin1String("Tol_DifKG"), Qt::CaseInsensitive) &&
           campo.at(9) >= QLatin1Char('1') && campo.at(9) <= QLatin1Char('6');
}

}  // namespace

// Creates and connects the controls without reading any setting, so Form_Load has to run before
// the window is shown.
frmProps::frmProps(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProps"));
    setWindowTitle(QStringLiteral("Propiedades de CommPort"));
    auto* raiz = new QVBoxLayout(this);
    auto* banner = new QLabel(QStringLiteral("Para realizar cambios debe tener atributos de Administrador"), this);
    banner->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
    raiz->addWidget(banner);
    auto* columnas = new QHBoxLayout;
    raiz->addLayout(columnas);
    // The serial settings and the switches on the left, the tolerances on the right.
    auto* v = new QVBoxLayout;
    columnas->addLayout(v);

    // The serial settings on their tab.
    auto* tabs = new QTabWidget(this);
    auto* serie = new QWidget(tabs);
    auto* gs = new QGridLayout(serie);
    // The five lists are created empty; LoadPropertySettings fills them.
    cboPort = Lista(serie, "cboPort", {});
    cboSpeed = Lista(serie, "cboSpeed", {});
    cboDataBits = Lista(serie, "cboDataBits", {});
    cboParity = Lista(serie, "cboParity", {});
    cboStopBits = Lista(serie, "cboStopBits", {});
    const std::pair<const char*, ui::ComboBox*> listas[] = {{"Puerto:", cboPort},
                                                            {"Velocidad máxima", cboSpeed},
                                                            {"Bits de datos:", cboDataBits},
                                                            {"Paridad:", cboParity},
                                                            {"Bits de parada:", cboStopBits}};
    int fila = 0;
    for (const auto& [rotulo, lista] : listas) {
        gs->addWidget(new QLabel(QString::fromUtf8(rotulo), serie), fila, 0);
        gs->addWidget(lista, fila, 1);
        ++fila;
    }
    auto* eco = new QGroupBox(QStringLiteral("&Eco"), serie);
    auto* le = new QVBoxLayout(eco);
    const char* ecos[] = {"Desactivado", "Activado"};
    for (int i = 0; i < 2; ++i) {
        optEcho[i] = new ui::OptionButton(eco);
        optEcho[i]->setObjectName(QStringLiteral("optEcho"));
        optEcho[i]->SetCaption(QString::fromLatin1(ecos[i]));
        le->addWidget(optEcho[i]);
        connect(optEcho[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The toggled signal also comes from the button being switched off. Only the one
            // switched on writes, so the result does not depend on which signal arrives first.
            // Index 1, Activado, gives true.
            if (on) iTempEcho = i == 1;
        });
    }
    auto* flujo = new QGroupBox(QStringLiteral("Control de &flujo"), serie);
    auto* lf = new QVBoxLayout(flujo);
    for (int i = 0; i < 4; ++i) {
        optFlow[i] = new ui::OptionButton(flujo);
        optFlow[i]->setObjectName(QStringLiteral("optFlow"));
        optFlow[i]->SetCaption(B::Flujos().at(i));
        lf->addWidget(optFlow[i]);
        connect(optFlow[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button switched on stores its index, 0 to 3, which cmdOK_Click later hands
            // to EscribeFlujo.
            if (on) iFlow = i;
        });
    }
    // The five lists take rows 0 to 4; beside them the echo group spans rows 0 and 1 and the flow
    // group rows 2 to 4. Another list would need these spans changed.
    gs->addWidget(eco, 0, 2, 2, 1);
    gs->addWidget(flujo, 2, 2, 3, 1);
    tabs->addTab(serie, QStringLiteral("Propiedades"));
    v->addWidget(tabs);

    // The switches, the interval and the basket.
    auto* usos = new QGridLayout;
    const auto chk = [this](const char* nombre, const char* texto) {
        auto* c = new ui::CheckBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->SetCaption(QString::fromUtf8(texto));
        return c;
    };
    const auto caja = [this](const char* nombre, const char* tip) {
        auto* t = new ui::TextBox(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setToolTip(QString::fromUtf8(tip));
        t->setMaximumWidth(70);
        return t;
    };
    ChkBalanza = chk("ChkBalanza", "Usa Balanza");
    Chkautomatica = chk("Chkautomatica", "Lectura automatica");
    ChkImprimir = chk("ChkImprimir", "Imprimir etiqueta");
    ChkPideCanasto = chk("ChkPideCanasto", "Pide canastos o bandejas  -  Ingrese el peso en gramos");
    TxtSegundos = caja("TxtSegundos", "Segundos para lecura automatica");
    TxtCanasto = caja("TxtCanasto", "Peso en Gramos para bandeja");
    usos->addWidget(ChkBalanza, 0, 0);
    usos->addWidget(Chkautomatica, 1, 0);
    usos->addWidget(new QLabel(QStringLiteral("Segundos para lectura automatica"), this), 1, 1);
    usos->addWidget(TxtSegundos, 1, 2);
    usos->addWidget(ChkImprimir, 2, 0);
    usos->addWidget(ChkPideCanasto, 3, 0, 1, 2);
    usos->addWidget(TxtCanasto, 3, 2);
    v->addLayout(usos);

    // The tolerances.
    auto* marco = new QGroupBox(QStringLiteral("Limites de tolerancia en Pesajes"), this);
    auto* lm = new QVBoxLayout(marco);
    auto* explicacion = new QLabel(
        QStringLiteral("El peso del producto puede variar hasta el Porcentaje indicado, solo el administrador podrá "
                       "pesar por debajo de dicho porcentaje !"),
        marco);
    explicacion->setWordWrap(true);
    lm->addWidget(explicacion);
    auto* general = new QHBoxLayout;
    TxtTol_DifKG = new ui::TextBox(marco);
    TxtTol_DifKG->setObjectName(QStringLiteral("TxtTol_DifKG"));
    TxtTol_DifKG->setMaximumWidth(70);
    general->addWidget(TxtTol_DifKG);
    general->addWidget(new QLabel(QStringLiteral("%"), marco));
    general->addStretch();
    lm->addLayout(general);
    auto* excepciones = new QGroupBox(QStringLiteral("Excepciones por familia"), marco);
    auto* ge = new QGridLayout(excepciones);
    // Boxes 0 to 5 hold family codes and boxes 6 to 11 their tolerances, so box i pairs with box i
    // + 6. Form_Load and GrabaBalanza rely on this layout.
    for (int i = 0; i < 12; ++i) {
        auto* t = new ui::TextBox(excepciones);
        t->setObjectName(QStringLiteral("txtfields"));
        t->setProperty("Index", i);
        const bool familia = i < 6;
        // CampoValida picks its check from this name. Box 1 becomes Fam2 and box 7 becomes
        // Tol_DifKG2, the two halves of one exception.
        t->SetDataField(familia ? QStringLiteral("Fam%1").arg(i + 1) : QStringLiteral("Tol_DifKG%1").arg(i - 5));
        // The tag decides what CmdConsultar_Click does: the family table's name opens the lookup,
        // while the single space is not empty, so the tolerance box passes the tag test and goes
        // straight to validation.
        t->SetTag(familia ? QStringLiteral("v_ta_familias") : QStringLiteral(" "));
        t->SetMaxLength(4);
        t->setMaximumWidth(70);
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        txtfields[i] = t;
        connect(t, &ui::TextBox::GotFocus, this, [this, t] {
            // Clicking the lookup button takes the focus away from the box, so the box is
            // remembered here for CmdConsultar_Click.
            mCampoActual = t;
            // The colour is in blue-green-red order: blue and green full, red zero.
            t->SetBackColor(kCian);
            t->selectAll();
            // CmdConsultar gets its button only further down in the constructor. That is early
            // enough, since this runs when a box receives the focus and not while it is being
            // connected.
            CmdConsultar->setEnabled(!t->Tag().isEmpty());
        });
        connect(t, &ui::TextBox::LostFocus, this, [t] { t->SetBackColor(ui::vbWhite); });
        connect(t, &ui::TextBox::KeyPress, this, [t](int& KeyAscii) { UtilControles::FiltraTecla(t, KeyAscii); });
        connect(t, &ui::TextBox::KeyDown, this, [this, t](int& KeyCode, int) { txtfields_KeyDown(t, KeyCode); });
        // The right button chooses the box and runs its lookup.
        connect(t, &QWidget::customContextMenuRequested, this, [this, t] {
            // CmdConsultar_Click takes no argument and works on mCampoActual, so the box must be
            // set before the call.
            mCampoActual = t;
            CmdConsultar_Click();
        });
        if (familia) {
            lblDesc[i] = new ui::Label(excepciones);
            lblDesc[i]->setObjectName(QStringLiteral("lblDesc"));
            // The label shares its box's field name, which is how CampoValida finds where to write
            // the description.
            lblDesc[i]->SetDataField(t->DataField());
            lblDesc[i]->setMinimumWidth(200);
            ge->addWidget(t, i, 0);
            ge->addWidget(lblDesc[i], i, 1);
        } else {
            // Subtracting 6 puts the tolerance on the row of its family: box 8 lands on row 2,
            // beside box 2.
            ge->addWidget(t, i - 6, 2);
            ge->addWidget(new QLabel(QStringLiteral("%"), excepciones), i - 6, 3);
        }
    }
    lm->addWidget(excepciones);
    lm->addStretch();
    columnas->addWidget(marco);

    lblusuario = new ui::Label(this);
    lblusuario->setObjectName(QStringLiteral("lblusuario"));
    lblusuario->SetCaption(QStringLiteral("Click aqui para cambiar de usuario"));
    lblusuario->setCursor(Qt::PointingHandCursor);
    connect(lblusuario, &ui::Label::Click, this, [this] { lblusuario_Click(); });
    v->addStretch();
    raiz->addWidget(lblusuario);
    raiz->addWidget(FilaBotones(this,
                             {{&CmdConsultar, QStringLiteral("Consultar"), QStringLiteral("CmdConsultar")},
                              {&cmdOK, QStringLiteral("&Aceptar"), QStringLiteral("cmdOK")},
                              {&cmdCancel, QStringLiteral("&Cancelar"), QStringLiteral("cmdCancel")}},
                             false, true));
    // An auto-default button in a QDialog is pressed by Enter. Here Enter in an exception box has
    // to validate it and move to the next field instead.
    for (QPushButton* b : {CmdConsultar, cmdOK, cmdCancel}) b->setAutoDefault(false);
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmProps::~frmProps() = default;

void frmProps::Muestra(QWidget* parent) {
    // Without a parent the active window is used, and if there is none either the dialog has no
    // parent. It lives on the stack, which is enough because the modal call returns only after it
    // closes.
    frmProps f(parent ? parent : QApplication::activeWindow());
    f.Form_Load();
    ui::Op().ShowModal(QStringLiteral("frmProps"), &f, [&f] { return f.exec(); });
}

// Each block is a separate step whose error is ignored, so one unreadable setting does not keep
// the others from loading. Work placed after a failing line within the same step is lost, which is
// why unrelated settings are kept apart.
void frmProps::Form_Load() {
    vb::RunIgnoringErrors({
        [this] {
            adjustSize();
            UtilTexto().CentraFormulario(this);
        },
        [this] { LoadPropertySettings(); },
        [this] {
            ChkBalanza->SetValue(B::EsSi(B::Lee(B::kUsaBalanza)) ? 1 : 0);
            Chkautomatica->SetValue(B::EsSi(B::Lee(B::kAutomatica)) ? 1 : 0);
            ChkPideCanasto->SetValue(B::EsSi(B::Lee(B::kPideCanasto)) ? 1 : 0);
            ChkImprimir->SetValue(B::EsSi(B::Lee(B::kImprimeEtiqueta)) ? 1 : 0);
        },
        [this] {
            TxtSegundos->SetText(QString::number(B::SegundosMostrados(B::Lee(B::kSegundos, QStringLiteral("1")))));
            TxtCanasto->SetText(QString::number(B::LeeEntero(B::Lee(B::kPesoCanasto, QStringLiteral("0")))));
        },
        [this] {
            TxtTol_DifKG->SetText(ModGlobal::Cfg(B::kToleranciaGeneral));
            for (int n = 1; n <= 6; ++n) {
                // Family n sits in box n - 1 and its tolerance in box n + 5: for n = 3, boxes 2
                // and 8.
                txtfields[n - 1]->SetText(ModGlobal::Cfg(B::ClaveFamilia(n)).trimmed());
                // Validating while loading fills the family's description label. It also means
                // that a stored code no longer in the table brings up its message as the window
                // opens.
                CampoValida(txtfields[n - 1]);
                txtfields[n + 5]->SetText(ModGlobal::Cfg(B::ClaveTolerancia(n)).trimmed());
            }
        },
        [] {
            // Only a notice: the window stays usable, and cmdOK_Click tests the same flag again
            // before saving the restricted values.
            if (!ModGlobal::gDB.Get().gEsAdmin)
                ui::MsgBox(QStringLiteral("Estos cambios solo puede ser realizado por un usuario Administrador"),
                           ui::vbInformation, QStringLiteral("Atencion"));
        },
    });
}

void frmProps::LoadPropertySettings() {
    // Val reads the leading digits and gives 0 for text without any, which the range check further
    // down then leaves unselected.
    const int puerto = static_cast<int>(vb::Val(B::Lee(B::kCommPort, QStringLiteral("1"))));
    cboPort->Clear();
    for (int n = 1; n <= 16; ++n) cboPort->AddItem(QStringLiteral("COM%1").arg(n));
    const std::pair<ui::ComboBox*, const QStringList*> listas[] = {{cboSpeed, &B::Velocidades()},
                                                                   {cboDataBits, &B::BitsDatos()},
                                                                   {cboParity, &B::Paridades()},
                                                                   {cboStopBits, &B::BitsParada()}};
    for (const auto& [lista, entradas] : listas) {
        // Cleared before filling, so loading again does not double the entries or keep one that
        // SeleccionaOAgrega had added.
        lista->Clear();
        for (const QString& e : *entradas) lista->AddItem(e);
    }
    const B::PartesSettings p = B::PartesDe(B::Lee(B::kSettings, B::kSettingsPorDefecto));
    SeleccionaOAgrega(cboSpeed, p.Velocidad);
    const int paridad = B::IndiceParidad(p.Paridad);
    // Parity is selected by index and not by text. Unlike the other three lists, an unknown value
    // adds no entry, and a negative index leaves the selection alone.
    if (paridad >= 0) cboParity->SetListIndex(paridad);
    SeleccionaOAgrega(cboDataBits, p.Datos);
    SeleccionaOAgrega(cboStopBits, p.Parada);
    // Ports count from 1 and list entries from 0, so COM3 is entry 2; cmdOK_Click adds the 1 back
    // when saving.
    if (puerto >= 1 && puerto <= cboPort->ListCount()) cboPort->SetListIndex(puerto - 1);
    const int flujo = B::LeeEntero(B::Lee(B::kHandshaking, QStringLiteral("0")));
    // Selecting the button fires its toggled signal, which sets iFlow. A stored number outside 0
    // to 3 selects no button and leaves iFlow untouched.
    if (flujo >= 0 && flujo < 4) optFlow[flujo]->SetValue(true);
    bool eco = false;
    try {
        // The conversion error is caught here and not left to Form_Load, because leaving this
        // method early would skip the line that selects an echo button.
        eco = vb::CBool(vb::Variant(B::Lee(B::kEcho, QStringLiteral("False"))));
    } catch (const vb::VbError&) {
        eco = false;   // a value that is no yes/no reads as no
    }
    optEcho[eco ? 1 : 0]->SetValue(true);
}

// Every setting is saved in its own step, so one that fails is passed over and the rest are still
// written. The window then closes as accepted in any case.
void frmProps::cmdOK_Click() {
    vb::RunIgnoringErrors({
        [this] {
            // EscribeSettings takes speed, parity, data bits and stop bits in that order, which is
            // not the order of the lists on screen, where data bits come before parity.
            B::Graba(B::kSettings,
                     B::EscribeSettings(cboSpeed->Text(), cboParity->Text(), cboDataBits->Text(), cboStopBits->Text()));
        },
        [this] { B::Graba(B::kCommPort, QString::number(cboPort->ListIndex() + 1)); },
        [this] { B::Graba(B::kHandshaking, B::EscribeFlujo(iFlow)); },
        [this] { B::Graba(B::kEcho, vb::CStr(vb::Variant(iTempEcho))); },
        [this] { B::Graba(B::kUsaBalanza, B::SiNo(ChkBalanza->Value() == 1)); },
        [this] { B::Graba(B::kAutomatica, B::SiNo(Chkautomatica->Value() == 1)); },
        [this] { B::Graba(B::kImprimeEtiqueta, B::SiNo(ChkImprimir->Value() == 1)); },
        [this] {
            // The flag is read at the moment of saving, not remembered from when the window
            // opened. The serial settings and switches above are already written by then, whoever
            // the user is.
            if (ModGlobal::gDB.Get().gEsAdmin)
                GrabaBalanza();
            else
                ui::MsgBox(QStringLiteral("Las configuraciones de Peso y limites se graba solo como administrador "),
                           ui::vbOKOnly, QApplication::applicationName());
        },
    });
    done(QDialog::Accepted);
}

// It makes no administrator check of its own, so callers must make it first, as cmdOK_Click does.
// The basket and interval go through Graba, the tolerances through GrabaCfg, matching where
// Form_Load reads them.
void frmProps::GrabaBalanza() {
    vb::RunIgnoringErrors({
        [this] { B::Graba(B::kPideCanasto, B::SiNo(ChkPideCanasto->Value() == 1)); },
        [this] { B::Graba(B::kPesoCanasto, TxtCanasto->Text()); },
        [this] { B::Graba(B::kSegundos, TxtSegundos->Text()); },
        [this] { ModGlobal::GrabaCfg(B::kToleranciaGeneral, vb::Variant(TxtTol_DifKG->Text())); },
    });
    // Each pair has its own run, with one step for the family and one for the tolerance, so a
    // failure in one leaves the others to be saved. For n = 6 these are boxes 5 and 11.
    for (int n = 1; n <= 6; ++n)
        vb::RunIgnoringErrors({
            [this, n] { ModGlobal::GrabaCfg(B::ClaveFamilia(n), vb::Variant(txtfields[n - 1]->Text())); },
            [this, n] { ModGlobal::GrabaCfg(B::ClaveTolerancia(n), vb::Variant(txtfields[n + 5]->Text())); },
        });
}

// None of the scale settings are written, though done still stores the window's parameters.
void frmProps::cmdCancel_Click() { done(QDialog::Rejected); }

void frmProps::done(int r) {
    // However the window closes, what its boxes hold goes to its parameter file.
    if (!mCerrado) {
        // Set before saving, so a second call to done, even one arriving during the save, does not
        // store the parameters again.
        mCerrado = true;
        // Errors are swallowed so that the base call below is reached; without it the modal loop
        // would not end and the window would stay open.
        vb::RunIgnoringErrors({[this] { ModGlobal::GrabaParametrosFormulario(this, QString()); }});
    }
    QDialog::done(r);
}

// Marks the refusal in mHayError, the only way txtfields_KeyDown learns of it. The focus is set
// after the message because the message box takes it while open.
void frmProps::Rechaza(ui::TextBox* Caja, const QString& Mensaje) {
    mHayError = true;
    ui::MsgBox(Mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
    Caja->setFocus(Qt::OtherFocusReason);
}

// The field name selects the check: a family code must exist in the table, a tolerance must be
// numeric, and any other field passes. The outcome is left in mHayError and not returned.
void frmProps::CampoValida(ui::TextBox* Texto, int xNumero) {
    (void)xNumero;
    // Cleared before anything else, so an earlier refusal cannot hold back a box that is now
    // valid.
    mHayError = false;
    if (!Texto) return;
    const QString v = Texto->Text().trimmed();
    const QString f = Texto->DataField();
    vb::RunTrapped(
        {[&] {
            // Blank is accepted: an exception need not be filled in.
            if (v.isEmpty()) return;
            if (EsFamilia(f)) {
                ado::Recordset rs;
                // The recordset is handed in so that the row found also supplies the description,
                // without a second query.
                if (ModGlobal::gDB.Get().ExisteEnTabla(QStringLiteral("V_TA_FAMILIAs"), v, QStringLiteral("IDFAMILIA"),
                                                       &rs, ado::adBSTR, QString(), true)) {
                    // The label is found by field name, not by position: Fam3 matches the third
                    // label, whatever the case of the name.
                    for (ui::Label* l : lblDesc)
                        if (l->DataField().compare(f, Qt::CaseInsensitive) == 0)
                            l->SetCaption(UtilTexto().TextoCampo(rs[QStringLiteral("Descripcion")]));
                } else {
                    Rechaza(Texto, QStringLiteral("Codigo Inexistente!"));
                }
            } else if (EsTolerancia(f)) {
                if (!vb::IsNumeric(vb::Variant(v))) Rechaza(Texto, QStringLiteral("Debe ingresar un valor numérico"));
            }
        }},
        [](const vb::VbError& e) {
            // A database error is not a refusal: it goes to the dialog, where retry runs the whole
            // check again, and mHayError stays false unless Rechaza had run.
            return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("CAMPO_VALIDA"));
        });
}

// Handles only the accepting keys. The box is validated first, and the focus moves on only if it
// passed; after a refusal Rechaza has already put the focus back on it.
void frmProps::txtfields_KeyDown(ui::TextBox* Caja, int& KeyCode) {
    mCampoActual = Caja;
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    CampoValida(Caja);
    if (!mHayError) UtilControles::SiguienteCampo(KeyCode, Caja);
}

// Serves the button, F5 and the right mouse button. It fills a family box from the lookup and then
// treats any of the twelve boxes as if Enter had been pressed in it.
void frmProps::CmdConsultar_Click() {
    // Kept in a local because focus changes while the lookup is open can rewrite mCampoActual. It
    // is null until a box has been entered or right-clicked.
    ui::TextBox* caja = mCampoActual;
    if (!caja || caja->Tag().isEmpty()) return;
    if (caja->Tag().compare(QLatin1String("V_TA_FAMILIAS"), Qt::CaseInsensitive) == 0) {
        vb::RunIgnoringErrors({[caja] {
            Lib_ClsCons3& consulta = gConsulta();
            // Set before the search, since it names the column whose value is read afterwards from
            // ValorDevuelto.
            consulta.CampoDevuelto = QStringLiteral("IDFAMILIA");
            vb::CollectionPtr devueltos = vb::Collection::New();
            QString busqueda, condicion;
            consulta.ConsultaSearch(
                QStringLiteral("select IdFamilia,Descripcion from  V_TA_FAMILIAS order by IdFamilia"), devueltos,
                QString(), busqueda, condicion);
            caja->SetText(UtilTexto().TextoCampo(consulta.ValorDevuelto).trimmed());
        }});
    }
    if (caja->objectName().compare(QLatin1String("txtfields"), Qt::CaseInsensitive) == 0) {
        // A variable is needed because txtfields_KeyDown takes the key by reference. Passing Enter
        // here validates the chosen code, fills its description and moves to the next field.
        int enter = ui::vbKeyReturn;
        txtfields_KeyDown(caja, enter);
    }
}

void frmProps::lblusuario_Click() {
    // Another user may log in; what this window lets save still follows the main connection.
    vb::RunIgnoringErrors({[this] {
        Frm_LoginV login(this);
        login.Muestra();
    }});
}

// Receives the keys that the focused control did not consume. The three handled ones return at
// once, so QDialog does not act on Escape a second time; the rest keep their usual dialog
// behaviour.
void frmProps::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: cmdCancel_Click(); return;
    case Qt::Key_F2: cmdOK_Click(); return;
    case Qt::Key_F5: CmdConsultar_Click(); return;
    default: QDialog::keyPressEvent(e);
    }
}
