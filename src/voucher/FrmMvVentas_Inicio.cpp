// Start-up of the voucher window: the application start-up, the database version check, the
// station's operating date, the settings held by the window, the launch words and voucher keys,
// then the preparation of the first voucher in its fixed order, each step under the load trap.
#include "FrmMvVentas.h"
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
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include <QAction>
#include <QWidget>
#include <cmath>

namespace ModGlobal {
bool gModoPrueba = false;
// Text in dd/MM/yyyy form when the daily setting fills it; the load empties it first, so a station
// outside mode P starts with none.
QString gFechaOperativa;
// The same 100 is the fallback when the LenDescripcion setting reads as zero.
int16_t gLenDescripcion = 100;
// When true, ConciliaNCPE does not ask about amounts that differ.
bool gNDAuto = false;
}  // namespace ModGlobal

namespace {

using ModGlobal::Cfg;

// A setting equal to "SI" (letter case ignored, not trimmed).
bool EsSI(const QString& clave) { return Cfg(clave).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }
// Not the opposite of EsSI: a value that is neither SI nor NO fails both tests. Options that stay
// on unless refused are therefore read with this one.
bool EsNO(const QString& clave) { return Cfg(clave).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0; }

// The leading number of a setting, rounded half to even.
int16_t EnteroDe(const QString& clave) { return vb::CInt(vb::Variant(vb::Val(Cfg(clave)))); }

// Maker's support line shown under the company data.
const char* kTelefonoSoporte = "Soporte técnico";
const char* kWebSoporte = "www.orvoprima.example";

}  // namespace

// Runs one load step and tells Form_Load whether to go on: true moves to the next step, false ends
// the load. Only vb::VbError is handled here; another exception type leaves the function. Retry
// runs the whole step again from its first line, so whatever it did before failing is done a
// second time; keep steps small and repeatable.
bool FrmMvVentas::Paso(const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return true;
        } catch (const vb::VbError& e) {
            // The rest of the step is dropped along with the failing statement, so lines placed
            // after a picture or file access may not run.
            if (e.Number == 481 || e.Number == 53) return true;  // picture or file missing: go on
            const int r = UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("Form_Load"));
            if (r == ui::vbRetry) continue;
            // Ignore also resumes at the next step, not at the next statement of the failed one.
            if (r == ui::vbIgnore) return true;
            return false;
        }
    }
}

