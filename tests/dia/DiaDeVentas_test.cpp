// A day of a shop on the fresh demo, on each engine, through the program's own save: each voucher
// typed line by line in the voucher window, totalled by the save's totals window and stored; then
// what it stored is read back and compared with figures worked out by hand from the demo's prices
// (list 1, prices with VAT: yerba 1001 at 3500 and sugar 1002 at 1150 at 21 %, milk 1007 at 1050
// and bread 1008 at 1790 at 10,5 %). At the end of the day the books' checks of `kr-db libros` pass.
#include "voucher/VentaTecleadaFixture.h"
#include "voucher/GrabacionFixture.h"
#include "accounting/RevisionLibros.h"
#include "cash/CierreAperturaCaja.h"
#include "cash/FrmSalidaCaja.h"
#include "common/ModGlobal_Globales.h"
#include "common/MotorReportes.h"
#include "documents/FrmConsComprobantes.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/Wsaa.h"
#include "payment/FrmMvVentasTotales.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"
#include "support/SchemaFixture.h"
#include "support/SimuladorAfip.h"
#include "support/SimuladorFiscal.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {

namespace A = ColArticulos;
using grabaciontest::Filas;
using vb::Currency;

struct Linea {
    QString articulo, cantidad, descuento;
};

// One voucher of the day as the cashier enters it.
struct Venta {
    QString tipo;        // FC, NC, ND, RM, NP, PR, TK, EFC
    QString numero;      // eight digits, as the booklet gives it
    QString letra;
    QString cuenta, nombre, condicionIva;
    bool contado;        // paid at the counter (sale condition 1), else on 30 days (2)
    std::vector<Linea> lineas;
    QString tarjeta = {};        // paid by this card (payment code) instead of cash
    QString percepcionIB = {};   // the gross-income perception code charged
    QString aplicado = {};       // the key of the voucher this one applies to
    QString tipoAplicado = {};   // its type (FC when none is given)
    std::vector<std::pair<QString, QString>> otros = {};   // other concepts: detail and net amount
    bool fiscal = false;         // issued on the station's fiscal printer after its commit
    QString sucursal = "0001";   // the point of sale
    QString entrega = {};        // the cash handed over, its change given back in cash
};

class DiaDeVentasTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SinTopesDeDescuento();
        Sql("UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = 0 WHERE IDCOND_CPRA_VTA = '   1'");
        // The station's cash box.
        ModGlobal::gCaja = "1";
        ModGlobal::gDB->gUsuario = "cajero";
        SetMotorReportes(&motor);
    }
    void TearDown() override {
        SetMotorReportes(nullptr);
        VentaTecleadaTest::TearDown();
    }
    testenv::MotorGrabador motor;
    // Types the voucher, totals it as the save does (the totals window shown, its proposal taken
    // with F2) and stores it.
    void Graba(const Venta& v) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, v.tipo, v.numero);
        w.Campo("SUCURSAL")->SetText(v.sucursal);
        w.mCondIvaEmpresa = "1";
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        for (auto [campo, texto] : {std::pair{"LETRA", v.letra}, std::pair{"CUENTA", v.cuenta}, std::pair{"NOMBRE", v.nombre},
                                    std::pair{"CONDICIONIVA", v.condicionIva},
                                    std::pair{"IDCOND_CPRA_VTA", QString(v.contado ? "1" : "2")}})
            w.Campo(campo)->SetText(texto);
        w.lblTC->SetCaption(v.aplicado.isEmpty() ? QString() : v.tipoAplicado.isEmpty() ? QStringLiteral("FC") : v.tipoAplicado);
        for (auto [campo, desde, largo] : {std::tuple{"AP_SUCURSAL", 0, 4}, std::tuple{"AP_NUMERO", 4, 8}, std::tuple{"AP_LETRA", 12, 1}})
            if (ui::TextBox* b = w.Campo(campo)) b->SetText(v.aplicado.mid(desde, largo));
        ui::GridModel& g = *w.MSFlexGrid2;
        for (size_t f = 1; f <= v.lineas.size(); ++f) {
            const Linea& l = v.lineas[f - 1];
            g.SetRows(static_cast<int>(f) + 1);
            g.SetRow(static_cast<int>(f));
            ASSERT_TRUE(Celda(w, A::IdArticulo, l.articulo) && Celda(w, A::Cantidad, l.cantidad) &&
                        (l.descuento.isEmpty() || Celda(w, A::PorcDto, l.descuento)))
                << l.articulo.toStdString();
        }
        clsTotales& t = *w.mTotales;
        // Other concepts on the sales account, their net typed, at 21 %, each line totalled as it is
        // left.
        ui::GridModel& o = *w.MSFlexGrid3;
        o.SetRows(static_cast<int>(v.otros.size()) + 1);
        for (int f = 1; f <= static_cast<int>(v.otros.size()); ++f) {
            for (auto [c, x] : {std::pair{ColOtrosConceptos::Detalle, v.otros[size_t(f - 1)].first},
                                std::pair{ColOtrosConceptos::ImporteSinIva, v.otros[size_t(f - 1)].second},
                                std::pair{ColOtrosConceptos::Cuenta, QString("4.1.01")}})
                o.SetTextMatrix(f, c, x);
            t.TotalizaLineaOtrosConceptos(o, f, v.letra, false, false, false);
        }
        t.mNoMostrarMediosDePago = !v.contado;
        t.mEsFacturaContado = v.contado;
        t.mTotalCobrarComanda = Currency();
        t.mCotizacion = Currency::FromInt(1);
        op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* fw) {
            auto& tw = *qobject_cast<FrmMvVentasTotales*>(fw);
            tw.show();
            QApplication::processEvents();
            for (int k = 0; k < 3 && tw.isVisible(); ++k) {
                int tecla = 113;
                tw.Form_KeyDown(tecla, 0);
            }
            return tw.pAcepto ? 1 : 0;
        });
        for (const QString& a : avisos) op.ExpectMsgBox(ui::vbOK, a);
        bool manual = false;
        t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, v.condicionIva, v.letra, false, false, false, true,
                    "NOENVIADO", "", false, v.percepcionIB, "", manual, v.tipo, "", false);
        ASSERT_TRUE(t.Aceptar);
        if (!v.contado) t.mTienePagos = false;
        w.mCpteFiscal = v.fiscal;
        // A card's member, coupon and authorisation, one instalment.
        if (!v.tarjeta.isEmpty())
            grabaciontest::Pagos(w, {{v.tarjeta, vb::CStr(t.mTotal), "", "", "4517", "000123", "A77", "1"}}, t.mTotal);
        // The change as the totals window leaves it: a cash row of what is given back, negative.
        if (!v.entrega.isEmpty())
            grabaciontest::Pagos(w, {{"1", v.entrega}, {"1", vb::CStr(t.mTotal - Currency::Parse(v.entrega))}}, t.mTotal);
        w.ActualizarDatos();
        ASSERT_EQ(w.mCampoConError, rechazo);
    }
    bool rechazo = false;   // the next save is expected to end refused (a fiscal failure)
    QStringList avisos;     // the messages the next save shows, in order
    // The stored header: total, taxed and untaxed net, the two VAT rates and amounts.
    static std::string Cabecera(const QString& tc, const QString& clave) {
        return Fila("SELECT Importe, NetoGravado, NetoNoGravado, AlicIva, ImporteIVA, AlicIva2, ImporteIVA2 FROM V_MV_CPTE WHERE TC = '" + tc +
                     "' AND IdComprobante = '" + clave + "'");
    }
    // Every entry line of a voucher key: account, side, amount.
    static std::string Asiento(const QString& tc, const QString& numero, const QString& letra) {
        return Fila("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = '" + tc + "' AND Sucursal = '0001' "
                     "AND Numero = '" + numero + "' AND Letra = '" + letra + "' ORDER BY [Debe-Haber], Cuenta, Importe");
    }
    static std::string Movimientos(const QString& tc, const QString& clave) {
        return Fila("SELECT IdArticulo, Cantidad FROM V_MV_STOCK WHERE TC = '" + tc + "' AND IdComprobante = '" + clave +
                     "' ORDER BY Secuencia");
    }
    static std::string Stock(const QString& articulo) {
        return Fila("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = '" + articulo.rightJustified(25) +
                     "' AND IDDEPOSITO = '   1' AND IDUNIDAD = 'UN  '");
    }
    // The rows of a query as one text, "; " between rows, "|" between columns, each value trimmed.
    static std::string Fila(const QString& sql) {
        QStringList filas;
        for (const QString& f : Filas(sql)) {
            QStringList c = f.split('|');
            for (QString& x : c) x = x.trimmed();
            filas << c.join('|');
        }
        return filas.join("; ").toStdString();
    }
    static std::string Saldo(const QString& cuenta) {
        return Fila("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = '" + cuenta + "'");
    }
};

