// The new-voucher reset: the window goes back to an empty voucher of the chosen type. It clears
// the state of one voucher, reads the feature settings again and applies them to the controls,
// prepares the header (date, account, point of sale, deposit), rebuilds the grid layout, resets
// the totals, selects the first visible tab and leaves the focus on the type list. Its steps run
// under one trap: a missing object, file or an invalid call goes on quietly, anything else asks
// the operator.
#include "voucher/FrmMvVentas.h"
#include "documents/FrmDatosReparto.h"
#include "voucher/pantalla/FrmMvVentas_Inicializa.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <vector>

int voucher::RespuestaErrorReset(const vb::VbError& e, const vb::TrappedStep&) {
    if (e.Number == 481 || e.Number == 53 || e.Number == vb::ErrInvalidCall) return vb::TrapIgnore;
    return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("Inicializa"));
}

void FrmMvVentas::inicializa() {
    using namespace ModGlobal;
    const voucher::OpcionesReset& o = mOpcionesReset;
    std::vector<vb::TrappedStep> pasos;
    auto paso = [&pasos](const char* nombre, std::function<void()> f) {
        pasos.push_back({QString::fromLatin1(nombre), std::move(f)});
    };

    // The side window, state of the last voucher, menu entries, credit request.
    paso("DatosImagen", [this] {
        if (chkDatosImg->Value() != ui::vbUnchecked) DatosImagen().inicializa();
    });
    paso("Estado", [this] {
        mAnalizandoPresentacion = false;
        ChkMiPymeRechazado->SetVisible(false);
        mClaveNCIngresada.clear();
        LblClasificacion->SetBackColor(ui::vbButtonFace);
        mActualizandoGrilla = false;
        mCargadoDesdeSeleccion = false;
        mSaldoObtenido = QStringLiteral("No Obtenido");
        mSentenciaUltimasVentas.clear();   // a sale saved since then is read on the next line
        mCondicionVentaCuenta.clear();
        mCondicionVentaRespuesta.clear();
    });
    paso("Menus", [this] {
        for (QAction* a : {MnuImportar, MnuInsertar, MnuInsertarBorrador, Mnu_LeerBalanza, MnuUltimosPrecios})
            a->setEnabled(true);
    });
    paso("SolicitudCredito", [this] {
        mEsSolicitudCredito = false;
        mScCuotas = 0;
    });
    // Caption; an entry too short for its code leaves it empty.
    paso("Titulo", [this] {
        setWindowTitle(QString());
        setWindowTitle(voucher::TituloVentanaTC(CmbTC->Text(), false));
    });
    paso("Entrega", [this] {
        mLugarEntrega.clear();
        mFechaEntrega.clear();
        mCertificadoAvance.clear();
        mCargadoDesdeRemitos = false;
        mChofer.clear();
        // The delivery data window of the menu starts empty for the next voucher.
        if (mFrmDatosReparto)
            for (ui::TextBox* caja : mFrmDatosReparto->TxtFields) caja->SetText(QString());
    });
    paso("Rotulos", [this] {
        // No balance yet: zero in the form the balance itself is shown (regional separator).
        CmdSaldo->setText(ModGlobal::FmtMoneda(QStringLiteral("0"), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
        LblMsj->SetCaption(QStringLiteral("..."));
        UtilVq1->SetLibre(true);
        cmdRecalComision->setVisible(false);
        mClaveNCIngresada.clear();
    });
    // What the fixed date and customer need, then the flags of the voucher.
    paso("Anteriores", [this] {
        mFechaAnterior = Campo(QStringLiteral("FECHA"))->Text();
        mPorcDescuento1 = mPorcDescuento2 = mPorcDescuento3 = mPorcDescuento4 = 0;
        mMotivoAutorizacion.clear();
        mCpteBloqueado = false;
        mZonaCliente = vb::Variant();
        if (mGrabando) mCuentaAnterior = Campo(QStringLiteral("CUENTA"))->Text();
    });
    paso("Indicadores", [this] {
        mCuentaEsProveedor = false;
        mAlicIVANCPE = 0;
        mEsAlta = mBaja = mModificacion = false;
        mCargadoDesdePendientes = mDetalleCargado = mEncabezadoBloqueado = false;
        mDetalleBloqueado = mCodigosFijos = mCantidadesFijas = mLineasDeOrigenFijas = false;
        mRemitoDeReparto = mEnReparto = false;
    });
    // Every feature setting, read once; the steps below apply what was read.
    paso("Opciones", [this] {
        voucher::LeeOpcionesVentana(*this);
        mCertificadoAvance.clear();
    });
    paso("ChkLote", [this, &o] {
        ChkLote->SetValue(o.AsignacionAutomaticaDeLote ? ui::vbUnchecked : ui::vbChecked);
        if (o.PideSerie) {
            ChkLote->SetVisible(true);
            ChkLote->SetValue(ui::vbChecked);
        }
    });
    paso("Pedido", [this] {
        mCargadoDesdePedido = false;
        mPedidoBloqueado = false;
    });
    paso("Reparto", [this] {
        lblReparto->SetVisible(mPideNroReparto);
        txtReparto->SetVisible(mPideNroReparto);
    });
    paso("BotonesCarga", [this, &o] {
        BotonesCarga[0]->setVisible(!o.NoHabilitaPREnVentas);
        BotonesCarga[1]->setVisible(!o.NoHabilitaOTEnVentas);
        BotonesCarga[3]->setVisible(!o.NoHabilitaNPEnVentas);
    });
    paso("ClasePrecio", [this, &o] { Titulo(QStringLiteral("NombreClases"))->SetCaption(o.NombreClases); });
    paso("Solapas", [this] {
        mValidoNotaPedido = false;
        SSTab1->setTabVisible(0, mUsaServicios);
        SSTab1->setTabVisible(1, mUsaArticulos);
        SSTab1->setTabVisible(2, mUsaOtrosConceptos);
    });
    // The header boxes and description labels emptied, the quick-entry bar cleared.
    paso("Limpia", [this] {
        for (ui::TextBox* caja : TxtFields) caja->SetText(QString());
        for (ui::Label* l : lblDesc) l->SetCaption(QString());
    });
    paso("EntradaRapida", [this] {
        lblDescVencimiento->SetCaption(QString());
        for (ui::TextBox* t : {TxtAux1, TxtAux2, TxtAux3}) t->SetText(QString());
        for (ui::TextBox* t : {TxtAux2, TxtAux1}) {
            t->SetBackColor(ui::vbWhite);
            t->SetForeColor(ui::vbBlack);
        }
        LblDescAux->SetCaption(QString());
    });
    // Grid layout for the type.
    paso("Grillas", [this] {
        mCmnCptes->esElectronica = false;
        mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                     MSFlexGrid4);
    });
    paso("AnchoColumnas", [this] { CargaAnchoColumnasGrilla(); });
    paso("CamposOpcionales", [this, &o] {
        lblDevoluciones->SetVisible(o.UsaItemDevoluciones);
        Campo(QStringLiteral("Devoluciones"))->SetVisible(o.UsaItemDevoluciones);
        lblOC->SetVisible(mPideOrdenDeCompraFC);
        Campo(QStringLiteral("NroComprobanteAsociado"))->SetVisible(mPideOrdenDeCompraFC);
        lblTC->SetCaption(QStringLiteral("..."));
    });
    // The remembered date when the date is fixed, else the server's; the operating date wins.
    paso("Fecha", [this] {
        ui::TextBox* fecha = Campo(QStringLiteral("FECHA"));
        if (BotonesImp[1]->isChecked() && !mFechaAnterior.isEmpty() && vb::IsDate(vb::Variant(mFechaAnterior)))
            fecha->SetText(mFechaAnterior);
        else
            fecha->SetText(vb::CStr(vb::Variant(FechaHoraServidor())));
        if (!gFechaOperativa.trimmed().isEmpty()) fecha->SetText(gFechaOperativa);
    });
    paso("CentroDistribucion", [this] {
        if (!mSoloNotasPedidoCD) return;
        Campo(QStringLiteral("CUENTA"))->SetText(mCuentaCtroDist);
        setWindowTitle(QStringLiteral("Nota de Pedido a: "));
    });
    paso("TitulosSolapas", [this, &o] {
        SSTab1->setTabText(0, o.SolapaServicios);
        SSTab1->setTabText(1, o.SolapaArticulos);
        SSTab1->setTabText(2, o.SolapaOConceptos);
    });
    paso("DetalleOn", [this] { DetalleOn(false); });
    paso("EncabezadosSolapas", [this] {
        for (size_t i = 0; i < lblEncabezadoTAB.size(); ++i)
            lblEncabezadoTAB[i]->SetCaption(SSTab1->tabText(static_cast<int>(i)));
    });
    paso("Totales", [this] {
        LblTotal->SetCaption(FmtMoneda(QStringLiteral("0"), vb::Variant(2), true));
        mTotales->inicializa();
        for (ui::CheckBox* c : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) c->SetValue(ui::vbUnchecked);
    });
    paso("PrimeraSolapa", [this] {
        for (int i = 0; i < SSTab1->count(); ++i)
            if (SSTab1->isTabVisible(i)) {
                SSTab1->setCurrentIndex(i);
                break;
            }
    });
    paso("DetalleOnSolapa", [this] { DetalleOn(false); });
    // The ledger title as the account's start, the focus on the type list; with the fixed
    // customer and after a save, the last customer again.
    paso("Cuenta", [this] {
        ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
        cuenta->SetText(mDevolucionProveedores || mDebitosProveedores ? gTituloProveedores.trimmed()
                                                                      : gTituloClientes.trimmed());
        cuenta->SetSelStart(static_cast<int>(gTituloClientes.trimmed().size()));
    });
    paso("Foco", [this] { CmbTC->setFocus(Qt::OtherFocusReason); });
    paso("ClienteFijo", [this] {
        TxtCliente->SetText(QStringLiteral("..."));
        if (!BotonesImp[2]->isChecked() || mCuentaAnterior.isEmpty() || !mGrabando) return;
        ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
        cuenta->SetText(mCuentaAnterior);
        CampoValida(cuenta);
        Campo(QStringLiteral("IDCOND_CPRA_VTA"))->setFocus(Qt::OtherFocusReason);
    });
    // The station's print and message toggles for the base type.
    paso("Impresion", [this] {
        ToggleDesdeIni(BotonesImp[0], gPcUsuario + QStringLiteral("ImpresionVentas"), FNTC());
    });
    paso("Mensaje", [this] {
        ToggleDesdeIni(BotonesImp[4], gPcUsuario + QStringLiteral("MensajeVentas"), FNTC());
    });
    paso("Observaciones", [this, &o] {
        FrmObserv->setVisible(o.UsaObservacionesVentas);
        if (o.ConsultaArticulosSelectiva) TagTipoConsulta = QStringLiteral("MP");
        MenuTipoConsulta[2]->setVisible(o.UsaListasDePreciosProveedores);
    });
    paso("CeldaActual", [this] {
        for (ui::GridModel* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3}) {
            g->SetCol(0);
            g->SetRow(1);
        }
        QFont letra = VistaGrid2->font();
        if (EsModoTrabajoTPV()) {
            letra.setFamily(QStringLiteral("Times New Roman"));
            letra.setPointSizeF(14);
        } else {
            letra.setFamily(QStringLiteral("Arial"));
            letra.setPointSizeF(8.25);
        }
        VistaGrid2->setFont(letra);
    });
    paso("ObtieneTabIndex", [this] { ObtieneTabIndex(false); });
    paso("TipoConsulta", [this] {
        TagTipoConsulta = UtilIni().Lee(QStringLiteral("ZM000pr.INI"), QStringLiteral("TipoConsulta"),
                                        QStringLiteral("TipoConsultaFacturador"), QStringLiteral("NAA"));
    });
    // Price list shown by the setting; the currency starts again on the first entry.
    paso("Lista", [this, &o] {
        Campo(QStringLiteral("IDLISTA"))->SetVisible(o.UsaListasDePrecios);
        CmdLista->setVisible(o.UsaListasDePrecios);
        Titulo(QStringLiteral("IDLista"))->SetVisible(o.UsaListasDePrecios);
    });
    paso("Moneda", [this] {
        mMonedaCpte.clear();
        mCotizacionCpte = vb::Currency();
        if (CmbMoneda->ListCount() > 0) SeleccionaMoneda(0);
    });
    paso("CargaMonedaCotizacion", [this] { CargaMonedaCotizacion(); });
    paso("SucursalCuenta", [this, &o] {
        Campo(QStringLiteral("SucursalCuenta"))->SetEnabled(o.UsaSucursalCliente);
        Campo(QStringLiteral("PorcRecargo"))->setFocusPolicy(Qt::ClickFocus);
        mSaldoCuenta = vb::Currency();
        mLimiteCredito = vb::Currency();
        mCuentaPrincipal.clear();
        cmdAbrirInfoRep->setVisible(false);
        frmInfoRep->setVisible(false);
    });
    // Orders to the distribution centre keep the date and customer fixed. Without that account
    // set, the customer box a save just emptied is no distribution centre.
    paso("NotaPedido", [this] {
        QAction* reposicion = BotonPedidos(QStringLiteral("Reposicion"));
        if (FNTC() != QLatin1String("NP")) {
            reposicion->setEnabled(true);
        } else if (!mCuentaCtroDist.trimmed().isEmpty() &&
                   Campo(QStringLiteral("CUENTA"))->Text().trimmed().compare(mCuentaCtroDist, Qt::CaseInsensitive) == 0) {
            BotonesImp[1]->setChecked(true);
            BotonesImp[2]->setChecked(true);
        } else {
            reposicion->setEnabled(false);
        }
    });
    paso("Credito", [this] {
        mCreditoExcedido = false;
        txtReparto->SetText(QString());
        if (!mRemitosReparto) return;
        ChkReparto->SetEnabled(false);
        ChkReparto->SetValue(ui::vbChecked);
        ChkReparto->SetVisible(true);
    });
    paso("ImpresoraFiscal", [this] {
        if (!mImpresoraFiscal) return;
        CancelaCpteFiscalAbierto();
        InicializaControladorFiscal();
    });
    // Point of sale, business unit and the user's deposit.
    paso("PuntoVenta", [this] {
        ui::TextBox* sucursal = Campo(QStringLiteral("SUCURSAL"));
        if (sucursal->Text().isEmpty() && !mPuntoVenta.trimmed().isEmpty()) sucursal->SetText(mPuntoVenta);
        LblUneg->SetCaption(gUNegocio);
        QString motivo;
        bool bloquea = false;
        Campo(QStringLiteral("IdDeposito"))->SetText(ObtieneDepositoDefault(gUsuarioLogeado, false, motivo, bloquea).trimmed());
    });
    paso("Accion", [this] {
        QString texto;
        RegistraAccionComprobante(QString(), QString(), texto, false, true);
        PctPercepciones->setVisible(EsAgenteRetPerc());
        mVentaContado = true;
        if (!mHabilitaGridTPV) ChkCodigoBarra->SetValue(ui::vbChecked, true);
    });
    paso("Final", [this] {
        DatosEmpresaPantalla();
        MensajeMedio(QString());
        // The next voucher's totals window is built once the window is idle again, and what its
        // first line reads with is made ready.
        QTimer::singleShot(0, this, [] { clsTotales::PreparaVentanaTotales(); });
        PrepareLineStatements();
    });

    vb::RunTrapped(pasos, nullptr, voucher::RespuestaErrorReset);
}