// Queues the steps as closures and runs them in the loop at the end, so nothing inside a step
// happens while the list is being built. Steps share no locals; what one finds out reaches the
// next through members and globals. The position in the list is therefore part of the logic: a
// step that reads Claves, Modo or mImpresoraFiscal must stay after the one that fills it.
void FrmMvVentas::Form_Load() {
    using namespace ModGlobal;
    mFinPrograma = false;
    std::vector<std::function<void()>> pasos;

    // 1-2: flags, then the application start-up (it ends the program without a connection).
    pasos.push_back([this] {
        mPrimeraActivacion = true;
        gModoPrueba = false;
        Claves.TCForzado.clear();
        mNPPrecargada = false;
    });
    pasos.push_back([this] {
        QString cadena;
        InicializaAplicacion(false, QString(), cadena, 3);
        // The loop tests this flag after each step, so without an open database the settings and
        // queries below are not reached.
        if (!gDB->gOpenFlag) mFinPrograma = true;
    });
    // 3-4: skin and the toolbar's hidden buttons.
    pasos.push_back([this] { AplicaSkin(this); });
    pasos.push_back([this] {
        UtilVq1->SetNuevoVisible(false);
        UtilVq1->SetBorrarVisible(false);
        UtilVq1->SetReporteVisible(false);
    });
    // 5: database version.
    pasos.push_back([this] {
        // The presence of this one column is taken as the sign of an up-to-date database.
        if (gDB->ExisteCampoDB(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("StockOferta"))) return;
        const int r = ui::MsgBox(QStringLiteral("Base de datos desactualizada, por favor comuniquese con el "
                                                "Administrador del sistema\n-Desea continuar"),
                                 ui::vbCritical | ui::vbYesNo, QStringLiteral("ATENCION"));
        if (r == ui::vbYes) {
            ui::MsgBox(QStringLiteral("Si continua probablemente no podra ver los precios, le recomendamos salir de "
                                      "esta opcion y comunicarse con el Administrador del sistema, Informar: Falta "
                                      "el campo StockOferta"));
            return;
        }
        // Set before the call so that the loop stops after this step even if TerminaPrograma
        // returns.
        mFinPrograma = true;
        TerminaPrograma();
    });
    // 6-9: grid editing, operating date of a point-of-sale station, business unit.
    pasos.push_back([this] { mHabilitaGridTPV = !EsNO(QStringLiteral("HabilitaGridTPV")); });
    pasos.push_back([] { gFechaOperativa.clear(); });
    pasos.push_back([this] {
        // The mode is looked up under a key built from the computer's name, so each station has
        // its own; only P, in either case, goes on to set a date.
        const QString clave = voucher::ClaveModoTpv(UtilSistema().NombreEquipo());
        if (Cfg(clave).trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) != 0) return;
        // The daily option takes the date from the server's clock and asks nothing; otherwise the
        // date window is shown.
        if (EsSI(QStringLiteral("FechaOperativaDiaria")))
            gFechaOperativa = FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
        else
            FrmFhOperativa_Show();
    });
    pasos.push_back([this] { mUNegocio = gUNegocio; });
    // 10-11: form set-up.
    pasos.push_back([this] { UtilTexto().PreparaFormulario(this, 0); });
    pasos.push_back([this] { ConfiguraFormulario(this); });
    // 12: budgets' validity and description width.
    pasos.push_back([this] {
        mVigenciaPresupuestos = EnteroDe(QStringLiteral("VigenciaPresupuestos"));
        // A text without a leading number also reads as zero, so it gets the 15 as well; a
        // validity of zero cannot be configured.
        if (mVigenciaPresupuestos == 0) mVigenciaPresupuestos = 15;
        gLenDescripcion = EnteroDe(QStringLiteral("LenDescripcion"));
        if (gLenDescripcion == 0) gLenDescripcion = 100;
    });
    // 13: company labels.
    pasos.push_back([this] {
        LblEmpresa[0]->SetCaption(Cfg(QStringLiteral("nombre")));
        LblEmpresa[1]->SetCaption(Cfg(QStringLiteral("calle")) + QLatin1Char(' ') + Cfg(QStringLiteral("numero")) +
                                  QLatin1Char(' ') + Cfg(QStringLiteral("localidad")) + QStringLiteral("\nTel:") +
                                  Cfg(QStringLiteral("telefono")));
        LblEmpresa[2]->SetCaption(QStringLiteral("Orvo Prima - Soluciones informaticas \n ") +
                                  QString::fromUtf8(kTelefonoSoporte) + QStringLiteral(" ¦ ") + QLatin1String(kWebSoporte));
    });
    // 14: settings held by the window.
    pasos.push_back([this] {
        mMostrarStockEnConsultas = EsSI(QStringLiteral("MostrarStockenConsultas"));
        gTipoEAN = Cfg(QStringLiteral("TIPOEAN"));
        gDecimalesEAN = Cfg(QStringLiteral("DECIMALESEAN")).trimmed();
        mFacturacionPedidosQuelan = EsSI(QStringLiteral("FacturacionPedidosQuelan"));
        mNPSinAprobar = EsSI(QStringLiteral("NPSinAprobar"));
        mNPPreparadas = EsSI(QStringLiteral("FacturaNPPreparadas"));
        mDescargaStockxReparto = EsSI(QStringLiteral("DescargaStockxReparto"));
        mMaestroArticuloCostoConIVA = EsSI(QStringLiteral("MaestroArticuloCostoConIVA"));
        mRevalorizaRemitos = EsSI(QStringLiteral("RevalorizaRemitos"));
        // The keys run from Stk_Nivel1 to Stk_Nivel4. An empty level becomes the number 0 while a
        // filled one keeps its text, so readers of these variants must accept both kinds.
        vb::Variant* niveles[] = {&mStkNivel1, &mStkNivel2, &mStkNivel3, &mStkNivel4};
        for (int i = 0; i < 4; ++i) {
            const QString v = Cfg(QStringLiteral("Stk_Nivel%1").arg(i + 1));
            *niveles[i] = v.isEmpty() ? vb::Variant(0) : vb::Variant(v);
        }
        mTransporteCombustibles = EsSI(QStringLiteral("TRANSPORTECOMBUSTIBLES"));
        mNoFacturaVencidos = EsSI(QStringLiteral("NoFacturaVencidos"));
        mMotivoStockDefault = Cfg(QStringLiteral("MOTIVOSTOCKDEFAULT")).trimmed();
        mAsignacionAutomaticaLoteING = EsSI(QStringLiteral("AsignacionAutomaticaDeLoteING"));
    });
    // 15: VAT perception rates, none for an exempt or final-consumer company.
    pasos.push_back([this] {
        if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7) {
            mPIVA = 0;
            mPIVAREC = 0;
            return;
        }
        mPIVA = UtilTexto().TextoACurrency(Cfg(QStringLiteral("PIVA"))).ToDouble();
        mPIVAREC = UtilTexto().TextoACurrency(Cfg(QStringLiteral("PIVAREC"))).ToDouble();
    });
    pasos.push_back([this] {
        ChkStockDeposito->SetValue(ui::vbUnchecked);
        if (EsSI(QStringLiteral("MuestraStockDeposito"))) ChkStockDeposito->SetValue(ui::vbChecked);
    });
    pasos.push_back([this] {
        QString usuario = gUsuarioLogeado;
        mModificaListaPrecios = PermisoModificaListaPrecios(usuario);
    });
    pasos.push_back([this] { mVistaCuentas = QStringLiteral("VT_ClientesVs"); });
    // Must come before the voucher keys are read, since LeeClavesCpte works on this text.
    pasos.push_back([this] { gLineaDeComando = LineaDeComandos(); });
    // 20: work-mode words.
    pasos.push_back([this] {
        Modo = voucher::LeeModoTrabajo(gParametroAdicional);
        mnuFacturasTr->setVisible(Modo.MuestraEntregas);
        // The button follows the same flag as the delivery menu. The array counts from zero, which
        // is why the tooltip for button 5 goes to index 4 below.
        BotonesCarga[7]->setVisible(Modo.MuestraEntregas);
        if (!Modo.TooltipBoton5.isEmpty()) BotonesCarga[4]->setToolTip(Modo.TooltipBoton5);
    });
    // 21: voucher keys of the command line.
    pasos.push_back([this] {
        // Replaces the whole structure, including the forced type cleared in the first step.
        Claves = voucher::LeeClavesCpte(gLineaDeComando, gParametroAdicional);
        // Kept apart from Claves because it is read again late in the load, to bring in the named
        // voucher, and by Form_Unload, which then only hides the window.
        mCpteLineaComando = Claves.mCpteLineaComando;
    });
    pasos.push_back([this] { mTablaActiva = QStringLiteral("V_MV_CPTE"); });
    pasos.push_back([this] {
        // The code is brought to four digits: 7 becomes 0007.
        if (mSoloNotasPedidoCD && VerificaCpteReposicion())
            mPuntoVenta = vb::Format(vb::Variant(Cfg(QStringLiteral("TPV_CODIGO"))), QStringLiteral("0000"));
    });
    pasos.push_back([this] { AbrirRecordset(); });
    pasos.push_back([this] {
        // Reads the same key as mNPPreparadas above; a change to that setting's name or meaning
        // has to reach both members.
        mFacturaNPPreparadas = EsSI(QStringLiteral("FacturaNPPreparadas"));
        mLimiteCreditoSoloAviso = EsSI(QStringLiteral("LimiteCreditoSoloAviso"));
        mPideLugarEntrega = EsSI(QStringLiteral("PideLugarEntrega"));
        mVendedorObligatorio = EsSI(QStringLiteral("VendedorObligatorio"));
        mListaObligatorio = EsSI(QStringLiteral("ListaObligatorio"));
        mPFValidaNumeroAlGrabar = EsSI(QStringLiteral("PFValidaNumeroAlGrabar"));
        mSoloPedidosPreparados = EsSI(QStringLiteral("V_SoloPedidosPreparados"));
        mRecargoTJTSinIVA = EsSI(QStringLiteral("cfgRecargoTJTSinIVA"));
    });
    pasos.push_back([this] {
        gUnegocioDestino.clear();
        mConsultaPorCodigo = EsSI(QStringLiteral("ConsultaPorCodigo"));
    });
    pasos.push_back([this] {
        // The word may stand anywhere in the parameter, unlike the launch words further down that
        // must match it whole. This step can only switch the flag on.
        if (gParametroAdicional.contains(QLatin1String("idform"), Qt::CaseInsensitive)) mSoloNotasPedidoCD = true;
    });

    // 28: voucher types around the fiscal printer, first type.
    pasos.push_back([this] { LlenaTiposCpte(); });
    pasos.push_back([this] {
        mNoFacturaSinStock = EsSI(QStringLiteral("NoFacturaSinStock"));
        mOTSinDescargaStock = true;
    });
    pasos.push_back([this] {
        bool encontrado = false;
        // The result comes back through the argument, and the controller is started only when a
        // printer configuration was found. The choice of the first type below depends on this
        // flag.
        LeeConfigImpresoraFiscal(encontrado);
        mImpresoraFiscal = encontrado;
        if (mImpresoraFiscal) InicializaControladorFiscal();
    });
    pasos.push_back([this] { LlenaTiposCpteTicket(); });
    pasos.push_back([this] { SeleccionaTC(0); });
    pasos.push_back([this] {
        if (!EsSI(QStringLiteral("PrimeroFacturaContado"))) return;
        if (mImpresoraFiscal && !mSoloRemitos && !mRemitoTransferencia) {
            // Zero is the fallback, so a type absent from the list selects the first entry. If a
            // code appears twice, the last one counts.
            int tk = 0, tkfc = 0;
            for (int i = 0; i < CmbTC->ListCount(); ++i) {
                const QString c = CodigoEntrada(CmbTC->List(i));
                if (c.compare(QLatin1String("TK"), Qt::CaseInsensitive) == 0) tk = i;
                if (c.compare(QLatin1String("TKFC"), Qt::CaseInsensitive) == 0) tkfc = i;
            }
            const QString letras = gDB->DatosTabla(QStringLiteral("V_TA_CPTE"), QStringLiteral("TK"),
                                                   QStringLiteral("LETRAS"), QStringLiteral("CODIGO"));
            // TK is chosen when its record has letters, TKFC when they are blank. In a list FC,
            // TK, TKFC that means index 1 with letters and index 2 without.
            SeleccionaTC(letras.trimmed().isEmpty() ? tkfc : tk);
        } else {
            // Without a usable fiscal printer the second entry is taken, or the first when the
            // list is shorter.
            SeleccionaTC(CmbTC->ListCount() >= 2 ? 1 : 0);
        }
    });
    // 29-33: tab order, grids, saved layout.
    pasos.push_back([this] { ObtieneTabIndex(true); });
    pasos.push_back([this] { mModificaDescArt = EsSI(QStringLiteral("ModificaDescArt")); });
    pasos.push_back([this] {
        mClsCmnCptes.InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                     MSFlexGrid4);
    });
    // The widths are loaded once InicializaGrids has set up the grids; Form_Unload saves them
    // again on closing.
    pasos.push_back([this] { CargaAnchoColumnasGrilla(); });
    pasos.push_back([this] {
        mPreciosFinales = EsSI(QStringLiteral("PreciosFinales"));
        mPreciosFinalesPerc = EsSI(QStringLiteral("PreciosFinalesPerc"));
        mPreciosFinalesNeto = EsSI(QStringLiteral("PreciosFinalesNeto"));
    });
    pasos.push_back([this] { CargaConfiguracionFormulario(this, QString(), QString()); });
    pasos.push_back([this] {
        mRutaImagenes = Cfg(QStringLiteral("RutaImagenes")).trimmed();
        if (mRutaImagenes.isEmpty()) mRutaImagenes = QStringLiteral("Imagenes\\ImagenesWeb\\");
    });
    // 34: new-voucher reset (its settings are read here until the reset reads them itself).
    pasos.push_back([this] {
        LeeOpcionesVentana();
        inicializa();
    });
    // 35: caption for the work mode.
    pasos.push_back([this] {
        QString titulo = (PEsModificacionCpte || mModificacionPedidos)
                             ? QStringLiteral("Modificacion - Consulta - Comprobantes de Zureri")
                             : QStringLiteral("Carga de Comprobantes de Zureri");
        // The tests are not exclusive and the last true one wins: delivery notes over supplier
        // debits, those over supplier returns, and each of them over the two general titles.
        if (mDevolucionProveedores) titulo = QStringLiteral("Carga de Comprobantes DEVOLUCION A PROVEEDORES");
        if (mDebitosProveedores) titulo = QStringLiteral("Carga de Comprobantes - DEBITOS A PROVEEDORES");
        if (mRemitosReparto) titulo = QStringLiteral("Carga de Comprobantes - REMITOS PARA REPARTO");
        setWindowTitle(titulo);
    });
    // 36: currency and perceptions.
    pasos.push_back([this] {
        CargaComboMonedas(*CmbMoneda);
        // isHidden tells whether the combo itself was hidden. isVisible would also be false while
        // the window is not yet on screen, and the label would vanish with it.
        lblMoneda->setVisible(!CmbMoneda->isHidden());
    });
    pasos.push_back([this] {
        if (!gUsaMultiplesMonedas) return;
        // The setting counts from one and the list from zero: 2 selects index 1, while an empty or
        // zero setting gives -1 and leaves the selection alone.
        const double posicion = vb::Val(Cfg(QStringLiteral("MonedaVentas"))) - 1;
        if (posicion >= 0) CmbMoneda->SetListIndex(vb::CInt(vb::Variant(posicion)));
    });
    pasos.push_back([this] { PctPercepciones->setVisible(EsAgenteRetPerc()); });
    // 37-39: first voucher type, the named voucher, the user's rights.
    pasos.push_back([this] {
        // A type forced by the launch keys takes precedence over the default search; either may
        // replace the selection made earlier in the load.
        if (!Claves.TCForzado.isEmpty())
            SeleccionaTC(ObtieneIndexTC(Claves.TCForzado));
        else
            BuscaCpteDefault();
    });
    pasos.push_back([this] {
        if (mCpteLineaComando) CargaCpteLineaComando();
    });
    pasos.push_back([this] { DatosUsuario(); });
    // 40: check boxes, mark-up base, memory limit, launch words NP / loans / bonds.
    pasos.push_back([this] { CargaConfiguracionFormulario(this, QString(), QStringLiteral("ChkCodigoBarra")); });
    pasos.push_back([this] {
        // Only an explicit NO hides the box, and its saved state is restored only when it is
        // shown.
        if (EsNO(QStringLiteral("UsaNroLote"))) {
            ChkLote->hide();
        } else {
            ChkLote->show();
            CargaConfiguracionFormulario(this, QString(), QStringLiteral("CHKLOTE"));
        }
    });
    pasos.push_back([this] {
        if (!EsSI(QStringLiteral("PideSerie"))) return;
        // Runs after the lot setting on purpose of order: asking for serial numbers shows and
        // ticks the box even if UsaNroLote hid it or the saved state was unticked.
        ChkLote->show();
        ChkLote->SetValue(ui::vbChecked);
    });
    pasos.push_back([this] {
        mMarkUpBase = EsSI(QStringLiteral("MarkUpBase"));
        CargaConfiguracionFormulario(this, QString(), QStringLiteral("CHKMARCA"));
        mLimiteMemFac = EnteroDe(QStringLiteral("LimiteMemFac"));
    });
    pasos.push_back([this] {
        if (gParametroAdicional.compare(QLatin1String("NP"), Qt::CaseInsensitive) != 0) return;
        SeleccionaTC(ObtieneIndexTC(QStringLiteral("NP")));
        int tecla = ui::vbKeyReturn;
        // Passes Return to the combo's key handler, as if the operator had confirmed the type by
        // hand.
        CmbTC_KeyDown(tecla, 0);
    });
    pasos.push_back([this] {
        // Whole-word comparisons, so the return word, which contains the other, does not set both.
        const bool comodato = gParametroAdicional.compare(QLatin1String("EnComodato"), Qt::CaseInsensitive) == 0;
        const bool devolucion =
            gParametroAdicional.compare(QLatin1String("DevolucionEnComodato"), Qt::CaseInsensitive) == 0;
        if (!comodato && !devolucion) return;
        mModoComodato = true;
        mDevolucionComodato = devolucion;
        // Both captions carry the code RM, so the code alone does not tell a loan from its return;
        // mDevolucionComodato does.
        CmbTC->AddItem(EntradaTC(devolucion ? QStringLiteral("Remito Dev. Comodato") : QStringLiteral("Remito Comodato"),
                                 QStringLiteral("RM")));
        // Selected by position, as the entry just added, and the combo is then locked so that the
        // operator cannot leave this type.
        SeleccionaTC(CmbTC->ListCount() - 1);
        CmbTC->SetEnabled(false);
    });
    pasos.push_back([this] {
        if (gParametroAdicional.compare(QLatin1String("NCBONOS"), Qt::CaseInsensitive) == 0) CargaBonosRecepcionados();
    });
    // 41-50: the launch's own work, point of sale, electronic service, closing texts.
    pasos.push_back([this] {
        // The word itself has 18 characters, so the automatic debits run only when something
        // follows it in the parameter; the bare word does not start them.
        if (mDebitosProveedores && gParametroAdicional.size() > 18 &&
            gParametroAdicional.startsWith(QLatin1String("DebitosProveedores"), Qt::CaseInsensitive))
            DebitosAutomaticos();
    });
    pasos.push_back([this] { CargaCpteAplicado(); });
    pasos.push_back([this] { ProcesaModoInvocacion(); });
    pasos.push_back([this] { AvisosInicio(); });
    pasos.push_back([this] { TiposCpteLineaComando(); });
    pasos.push_back([this] { GuardaViaje(); });
    pasos.push_back([this] {
        // Elsewhere the step ends here; on a point-of-sale server the sales point is configured
        // before the connection is made.
        if (!EsServidorTpv()) return;
        ConfiguraPuntoVentaTPV();
        ConexionServidorTPV();
    });
    pasos.push_back([this] {
        CargarDescUnegocio();
        VerificaServicioElectronico();
    });
    pasos.push_back([this] {
        if (Claves.EsDescuentoFinanciero) CargaLineaDescuentoFinanciero();
    });
    pasos.push_back([this] { MensajeMedio(QString()); });

    for (const auto& paso : pasos) {
        // An abort ends the load at once and leaves the remaining steps undone, with what earlier
        // steps set still in place.
        if (!Paso(paso)) return;
        // Checked after each step because a step that ends the program still returns normally, and
        // Paso reports it as a success.
        if (mFinPrograma) return;
    }
}
