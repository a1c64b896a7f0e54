// The command dispatcher of the voucher window's main toolbar: the busy guard, the caption, the
// days of the sale condition, and every action but the save command, whose phases have files
// of their own beside this one.
// One error trap covers the whole click: error 5 goes on with the next step without a message,
// any other error goes to the error dialog; every way out frees the toolbar.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "common/FrmInputContrasenia.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include <QGroupBox>
#include <QTabWidget>

using Paso = FrmMvVentas::PasoGrabacion;
using voucher::EsTipo;

namespace voucher {

int ErrorToolbar(const vb::VbError& e) {
    if (e.Number == vb::ErrInvalidCall) return vb::TrapIgnore;
    return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("UtilVq1_click"));
}

FrmMvVentas::PasoGrabacion CorrePasos(const std::vector<vb::TrappedStep>& pasos, FrmMvVentas::PasoGrabacion& siguiente) {
    siguiente = Paso::Sigue;
    const vb::TrapResult r = vb::RunTrapped(
        pasos, [&siguiente] { return siguiente != Paso::Sigue; },
        [](const vb::VbError& e, const vb::TrappedStep&) { return ErrorToolbar(e); });
    if (r == vb::TrapResult::Aborted) return Paso::Aborta;
    return siguiente;
}

}  // namespace voucher

void FrmMvVentas::UtilVq1_click(const QString& Boton) {
    // A click while an action runs (the event pump lets it through) is turned away and changes
    // nothing: the running action keeps the toolbar busy until its own way out.
    if (!UtilVq1->Libre()) {
        ui::Op().MsgBox(QStringLiteral("PROCESANDO ESPERE...!"), ui::vbInformation, QStringLiteral("ATENCION"));
        return;
    }
    mEjecutandoToolbar = true;
    mDescuentoAutorizado = false;
    UtilVq1->SetLibre(false);
    mGrabandoCpteAsociado = false;

    voucher::GrabacionCpte g(*this);
    Paso siguiente = Paso::Sigue;
    Paso r = voucher::CorrePasos(
        {
            {QStringLiteral("Titulo"), [this] { ActualizaTituloVentana(); }},
            {QStringLiteral("DiasCondicion"), [this, &g] { g.Comando.DiasCondicion = DiasCondicionVenta(); }},
        },
        siguiente);
    if (r != Paso::Aborta) {
        const QString boton = Boton.toUpper();
        auto accion = [&](std::vector<vb::TrappedStep> pasos) { r = voucher::CorrePasos(pasos, siguiente); };
        if (boton == QLatin1String("NUEVO")) {
            accion({{QStringLiteral("Nuevo"), [this] { inicializa(); }},
                    {QStringLiteral("Alta"), [this] { mEsAlta = true; }}});
        } else if (boton == QLatin1String("BORRAR")) {
            bool confirma = false;
            accion({{QStringLiteral("Pregunta"),
                     [&confirma] {
                         confirma = ui::Op().MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                                                    ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                                                    QStringLiteral("Atención!")) == ui::vbYes;
                     }},
                    {QStringLiteral("Baja"),
                     [this, &confirma, &g] {
                         if (!confirma) return;
                         mEsAlta = false;
                         ActualizarDatos(g);
                     }},
                    {QStringLiteral("Reinicio"),
                     [this, &confirma] {
                         if (confirma && !mCampoConError) inicializa();
                     }},
                    {QStringLiteral("Tabla"), [this, &confirma] {
                         if (confirma && !mCampoConError) AbrirRecordset(mTablaActiva);
                     }}});
        } else if (boton == QLatin1String("GRABAR")) {
            r = ComandoGrabar(g);
        } else if (boton == QLatin1String("PLANILLA")) {
            accion({{QStringLiteral("Importar"), [this] { importar(); }}});
        } else if (boton == QLatin1String("CONSULTAR")) {
            accion({{QStringLiteral("Consultar"), [this] { CmdConsultar_Click(); }}});
        } else if (boton == QLatin1String("REPORTE")) {
            accion({{QStringLiteral("Reporte"), [this] { MuestraUtilidadesFiscales(); }}});
        } else if (boton == QLatin1String("CERRAR")) {
            ClaveCancelar clave = ClaveCancelar::NoPedida;
            accion({{QStringLiteral("Clave"), [this, &clave] { clave = PideClaveCancelar(); }},
                    {QStringLiteral("Pregunta"),
                     [this, &clave] {
                         // Without the key, a voucher with lines is only dropped when the operator
                         // says so, as a cancel asks: Yes closes as a right key does, No as a
                         // refused one (the window and the voucher stay).
                         if (clave != ClaveCancelar::NoPedida || !CierreDescartaLineas()) return;
                         clave = ConfirmaAbandonoCarga() ? ClaveCancelar::Correcta : ClaveCancelar::Rechazada;
                     }},
                    {QStringLiteral("Cierra"),
                     [this, &clave] {
                         if (clave == ClaveCancelar::Rechazada) {
                             mCancelado = true;
                             return;
                         }
                         CierraVentana();
                     }},
                    {QStringLiteral("Correcta"), [this, &clave] {
                         if (clave == ClaveCancelar::Correcta) mCancelado = false;
                     }}});
        } else if (boton == QLatin1String("CANCELAR")) {
            ClaveCancelar clave = ClaveCancelar::NoPedida;
            accion({{QStringLiteral("Anchos"), [this] { GuardaAnchoColumnasGrilla(); }},
                    {QStringLiteral("Clave"), [this, &clave] { clave = PideClaveCancelar(); }},
                    {QStringLiteral("Reinicia"), [this, &clave] {
                         if (clave == ClaveCancelar::Correcta) {
                             ReiniciaTrasCancelar();
                         } else if (clave == ClaveCancelar::NoPedida && ConfirmaAbandonoCarga()) {
                             ReiniciaTrasCancelar();
                         }
                     }}});
        }
    }
    if (r == Paso::Aborta) {
        // Abort leaves the voucher on screen with no save under way: the save flags and the
        // controls the save step locked are put back too.
        if (mGrabando) {
            // As the closing steps would: no totals window with this click's payments is kept.
            DescargarFormTotales();
            mTotales.Release();
        }
        mGrabando = false;
        mRevalidando = false;
        if (g.Comando.ControlesBloqueados)
            voucher::ControlesGrabacion(*FrmEnc, *SSTab1, *UtilVq1, g.Comando.ControlesBloqueados, false);
    }
    UtilVq1->SetLibre(true);
    mEjecutandoToolbar = false;
}

