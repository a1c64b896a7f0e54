// The save of a voucher on the demo shop: the classification by type, the header row's columns,
// and the ways one transaction ends (stored; a taken number renumbered or, for invoices under a
// "KR" program, shown; the CAE granted, refused or failing; a statement or the COMMIT failing),
// each leaving no transaction open and nothing half-written.
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmFiltroOCPend.h"
#include "platform/ui/Controls.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Servidor.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

using vouchertest::ValidadorTest;
using namespace grabaciontest;

namespace {

// ---- classification ----

TEST(ClasificaCpte, FlagsByType) {
    struct Caso {
        const char* nombre;
        QString tc, aplicado, clave;
        bool chkReparto, cuentaYOrden, remitos, xReparto, proformaSin, existe;
        // expected
        bool fr, fp, fots, descarga, libro, asiento, debito;
        QString apTc;
        bool valido = true;
    } casos[] = {
        {"FC sin aplicar", "FC", "", "", false, false, false, false, false, true,
         false, false, false, true, true, true, false, ""},
        {"FC de RM sin clave", "FC", "RM", " ", false, false, false, false, false, true,
         false, false, false, true, true, true, false, "RM"},
        {"FC de RM, remitos SI", "FC", "RM", "0001000000011R", false, false, true, false, false, true,
         true, false, false, false, true, true, false, "RM"},
        {"FC de RM, x reparto", "FC", "RMS", "0001000000011R", true, false, false, true, false, true,
         true, false, false, false, true, true, false, "RMS"},
        {"TK de NP", "TK", "NP", "0001000000011X", false, false, false, false, false, true,
         false, false, false, true, true, true, false, "NP"},
        {"TKFC de NP", "tkfc", "np", "0001000000011X", false, false, false, false, false, true,
         false, true, false, true, true, true, false, "np"},
        {"FC de OT", "FC", "OTS", "0001000000011X", false, false, false, false, false, true,
         false, false, true, false, true, true, false, "OTS"},
        {"cuenta y orden", "FC", "", "", false, true, false, false, false, true,
         false, false, false, false, true, true, false, ""},
        {"RM", "RM", "", "", false, false, false, false, false, true,
         false, false, false, false, false, false, false, "FC"},
        {"RM remitos SI", "RM", "", "", false, false, true, false, false, true,
         false, false, false, true, false, false, false, "FC"},
        {"FP sin registracion", "FP", "", "", false, false, false, false, true, true,
         false, false, false, true, false, false, false, ""},
        {"NCFP", "NCFP", "", "", false, false, false, false, false, true,
         false, false, false, true, false, true, false, "FC"},
        {"PR", "PR", "NP", "", false, false, false, false, false, true,
         false, false, false, false, false, false, false, "NP"},
        {"otro: v_ta_cpte", "XX", "", "", false, false, false, false, false, true,
         false, false, false, false, true, true, true, "FC"},
        {"inexistente", "ZZ", "", "", false, false, false, false, false, false,
         false, false, false, true, true, false, false, "FC", false},
    };
    for (const Caso& c : casos) {
        voucher::EntradaClasificacion e;
        e.TC = c.tc;
        e.TipoAplicado = c.aplicado;
        e.AP_SucNroLetra = c.clave;
        e.ChkReparto = c.chkReparto;
        e.TextoCmbTC = c.cuentaYOrden ? "FACTURA POR CUENTA Y ORDEN A" : "Factura A";
        e.DescargaStockRemitos = c.remitos;
        e.DescargaStockxReparto = c.xReparto;
        e.ProformaSinRegistracion = c.proformaSin;
        e.RepartoPorRemito = [] { return false; };
        e.DatosCpte = [&](const QString&, bool& a, bool& d, bool& l, bool& deb) {
            if (!c.existe) return false;
            a = true, d = false, l = true, deb = true;   // DebeHaber "d", ES empty
            return true;
        };
        voucher::ClasificacionCpte g;
        EXPECT_EQ(voucher::ClasificaCpte(e, g), c.valido) << c.nombre;
        if (!c.valido) continue;
        EXPECT_EQ(std::vector<bool>({g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS, g.DescargaStock,
                                     g.AfectaLibroDeIVA, g.GeneraAsientoVentas, g.EsDebito}),
                  std::vector<bool>({c.fr, c.fp, c.fots, c.descarga, c.libro, c.asiento, c.debito}))
            << c.nombre;
        EXPECT_EQ(g.AP_TC, c.apTc) << c.nombre;
    }
}

// ---- the window ----

class GrabacionVentanaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModFacturacionElectronica::gEsElectronica = false;
        ModGlobal::gUNegocio = "   1";
    }
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        ValidadorTest::TearDown();
    }
    static QStringList Columnas() {
        QStringList out;
        for (const auto& c : ModGlobal::gCamposSQL) out << c.Campo;
        return out;
    }
    static QString Valor(const QString& columna) {
        for (const auto& c : ModGlobal::gCamposSQL)
            if (c.Campo == columna) return c.Valor;
        return "<ausente>";
    }
    static void Campos(FrmMvVentas& w, const QString& tc = "RM  ") { Campos(w, w.LeeCpteAGrabar(), tc); }
    static void Campos(FrmMvVentas& w, const voucher::CpteAGrabar& cpte, const QString& tc = "RM  ") {
        voucher::GrabacionCpte g(w);
        g.CondIVA = "   5";
        g.CondVta = "1";
        g.AP_TC = "FC  ";
        g.DescargaStock = true;
        g.MonedaCpte = UtilTexto().Rellena(w.mMonedaCpte, 4);
        w.CamposCabecera(cpte, g, tc, "000100000077R", vb::Currency::FromInt(1));
    }
};

