// The new-voucher reset on the demo shop: a voucher left dirty comes back empty, the settings
// show and hide their controls and name the tabs, the station's INI toggles, the fixed date and
// customer, the operating date, and the reset's error trap.
#include "VoucherFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "support/CpteDePrueba.h"
#include "support/Shots.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_Inicializa.h"
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

using testenv::CpteDePrueba;

namespace {

// The window with the validator watched.
class VentanaReset : public FrmMvVentas {
public:
    // The name is noted before the base validation runs, so a box validated from inside another's
    // validation lands after the one that triggered it. ClienteFijoSoloDespuesDeGrabar relies on
    // that order.
    void CampoValida(ui::TextBox* Texto) override {
        validadas << Texto->DataField();
        FrmMvVentas::CampoValida(Texto);
    }
    // DataField names in the order their validation began. Nothing clears the list, so an empty
    // one means no box was validated through CampoValida since the window was built.
    QStringList validadas;
};

}  // namespace

// The values a reset reads from outside the window are process-wide globals, so the fixture sets
// them for each test. Each test builds its own window, after its scripted operator and usually
// after its settings.
class InicializaTest : public vouchertest::VoucherDbTest {
protected:
    // The base goes first, so the values assigned here are the ones the test body finds.
    void SetUp() override {
        VoucherDbTest::SetUp();
        // ConmutadoresDelIni builds its INI names from this value, for example
        // "CAJA1|OPERADORImpresionVentas".
        ModGlobal::gPcUsuario = "CAJA1|OPERADOR";
        ModGlobal::gTituloClientes.clear();
        ModGlobal::gTituloProveedores.clear();
        ModGlobal::gFechaOperativa.clear();
        // Padded to four characters; the unit label is expected to show it with its blanks.
        ModGlobal::gUNegocio = "   1";
    }
    // A date or ledger title left here would change the date and account that a later reset
    // proposes.
    void TearDown() override {
        ModGlobal::gFechaOperativa.clear();
        ModGlobal::gTituloClientes.clear();
        ModGlobal::gTituloProveedores.clear();
        VoucherDbTest::TearDown();
    }
    // The list must be filled before entry 0 can be selected. The window title and the type code
    // that the reset works with come from that entry.
    static void Prepara(FrmMvVentas& w) {
        w.LlenaTiposCpte();
        w.SeleccionaTC(0);
    }
    // Uses the server's clock, as the voucher's date does. Callers compare it as a prefix, because
    // the FECHA box may hold more text after the day.
    static QString Hoy() { return ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"); }
};

// State is first moved away from its reset value, so a field the reset skipped shows up instead of
// passing on its constructed default. mCuentaAnterior is the deliberate exception: it has to
// survive.
TEST_F(InicializaTest, UnComprobanteSucioVuelveAVacio) {
    testenv::GtestOperator op;
    VentanaReset w;
    Prepara(w);
    // The widths are a list split by bars, counted from column 0: "0|300|" gives column 0 a width
    // of 0 and column 1 a width of 300. It must be stored before the reset, which applies it to
    // the grid.
    ModGlobal::GrabaCfg("CFG_GridArt_" + ModGlobal::gUsuarioLogeado, vb::Variant(QString()), "0|300|");
    CpteDePrueba().Encabezado("CUENTA", "3").Encabezado("Nombre", "Juan").Encabezado("NUMERO", "12").Aplica(w);
    w.mEsAlta = w.mBaja = w.mModificacion = true;
    w.mAnalizandoPresentacion = w.mCargadoDesdeSeleccion = w.mCargadoDesdePendientes = w.mDetalleCargado = true;
    w.mCargadoDesdeRemitos = w.mCargadoDesdePedido = w.mEncabezadoBloqueado = w.mCuentaEsProveedor = true;
    w.mValidoNotaPedido = w.mPedidoBloqueado = w.mCreditoExcedido = w.mEsSolicitudCredito = true;
    w.mActualizandoGrilla = true;
    w.mScCuotas = 6;
    w.mClaveNCIngresada = "clave";
    w.mSaldoObtenido = "1500";
    w.mSaldoCuenta = vb::Currency::FromDouble(1500);
    w.mLimiteCredito = vb::Currency::FromDouble(9000);
    w.mMotivoAutorizacion = "02";
    w.mPorcDescuento1 = w.mPorcDescuento4 = 10;
    w.mAlicIVANCPE = 21;
    w.mMonedaCpte = "2";
    w.mCotizacionCpte = vb::Currency::FromDouble(1000);
    w.mLugarEntrega = w.mFechaEntrega = w.mChofer = w.mCertificadoAvance = w.mCuentaPrincipal = "x";
    w.mZonaCliente = vb::Variant(3);
    w.mVentaContado = false;
    // Differs from the account "3" in the header, so a reset that wrongly copied the account would
    // leave "3" here and be caught.
    w.mCuentaAnterior = "2";
    w.TxtAux1->SetText("1001");
    w.TxtAux1->SetBackColor(ui::vbCyan);
    w.LblDescAux->SetCaption("Yerba");
    w.lblDescVencimiento->SetCaption("01/01/2024");
    w.LblTotal->SetCaption("1.500,00");
    w.ChkServiciosExentos->SetValue(ui::vbChecked);
    w.CmdSaldo->setText("1500");
    w.UtilVq1->SetLibre(false);
    w.MnuImportar->setEnabled(false);
    w.ChkMiPymeRechazado->SetVisible(true);
    w.LblClasificacion->SetBackColor(ui::vbRed);

    w.inicializa();
    EXPECT_FALSE(w.mEsAlta || w.mBaja || w.mModificacion || w.mAnalizandoPresentacion || w.mCargadoDesdeSeleccion);
    EXPECT_FALSE(w.mCargadoDesdePendientes || w.mDetalleCargado || w.mCargadoDesdeRemitos || w.mCargadoDesdePedido);
    EXPECT_FALSE(w.mEncabezadoBloqueado || w.mCuentaEsProveedor || w.mValidoNotaPedido || w.mPedidoBloqueado);
    EXPECT_FALSE(w.mCreditoExcedido || w.mEsSolicitudCredito || w.mActualizandoGrilla);
    EXPECT_EQ(w.mScCuotas, 0);
    EXPECT_EQ(w.mClaveNCIngresada, "");
    // The balance text goes back to a marker and not to zero, which keeps a balance never fetched
    // apart from one that is really nil. The amount in mSaldoCuenta does go to zero.
    EXPECT_EQ(w.mSaldoObtenido, "No Obtenido");
    EXPECT_EQ(w.mSaldoCuenta, vb::Currency());
    EXPECT_EQ(w.mLimiteCredito, vb::Currency());
    EXPECT_EQ(w.mMotivoAutorizacion, "");
    // Untouched, the three would add up to 10 + 10 + 21 = 41; a single one left over would give 10
    // or 21.
    EXPECT_EQ(w.mPorcDescuento1 + w.mPorcDescuento4 + w.mAlicIVANCPE, 0);
    EXPECT_EQ(w.mMonedaCpte, "0");  // the demo works in one currency: the list is empty
    EXPECT_EQ(w.mCotizacionCpte, vb::Currency());
    // The joined text is empty only if each of the five strings is.
    EXPECT_EQ(w.mLugarEntrega + w.mFechaEntrega + w.mChofer + w.mCertificadoAvance + w.mCuentaPrincipal, "");
    EXPECT_EQ(w.mZonaCliente.toString(), "");
    EXPECT_TRUE(w.mVentaContado);
    EXPECT_EQ(w.mCuentaAnterior, "2");  // taken only after a save
    EXPECT_EQ(w.mFechaAnterior, "");
    // The header is empty but for what the reset proposes.
    EXPECT_EQ(w.Campo("Nombre")->Text(), "");
    // The number typed earlier must go, or the next voucher would start with the previous one's
    // number.
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "");
    // The deposit is proposed, not blanked, so a new voucher starts with one already chosen.
    EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "1");
    EXPECT_TRUE(w.Campo("FECHA")->Text().startsWith(Hoy()));
    EXPECT_EQ(w.TxtCliente->Text(), "...");
    EXPECT_EQ(w.TxtAux1->Text(), "");
    EXPECT_EQ(w.TxtAux1->BackColor(), ui::vbWhite);
    EXPECT_EQ(w.TxtAux1->ForeColor(), ui::vbBlack);
    EXPECT_EQ(w.LblDescAux->Caption(), "");
    EXPECT_EQ(w.lblDescVencimiento->Caption(), "");
    EXPECT_EQ(w.LblTotal->Caption(), "0,00");
    EXPECT_EQ(w.CmdSaldo->text(), "0,00");   // regional, as the balance itself shows
    EXPECT_EQ(w.LblMsj->Caption(), "...");
    EXPECT_EQ(w.lblTC->Caption(), "...");
    EXPECT_EQ(w.LblUneg->Caption(), "   1");
    EXPECT_EQ(w.ChkServiciosExentos->Value(), ui::vbUnchecked);
    EXPECT_TRUE(w.UtilVq1->Libre());
    EXPECT_TRUE(w.MnuImportar->isEnabled());
    EXPECT_FALSE(w.ChkMiPymeRechazado->Visible());
    EXPECT_EQ(w.LblClasificacion->BackColor(), ui::vbButtonFace);
    // The title is the fixed caption, 25 blanks and the description of the selected type, which is
    // the invoice at entry 0.
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes" + QString(25, ' ') + "FACTURA");
    // The window is never shown here, so hasFocus would be false. focusWidget still tells which
    // child the focus was given to.
    EXPECT_EQ(w.focusWidget(), w.CmbTC);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    // Waiting for the account: the header closed but for the account and the rights.
    EXPECT_TRUE(w.Campo("CUENTA")->Enabled());
    EXPECT_FALSE(w.Campo("Nombre")->Enabled());
    // ClickFocus takes the box out of the Tab order but leaves it reachable with the mouse.
    EXPECT_EQ(w.Campo("PorcRecargo")->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(1), 300);   // the user's saved width, over the layout's
    // The reset fills and clears boxes without running their validation, since this is a new
    // voucher and not the one that follows a save.
    EXPECT_TRUE(w.validadas.isEmpty());
}

