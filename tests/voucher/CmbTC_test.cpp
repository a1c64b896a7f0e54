// The voucher-type choice: the caption, the station's print and message toggles per base code,
// the "Recomendado Por" caption of orders, the list's keys, the lookup of an entry by code and
// the station's default type.
#include "VoucherFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include "common/UtilSistema.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QAction>
#include <QTest>
#include <QApplication>

using voucher::EntradaTC;

// Drives the voucher-type list of a real FrmMvVentas window against the demo database and the
// station's ini file. Settings are written first, then a window is built and its list filled, and
// a type is chosen by passing the index from ObtieneIndexTC to SeleccionaTC. The checks read the
// window's own state afterwards: title, toggles, header fields, captions, focus. Ini sections
// depend on the station and user string in gPcUsuario, which SetUp fixes for each test.
class TipoCpteFixture : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gPcUsuario = "CAJA1|OPERADOR";
    }
    // The section is gPcUsuario followed directly by seccion, for example
    // "CAJA1|OPERADORMensajeVentas". A failed ASSERT_TRUE returns only from this helper; the
    // calling test runs on.
    static void Ini(const QString& seccion, const QString& clave, const QString& valor) {
        ASSERT_TRUE(UtilIni().Escribe("ZM000pr.INI", ModGlobal::gPcUsuario + seccion, clave, valor));
    }
    // The full list of the demo shop, as the start-up fills it.
    static void Llena(FrmMvVentas& w) {
        w.LlenaTiposCpte();
        w.LlenaTiposCpteTicket();
    }
};

class CmbTCClickTest : public TipoCpteFixture {};
class CmbTCKeyDownTest : public TipoCpteFixture {};
class ObtieneIndexTCTest : public TipoCpteFixture {};
class BuscaCpteDefaultTest : public TipoCpteFixture {};

TEST_F(CmbTCClickTest, TituloYConmutadoresPorCodigoBase) {
    testenv::GtestOperator op;
    // The keys use the base code FC while the type chosen below is FC-C, so the lookup has to drop
    // the suffix.
    Ini("ImpresionVentas", "FC", "1");
    Ini("MensajeVentas", "FC", "0");
    Ini("MensajeVentas", "NC", "7");  // not a button value: the toggle stays
    FrmMvVentas w;
    Llena(w);
    // Pressed beforehand so that the stored "0" has something to release; otherwise the check
    // below would pass without the key being read.
    w.BotonesImp[4]->setChecked(true);
    w.SeleccionaTC(w.ObtieneIndexTC("FC-C"));
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes" + QString(25, ' ') + "FACTURA CONTADO");
    EXPECT_TRUE(w.BotonesImp[0]->isChecked());
    EXPECT_FALSE(w.BotonesImp[4]->isChecked());
    EXPECT_EQ(w.mLineasAnteriores, 0);

    // Both values are set away from their resting state: the toggle must survive the "7", and the
    // line count must visibly return to 0.
    w.BotonesImp[4]->setChecked(true);
    w.mLineasAnteriores = 3;
    w.SeleccionaTC(w.ObtieneIndexTC("NC"));
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes" + QString(25, ' ') + QString::fromUtf8("NOTA DE CRÉDITO"));
    EXPECT_FALSE(w.BotonesImp[0]->isChecked());  // no NC key: released
    EXPECT_TRUE(w.BotonesImp[4]->isChecked());
    EXPECT_EQ(w.mLineasAnteriores, 0);
    // The header follows the type: an applied voucher for the credit note.
    EXPECT_TRUE(w.Campo("AP_NUMERO")->Enabled());
    EXPECT_FALSE(w.UtilVq1->ConsultaHabilitada());

    w.mModificacionFacturas = true;
    w.SeleccionaTC(w.ObtieneIndexTC("FC-C"));
    EXPECT_EQ(w.windowTitle(), "MODIFICACION de Comprobantes" + QString(25, ' ') + "FACTURA CONTADO");
    EXPECT_FALSE(w.Campo("AP_NUMERO")->Enabled());
}

TEST_F(CmbTCClickTest, RecomendadoPorEnPedidos) {
    testenv::GtestOperator op;
    Config("valida_recomendadopor_NP", " si ");
    FrmMvVentas w;
    Llena(w);
    // A marker text: FC must leave it alone, and NP must replace it.
    w.lblTituloRecomendadoPor->SetCaption("x");
    w.SeleccionaTC(w.ObtieneIndexTC("FC"));
    EXPECT_EQ(w.lblTituloRecomendadoPor->Caption(), "x");
    w.SeleccionaTC(w.ObtieneIndexTC("NP"));
    EXPECT_EQ(w.lblTituloRecomendadoPor->Caption(), "Recomendado Por");
    w.SeleccionaTC(w.ObtieneIndexTC("RM"));
    EXPECT_EQ(w.lblTituloRecomendadoPor->Caption(), "Recomendado Por");
}

