// The card data dialog and the payment prompts: the reader's text split into card number and
// holder (never a whole number kept), the typed number cut at Enter, Aceptar's question,
// Cancelar; the card mask; the rate and card prompts with their dialogs driven while shown; the
// statement that re-expresses a foreign-currency entry.
#include "cash/FrmCotiz.h"
#include "payment/FrmDatosTarjeta.h"
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "support/Shots.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace totalesventana;

namespace {

// First row of the result as text. No row gives an empty string, which Num reads as 0, so a
// missing row and a zero look the same there.
QString Uno(const QString& sql) {
    const QStringList f = testdb::Filas(ModGlobal::gDB.Get(), sql);
    return f.isEmpty() ? QString() : f.first();
}
double Num(const QString& sql) { return Uno(sql).toDouble(); }

// Runs `accion` on the modal dialog of type D once it is shown (its load lets pending events run
// first); gives up after two seconds.
template <class D>
void AlMostrarse(std::function<void(D*)> accion, int intentos = 200) {
    // Must be called before the dialog is opened, since the modal loop is what lets the timer
    // fire. The wait is 10 ms a try with 200 retries, about two seconds. The action and the
    // counter are captured by value because this function has returned by then.
    QTimer::singleShot(10, [accion, intentos] {
        if (auto* f = qobject_cast<D*>(QApplication::activeModalWidget()))
            accion(f);
        else if (intentos > 0)
            AlMostrarse<D>(accion, intentos - 1);
        else {
            ADD_FAILURE() << "the dialog was not shown";
            // Hiding whatever dialog is modal ends its loop, so the test fails instead of hanging.
            if (QWidget* otro = QApplication::activeModalWidget()) otro->hide();
        }
    });
}

// The dialog shown without a modal loop, so the test can go on typing into it and checking it line
// by line. The account is set before Form_Load, which puts it into the caption. The window must be
// active for focus and keys to behave as for a user, and the check is an EXPECT because a fatal
// gtest assertion cannot be used in a constructor.
struct Dialogo {
    FrmDatosTarjeta f;
    Dialogo() {
        f.pCodigoCta = "7";
        f.pDescripcionCta = "Tarjeta Visa";
        f.Form_Load();
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    ui::TextBox* Caja(const char* campo) { return f.Campo(QString::fromLatin1(campo)); }
    // Moves to the box first and lets pending events run, then sets the whole text at once. With
    // `enter` false the handling done at Enter is skipped, which leaves the raw text for Aceptar.
    void Escribe(const char* campo, const QString& texto, bool enter = true) {
        ui::TextBox* c = Caja(campo);
        c->setFocus();
        QApplication::processEvents();
        c->SetText(texto);
        if (enter) QTest::keyClick(c, Qt::Key_Return);
    }
};

}  // namespace

TEST(MaskCardNumber, Casos) {
    const struct {
        const char* in;
        const char* out;
    } casos[] = {
        {"4111111111111", "411111***1111"},
        {"4111111111111111", "411111******1111"},
        {"4111111111111111234", "411111*********1234"},
        {"4111 1111-1111 1111", "411111******1111"},
        {"4111111111", "4111111111"},
        {"41111111111111112345", "41111111111111112345"},   // 20 digits: not a card number
        {"ABC123", "ABC123"},
        {"", ""},
    };
    // The first six and last four digits stay and the middle becomes as many stars: 13 digits give
    // 3 stars, 19 give 9. Blanks and dashes are dropped before counting. Ten digits, twenty digits
    // or a text with letters come back as they were.
    for (const auto& c : casos) EXPECT_EQ(ModMediosDePago::MaskCardNumber(c.in), c.out) << c.in;
    // The second function masks a run of digits inside a longer text and keeps what surrounds it.
    EXPECT_EQ(ModMediosDePago::MaskCardNumbersIn("%b4111111111111111Juan"), "%b411111******1111Juan");
}

TEST_F(VentanaTest, DatosTarjetaLector) {
    testenv::GtestOperator op;
    // `foco` tells how the text was taken. On CUPONNRO the number was accepted; on SOCIO the
    // reading could not be split and the operator stays there, with any full card number in it
    // masked. A reading is "%b", the number, "&", the holder, "&"; without the second "&" the
    // number is still used but the holder is left empty.
    const struct {
        QString lectura;
        const char* socio;
        const char* obs;
        const char* foco;
    } casos[] = {
        {"%b4111111111111111&PEREZ/JUAN&2712101", "411111******1111", "PEREZ/JUAN", "CUPONNRO"},
        {"  %B4111111111111111&GOMEZ ANA&", "411111******1111", "GOMEZ ANA", "CUPONNRO"},
        {"%b4111111111111111&PEREZ 2712101", "411111******1111", "", "CUPONNRO"},
        {"%b12", "%b12", "", "SOCIO"},
        {"%b&4111111111111111&", "%b&411111******1111&", "", "SOCIO"},
        {"%b4&4111111111111111&", "%b4&411111******1111&", "", "SOCIO"},
        {"%b4111111111111111", "%b411111******1111", "", "SOCIO"},
        // Typed: ten characters stay, a longer number is cleaned and cut.
        {"1234567890", "1234567890", "", "CUPONNRO"},
        {"4111-1111-1111-1111", "4111111111", "", "CUPONNRO"},
    };
    for (const auto& c : casos) {
        // A new dialog for each case, so that no remark or focus is left over from the one before.
        Dialogo d;
        d.Escribe("SOCIO", c.lectura);
        // For the typed "4111-1111-1111-1111" the dashes go first and the 16 digits are then cut
        // to ten, giving 4111111111 with no stars.
        EXPECT_EQ(d.Caja("SOCIO")->Text(), c.socio) << c.lectura.toStdString();
        EXPECT_EQ(d.Caja("OBSERVACIONES")->Text(), c.obs) << c.lectura.toStdString();
        EXPECT_EQ(d.f.focusWidget(), d.Caja(c.foco)) << c.lectura.toStdString();
        // The loop variable is a reference into the array, so comparing addresses picks out the
        // first case, the one photographed.
        if (&c == &casos[0]) {
            EXPECT_TRUE(testenv::Foto(d.f, "datos_tarjeta_lector", false));
        }
    }
}

TEST_F(VentanaTest, DatosTarjetaAceptarCancelar) {
    testenv::GtestOperator op;
    {
        // Aceptar without Enter: the number leaves masked; only the remarks empty: no question.
        Dialogo d;
        // Without Enter the number is not cut to ten digits: all 16 reach Aceptar, which masks
        // them.
        d.Escribe("SOCIO", "4111111111111111", false);
        d.Escribe("CUPONNRO", "123", false);
        d.Escribe("CUOTAS", "3", false);
        d.Escribe("AUTORIZACION", "A1", false);
        d.f.CmdAceptar->click();
        EXPECT_FALSE(d.f.isVisible());
        EXPECT_EQ(d.f.SocioNro, "411111******1111");
        EXPECT_EQ(d.f.CuponNro, "123");
        EXPECT_EQ(d.f.Cuotas, "3");
        EXPECT_EQ(d.f.Autorizacion, "A1");
        EXPECT_EQ(d.f.Observaciones, "");
    }
    {
        // The coupon empty: the question; Yes keeps the dialog open, No closes it.
        Dialogo d;
        d.Escribe("SOCIO", "55", false);
        op.ExpectMsgBox(ui::vbYes, "son Obligatorios");
        d.f.CmdAceptar->click();
        EXPECT_TRUE(d.f.isVisible());
        // The public fields are already filled although the answer kept the dialog open, so a
        // caller cannot take a filled SocioNro as a sign of acceptance.
        EXPECT_EQ(d.f.SocioNro, "55");
        EXPECT_EQ(op.LastSeen().title, "Confirmación");
        EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo);
        op.ExpectMsgBox(ui::vbNo, "son Obligatorios");
        d.f.CmdAceptar->click();
        EXPECT_FALSE(d.f.isVisible());
    }
    {
        // Cancelar (and Escape) empties the card texts and keeps the account.
        Dialogo d;
        // Filled by hand so that the emptying can be seen, as nothing has been accepted in this
        // dialog yet.
        d.f.SocioNro = d.f.CuponNro = d.f.Cuotas = d.f.Autorizacion = d.f.Observaciones = "x";
        QTest::keyClick(d.Caja("CUOTAS"), Qt::Key_Escape);
        EXPECT_FALSE(d.f.isVisible());
        for (const QString& t : {d.f.SocioNro, d.f.CuponNro, d.f.Cuotas, d.f.Autorizacion, d.f.Observaciones})
            EXPECT_EQ(t, "");
        EXPECT_EQ(d.f.pCodigoCta, "7");
        EXPECT_EQ(d.f.pDescripcionCta, "Tarjeta Visa");
        EXPECT_EQ(d.f.lblTarjeta->Caption(), "7 - Tarjeta Visa");
    }
    {
        // Enter moves box to box, but not out of the remarks.
        Dialogo d;
        d.Escribe("CUPONNRO", "1");
        EXPECT_EQ(d.f.focusWidget(), d.Caja("CUOTAS"));
        d.Escribe("OBSERVACIONES", "nota");
        EXPECT_EQ(d.f.focusWidget(), d.Caja("OBSERVACIONES"));
    }
}

