// The header laid out for the voucher type chosen: application caption, the consumer account,
// the exempt boxes of pro-formas, the delivery-route box, the account's side (customers or
// suppliers), the default destination, the supervisor key a credit note may need, and the
// proposed number.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Estacion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QAction>
#include <QLabel>

namespace {

bool CfgSI(const char* clave) { return ModGlobal::CfgEsSI(QLatin1String(clave)); }

}  // namespace

bool FrmMvVentas::ClaveSupervisorValida(const QString& Guardada, const QString& Tecleada) {
    // The setting holds the salted hash of the upper-cased key: a key kept in clear never matches.
    return !Guardada.trimmed().isEmpty() && secrets::VerifyPassword(Guardada.trimmed(), Tecleada.trimmed());
}

void FrmMvVentas::DetalleAplicacion() {
    mTotales->mTc = FNTC();
    ChkMiPymeRechazado->setVisible(CodigoIgual(FNTC(), "NC") && ModFacturacionElectronica::gEsCreditoElectronico);

    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    const QString consumidor = ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed();
    QString cuentaConsumidor = consumidor;
    if (mSoloNotasPedidoCD) {
        cuentaConsumidor = mCuentaCtroDist;
        cuenta->SetText(cuentaConsumidor);
    }
    const auto sinCliente = [&] {
        const QString t = cuenta->Text().trimmed();
        return t.isEmpty() || t == ModGlobal::gTituloClientes.trimmed();
    };
    ui::Label* aplicacion = Titulo(QStringLiteral("Aplicacion"));
    if (CodigoEnLista(FNTC(), {"TKFC", "TK", "FP", "FC"})) {
        if (aplicacion) aplicacion->SetCaption(QStringLiteral("Cpte Asoc."));
        lblTC->setVisible(true);
        if (CodigoIgual(FNTC(), "TK") || (CodigoEnLista(FNTC(), {"TKFC", "FC"}) && mEsFacturaContado))
            if (sinCliente()) cuenta->SetText(cuentaConsumidor);
    } else {
        if (aplicacion) aplicacion->SetCaption(QStringLiteral("Aplicacion"));
        lblTC->setVisible(false);
    }
    if (!consumidor.isEmpty() && sinCliente()) cuenta->SetText(cuentaConsumidor);

    if (CodigoEnLista(FNTC(), {"NCFP", "FP"})) ChkCambiarExentos(mRobaIvaProforma ? 0 : 1);

    // The delivery-route box: shown where deliveries are planned, fixed when the settings say so.
    const auto repartoSegunConfig = [this] {
        ChkReparto->setVisible(true);
        if (CfgSI("FijarEgresoPorReparto")) {
            ChkReparto->SetValue(1);
            ChkReparto->setEnabled(false);
        } else {
            ChkReparto->setEnabled(true);
        }
    };
    const auto sinReparto = [this] {
        ChkReparto->SetValue(0);
        ChkReparto->setVisible(false);
    };
    QString tipo = FNTC();
    if (EsEgresoStock(tipo)) {
        if (!CfgSI("UsaModuloRepartos"))
            sinReparto();
        else
            repartoSegunConfig();
    } else if (CfgSI("IncluirEnRepartoNC") && CodigoEnLista(FNTC(), {"NCFP", "NC"}) && CfgSI("UsaModuloRepartos")) {
        repartoSegunConfig();
    } else {
        sinReparto();
    }
    if (QAction* toma = BotonPedidos(QStringLiteral("TomaPedido"))) toma->setEnabled(CodigoIgual(FNTC(), "NP"));

    const QString modo = ModGlobal::gParametroAdicional;
    const bool modoProveedor = modo.startsWith(QLatin1String("DebitosProveedores"), Qt::CaseInsensitive) ||
                               modo.startsWith(QLatin1String("EDebitosProveedores"), Qt::CaseInsensitive) ||
                               modo.startsWith(QLatin1String("DevolucionProveedores"), Qt::CaseInsensitive);
    if (!modoProveedor) {
        const bool porCuentaYOrden =
            CmbTC->Text().left(30).trimmed().compare(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive) == 0 &&
            CodigoIgual(FNTC(), "FC");
        mVistaCuentas = porCuentaYOrden ? QStringLiteral("VT_Proveedores") : QStringLiteral("VT_Clientes");
        mTipoLista = porCuentaYOrden ? QStringLiteral("C") : QStringLiteral("V");
        mTablaMotivos = porCuentaYOrden ? QStringLiteral("V_TA_MotivoCpra") : QStringLiteral("V_TA_MotivoVta");
        mCuentaEsProveedor = porCuentaYOrden;
    }
    if (mRemitosReparto) {
        ChkReparto->setEnabled(false);
        ChkReparto->SetValue(1);
        ChkReparto->setVisible(true);
    }
    if (mRemitoTR) {
        ChkReparto->setVisible(false);
        ChkReparto->SetValue(0);
    }
    mnuFacturasTr->setVisible(mRemitoTR);
    if (BotonesCarga.size() >= 8) BotonesCarga[7]->setVisible(mRemitoTR);

    QString letra = CodigoEnLista(FNTC(), {"FP", "TK"}) ? QStringLiteral("X") : QStringLiteral("B");
    if (mRemitoTR) letra = QStringLiteral("R");
    QString impresora, destino, estacion;
    int16_t copias = 1, lineas = 0;
    ModGlobal::ObtieneImpresoraComprobante(mTotales->mTc, letra, impresora, copias, lineas, destino, estacion);
    LblDestinoDefault->SetCaption(QStringLiteral("Destino: ") + destino);

    if (CodigoEnLista(FNTC(), {"NCFP", "NC"}) && mClaveNCIngresada.isEmpty() && !mClaveCancelarTPV.isEmpty() && mPedirClaveNC) {
        // A whole-voucher pass opens no dialog and proposes no number.
        if (mRevalidando) return;
        QString tecleada;
        const RespuestaClave r = PideClaveSupervisor(tecleada);
        if (r == RespuestaClave::Correcta) {
            mClaveNCIngresada = tecleada;
        } else {
            MnuComprobante1_Click(0);
            if (r == RespuestaClave::Incorrecta) return;
        }
    }
    if (!mRevalidando) AsignarNumeroComprobante(false);
}
