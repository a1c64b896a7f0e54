// The sales entry a saved voucher stores, on the demo shop's accounting configuration: its rows,
// sides and sequences for an invoice with a discount, a perception and two article accounts, a
// credit note and an invoice on behalf of a third party; the configuration gaps that refuse the
// save with their messages; the existing entry; and the balance check's 0.2.
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "accounting/ClsCCosto.h"
#include "support/ImpresoraDePrueba.h"
#include "support/ServiciosDePrueba.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"

using vouchertest::ValidadorTest;
using namespace grabaciontest;

namespace {

class AsientoVentaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModGlobal::gUNegocio = "   1";
        // The stock-cost entry has its own tests: only the sales entry here.
        Config("AsientosXStock", "NO");
    }
    // An invoice of two article lines with their own accounts (600 on 4.1.01, 2 x 200 on 4.1.02),
    // a 10 % general discount, VAT 21 % on the 900 left and a 3 % gross-income perception.
    static void Factura(FrmMvVentas& w, const QString& tipo = "FC") {
        Cpte(w, tipo);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(3);
        const auto linea = [&](int fila, const char* articulo, const char* cantidad, const char* unitario,
                               const char* cuenta) {
            g.SetTextMatrix(fila, ColArticulos::IdArticulo, articulo);
            g.SetTextMatrix(fila, ColArticulos::Cantidad, cantidad);
            g.SetTextMatrix(fila, ColArticulos::ImporteSinIva, unitario);
            g.SetTextMatrix(fila, ColArticulos::CuentaContable, cuenta);
        };
        linea(1, "1001", "1", "600", "4.1.01");
        linea(2, "1002", "2", "200", "4.1.02");
        clsTotales& t = *w.mTotales;
        t.mTotal = vb::Currency::FromInt(1116);
        t.mNetoGravado = vb::Currency::FromInt(900);
        t.mRepuestosSinIVA = vb::Currency::FromInt(1000);
        t.mImporteIVA = vb::Currency::FromInt(189);
        t.mImporteDescuento = vb::Currency::FromInt(100);
        t.mPercepcionIBrutos = vb::Currency::FromInt(27);
        t.mAlicIVA = "21";
    }
    static QStringList Asiento(const QString& tc = "FC  ") {
        return Filas("SELECT Secuencia, RTRIM(Cuenta), [Debe-Haber], Importe, ISNULL(CabCuenta, '-'), ISNULL(LIVA_TOTAL, 0), "
                     "ISNULL(LIVA_TIPO, '-'), Tipo_Reg, TC, Sucursal, Numero, Letra FROM MV_ASIENTOS WHERE TC = '" +
                     tc + "' AND Sucursal <> '0099' ORDER BY Secuencia");
    }
    static QString Clave(const QString& tc) { return "|VTAS|" + tc + "|0001|00000077|B"; }
};

TEST_F(AsientoVentaTest, InvoiceWithDiscountPerceptionAndTwoArticleAccounts) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    const QString k = Clave("FC  ");
    EXPECT_EQ(Asiento(), (QStringList{"1|1|D|1116|1|1116|Zureri" + k, "2|2.1.05|H|189|-|0|-" + k,
                                      "3|4.1.01|H|600|-|0|-" + k, "4|4.1.02|H|400|-|0|-" + k,
                                      "5|4.2.01|D|100|-|0|-" + k, "6|2.1.08|H|27|-|0|-" + k}));
    EXPECT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, "FC  ", "00000077"), (QStringList{"D|1216", "H|1216"}));
    // One entry number for all its rows, the next of the month and register type.
    EXPECT_EQ(Filas("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'FC' AND Sucursal <> '0099'"), QStringList{"1"});
}