// The save's reader takes every header box as the window's own lookup finds it (data field in
// any case and with blanks, the first of two boxes of one field), the captions and ticks the
// save reads, and keeps them as read when the screen changes after.
TEST_F(GrabacionVentanaTest, ReaderTakesTheScreenAsTheLookupFindsIt) {
    FrmMvVentas w;
    Cpte(w, "FC");
    w.Campo("AP_SUCURSAL")->SetText("0002");
    w.Campo("AP_NUMERO")->SetText("00000010");
    w.Campo("AP_LETRA")->SetText("A ");
    w.lblTC->SetCaption("RM");
    w.ChkReparto->SetValue(ui::vbGrayed);
    // A later box naming a field an earlier one holds, in other case and blanks.
    ui::TextBox* segunda = w.TxtFields.back();
    const QString campo = segunda->DataField();
    segunda->SetDataField(" numero ");
    segunda->SetText("99999999");
    const voucher::CpteAGrabar c = w.LeeCpteAGrabar();
    segunda->SetDataField(campo);
    for (ui::TextBox* caja : w.TxtFields) {
        if (caja == segunda) continue;
        EXPECT_EQ(c.Caja(caja->DataField()), w.TextoCaja(caja->DataField())) << caja->DataField().toStdString();
    }
    EXPECT_EQ(c.Caja(" Numero "), "00000077");
    EXPECT_EQ(c.Caja("no es un campo"), "");
    EXPECT_EQ(c.SucNroLetra(), "000100000077B");
    EXPECT_EQ(c.AP_SucNroLetra(), "000200000010A");
    EXPECT_EQ(c.TipoAplicado, "RM");
    EXPECT_TRUE(c.Reparto);
    EXPECT_EQ(c.TextoTipo, w.CmbTC->Text());
    EXPECT_EQ(c.IndiceMoneda, w.CmbMoneda->ListIndex());
    w.Campo("NUMERO")->SetText("00000078");
    EXPECT_EQ(c.Caja("NUMERO"), "00000077");
}

