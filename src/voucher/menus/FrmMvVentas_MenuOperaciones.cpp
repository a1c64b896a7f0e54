// The counter's operations of the voucher window's "Operaciones" menu that no other flow owns:
// the collections program, the cash drawer with its audit row, the scale, the articles sold
// together, the delivery data kept for the save, the business unit and point of sale, and the
// change of user.
#include "voucher/FrmMvVentas.h"
#include "documents/FrmArtRelacionadosVenta.h"
#include "common/FrmUnegocio.h"
#include "common/Frm_LoginV.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servicios.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "documents/FrmDatosReparto.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Launcher.h"
#include "platform/vb/VbError.h"
#include <QAction>
#include <QPushButton>

namespace {

// A value written into a command line cannot hold the line's own separators.
bool SeparaLinea(const QString& valor) { return valor.contains(u';') || valor.contains(u'='); }

}  // namespace

QString FrmMvVentas::LineaCobranzas() {
    using namespace ModGlobal;
    DB_Dll& db = gDB.Get();
    const QString marca = MarcaLineaComando();
    QStringList valores{gUsuarioLogeado, gCaja, db.gServidor, db.gDbName, db.gUsuario};
    const bool tpv = gDBServidorTPV->gOpenFlag;
    const QString servidorTpv = Cfg(QStringLiteral("TPV_SERVER")).trimmed();
    const QString baseTpv = Cfg(QStringLiteral("TPV_DBNAME")).trimmed();
    const QString fecha = TextoEncabezado(QStringLiteral("fecha"));
    valores << (tpv ? QStringList{servidorTpv, baseTpv} : QStringList{fecha});
    for (const QString& v : valores)
        if (SeparaLinea(v)) {
            ui::MsgBox(QStringLiteral("No se puede iniciar la cobranza: un dato de la conexión contiene «;» o «=»."),
                       ui::vbCritical, QStringLiteral("Atención"));
            return QString();
        }
    QString clave = db.gCnn.Password().Lend().ToQString();
    const QString protegida = ClaveLineaComando(clave);
    secrets::Wipe(clave);
    if (tpv)
        return QStringLiteral(" @server=") + servidorTpv + QStringLiteral("; @dbname=") + baseTpv +
               QStringLiteral("; @usuario=") + db.gUsuario + QStringLiteral("; @Password=") + protegida +
               QStringLiteral(";") + marca + QStringLiteral(" ; @UsuarioLogeado = ") + gUsuarioLogeado +
               QStringLiteral("; @Caja=") + gCaja + QStringLiteral(";@ParametroAdicional=") + db.gServidor +
               QStringLiteral("/") + db.gDbName + QStringLiteral("|");
    return QStringLiteral("  ; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDbName +
           QStringLiteral("; @usuario=") + db.gUsuario + QStringLiteral("; @Password=") + protegida +
           QStringLiteral("; @ParametroAdicional=;") + QStringLiteral("@FHOPERATIVA=") + fecha + QStringLiteral("; ") +
           marca + QStringLiteral(" ; @UsuarioLogeado = ") + gUsuarioLogeado + QStringLiteral("; @Caja=") + gCaja +
           QStringLiteral(";");
}

void FrmMvVentas::mnu_CbzaCtaCte_Click() {
    const QString linea = LineaCobranzas();
    if (linea.isEmpty()) return;
    // The program and its command line as one argument, started detached: no shell reads it.
    const QString programa =
        ModGlobal::ProgramaDeEntrada(QStringLiteral("COBRANZAS"), errorlog::CarpetaPrograma());
    if (!vb::StartProgram(programa, {linea}).Started) ModGlobal::AvisoOpcionNoImplementada();
}

void FrmMvVentas::MnuComprobante6_Click() {
    if (!MnuComprobante6->isEnabled()) return;
    // Printing the drawer's report on the receipt printer opens the drawer; the opening is
    // recorded whatever the print did.
    MotorReportes& motor = gReportes();
    vb::RunIgnoringErrors({
        [&] { motor.SetDestino(motor.DestinoImpresora()); },
        [&] { motor.SetSiNo(false); },
        [&] {
            motor.Imprimir(QStringLiteral("AC80MM"), {}, QString(), ModGlobal::gDSN, {QString()}, {});
        },
        [&] { motor.Finaliza(10); },
        [] {
            ModGlobal::RegistraAltaBajaModif(QStringLiteral("APMC"), QString(), QStringLiteral("0"), true, false,
                                             false, QStringLiteral("APERTURA  MANUAL DE CAJA"));
        },
    });
}

void FrmMvVentas::MnuRelacionadosVenta_Click() {
    const ui::GridModel& g = *MSFlexGrid2;
    if (!mFrmArtRelacionadosVenta) mFrmArtRelacionadosVenta = std::make_unique<FrmArtRelacionadosVenta>(this);
    mFrmArtRelacionadosVenta->Muestra(g.TextMatrix(g.Row(), ColArticulos::IdArticulo));
}

void FrmMvVentas::MnuDatosZona_Click() {
    // One window beside the voucher: a second use brings it to the front. What it accepts is
    // the voucher's delivery data, which the save uses.
    if (!mFrmDatosReparto) {
        mFrmDatosReparto = new FrmDatosReparto(this);
        mFrmDatosReparto->setModal(false);
        connect(mFrmDatosReparto, &QDialog::accepted, this, [this] {
            const std::vector<ui::TextBox*>& caja = mFrmDatosReparto->TxtFields;
            const UtilTexto util;
            mFechaEntrega = caja[0]->Text().trimmed();
            mLugarEntrega = util.AjustaTexto(caja[1]->Text(), 100) + util.AjustaTexto(caja[2]->Text(), 100);
            mChofer = caja[3]->Text();
            mZonaCliente = vb::Variant(caja[4]->Text().trimmed());
        });
        mFrmDatosReparto->Form_Load();
    }
    mFrmDatosReparto->show();
    mFrmDatosReparto->raise();
    mFrmDatosReparto->activateWindow();
}

void FrmMvVentas::Mnu_CambiarUnidadNegocio_Click() {
    using ModGlobal::gUNegocio;
    FrmUnegocio dialogo(this);
    ui::TextBox* sucursal = Campo(QStringLiteral("SUCURSAL"));
    bool confirmado = false;
    vb::RunIgnoringErrors({
        [&] {
            dialogo.TCpte = FNTC();
            dialogo.eFAC = mFacturaElectronica;
            dialogo.Form_Load();
        },
        [&] { ModGlobal::UbicaEnCombo(*dialogo.CboPDV, sucursal->Text(), true, 0); },
        [&] { confirmado = dialogo.Muestra() == QDialog::Accepted; },
    });
    // Closed without its confirmation the dialog set nothing: point of sale and number stay.
    if (!confirmado) return;
    vb::RunIgnoringErrors({
        [&] {
            gUNegocio = UtilTexto().Rellena(gUNegocio, 4);
            LblUneg->SetCaption(gUNegocio);
        },
        [&] {
            const QString anterior = sucursal->Text();
            const QString elegido = dialogo.CboPDV->Text().trimmed();
            if (elegido != sucursal->Text().trimmed()) sucursal->SetText(elegido);
            // A manual invoice or note cannot be numbered at a point of sale kept for electronic
            // vouchers: refused now, before the voucher is typed, and the one before it stays.
            const QString reservado = PuntoVentaElectronicoReservado();
            if (reservado.isEmpty()) return;
            ui::MsgBox(QStringLiteral("El punto de venta ") + reservado +
                           QStringLiteral(" esta configurado para comprobantes Electronicos, cambie el comprobante o "
                                          "punto de veta"),
                       ui::vbCritical, QStringLiteral("Aviso al Operador!!!"));
            sucursal->SetText(anterior);
        },
        [&] {
            mPuntoVenta = sucursal->Text();
            mPuntoVentaElegido = mPuntoVenta;
        },
        [&] { CargarDescUnegocio(mPuntoVenta); },
    });
}

void FrmMvVentas::Mnu_CambiarUsuarios_Click() {
    Frm_LoginV login(this);
    login.Muestra();
    DatosUsuario();
}
