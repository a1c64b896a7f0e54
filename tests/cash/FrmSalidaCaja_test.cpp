// The cash movement window on each engine: its defaults, the business-unit list, the date typing
// and the rule of each field; the save of a withdrawal or an income with its two entry lines, the
// application row and the booklet's next number; a number taken by another station, five taken,
// a failing statement or a refused commit (nothing stored) and a refused date (what was typed kept).
#include "CajaFixture.h"
#include "cash/FrmSalidaCaja.h"
#include "common/ModGlobal_Servidor.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"

using namespace cajatest;

namespace {

class FrmSalidaCajaTest : public CajaTest {
protected:
    // The window as the menu item opens it.
    std::unique_ptr<FrmSalidaCaja> Abre() {
        auto w = std::make_unique<FrmSalidaCaja>();
        w->TC_DEFAULT = "EGR";
        w->CUENTA_DEFAULT = "1.1.01";
        w->Form_Load();
        return w;
    }
    static QString Texto(FrmSalidaCaja& w, const char* campo) { return w.Campo(campo)->Text(); }
    // The movement's entry lines, "account|side|amount|signed amount|sequence|concept|box|unit|period|type".
    static QStringList Lineas() {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT Cuenta, [Debe-Haber], Importe, CabImporte, Secuencia, Detalle, IdCajas, Unegocio, "
                             "Periodo, Tipo_Reg, Cpte_Origen FROM MV_ASIENTOS WHERE TC = 'EGR' ORDER BY Numero, Secuencia");
    }
};

