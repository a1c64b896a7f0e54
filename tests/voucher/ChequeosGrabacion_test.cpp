// The checks inside the save: the early checks with the last failed message winning, the means
// of payment of a cash sale, the lots of a line that carry a quantity, and the pending supplier
// credit note with the differences window scripted.
#include "GrabacionFixture.h"
#include "LineasFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "voucher/FrmMvVentas.h"
#include "voucherdata/clsTotales.h"
#include <functional>

namespace {

// Each test builds its own window and scripts the operator's answers before calling the check,
// since the boxes come up during the call. The two module flags reset in TearDown belong to the
// program, not to a window, so they would otherwise carry over into the next test.
class ChequeosGrabacionTest : public vouchertest::LineasTest {
protected:
    void TearDown() override {
        ModFacturacionElectronica::gEsElectronica = false;
        ModGlobal::gMaderera = false;
        LineasTest::TearDown();
    }
    // An invoice FC 0001-00000012 B of the deposit 1 with the demo's stock motive.
    static void Factura(FrmMvVentas& w) {
        // Types a complete, acceptable invoice, so that a case has to spoil just the one thing it
        // is about. The three key boxes give 000100000012B, a key written out again in the stored
        // voucher and in the credit note's expected origin; change them together.
        PreparaVenta(w);
        PoneTipo(w, "FC");
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00000012");
        w.Campo("LETRA")->SetText("B");
        w.Campo("IDDEPOSITO")->SetText("1");
        w.mMotivoStockDefault = "1";
    }
};

const char* kSinNumero = "Debe informar el numero";

// A window whose voucher type reads as an electronic one when the test says so.
class VentanaElectronica : public FrmMvVentas {
public:
    // The flag is raised after the base call, so whatever that call does to it, the test's value
    // stands. Nothing here lowers it again, which is why the loop below does so after each case.
    QString FNTC() override {
        const QString tc = FrmMvVentas::FNTC();
        if (electronica) ModFacturacionElectronica::gEsElectronica = true;
        return tc;
    }
    // Off by default, so the same class also serves the cases that are not electronic.
    bool electronica = false;
};

}  // namespace