TEST_F(VentanaTest, PideDatosTarjetaCredito) {
    testenv::GtestOperator op;
    QString cta = "7", desc = "Visa", socio = " 99 ", cupon = "1", cuotas = "", aut = "", obs = "o";
    // The texts go in and come back through the same variables. The second round starts from the
    // first one's result, so the card number arrives already masked and a full number typed over
    // it is masked again.
    for (int vez = 0; vez < 2; ++vez) {
        op.ExpectShowModalRun("FrmDatosTarjeta");
        AlMostrarse<FrmDatosTarjeta>([&](FrmDatosTarjeta* f) {
            // A fresh dialog filled from the caller's texts, trimmed.
            EXPECT_EQ(f->Campo("SOCIO")->Text(), vez == 0 ? "99" : "411111******1111");
            // The box has to hold a whole reading, far longer than the ten characters kept of a
            // typed number.
            EXPECT_EQ(f->Campo("SOCIO")->MaxLength(), 200);
            f->Campo("SOCIO")->SetText("4111111111111111");
            f->Campo("CUOTAS")->SetText("6");
            f->Campo("AUTORIZACION")->SetText("Z9");
            // The coupon came filled from the caller, so Aceptar closes without its question.
            f->CmdAceptar->click();
        });
        ModMediosDePago::PideDatosTarjetaCredito(cta, desc, socio, cupon, cuotas, aut, obs);
        EXPECT_EQ(socio, "411111******1111");
        EXPECT_EQ(cuotas, "6");
        EXPECT_EQ(aut, "Z9");
        EXPECT_EQ(cupon, "1");
        EXPECT_EQ(obs, "o");
        EXPECT_EQ(cta, "7");
    }
}