// mTotales is built on first use through its arrow operator, so Exists must be asked before
// anything touches it. The same object then lives through the reset, which zeroes some of its
// amounts and keeps others.
TEST_F(InicializaTest, ElObjetoDeTotalesSeCreaAlUsarloYVuelveACero) {
    testenv::GtestOperator op;
    VentanaReset w;
    EXPECT_FALSE(w.mTotales.Exists());
    Prepara(w);
    w.mTotales->mTotal = vb::Currency::FromDouble(121);
    w.mTotales->mTotalCobrado = vb::Currency::FromDouble(100);
    // Written after the totals object already exists, so the 27 found in it later shows that the
    // rate is read again and not kept from its creation.
    Config("PIVA", "27");
    w.inicializa();
    EXPECT_EQ(w.mTotales->mTotal, vb::Currency());
    // The collected amount outlives the reset while the total does not. Code that needs it at zero
    // must clear it separately.
    EXPECT_EQ(w.mTotales->mTotalCobrado, vb::Currency::FromDouble(100));
    EXPECT_EQ(w.mTotales->gAlicIVA, 27);
    // The running total's panels close the status bar, the amount last.
    const int n = w.StatB->Count();
    // Panels count from 1, so Panel(n) is the last one. With at least 9 panels, n - 3 is 6 or more
    // and the four closing panels cannot overlap the stock panel at 5.
    ASSERT_GE(n, 9);
    EXPECT_EQ(w.StatB->Panel(5)->Key(), "Stock");
    EXPECT_EQ(w.StatB->Panel(n - 3)->Key(), "M3");
    EXPECT_EQ(w.StatB->Panel(n - 2)->Key(), "BL");
    EXPECT_EQ(w.StatB->Panel(n - 1)->Key(), "KG");
    EXPECT_EQ(w.StatB->Panel(n)->Key(), "TOTAL");
    w.mTotales->mTotalKG = vb::Currency::FromDouble(12.5);
    const QString stock = w.StatB->Panel(5)->Text();   // the current line's, from the article grid
    // One call refreshes several places: the last panel shows 1500,00 without a thousands
    // separator, the label shows 1.500,00 with it, and the weight panel is rewritten from
    // mTotalKG, 12.5 becoming "KG: 12,50". The stock panel must stay as it was.
    w.mTotales->MuestraImporte("1500", w.StatB, w.LblTotal);
    EXPECT_EQ(w.StatB->Panel(n)->Text(), "1500,00");
    EXPECT_EQ(w.StatB->Panel(n - 1)->Text(), "KG: 12,50");
    EXPECT_EQ(w.StatB->Panel(5)->Text(), stock);
    EXPECT_EQ(w.LblTotal->Caption(), "1.500,00");
    w.resize(1280, 800);
    w.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-total", false));
}