TEST_P(FrmSalidaCajaTest, DefaultsUnitsAndDateTyping) {
    auto w = Abre();
    EXPECT_EQ(Texto(*w, "TC"), "EGR");
    EXPECT_EQ(w->lblTC->Caption(), "Egreso de caja");
    EXPECT_EQ(Texto(*w, "Cuenta"), "1.1.01");
    EXPECT_EQ(w->lblcuenta->Caption(), "Caja");
    EXPECT_EQ(Texto(*w, "Fecha"), ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"));
    EXPECT_EQ(Texto(*w, "Importe"), "");
    EXPECT_EQ(Texto(*w, "Observaciones"), "Egreso de caja");
    EXPECT_EQ(Texto(*w, "CuentaContra"), "5.2.02");
    EXPECT_EQ(Texto(*w, "SUCURSAL") + Texto(*w, "NUMERO") + Texto(*w, "LETRA"), "000100000001X");
    EXPECT_EQ(w->CmbTipo->Text(), "Egresos");
    EXPECT_EQ(w->cboUNegocio->List(0), "   1 Casa Central");

    // Units: the user's first, then those whose code begins with "A", none twice.
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('A2  ', 'Anexo')");
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   5', 'Depósito')");
    w->CargaUnidadesNegocio();
    EXPECT_EQ(w->cboUNegocio->ListCount(), 2);
    EXPECT_EQ(w->cboUNegocio->List(1), "A2   Anexo");
    // A user without a unit: the first unit of all, then the "A" ones; the first is not listed twice.
    ModGlobal::gUsuarioLogeado = "nadie";
    Sql("DELETE FROM V_TA_UNIDADNEGOCIO WHERE CODIGO <> 'A2'");
    w->CargaUnidadesNegocio();
    EXPECT_EQ(w->cboUNegocio->ListCount(), 1);
    EXPECT_EQ(w->cboUNegocio->List(0), "A2   Anexo");

    ui::TextBox* fecha = w->Campo("Fecha");
    fecha->SetText("21");
    int k = '1';
    w->TxtFields_KeyPress(FrmSalidaCaja::kFecha, k);
    EXPECT_EQ(fecha->Text(), "21/");
    fecha->SetText("21/12");
    k = 8;
    w->TxtFields_KeyPress(FrmSalidaCaja::kFecha, k);
    EXPECT_EQ(fecha->Text(), "21/12");
}

TEST_P(FrmSalidaCajaTest, FieldRules) {
    auto w = Abre();
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensaje;   // empty: accepted
        const char* queda;     // the box's text after it
    } casos[] = {
        {"Fecha", "hoy", "Debe ingresar un formato de fecha válido.", "hoy"},
        {"Fecha", "01/01/2031", "La fecha ingresada no respeta los rangos informados en la configuración", "01/01/2031"},
        {"Fecha", "15/06/2026", "", "15/06/2026"},
        {"Cuenta", " ", "Debe ingresar una cuenta", " "},
        {"Cuenta", "9.9.99", "La cuenta ingresada es incorrecta.", "9.9.99"},
        {"Cuenta", "5.2.02", "Debe ser una cuenta utilizada como Debitos/Creditos bancarios", "5.2.02"},
        {"Cuenta", "7", "", "1.1.07"},
        {"Importe", "12a", "Debe ingresar un valor numerico", "12a"},
        {"Importe", "-50", "", "-50,00"},
        {"Importe", "0", "", "0,00"},
        {"TC", "", "Debe ingresar un tipo de comprobante", ""},
        {"TC", "ZZZ", "El TC ingresado no es válido", "ZZZ"},
        {"TC", "EGR", "", "EGR"},
        {"SUCURSAL", "7", "", "0007"},
        {"NUMERO", "45", "", "00000045"},
        {"LETRA", " ", "Debe ingresar un número de comprobante", " "},
        {"CuentaContra", "", "Debe ingresar una cuenta de contra partida", ""},
        {"CuentaContra", "9.9.99", "La cuenta ingresada no es válida", "9.9.99"},
        {"CuentaContra", "1.1.01", "no se permite utilizar cuentas de medio de pago", "1.1.01"},
        {"CuentaContra", "5.2", "no se permite utilizar cuentas de medio de pago", "5.2"},
        {"CuentaContra", "5.2.02", "", "5.2.02"},
        {"Observaciones", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        testenv::GtestOperator op;
        if (*c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        ui::TextBox* caja = w->Campo(c.campo);
        caja->SetText(c.texto);
        w->CampoValida(caja);
        EXPECT_EQ(w->mHayError, *c.mensaje != 0);
        EXPECT_EQ(caja->Text(), c.queda);
        if (*c.mensaje) {
            EXPECT_EQ(op.LastSeen().title, "VQ - Aviso al Usuario");
        }
    }
    EXPECT_EQ(w->lblcuenta->Caption(), "Tarjeta Visa");
    EXPECT_EQ(w->lblCuentaContra->Caption(), "Gastos varios de caja");
}

TEST_P(FrmSalidaCajaTest, SavesTheMovementWithItsEntryApplicationAndNextNumber) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* importe;
        const char* concepto;
        const char* fecha;
        const char* recepcion;
        bool sinSubdiario;
        QStringList lineas;
    } casos[] = {
        {"withdrawal", "Egresos", "500", "Pago a D'Angelo", "15/06/2026", "", false,
         {"1.1.01\tH\t500\t500\t1\tPago a DAngelo\t   1\t   1\t2026\tCAJA\t",
          "5.2.02\tD\t500\t500\t2\tPago a DAngelo\t   1\t   1\t2026\tCAJA\t"}},
        {"income typed in lower case, negative amount", "ingresos", "-100", "NULL", "15/06/2026", "000100000015X", false,
         {"1.1.01\tD\t100\t-100\t1\t\t   1\t   1\t2026\tCAJA\t000100000015X",
          "5.2.02\tH\t100\t-100\t2\t\t   1\t   1\t2026\tCAJA\t000100000015X"}},
        {"outside every fiscal year, no sub-journal", "Egresos", "10", "x", "15/06/2027", "", true,
         {"1.1.01\tH\t10\t10\t1\tx\t   1\t   1\t0\t    \t", "5.2.02\tD\t10\t10\t2\tx\t   1\t   1\t0\t    \t"}},
    };
    int numero = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.sinSubdiario) Sql("DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'EGR '");
        auto w = Abre();
        w->Recepcion = c.recepcion;
        w->CmbTipo->SetText(c.tipo);
        w->Campo("Fecha")->SetText(c.fecha);
        w->Campo("Importe")->SetText(c.importe);
        w->Campo("Observaciones")->SetText(c.concepto);
        w->EjecutaAccion("GRABAR");
        EXPECT_FALSE(w->mHayError);
        QStringList lineas = Lineas();
        ASSERT_EQ(lineas.size(), 2);
        // The amounts as each engine writes a money value.
        for (QString& l : lineas) l.replace(".0000", "").replace(".00", "");
        EXPECT_EQ(lineas, c.lineas);
        EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'EGR'"), 1);
        // Applied to its trip when it belongs to one; with no trip no application row at all.
        const QString suc = QString(c.recepcion).left(4), nro = QString(c.recepcion).mid(4, 8);
        EXPECT_EQ(Cuenta(QString("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'VJ' AND CUENTA = '5.2.02' AND "
                                 "TCO_ORIGEN = 'EGR' AND NUMERO_ORIGEN = '%1' AND IDCOMPROBANTE_ORIGEN = '0001%1X' AND "
                                 "ISNULL(SUCURSAL, '') = '%2' AND ISNULL(NUMERO, '') = '%3' AND IMPORTE = 0")
                             .arg(QString::number(numero).rightJustified(8, '0'), suc, nro)),
                  *c.recepcion ? 1 : 0);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TCO_ORIGEN = 'EGR' AND (IDCOMPROBANTE IS NULL OR "
                         "IDCOMPROBANTE = '')"),
                  0);
        // The booklet holds the next number; the control row, the number used.
        EXPECT_EQ(Cuenta(QString("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'EGR' AND NUMERO = '%1'")
                             .arg(QString::number(numero).rightJustified(8, '0'))),
                  1);
        ++numero;
        EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGR'"), numero);
        // Ready for the next movement.
        EXPECT_EQ(Texto(*w, "Importe"), "");
        EXPECT_EQ(Texto(*w, "Observaciones"), "Egreso de caja");
        EXPECT_EQ(Texto(*w, "NUMERO"), QString::number(numero).rightJustified(8, '0'));
        EXPECT_EQ(Texto(*w, "Fecha"), c.fecha);
        Sql("DELETE FROM MV_ASIENTOS WHERE TC = 'EGR'");
    }
}