TEST_F(VentanaTest, PideCotizacion) {
    testenv::GtestOperator op;
    Sql("DELETE FROM TA_MONEDAS");
    Sql("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'Pesos')\n"
        "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', 'Dólares')\n"
        "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   3', 'Euros')\n");
    QString moneda = "2", cotiz = "x", cantidad = "10", importe = "", fecha = "17/12/2026";
    // Aceptar: the amount recomputed; a zero rate refused first.
    op.ExpectShowModalRun("FrmCotiz");
    AlMostrarse<FrmCotiz>([&](FrmCotiz* f) {
        // The caller passes "2" while the table holds the code padded to four characters, and it
        // is still found. Index 1 is the second entry, as the list counts from 0.
        EXPECT_EQ(f->CmbMoneda->ListIndex(), 1);
        EXPECT_EQ(f->CmbMoneda->Text(), "Dólares");
        EXPECT_FALSE(f->CmbMoneda->isEnabled());
        EXPECT_EQ(f->TxtCantidad->Text(), "10");
        EXPECT_EQ(f->FechaAsiento.date(), QDate(2026, 12, 17));
        f->TxtCotiz->SetText("0");
        // The answer is queued before the click because the message comes up inside it. A refused
        // rate leaves the dialog open for the next try.
        op.ExpectMsgBox(ui::vbOK, "La cotización no puede ser un Cero (0)");
        f->CmdOK->click();
        f->TxtCotiz->SetText("abc");
        op.ExpectMsgBox(ui::vbOK, "El campo cotización debe ser numérico");
        f->CmdOK->click();
        EXPECT_TRUE(f->isVisible());
        f->TxtCotiz->SetText("950,5");
        f->CmdOK->click();
    });
    ModMediosDePago::PideCotizacion(moneda, cotiz, cantidad, importe, fecha);
    EXPECT_EQ(moneda, "2");
    EXPECT_EQ(cotiz, "950,5");
    // The quantity of 10 times the rate of 950,5.
    EXPECT_EQ(importe, "9505,00");
    // Cancelar: a fresh dialog, the texts read back as the boxes hold them.
    op.ExpectShowModalRun("FrmCotiz");
    AlMostrarse<FrmCotiz>([&](FrmCotiz* f) {
        EXPECT_EQ(f->TxtImporte->Text(), "9505,00");
        f->TxtCotiz->SetText("1000");
        f->CmdCancelar->click();
    });
    ModMediosDePago::PideCotizacion(moneda, cotiz, cantidad, importe, fecha);
    EXPECT_EQ(cotiz, "1000");
    // The amount was not recomputed for the new rate, which would have given 10000,00: that
    // happens on Aceptar. The rate itself does come back changed after a cancel.
    EXPECT_EQ(importe, "9505,00");
    EXPECT_EQ(moneda, "2");
}

