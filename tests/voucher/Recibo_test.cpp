// The receipt of a voucher paid at the counter, saved on the demo shop: its number after the
// stored ones, its collection entry by means of payment (customer, cash, card, cheque, discount),
// its header row and its application to the voucher, read back from the database; a credit note
// refunded, a pro-forma invoice paid, a receipt key already stored, and the refusals that store
// nothing.
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/vb/Conversions.h"
#include "payment/FrmMvVentasTotales.h"
#include <QMap>

using vouchertest::ValidadorTest;
using namespace grabaciontest;
using vb::Currency;

namespace {

using Pago = FilaPago;

class ReciboTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModFacturacionElectronica::gEsElectronica = false;
        ModGlobal::gUNegocio = "   1";
    }
    static void Paga(FrmMvVentas& w, const std::vector<Pago>& pagos, const QString& cobrado,
                     const QString& descuentos = "0") {
        Pagos(w, pagos, vb::CCur(vb::Variant(cobrado)), vb::CCur(vb::Variant(descuentos)));
    }
    // The entry rows of a type (of one receipt number when given; the demo's own vouchers of
    // point of sale 0099 left out): account, side, amount, row, bank, coupon, instalments, due
    // date and detail, joined by "|", one text a row.
    static QString Asiento(const QString& tc, const QString& numero = QString()) {
        QStringList out;
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT Cuenta, [Debe-Haber], Importe, Secuencia, IdBanco, TJ_NroCupon, TJ_Cuotas, Vencimiento, Detalle "
            "FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND Sucursal <> '0099'" +
            (numero.isEmpty() ? QString() : " AND Numero = '" + numero + "'") +
            " ORDER BY Numero, Secuencia");
        for (; !rs->EOF_(); rs->MoveNext()) {
            const auto t = [&](int i) { return vb::IsNull(rs->Fields(i).Value) ? QString() : rs->Fields(i).Value.toString().trimmed(); };
            out << QStringList{t(0), t(1), vb::CStr(vb::CCur(rs->Fields(2).Value)), t(3), t(4), t(5), t(6),
                               vb::IsNull(rs->Fields(7).Value) ? QString() : vb::CDate(rs->Fields(7).Value).toString("dd/MM/yyyy"),
                               t(8)}
                       .join("|");
        }
        return out.join("\n");
    }
    static QString Una(const QString& sql) { return Filas(sql).join("\n"); }
    static int UltimoNro(const QString& tc, const char* letra = "B") {
        return Filas(QString("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2'").arg(letra, tc)).value(0).toInt();
    }
};