// The reader takes the three grids row by row, each row under its number in the grid, keeps them
// as read when the grid changes after, and refuses a cell the grid has not as the grid does.
TEST_F(GrabacionVentanaTest, ReaderTakesTheGridsRowByRow) {
    FrmMvVentas w;
    Cpte(w, "FC");
    ui::GridModel& articulos = *w.MSFlexGrid2;
    articulos.SetRows(3);
    articulos.SetTextMatrix(2, ColArticulos::Cantidad, "4");
    w.MSFlexGrid1->SetTextMatrix(1, ColTareas::Total, "7");
    w.MSFlexGrid3->SetTextMatrix(1, ColOtrosConceptos::Importe, "12.5");
    voucher::CpteAGrabar c;
    w.LeeGrillasCpte(c);
    ASSERT_EQ(c.Articulos.Rows(), 3);
    EXPECT_EQ(c.Articulos[2][ColArticulos::Cantidad], "4");
    EXPECT_EQ(c.Articulos[1][ColArticulos::Cantidad], "");
    EXPECT_EQ(c.Tareas.Rows(), w.MSFlexGrid1->Rows());
    EXPECT_EQ(c.Tareas[1][ColTareas::Total], "7");
    EXPECT_EQ(c.OtrosConceptos[1][ColOtrosConceptos::Importe], "12.5");
    articulos.SetTextMatrix(2, ColArticulos::Cantidad, "5");
    EXPECT_EQ(c.Articulos[2][ColArticulos::Cantidad], "4");
    EXPECT_THROW(static_cast<void>(c.Articulos[2][articulos.Cols()]), vb::VbError);
    EXPECT_THROW(static_cast<void>(c.Articulos[3]), vb::VbError);
}

// The reader takes the route box, the exemption ticks, the print button and whether the currency
// list shows; the header row writes them as read, whatever the screen shows after. The payment
// rows of the totals window are read apart, by the collection step (none without the window).
TEST_F(GrabacionVentanaTest, ReaderTakesTheHeaderRowControlsAndThePaymentRows) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FC");
    w.txtReparto->SetText(" 0001000000012 ");
    w.ChkServiciosExentos->SetValue(1);
    w.ChkInsumosExentos->SetValue(ui::vbGrayed);
    w.ChkOtrosExentos->SetValue(0);
    w.TbarImp->actions().first()->setChecked(true);
    w.CmbMoneda->SetVisible(false);
    const voucher::CpteAGrabar c = w.LeeCpteAGrabar();
    EXPECT_EQ(c.TextoReparto, " 0001000000012 ");
    EXPECT_TRUE(c.ServiciosExentos);
    EXPECT_NE(c.InsumosExentos, 0);
    EXPECT_FALSE(c.OtrosExentos);
    EXPECT_TRUE(c.Impreso);
    EXPECT_FALSE(c.MonedaVisible);
    EXPECT_EQ(c.MediosPago.Rows(), 0);
    w.ChkServiciosExentos->SetValue(0);
    w.ChkInsumosExentos->SetValue(0);
    w.ChkOtrosExentos->SetValue(1);
    w.TbarImp->actions().first()->setChecked(false);
    w.CmbMoneda->SetVisible(true);
    Campos(w, c);
    EXPECT_EQ(Valor("ExentoIvaServicios"), "1");
    EXPECT_EQ(Valor("ExentoIvaArticulos"), "1");
    EXPECT_EQ(Valor("ExentoIvaOtros"), "0");
    EXPECT_EQ(Valor("Impreso"), "1");
    // The list hidden: the shop's own currency.
    EXPECT_EQ(Valor("Moneda"), "'   1'");
    EXPECT_EQ(Valor("Cotizacion"), "<ausente>");
    Campos(w);
    EXPECT_EQ(Valor("ExentoIvaServicios"), "0");
    EXPECT_EQ(Valor("ExentoIvaOtros"), "1");
    EXPECT_EQ(Valor("Impreso"), "0");
    EXPECT_EQ(Valor("Moneda"), "'   1'");

    voucher::CpteAGrabar cobro;
    voucher::LeeMediosPago(*w.mTotales, cobro);
    EXPECT_EQ(cobro.MediosPago.Rows(), 0);
    Pagos(w, {{"1", "400,5"}, {"3", "300", "   7", "05/04/2024"}}, vb::Currency::Parse("700.5"));
    voucher::LeeMediosPago(*w.mTotales, cobro);
    ASSERT_EQ(cobro.MediosPago.Rows(), 3);
    EXPECT_EQ(cobro.MediosPago[1][ColMediosPago::Importe], "400,5");
    EXPECT_EQ(cobro.MediosPago[2][ColMediosPago::Vencimiento], "05/04/2024");
    w.mTotales->FrmMvVTotales->MSFlexGrid2->SetTextMatrix(1, ColMediosPago::Importe, "1");
    EXPECT_EQ(cobro.MediosPago[1][ColMediosPago::Importe], "400,5");
}

