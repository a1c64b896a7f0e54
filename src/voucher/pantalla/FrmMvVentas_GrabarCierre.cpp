// The end of the save command: the follow-ups after a save that went through (credit request,
// printing of electronic vouchers, mail, the automatic run, the reset, the point-of-sale
// defaults, the periodic restart), and the closing steps every way through the command reaches.
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "customers/ModSolicitudCredito.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

using Paso = FrmMvVentas::PasoGrabacion;
using voucher::EsTipo;

namespace voucher {

// The start-up text of this copy for a new one: a clear "@Password=" becomes its protected form
// and a text without one gets the protected form of the connection's password, so the password
// never stands readable on the new copy's command line.
QString LineaDeComandoReinicio(const QString& linea, const QString& claveConexion) {
    static const QRegularExpression re(QStringLiteral("@Password=([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    QString texto = linea;
    const QRegularExpressionMatch m = re.match(texto);
    if (m.hasMatch()) {
        QString valor = m.captured(1);
        QString protegida = valor;
        // A value that is already the protected form of this user stays as it is.
        if (!secrets::UnprotectFromBase64(valor).has_value()) {
            protegida = secrets::ProtectToBase64(valor);
            protegida.remove(QLatin1Char('='));
        }
        texto.replace(m.capturedStart(1), m.capturedLength(1), protegida);
        return texto;
    }
    QString protegida = secrets::ProtectToBase64(claveConexion);
    protegida.remove(QLatin1Char('='));
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char(';'))) texto += QLatin1Char(';');
    return texto + QStringLiteral("@Password=") + protegida + QStringLiteral(";");
}

}  // namespace voucher

Paso FrmMvVentas::SeguimientoGrabacion(voucher::GrabacionCpte& g) {
    Paso siguiente = Paso::Sigue;
    auto campo = [this](const char* c) { return TextoEncabezado(QLatin1String(c)); };
    auto recompone = [&] { g.Comando.SucNroLetra = (campo("SUCURSAL") + campo("NUMERO") + campo("LETRA")).trimmed(); };
    // The saved voucher's rows of the print table, through the window's printing services.
    auto GeneraAuxiliarComprobantes = [this](const QString& Sucursal, const QString& Numero, const QString& Letra,
                                             int Lineas) {
        QString tc = FNTC();
        const QString vacio;
        Servicios().GeneraAuxiliarComprobantes(tc, Sucursal, Numero, Letra, QStringLiteral("0"),
                                               static_cast<int16_t>(Lineas), vacio, vacio, vacio, vacio, vacio, vacio,
                                               vacio, false);
    };
    Paso r = voucher::CorrePasos(
        {
            {QStringLiteral("Bloqueo"),
             [this, &g] {
                 if (!EsTipo(FNTC(), {"NP"}) || mCampoConError) return;
                 QString observaciones;
                 g.BloqueaPedidoPoliticas(true, observaciones);
             }},
            {QStringLiteral("Solicitud"),
             [&] {
                 if (!mEsSolicitudCredito) return;
                 recompone();
                 ModSolicitudCredito::GeneraCuotasSolicitud(mScCuotas, g.Comando.SucNroLetra, FNTC());
                 GeneraAuxiliarComprobantes(campo("SUCURSAL"), campo("NUMERO"), campo("LETRA"), 1);
                 MuestraSolicitudCredito(FNTC(), g.Comando.SucNroLetra);
                 // Until the form is built the operator is told once.
                 ui::Op().MsgBox(QStringLiteral("El comprobante se grabó. El formulario de la solicitud de crédito "
                                                "todavía no está disponible."),
                                 ui::vbOKOnly | ui::vbInformation, QStringLiteral("Aviso al Operador"));
             }},
            {QStringLiteral("Impresion"),
             [&] {
                 if (!(mFacturaElectronica || ModFacturacionElectronica::gEsElectronica)) return;
                 recompone();
                 if (BotonesImp.empty() || !BotonesImp[0]->isChecked()) return;
                 g.Comando.LineasSeparacion = UtilTexto().ValorEntero(ModGlobal::Cfg(QStringLiteral("LineasSeparacionCapitulos")));
                 if (g.Comando.LineasSeparacion <= 0) g.Comando.LineasSeparacion = 3;
                 LBLDetalle->SetCaption(QStringLiteral("Comienzo Rutina Impresion de Comprobante"));
                 GeneraAuxiliarComprobantes(g.Comando.SucNroLetra.mid(0, 4), g.Comando.SucNroLetra.mid(4, 8),
                                            g.Comando.SucNroLetra.mid(12, 1), g.Comando.LineasSeparacion);
                 QStringList orden{QString(), QString()};
                 QString seleccion;
                 const QStringList adicionales{QString()};
                 int16_t destino = -1;   // the configured destination of the type and letter
                 bool esContable = false;
                 Servicios().ImprimirComprobante(FNTC(), g.Comando.SucNroLetra, QStringLiteral("0"), QString(), orden,
                                                 seleccion, adicionales, destino, false, QString(), QString(),
                                                 esContable, false);
                 LBLDetalle->SetCaption(QStringLiteral("Finalizando Impresion de Comprobante"));
             }},
            // The receipt of an electronic voucher's payments follows the voucher, as it does for
            // the other vouchers (whose receipt the save prints).
            {QStringLiteral("ImpresionRecibo"),
             [&] {
                 if (ModFacturacionElectronica::gEsElectronica) g.ImprimeReciboGrabado();
             }},
            {QStringLiteral("Mail"), [this] { VerificaMail(LeeCpteAGrabar()); }},
            {QStringLiteral("Automatico"),
             [&] {
                 if (!ModGlobal::gAutoCptes) return;
                 inicializa();
                 pAceptar = true;
                 pCancelar = false;
                 int cancel = 0;
                 Form_Unload(cancel);
                 hide();
                 siguiente = Paso::Para;
             }},
            {QStringLiteral("Reinicio"),
             [this, &g] {
                 if (mAnalizandoPresentacion) return;
                 // After a paired voucher the next voucher is again of the type the operator chose.
                 if (!g.Comando.TipoInicial.isEmpty()) {
                     const int indice = CmbTC->findText(g.Comando.TipoInicial, Qt::MatchExactly | Qt::MatchCaseSensitive);
                     if (indice >= 0) SeleccionaTC(indice);
                 }
                 inicializa();
             }},
            {QStringLiteral("PuntoDeVenta"),
             [this] { VuelveACargaRapida(); }},
            {QStringLiteral("ReinicioPrograma"),
             [this] {
                 ++CptesGrabados;
                 if (mLimiteMemFac <= 0 || CptesGrabados != mLimiteMemFac) return;
                 const QString programa = QCoreApplication::applicationFilePath();
                 QString clave = ModGlobal::gDB->gCnn.Password().Lend().ToQString();
                 const QString linea = voucher::LineaDeComandoReinicio(gLineaDeComando, clave);
                 secrets::Wipe(clave);
                 Servicios().ReiniciaPrograma(programa, QStringList{linea});
                 int cancel = 0;
                 Form_Unload(cancel);
             }},
        },
        siguiente);
    if (r == Paso::Sigue) r = Paso::Cierre;
    return r;
}