// The returned value must agree with the message: true goes with an empty text, false with the
// text of the last check that failed.
TEST_F(ChequeosGrabacionTest, ValidacionesPreviasDevuelveElUltimoMensaje) {
    struct Caso {
        const char* nombre;
        // Applied after the valid invoice is typed; nullptr leaves that invoice as it is.
        std::function<void(FrmMvVentas&)> ajuste;
        QString mensaje;
        QString numeroDespues = "00000012";
    };
    const std::vector<Caso> casos{
        {"todo en orden", nullptr, ""},
        {"sin numero", [](FrmMvVentas& w) { w.Campo("NUMERO")->SetText(""); }, kSinNumero, ""},
        {"sin numero y motivo que no existe",
         [](FrmMvVentas& w) {
             // Two checks fail here and the motive's message is the one left, so the motive is
             // checked after the number. Letters count as no number, yet they stay in the box. The
             // quote in 9'9 must get through the motive's lookup and reach the message unchanged.
             w.Campo("NUMERO")->SetText("abc");
             w.mMotivoStockDefault = "9'9";
         },
         "Debe dar de Alta el Motivo de Stock 9'9 Desde Tablas", "abc"},
        {"motivo vacio", [](FrmMvVentas& w) { w.mMotivoStockDefault = "  "; },
         "Debe dar de Alta el Motivo de Stock    Desde Tablas"},
        {"electronico ya cargado",
         [](FrmMvVentas& w) {
             // The cast holds because the loop below builds a VentanaElectronica for each case.
             // The row stored next has the key of the typed invoice; meeting it must also empty
             // the number box.
             static_cast<VentanaElectronica&>(w).electronica = true;
             Sql("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('FC  ', '000100000012B', 0)");
         },
         "El comprobante FC 000100000012B ya fue cargado, vuelva intentarlo cambiando el numero de comprobante", ""},
        {"fiscal en pesos", [](FrmMvVentas& w) { w.LblDestinoDefault->SetCaption("Destino: Controlador Fiscal: Epson"); }, ""},
        {"fiscal en moneda 2",
         [](FrmMvVentas& w) {
             // The destination is in capitals here and must still count as fiscal. Currency 2 is
             // what gets it refused; the case before passes without touching the currency.
             w.LblDestinoDefault->SetCaption("DESTINO: CONTROLADOR FISCAL: Epson");
             w.mMonedaCpte = "2";
         },
         "Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la moneda Pesos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaElectronica w;
        Factura(w);
        if (c.ajuste) c.ajuste(w);
        // A leftover text shows that the method clears the message when all is well, instead of
        // only writing to it on failure.
        QString mensaje = "anterior";
        // The voucher is read from the window here, after the case's change, so the check sees the
        // changed boxes.
        EXPECT_EQ(w.ValidacionesPrevias(w.LeeCpteAGrabar(), mensaje), c.mensaje.isEmpty());
        EXPECT_EQ(mensaje.toStdString(), c.mensaje.toStdString());
        EXPECT_EQ(w.Campo("NUMERO")->Text().toStdString(), c.numeroDespues.toStdString());
        ModFacturacionElectronica::gEsElectronica = false;
        // The shop's data is shared by the whole loop, so the stored voucher must go before the
        // next case types the same key.
        Sql("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000012B'");
    }
}

TEST_F(ChequeosGrabacionTest, LaAutorizacionSePideAunqueFalleOtroChequeo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    w.mMotivoAutorizacion = "02";
    // Answer 0 closes the authorisation window without granting it, which is enough to fail an
    // otherwise valid invoice.
    op.ExpectShowModal(0, "frmClaveAutorizacion");
    QString mensaje;
    EXPECT_FALSE(w.ValidacionesPrevias(w.LeeCpteAGrabar(), mensaje));
    EXPECT_EQ(mensaje.toStdString(), "Debe autorizar todas las Politicas de negocio que requieren autorizacion, para poder "
                                     "grabar el comprobante!!");
    // With the number missing as well, the authorisation window is still expected, but the message
    // is now the number's: one failure does not stop the other checks.
    w.Campo("NUMERO")->SetText("");
    op.ExpectShowModal(0, "frmClaveAutorizacion");
    EXPECT_FALSE(w.ValidacionesPrevias(w.LeeCpteAGrabar(), mensaje));
    EXPECT_EQ(mensaje.toStdString(), kSinNumero);
}

TEST_F(ChequeosGrabacionTest, ValidaCondCpraFinalPideMediosDePagoAlContado) {
    struct Caso {
        const char* nombre;
        // Handed to the method directly, while the window itself stays an FC invoice; the order
        // case therefore changes the argument alone.
        QString tc, condVta;
        std::function<void(FrmMvVentas&)> ajuste;
        bool acepta;
    };
    // Condition 1 is the cash one and needs payments unless an exception applies; 2 is on account
    // and passes. Condition 77, which does not exist, is refused just like cash.
    const std::vector<Caso> casos{
        {"contado sin pagos", "FC", "1", nullptr, false},
        {"facturacion dividida", "FC", "1", [](FrmMvVentas& w) { w.mAnalizandoPresentacion = true; }, true},
        {"cuenta corriente", "FC", " 2 ", nullptr, true},
        {"con pagos", "FC", "1", [](FrmMvVentas& w) { w.mTotales->mTienePagos = true; }, true},
        {"nota de pedido", " np ", "1", nullptr, true},
        {"remito de la sucursal 9999",
         "FC", "1",
         [](FrmMvVentas& w) {
             // The exemption needs both the associated point of sale 9999 and the type RM, read
             // without regard to spaces or case. The next case keeps RM with 0001 and is refused.
             w.Campo("AP_SUCURSAL")->SetText("9999");
             w.lblTC->SetCaption(" rm ");
         },
         true},
        {"remito de otra sucursal", "FC", "1",
         [](FrmMvVentas& w) {
             w.Campo("AP_SUCURSAL")->SetText("0001");
             w.lblTC->SetCaption("RM");
         },
         false},
        {"comprobante asociado de la maderera", "FC", "1",
         [](FrmMvVentas& w) {
             w.mGrabandoCpteAsociado = true;
             ModGlobal::gMaderera = true;
         },
         true},
        {"condicion que no existe", "FC", "77", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Factura(w);
        if (c.ajuste) c.ajuste(w);
        if (!c.acepta) op.ExpectMsgBox(ui::vbOK, "Segun condición de venta informada, deberá Ingresar los Medios de Pago");
        // The method reports a refusal twice, by its result and through this flag, and the two
        // must agree.
        bool error = false;
        EXPECT_EQ(w.ValidaCondCpraFinal(w.LeeCpteAGrabar(), c.tc, c.condVta, error), c.acepta);
        EXPECT_EQ(error, !c.acepta);
        if (!c.acepta) {
            EXPECT_EQ(op.LastSeen().title, "Atención");
        }
        // Reset inside the loop because TearDown runs only once, after the last case.
        ModGlobal::gMaderera = false;
    }
}

TEST_F(ChequeosGrabacionTest, LotesRealesConCantidad) {
    // Closes each lot inside the list, ahead of the bar that separates it from the next.
    const QChar fin(0xFF);
    struct Caso {
        QString lotes, cantidades, resultado;
    };
    // Lots and quantities are paired by position. In the first case L1 meets 0 and is dropped, L2
    // meets 3 and stays. A numeric lot comes back right-aligned to 25 characters, others are
    // trimmed, and several are joined with a semicolon.
    const std::vector<Caso> casos{
        {"|L1" + QString(fin) + "|L2" + QString(fin) + "|", "|0|3|", "L2"},
        {"|123" + QString(fin) + "|L-7" + QString(fin) + "|", "|2|1,5|", QString("123").rightJustified(25) + ";L-7"},
        {"", "", ""},
        {"|A" + QString(fin) + "|B" + QString(fin) + "|C|", "|1|", "A"},   // no quantity for B and C
        {"| L9 |", "|4|", "L9"},                                          // an item without its end mark
    };
    FrmMvVentas w;
    for (const Caso& c : casos)
        EXPECT_EQ(w.LotesReales(c.lotes, c.cantidades).toStdString(), c.resultado.toStdString()) << c.lotes.toStdString();
}

TEST_F(ChequeosGrabacionTest, DatosDevolucionProveedoresPreguntaAntesDeSeguirSinNota) {
    // The rate put on the first line of the grid is the one the credit note window must receive as
    // TasaIVA.
    const auto prepara = [](FrmMvVentas& w) {
        Factura(w);
        w.Campo("Cuenta")->SetText("2.1.1.01");
        w.mTotales->mRepuestosSinIVA = vb::Currency::FromInt(100);
        w.MSFlexGrid2->SetTextMatrix(1, ColArticulos::AlicIva, "10,5");
    };
    {
        // Dropped and No: the whole sequence again, first message included; then completed.
        testenv::GtestOperator op;
        FrmMvVentas w;
        prepara(w);
        op.ExpectMsgBox(ui::vbOK, "Se genera un comprobante pendiente NCPE");
        op.ExpectShowModalWith("FrmAsientoNDPRoNCPE", [](QWidget* f) {
            auto* d = static_cast<FrmAsientoNDPRoNCPE*>(f);
            EXPECT_EQ(d->TasaIVA, "10,5");
            EXPECT_EQ(d->Tc_O, "FC");
            EXPECT_EQ(d->Cpte_O, "000100000012B");
            return 0;
        });
        // No means the note is still wanted, so the notice and the window must both come up a
        // second time.
        op.ExpectMsgBox(ui::vbNo, "Desea cancelar la emision de Nota de Credito pendiente? ");
        op.ExpectMsgBox(ui::vbOK, "Se genera un comprobante pendiente NCPE");
        op.ExpectShowModalWith("FrmAsientoNDPRoNCPE", [](QWidget* f) {
            auto* d = static_cast<FrmAsientoNDPRoNCPE*>(f);
            // The script plays the user: it fills the window's fields and returns 1, and only then
            // are they copied to the voucher window.
            d->SqlTemp = "INSERT INTO MV_ASIENTOS (Id) VALUES (1)";
            d->Suc = "0001";
            d->Nro = "00000005";
            d->Letra = "X";
            d->Asiento = "77";
            return 1;
        });
        w.DatosDevolucionProveedores(grabaciontest::Instantanea(w));
        EXPECT_EQ(w.mSqlNCPE, "INSERT INTO MV_ASIENTOS (Id) VALUES (1)");
        EXPECT_EQ(w.mSucNCPE + w.mNroNCPE + w.mLetraNCPE + "/" + w.mAsientoNCPE, "000100000005X/77");
    }
    {
        // Closed and Yes: no credit note.
        testenv::GtestOperator op;
        FrmMvVentas w;
        prepara(w);
        op.ExpectMsgBox(ui::vbOK, "Se genera un comprobante pendiente NCPE");
        op.ExpectShowModalWith("FrmAsientoNDPRoNCPE", [](QWidget* f) {
            static_cast<FrmAsientoNDPRoNCPE*>(f)->UtilVq1_click("CERRAR");
            return 0;
        });
        // Yes gives the note up: the sequence ends here, with no second window scripted and no SQL
        // kept.
        op.ExpectMsgBox(ui::vbYes, "Desea cancelar");
        w.DatosDevolucionProveedores(grabaciontest::Instantanea(w));
        EXPECT_TRUE(w.mSqlNCPE.isEmpty());
    }
}

TEST_F(ChequeosGrabacionTest, LoteDeOrigenUnaSolaLineaEnDosPasadas) {
    // The check before a save lists the customs data of each lot with a quantity, once.
    struct Ventana : FrmMvVentas {
        using FrmMvVentas::AgregaOrigenLotes;
    };
    // Only L-7 has customs data stored.
    Sql("INSERT INTO STK_DESPACHOS (NROLOTE, DESCRIPCION, FECHA, CONTROLADOPOR, IDORIGEN) "
        "VALUES ('L-7', 'Brasil', '05/03/2024', 'Aduana BA', 'I')");
    Ventana w;
    PreparaVenta(w);
    const QChar fin(0xFF);
    const QString lotes = "|L-7" + QString(fin) + "|L-8" + QString(fin) + "|";
    // LotesReales pairs 2 with L-7 and 0 with L-8, so just L-7 is handed on. The second pass must
    // find its line already in the grid and add nothing.
    for (int pasada = 0; pasada < 2; ++pasada) w.AgregaOrigenLotes(w.LotesReales(lotes, "|2|0|"));
    QStringList lineas;
    for (int i = 1; i < w.MSFlexGrid3->Rows(); ++i)
        if (!w.MSFlexGrid3->TextMatrix(i, ColOtrosConceptos::Detalle).isEmpty())
            lineas << w.MSFlexGrid3->TextMatrix(i, ColOtrosConceptos::Detalle);
    // Stops the test when the count is wrong, because the next line reads the first element.
    ASSERT_EQ(lineas.size(), 1) << lineas.join('\n').toStdString();
    EXPECT_TRUE(lineas[0].startsWith("L-7 Ent.")) << lineas[0].toStdString();
}