TEST_F(CmbTCKeyDownTest, TeclasDeLaLista) {
    FrmMvVentas w;
    struct Caso {
        int tecla;
        // The value the handler leaves in the key, which it takes by reference: 0 cancels it,
        // arrows pass unchanged, and Delete and Backspace turn into Left.
        int queda;
    } casos[] = {{ui::vbKeyA, 0},    {ui::vbKey5, 0},         {ui::vbKeyF3, 0},     {ui::vbKeyLeft, ui::vbKeyLeft},
                 {ui::vbKeyUp, ui::vbKeyUp}, {ui::vbKeyRight, ui::vbKeyRight}, {ui::vbKeyDown, ui::vbKeyDown},
                 {ui::vbKeyDelete, ui::vbKeyLeft}, {ui::vbKeyBack, ui::vbKeyLeft}};
    for (const Caso& c : casos) {
        int tecla = c.tecla;
        w.CmbTC_KeyDown(tecla, 0);
        EXPECT_EQ(tecla, c.queda) << c.tecla;
    }
    int ascii = ui::vbKeyBack;
    w.CmbTC_KeyPress(ascii);
    EXPECT_EQ(ascii, 0);
    // Letters pass here although KeyDown cancels them; only Backspace is zeroed in both tests'
    // sense of the typed character.
    ascii = 'a';
    w.CmbTC_KeyPress(ascii);
    EXPECT_EQ(ascii, 'a');
    // Enter moves on to the next control of the tab sequence.
    w.CmbTC->setFocus();
    int enter = ui::vbKeyReturn;
    // A disabled control cannot take the focus, so the expected target is enabled first.
    w.Campo("SUCURSAL")->SetEnabled(true);
    w.CmbTC_KeyDown(enter, 0);
    EXPECT_EQ(enter, 0);
    // The window is never shown, so the check asks the window for its focus child instead of
    // asking the application.
    EXPECT_EQ(w.focusWidget(), w.Campo("SUCURSAL"));
}

// Enter on the type reaches the customer box with the final consumer the layout put there
// selected, so the customer code typed next replaces it instead of being appended to it.
TEST_F(CmbTCKeyDownTest, EnterLlegaAlClienteConElConsumidorSeleccionado) {
    testenv::GtestOperator op;
    Config("CuentaConsunmidorFinal", "1");
    FrmMvVentas w;
    Llena(w);
    w.SeleccionaTC(w.ObtieneIndexTC("TK"));
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->SetEnabled(true);
    cuenta->SetText(QString());
    // Application-wide focus exists only in an active window, hence the show, the activation and
    // the wait.
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.CmbTC->setFocus();
    QCoreApplication::processEvents();
    int enter = ui::vbKeyReturn;
    w.CmbTC_KeyDown(enter, 0);
    QCoreApplication::processEvents();
    auto* caja = qobject_cast<ui::TextBox*>(QApplication::focusWidget());
    ASSERT_NE(caja, nullptr);
    // An empty box would equal its empty selection, and the next check would pass without proving
    // anything.
    ASSERT_FALSE(caja->text().isEmpty()) << caja->DataField().toStdString();
    EXPECT_EQ(caja->selectedText(), caja->text()) << caja->DataField().toStdString();
}

TEST_F(ObtieneIndexTCTest, PrimeraEntradaDelCodigo) {
    FrmMvVentas w;
    for (auto [d, c] : {std::pair{"Factura", "FC"}, {"Nota de Crédito", "NC"}, {"Factura por Cuenta y Orden", "FC"},
                        {"E-Factura", "EFC"}, {"Ticket Factura", "TKFC"}})
        w.CmbTC->AddItem(EntradaTC(QString::fromUtf8(d), QLatin1String(c)));
    // Codes match whole, ignoring case and outer blanks: "eFC" gives 3, not an FC entry, and " fc
    // " gives 0, the first of the two FC entries at 0 and 2.
    EXPECT_EQ(w.ObtieneIndexTC("eFC"), 3);
    EXPECT_EQ(w.ObtieneIndexTC(" fc "), 0);
    EXPECT_EQ(w.ObtieneIndexTC("tkfc"), 4);
    // Unknown and empty codes also give 0, so a caller cannot tell them from a match on the first
    // entry.
    EXPECT_EQ(w.ObtieneIndexTC("ZZ"), 0);
    EXPECT_EQ(w.ObtieneIndexTC(""), 0);
}

TEST_F(BuscaCpteDefaultTest, TipoPorDefectoDeLaEstacion) {
    testenv::GtestOperator op;
    const QString clave = UtilSistema().NombreEquipo().toUpper() + "_TAVE_CPTE_PC";
    struct Caso {
        const char* nombre;
        const char* estacion;   // nullptr: no row
        // Counts only when the station has no code of its own: NP wins over "SI", while "si" with
        // no row gives EFC.
        const char* electronica;
        const char* esperado;
    } casos[] = {
        {"sin configurar", nullptr, "NO", "FC"},
        {"de la estación", " np ", "SI", "NP"},
        {"electrónicos", nullptr, "si", "EFC"},
        {"código que no está", "XX", "NO", "FC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The row outlives each pass; without the delete, the " np " of the second case would
        // still decide the third.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave.trimmed() + "'");
        if (c.estacion) Config(clave, c.estacion);
        Config("USAFCELECTRONICA", c.electronica);
        FrmMvVentas w;
        Llena(w);
        // Starts from the last entry, so the expected type has to come from BuscaCpteDefault and
        // not from the selection the fill left.
        w.SeleccionaTC(w.CmbTC->ListCount() - 1);
        w.BuscaCpteDefault();
        EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), c.esperado);
    }
}