// Cash, a card and a cheque with a discount granted, collected beyond the total: the customer
// line on the credit side, the payment lines and the discount on the debit side, the receipt's
// header row, and one application capped at the voucher's total; the next one numbered after it.
TEST_F(ReciboTest, CashCardAndChequeSale) {
    NombrePrograma n("KR_V_MV_VENTAS");
    const int antes = UltimoNro("CBCT");
    for (const char* numero : {"00000077", "00000078"}) {
        SCOPED_TRACE(numero);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC", numero);
        Paga(w,
             {{"1", "400,5"}, {"2", "490", "", "", "111", "222", "333", ""}, {"3", "300", "   7", "05/04/2024"},
              {"", ""}},
             "1200,5", "10");
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    // Numbered one after the other, the booklet moved past both.
    const QStringList recibos = Filas("SELECT IdComprobante, Cuenta FROM V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL <> '0099' "
                                     "ORDER BY IdComprobante");
    ASSERT_EQ(recibos.size(), 2);
    const QString primero = recibos[0].mid(4, 8);
    const QString segundo = QString::number(primero.toInt() + 1).rightJustified(8, '0');
    EXPECT_EQ(recibos, QStringList({"0001" + primero + "B|1", "0001" + segundo + "B|1"}));
    EXPECT_GT(UltimoNro("CBCT"), antes);
    EXPECT_EQ(UltimoNro("CBCT"), segundo.toInt() + 1);
    // One entry each, under the accounting type of "EQU_CBCT".
    EXPECT_EQ(Una("SELECT COUNT(DISTINCT [NUMERO ASIENTO]), COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CBCT' AND Sucursal <> "
                  "'0099'"), "2|10");
    const QString detalle = "Cob.FC   000100000077B";
    EXPECT_EQ(Asiento("CBCT", primero), QStringList({"1|H|1200,5|1||||15/03/2024|" + detalle,
                                                     "1.1.01|D|400,5|2||||15/03/2024|" + detalle,
                                                     "1.1.02|D|490|3||222|1|15/03/2024|" + detalle,
                                                     "1.1.03|D|300|4|7|||05/04/2024|" + detalle,
                                                     "4.2.01|D|10|5||||15/03/2024|" + detalle})
                                            .join("\n"));
    EXPECT_EQ(Una("SELECT RTRIM(TC), SUCURSAL, NUMERO, LETRA, RTRIM(TCO_ORIGEN), SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                  "LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, CUENTA "
                  "FROM MV_APLICACION WHERE NUMERO = '" + primero + "'"),
              "CBCT|0001|" + primero + "|B|FC|0001|00000077|B|1000.5|0001" + primero + "B|000100000077B|CBCT|0001" + primero +
                  "B|1");
    EXPECT_EQ(TranCount(), 0);
}

// A credit note refunded in cash: the sides swap and the credit note is the application's own
// voucher; a pro-forma invoice gets a "CBFP" receipt, whose entry rows carry that type.
TEST_F(ReciboTest, CreditNoteAndProforma) {
    NombrePrograma n("KR_V_MV_VENTAS");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "NC");
        Paga(w, {{"1", "1000,5"}}, "1000,5");
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        const QString detalle = "||15/03/2024|Cob.NC   000100000077B";
        EXPECT_EQ(Asiento("CBCT"), "1|D|1000,5|1||" + detalle + "\n1.1.01|H|1000,5|2||" + detalle);
        EXPECT_EQ(Una("SELECT RTRIM(TC), NUMERO, RTRIM(TCO_ORIGEN), IMPORTE, TC_PRINT FROM MV_APLICACION WHERE SUCURSAL <> "
                      "'0099'"),
                  "NC|00000077|CBCT|1000.5|CBCT");
    }
    Sql("DELETE FROM MV_APLICACION");
    // The pro-forma's booklet, which the save moves on after the commit.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, B_SUC_DEFAULT, B_NRO_DESDE, "
        "B_NRO_HASTA, B_ULTIMO_NRO) VALUES ('FP  ', 1, 'Factura proforma', '   1', 'B', 'VENTAS', 1, 0, 0, 1)");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FP", "00000079");
    Paga(w, {{"1", "1000,5"}}, "1000,5");
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    const QString detalle = "||15/03/2024|Cob.FP   000100000079B";
    EXPECT_EQ(Asiento("CBFP"), "1|H|1000,5|1||" + detalle + "\n1.1.01|D|1000,5|2||" + detalle);
    EXPECT_EQ(Una("SELECT RTRIM(TC), RTRIM(TCO_ORIGEN), NUMERO_ORIGEN FROM MV_APLICACION"), "CBFP|FP|00000079");
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'CBFP'"), 1);
}

// A receipt key the booklet offers that a stored receipt holds: the highest stored number plus
// one, and the booklet moves past it.
TEST_F(ReciboTest, ReceiptKeyAlreadyStored) {
    NombrePrograma n("KR_V_MV_VENTAS");
    Sql("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 5 WHERE CODIGO = 'CBCT'");
    for (int k = 4; k <= 8; ++k)
        Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta) VALUES ('CBCT', '0001%1B', 0, "
                    "'01/03/2024', '1')").arg(k, 8, 10, QChar('0')));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FC");
    Paga(w, {{"1", "1000,5"}}, "1000,5");
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Una("SELECT DISTINCT Numero FROM MV_ASIENTOS WHERE TC = 'CBCT' AND Sucursal <> '0099'"), "00000009");
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'CBCT' AND IdComprobante = '000100000009B'"), 1);
    EXPECT_GE(UltimoNro("CBCT"), 10);
}