TEST_F(AsientoVentaTest, CreditNoteAndThirdPartyInvoiceTakeTheOtherSides) {
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Factura(w, "NC");
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        const QString k = Clave("NC  ");
        EXPECT_EQ(Asiento("NC  "), (QStringList{"1|1|H|1116|1|-1116|Zureri" + k, "2|2.1.05|D|189|-|0|-" + k,
                                                "3|4.1.01|D|600|-|0|-" + k, "4|4.1.02|D|400|-|0|-" + k,
                                                "5|4.2.01|H|100|-|0|-" + k, "6|2.1.08|D|27|-|0|-" + k}));
    }
    {
        // On behalf of a third party: the counterpart is credited, the summary is of the
        // purchases book, and the accounts are the purchase side's.
        Sql("UPDATE TA_CUENTASIVA SET CFI_IVARI = '2.1.05', C_CFI_PERCIB = '2.1.08', C_CFI_DESCUENTO = '4.2.01'");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Factura(w);
        w.CmbTC->Clear();
        w.CmbTC->AddItem(QString("Factura por Cuenta y Orden").leftJustified(30) + "FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.mCuentaEsProveedor = true;
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        const QStringList filas = Asiento();
        ASSERT_EQ(filas.size(), 6);
        EXPECT_TRUE(filas[0].startsWith("1|1|H|1116|1|")) << filas[0].toStdString();
        EXPECT_TRUE(filas[0].contains("|Compras|")) << filas[0].toStdString();
        EXPECT_TRUE(filas[2].startsWith("3|4.1.01|D|600")) << filas[2].toStdString();
        EXPECT_TRUE(filas[4].startsWith("5|4.2.01|H|100")) << filas[4].toStdString();
    }
}

// Every configuration gap refuses the save with its message, before anything is written.
TEST_F(AsientoVentaTest, Refusals) {
    struct Caso {
        const char* nombre;
        QString sql;
        std::function<void(FrmMvVentas&)> arma;
        QString mensaje;
        QString titulo = "Atención!!!";
    };
    const std::vector<Caso> casos = {
        {"VAT account not in the chart", "UPDATE TA_CUENTASIVA SET DFI_IVARI = '9.9.99'", {},
         "No existe la cuenta 9.9.99 Informada en la Configuracion de IVA"},
        {"internal tax without account",
         "UPDATE TA_CUENTASIVA SET V_DFI_IMPINT = NULL UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave = 'CuentaImpuestoInterno'",
         [](FrmMvVentas& w) { w.mTotales->mImpuestoInterno = vb::Currency::FromInt(5); },
         "No se ha informado la cuenta para imputar los impuestos internos, corrija esto desde configuración y vuelva a "
         "intentarlo"},
        {"fuel tax without account",
         "UPDATE TA_CUENTASIVA SET V_DFI_IMPINT = NULL UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave = 'CuentaImpuestoInterno'",
         [](FrmMvVentas& w) { w.mTotales->mImpuestoITC = vb::Currency::FromInt(5); },
         "No se ha informado la cuenta para imputar los impuestos ITC, corrija esto desde configuración y vuelva a intentarlo"},
        {"discount without account",
         "UPDATE TA_CUENTASIVA SET V_DFI_DESCUENTO = NULL UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave = "
         "'CuentaDesCuentosOtorgados'",
         {}, "No se ha informado la cuenta para imputar los Descuentos, corrija esto desde configuración y vuelva a intentarlo"},
        {"no accounting equivalent", "DELETE FROM TA_CONFIGURACION WHERE Clave = 'EQU_FC'", {},
         "No se ha informado la equivalencia del Tipo de comprobante al sistema contable"},
        {"no register type", "DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'FC  '", {},
         "No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde configuración y vuelva a "
         "intentarlo"},
        {"no sales input configuration", "DELETE FROM V_TA_INPUT_VENTAS",
         [](FrmMvVentas& w) { w.MSFlexGrid2->SetRows(2), w.MSFlexGrid2->SetTextMatrix(1, ColArticulos::IdArticulo, ""); },
         "No se han informado cuentas para este Motivo de Venta y/o la condicion de IVA del Cliente",
         "Aviso al Operador!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        Sql(c.sql);
        const int asientos = Cuenta("MV_ASIENTOS"), cabeceras = Cuenta("V_MV_CPTE");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Factura(w);
        if (c.arma) c.arma(w);
        op.ExpectMsgBox(ui::vbOK, c.mensaje);
        w.ActualizarDatos();
        EXPECT_EQ(op.LastSeen().prompt, c.mensaje);
        EXPECT_EQ(op.LastSeen().title, c.titulo);
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(Cuenta("MV_ASIENTOS"), asientos);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
        EXPECT_EQ(TranCount(), 0);
    }
}

// An entry stored under the number of the new voucher on screen belongs to another voucher that
// took the number meanwhile: nothing is written and nothing is said of an "already loaded"
// voucher; the number is taken (renumbered and saved again, or under a "KR" program left to the
// window to offer the next one).
TEST_F(AsientoVentaTest, AnEntryStoredUnderTheNumberMeansTheNumberIsTaken) {
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra) "
        "VALUES ('15/03/2024', 3, 57, '1', 1, 'FC  ', '0001', '00000077', 'B')");
    for (const char* programa : {"VENTAS_PRUEBA", "KR_V_MV_VENTAS"}) {
        SCOPED_TRACE(programa);
        grabaciontest::NombrePrograma n(programa);
        const int asientos = Cuenta("MV_ASIENTOS"), cabeceras = Cuenta("V_MV_CPTE");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Factura(w);
        w.ActualizarDatos();
        const bool kr = QString(programa).startsWith("KR");
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(w.mRenumerar, !kr);
        EXPECT_EQ(w.mNumeroTomado, kr);
        EXPECT_EQ(Cuenta("MV_ASIENTOS"), asientos);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), cabeceras);
        EXPECT_EQ(TranCount(), 0);
    }
}