TEST_F(GrabacionVentanaTest, HeaderRowColumns) {
    FrmMvVentas w;
    Cpte(w, "RM");
    // The delivery route: -2, -1, the route number or absent.
    struct Ruta { bool chk, pide; int16_t id; QString caja; QString esperado; } rutas[] = {
        {true, true, 0, "0001000000012", "-2"}, {true, true, 0, "12", "-1"}, {true, false, 0, "0001000000012", "-1"},
        {false, true, 15, "", "15"}, {false, false, 15, "", "<ausente>"},
    };
    for (const Ruta& r : rutas) {
        w.ChkReparto->SetValue(r.chk);
        w.mPideNroReparto = r.pide;
        w.mIdReparto = r.id;
        w.txtReparto->SetText(r.caja);
        Campos(w);
        EXPECT_EQ(Valor("IdReparto"), r.esperado) << r.caja.toStdString();
    }
    w.ChkReparto->SetValue(false);
    w.mPideNroReparto = false;
    // One discount pair alone; the rate decides, whatever the amount.
    w.mTotales->mDescuento1 = 5;
    w.mTotales->mImporteDescuento1 = vb::Currency::Parse("12.5");
    w.mTotales->mImporteDescuento2 = vb::Currency::Parse("3");
    Campos(w);
    EXPECT_EQ(Valor("PorcDescuento2"), "5");
    EXPECT_EQ(Valor("ImpDescuento2"), "12.5");
    for (const char* c : {"PorcDescuento1", "ImpDescuento1", "PorcDescuento3", "ImpDescuento3", "PorcDescuento4"})
        EXPECT_EQ(Valor(c), "<ausente>") << c;
    // The rate only with the list shown (the currency is then the shop's own); flags never written as 0.
    w.CmbMoneda->SetVisible(false);
    Campos(w);
    EXPECT_EQ(Valor("Moneda"), "'   1'");
    EXPECT_FALSE(Columnas().contains("Cotizacion"));
    for (const char* c : {"BLOQUEADA", "FINALIZADA", "Complementario", "APROBADO"}) EXPECT_FALSE(Columnas().contains(c));
    EXPECT_EQ(Columnas().size(), 72);   // 87 less the route, the applied pair, 3 discount pairs, the rate, 4 flags, transport
    w.CmbMoneda->SetVisible(true);
    w.mCpteBloqueado = true;
    Campos(w);
    EXPECT_EQ(Valor("Moneda"), "'   1'");
    EXPECT_EQ(Valor("Cotizacion"), "1");
    EXPECT_EQ(Valor("BLOQUEADA"), "1");
    // A quotation has no estimated start, but an invalid date is still replaced.
    w.mFechaEntrega = "31/02/2024";
    Campos(w, "PR  ");
    EXPECT_EQ(Valor("FechaEstInicio"), "<ausente>");
    EXPECT_EQ(w.mFechaEntrega, "15/03/2024");
    Campos(w);
    EXPECT_EQ(Valor("FechaEstInicio"), "'15/03/2024'");
    // Transport not among the suppliers: the delivery place, its apostrophe kept (doubled in the literal).
    w.mCuentaPrincipal = "NOEXISTE";
    w.mLugarEntrega = QString(100, 'a') + "b'c";
    Campos(w);
    EXPECT_EQ(Valor("TRANSPORTE"), "'NOEXISTE'");
    EXPECT_EQ(Valor("TRANSPORTE_DOMICILIO"), "'b''c'");
    // Found among the suppliers: its name and address.
    w.mCuentaPrincipal = "5";
    Campos(w);
    EXPECT_EQ(Valor("TRANSPORTE"), "'5'");
    EXPECT_EQ(Valor("TRANSPORTE_NOMBRE"), "'Mayorista Norte S.R.L.'");
    EXPECT_NE(Valor("TRANSPORTE_DOMICILIO"), "'b''c'");
    // Texts keep their apostrophes, and are written whole.
    EXPECT_EQ(Valor("Nombre"), "'O''Brien Juan'");
    EXPECT_EQ(Valor("DOMICILIO"), "'Calle D''Elia " + QString(48, 'x') + "'");
    EXPECT_EQ(Valor("CodigoPostal"), "'1234567890'");
    EXPECT_EQ(Valor("Importe"), "1000.5");
    EXPECT_EQ(Valor("IdVendedor"), "NULL");
    EXPECT_EQ(Valor("IdLista"), "'   1'");
    EXPECT_EQ(Valor("ClasePrecio"), "1");
}