int16_t FrmMvVentas::DiasCondicionVenta() {
    // Without a connection (the program closing down) there is no condition to read: 0 days.
    if (!ModGlobal::gDB->gOpenFlag) return 0;
    const QString codigo = TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA"));
    const QString valor = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_Cpra_Vta"), codigo.trimmed(),
                                                     QStringLiteral("CantidadDias"), QStringLiteral("IdCond_Cpra_Vta"));
    // A missing row, a null or a text that is no number count as 0 days.
    bool ok = false;
    const double d = valor.trimmed().toDouble(&ok);
    int16_t dias = ok && d > -32768 && d < 32768 ? static_cast<int16_t>(d) : 0;
    if (EsModoTrabajoTPV()) {
        if (mVentaContado) dias = 0;
        else if (dias == 0) dias = 2;
    }
    if (mAnalizandoPresentacion && dias == 0) dias = 2;
    return dias;
}

void FrmMvVentas::ActualizaTituloVentana() {
    QString titulo = QStringLiteral("Carga de Comprobantes");
    if (mDevolucionProveedores) titulo = QStringLiteral("DEVOLUCION A PROVEEDORES");
    if (mDebitosProveedores) titulo = QStringLiteral("DEBITOS A PROVEEDORES");
    const QString clave = TextoEncabezado(QStringLiteral("SUCURSAL")) + QStringLiteral("-") +
                          TextoEncabezado(QStringLiteral("NUMERO")) + QStringLiteral("-") +
                          TextoEncabezado(QStringLiteral("LETRA")) + QStringLiteral(" **");
    const QString tipo = CmbTC->Text();
    // A type-list text shorter than its code leaves the key part alone (the runtime's error 5).
    if (tipo.size() < 4) {
        setWindowTitle(clave);
        return;
    }
    setWindowTitle(titulo + QString(10, QLatin1Char(' ')) + tipo.left(tipo.size() - 4).toUpper().trimmed() +
                   QStringLiteral(" ** ") + clave);
}

FrmMvVentas::ClaveCancelar FrmMvVentas::PideClaveCancelar() {
    if (mClaveCancelarTPV.trimmed().isEmpty() || mTotales->mTotal == vb::Currency() ||
        !EsTipo(FNTC(), {"FP", "FC", "ND", "NC", "TK", "TKFC"}))
        return ClaveCancelar::NoPedida;
    QString tecleada;
    return PideClaveSupervisor(tecleada) == RespuestaClave::Correcta ? ClaveCancelar::Correcta
                                                                      : ClaveCancelar::Rechazada;
}

FrmMvVentas::RespuestaClave FrmMvVentas::PideClaveSupervisor(QString& Tecleada) {
    FrmInputContrasenia clave;
    clave.ImgCandado->setVisible(true);
    clave.TxtFields->SetText(QString());
    mPidiendoClave = true;
    clave.ShowModal();
    mPidiendoClave = false;
    Tecleada = clave.TxtFields->Text().trimmed();
    clave.TxtFields->SetText(QString());
    if (!clave.iAcepto) return RespuestaClave::Cerrada;
    if (ClaveSupervisorValida(mClaveCancelarTPV, Tecleada)) return RespuestaClave::Correcta;
    ui::Op().MsgBox(QStringLiteral("LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC"), ui::vbCritical, QStringLiteral("ATENCION"));
    return RespuestaClave::Incorrecta;
}

bool FrmMvVentas::ConfirmaAbandonoCarga() {
    return ui::Op().MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           QStringLiteral("Aviso al Operador")) == ui::vbYes;
}

bool FrmMvVentas::CierreDescartaLineas() {
    // The automatic modes load and save their vouchers without an operator to ask.
    if (ModGlobal::gAutoCptes) return false;
    int32_t tareas = 0, articulos = 0, otros = 0;
    double unidades = 0;
    return mCmnCptes->CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, tareas, articulos, otros, unidades) > 0;
}

void FrmMvVentas::CierraVentana() {
    int cancel = 0;
    if (ModGlobal::gAutoCptes) {
        inicializa();
        pAceptar = false;
        pCancelar = true;
        Form_Unload(cancel);
        return;
    }
    if (mCpteLineaComando || gAutorizacionNP) {
        pAceptar = false;
        pCancelar = true;
    }
    Form_Unload(cancel);
}

void FrmMvVentas::ReiniciaTrasCancelar() {
    int cancel = 0;
    if (mCpteLineaComando || gAutorizacionNP) {
        pAceptar = false;
        pCancelar = true;
        Form_Unload(cancel);
        return;
    }
    QString texto = QStringLiteral(" cancelacion ") + vb::CStr(mTotales->mTotal);
    ModGlobal::RegistraAccionComprobante(QString(), QString(), texto, false, false);
    inicializa();
    AbrirRecordset(mTablaActiva);
    if (VuelveACargaRapida()) voucher::EstadosEntradaEncabezado(*UtilVq1);
}
