// Start-up of the voucher window: the application start-up, the database version check, the
// station's operating date, the settings held by the window, the launch words and voucher keys,
// then the preparation of the first voucher in its fixed order, each step under the load trap.
#include "voucher/FrmMvVentas.h"
#include "cash/FrmFhOperativa.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "customers/OrvoCloud.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilSistema.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "lookup/ModGlobal_ComprobantesVencidos.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/WindowLayout.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include <QAction>
#include <QWidget>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using ModGlobal::Cfg;
using ModGlobal::CfgEsNO;
using ModGlobal::CfgEsSI;

// The leading number of a setting, rounded half to even.
int16_t EnteroDe(const QString& clave) { return vb::CInt(vb::Variant(vb::Val(Cfg(clave)))); }

// The load trap's answer: a missing picture or file goes on, anything else asks the operator.
int RespuestaErrorInicio(const vb::VbError& e, const vb::TrappedStep&) {
    // In Visual Basic's error numbering 481 is an invalid picture and 53 a file not found. Either
    // is passed over without a message, so a station lacking an image still starts; other errors
    // reach the abort, retry, ignore dialog.
    if (e.Number == 481 || e.Number == 53) return vb::TrapIgnore;
    return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Form_Load"));
}

// Maker's support line shown under the company data.
const char* kTelefonoSoporte = "Soporte técnico";
const char* kWebSoporte = "www.orvoprima.example";

}  // namespace