TEST_P(FrmSalidaCajaTest, ANumberTakenByAnotherStationIsReplaced) {
    auto w = Abre();
    w->Campo("Importe")->SetText("500");
    // Another station saved number 1 after this window proposed it.
    Sql(Linea("EGR ", "00000001", "1.1.01", "H", "1") + Linea("EGR ", "00000001", "5.2.02", "D", "1", "   1", 2) +
        "UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'EGR'\n"
        "INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('EGR ', '0001', '00000001', 'X')");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "El numero asignado es: 0001 00000002X");
    w->EjecutaAccion("GRABAR");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'EGR' AND Numero = '00000002'"), 2);
    EXPECT_TRUE(w->mNumeroAsignado.isEmpty());
}

TEST_P(FrmSalidaCajaTest, FiveTakenNumbersAndAFailingStatementStoreNothing) {
    auto w = Abre();
    w->Campo("Importe")->SetText("500");
    // A movement of a trip, whose application row meets a key the numbering does not read at
    // every attempt: the number stays taken.
    w->Recepcion = "000100000015X";
    Sql("CREATE UNIQUE INDEX IX_PRUEBA_ORIGEN ON MV_APLICACION (TCO_ORIGEN, NUMERO_ORIGEN)");
    Sql("INSERT INTO MV_APLICACION (TC, TCO_ORIGEN, NUMERO_ORIGEN) VALUES ('VJ', 'EGR', '00000001')");
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "Se ha detectado la numeracion duplicada!\nCambie la misma y vuelva a intentarlo!");
        w->EjecutaAccion("GRABAR");
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'EGR'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TCO_ORIGEN = 'EGR'"), 1);
    EXPECT_EQ(Texto(*w, "Importe"), "500,00");
    Sql("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'EGR'");

#ifdef KR_FAULT_INJECTION
    // Refused by the server, the second entry line or the COMMIT (which leaves the transaction
    // open): rolled back, its description shown, what was typed kept.
    for (const ado::testing::FaultPlan& plan : {ado::testing::FaultPlan{2, 547L}, ado::testing::FaultPlan{0, 208L}}) {
        SCOPED_TRACE(plan.statement);
        w->mHayError = false;
        ado::testing::Arm(ModGlobal::gDB->gCnn, plan);
        {
            testenv::GtestOperator op;
            op.ExpectMsgBox(ui::vbOK);
            w->EjecutaAccion("GRABAR");
            EXPECT_EQ(op.LastSeen().title, "VQ - Aviso al Usuario");
        }
        ado::testing::Disarm(ModGlobal::gDB->gCnn);
        EXPECT_TRUE(w->mHayError);
        EXPECT_EQ(Cuenta("SELECT @@TRANCOUNT"), 0);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'EGR'"), 0);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = 'EGR'"), 0);
        EXPECT_EQ(Cuenta("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGR'"), 1);
        EXPECT_EQ(Texto(*w, "Importe"), "500,00");
    }
#endif

    // A refused date keeps the amount and the concept typed.
    w->Campo("Fecha")->SetText("01/01/2031");
    w->Campo("Observaciones")->SetText("Flete");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "no respeta los rangos");
    w->EjecutaAccion("GRABAR");
    EXPECT_EQ(Texto(*w, "Observaciones"), "Flete");
    EXPECT_EQ(Texto(*w, "Importe"), "500,00");
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmSalidaCajaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
