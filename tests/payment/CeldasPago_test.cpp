// The payment cells of the totals window's validator over a fixture of payment accounts: the
// account looked up and the line filled from it (card instalments, foreign currency, credit
// request), the refusals with their lists; the amount tested (one leading sign), stored and
// painted, the card data asked or defaulted, the card number kept masked; the accept pass.
#include "payment/FrmDatosTarjeta.h"
#include "cash/FrmCotiz.h"
#include "cash/FrmCuotas.h"
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace totalesventana;

namespace C = ColMediosPago;

namespace {

// Rows that both account refusals append to their heading. They mirror the accounts to which SetUp
// gives a MEDIODEPAGO, in code order, each code right-aligned to four characters, so giving
// another account a MEDIODEPAGO there means changing this text too. Each row, the last included,
// ends in \r\n, while the headings end in a lone \r.
const char* const kLista = "   1: Efectivo\r\n   2: Tarjeta de crédito\r\n   3: Cheques de terceros\r\n"
                           "   6: Tarjeta Visa\r\n   7: Tarjeta Master\r\n   8: Dólares\r\n";

class CeldasPagoTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        // Leaves six payment accounts, codes 1, 2, 3, 6, 7 and 8. The tests depend on their
        // differences: 6 has the card flag at 1, 7 has it at 0, 2 is a card account whose flag is
        // not set here, and 8 carries currency 2.
        Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL WHERE CODIGO NOT LIKE '1.1.1.%'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.1.01'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'TJ', TIPOVISTA = '' WHERE CODIGO = '1.1.1.02'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH' WHERE CODIGO = '1.1.1.03'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL WHERE CODIGO = '1.1.1.00'\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) "
            "VALUES ('1.1.1.06', 'Tarjeta Visa', '', '   6', 'TJ', 1)\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) "
            "VALUES ('1.1.1.07', 'Tarjeta Master', '', '   7', 'TJ', 0)\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO, MONEDA) "
            "VALUES ('1.1.1.08', 'Dólares', '', '   8', 'EF', 2)\n");
        // Makes code 6 the credit-request account, which CuentaAceptada reads through
        // esSolicitudCredito. It is written before the window is created, so the value is in place
        // whenever the window reads it.
        Config("CtaSolicitudCredito", "1.1.1.06");
        w = Venta();
        w->AseguraCarga();
        // The totals are set after AseguraCarga so that loading cannot replace them. They leave
        // 1000 - 0 - 0 = 1000 open, the amount proposed later for a card line.
        w->TxtTot_Debitos->SetText("1000,00");
        w->TxtTot_Cobrado->SetText("0,00");
        w->TxtTot_Descuentos->SetText("0,00");
        w->MSFlexGrid2->SetCurrentCell(1, 0);
    }
    // The cell of column `col` of line 1 confirmed with `texto`.
    void Valida(int col, const QString& texto) {
        // CampoValida receives only the edit box, so the line and column must already be the
        // grid's current cell. The text goes in after TextPropiedades, so preparing the box for
        // the column cannot replace it.
        w->MSFlexGrid2->SetCurrentCell(1, col);
        w->TextPropiedades(w->txtEdit2, col);
        w->txtEdit2->SetText(texto);
        w->CampoValida(w->txtEdit2);
    }
    QString Celda(int col) const { return w->MSFlexGrid2->TextMatrix(1, col); }
    std::unique_ptr<FrmMvVentasTotales> w;
};

}  // namespace