TEST_F(VentanaTest, ActualizaMonedaAsiento) {
    QString script = "antes";
    for (const char* m : {"1", "0", ""}) {
        // With currency 1, 0 or none there is nothing to convert, and the caller's script is left
        // as it was.
        ModMediosDePago::ActualizaMonedaAsiento("FC", "   1", "00000010", "A", 3, 77, "VT", "2024", m, M("950"), script);
        EXPECT_EQ(script, "antes") << m;
    }
    ModMediosDePago::ActualizaMonedaAsiento("FC  ", "   1", "00000010", "A", 3, 77, "VT", "2024", "2", M("950.5"),
                                            script);
    const QStringList lineas = script.split('\r');
    // The script replaces the earlier text rather than being added to it. It starts and ends with
    // a carriage return, hence the empty first and last pieces. Between them are the update line,
    // 13 amount columns and the WHERE.
    ASSERT_EQ(lineas.size(), 17);
    EXPECT_EQ(lineas[0], "");
    // The rate is written with a decimal point, as SQL needs, and the currency "2" is padded to
    // four characters to match the stored codes.
    EXPECT_EQ(lineas[1], "update mv_asientos set importe = importe * 950.5, Moneda = '   2', COTIZACION =  950.5");
    EXPECT_EQ(lineas[2], ",CabImporte = CabImporte * 950.5");
    EXPECT_EQ(lineas[14], ",LIVA_ImpIva4 = LIVA_ImpIva4 * 950.5");
    EXPECT_EQ(lineas[15], " WHERE (MES_OPERATIVO = 3 AND [NUMERO ASIENTO] = 77 AND TIPO_REG = 'VT' AND PERIODO = 2024 "
                          "AND (TC = 'FC  ' AND SUCURSAL = '   1' AND NUMERO = '00000010' AND LETRA = 'A'))");
    EXPECT_EQ(lineas[16], "");
    EXPECT_FALSE(script.contains('\n'));

    ModMediosDePago::ActualizaMonedaAsiento("FC", "1", "2", "A'B", 3, 77, "VT", "2024", "2", M("1"), script);
    // The quote is doubled so that the letter stays a single SQL literal.
    EXPECT_TRUE(script.contains("LETRA = 'A''B'"));
    QString intacto = "antes";
    try {
        // The period goes into the statement without quotes, so it has to be a number. "2024a"
        // raises error 13, type mismatch, before the caller's script is touched.
        ModMediosDePago::ActualizaMonedaAsiento("FC", "1", "2", "A", 3, 77, "VT", "2024a", "2", M("1"), intacto);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 13);
    }
    EXPECT_EQ(intacto, "antes");

    // Run on entry rows: only the voucher's rows are re-expressed.
    Sql("DELETE FROM MV_ASIENTOS");
    // Both rows share period, month, entry number and type and differ in the voucher number alone,
    // so the voucher part of the WHERE is what must keep them apart.
    for (const char* nro : {"00000010", "00000011"})
        Sql(QString("INSERT INTO MV_ASIENTOS (Periodo, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, "
                    "Importe, TC, Sucursal, Numero, Letra, Tipo_Reg, Moneda, cotizacion, LIVA_TOTAL, LIVA_IMPIVA4) "
                    "VALUES (2024, 3, 77, '1.1.1.01', 1, 10, 10, 'FC  ', '   1', '%1', 'A', 'VT', '   1', 1, 12.1, 2)")
                .arg(nro));
    // Built again because the script still holds the statement for the letter with a quote.
    ModMediosDePago::ActualizaMonedaAsiento("FC  ", "   1", "00000010", "A", 3, 77, "VT", "2024", "2", M("950.5"),
                                            script);
    Sql(script);
    EXPECT_DOUBLE_EQ(Num("SELECT Importe FROM MV_ASIENTOS WHERE Numero = '00000010'"), 9505.0);
    // 12.1 times 950.5. The VAT column below goes from 2 to 1901 in the same way.
    EXPECT_DOUBLE_EQ(Num("SELECT LIVA_TOTAL FROM MV_ASIENTOS WHERE Numero = '00000010'"), 11501.05);
    EXPECT_DOUBLE_EQ(Num("SELECT LIVA_IMPIVA4 FROM MV_ASIENTOS WHERE Numero = '00000010'"), 1901.0);
    EXPECT_EQ(Uno("SELECT Moneda FROM MV_ASIENTOS WHERE Numero = '00000010'"), "   2");
    EXPECT_DOUBLE_EQ(Num("SELECT cotizacion FROM MV_ASIENTOS WHERE Numero = '00000010'"), 950.5);
    EXPECT_DOUBLE_EQ(Num("SELECT Importe FROM MV_ASIENTOS WHERE Numero = '00000011'"), 10.0);
}
