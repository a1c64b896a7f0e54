// The cash items of the voucher window's operations menu: the cash movement window, the money
// transfer to another cash box (after the supervisor key), the operating-date window (kept hidden
// between uses) and the Z and X summaries, to which the window gives the station's fiscal
// printer; and the header label of the operating date.
#include "voucher/FrmMvVentas.h"
#include "cash/FrmFhOperativa.h"
#include "cash/FrmSalidaCaja.h"
#include "cash/InformesFiscales.h"
#include "cash/CierreAperturaCaja.h"
#include "cash/frmCierreZVentas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "fiscal/ImpresoraFiscal.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucher/ServiciosVentana.h"

namespace {

QString MontoAgrupado(const vb::Currency& c) { return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(-1), true); }

// The report's lines as the summary prints them: the Z number, the date, each kind's count and
// range of numbers, and its total, net and VAT.
QStringList LineasInforme(const fiscal::InformeFiscal& i) {
    QStringList l{QStringLiteral("Z Nº %1").arg(i.NumeroZ), QStringLiteral("Fecha: ") + i.Fecha.toString(QStringLiteral("dd/MM/yyyy"))};
    for (auto it = i.Clases.cbegin(); it != i.Clases.cend(); ++it) {
        const fiscal::TotalesClase& t = it.value();
        l << it.key() + QStringLiteral(": %1 cptes. del %2 al %3").arg(t.Cantidad).arg(t.Primero, t.Ultimo);
        l << QStringLiteral("  Total ") + MontoAgrupado(t.Total) + QStringLiteral(" Neto ") + MontoAgrupado(t.Neto) +
                 QStringLiteral(" IVA ") + MontoAgrupado(t.IVA);
    }
    return l;
}

// The fiscal printer of the station, through the window's services.
class InformesFiscalesVentana : public InformesFiscales {
public:
    InformesFiscalesVentana(voucher::ServiciosVentana& servicios, bool hay) : servicios_(servicios), hay_(hay) {}
    bool HayImpresora() override { return hay_; }
    bool InformeX(QStringList& Lineas, QString& Mensaje) override {
        fiscal::InformeFiscal i;
        if (!servicios_.InformeXFiscal(i, Mensaje)) return false;
        Lineas = LineasInforme(i);
        return true;
    }
    bool CierreZ(QStringList& Lineas, QString& Mensaje) override {
        fiscal::InformeFiscal i;
        if (!servicios_.CierreZFiscal(i, Mensaje)) return false;
        Lineas = LineasInforme(i);
        return true;
    }

private:
    voucher::ServiciosVentana& servicios_;
    bool hay_;
};

}  // namespace

void FrmMvVentas::MnuEgresosCaja_Click() {
    using ModGlobal::gDB;
    FrmSalidaCaja ventana(this);
    vb::RunTrapped(
        {
            [&] { ventana.TC_DEFAULT = ModGlobal::Cfg(QStringLiteral("EQU_QUB_CreditoCaja")).trimmed(); },
            [&] {
                ventana.CUENTA_DEFAULT = gDB->DatosTabla(QStringLiteral("MA_CUENTAS"),
                                                         ModGlobal::Cfg(QStringLiteral("MedioDePagoContado")).trimmed(),
                                                         QStringLiteral("Codigo"), QStringLiteral("CodigoOpcional"));
            },
            [&] { ventana.Campo(QStringLiteral("Importe"))->SetText(QString()); },
            [&] { ventana.Mostrar(); },
        },
        [](const vb::VbError& e) {
            return gDB->TratamientoErrores(e) == vb::TrapRetry ? vb::TrapRetry : vb::TrapIgnore;
        });
}

void FrmMvVentas::MnuTransParciales_Click() {
    using namespace ModGlobal;
    if (!mClaveCancelarTPV.trimmed().isEmpty()) {
        QString tecleada;
        if (PideClaveSupervisor(tecleada) != RespuestaClave::Correcta) return;
    }
    const QString destino = Cfg(QStringLiteral("TPV_CAJADESTINO")).trimmed();
    const QString descripcion =
        gDB->DatosTabla(QStringLiteral("v_ta_cajas"), destino, QStringLiteral("Descripcion"), QStringLiteral("IdCajas"));
    const QString pregunta = QStringLiteral("Desea realizar una transferencia  a la caja ") + destino +
                             QStringLiteral("  ") + descripcion + QStringLiteral("?\r\n-Desea continuar?");
    if (ui::MsgBox(pregunta, ui::vbYesNo, QStringLiteral("Atencion")) != ui::vbYes) return;
    QString parametro = QStringLiteral("@DESDEPDV") + gUNegocio.trimmed() + QStringLiteral("|") + gCaja.trimmed() +
                        QStringLiteral("|") + gFechaOperativa;
    qint64 pid = 0;
    MenuExes(QStringLiteral("shell:QubTrans"), parametro, pid);
    ui::MsgBox(QStringLiteral("Transferencia de Caja, pulse aceptar"), ui::vbInformation, QStringLiteral("Atención"));
}

void FrmMvVentas::mnuFhOperativa_Click() {
    vb::RunIgnoringErrors({[this] {
        if (!mFrmFhOperativa) mFrmFhOperativa = new FrmFhOperativa(this);
        mFrmFhOperativa->Mostrar();
    }});
    MuestraFechaOperativa();
}

void FrmMvVentas::mnuCierreZ_Click() {
    InformesFiscalesVentana fiscal(Servicios(), mImpresoraFiscal);
    frmCierreZVentas ventana(this);
    ventana.FhOperativa = ModGlobal::gFechaOperativa;
    ventana.IdCaja = UtilTexto().Rellena(ModGlobal::gCaja, 4);
    if (mImpresoraFiscal) ventana.Fiscal = &fiscal;
    ventana.Mostrar();
    // The box's Z is done: its next sale needs another operating date, asked now with a fresh
    // proposal rather than refused at the save.
    if (ModGlobal::gFechaOperativa.trimmed().isEmpty() || ModGlobal::CfgEsSI(QStringLiteral("FechaOperativaDiaria")) ||
        !CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, ModGlobal::gFechaOperativa))
        return;
    delete mFrmFhOperativa;
    mFrmFhOperativa = nullptr;
    mnuFhOperativa_Click();
    if (!CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, ModGlobal::gFechaOperativa))
        PoneTextoCaja(QStringLiteral("FECHA"), ModGlobal::gFechaOperativa);
}

void FrmMvVentas::MuestraFechaOperativa() {
    lblOperativa->SetCaption(QStringLiteral("Fh.Operativa: ") + ModGlobal::gFechaOperativa);
    lblOperativa->setVisible(!ModGlobal::gFechaOperativa.trimmed().isEmpty());
}