TEST_F(CeldasPagoTest, CuentaRechazada) {
    testenv::GtestOperator op;
    // A single blank counts as no code at all and gets a different heading from an unknown code,
    // with the same list below it.
    op.ExpectMsgBox(ui::vbOK, QString("Debe informar el Medio de Pago\r") + kLista);
    Valida(C::Cpte, " ");
    EXPECT_TRUE(w->mCampoInvalido);
    op.ExpectMsgBox(ui::vbOK, QString("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + kLista);
    Valida(C::Cpte, "99");
    EXPECT_TRUE(w->mCampoInvalido);
    EXPECT_EQ(Celda(C::Descripcion), "");
    // With no payment account left there is nothing to list, so the same unknown code 99 now gets
    // a message of its own.
    Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL");
    op.ExpectMsgBox(ui::vbOK, "No se ha definido las cuentas a utilizar para medios de Pago");
    Valida(C::Cpte, "99");
    Sql("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1.1.02', '" + ModGlobal::gDB->gUsuario + "')");
    op.ExpectMsgBox(ui::vbOK, "No esta Autorizado para utilizar este Medio de Pago");
    Valida(C::Cpte, "1");
    EXPECT_TRUE(w->mCampoInvalido);
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador!!");
}

// The accounts are confirmed one after another on the same line, so the order matters: a later
// step finds the cells the earlier ones left, unless it sets them itself.
TEST_F(CeldasPagoTest, CuentaAceptada) {
    testenv::GtestOperator op;
    // Cash: description, kind, local currency.
    Valida(C::Cpte, "1");
    EXPECT_FALSE(w->mCampoInvalido);
    EXPECT_EQ(Celda(C::Descripcion), "Efectivo");
    EXPECT_EQ(Celda(C::AuxMedioDePago), "EF");
    // Local currency shows as rate 1 with an empty currency cell; the dollar account below leaves
    // "2" there instead.
    EXPECT_EQ(Celda(C::Cotizacion), "1");
    EXPECT_EQ(Celda(C::Moneda), "");
    EXPECT_FALSE(w->esSolicitudCredito);

    // A card account with the flag null: no instalments, nothing filled.
    Valida(C::Cpte, "2");
    EXPECT_EQ(Celda(C::Descripcion), "Tarjeta de crédito");
    EXPECT_EQ(Celda(C::SocioNro), "");
    EXPECT_EQ(Celda(C::Observaciones), "");

    // Flag yes, no surcharge: "1"s, remarks "1", the open amount proposed on a zero amount; the
    // credit-request account.
    w->MSFlexGrid2->SetTextMatrix(1, C::Importe, "0");
    Valida(C::Cpte, "6");
    EXPECT_EQ(Celda(C::SocioNro), "1");
    EXPECT_EQ(Celda(C::CuponNro), "1");
    EXPECT_EQ(Celda(C::Autorizacion), "1");
    // A plain "1" means no surcharge was taken; a line with one has remarks that begin with "@",
    // such as "@10".
    EXPECT_EQ(Celda(C::Observaciones), "1");
    EXPECT_EQ(Celda(C::Importe), "1000");
    EXPECT_EQ(w->TxtAux2->Text(), "1000");
    EXPECT_TRUE(w->esSolicitudCredito);
    // Going back to cash must clear the credit-request flag, or the line would keep the mark of
    // the account it no longer holds.
    Valida(C::Cpte, "1");
    EXPECT_FALSE(w->esSolicitudCredito);

    // Dollars: the rate step with the line's rate and amount; handed back unchanged.
    w->MSFlexGrid2->SetTextMatrix(1, C::Importe, "500");
    // The handler plays the operator inside the modal dialog. List index 1 is the second currency,
    // as indexes start at 0, and cancelling returns the line's 500 untouched while the currency
    // cell still ends up as "2".
    op.ExpectShowModalWith("FrmCotiz", [](QWidget* f) {
        auto* c = qobject_cast<FrmCotiz*>(f);
        EXPECT_EQ(c->CmbMoneda->ListIndex(), 1);
        EXPECT_EQ(c->TxtImporte->Text(), "500");
        c->CmdCancelar_Click();
        return 0;
    });
    Valida(C::Cpte, "8");
    EXPECT_EQ(Celda(C::Moneda), "2");
    EXPECT_EQ(Celda(C::Importe), "500");
    EXPECT_EQ(w->TxtAux2->Text(), "500");

    // The accept pass fills a card line's blanks and opens nothing.
    for (int c : {C::SocioNro, C::CuponNro, C::Autorizacion, C::Observaciones}) w->MSFlexGrid2->SetTextMatrix(1, c, "");
    w->mAceptando = true;
    Valida(C::Cpte, "7");
    for (int c : {C::SocioNro, C::CuponNro, C::Autorizacion, C::Observaciones}) EXPECT_EQ(Celda(c), "1") << c;
    // The description still belongs to code 8, confirmed before, although code 7 was the one
    // validated.
    EXPECT_EQ(Celda(C::Descripcion), "Dólares") << "the accept pass stores nothing else";
}

TEST_F(CeldasPagoTest, Importe) {
    testenv::GtestOperator op;
    // A cash account keeps the card steps out, so only the number test decides each case.
    w->MSFlexGrid2->SetTextMatrix(1, C::Cpte, "1");
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {{"", "Debe informar el Importe"},
                 {"1-2", "Ingrese un número, por ejemplo 1234,56"},
                 {"--5", "Ingrese un número, por ejemplo 1234,56"},
                 {"abc", "Ingrese un número, por ejemplo 1234,56"},
                 {"-150", nullptr},
                 {"150,5", nullptr}};
    for (const auto& c : casos) {
        // 77 is a marker: a refused text must leave it in the cell, while an accepted one replaces
        // it exactly as typed, so "150,5" keeps its comma and single decimal.
        w->MSFlexGrid2->SetTextMatrix(1, C::Importe, "77");
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        Valida(C::Importe, c.texto);
        EXPECT_EQ(w->mCampoInvalido, c.mensaje != nullptr) << c.texto;
        EXPECT_EQ(Celda(C::Importe), c.mensaje ? QString("77") : QString(c.texto)) << c.texto;
    }
    w->MSFlexGrid2->SetTextMatrix(1, C::Importe, "-150");
    // A negative amount is accepted, and its cell gets a red background.
    Valida(C::Importe, "-150");
    EXPECT_EQ(w->MSFlexGrid2->CellBackColorAt(1, C::Importe), ui::vbRed);
}

TEST_F(CeldasPagoTest, ImporteDeTarjeta) {
    testenv::GtestOperator op;
    // No card data asked: the "1"s and one instalment.
    w->MSFlexGrid2->SetTextMatrix(1, C::Cpte, "6");
    Valida(C::Importe, "300");
    for (int c : {C::SocioNro, C::CuponNro, C::Cuotas, C::Autorizacion, C::Observaciones}) EXPECT_EQ(Celda(c), "1") << c;

    // Card data asked: the dialog with the account and the line's texts; the number masked.
    w->MSFlexGrid2->SetTextMatrix(1, C::Cpte, "7");
    for (int c : {C::SocioNro, C::CuponNro, C::Cuotas, C::Autorizacion, C::Observaciones}) w->MSFlexGrid2->SetTextMatrix(1, c, "");
    op.ExpectShowModalWith("FrmDatosTarjeta", [](QWidget* f) {
        auto* d = qobject_cast<FrmDatosTarjeta*>(f);
        EXPECT_EQ(d->lblTarjeta->Caption(), "1.1.1.07 - Tarjeta Master");
        d->Campo("SOCIO")->SetText("4111 1111 1111 1111");
        d->Campo("CUPONNRO")->SetText("55");
        d->Campo("CUOTAS")->SetText("3");
        d->Campo("AUTORIZACION")->SetText("X1");
        d->CmdAceptar_Click();
        return 0;
    });
    Valida(C::Importe, "300");
    // The spaces are dropped, then the first six and last four of the 16 digits stay and the six
    // between become asterisks.
    EXPECT_EQ(Celda(C::SocioNro), "411111******1111");
    EXPECT_EQ(Celda(C::CuponNro), "55");
    EXPECT_EQ(Celda(C::Cuotas), "3");
    EXPECT_EQ(Celda(C::Autorizacion), "X1");

    // A line whose surcharge was taken ("@") asks nothing again; the accept pass neither.
    w->MSFlexGrid2->SetTextMatrix(1, C::Observaciones, "@10");
    Valida(C::Importe, "310");
    w->mAceptando = true;
    // The "@" is removed so that mAceptando alone keeps the dialog closed for account 7, which
    // asked for card data above.
    w->MSFlexGrid2->SetTextMatrix(1, C::Observaciones, "");
    Valida(C::Importe, "310");
    EXPECT_EQ(Celda(C::Importe), "310");
}

TEST_F(CeldasPagoTest, ChequeBancoYVencimiento) {
    testenv::GtestOperator op;
    // The only bank is stored as "  48", padded to four characters, yet the cases below find it by
    // typing "48".
    Sql("DELETE FROM V_TA_BANCOS\nINSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('  48', 'Nación')");
    ui::GridModel& g = *w->MSFlexGrid2;
    // The same blank is accepted or refused according to the account: cash (1) lets an empty
    // number, bank or due date pass, cheques (3) require them. The texts with a quote check that
    // it is treated as data: "4'8" is simply an unknown bank.
    const struct {
        const char* cpte;
        int col;
        const char* texto;
        const char* mensaje;   // nullptr: accepted
    } casos[] = {
        {"1", C::Clearing, "", nullptr},
        {"3", C::Clearing, "36", "Campo Clearing: Valor incorrecto"},
        {"3", C::Clearing, "x", "Campo Clearing: Se requiere un valor numerico"},
        {"3", C::Clearing, "168", nullptr},
        {"3", C::Serie, "'; DROP", nullptr},
        {"1", C::Numero, "", nullptr},
        {"3", C::Numero, "", "Numero Comprobante: Se requiere un valor"},
        {"3", C::Numero, "12a", "Numero Comprobante: Se requiere un valor numerico"},
        {"3", C::Numero, "1234", nullptr},
        {"1", C::CodBco, "", nullptr},
        {"3", C::CodBco, "", "Codigo de Banco: Se requiere un valor"},
        {"3", C::CodBco, "4'8", "Codigo de Banco Inexistente!!1"},
        {"3", C::CodBco, "48", nullptr},
        {"1", C::Vencimiento, "", nullptr},
        {"3", C::Vencimiento, "", "Campo Vencimiento: Se requiere una Fecha"},
        {"3", C::Vencimiento, "31/02/2025", "Campo Vencimiento: Se requiere una Fecha"},
        {"3", C::Vencimiento, "10/01/27", nullptr},
    };
    for (const auto& c : casos) {
        g.SetTextMatrix(1, C::Cpte, c.cpte);
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        Valida(c.col, c.texto);
        EXPECT_EQ(w->mCampoInvalido, c.mensaje != nullptr) << c.texto;
    }
    // The bank code: the bank's name; unknown, the name emptied.
    EXPECT_EQ(Celda(C::Banco), "Nación");
    op.ExpectMsgBox(ui::vbOK, "Codigo de Banco Inexistente!!1");
    Valida(C::CodBco, "99");
    EXPECT_EQ(Celda(C::Banco), "");
    // A blank clearing with a bank: 48; without one nothing.
    g.SetTextMatrix(1, C::CodBco, "48");
    g.SetTextMatrix(1, C::Clearing, "");
    Valida(C::Clearing, "");
    EXPECT_EQ(Celda(C::Clearing), "48");
    g.SetTextMatrix(1, C::CodBco, "");
    g.SetTextMatrix(1, C::Clearing, "");
    Valida(C::Clearing, "");
    EXPECT_EQ(Celda(C::Clearing), "");
    // The due date against the voucher's date: the same day passes, the day before is refused.
    w->pFechaCpte = "15/01/2027";
    Valida(C::Vencimiento, "15/01/2027");
    EXPECT_FALSE(w->mCampoInvalido);
    op.ExpectMsgBox(ui::vbOK, "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (15/01/2027)");
    Valida(C::Vencimiento, "14/01/2027");
    EXPECT_TRUE(w->mCampoInvalido);
}

// A second card line whose instalments dialog is cancelled carries neither the first line's
// instalments nor its surcharge.
TEST_F(CeldasPagoTest, SegundaTarjetaCanceladaSinRecargo) {
    testenv::GtestOperator op;
    Sql("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('1.1.1.06', 3, 10)");
    w->pTotal = vb::Currency::FromInt(1000);
    ui::GridModel& g = *w->MSFlexGrid2;
    if (g.Rows() < 3) g.SetRows(3);
    const auto tarjeta = [&](int fila, bool acepta) {
        g.SetTextMatrix(fila, C::Importe, "100");
        op.ExpectShowModalWith("FrmCuotas", [acepta](QWidget* f) {
            auto* q = qobject_cast<FrmCuotas*>(f);
            if (!acepta) {
                q->CmdCancelar_Click();
                return 0;
            }
            q->TxtFields[FrmCuotas::kCuotas]->SetText("3");
            q->CmdAceptar_Click();
            return 1;
        });
        g.SetCurrentCell(fila, C::Cpte);
        w->TextPropiedades(w->txtEdit2, C::Cpte);
        w->txtEdit2->SetText("6");
        w->CampoValida(w->txtEdit2);
    };
    tarjeta(1, true);
    EXPECT_EQ(g.TextMatrix(1, C::Observaciones), "@10");
    EXPECT_EQ(g.TextMatrix(1, C::Cuotas), "3");
    tarjeta(2, false);
    EXPECT_FALSE(g.TextMatrix(2, C::Observaciones).startsWith("@")) << g.TextMatrix(2, C::Observaciones).toStdString();
    EXPECT_NE(g.TextMatrix(2, C::Cuotas), "3");
}

TEST_F(CeldasPagoTest, TarjetaSinRecargoProponeLoPendiente) {
    testenv::GtestOperator op;
    // Vouchers 1000; the surcharge of an earlier card line stays part of what is to be paid.
    const struct {
        const char* recargo;
        const char* cobrado;
        const char* propuesto;
    } casos[] = {{"0,00", "0,00", "1000"}, {"0,00", "400,00", "600"}, {"200,00", "1200,00", "0"},
                 {"200,00", "500,00", "700"}};
    for (const auto& c : casos) {
        w->TxtImporteRecargo->SetText(c.recargo);
        w->TxtTot_Cobrado->SetText(c.cobrado);
        // Emptied so that each case gets a fresh proposal instead of keeping the amount of the
        // case before.
        w->MSFlexGrid2->SetTextMatrix(1, C::Importe, "");
        Valida(C::Cpte, "6");
        EXPECT_EQ(Celda(C::Importe), c.propuesto) << c.recargo << " " << c.cobrado;
        EXPECT_EQ(w->TxtAux2->Text(), c.propuesto);
    }
}
