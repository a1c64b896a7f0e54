// The pending credit note of a supplier return on the demo shop of each engine: the window opened
// from the return's amounts, the checks of its boxes, the VAT line that balances the entry, the
// statements of the save run as the voucher's save runs them, and the stored entry reopened,
// changed and saved again in place of itself.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <gtest/gtest.h>

namespace {

class AsientoNCPETest : public DemoEngineTest {
protected:
    static QStringList Filas(const QString& sql) { return testdb::Filas(ModGlobal::gDB.Get(), sql); }
    // A return of 1000 without VAT to supplier 5, on the supplier's debit side.
    static void Abre(FrmAsientoNDPRoNCPE& d, bool ndpr = false) {
        d.TasaIVA = "21";
        d.FechaFac = "10/12/2026";
        d.UnegFac = "'   1'";
        d.GenerarNDPRoNCPE(ndpr, vb::Currency::FromInt(1000), vb::Currency(), "5", "Por Devolucion Remito: 0001 00000007R");
        d.Tc_O = "RM";
        d.Cpte_O = "000100000007R";
    }
    static QString T(FrmAsientoNDPRoNCPE& d, const char* campo) { return d.Caja(campo)->Text(); }
    // The save's text run as the voucher's save runs it: its own number and entry number in place.
    static void Ejecuta(const QString& sql) {
        QString s = sql;
        s.replace("@NNNNNN@", "00000009").replace("'@AAAAAA@'", "77");
        Sql(s);
    }
};

TEST_P(AsientoNCPETest, TheOpeningOfEachSide) {
    testenv::GtestOperator op;
    {
        FrmAsientoNDPRoNCPE d;
        Abre(d);
        EXPECT_EQ(d.TC, "NCPE");
        EXPECT_EQ(d.CmbTC->Text(), "NC Pendiente");
        EXPECT_FALSE(d.CmbTC->isEnabled());
        EXPECT_EQ((T(d, "1D") + "|" + T(d, "1H") + "|" + T(d, "2D") + "|" + T(d, "2H")).toStdString(), "1210,00|||1000,00");
        EXPECT_EQ(T(d, "1"), "5");
        EXPECT_FALSE(d.Caja("1")->isEnabled());
        EXPECT_EQ(d.LblFields[0]->Caption(), "Mayorista Norte S.R.L.");
        EXPECT_EQ(T(d, "2"), "5.1.07");
        EXPECT_EQ(T(d, "12"), "1.1.12");
        EXPECT_EQ(d.LblFields[11]->Caption(), "IVA diferencias de mercadería");
        EXPECT_EQ(T(d, "FECHA"), "10/12/2026");
        EXPECT_FALSE(d.Caja("FECHA")->isEnabled());
        EXPECT_EQ(T(d, "SUCURSAL") + T(d, "NUMERO") + T(d, "LETRA"), "000100000001X");
        EXPECT_EQ(d.lblDif->Caption(), "210,00");
        EXPECT_FALSE(d.UtilVq1->BotonHabilitado("GRABAR"));
        // CANCELAR: the defaults alone; line 12 from its own setting, which the demo leaves unset.
        d.UtilVq1_click("cancelar");
        EXPECT_EQ(T(d, "1D") + T(d, "2H") + T(d, "1"), "");
        EXPECT_EQ(T(d, "2"), "5.1.07");
        EXPECT_EQ(T(d, "12").trimmed(), "");
    }
    {
        FrmAsientoNDPRoNCPE d;
        Abre(d, true);
        EXPECT_EQ(d.DebeHaber(), "H");
        EXPECT_EQ((T(d, "1D") + "|" + T(d, "1H") + "|" + T(d, "2D") + "|" + T(d, "2H")).toStdString(), "|1000,00|1000,00|");
        EXPECT_EQ(T(d, "1"), "");
        EXPECT_TRUE(d.Caja("1")->isEnabled());
    }
}

// Leaving a box while the debits exceed the credits fills line 12's credit so that the entry
// balances, over what it holds; a debit standing in line 12 is the operator's to balance.
TEST_P(AsientoNCPETest, TheVatLineBalancesTheEntry) {
    testenv::GtestOperator op;
    struct Caso {
        const char* nombre;
        QString debe12, haber12, cuenta12;
        QString esperadoH, dif;
    } casos[] = {
        {"linea 12 en blanco", "", "", "1.1.12", "210,00", "0,00"},
        {"ya tiene 100", "", "100", "1.1.12", "210,00", "0,00"},
        {"un debe en la 12", "50", "", "1.1.12", "", "260,00"},
        {"sin cuenta: la del IVA compras", "", "", "", "210,00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmAsientoNDPRoNCPE d;
        Abre(d);
        d.Caja("12")->SetText(c.cuenta12);
        d.Caja("12D")->SetText(c.debe12);
        d.Caja("12H")->SetText(c.haber12);
        d.LineaIva();
        EXPECT_EQ(T(d, "12H"), c.esperadoH);
        EXPECT_EQ(d.lblDif->Caption(), c.dif);
        EXPECT_EQ(d.UtilVq1->BotonHabilitado("GRABAR"), c.dif == "0,00");
        if (c.cuenta12.isEmpty()) {
            EXPECT_EQ(T(d, "12"), "1.1.72");
            EXPECT_EQ(d.CondIVA, "   1");
        }
    }
    FrmAsientoNDPRoNCPE d;
    Abre(d);
    d.Caja("2H")->SetText("1500");
    EXPECT_EQ(d.lblDif->ForeColor(), ui::vbRed);
    // An amount goes only after the line's account and on one side.
    EXPECT_TRUE(d.ImporteBloqueado(d.Caja("3D")));
    EXPECT_TRUE(d.ImporteBloqueado(d.Caja("2D")));
    EXPECT_FALSE(d.ImporteBloqueado(d.Caja("2H")));
    EXPECT_FALSE(d.ImporteBloqueado(d.Caja("CONCEPTO")));
}

TEST_P(AsientoNCPETest, EachBoxIsChecked) {
    struct Caso {
        const char* campo;
        QString texto;
        QString mensaje;   // empty: accepted
        QString queda;     // the box's text afterwards
    } casos[] = {
        {"FECHA", "32/13/2026", "La Fecha Ingresada no es válida!!!", "32/13/2026"},
        {"FECHA", "", "Debe informar la fecha del Asiento Contable!!!", "10/12/2026"},
        {"NUMERO", "15", "", "00000015"},
        {"NUMERO", "", "Se requiere un valor numerico", ""},
        {"3", "9.9.9", "Cuenta Inexistente...", "9.9.9"},
        {"3", "5.2", "La cuenta ingresada no es imputable.", "5.2"},
        {"3", "2.1.09", "La cuenta ingresada no puede ser un Medio de Pago.", "2.1.09"},
        {"5", "5", "La Cuenta: 5 ya esta informada en la linea 1.", "5"},
        {"3", "4.3.01", "", "4.3.01"},
        {"2H", "-5", "El importe no puede estar en negativo ", "-5,00"},
        {"2H", "1000", "", "1000,00"},
        {"Motivo", "1", "", "1"},
        {"Motivo", "7", "El motivo ingresado es inexistente", "7"},
        {"LETRA", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        testenv::GtestOperator op;
        FrmAsientoNDPRoNCPE d;
        Abre(d);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        d.Caja(c.campo)->SetText(c.texto);
        d.CampoValida(d.Caja(c.campo));
        EXPECT_EQ(d.lHayError, !c.mensaje.isEmpty());
        EXPECT_EQ(T(d, c.campo), c.queda);
    }
    testenv::GtestOperator op;
    FrmAsientoNDPRoNCPE d;
    Abre(d);
    d.Caja("Motivo")->SetText("1");
    d.CampoValida(d.Caja("Motivo"));
    EXPECT_EQ(d.lblMot->Caption(), "Compras generales");
    // A motive whose text holds more than the type is not for it.
    Sql("UPDATE V_TA_MOTIVOCPRA SET HABILITADOPARA = 'NCPE FC' WHERE IDMOTIVOCPRA = '   1'");
    op.ExpectMsgBox(ui::vbOK, "El motivo ingresado es inexistente");
    d.CampoValida(d.Caja("Motivo"));
    // A branch typed short is written in four digits and brings its next number.
    d.Caja("NUMERO")->SetText("00000099");
    d.Caja("SUCURSAL")->SetText("1");
    d.CampoValida(d.Caja("SUCURSAL"));
    EXPECT_EQ(T(d, "SUCURSAL") + T(d, "NUMERO"), "000100000001");
}

// The save hands back the entry, the return's mark and the application; run as the voucher's save
// runs it, the entry is stored under the numbers given. Reopened, changed and saved, its text
// replaces the stored entry.
TEST_P(AsientoNCPETest, SavedRunReopenedAndReplaced) {
    testenv::GtestOperator op;
    QString sql;
    {
        FrmAsientoNDPRoNCPE d;
        Abre(d);
        d.LineaIva();
        d.UtilVq1_click("GRABAR");
        ASSERT_FALSE(d.lHayError);
        sql = d.SqlTemp;
        EXPECT_EQ(d.Nro, "@NNNNNN@");
        EXPECT_EQ(d.Suc + d.Letra, "0001X");
        EXPECT_EQ(d.Mes, "12");
        EXPECT_TRUE(d.Asiento.startsWith(' '));
        EXPECT_EQ(sql.count("INSERT INTO MV_ASIENTOS"), 3);
        EXPECT_EQ(sql.count("ESIVA"), 1);
        EXPECT_EQ(sql.count("'@AAAAAA@'"), 3);
        EXPECT_EQ(sql.count("CabNombre"), 1);
        EXPECT_TRUE(sql.contains("UPDATE MV_ASIENTOS SET ESTADO = 1 WHERE TC = 'RM'"));
        EXPECT_EQ(sql.count("INSERT INTO MV_APLICACION"), 1);
        EXPECT_TRUE(sql.startsWith('\r'));
    }
    EXPECT_EQ(Filas("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'NCPE_2'"), QStringList{"5.1.07"});
    Ejecuta(sql);
    const QString entrada = "SELECT SECUENCIA, CUENTA, [DEBE-HABER], CONVERT(int, IMPORTE), NROCAI, CABCUENTA FROM MV_ASIENTOS "
                            "WHERE TC = 'NCPE' AND SUCURSAL = '0001' AND NUMERO = '00000009' AND LETRA = 'X' ORDER BY SECUENCIA";
    EXPECT_EQ(Filas(entrada), QStringList({"1\t5\tD\t1210\t\t5", "2\t5.1.07\tH\t1000\t\t", "3\t1.1.12\tH\t210\tESIVA\t"}));
    EXPECT_EQ(Filas("SELECT CUENTA, NUMERO, TCO_ORIGEN, NUMERO_ORIGEN, CONVERT(int, IMPORTE) FROM MV_APLICACION WHERE TC = 'NCPE' "
                    "AND NUMERO = '00000009'"),
              QStringList{"5\t00000009\tRM  \t00000007\t1210"});

    // Reopened: the origin comes back from the stored rows; 2H changed to 900 and line 12 then
    // balancing it again, the new text replaces the entry.
    FrmAsientoNDPRoNCPE d;
    d.CargarParaModificar("NCPE", "000100000009X");
    EXPECT_TRUE(d.EsModificacion());
    EXPECT_EQ(d.Tc_O + d.Cpte_O, "RM000100000007R");
    EXPECT_EQ((T(d, "1") + "|" + T(d, "2") + "|" + T(d, "3").trimmed() + "|" + T(d, "12")).toStdString(), "5|5.1.07||1.1.12");
    EXPECT_EQ(UtilTexto().TextoACurrency(T(d, "1D")), vb::Currency::FromInt(1210));
    EXPECT_FALSE(d.Caja("SUCURSAL")->isEnabled());
    EXPECT_EQ(d.dpdEstadoNuevo->ListIndex(), 0);
    d.Caja("2H")->SetText("900");
    d.Caja("12H")->SetText("");
    d.LineaIva();
    d.UtilVq1_click("GRABAR");
    ASSERT_FALSE(d.lHayError);
    EXPECT_TRUE(d.SqlTemp.startsWith("\rDELETE MV_ASIENTOS WHERE TC = 'NCPE'"));
    Ejecuta(d.SqlTemp);
    EXPECT_EQ(Filas(entrada), QStringList({"1\t5\tD\t1210\t\t5", "2\t5.1.07\tH\t900\t\t", "3\t1.1.12\tH\t310\tESIVA\t"}));

    // A stored row without a side does not fit the window: nothing is loaded.
    Sql("UPDATE MV_ASIENTOS SET [DEBE-HABER] = 'X' WHERE TC = 'NCPE' AND NUMERO = '00000009' AND SECUENCIA = 2");
    op.ExpectMsgBox(ui::vbOK, "no puede modificarse en esta ventana");
    FrmAsientoNDPRoNCPE otra;
    otra.CargarParaModificar("NCPE", "000100000009X");
    EXPECT_FALSE(otra.EsModificacion());
    EXPECT_EQ(T(otra, "2H"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, AsientoNCPETest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