// A return to a supplier: the pending credit note's script gets its entry number and its number
// and goes into the same batch as the delivery note.
TEST_F(GrabacionVentanaTest, SupplierCreditNoteNumberedInTheSameBatch) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "RM");
    // The pending supplier credit note is a purchases type of its own, booklet A at number 41
    // (in place of the demo's booklet X).
    Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = 'NCPE'");
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, A_SUC_DEFAULT, "
        "A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO) VALUES ('NCPE', 1, 'Nota de credito pendiente', '   1', 'A', "
        "'COMPRAS', 1, 1, 99999999, 41)");
    w.mDevolucionProveedores = true;
    w.mSucNCPE = "0001";
    w.mLetraNCPE = "A";
    w.mSqlNCPE = "INSERT INTO AUX_ERR (Proceso, Error, Descripcion) VALUES ('NCPE', '@AAAAAA@', '@NNNNNN@')";
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    const QStringList filas = Filas("SELECT Error, RTRIM(Descripcion) FROM AUX_ERR WHERE Proceso = 'NCPE'");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0], w.mAsientoNCPE + "|" + w.mNroNCPE);
    EXPECT_EQ(w.mNroNCPE.size(), 8);
    EXPECT_GT(w.mAsientoNCPE.toInt(), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '000100000077R'"), QStringList{"1"});
    // The booklet's next number is stored by the same batch.
    EXPECT_EQ(Filas("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NCPE'"),
              QStringList{QString::number(w.mNroNCPE.toInt() + 1)});
}

// The driver's own refusals end the save before anything is sent.
TEST_F(GrabacionVentanaTest, RefusalsBeforeTheBatch) {
    NombrePrograma n("KR_V_MV_VENTAS");
    const int cabeceras = Cuenta("V_MV_CPTE");
    {
        // An electronic credit note without its invoice: the dialog answered with empty boxes.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "ENC");
        op.ExpectShowModalWith("FrmFiltroOCPend", [](QWidget* form) {
            EXPECT_EQ(form->windowTitle(), "INGRESE EL NUMERO DE COMPROBANTE APLICADO");
            return 0;
        });
        op.ExpectMsgBox(ui::vbOK, "Deberá informar la factura que anula para continuar");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_FALSE(w.mRenumerar);
    }
    {
        // The same dialog answered with an invoice: its key reaches the invoice's check.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "ENC");
        op.ExpectShowModalWith("FrmFiltroOCPend", [](QWidget* form) {
            auto& d = *qobject_cast<FrmFiltroOCPend*>(form);
            EXPECT_EQ(d.TxtFields[3]->Text(), "FC");
            d.TxtFields[0]->SetText("0001");
            d.TxtFields[1]->SetText("00000012");
            d.TxtFields[2]->SetText("A");
            d.cmdOK_Click();
            return 1;
        });
        op.ExpectMsgBox(ui::vbOK, "La Factura Informada no Existe!!!");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(ModFacturacionElectronica::gTCAsociadoFE, "FC");
        EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
    }
    {
        // The delivery-route confirmation answered No.
        Config("DescargaStockxReparto", "SI");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "RM");
        w.ChkReparto->SetValue(true);
        op.ExpectMsgBox(ui::vbNo, "stock Comprometido para repartos");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        Config("DescargaStockxReparto", "NO");
    }
    {
        // A header date that is no date: the error dialog; ignore stores nothing, retry runs the
        // step again.
        for (int respuesta : {ui::vbIgnore, ui::vbAbort}) {
            testenv::GtestOperator op;
            FrmMvVentas w;
            Cpte(w, "RM");
            w.Campo("FECHA")->SetText("31/02/2024");
            op.ExpectMsgBox(respuesta);
            w.ActualizarDatos();
            EXPECT_TRUE(w.mCampoConError);
        }
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "RM");
        w.Campo("FECHA")->SetText("31/02/2024");
        op.ExpectMsgBox(ui::vbRetry);
        op.ExpectMsgBox(ui::vbAbort);
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
    }
    EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
    EXPECT_EQ(Cuenta("AUX_ERR"), 0);
    EXPECT_EQ(TranCount(), 0);
}

}  // namespace