// The affirmative value is written both as "Si" and as "SI", and both must count as yes.
TEST_F(InicializaTest, LaConfiguracionMuestraOcultaYNombra) {
    testenv::GtestOperator op;
    for (const char* clave : {"UsaItemDevoluciones", "PideOrdenDeCompraFC", "UsaListasDePrecios", "PideNroReparto",
                              "NoHabilitaPREnVentas", "UsaSucursalCliente", "UsaListasDePreciosProveedores",
                              "ConsultaArticulosSelectiva", "NoUsaServicios", "PideSerie", "AsignacionAutomaticaDeLote"})
        Config(clave, "Si");
    Config("UsaObservacionesVentas", "SI");
    // Tab names are trimmed and put in title case: this one must come out as "Artículos Del
    // Mostrador", accent included, and "otros" as "Otros".
    Config("SolapaArticulos", "  ARTÍCULOS DEL MOSTRADOR ");
    Config("SolapaOConceptos", "otros");
    Config("NombreClases", "Categoría");
    Config("HabilitaGridTPV", "NO");
    VentanaReset w;
    Prepara(w);
    w.mHabilitaGridTPV = false;
    // Starts on the tab that the settings will hide, so the reset has to move the selection to tab
    // 1 instead of leaving it on a hidden page.
    w.SSTab1->setCurrentIndex(0);
    w.inicializa();
    EXPECT_TRUE(w.lblDevoluciones->Visible());
    EXPECT_TRUE(w.Campo("Devoluciones")->Visible());
    EXPECT_TRUE(w.lblOC->Visible());
    EXPECT_TRUE(w.Campo("NroComprobanteAsociado")->Visible());
    EXPECT_TRUE(w.Campo("IDLISTA")->Visible());
    // With the window unshown, isVisible would be false for any child widget; isHidden reads the
    // widget's own flag.
    EXPECT_FALSE(w.CmdLista->isHidden());
    EXPECT_TRUE(w.Titulo("idlista")->Visible());
    EXPECT_TRUE(w.txtReparto->Visible());
    EXPECT_TRUE(w.mPideNroReparto);
    EXPECT_FALSE(w.BotonesCarga[0]->isVisible());
    EXPECT_TRUE(w.BotonesCarga[1]->isVisible());
    EXPECT_TRUE(w.Campo("SucursalCuenta")->Enabled());
    EXPECT_TRUE(w.MenuTipoConsulta[2]->isVisible());
    EXPECT_FALSE(w.FrmObserv->isHidden());
    EXPECT_EQ(w.TagTipoConsulta, "NAA");  // the INI entry's default replaces "MP"
    EXPECT_TRUE(w.ChkLote->Visible());
    EXPECT_EQ(w.ChkLote->Value(), ui::vbChecked);
    EXPECT_EQ(w.ChkCodigoBarra->Value(), ui::vbChecked);
    EXPECT_EQ(w.Titulo("NombreClases")->Caption(), QString::fromUtf8("Categoría"));
    EXPECT_FALSE(w.SSTab1->isTabVisible(0));
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);  // the first visible tab
    EXPECT_EQ(w.SSTab1->tabText(0), "Detalle De Servicios");
    EXPECT_EQ(w.SSTab1->tabText(1), QString::fromUtf8("Artículos Del Mostrador"));
    EXPECT_EQ(w.SSTab1->tabText(2), "Otros");
    // The heading inside each page repeats its tab's text, also for the hidden tab 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.lblEncabezadoTAB[static_cast<size_t>(i)]->Caption(), w.SSTab1->tabText(i));
}