// The body runs almost nothing by itself: it fills a list of named steps, and the RunTrapped call
// at the end executes them. Code added between two paso calls would therefore run before the first
// step, not between the two. A new step must be registered after the ones whose globals, flags or
// controls it reads.
void FrmMvVentas::Form_Load() {
    using namespace ModGlobal;
    // The stop test given to RunTrapped reads this flag before mCodigoSalida, so a value left over
    // from earlier would stop the start-up.
    mFinPrograma = false;
    std::vector<vb::TrappedStep> pasos;
    // Only stores the name and the action. The actions run after this helper has returned, so they
    // capture the window and declare their working variables inside their own bodies; capturing a
    // local of a narrower block by reference would leave it dangling.
    auto paso = [&pasos](const char* nombre, std::function<void()> f) {
        pasos.push_back({QString::fromLatin1(nombre), std::move(f)});
    };

    // Flags, then the application start-up (it ends the program without a connection).
    paso("Indicadores", [this] {
        mPrimeraActivacion = true;
        gModoPrueba = false;
        // A forced type left in place would make the TCInicial step select it. The ClavesCpte step
        // later replaces the whole Claves value from the command line.
        Claves.TCForzado.clear();
        mCargadoDesdePedido = false;
    });
    paso("InicializaAplicacion", [this] {
        QString cadena;
        InicializaAplicacion(false, QString(), cadena, 3);
        // Without an open connection the flag stops the run here, before VersionBase and the later
        // steps query the database.
        if (!gDB->gOpenFlag) mFinPrograma = true;
    });
    // The skin and the toolbar's hidden buttons.
    paso("AplicaSkin", [this] { AplicaSkin(this); });
    paso("BotonesOcultos", [this] {
        UtilVq1->SetNuevoVisible(false);
        UtilVq1->SetBorrarVisible(false);
        UtilVq1->SetReporteVisible(false);
    });
    // Database version.
    paso("VersionBase", [this] {
        // The presence of one column, StockOferta, stands for an up-to-date database. When it
        // exists the step ends silently.
        if (gDB->ExisteCampoDB(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("StockOferta"))) return;
        const int r = ui::MsgBox(QStringLiteral("Base de datos desactualizada, por favor comuniquese con el "
                                                "Administrador del sistema\n-Desea continuar"),
                                 ui::vbCritical | ui::vbYesNo, QStringLiteral("ATENCION"));
        // Answering yes shows a second warning about prices and lets the start-up go on. Any other
        // answer sets mFinPrograma before TerminaPrograma, so the remaining steps are skipped even
        // if that call returns.
        if (r == ui::vbYes) {
            ui::MsgBox(QStringLiteral("Si continua probablemente no podra ver los precios, le recomendamos salir de "
                                      "esta opcion y comunicarse con el Administrador del sistema, Informar: Falta "
                                      "el campo StockOferta"));
            return;
        }
        mFinPrograma = true;
        TerminaPrograma();
    });
    // Grid editing, operating date of a point-of-sale station, business unit.
    paso("HabilitaGridTPV", [this] { mHabilitaGridTPV = !CfgEsNO(QStringLiteral("HabilitaGridTPV")); });
    // Cleared before ModoTpv so that a station outside point-of-sale mode keeps an empty date
    // instead of an earlier one.
    paso("FechaOperativa", [] { gFechaOperativa.clear(); });
    paso("ModoTpv", [this] {
        const QString clave = voucher::ClaveModoTpv(UtilSistema().NombreEquipo());
        // Only the station's own "P" counts here. This differs from EsModoTrabajoTPV, which falls
        // back to the general setting ModoTPVConsFinal when the station has neither "P" nor "N".
        // For a computer named caja1 the key is ModoTpv_CAJA1.
        if (Cfg(clave).trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) != 0) return;
        // With a daily operating date the server's clock supplies it, so a wrong clock on the
        // station does not matter. Otherwise the date window is shown, and a false answer from it
        // ends the start-up.
        if (CfgEsSI(QStringLiteral("FechaOperativaDiaria")))
            gFechaOperativa = FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
        else if (!FrmFhOperativa::MuestraAlInicio(this))
            mFinPrograma = true;
    });
    // Placed after ModoTpv because that step settles which operating date applies, if one does.
    paso("EtiquetaFechaOperativa", [this] { MuestraFechaOperativa(); });
    paso("UNegocio", [this] { mUNegocio = gUNegocio; });
    // Form set-up.
    paso("PreparaFormulario", [this] { UtilTexto().PreparaFormulario(this, 0); });
    paso("ConfiguraFormulario", [this] { ConfiguraFormulario(this); });
    // Budgets' validity and description width.
    paso("VigenciaYDescripcion", [this] {
        // Val turns empty or non-numeric text into 0, and 0 is replaced by the default: 15 for the
        // validity here, 100 for the description length below. Fractions round half to even, so
        // "30.5" gives 30 and "31.5" gives 32. A negative number is not replaced.
        mVigenciaPresupuestos = EnteroDe(QStringLiteral("VigenciaPresupuestos"));
        if (mVigenciaPresupuestos == 0) mVigenciaPresupuestos = 15;
        gLenDescripcion = EnteroDe(QStringLiteral("LenDescripcion"));
        if (gLenDescripcion == 0) gLenDescripcion = 100;
    });
    // Company labels.
    paso("DatosEmpresa", [this] {
        LblEmpresa[0]->SetCaption(Cfg(QStringLiteral("nombre")));
        LblEmpresa[1]->SetCaption(Cfg(QStringLiteral("calle")) + QLatin1Char(' ') + Cfg(QStringLiteral("numero")) +
                                  QLatin1Char(' ') + Cfg(QStringLiteral("localidad")) + QStringLiteral("\nTel:") +
                                  Cfg(QStringLiteral("telefono")));
        // The support text contains an accented letter and is decoded as UTF-8; reading it as
        // Latin-1 would show two wrong characters in its place. The web text is plain ASCII, so
        // Latin-1 serves.
        LblEmpresa[2]->SetCaption(QStringLiteral("Orvo Prima - Soluciones informaticas \n ") +
                                  QString::fromUtf8(kTelefonoSoporte) + QStringLiteral(" ¦ ") + QLatin1String(kWebSoporte));
    });
    // Settings held by the window.
    paso("Configuracion", [this] {
        mMostrarStockEnConsultas = CfgEsSI(QStringLiteral("MostrarStockenConsultas"));
        gTipoEAN = Cfg(QStringLiteral("TIPOEAN"));
        gDecimalesEAN = Cfg(QStringLiteral("DECIMALESEAN")).trimmed();
        mFacturacionPedidosQuelan = CfgEsSI(QStringLiteral("FacturacionPedidosQuelan"));
        mNPSinAprobar = CfgEsSI(QStringLiteral("NPSinAprobar"));
        mNPPreparadas = CfgEsSI(QStringLiteral("FacturaNPPreparadas"));
        mDescargaStockxReparto = CfgEsSI(QStringLiteral("DescargaStockxReparto"));
        mMaestroArticuloCostoConIVA = CfgEsSI(QStringLiteral("MaestroArticuloCostoConIVA"));
        mRevalorizaRemitos = CfgEsSI(QStringLiteral("RevalorizaRemitos"));
        // The four levels are separate members, so an array of pointers lets one loop fill them: i
        // = 0 reads Stk_Nivel1 into mStkNivel1, and i = 3 reads Stk_Nivel4 into mStkNivel4. An
        // empty setting becomes the number 0, while other values are kept as text.
        vb::Variant* niveles[] = {&mStkNivel1, &mStkNivel2, &mStkNivel3, &mStkNivel4};
        for (int i = 0; i < 4; ++i) {
            const QString v = Cfg(QStringLiteral("Stk_Nivel%1").arg(i + 1));
            *niveles[i] = v.isEmpty() ? vb::Variant(0) : vb::Variant(v);
        }
        mTransporteCombustibles = CfgEsSI(QStringLiteral("TRANSPORTECOMBUSTIBLES"));
        mNoFacturaVencidos = CfgEsSI(QStringLiteral("NoFacturaVencidos"));
        mMotivoStockDefault = Cfg(QStringLiteral("MOTIVOSTOCKDEFAULT")).trimmed();
        mAsignacionAutomaticaLoteING = CfgEsSI(QStringLiteral("AsignacionAutomaticaDeLoteING"));
    });
    // VAT perception rates, none for an exempt or final-consumer company.
    paso("PercepcionesIva", [this] {
        // Both rates are written as zero and the settings PIVA and PIVAREC are not read, so values
        // configured by mistake have no effect on these companies.
        if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7) {
            mPIVA = 0;
            mPIVAREC = 0;
            return;
        }
        mPIVA = UtilTexto().TextoACurrency(Cfg(QStringLiteral("PIVA"))).ToDouble();
        mPIVAREC = UtilTexto().TextoACurrency(Cfg(QStringLiteral("PIVAREC"))).ToDouble();
    });
    paso("StockDeposito", [this] {
        ChkStockDeposito->SetValue(ui::vbUnchecked);
        if (CfgEsSI(QStringLiteral("MuestraStockDeposito"))) ChkStockDeposito->SetValue(ui::vbChecked);
    });
    paso("ModificaListaPrecios", [this] {
        // The permission check gets a local copy, so the global user name stays as it is whatever
        // the call does with its argument.
        QString usuario = gUsuarioLogeado;
        mModificaListaPrecios = PermisoModificaListaPrecios(usuario);
    });
    paso("VistaCuentas", [this] { mVistaCuentas = QStringLiteral("VT_ClientesVs"); });
    // Must come before ClavesCpte, which reads the voucher keys out of this text.
    paso("LineaDeComandos", [this] { gLineaDeComando = LineaDeComandos(); });
    // Work-mode words.
    paso("ModoTrabajo", [this] {
        // Assigning through the ModoTrabajo base replaces all its fields at once, mVistaCuentas
        // included. A step that adjusts one of these fields, as IdForm does with
        // mSoloNotasPedidoCD, has to come later or its change would be lost.
        static_cast<voucher::ModoTrabajo&>(*this) = voucher::LeeModoTrabajo(gParametroAdicional);
        mnuFacturasTr->setVisible(MuestraEntregas);
        BotonesCarga[7]->setVisible(MuestraEntregas);
        // LeeModoTrabajo fills this text only for supplier debits; in other modes the button keeps
        // the tooltip it has. Index 4 is the fifth button.
        if (!TooltipBoton5.isEmpty()) BotonesCarga[4]->setToolTip(TooltipBoton5);
    });
    // Voucher keys of the command line.
    paso("ClavesCpte", [this] {
        // With the financial-discount flag this call also overwrites gParametroAdicional with the
        // voucher type. The work-mode words are therefore read in the step before, while the
        // launch text is still whole; the steps after this one compare against the new value.
        Claves = voucher::LeeClavesCpte(gLineaDeComando, gParametroAdicional, mCpteLineaComando);
    });
    paso("TablaActiva", [this] { mTablaActiva = QStringLiteral("V_MV_CPTE"); });
    paso("PuntoVentaReposicion", [this] {
        // The reposition check is made only when the window is limited to these order notes. The
        // point of sale is padded to four digits, so a TPV_CODIGO of 3 gives "0003".
        if (mSoloNotasPedidoCD && OrvoCloud::VerificaCpteReposicion())
            mPuntoVenta = vb::Format(vb::Variant(Cfg(QStringLiteral("TPV_CODIGO"))), QStringLiteral("0000"));
    });
    // The procedures of the core the window calls with EXEC, on the main and the server link.
    paso("Procedimientos", [] { ModGlobal::RegistraComprobantesVencidos(); });
    // Depends on TablaActiva having set the table name.
    paso("AbrirRecordset", [this] { AbrirRecordset(mTablaActiva); });
    paso("LargosCampos", [this] { LimitaLargoCampos(); });
    paso("ConfiguracionNP", [this] {
        // Reads the same setting that fills mNPPreparadas in the Configuracion step. The two
        // members must keep the same key, or they would disagree.
        mFacturaNPPreparadas = CfgEsSI(QStringLiteral("FacturaNPPreparadas"));
        mLimiteCreditoSoloAviso = CfgEsSI(QStringLiteral("LimiteCreditoSoloAviso"));
        mPideLugarEntrega = CfgEsSI(QStringLiteral("PideLugarEntrega"));
        mVendedorObligatorio = CfgEsSI(QStringLiteral("VendedorObligatorio"));
        mListaObligatorio = CfgEsSI(QStringLiteral("ListaObligatorio"));
        mPFValidaNumeroAlGrabar = CfgEsSI(QStringLiteral("PFValidaNumeroAlGrabar"));
        mSoloPedidosPreparados = CfgEsSI(QStringLiteral("V_SoloPedidosPreparados"));
        mRecargoTJTSinIVA = CfgEsSI(QStringLiteral("cfgRecargoTJTSinIVA"));
    });
    paso("ConsultaPorCodigo", [this] {
        gUnegocioDestino.clear();
        mConsultaPorCodigo = CfgEsSI(QStringLiteral("ConsultaPorCodigo"));
    });
    paso("IdForm", [this] {
        // Looks for the word anywhere in the launch text, in either letter case, unlike
        // LeeModoTrabajo, which compares the whole text for this flag.
        if (gParametroAdicional.contains(QLatin1String("idform"), Qt::CaseInsensitive)) mSoloNotasPedidoCD = true;
    });

    // Voucher types around the fiscal printer, first type.
    paso("LlenaTiposCpte", [this] { LlenaTiposCpte(); });
    paso("NoFacturaSinStock", [this] {
        // CargaStockPedido returns at once when this is false, so it has to be known before a
        // command-line voucher is loaded.
        mNoFacturaSinStock = CfgEsSI(QStringLiteral("NoFacturaSinStock"));
        mOTSinDescargaStock = true;
    });
    paso("ImpresoraFiscal", [this] {
        // The reader reports through its argument whether a fiscal printer is configured. The
        // controller is initialised only then, and mImpresoraFiscal also steers the choice in
        // PrimeroFacturaContado.
        bool encontrado = false;
        LeeConfigImpresoraFiscal(encontrado);
        mImpresoraFiscal = encontrado;
        if (mImpresoraFiscal) InicializaControladorFiscal();
    });
    paso("LlenaTiposCpteTicket", [this] { LlenaTiposCpteTicket(); });
    // Gives the window a selected type for the steps that follow. PrimeroFacturaContado and
    // TCInicial may replace it.
    paso("PrimerTC", [this] { SeleccionaTC(0); });
    paso("PrimeroFacturaContado", [this] {
        if (!CfgEsSI(QStringLiteral("PrimeroFacturaContado"))) return;
        if (mImpresoraFiscal && !mSoloRemitos && !mRemitoTransferencia) {
            // Positions start at 0, so a type absent from the list falls back to the first entry.
            // With the codes PR, TK, TKFC the loop leaves tk = 1 and tkfc = 2.
            int tk = 0, tkfc = 0;
            for (int i = 0; i < CmbTC->ListCount(); ++i) {
                const QString c = voucher::CodigoEntrada(CmbTC->List(i));
                if (c.compare(QLatin1String("TK"), Qt::CaseInsensitive) == 0) tk = i;
                if (c.compare(QLatin1String("TKFC"), Qt::CaseInsensitive) == 0) tkfc = i;
            }
            const QString letras = gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), QStringLiteral("TK"),
                                                   QStringLiteral("LETRAS"), QStringLiteral("CODIGO"));
            // Letters configured for type TK select the TK entry; blank letters select TKFC.
            SeleccionaTC(letras.trimmed().isEmpty() ? tkfc : tk);
        } else {
            // Without a fiscal printer, or in a delivery-note mode, the second entry is taken when
            // the list has at least two. A shorter list falls back to the first.
            SeleccionaTC(CmbTC->ListCount() >= 2 ? 1 : 0);
        }
    });
    // Tab order, grids, saved layout.
    paso("ObtieneTabIndex", [this] { ObtieneTabIndex(true); });
    paso("ModificaDescArt", [this] { mModificaDescArt = CfgEsSI(QStringLiteral("ModificaDescArt")); });
    // The views give their models their widths before the grids are laid out.
    paso("Disposicion", [this] { ui::ApplyLayoutBeforeShow(this); });
    paso("InicializaGrids", [this] {
        mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                   MSFlexGrid4);
    });
    paso("CargaAnchoColumnasGrilla", [this] { CargaAnchoColumnasGrilla(); });
    paso("PreciosFinales", [this] {
        mPreciosFinales = CfgEsSI(QStringLiteral("PreciosFinales"));
        mPreciosFinalesPerc = CfgEsSI(QStringLiteral("PreciosFinalesPerc"));
        mPreciosFinalesNeto = CfgEsSI(QStringLiteral("PreciosFinalesNeto"));
    });
    paso("CargaConfiguracionFormulario", [this] { CargaConfiguracionFormulario(this, QString(), QString()); });
    paso("RutaImagenes", [this] { LeeRutaImagenes(); });
    // New-voucher reset.
    paso("inicializa", [this] { inicializa(); });
    // Caption for the work mode.
    paso("Titulo", [this] {
        // This is the base title, which a special mode below replaces. LeeModoTrabajo turns on at
        // most one of the three flags tested there, because their launch words exclude each other.
        QString titulo = (PEsModificacionCpte || mModificacionPedidos)
                             ? QStringLiteral("Modificacion - Consulta - Comprobantes de Ventas")
                             : QStringLiteral("Carga de Comprobantes de Ventas");
        if (mDevolucionProveedores) titulo = QStringLiteral("Carga de Comprobantes DEVOLUCION A PROVEEDORES");
        if (mDebitosProveedores) titulo = QStringLiteral("Carga de Comprobantes - DEBITOS A PROVEEDORES");
        if (mRemitosReparto) titulo = QStringLiteral("Carga de Comprobantes - REMITOS PARA REPARTO");
        setWindowTitle(titulo);
    });
    // Currency and perceptions.
    paso("Monedas", [this] {
        CargaComboMonedas(*CmbMoneda);
        // Uses isHidden, which reflects the combo's own state. isVisible would also be false
        // merely because the window is not yet on screen, and the label would vanish with it.
        lblMoneda->setVisible(!CmbMoneda->isHidden());
    });
    paso("MonedaVentas", [this] {
        if (!gUsaMultiplesMonedas) return;
        // The setting counts currencies from 1 and the combo from 0: "2" selects index 1. An empty
        // setting gives 0 - 1 = -1, and the current selection stays.
        const double posicion = vb::Val(Cfg(QStringLiteral("MonedaVentas"))) - 1;
        if (posicion >= 0) SeleccionaMoneda(vb::CInt(vb::Variant(posicion)));
    });
    paso("Percepciones", [this] { PctPercepciones->setVisible(EsAgenteRetPerc()); });
    // First voucher type, the named voucher, the user's rights.
    paso("TCInicial", [this] {
        // TCForzado is "FP" or "TKFC" when the command line marked its type with "*" or "#".
        // Without a mark the default type search decides.
        if (!Claves.TCForzado.isEmpty())
            SeleccionaTC(ObtieneIndexTC(Claves.TCForzado));
        else
            BuscaCpteDefault();
    });
    paso("CargaCpteLineaComando", [this] {
        if (mCpteLineaComando) CargaCpteLineaComando();
    });
    paso("DatosUsuario", [this] { DatosUsuario(); });
    // Check boxes, mark-up base, memory limit, launch words NP / loans / bonds.
    paso("ChkCodigoBarra", [this] { CargaConfiguracionFormulario(this, QString(), QStringLiteral("ChkCodigoBarra")); });
    paso("ChkLote", [this] {
        if (CfgEsNO(QStringLiteral("UsaNroLote"))) {
            ChkLote->hide();
        } else {
            ChkLote->show();
            CargaConfiguracionFormulario(this, QString(), QStringLiteral("CHKLOTE"));
        }
    });
    paso("PideSerie", [this] {
        // Runs after ChkLote on purpose of order: when series are requested the box ends up
        // visible and checked, even if UsaNroLote had just hidden it.
        if (!CfgEsSI(QStringLiteral("PideSerie"))) return;
        ChkLote->show();
        ChkLote->SetValue(ui::vbChecked);
    });
    paso("MarkUpBase", [this] {
        mMarkUpBase = CfgEsSI(QStringLiteral("MarkUpBase"));
        CargaConfiguracionFormulario(this, QString(), QStringLiteral("CHKMARCA"));
        mLimiteMemFac = EnteroDe(QStringLiteral("LimiteMemFac"));
    });
    paso("NotaPedido", [this] {
        if (gParametroAdicional.compare(QLatin1String("NP"), Qt::CaseInsensitive) != 0) return;
        SeleccionaTC(ObtieneIndexTC(QStringLiteral("NP")));
        // The key handler takes the key by reference, so it needs a variable. Sending Enter makes
        // the selected type go through the same path as when the operator confirms it.
        int tecla = ui::vbKeyReturn;
        CmbTC_KeyDown(tecla, 0);
    });
    paso("Comodato", [this] {
        const bool comodato = gParametroAdicional.compare(QLatin1String("EnComodato"), Qt::CaseInsensitive) == 0;
        const bool devolucion =
            gParametroAdicional.compare(QLatin1String("DevolucionEnComodato"), Qt::CaseInsensitive) == 0;
        // The two words are compared whole, so one launch matches at most one of them. A return
        // also counts as loan mode: it sets both mModoComodato and mDevolucionComodato.
        if (!comodato && !devolucion) return;
        mModoComodato = true;
        mDevolucionComodato = devolucion;
        const QString descripcion =
            devolucion ? QStringLiteral("Remito Dev. Comodato") : QStringLiteral("Remito Comodato");
        // Both kinds are delivery notes with code RM and differ only in description. The entry is
        // appended, so ListCount() - 1 is its position: in a list of six it becomes index 6.
        // Disabling the combo then keeps the operator from changing the type.
        CmbTC->AddItem(voucher::EntradaTC(descripcion, QStringLiteral("RM")));
        SeleccionaTC(CmbTC->ListCount() - 1);
        CmbTC->SetEnabled(false);
    });
    paso("NCBonos", [this] {
        if (gParametroAdicional.compare(QLatin1String("NCBONOS"), Qt::CaseInsensitive) == 0) CargaBonosRecepcionados();
    });
    // The launch's own work, point of sale, electronic service, closing texts.
    paso("DebitosAutomaticos", [this] { DebitosAutomaticos(); });
    paso("CargaCpteAplicado", [this] { CargaCpteAplicado(); });
    paso("ProcesaModoInvocacion", [this] { ProcesaModoInvocacion(); });
    paso("AvisosInicio", [this] { AvisosInicio(); });
    paso("TiposCpteLineaComando", [this] { TiposCpteLineaComando(); });
    paso("GuardaViaje", [this] { GuardaViaje(); });
    paso("ServidorTPV", [this] {
        ConexionServidorTPV();
        FinInicioPuntoVenta();
    });
    paso("UnegocioYServicio", [this] {
        CargarDescUnegocio(mPuntoVenta);
        VerificaServicioElectronico();
    });
    paso("DescuentoFinanciero", [this] {
        // Types the customer, the article "*" and the amount through the field and cell handlers.
        // It needs the grids initialised and must follow inicializa, which empties the window.
        if (Claves.EsDescuentoFinanciero) CargaLineaDescuentoFinanciero();
    });
    paso("MensajeMedio", [this] { MensajeMedio(QString()); });
    // The totals object hands this window to its totals window (the card surcharge line).
    paso("Totales", [this] { mTotales->Ventana = this; });

    // A step that ended the program (or ended the window's job) stops the start-up.
    vb::RunTrapped(pasos, [this] { return mFinPrograma || mCodigoSalida.has_value(); }, RespuestaErrorInicio);
}