void FrmMvVentas::DescargarFormTotales() {
    vb::RunIgnoringErrors({[this] {
        if (!mTotales.Exists()) return;
        mTotales->FrmMvVTotales.reset();
    }});
}

Paso FrmMvVentas::PasosCierre(voucher::GrabacionCpte& g, Paso Desde) {
    Paso siguiente = Paso::Sigue;
    std::vector<vb::TrappedStep> pasos;
    if (Desde == Paso::CierreTrasFalla)
        pasos.push_back({QStringLiteral("Recargo"), [this] { mTotales->EliminaRecargoTjt(MSFlexGrid3); }});
    if (Desde != Paso::FinComun) pasos.push_back({QStringLiteral("Totales"), [this] { mTotales.Release(); }});
    const std::vector<vb::TrappedStep> resto = {
        {QStringLiteral("FormTotales"), [this] { DescargarFormTotales(); }},
        {QStringLiteral("Indicadores"),
         [this] {
             mGrabando = false;
             mRevalidando = false;
         }},
        {QStringLiteral("Bonos"),
         [this] {
             // The next note's days, once the stored one left the window empty; a save not
             // done keeps its note on screen, which the days would be loaded onto again.
             if (mNCDeBonos && !mCampoConError && MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::Detalle).trimmed().isEmpty())
                 CargaBonosRecepcionados();
         }},
        {QStringLiteral("Debitos"),
         [this] {
             // A run with a note not stored goes on to show the window with its failed rows.
             if (!mListaNDAuto.isEmpty() || !ModGlobal::gNDAuto || mCampoConError || mNDAutoFallidos > 0) return;
             int cancel = 0;
             Form_Unload(cancel);
         }},
        {QStringLiteral("Pedido"),
         [this, &g] {
             if (!EsTipo(FNTC(), {"FP", "FC"}) || !EsTipo(g.Comando.TCAplicado, {"NP"})) return;
             const QString cliente = mCmnCptes->NPP_Cliente;
             if (cliente.isEmpty() || mCmnCptes->NPP_IDCpte.isEmpty()) return;
             ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
             cuenta->SetText(cliente);
             CampoValida(cuenta);
             mUltimoBotonCarga = 4;
             TbrCargaCpte_ButtonClick(4);
         }},
        {QStringLiteral("Autorizacion"),
         [this] {
             if (mCampoConError || !gAutorizacionNP) return;
             pAceptar = true;
             pCancelar = false;
             int cancel = 0;
             Form_Unload(cancel);
         }},
    };
    pasos.insert(pasos.end(), resto.begin(), resto.end());
    const Paso r = voucher::CorrePasos(pasos, siguiente);
    return r == Paso::Aborta ? r : Paso::Para;
}