// The refusals of the collection step: their message through the common refusal exit, nothing
// stored, the booklets as they were.
TEST_F(ReciboTest, RefusalsStoreNothing) {
    NombrePrograma n("KR_V_MV_VENTAS");
    struct Caso {
        const char* nombre;
        QString preparacion;   // statements run before the save (undone after it)
        std::vector<Pago> pagos;
        QString mensaje;
        QString deshace;
    };
    // A means-of-payment account of the optional code 9 whose code is blank.
    const QString kSinCodigo = "INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, "
                               "CODIGOOPCIONAL, MEDIODEPAGO) VALUES (' ', 0, 'Sin codigo', 0, 0, 'CO', 1, '19', '%1')";
    const Caso casos[] = {
        {"sin cuenta de percepciones", "UPDATE TA_CUENTASIVA SET CB_RETIVA = NULL, CFI_RETPERC = NULL", {{"1", "1000,5"}},
         "No se ha informado la Cuenta Retenciones Percepciones",
         "UPDATE TA_CUENTASIVA SET CB_RETIVA = '1.1.21'"},
        {"sin cuenta de ganancias", "UPDATE TA_CUENTASIVA SET CB_RETGAN = NULL, CFI_RETIGAN = NULL", {{"1", "1000,5"}},
         "No se ha informado la Cuenta Retención de Ganancias", "UPDATE TA_CUENTASIVA SET CB_RETGAN = '2.1.09'"},
        {"sin EQU_CBCT", "DELETE FROM TA_CONFIGURACION WHERE Clave = 'EQU_CBCT'", {{"1", "1000,5"}},
         "No se ha informado la equivalencia del Tipo de comprobante al sistema contable",
         testdb::Configuracion("EQU_CBCT", "CBCT", testdb::Escritura::ComoElPrograma, QString(), "CONTABILIDAD")},
        {"efectivo por su codigo, sin codigo opcional", "", {{"1.1.01", "1000,5"}},
         "No se ha informado la Cuenta Caja Efectivo, corrija esto desde configuración y vuelva a intentarlo", ""},
        {"cheque de una cuenta sin codigo", kSinCodigo.arg("CH"), {{"19", "1000,5", "   7", "05/04/2024"}},
         "No se ha informado la Cuenta Caja Cheques de 3ros., corrija esto desde configuración y vuelva a intentarlo",
         "DELETE FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '19'"},
        {"tarjeta de una cuenta sin codigo", kSinCodigo.arg("TJ"), {{"19", "1000,5", "", "", "1", "2", "3"}},
         "La Cuenta de Tarjeta de Credito no existe corrija esto y vuelva a intentarlo",
         "DELETE FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '19'"},
        {"cheque sin banco, tras el efectivo", "", {{"1", "500"}, {"3", "500,5", "", "05/04/2024"}},
         "No se ha informado el Codigo de Banco, corrijalo y vuelva a grabar", ""},
        {"tarjeta sin cupon", "", {{"2", "1000,5", "", "", "111", "", "333"}},
         "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.preparacion.isEmpty()) Sql(c.preparacion);
        const QStringList preparada = Sumas(ModGlobal::gDB->gCnn);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC");
        Paga(w, c.pagos, "1000,5");
        op.ExpectMsgBox(ui::vbOK, c.mensaje);
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(Sumas(ModGlobal::gDB->gCnn), preparada);
        if (!c.deshace.isEmpty()) Sql(c.deshace);
    }
    const QStringList antes = Sumas(ModGlobal::gDB->gCnn);
    {
        // More owed than collected: the question; No refuses.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC");
        Paga(w, {{"1", "600"}}, "600");
        op.ExpectMsgBox(ui::vbNo, "La suma de Debitos Supera el Total Cobrado");
        op.ExpectMsgBox(ui::vbOK, "La suma de los Debitos supera el Total Cobrado!");
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
    }
    {
        // A cheque due date that is no date: the save's error dialog, aborted.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "FC");
        Paga(w, {{"3", "1000,5", "   7", "31/02/2024"}}, "1000,5");
        op.ExpectMsgBox(ui::vbAbort);
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
    }
    EXPECT_EQ(Sumas(ModGlobal::gDB->gCnn), antes);
    EXPECT_EQ(TranCount(), 0);
}

// Collected less than the total, the question answered Yes: the application is what was
// collected; a row of amount 0 and a grid row of a voucher type add no line; a negative amount
// goes to the other side.
TEST_F(ReciboTest, PartlyPaidAndOddRows) {
    NombrePrograma n("KR_V_MV_VENTAS");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "FC");
    Paga(w, {{"1", "700"}, {"1", "0"}, {"CB", "50"}, {"1", "-100"}}, "600");
    op.ExpectMsgBox(ui::vbYes, "La suma de Debitos Supera el Total Cobrado");
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    const QString detalle = "||15/03/2024|Cob.FC   000100000077B";
    EXPECT_EQ(Asiento("CBCT"), "1|H|600|1||" + detalle + "\n1.1.01|D|700|2||" + detalle + "\n1.1.01|H|100|3||" + detalle);
    EXPECT_EQ(Una("SELECT IMPORTE FROM MV_APLICACION WHERE SUCURSAL <> '0099'"), "600");
}

}  // namespace