// A voucher issued on the fiscal printer whose entry already exists is saved after telling the
// operator once; in the work mode that modifies invoices nothing is asked.
TEST_F(AsientoVentaTest, ExistingEntryOfAFiscalVoucher) {
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra) "
        "VALUES ('15/03/2024', 3, 57, '9', 1, 'FC  ', '0001', '00000077', 'B')");
    {
        testenv::GtestOperator op;
        // The fiscal printer prints it after the commit, at the stored amounts.
        auto impresora = std::make_unique<testenv::ImpresoraDePrueba>();
        impresora->ultimo = 76;
        impresora->resultado.Total = vb::Currency::FromInt(1116);
        impresora->resultado.Neto = vb::Currency::FromInt(900);
        impresora->resultado.IVA = vb::Currency::FromInt(189);
        testenv::ImpresoraDePrueba& enUso = *impresora;
        fiscal::UsaImpresora(std::move(impresora));
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Factura(w);
        w.mCpteFiscal = true;
        op.ExpectMsgBox(ui::vbOK, "POR FAVOR, PONGASE EN CONTACTO");
        w.ActualizarDatos();
        EXPECT_EQ(op.LastSeen().prompt, "POR FAVOR, PONGASE EN CONTACTO CON EL ADMINISTRADOR DEL SISTEMA\r\n\r\n"
                                        "El comprobante ya ha Sido Cargado. Asiento 03 - 000057");
        EXPECT_EQ(op.LastSeen().style & ui::vbInformation, ui::vbInformation);
        EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(Asiento().size(), 7);
        EXPECT_TRUE(enUso.comandos.contains("Cierra"));
        fiscal::UsaImpresora(nullptr);
    }
}