// The rows are deleted, not set to a negative, so what is checked is how the reset behaves when a
// setting is absent.
TEST_F(InicializaTest, SinConfiguracion) {
    testenv::GtestOperator op;
    for (const char* clave : {"UsaItemDevoluciones", "UsaListasDePrecios", "NombreClases", "PideNroReparto"})
        Sql(QString("DELETE FROM TA_CONFIGURACION WHERE Clave = '%1'").arg(QString(clave).toUpper()));
    // Asserted because the last check depends on it: with the entry present the tag is "CT", where
    // the previous test gets the default "NAA".
    ASSERT_TRUE(UtilIni().Escribe("ZM000pr.INI", "TipoConsulta", "TipoConsultaFacturador", "CT"));
    VentanaReset w;
    Prepara(w);
    w.inicializa();
    EXPECT_FALSE(w.lblDevoluciones->Visible());
    EXPECT_FALSE(w.Campo("IDLISTA")->Visible());
    EXPECT_FALSE(w.Titulo("IDLista")->Visible());
    EXPECT_FALSE(w.txtReparto->Visible());
    EXPECT_EQ(w.Titulo("NombreClases")->Caption(), "Clase Precio");
    EXPECT_EQ(w.SSTab1->tabText(1), QString::fromUtf8("Detalle De Artículos"));
    EXPECT_EQ(w.TagTipoConsulta, "CT");
}

