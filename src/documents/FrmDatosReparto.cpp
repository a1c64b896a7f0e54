// The delivery data dialog: five boxes by data field, their checks, lookups and keys.
#include "documents/FrmDatosReparto.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Positions in TxtFields, which follow the order of the AgregaCaja calls in the constructor;
// moving a call means changing these.
enum { kFecha = 0, kChofer = 3, kZona = 4 };
}

FrmDatosReparto::FrmDatosReparto(QWidget* parent)
    : DialogoCarga(parent, QStringLiteral("FrmDatosReparto"), QStringLiteral("Datos de Entrega")) {
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LblChofer = new QLabel(QStringLiteral("..."), this);
    LblChofer->setObjectName(QStringLiteral("LblChofer"));
    AgregaCaja(form, "FechaEntrega", "FECHA", 10, "Fecha estimada de entrega");
    AgregaCaja(form, "Lugar1", "", 100, "Lugar de entrega");
    AgregaCaja(form, "Lugar2", "", 100, "Patente");
    AgregaCaja(form, "Chofer", "MA_CHOFERES", 4, "Chofer Asignado:", nullptr, LblChofer);
    AgregaCaja(form, "ZONA", "ZONA", 0, "Zona:");
    v->addLayout(form);
    AgregaBotones(v, QStringLiteral("&Aceptar"), QStringLiteral("C&onsultar"), QStringLiteral("&Cancelar"));
}

// The load trims what is already in the boxes and does not fill them, so the caller must write its
// values before this call.
void FrmDatosReparto::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmDatosReparto"), this, [this] { return exec(); });
}

void FrmDatosReparto::Form_Load() {
    UtilTexto().PreparaFormulario(this, 0);
    // Reset at each load, so that closing the window without accepting does not report the answer
    // of an earlier showing.
    Aceptar = false;
    for (size_t i = 0; i < 4; ++i) TxtFields[i]->SetText(TxtFields[i]->Text().trimmed());
}

void FrmDatosReparto::CampoValida(ui::TextBox* Texto) {
    lHayError = false;
    if (!Texto) return;
    const QString campo = Texto->DataField().trimmed();
    const QString texto = Texto->Text().trimmed();
    Valida({[&] {
        if (campo.compare(QLatin1String("Chofer"), Qt::CaseInsensitive) == 0) {
            ado::Recordset rs;
            // rs is read only after a true answer; with false there is no driver row to take the
            // name from.
            if (!BuscaCodigo(texto, QStringLiteral("MA_CHOFERES"), QStringLiteral("CODIGO"), LblChofer,
                             QStringLiteral("El Chofer informado no Existe!!!"), rs))
                return;
            const UtilTexto util;
            // The surname comes first, then a blank and the given names.
            LblChofer->setText(util.TextoCampo(rs.Fields(QStringLiteral("apellido")).Value) + QStringLiteral(" ") +
                               util.TextoCampo(rs.Fields(QStringLiteral("Nombres")).Value));
        } else if (campo.compare(QLatin1String("FechaEntrega"), Qt::CaseInsensitive) == 0) {
            // A blank date passes, here and in CmdAceptar_Click.
            if (!texto.isEmpty() && !vb::IsDate(vb::Variant(texto)))
                Rechaza(QStringLiteral("La Fecha Ingresada no es válida!!!"));
        }
    }});
}

// Handles the zone itself, because its list comes from a query of its own, and passes any other
// box, or none, to the base dialog.
void FrmDatosReparto::Consultar() {
    ui::TextBox* caja = mActual;
    if (!caja || caja->Tag().trimmed().compare(QLatin1String("ZONA"), Qt::CaseInsensitive) != 0) {
        DialogoCarga::Consultar();
        return;
    }
    Lib_ClsCons3& consulta = gConsulta();
    // The lookup object is shared with other dialogs. Checks is not set here, so this single
    // choice relies on the others leaving it off, as FrmCuentayOrden does after its own lookups.
    consulta.CampoDevuelto = QStringLiteral("zona");
    vb::CollectionPtr devueltos;
    QString busqueda, condicion;
    // The grouping lists each zone once, however many rows carry it.
    consulta.ConsultaSearch(QStringLiteral("SELECT zona FROM MA_CUENTASADIC GROUP BY zona"), devueltos, QString(),
                            busqueda, condicion);
    const QString zona = UtilTexto().TextoCampo(consulta.ValorDevuelto).trimmed();
    // The zone is written and its Enter run at once; a zone chosen goes through the lookup's
    // common end once more, as the shop knows it.
    ui::TextBox* cajaZona = TxtFields[kZona];
    cajaZona->SetText(zona);
    PulsaEnter(cajaZona);
    // An empty answer has already blanked the box and run one Enter, and stops here. A chosen zone
    // is written and entered twice.
    if (zona.isEmpty()) return;
    cajaZona->SetText(zona);
    PulsaEnter(cajaZona);
}

// The date is checked before the driver, and each refusal puts the focus in the box concerned.
// Aceptar becomes true only once both have passed.
void FrmDatosReparto::CmdAceptar_Click() {
    const QString fecha = TxtFields[kFecha]->Text().trimmed();
    if (!fecha.isEmpty() && !vb::IsDate(vb::Variant(fecha))) {
        ui::Op().MsgBox(QStringLiteral("Fecha Incorrecta"), ui::vbInformation, QStringLiteral("Atención"));
        TxtFields[kFecha]->setFocus();
        return;
    }
    // The setting makes a blank driver a refusal; without it the box may stay empty. Whether the
    // code exists is the business of CampoValida.
    if (ModGlobal::CfgEsSI(QStringLiteral("CHOFER_OBLIGATORIO_REPARTO")) && TxtFields[kChofer]->Text().trimmed().isEmpty()) {
        ui::Op().MsgBox(QStringLiteral("Debe informar el chofer/reparto!"), ui::vbInformation, QStringLiteral("Aviso"));
        TxtFields[kChofer]->setFocus();
        return;
    }
    // Set before accept closes the dialog, since the caller reads it as soon as Mostrar returns.
    Aceptar = true;
    accept();
}

void FrmDatosReparto::CmdCancelar_Click() {
    Aceptar = false;
    reject();
}