// Built again after the fiscal amount adjustment, the entry of a voucher already stored is
// written without a word.
TEST_F(AsientoVentaTest, RebuildIsSilent) {
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra) "
        "VALUES ('15/03/2024', 3, 57, '9', 1, 'FC  ', '0001', '00000077', 'B')");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    w.mCpteFiscal = true;
    voucher::GrabacionCpte g(w);
    g.TC = "FC  ";
    g.CondIVA = "   5";
    g.IdMotivoVta = "   1";
    g.CuentaCliente = "1";
    g.SucNroLetra = "000100000077B";
    g.MonedaCpte = "   1";
    g.AfectaLibroDeIVA = true;
    g.ReconstruyeAsiento = true;
    ModGlobal::gPeriodo = 2024;
    EXPECT_TRUE(w.ArmaAsientoVenta(grabaciontest::Leido(w), g));
    EXPECT_EQ(g.SecuenciaAsiento, 6);
    EXPECT_EQ(g.TotalDebe, g.TotalHaber);
    // The trace names every line, the discounts without amount too.
    EXPECT_TRUE(g.TrazaAsiento.startsWith("\rCliente 1  D 1116\rIVA 2.1.05  H 189\r Cuenta de Zureri  (4.1.01)  H 600"));
    EXPECT_TRUE(g.TrazaAsiento.contains("\rDescuentos Otorgados  (Servicios)  D 0"));
}

// The save's balance check lets 0.2 pass and refuses 0.21, with the trace and both totals.
TEST_F(AsientoVentaTest, BalanceCheckTolerance) {
    Config("ToleranciaRedondeo", "0");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC");
        w.mTotales->mTotal = vb::Currency::Parse("1000.7");
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, "FC  ", "00000077"), (QStringList{"D|1000.7", "H|1000.5"}));
    }
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FC", "00000078");
    w.mTotales->mTotal = vb::Currency::Parse("1000.71");
    op.ExpectMsgBox(ui::vbOK, "Atencion el asiento no Balancea");
    w.ActualizarDatos();
    const QString texto = op.LastSeen().prompt;
    EXPECT_TRUE(texto.startsWith("Atencion el asiento no Balancea Verifique los datos ingresados!!!!\r\rCliente 1  D 1000,71"))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\nDebe1000,71  Haber: 1000,5 Diferencia: 0,21")) << texto.toStdString();
    EXPECT_EQ(op.LastSeen().title, "Atención!!!");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_TRUE(LadosAsiento(ModGlobal::gDB->gCnn, "FC  ", "00000078").isEmpty());
}

