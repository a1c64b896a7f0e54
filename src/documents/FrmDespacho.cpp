// The customs data of an imported lot (see FrmDespacho.h).
#include "documents/FrmDespacho.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {
// Index both mRotulos and TxtFields, so a label and its box share a number.
enum { kOrigen = 0, kDespacho = 1, kAduana = 2 };
}

FrmDespacho::FrmDespacho(QWidget* parent)
    : DialogoCarga(parent, QStringLiteral("FrmDespacho"), QStringLiteral("Información del Despacho")) {
    mCajaActualPropia = false;
    mF2Primero = true;
    mEscapeCancela = false;
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LblDesc = new QLabel(this);
    LblDesc->setObjectName(QStringLiteral("LblDesc"));
    // On screen the dispatch first; TxtFields in the order of the indexes: origin, dispatch,
    // customs office.
    AgregaCaja(form, "Despacho", "", 25, "Despacho Nro.", &mRotulos[kDespacho]);
    // The label pointer is stored under its final index straight away, so the exchange further
    // down concerns the boxes alone.
    AgregaCaja(form, "Origen", "", 4, "Origen", &mRotulos[kOrigen], LblDesc);
    AgregaCaja(form, "Aduana", "", 50, "Aduana", &mRotulos[kAduana]);
    // The boxes were added as dispatch, origin, customs office. Exchanging the first two gives
    // origin 0 and dispatch 1, while customs stays at 2.
    std::swap(TxtFields[0], TxtFields[1]);
    v->addLayout(form);
    AgregaBotones(v, QStringLiteral("&Aceptar"), QStringLiteral("C&onsultar"), QStringLiteral("&Cancelar"));
}

void FrmDespacho::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmDespacho"), this, [this] { return exec(); });
}

// Sets up one of two modes, the customs data or a single expiry date. The boxes are filled first,
// because the second mode then empties two of them.
void FrmDespacho::Form_Load() {
    UtilTexto().PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    AsignarDatos();
    // The caller asks for the expiry mode by passing this word in Aduana. The answer is kept in
    // mPerecedero because TomarDatos later overwrites Aduana with the box's text.
    mPerecedero = Aduana.trimmed().compare(QLatin1String("PERECEDERO"), Qt::CaseInsensitive) == 0;
    CmdConsultar->setVisible(!mPerecedero);
    mRotulos[kDespacho]->setText(mPerecedero ? QStringLiteral("Vencimiento") : QStringLiteral("Despacho Nro."));
    mRotulos[kOrigen]->setText(mPerecedero ? QString() : QStringLiteral("Origen"));
    mRotulos[kAduana]->setText(mPerecedero ? QString() : QStringLiteral("Aduana"));
    for (int i : {kOrigen, kAduana}) {
        mRotulos[i]->setVisible(!mPerecedero);
        TxtFields[static_cast<size_t>(i)]->setVisible(!mPerecedero);
        // The hidden boxes are emptied so that TomarDatos returns blanks for them and the marker
        // word does not come back as a customs office.
        if (mPerecedero) TxtFields[static_cast<size_t>(i)]->SetText(QString());
    }
    LblDesc->setVisible(!mPerecedero);
    ui::TextBox* despacho = TxtFields[kDespacho];
    // The same box holds the dispatch number or the expiry date. Tag and length are set for both
    // modes, so a dialog loaded again does not keep those of the previous one.
    despacho->SetTag(mPerecedero ? QStringLiteral("FECHA") : QString());
    despacho->SetMaxLength(mPerecedero ? 10 : 25);
}

// Shows the description of the origin, or empties the label when the code is not found; rs is read
// only after a hit.
void FrmDespacho::MuestraOrigen(const QString& codigo) {
    ado::Recordset rs;
    const bool hay = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_TA_ORIGEN"), codigo, QStringLiteral("IdOrigen"), &rs);
    LblDesc->setText(hay ? UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value) : QString());
}

void FrmDespacho::AsignarDatos() {
    TxtFields[kDespacho]->SetText(Despacho.trimmed());
    TxtFields[kOrigen]->SetText(Origen.trimmed());
    TxtFields[kAduana]->SetText(Aduana.trimmed());
    MuestraOrigen(Origen);
}

// Trims each text, so a box holding only blanks counts as empty in the tests of CmdAceptar_Click.
void FrmDespacho::TomarDatos() {
    Despacho = TxtFields[kDespacho]->Text().trimmed();
    Origen = TxtFields[kOrigen]->Text().trimmed();
    Aduana = TxtFields[kAduana]->Text().trimmed();
}

void FrmDespacho::InicializaDatos() {
    Despacho.clear();
    Origen.clear();
    Aduana.clear();
}

// Refreshes the description beside the origin. Other boxes, and an empty code, return with
// lHayError cleared and the label untouched.
void FrmDespacho::CampoValida(ui::TextBox* Texto) {
    lHayError = false;
    if (!Texto || Texto->DataField().compare(QLatin1String("Origen"), Qt::CaseInsensitive) != 0) return;
    const QString codigo = Texto->Text().trimmed();
    if (codigo.isEmpty()) return;
    MuestraOrigen(codigo);
}

// Looks up the origins and writes the origin box, whichever box was being edited. The expiry mode
// hides the button for this lookup.
void FrmDespacho::Consultar() {
    QString tabla = QStringLiteral("v_ta_origen"), descripcion, codigo, adicional, condicion;
    bool mostrar = true;
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    TxtFields[kOrigen]->SetText(codigo.trimmed());
    PulsaEnter(mUltima);
}

// The fields are taken from the boxes first, because the tests for missing data read the fields. A
// refusal leaves them filled and the dialog open, and the next accept takes them again.
void FrmDespacho::CmdAceptar_Click() {
    TomarDatos();
    CampoValida(TxtFields[kOrigen]);
    if (lHayError) return;
    // All three are required in the customs mode: an origin and a dispatch without a customs
    // office are refused.
    if (!mPerecedero && (Origen.isEmpty() || Despacho.isEmpty() || Aduana.isEmpty())) {
        ui::MsgBox(QStringLiteral("Debe completar todos los campos"), ui::vbInformation, QStringLiteral("Atención"));
        return;
    }
    // In the expiry mode only the visible box is required, the other two having been emptied by
    // the load.
    if (mPerecedero && Despacho.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe completar la fecha de vencimiento"), ui::vbInformation, QStringLiteral("Atención"));
        return;
    }
    accept();
}

// Empties the caller's fields too, including the values it passed in, so after a cancel it finds
// three blanks and not its old data.
void FrmDespacho::CmdCancelar_Click() {
    InicializaDatos();
    reject();
}
