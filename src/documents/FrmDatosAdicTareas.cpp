// The work-order data of a task line (see FrmDatosAdicTareas.h); its toolbar is in
// FrmDatosAdicTareas_Barra.cpp.
#include "documents/FrmDatosAdicTareas.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Objetos.h"
#include "common/TextoRtf.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Positions in TxtFields once the constructor has reversed it, not the order in which the boxes
// are created.
enum { kFin = 0, kInicio = 1, kTecnico = 2 };

// The day of a text that is a date.
QDate Dia(const QString& texto) { return vb::CDate(vb::Variant(texto.trimmed())).date(); }
// The guard for Dia, which converts without checking: each call of Dia below comes after this test
// on the same text.
bool EsFecha(const QString& texto) { return vb::IsDate(vb::Variant(texto.trimmed())); }
}  // namespace

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent)
    : DialogoCarga(parent, QStringLiteral("FrmDatosAdicTareas"), QStringLiteral("Datos Adicionales de Tareas")) {
    mEscapeCancela = false;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    lblTarea = new QLabel(this);
    lblTarea->setObjectName(QStringLiteral("lblTarea"));
    lblTarea->setFrameShape(QFrame::StyledPanel);
    QFont negrita = lblTarea->font();
    negrita.setBold(true);
    lblTarea->setFont(negrita);
    v->addWidget(lblTarea);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    v->addWidget(tbToolBar);
    txtRtf = new QTextEdit(this);
    txtRtf->setObjectName(QStringLiteral("txtRtf"));
    // Limits what the user can paste or drop in to plain text. The formats set by the toolbar and
    // by the loaded RTF still apply.
    txtRtf->setAcceptRichText(false);
    // Tab leaves the notes for the next control instead of typing a tab character.
    txtRtf->setTabChangesFocus(true);
    txtRtf->setMinimumSize(480, 200);
    v->addWidget(txtRtf, 1);
    // Adds its actions to tbToolBar, so the bar must exist by now.
    ArmaBarra();

    auto* form = new QFormLayout;
    LblResponsable = new QLabel(QStringLiteral("..."), this);
    LblResponsable->setObjectName(QStringLiteral("LblResponsable"));
    // On screen the technician first; TxtFields in the order of the indexes: end, start, technician.
    AgregaCaja(form, "IdTecnico", "v_ta_tecnicos", 10, "Responsable", nullptr, LblResponsable);
    AgregaCaja(form, "FechaEstInicio", "FECHA", 10, "Fecha estimada de Inicio");
    AgregaCaja(form, "FechaEstFin", "FECHA", 10, "Finalizacion");
    // The boxes were added as technician, start, end; reversed they stand at 2, 1 and 0, as the
    // enum expects. A box added above would shift these positions.
    std::reverse(TxtFields.begin(), TxtFields.end());
    v->addLayout(form);
    // No cancel button: the close box leaves the values as the caller gave them.
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdConsultar, QStringLiteral("&Consultar"), QStringLiteral("CmdConsultar")}},
                             false));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
}

// The load runs at each showing, so the caller must set the public values before this call; text
// left in the boxes from an earlier showing is replaced.
void FrmDatosAdicTareas::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmDatosAdicTareas"), this, [this] { return exec(); });
}

void FrmDatosAdicTareas::Form_Load() {
    UtilTexto().PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    lblTarea->setText(CodigoTarea + QStringLiteral(" - ") + Descripcion);
    // The notes keep their apostrophes: they reach the statements as literals.
    TextoRtf::LeeEnDocumento(DatosAdicionales, *txtRtf->document());
    QTextCursor fin(txtRtf->document());
    fin.movePosition(QTextCursor::End);
    // The caret goes to the end, so that typing continues the existing notes.
    txtRtf->setTextCursor(fin);
    TxtFields[kInicio]->SetText(FechaEstInicio);
    TxtFields[kFin]->SetText(FechaEstFin);
    TxtFields[kTecnico]->SetText(IdTecnico);
    txtRtf->setFocus();
}

// lHayError is cleared first, so an earlier refusal does not count against this box.
// CmdAceptar_Click reads it after each call to learn whether the date passed.
void FrmDatosAdicTareas::CampoValida(ui::TextBox* Texto) {
    lHayError = false;
    if (!Texto) return;
    const QString campo = Texto->DataField().trimmed();
    const QString texto = Texto->Text().trimmed();
    const auto es = [&campo](const char* nombre) { return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    // A return inside the lambda ends the check, not CampoValida itself.
    Valida({[&] {
        if (es("IdTecnico")) {
            ado::Recordset rs;
            if (BuscaCodigo(texto, QStringLiteral("V_TA_TECNICOS"), QStringLiteral("IDTECNICO"), LblResponsable,
                            QStringLiteral("El Técnico informado no Existe!!!"), rs))
                LblResponsable->setText(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Nombre")).Value));
        } else if (es("FechaEstInicio") || es("FechaEstFin")) {
            // A blank date is allowed and skips the comparisons.
            if (texto.isEmpty()) return;
            if (!EsFecha(texto)) {
                Rechaza(QStringLiteral("La Fecha Ingresada no es válida!!!"));
                return;
            }
            if (es("FechaEstInicio")) {
                // No voucher date, no lower limit.
                if (EsFecha(FechaInicioComprobante) && Dia(texto) < Dia(FechaInicioComprobante))
                    Rechaza(QStringLiteral("La fecha estimada de Inicio no puede ser menor a la del movimiento"));
            } else {
                // The start box as it stands, when it holds a date.
                const QString inicio = TxtFields[kInicio]->Text();
                // Compares whole days, the time being dropped by Dia, and refuses only an earlier
                // one: with a start on the 10th, an end on the 9th is refused and one on the 10th
                // passes.
                if (EsFecha(inicio) && Dia(texto) < Dia(inicio))
                    Rechaza(QStringLiteral("La fecha estimada de fin no puede ser menor a la del inicio"));
            }
        }
    }});
}

void FrmDatosAdicTareas::CmdAceptar_Click() {
    // A date refused keeps the dialog open in its box, rather than reaching the task line.
    for (int i : {kInicio, kFin}) {
        // The start goes first because the end is compared with the start box, which has then
        // passed its own check. The first refusal stops the loop before any value is copied.
        ui::TextBox* caja = TxtFields[static_cast<size_t>(i)];
        CampoValida(caja);
        if (lHayError) {
            caja->setFocus();
            return;
        }
    }
    // A blank start box leaves the date the caller gave.
    if (!TxtFields[kInicio]->Text().trimmed().isEmpty()) FechaEstInicio = TxtFields[kInicio]->Text();
    if (!TxtFields[kFin]->Text().isEmpty()) FechaEstFin = TxtFields[kFin]->Text();
    // Copied even when empty, so clearing the box clears the technician.
    IdTecnico = TxtFields[kTecnico]->Text();
    // The notes go back as RTF, also when they came in as plain text.
    DatosAdicionales = TextoRtf::Escribe(*txtRtf->document());
    accept();
}