// The entry's lines built without the save, for the cases that change which lines it has: the
// VAT surcharge of conditions 2 and 6, no VAT line outside 1 to 8, a kind discount booked to the
// general account, a perception already booked by an other concept, an advance on the
// customer's side, and the conversion of a foreign-currency entry after its rows.
TEST_F(AsientoVentaTest, LinesThatDependOnTheVoucher) {
    Config("MotivoVentasAnticipo", "   2");
    Sql("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, OTROS) VALUES ('   2', '   5', '2.1.20')");
    struct Caso {
        const char* nombre;
        QString condicion;
        std::function<void(FrmMvVentas&)> arma;
        QStringList lineas;   // account|side|amount in order
        bool conversion = false;
    };
    const std::vector<Caso> casos = {
        {"condition 2: VAT and its surcharge", "   2",
         [](FrmMvVentas& w) { w.mTotales->mImporteIVARec = vb::Currency::FromInt(10), w.mTotales->mTotal = vb::Currency::FromInt(1010); },
         {"1|D|1010", "2.1.05|H|210", "2.1.06|H|10", "4.1.01|H|790"}},
        {"condition 9: no VAT line", "   9",
         [](FrmMvVentas& w) {
             w.Campo("CodigoImputacion")->SetText("4.1.01");
             w.mTotales->mImporteIVA = vb::Currency();
             w.mTotales->mRepuestosSinIVA = vb::Currency::FromInt(1000);
         },
         {"1|D|1000", "4.1.01|H|1000"}},
        {"a kind discount without account goes to the general one", "   5",
         [](FrmMvVentas& w) {
             w.mTotales->mImporteDescuento2 = vb::Currency::FromInt(50);
             w.mTotales->mTotal = vb::Currency::FromInt(950);
         },
         {"1|D|950", "2.1.05|H|210", "4.1.01|H|790", "4.2.01|D|50"}},
        {"a perception already booked by an other concept", "   5",
         [](FrmMvVentas& w) {
             w.mTotales->mPercepcionIBrutos = vb::Currency::FromInt(30);
             w.MSFlexGrid3->SetRows(2);
             w.MSFlexGrid3->SetTextMatrix(1, ColOtrosConceptos::Detalle, "Percepcion");
             w.MSFlexGrid3->SetTextMatrix(1, ColOtrosConceptos::ImporteSinIva, "30");
             w.MSFlexGrid3->SetTextMatrix(1, ColOtrosConceptos::Cuenta, "2.1.08");
             w.mTotales->mOtrosSinIVA = vb::Currency::FromInt(30);
             w.mTotales->mTotal = vb::Currency::FromInt(1030);
         },
         {"1|D|1030", "2.1.05|H|210", "4.1.01|H|790", "2.1.08|H|30", "4.1.01|H|0"}},
        {"an advance on the customer's side before VAT", "   5",
         [](FrmMvVentas& w) {
             w.mTotales->mImporteFCAnticipo = vb::Currency::FromInt(100);
             w.mTotales->mTotal = vb::Currency::FromInt(900);
         },
         {"1|D|900", "2.1.20|D|100", "2.1.05|H|210", "4.1.01|H|790"}},
        {"a foreign currency converts the entry", "   5",
         [](FrmMvVentas& w) {
             w.CmbMoneda->Clear();
             w.CmbMoneda->AddItem("Pesos");
             w.CmbMoneda->AddItem("Dólares");
             w.CmbMoneda->SetListIndex(1, false);
             w.CmbMoneda->SetVisible(true);
         },
         {"1|D|1000", "2.1.05|H|210", "4.1.01|H|790"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC");
        clsTotales& t = *w.mTotales;
        t.mTotal = vb::Currency::FromInt(1000);
        t.mImporteIVA = vb::Currency::FromInt(210);
        t.mRepuestosSinIVA = vb::Currency::FromInt(790);
        w.CmbMoneda->SetVisible(false);
        c.arma(w);
        voucher::GrabacionCpte g(w);
        g.TC = "FC  ";
        g.CondIVA = c.condicion;
        g.IdMotivoVta = "   1";
        g.CuentaCliente = "1";
        g.SucNroLetra = "000100000077B";
        g.MonedaCpte = c.conversion ? "   2" : "   1";
        g.CotizacionCpte = vb::Currency::FromInt(c.conversion ? 900 : 1);
        g.AfectaLibroDeIVA = true;
        ModGlobal::gPeriodo = 2024;
        EXPECT_TRUE(w.ArmaAsientoVenta(grabaciontest::Leido(w), g));
        QStringList lineas, otras;
        for (const QString& s : g.ListaDeSentencias) {
            if (s.isEmpty()) continue;
            if (!s.startsWith("INSERT INTO MV_ASIENTOS ")) {
                otras << s;
                continue;
            }
            const int abre = static_cast<int>(s.indexOf('(')), cierra = static_cast<int>(s.indexOf(')'));
            const QStringList columnas = s.mid(abre + 1, cierra - abre - 1).split(',');
            const int desde = static_cast<int>(s.indexOf(" VALUES (")) + 9;
            const QString valores = s.mid(desde, s.size() - desde - 1);
            const auto valor = [&](const char* columna) {
                return ccosto::ElementoValores(valores, static_cast<int>(columnas.indexOf(columna)) + 1).remove('\'');
            };
            lineas << valor("Cuenta") + "|" + valor("[Debe-Haber]") + "|" + valor("Importe");
        }
        // The fallback other-concepts entry of a zero remainder writes no row.
        QStringList esperado = c.lineas;
        esperado.removeAll("4.1.01|H|0");
        EXPECT_EQ(lineas, esperado);
        EXPECT_EQ(otras.size(), c.conversion ? 1 : 0);
        if (c.conversion && !otras.isEmpty()) {
            EXPECT_TRUE(otras[0].contains("update mv_asientos set importe = importe * 900, Moneda = '   2'"));
            EXPECT_EQ(g.ListaDeSentencias.indexOf(otras[0]), g.ListaDeSentencias.size() - 2);
        }
        EXPECT_EQ(g.TotalDebe, g.TotalHaber);
    }
}

}  // namespace