TEST_F(InicializaTest, ConmutadoresDelIni) {
    testenv::GtestOperator op;
    const QString impresion = ModGlobal::gPcUsuario + "ImpresionVentas";
    const QString mensaje = ModGlobal::gPcUsuario + "MensajeVentas";
    VentanaReset w;
    Prepara(w);
    // antes is the state both toggles start from; imprime and avisa are the states expected of
    // toggles 0 and 4. Starting from on, a value of 0 must switch off, while 2 must leave the
    // toggle on. "0.6" counts as 1, so the value is rounded, not cut.
    struct Caso {
        const char* impresion;  // nullptr: no entry
        const char* mensaje;
        bool antes;
        bool imprime;
        bool avisa;
    } casos[] = {
        {"1", "0", false, true, false},
        {nullptr, nullptr, true, false, false},  // a missing entry is 0
        {"2", "si", true, true, false},          // 2 leaves it; a text reads 0
        {" 1 ", "0.6", false, true, true},       // the whole number of the value
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresion ? c.impresion : "-");
        UtilIni ini;
        ini.Escribe("ZM000pr.INI", impresion, "FC", c.impresion ? c.impresion : "");
        ini.Escribe("ZM000pr.INI", mensaje, "FC", c.mensaje ? c.mensaje : "");
        // One window serves all the cases, so the starting state is forced each time. Otherwise
        // the third case, whose 2 keeps the current state, would inherit the off left by the
        // second.
        w.BotonesImp[0]->setChecked(c.antes);
        w.BotonesImp[4]->setChecked(c.antes);
        w.inicializa();
        EXPECT_EQ(w.BotonesImp[0]->isChecked(), c.imprime);
        EXPECT_EQ(w.BotonesImp[4]->isChecked(), c.avisa);
    }
}

// Toggle 1 keeps the typed date across resets. Text that is not a date falls back to today, and
// the operating date wins even over a valid kept one.
TEST_F(InicializaTest, FechaFijaYFechaOperativa) {
    testenv::GtestOperator op;
    VentanaReset w;
    Prepara(w);
    w.BotonesImp[1]->setChecked(true);
    w.Campo("FECHA")->SetText("01/03/2024");
    w.inicializa();
    EXPECT_EQ(w.Campo("FECHA")->Text(), "01/03/2024");
    w.Campo("FECHA")->SetText("no es fecha");
    w.inicializa();
    EXPECT_TRUE(w.Campo("FECHA")->Text().startsWith(Hoy()));
    w.Campo("FECHA")->SetText("01/03/2024");
    ModGlobal::gFechaOperativa = "05/03/2024";
    w.inicializa();
    EXPECT_EQ(w.Campo("FECHA")->Text(), "05/03/2024");
    EXPECT_TRUE(w.BotonesImp[1]->isChecked());  // the reset keeps the toggle
}