TEST_P(DiaDeVentasTest, ADayOfVouchersAgreesWithTheFiguresWorkedOutByHand) {
    grabaciontest::NombrePrograma programa("KR_V_MV_VENTAS");
    // The opening stock of the demo.
    ASSERT_EQ(Stock("1001"), "120");
    ASSERT_EQ(Stock("1007"), "80");

    // A cash sale to the final consumer: 2 yerba at 3500 and 1 bread at 1790, prices with VAT.
    Graba({"FC", "00000001", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1001", "2", ""}, {"1008", "1", ""}}});
    if (HasFatalFailure()) return;
    // Yerba: 3500 / 1,21 = 2892,56 net a unit, 5785,12 for two, VAT 1214,88; bread: 1790 / 1,105 =
    // 1619,91 net, VAT 170,09; total 7000 + 1790 = 8790, net 7405,03, both VATs 1384,97.
    EXPECT_EQ(Cabecera("FC", "000100000001B"), "8790|7405.03|0|21|1214.88|10.5|170.09");
    EXPECT_EQ(Asiento("FC", "00000001", "B"), "1|D|8790; 2.1.05|H|1384.97; 4.1.01|H|7405.03");
    EXPECT_EQ(Movimientos("FC", "000100000001B"), "1001|-2; 1008|-1");
    // Its receipt at the counter, of the invoice's number: cash in, the customer settled.
    EXPECT_EQ(Asiento("CBCT", "00000001", "B"), "1.1.01|D|8790; 1|H|8790");
    EXPECT_EQ(Stock("1001"), "118");   // 120 - 2
    EXPECT_EQ(Stock("1008"), "39");    // 40 - 1

    // A card sale to the final consumer: 1 yerba and 1 sugar (1150 with VAT).
    Graba({"FC", "00000002", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1001", "1", ""}, {"1002", "1", ""}}, "2"});
    if (HasFatalFailure()) return;
    // The net of a rate is taken off the rate's amount with VAT: (3500 + 1150) / 1,21 = 3842,975
    // -> 3842,98; VAT 4650 - 3842,98 = 807,02.
    EXPECT_EQ(Cabecera("FC", "000100000002B"), "4650|3842.98|0|21|807.02|0|0");
    EXPECT_EQ(Asiento("FC", "00000002", "B"), "1|D|4650; 2.1.05|H|807.02; 4.1.01|H|3842.98");
    // Paid on the card's account 1.1.02, with the card's data as typed.
    EXPECT_EQ(Asiento("CBCT", "00000002", "B"), "1.1.02|D|4650; 1|H|4650");
    EXPECT_EQ(Fila("SELECT TJ_NroSocio, TJ_NroCupon, TJ_Autorizo FROM MV_ASIENTOS WHERE TC = 'CBCT' AND Numero = '00000002' AND [Debe-Haber] = 'D'"), "4517|000123|A77");
    EXPECT_EQ(Movimientos("FC", "000100000002B"), "1001|-1; 1002|-1");

    // A cash sale with change: 1 flour (890 with VAT) paid with 1000, 110 given back.
    Graba({"FC", "00000003", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1003", "1", ""}}, "", "", "", "", {}, false, "0001", "1000"});
    if (HasFatalFailure()) return;
    // 890 / 1,21 = 735,54 net, VAT 154,46; the till keeps 1000 - 110 = 890.
    EXPECT_EQ(Cabecera("FC", "000100000003B"), "890|735.54|0|21|154.46|0|0");
    EXPECT_EQ(Asiento("FC", "00000003", "B"), "1|D|890; 2.1.05|H|154.46; 4.1.01|H|735.54");
    // The 1000 received and the 110 given back, both on the cash account.
    EXPECT_EQ(Asiento("CBCT", "00000003", "B"), "1.1.01|D|1000; 1|H|890; 1.1.01|H|110");
    EXPECT_EQ(Movimientos("FC", "000100000003B"), "1003|-1");
    EXPECT_EQ(Stock("1003"), "149");   // 150 - 1

    // An invoice A on account to Distribuidora del Centro (customer 2, registered): 3 yerba with
    // 10 % off, 2 milk (1050, 10,5 %, not exempt for a registered customer) and 1 bread.
    Graba({"FC", "00000001", "A", "2", "Distribuidora del Centro S.A.", "1", false,
           {{"1001", "3", "10"}, {"1007", "2", ""}, {"1008", "1", ""}}});
    if (HasFatalFailure()) return;
    // Yerba: 3 x 2892,56 = 8677,68, less 10 % = 7809,91, VAT 21 % 1640,08; milk: 1050 / 1,105 =
    // 950,23, two 1900,46; with the bread 1619,91 the 10,5 % net is 3520,37, its VAT 369,64;
    // total 7809,91 + 1640,08 + 3520,37 + 369,64 = 13 340.
    EXPECT_EQ(Cabecera("FC", "000100000001A"), "13340|11330.28|0|21|1640.08|10.5|369.64");
    EXPECT_EQ(Asiento("FC", "00000001", "A"), "2|D|13340; 2.1.05|H|2009.72; 4.1.01|H|11330.28");
    EXPECT_EQ(Movimientos("FC", "000100000001A"), "1001|-3; 1007|-2; 1008|-1");
    // 88 280 + 13 340.
    EXPECT_EQ(Saldo("2"), "101620");

    // An invoice A on account to Martínez (customer 3, monotributo, letter A) with the gross-income
    // perception of 2,5 %: 4 sugar.
    Graba({"FC", "00000002", "A", "3", "Martínez, Jorge Alberto", "5", false, {{"1002", "4", ""}}, "", "2"});
    if (HasFatalFailure()) return;
    // The final price holds net, VAT and perception: 4600 / (1 + 0,21 + 0,025) = 3724,70 net;
    // perception 3724,70 x 0,025 = 93,12; the VAT is what is left of the price, 4600 - 3724,70 -
    // 93,12 = 782,18 (21 % of the net is 782,187), so that the price stays 4600.
    EXPECT_EQ(Cabecera("FC", "000100000002A"), "4600|3724.7|0|21|782.18|0|0");
    EXPECT_EQ(Fila("SELECT RETIBR_Importe FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000002A'"), "93.12");
    EXPECT_EQ(Asiento("FC", "00000002", "A"), "3|D|4600; 2.1.05|H|782.18; 2.1.08|H|93.12; 4.1.01|H|3724.7");
    EXPECT_EQ(Movimientos("FC", "000100000002A"), "1002|-4");
    // 6050 + 4600.
    EXPECT_EQ(Saldo("3"), "10650");

    // A credit note for part of the invoice to customer 2: one yerba returned, applied to it.
    Graba({"NC", "00000001", "A", "2", "Distribuidora del Centro S.A.", "1", false, {{"1001", "1", "10"}}, "", "", "000100000001A"});
    if (HasFatalFailure()) return;
    // 3500 less 10 % = 3150; 3150 / 1,21 = 2603,31 net, VAT 546,69.
    EXPECT_EQ(Cabecera("NC", "000100000001A"), "3150|2603.31|0|21|546.69|0|0");
    EXPECT_EQ(Asiento("NC", "00000001", "A"), "2.1.05|D|546.69; 4.1.01|D|2603.31; 2|H|3150");
    EXPECT_EQ(Movimientos("NC", "000100000001A"), "1001|1");
    // 101 620 - 3150; the invoice left open for 13 340 - 3150 = 10 190.
    EXPECT_EQ(Saldo("2"), "98470");
    EXPECT_EQ(Fila("SELECT TC, SALDO FROM VE_CPTES_IMPAGOS WHERE Cuenta = '2' AND SUCURSAL = '0001'"), "FC|10190");

    // A credit note to the final consumer for the bread of the first sale, refunded in cash.
    Graba({"NC", "00000001", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1008", "1", ""}}});
    if (HasFatalFailure()) return;
    // 1790 / 1,105 = 1619,91 net, VAT 170,09.
    EXPECT_EQ(Cabecera("NC", "000100000001B"), "1790|1619.91|0|10.5|170.09|0|0");
    EXPECT_EQ(Asiento("NC", "00000001", "B"), "2.1.05|D|170.09; 4.1.01|D|1619.91; 1|H|1790");
    EXPECT_EQ(Movimientos("NC", "000100000001B"), "1008|1");
    // The cash paid back is a receipt of its own, the next of the booklet's letter B: the customer's
    // account debited, cash credited.
    EXPECT_EQ(Fila("SELECT IdComprobante, Importe FROM V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL = '0001' ORDER BY NUMERO"),
              "000100000001B|8790; 000100000002B|4650; 000100000003B|890; 000100000004B|1790");
    EXPECT_EQ(Asiento("CBCT", "00000004", "B"), "1|D|1790; 1.1.01|H|1790");
    EXPECT_EQ(Stock("1008"), "39");    // 40 - 1 (the cash sale) - 1 (the invoice A) + 1

    // A debit note to customer 2 for the freight of its invoice: 1210 with VAT.
    Graba({"ND", "00000001", "A", "2", "Distribuidora del Centro S.A.", "1", false, {}, "", "", "", "", {{"Flete", "1000"}}});
    if (HasFatalFailure()) return;
    // 1000 net + 21 % = 1210; 98 470 + 1210.
    EXPECT_EQ(Cabecera("ND", "000100000001A"), "1210|1000|0|21|210|0|0");
    EXPECT_EQ(Asiento("ND", "00000001", "A"), "2|D|1210; 2.1.05|H|210; 4.1.01|H|1000");
    EXPECT_EQ(Saldo("2"), "99680");

    // A delivery note to customer 2: 6 mineral water (690 with VAT), then invoiced from it.
    Graba({"RM", "00000001", "R", "2", "Distribuidora del Centro S.A.", "1", false, {{"2001", "6", ""}}});
    if (HasFatalFailure()) return;
    // Six take the list's six-pack price, 600 each: 3600; 3600 / 1,21 = 2975,21 net, VAT 624,79.
    // The demo's delivery note moves no stock: the invoice made from it does.
    EXPECT_EQ(Cabecera("RM", "000100000001R"), "3600|2975.21|0|21|624.79|0|0");
    EXPECT_EQ(Movimientos("RM", "000100000001R"), "");
    EXPECT_EQ(Stock("2001"), "240");
    Graba({"FC", "00000003", "A", "2", "Distribuidora del Centro S.A.", "1", false, {{"2001", "6", ""}}, "", "", "000100000001R", "RM"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(Cabecera("FC", "000100000003A"), "3600|2975.21|0|21|624.79|0|0");
    EXPECT_EQ(Asiento("FC", "00000003", "A"), "2|D|3600; 2.1.05|H|624.79; 4.1.01|H|2975.21");
    EXPECT_EQ(Movimientos("FC", "000100000003A"), "2001|-6");
    EXPECT_EQ(Stock("2001"), "234");   // 240 - 6, once
    EXPECT_EQ(Fila("SELECT TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000001R'"),
              "FC|000100000003A|RM|000100000001R|2975.21");

    // An order of customer 2 (2 oil at 2890), invoiced from it; and a quotation to Ferretería Los
    // Álamos (customer 22, final consumer) for 1 kettle (29 900), invoiced from it.
    Graba({"NP", "00000001", "X", "2", "Distribuidora del Centro S.A.", "1", false, {{"1006", "2", ""}}});
    if (HasFatalFailure()) return;
    // 2 x 2890 = 5780; 5780 / 1,21 = 4776,86 net, VAT 1003,14. An order moves no stock.
    EXPECT_EQ(Cabecera("NP", "000100000001X"), "5780|4776.86|0|21|1003.14|0|0");
    EXPECT_EQ(Movimientos("NP", "000100000001X"), "");
    // It is stored in the shop's own currency, so the load of orders (F9) takes it into an invoice
    // as it is: no conversion asked, its line and its total come in.
    EXPECT_EQ(Fila("SELECT Moneda FROM V_MV_CPTE WHERE TC = 'NP' AND IdComprobante = '000100000001X'"), "1");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", "00000099");
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.Campo("CUENTA")->SetText("2");
        w.CampoValida(w.Campo("CUENTA"));
        op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
            auto* d = qobject_cast<FrmConsComprobantes*>(f);
            d->NroComprobante = "000100000001X";
            d->IdComplemento = "0";
            return 1;
        });
        w.TbrCargaCpte_ButtonClick(4);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1006");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad).trimmed(), "2");
        EXPECT_EQ(w.LblTotal->Caption(), "5.780,00");
    }
    Graba({"FC", "00000004", "A", "2", "Distribuidora del Centro S.A.", "1", false, {{"1006", "2", ""}}, "", "", "000100000001X", "NP"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(Cabecera("FC", "000100000004A"), "5780|4776.86|0|21|1003.14|0|0");
    EXPECT_EQ(Asiento("FC", "00000004", "A"), "2|D|5780; 2.1.05|H|1003.14; 4.1.01|H|4776.86");
    EXPECT_EQ(Movimientos("FC", "000100000004A"), "1006|-2");
    EXPECT_EQ(Stock("1006"), "58");   // 60 - 2
    EXPECT_EQ(Fila("SELECT TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION WHERE IDCOMPROBANTE_ORIGEN = '000100000001X' AND TCO_ORIGEN = 'NP'"),
              "FC|000100000004A|NP|000100000001X|4776.86");
    Graba({"PR", "00000001", "X", "22", "Ferretería Los Álamos", "3", false, {{"1010", "3", ""}}});
    if (HasFatalFailure()) return;
    // 3 x 790 = 2370; 2370 / 1,21 = 1958,68 net, VAT 411,32.
    EXPECT_EQ(Cabecera("PR", "000100000001X"), "2370|1958.68|0|21|411.32|0|0");
    EXPECT_EQ(Movimientos("PR", "000100000001X"), "");
    Graba({"FC", "00000004", "B", "22", "Ferretería Los Álamos", "3", false, {{"1010", "3", ""}}, "", "", "000100000001X", "PR"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(Cabecera("FC", "000100000004B"), "2370|1958.68|0|21|411.32|0|0");
    EXPECT_EQ(Asiento("FC", "00000004", "B"), "22|D|2370; 2.1.05|H|411.32; 4.1.01|H|1958.68");
    EXPECT_EQ(Movimientos("FC", "000100000004B"), "1010|-3");
    EXPECT_EQ(Stock("1010"), "97");   // 100 - 3
    // 99 680 + 3600 + 5780; 4840 + 2370.
    EXPECT_EQ(Saldo("2"), "109060");
    EXPECT_EQ(Saldo("22"), "7210");

    // Two tickets on the fiscal printer simulator, whose last ticket was 0: one yerba paid in cash,
    // printed as ticket 1; 1 sugar, refused by the printer out of paper, annulled with its receipt.
    {
        testenv::SimuladorFiscal simulador;
        simulador.Estado({{"puntoVenta", "0001"}});
        Graba({"TK", "00000001", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1001", "1", ""}}, "", "", "", "", {}, true});
        if (HasFatalFailure()) return;
        EXPECT_EQ(Cabecera("TK", "000100000001B"), "3500|2892.56|0|21|607.44|0|0");
        EXPECT_EQ(Asiento("TK", "00000001", "B"), "1|D|3500; 2.1.05|H|607.44; 4.1.01|H|2892.56");
        EXPECT_EQ(Movimientos("TK", "000100000001B"), "1001|-1");
        EXPECT_EQ(simulador.Ultimo("TK"), 1);
        simulador.Estado({{"sinPapel", true}});
        avisos = {"Controlador fiscal sin papel", "El sistema ha detectado un error en la impresión del Comprobante\r\n\r\n"
                                                  "El comprobante ha sido cancelado\r\n\r\n"};
        rechazo = true;
        Graba({"TK", "00000002", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1002", "1", ""}}, "", "", "", "", {}, true});
        rechazo = false;
        avisos.clear();
        if (HasFatalFailure()) return;
        // The annulled ticket keeps its number; its entry, its receipt's, its stock movement and
        // the cost of its sugar (700) are all undone.
        EXPECT_EQ(Fila("SELECT Importe, CONVERT(int, ANULADA) FROM V_MV_CPTE WHERE TC = 'TK' AND IdComprobante = '000100000002B'"), "1150|1");
        EXPECT_EQ(Asiento("TK", "00000002", "B"), "1|D|0; 2.1.05|H|0; 4.1.01|H|0");
        EXPECT_EQ(Fila("SELECT IdArticulo, Cantidad, CONVERT(int, ANULADO) FROM V_MV_STOCK WHERE TC = 'TK' AND IdComprobante = '000100000002B'"),
                  "1002|-1|1");
        EXPECT_EQ(Fila("SELECT IdComprobante, Importe, CONVERT(int, ANULADA) FROM V_MV_CPTE WHERE TC = 'CBCT' AND NUMERO IN ('00000005', '00000006') ORDER BY NUMERO"),
                  "000100000005B|3500|0; 000100000006B|1150|1");
        EXPECT_EQ(Asiento("CBCT", "00000006", "B"), "1.1.01|D|0; 1|H|0");
        EXPECT_EQ(Fila("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'CMV' AND TC_ORIGEN = 'TK' AND CPTE_ORIGEN = '000100000002B' ORDER BY Secuencia"),
                  "5.1.01|D|0; 1.3.01|H|0");
        EXPECT_EQ(Stock("1002"), "195");   // 200 - 1 - 4, the annulled ticket's one back
    }

    // An electronic invoice B to the final consumer at the demo's electronic point of sale 0005,
    // its CAE asked of the tax-agency simulator: 2 bread.
    {
        Config("PV_eFactura", "0005");
        testenv::SimuladorAfip sim;
        QString error;
        ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
        sim.ApuntaEstacion();
        ASSERT_TRUE(sim.Control(QJsonObject{{"hoy", "20240315"}}));
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        QDir(ModFacturacionElectronica::CarpetaPendientes()).removeRecursively();
        ModFacturacionElectronica::OlvidaSesion();
        Graba({"EFC", "00000001", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1008", "2", ""}}, "", "", "", "", {}, false, "0005"});
        FrmDisplayFacturacionElectronica::Cerrar();
        ModFacturacionElectronica::gEsElectronica = ModFacturacionElectronica::gEsCreditoElectronico = false;
        if (HasFatalFailure()) return;
        // 2 x 1790 = 3580; 3580 / 1,105 = 3239,82 net, VAT 340,18; the agency's type 6 (invoice B),
        // granted at its point of sale 5 as number 1, and the electronic booklet at 2.
        EXPECT_EQ(Cabecera("FC", "000500000001B"), "3580|3239.82|0|10.5|340.18|0|0");
        EXPECT_EQ(Fila("SELECT CodCpteAfip FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000500000001B'"), "6");
        EXPECT_EQ(Fila("SELECT TC, RESULTADO, IMPORTE, PUNTO_VENTA, NUMERO_AFIP FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000500000001B'"),
                  "FC|A|3580|5|1");
        EXPECT_EQ(Fila("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'FC' AND Sucursal = '0005' AND Numero = '00000001' AND Letra = 'B' ORDER BY [Debe-Haber], Cuenta"),
                  "1|D|3580; 2.1.05|H|340.18; 4.1.01|H|3239.82");
        EXPECT_EQ(Movimientos("FC", "000500000001B"), "1008|-2");
        // Paid in cash at the counter: its receipt is the next of the counter's receipts B.
        EXPECT_EQ(Asiento("CBCT", "00000007", "B"), "1.1.01|D|3580; 1|H|3580");
        EXPECT_EQ(Stock("1008"), "37");   // 39 - 2
        EXPECT_EQ(Fila("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 2"), "2");
        QDir(ModFacturacionElectronica::CarpetaPendientes()).removeRecursively();
        ModFacturacionElectronica::OlvidaSesion();
    }

    // A cash sale to the final consumer of 2 yerba and 1 milk, exempt from VAT by law for him.
    Graba({"FC", "00000005", "B", "1", "CONSUMIDOR FINAL", "3", true, {{"1001", "2", ""}, {"1007", "1", ""}}});
    if (HasFatalFailure()) return;
    // The milk is sold at its price without VAT: 1050 / 1,105 = 950,23, untaxed; the yerba 5785,12
    // net and 1214,88 VAT; total 7000 + 950,23 = 7950,23.
    EXPECT_EQ(Cabecera("FC", "000100000005B"), "7950.23|5785.12|950.23|21|1214.88|0|0");
    EXPECT_EQ(Fila("SELECT IdArticulo, Importe_S_IVA, TotalFinal, CONVERT(int, Exento) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000100000005B' ORDER BY Secuencia"),
              "1001|2892.56|7000|0; 1007|950.23|950.23|1");
    EXPECT_EQ(Asiento("FC", "00000005", "B"), "1|D|7950.23; 2.1.05|H|1214.88; 4.1.01|H|6735.35");
    // The VAT book's row: total, taxed net, untaxed and exempt amounts, VAT; the demo books the
    // article exempt by law as exempt.
    EXPECT_EQ(Fila("SELECT LIVA_TOTAL, LIVA_IMPNETOGRAV, LIVA_IMPNETONGRAV, LIVA_EXENTO, LIVA_IMPIVA FROM MV_ASIENTOS WHERE TC = 'FC' AND Sucursal = '0001' AND Numero = '00000005' AND LIVA_TIPO IS NOT NULL"),
              "7950.23|5785.12|0|950.23|1214.88");
    EXPECT_EQ(Asiento("CBCT", "00000008", "B"), "1.1.01|D|7950.23; 1|H|7950.23");

    // Money taken out of the till: 2000 paid to the ice supplier.
    {
        FrmSalidaCaja e;
        e.TC_DEFAULT = "EGR";
        e.CUENTA_DEFAULT = "1.1.01";
        e.Form_Load();
        e.CmbTipo->SetText("Egresos");
        e.Campo("Fecha")->SetText("15/03/2024");
        e.Campo("Importe")->SetText("2000");
        e.Campo("Observaciones")->SetText("Hielo");
        e.EjecutaAccion("GRABAR");
        ASSERT_FALSE(e.mHayError);
    }
    // Expenses debited, cash credited, in box 1.
    EXPECT_EQ(Fila("SELECT Cuenta, [Debe-Haber], Importe, IdCajas FROM MV_ASIENTOS WHERE TC = 'EGR' ORDER BY [Debe-Haber]"),
              "5.2.02|D|2000|1; 1.1.01|H|2000|1");
    // The cost of what left and came back, at the articles' costs (yerba 2100, sugar 700, milk 650,
    // bread 1100, flour 520, water 400, oil 1800, crackers 450): 2 x 2100 + 1100 = 5300; 2100 +
    // 700 = 2800; 520; 3 x 2100 + 2 x 650 + 1100 = 8700; 4 x 700 = 2800; the two returns 2100 and 1100 back into
    // stock; 6 x 400 = 2400; 2 x 1800 = 3600; 3 x 450 = 1350; the ticket's yerba 2100; the
    // annulled ticket's sugar at 0; the electronic invoice's 2 x 1100 = 2200; 2 x 2100 + 650 = 4850.
    EXPECT_EQ(Fila("SELECT Numero, Letra, Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'CMV' ORDER BY [NUMERO ASIENTO], Secuencia"),
              "00000001|B|5.1.01|D|5300; 00000001|B|1.3.01|H|5300; 00000002|B|5.1.01|D|2800; 00000002|B|1.3.01|H|2800; "
              "00000003|B|5.1.01|D|520; 00000003|B|1.3.01|H|520; "
              "00000001|A|5.1.01|D|8700; 00000001|A|1.3.01|H|8700; 00000002|A|5.1.01|D|2800; 00000002|A|1.3.01|H|2800; "
              "00000003|A|5.1.01|H|2100; 00000003|A|1.3.01|D|2100; 00000004|B|5.1.01|H|1100; 00000004|B|1.3.01|D|1100; "
              "00000004|A|5.1.01|D|2400; 00000004|A|1.3.01|H|2400; 00000005|A|5.1.01|D|3600; 00000005|A|1.3.01|H|3600; "
              "00000005|B|5.1.01|D|1350; 00000005|B|1.3.01|H|1350; 00000006|B|5.1.01|D|2100; 00000006|B|1.3.01|H|2100; "
              "00000007|B|5.1.01|D|0; 00000007|B|1.3.01|H|0; 00000008|B|5.1.01|D|2200; 00000008|B|1.3.01|H|2200; "
              "00000009|B|5.1.01|D|4850; 00000009|B|1.3.01|H|4850");

    // The Z of box 1.
    QString caja = "1";
    CierreAperturaCaja::ImprimeCierreZ(true, caja, "15/03/2024", false);
    // Sales 8790 + 4650 + 890 + 13 340 + 4600 - 3150 - 1790 + 1210 + 3600 + 5780 + 2370 + 3500
    // (the ticket; the annulled one 0) + 3580 (the electronic invoice) + 7950,23 = 55 320,23;
    // receipts 8790 + 4650 + 890 - 1790 + 3500 + 3580 + 7950,23 = 27 570,23; cash 8790 + 1000 - 110
    // - 1790 + 3500 + 3580 + 7950,23 - 2000 = 20 920,23; cards 4650; withdrawals 2000; nothing
    // informed and no change: the till lacks the 20 920,23.
    EXPECT_EQ(Fila("SELECT IdCierre, TotalVenta, TotalCob, TotalEfectivo, TotalTarjetas, TotalGastos, TotalOtros, DifCaja FROM V_MV_CIERRECAJA"),
              "1|55320.23|27570.23|20920.23|4650|2000|0|-20920.23");

    // The final consumer's account: every sale paid at the counter by its receipt, the bread's note
    // refunded by its own (the annulled ticket and its receipt out): the demo's 6880 as it was.
    EXPECT_EQ(Saldo("1"), "6880");
    EXPECT_EQ(Saldo("2"), "109060");
    EXPECT_EQ(Saldo("3"), "10650");
    EXPECT_EQ(Saldo("22"), "7210");

    // The stock at the end of the day: yerba 120 - 2 - 1 - 3 + 1 - 1 - 2 = 112; sugar 200 - 1 - 4
    // = 195 (the annulled ticket's back); flour 150 - 1; oil 60 - 2; milk 80 - 2 - 1 = 77; bread
    // 40 - 1 - 1 + 1 - 2 = 37; crackers 100 - 3; water 240 - 6.
    for (auto [articulo, stock] : {std::pair{"1001", "112"}, std::pair{"1002", "195"}, std::pair{"1003", "149"},
                                   std::pair{"1006", "58"}, std::pair{"1007", "77"}, std::pair{"1008", "37"},
                                   std::pair{"1010", "97"}, std::pair{"2001", "234"}})
        EXPECT_EQ(Stock(articulo), stock) << articulo;

    // The books at the end of the day.
    const std::vector<libros::Revision> revisiones = libros::RevisaLibros(ModGlobal::gDB->gCnn);
    for (const libros::Revision& r : revisiones)
        EXPECT_TRUE(r.Cumple()) << r.nombre.toStdString() << ": " << r.fallas.join("\n").toStdString();
    // The VAT book by rate, from the vouchers above: 21 %: 1214,88 + 807,02 + 154,46 + 1640,08 +
    // 782,18 - 546,69 + 210 + 624,79 + 1003,14 + 411,32 + 607,44 + 1214,88 = 8123,50; 10,5 %:
    // 170,09 + 369,64 - 170,09 + 340,18 = 709,82; fifteen vouchers, the annulled ticket among them.
    // The book also holds the demo's seventeen sample vouchers of 0099: 26083,30 at 21 % and 1260
    // at 10,5 % (kr-db libros' test works them out), so 32 vouchers, 8123,50 + 26083,30 = 34206,80
    // and 709,82 + 1260 = 1969,82.
    ASSERT_EQ(revisiones.size(), 6u);
    EXPECT_EQ(revisiones[1].resumen.toStdString(), "32 comprobantes en el libro; IVA por alícuota 10.5 %: 1969.82, 21 %: 34206.8");
}

INSTANTIATE_TEST_SUITE_P(Engines, DiaDeVentasTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