namespace {

// A ticket of two demo articles totalled as the save action does and paid in cash, stored by
// ActualizarDatos on a copy of the demo database: its header, its balanced sales entry, its
// receipt "CBCT" with the collection entry and the application; debit equals credit per type.
TEST_F(ReciboTest, TicketOfTwoArticlesPaidInCash) {
    NombrePrograma n("KR_V_MV_VENTAS");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "TK");
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(3);
    for (auto [fila, articulo, precio] : {std::tuple{1, "1001", "3500"}, std::tuple{2, "1002", "1150"}}) {
        namespace A = ColArticulos;
        g.SetTextMatrix(fila, A::IdArticulo, QString(articulo).rightJustified(25));
        g.SetTextMatrix(fila, A::Cantidad, "1");
        g.SetTextMatrix(fila, A::Importe, precio);
        g.SetTextMatrix(fila, A::ImporteSinIva, vb::CStr(Currency::FromDouble(QString(precio).toDouble() / 1.21)));
        g.SetTextMatrix(fila, A::AlicIva, "21");
        g.SetTextMatrix(fila, A::Exento, "0");
        g.SetTextMatrix(fila, A::IdDeposito, "   1");
        g.SetTextMatrix(fila, A::Costo, "1000");
    }
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        int k = 113;
        t.Form_KeyDown(k, 0);
        return t.pAcepto ? 1 : 0;
    });
    bool manual = false;
    w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "5", "B", false, false, false, true, "NOENVIADO", "",
                          false, "", "", manual, "TK", "", false);
    ASSERT_EQ(w.mTotales->mTotal, Currency::FromInt(4650));
    PagoContado(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Una("SELECT RTRIM(TC), Importe FROM V_MV_CPTE WHERE IdComprobante = '000100000077B'"), "TK|4650");
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL <> '0099'"), 1);
    EXPECT_EQ(Una("SELECT RTRIM(TCO_ORIGEN), NUMERO_ORIGEN, IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL <> "
                  "'0099'"),
              "TK|00000077|4650");
    // Debit equal to credit for each type: the ticket's entry and the receipt's.
    QMap<QString, Currency> lados;
    for (const QString& f : Filas("SELECT TC, [Debe-Haber], SUM(Importe) FROM MV_ASIENTOS WHERE Sucursal <> '0099' GROUP BY TC, "
                                   "[Debe-Haber]")) {
        const QStringList c = f.split('|');
        lados[c[0].trimmed() + c[1]] = Currency::Parse(c[2]);
    }
    for (const char* tc : {"TK", "CBCT"}) {
        EXPECT_GT(lados.value(QString(tc) + "D"), Currency()) << tc;
        EXPECT_EQ(lados.value(QString(tc) + "D"), lados.value(QString(tc) + "H")) << tc;
    }
    EXPECT_EQ(lados.value("CBCTD"), Currency::FromInt(4650));
    EXPECT_TRUE(AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
}

}  // namespace