TEST_F(InicializaTest, ClienteFijoSoloDespuesDeGrabar) {
    // Done before the window exists, so that it starts with the condition box open; a closed box
    // could not take the focus checked later.
    Sql("UPDATE TA_USUARIOS SET CONDICIONVENTA = 1 WHERE NOMBRE = 'cajero'");  // the sale condition is open
    testenv::GtestOperator op;
    // The blanks around the title are there to be trimmed: the account box must receive "1.1".
    ModGlobal::gTituloClientes = " 1.1 ";
    VentanaReset w;
    Prepara(w);
    w.BotonesImp[2]->setChecked(true);
    w.Campo("CUENTA")->SetText("3");
    w.inicializa();  // a new voucher, not a save
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "1.1");
    // The caret stands after the third character, at the end of "1.1", so the operator goes on
    // typing the account from there.
    EXPECT_EQ(w.Campo("CUENTA")->SelStart(), 3);
    EXPECT_TRUE(w.validadas.isEmpty());
    w.Campo("CUENTA")->SetText("3");
    // Marks the reset as the one after a save. Only then does the customer toggle keep the account
    // "3", remember it in mCuentaAnterior and validate it; the earlier reset replaced the same "3"
    // with the ledger title.
    w.mGrabando = true;
    w.inicializa();
    EXPECT_EQ(w.mCuentaAnterior, "3");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "3");
    // The account box is validated; its sale condition validates the seller box in turn.
    EXPECT_EQ(w.validadas, (QStringList{"CUENTA", "IdVendedor"}));
    EXPECT_EQ(w.focusWidget(), w.Campo("IDCOND_CPRA_VTA"));
    // Supplier modes start the account with the suppliers' ledger title.
    w.mGrabando = false;
    // The customers' title is still set, so getting "2.1.1" shows that the mode chooses between
    // the two titles. mGrabando had to be off again, since a reset after a save keeps the account.
    w.mDebitosProveedores = true;
    ModGlobal::gTituloProveedores = "2.1.1";
    w.inicializa();
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "2.1.1");
}

TEST_F(InicializaTest, PedidosAlCentroDeDistribucion) {
    testenv::GtestOperator op;
    Config("CuentaCtroDist", "5");
    VentanaReset w;
    // The mode must be set before the list is filled: it makes entry 0 an NP, where the other
    // tests get the invoice.
    w.mSoloNotasPedidoCD = true;
    w.LlenaTiposCpte();
    w.SeleccionaTC(0);
    ASSERT_EQ(w.FNTC(), "NP");
    w.inicializa();
    // The caption stays; the account gets the ledger title back; the account was the centre's
    // only while the header was laid out, so the replenishment button is off.
    EXPECT_EQ(w.windowTitle(), "Nota de Pedido a: ");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "");
    EXPECT_FALSE(w.BotonPedidos("Reposicion")->isEnabled());
    // The ledger title now equals the distribution centre's account, 5, and the reset ends with
    // the fixed date and fixed customer toggles on.
    ModGlobal::gTituloClientes = "5";
    w.inicializa();
    EXPECT_TRUE(w.BotonesImp[1]->isChecked());
    EXPECT_TRUE(w.BotonesImp[2]->isChecked());
}

// The title is taken from what follows the code in the list entry. "FC" has nothing after it, so
// the title must be emptied, not keep "anterior", and the short text must not stop the reset.
TEST_F(InicializaTest, UnaEntradaMasCortaQueSuCodigoDejaElTituloVacio) {
    testenv::GtestOperator op;
    VentanaReset w;
    w.CmbTC->AddItem("FC");
    w.CmbTC->SetListIndex(0);
    w.setWindowTitle("anterior");
    w.inicializa();
    EXPECT_EQ(w.windowTitle(), "");
    EXPECT_EQ(w.LblTotal->Caption(), "0,00");  // the rest of the reset ran
}

TEST_F(InicializaTest, LaTrampaDeErrores) {
    // The step's body is empty because only the answer to an error is examined; the name stands
    // for the step that failed.
    const vb::TrappedStep paso{QStringLiteral("Grillas"), [] {}};
    for (long numero : {481L, 53L, 5L})
        EXPECT_EQ(voucher::RespuestaErrorReset(vb::VbError(numero, "falla de prueba"), paso), vb::TrapIgnore) << numero;
    // Another error asks the operator, whose answer the reset follows.
    for (int respuesta : {vb::TrapRetry, vb::TrapAbort, vb::TrapIgnore}) {
        // A new operator for each answer, so the scripted box and LastSeen belong to this round
        // alone.
        testenv::GtestOperator op;
        op.ExpectMsgBox(respuesta, "falla de prueba");
        EXPECT_EQ(voucher::RespuestaErrorReset(vb::VbError(91, "falla de prueba"), paso), respuesta);
        EXPECT_TRUE(op.LastSeen().title.contains("Inicializa"));
    }
}
