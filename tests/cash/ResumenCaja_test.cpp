// The Z and X summaries on each engine over a day of the demo shop (a cash ticket, a card ticket,
// a credit note, a pro-forma, a receipt and a withdrawal, as their saves leave the entries): the
// print rows, the report call, the cash record and the day closed by the Z, the rows of another
// station, a company name with apostrophes, a failing print-row statement, an engine error and
// retry, a day without movements, the fiscal report's lines; and the Z drawn by the program's
// engine with its shipped form, read back from the PDF.
#include "CajaFixture.h"
#include "cash/CierreAperturaCaja.h"
#include "cash/InformesFiscales.h"
#include "cash/frmCierreZVentas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "printing/DestinosImpresion.h"
#include "printing/ModeloPaginas.h"
#include "printing/MotorReportesQt.h"
#include "support/MotorGrabador.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace cajatest;
namespace cac = CierreAperturaCaja;

namespace {

// A fiscal printer that answers with fixed lines, or fails with a message.
struct FiscalDePrueba : InformesFiscales {
    QString falla;
    QStringList pedidos;
    bool HayImpresora() override { return true; }
    bool Informe(const char* que, QStringList& l, QString& m) {
        pedidos << que;
        if (!falla.isEmpty()) {
            m = falla;
            return false;
        }
        l = {QString("Z Nº 8"), QString("Fecha: 15/06/2026")};
        return true;
    }
    bool InformeX(QStringList& l, QString& m) override { return Informe("X", l, m); }
    bool CierreZ(QStringList& l, QString& m) override { return Informe("Z", l, m); }
};

class ResumenCajaTest : public CajaTest {
protected:
    void SetUp() override {
        CajaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetMotorReportes(&motor);
        ModGlobal::gDSN = "DSN=ventas";
        clave = ModGlobal::EstacionImpresoras();
    }
    void TearDown() override {
        SetMotorReportes(nullptr);
        CajaTest::TearDown();
    }
    // The day's entries of box 1, each voucher as its save books it.
    static void Dia() {
        Sql(Linea("TK  ", "00000001", "1", "D", "1210", "   1", 1, "VENTAS", "1210", "210") +
            Linea("TK  ", "00000001", "4.1.01", "H", "1000", "   1", 2) + Linea("TK  ", "00000001", "2.1.01", "H", "210", "   1", 3) +
            Linea("CBCT", "00000001", "1.1.01", "D", "1210", "   1", 1) + Linea("CBCT", "00000001", "1", "H", "1210", "   1", 2) +
            Linea("TK  ", "00000002", "1", "D", "605", "   1", 1, "VENTAS", "605", "105") +
            Linea("CBCT", "00000002", "1.1.02", "D", "605", "   1", 1) + Linea("CBCT", "00000002", "1", "H", "605", "   1", 2) +
            Linea("NC  ", "00000001", "1", "H", "121", "   1", 1, "VENTAS", "121", "21") +
            Linea("FP  ", "00000001", "1", "D", "500", "   1", 1) +
            Linea("CB  ", "00000001", "1.1.01", "D", "300", "   1", 1) + Linea("CB  ", "00000001", "2", "H", "300", "   1", 2) +
            Linea("EGR ", "00000001", "1.1.01", "H", "500", "   1", 1) + Linea("EGR ", "00000001", "5.2.02", "D", "500", "   1", 2) +
            // Another box's sale, left out.
            Linea("TK  ", "00000003", "1", "D", "999", "   2", 1, "VENTAS", "999", "99"));
    }
    QStringList FilasImpresion() const {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT TIPO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5 FROM AUX_MV_CPTE WHERE USUARIO = '" +
                                 clave + "' ORDER BY ID");
    }
    static QString Monto(const char* columna) {
        return vb::CCur(Valor(QString("SELECT %1 FROM V_MV_CIERRECAJA").arg(columna))).ToString();
    }
    testenv::MotorGrabador motor;
    QString clave;
};

TEST_P(ResumenCajaTest, XWritesOnlyThePrintRowsAndZClosesTheRecordAndTheDay) {
    Dia();
    Sql("INSERT INTO V_MV_COMANDACAB (FECHA) VALUES ('15/06/2026')");
    Sql("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, COLUMNA2) VALUES ('CZ', 'OTRA|caja', 'MP', 'ajena')");
    Config("NOMBRE", "Almacén 'La Esquina'");
    QString caja = "2";
    cac::ImprimeCierreZ(false, caja, kDia, true);
    EXPECT_EQ(caja, "   1");
    const QStringList filas = FilasImpresion();
    ASSERT_EQ(filas.size(), 8) << filas.join('\n').toStdString();
    EXPECT_TRUE(filas[0].startsWith("MP\t\tCaja\t1010")) << filas[0].toStdString();
    EXPECT_TRUE(filas[0].endsWith("\t3")) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith("MP\t\tCupones de tarjetas\t605")) << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith("VT\t\t01 ACUMULADO VENTAS\t1815")) << filas[2].toStdString();
    EXPECT_TRUE(filas[2].endsWith("\t315\t2")) << filas[2].toStdString();
    EXPECT_TRUE(filas[3].startsWith("VT\t\t02 ACUM NOTA DE CREDITO\t121")) << filas[3].toStdString();
    EXPECT_TRUE(filas[4].startsWith("VT\t\t03 ACUM PROFORMAS\t500")) << filas[4].toStdString();
    EXPECT_EQ(filas[5], "VT\t\t04 ACUM NC PROFORMA\t\t\t0");
    // The withdrawal of 500, once.
    EXPECT_TRUE(filas[6].startsWith("VT\t\t05 EGRESOS DE CAJA\t500")) << filas[6].toStdString();
    EXPECT_TRUE(filas[6].endsWith("\t1")) << filas[6].toStdString();
    EXPECT_EQ(filas[7], "VT\t\t06 PERCEPCIONES\t\t0\t0");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE CERRADA = 1"), 0);
    ASSERT_EQ(motor.impresiones.size(), 1u);
    const testenv::ImpresionGrabada& x = motor.impresiones[0];
    EXPECT_EQ(x.reporte, "CX80MM");
    EXPECT_EQ(x.formulas.value(4), "ENCABEZADO = 'CIERRE NRO: 0'");
    EXPECT_EQ(x.formulas.value(3), "NOMBREEMPRESA= 'Almacén ''La Esquina'''");
    EXPECT_EQ(x.destino, motor.DestinoPantalla());

    // The cashier counted 1 210 in the drawer and had started with 200 of change.
    const cac::ArqueoCaja arqueo{vb::Currency::FromInt(1210), vb::Currency::FromInt(200)};
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "La caja 1 quedó cerrada. El día 15/06/2026 sigue abierto hasta el cierre Z de la caja 2.");
        cac::ImprimeCierreZ(true, caja, kDia, false, nullptr, &arqueo);
    }
    ASSERT_EQ(motor.impresiones.size(), 2u);
    const testenv::ImpresionGrabada& z = motor.impresiones[1];
    EXPECT_EQ(z.reporte, "CZ80MM");
    EXPECT_EQ(z.orden, QStringList{QString()});
    EXPECT_EQ(z.seleccion, "{AUX_MV_CPTE.TC} = 'CZ' AND {AUX_MV_CPTE.USUARIO}='" + ModGlobal::Apostrofos(clave) + "'");
    EXPECT_EQ(z.conexion, "DSN=ventas");
    EXPECT_EQ(z.formulas, (QStringList{QString(), "FECHA = '15/06/2026'", "CAJA = '   1 Caja 1'",
                                       "NOMBREEMPRESA= 'Almacén ''La Esquina'''", "ENCABEZADO = 'CIERRE NRO: 1'"}));
    EXPECT_EQ(z.subreportes, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(z.destino, motor.DestinoImpresora());
    EXPECT_FALSE(z.siNo);
    EXPECT_EQ(motor.finales, (QList<int>{10, 10}));

    EXPECT_EQ(Monto("TotalVenta"), "1694");
    EXPECT_EQ(Monto("TotalProforma"), "500");
    EXPECT_EQ(Monto("TotalCob"), "2115");
    EXPECT_EQ(Monto("TotalEfectivo"), "1010");
    EXPECT_EQ(Monto("TotalTarjetas"), "605");
    EXPECT_EQ(Monto("TotalGastos"), "500");
    // The drawer: 1 210 of the cash ticket + 300 of the receipt - 500 withdrawn = 1 010 of the day,
    // and 200 of change: 1 210 expected, 1 210 counted, no difference.
    EXPECT_EQ(Monto("TotalEfectivoInformado"), "1210");
    EXPECT_EQ(Monto("CambioInicial"), "200");
    EXPECT_EQ(Monto("CambioFinal"), "1210");
    EXPECT_EQ(Monto("DifCaja"), "0");
    // Box 2 sold on the day too: the day stays open until its own Z.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE CERRADA = 1"), 0);
    EXPECT_EQ(cac::CajasSinCierre(kDia), QStringList{"   2"});
    EXPECT_TRUE(cac::CajaCerrada("1", kDia));
    EXPECT_FALSE(cac::CajaCerrada("2", kDia));
    ModGlobal::gCaja = "2";
    cac::ImprimeCierreZ(true, caja, kDia, false);
    EXPECT_EQ(caja, "   2");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE CERRADA = 1 AND USUARIO = 'cajero'"), 1);
    EXPECT_TRUE(cac::CajasSinCierre(kDia).isEmpty());
    EXPECT_TRUE(cac::CajaCerrada("3", kDia));
    // A day without its row (typed at the operating-date window) is stored closed.
    cac::ImprimeCierreZ(true, caja, "16/06/2026", false);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE FECHA = '16/06/2026' AND CERRADA = 1"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_COMANDACAB"), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|caja'"), 1);
}

// The count beside an account is of vouchers: a cash payment of 1 500 with 290 of change is one
// voucher on the cash account; the withdrawals and the sales' perceptions have lines of their own.
TEST_P(ResumenCajaTest, CountsVouchersAndPrintsWithdrawalsAndPerceptions) {
    Sql(Linea("TK  ", "00000009", "1", "D", "1210", "   1", 1, "VENTAS", "1210", "210") +
        Linea("CBCT", "00000009", "1.1.01", "D", "1500", "   1", 1) +
        Linea("CBCT", "00000009", "1.1.01", "H", "290", "   1", 2) + Linea("CBCT", "00000009", "1", "H", "1210", "   1", 3) +
        Linea("TK  ", "00000010", "1", "D", "1250", "   1", 1, "VENTAS", "1250", "210") +
        Linea("EGR ", "00000001", "1.1.01", "H", "200", "   1", 1) + Linea("EGR ", "00000001", "5.2.02", "D", "200", "   1", 2) +
        Linea("EGR ", "00000002", "1.1.01", "H", "50", "   1", 1) + Linea("EGR ", "00000002", "5.2.02", "D", "50", "   1", 2) +
        // Ticket 10 charged 30 of gross-income and 10 of VAT perception on top of its 1 210.
        "UPDATE MV_ASIENTOS SET LIVA_RET_IBTOS = 30, LIVA_RET_PERC = 10 WHERE TC = 'TK' AND Numero = '00000010'");
    QString caja;
    cac::ImprimeCierreZ(false, caja, kDia, true);
    const QStringList filas = FilasImpresion();
    ASSERT_EQ(filas.size(), 7) << filas.join('\n').toStdString();
    // The drawer: 1 500 - 290 of change - 200 - 50 withdrawn = 960, moved by three vouchers.
    EXPECT_TRUE(filas[0].startsWith("MP\t\tCaja\t960")) << filas[0].toStdString();
    EXPECT_TRUE(filas[0].endsWith("\t3")) << filas[0].toStdString();
    // Sales 1 210 + 1 250 = 2 460 in two tickets.
    EXPECT_TRUE(filas[1].startsWith("VT\t\t01 ACUMULADO VENTAS\t2460")) << filas[1].toStdString();
    EXPECT_TRUE(filas[1].endsWith("\t2")) << filas[1].toStdString();
    // Withdrawn 200 + 50 = 250 in two movements.
    EXPECT_TRUE(filas[5].startsWith("VT\t\t05 EGRESOS DE CAJA\t250")) << filas[5].toStdString();
    EXPECT_TRUE(filas[5].endsWith("\t0\t2")) << filas[5].toStdString();
    // Perceptions 30 + 10 = 40 of one ticket.
    EXPECT_TRUE(filas[6].startsWith("VT\t\t06 PERCEPCIONES\t40")) << filas[6].toStdString();
    EXPECT_TRUE(filas[6].endsWith("\t0\t1")) << filas[6].toStdString();
}

// The window: the counted cash and the initial change go into the record of the Z, which asks to
// be confirmed (No closes nothing) and refuses a count that is no amount.
TEST_P(ResumenCajaTest, TheWindowTakesTheCountedCashAndConfirmsTheZ) {
    Dia();
    frmCierreZVentas w;
    w.FhOperativa = kDia;
    w.IdCaja = "   1";
    w.Form_Load();
    ASSERT_EQ(w.TxtFields.size(), 3u);
    EXPECT_EQ(w.TxtFields[0]->Text(), kDia);
    EXPECT_EQ(w.TxtFields[1]->Text(), "");
    {
        testenv::GtestOperator op;
        w.TxtFields[1]->SetText("1.210,5x");
        op.ExpectMsgBox(ui::vbOK, "Ingrese un importe, por ejemplo 1234,56");
        w.CmdImprimir_Click();
        w.TxtFields[1]->SetText("1210,50");
        w.TxtFields[2]->SetText("200");
        op.ExpectMsgBox(ui::vbNo, "¿Confirma el cierre Z de la caja 1 del día 15/06/2026?");
        w.CmdImprimir_Click();
        EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA"), 0);
    EXPECT_TRUE(motor.impresiones.empty());
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbYes, "¿Confirma el cierre Z");
        op.ExpectMsgBox(ui::vbOK, "sigue abierto hasta el cierre Z de la caja 2");
        w.CmdImprimir_Click();
    }
    // Counted 1 210,50 against 1 010 of the day and 200 of change: 0,50 over.
    EXPECT_EQ(Monto("TotalEfectivoInformado"), "1210.5");
    EXPECT_EQ(Monto("CambioInicial"), "200");
    EXPECT_EQ(Monto("DifCaja"), "0.5");
    EXPECT_EQ(motor.impresiones.size(), 1u);
    // Opened again, the window shows what the Z stored.
    frmCierreZVentas otra;
    otra.FhOperativa = kDia;
    otra.Form_Load();
    EXPECT_EQ(otra.TxtFields[1]->Text(), "1210,5");
    EXPECT_EQ(otra.TxtFields[2]->Text(), "200");
}

TEST_P(ResumenCajaTest, ADayWithoutMovementsAndTheFiscalReportLines) {
    QString caja;
    cac::ImprimeCierreZ(false, caja, kDia, true);
    EXPECT_EQ(FilasImpresion(), (QStringList{"VT\t\t01 ACUMULADO VENTAS\t\t\t0", "VT\t\t02 ACUM NOTA DE CREDITO\t\t\t0",
                                             "VT\t\t03 ACUM PROFORMAS\t\t\t0", "VT\t\t04 ACUM NC PROFORMA\t\t\t0",
                                             "VT\t\t05 EGRESOS DE CAJA\t\t0\t0", "VT\t\t06 PERCEPCIONES\t\t0\t0"}));
    ASSERT_EQ(motor.impresiones.size(), 1u);

    FiscalDePrueba fiscal;
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbYes, "¿Emite también el cierre Z del controlador fiscal?");
    cac::ImprimeCierreZ(true, caja, kDia, true, &fiscal);
    EXPECT_EQ(fiscal.pedidos, QStringList{"Z"});
    const QStringList filas = FilasImpresion();
    ASSERT_EQ(filas.size(), 8);
    EXPECT_EQ(filas[6], "CF\tZ Nº 8\t\t\t\t");
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);

    // The printer failing: its message, and the cash record stays closed.
    fiscal.falla = "Sin papel";
    op.ExpectMsgBox(ui::vbYes, "¿Emite también");
    op.ExpectMsgBox(ui::vbOK, "Sin papel");
    cac::ImprimeCierreZ(true, caja, kDia, true, &fiscal);
    EXPECT_EQ(op.LastSeen().title, "Controlador Fiscal");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 1);
    EXPECT_EQ(motor.impresiones.size(), 3u);
}

TEST_P(ResumenCajaTest, AFailingSummaryPrintsNothingAndAnEngineErrorMayBeRetried) {
    Dia();
    Sql("DROP VIEW VT_CONSOLIDADO_CAJA");
    QString caja;
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "sigue abierto hasta el cierre Z de la caja 2");
        op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el resumen de caja: ");
        cac::ImprimeCierreZ(true, caja, kDia, true);
        EXPECT_TRUE(op.LastSeen().prompt.endsWith("puede imprimirlo de nuevo con «Imprimir cierre (Z)»."));
    }
    EXPECT_TRUE(motor.impresiones.empty());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 1);

    Sql("CREATE VIEW VT_CONSOLIDADO_CAJA AS SELECT Fecha AS FECHA, IdCajas AS IDCAJAS, Cuenta AS CUENTA, Detalle AS "
        "DESCRIPCION, Importe AS SALDO, Moneda AS MONEDA, cotizacion AS COTIZACION, TC, Sucursal AS SUCURSAL, Numero AS "
        "NUMERO, Letra AS LETRA FROM MV_ASIENTOS");
    int veces = 0;
    motor.alImprimir = [&](const testenv::ImpresionGrabada&) {
        if (++veces == 1) throw vb::VbError(9001, "No se encuentra el Formulario CX80MM.rpt");
    };
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbRetry, "No se encuentra el Formulario");
    cac::ImprimeCierreZ(false, caja, kDia, true);
    EXPECT_TRUE(op.LastSeen().title.contains("ImprimeCierreZ"));
    EXPECT_EQ(motor.impresiones.size(), 2u);
    EXPECT_EQ(motor.finales, QList<int>{10});
}

// The screen destination handing each page to the test, which writes it to a PDF.
struct PantallaAPdf : printing::DestinosImpresion {
    std::vector<printing::Documento> documentos;
    void Entrega(int, const printing::Documento& d, const QString&, const QString&) override { documentos.push_back(d); }
    void FinDeTanda() override {}
    void MuestraNoImpresos() override {}
};

TEST_P(ResumenCajaTest, TheShippedFormDrawsTheSummary) {
    Dia();
    const QString casa = testenv::TempFolder("programa") + "/";
    const QByteArray anterior = qgetenv("KR_HOME");
    qputenv("KR_HOME", casa.toUtf8());
    for (const char* f : {"CZ80MM.rpt", "CX80MM.rpt"})
        ASSERT_TRUE(QFile::copy(testenv::SourceDir() + "/src/printing/formularios/" + f, casa + f));
    ModGlobal::gCantidadDecimales = "2";
    printing::MotorReportesQt programa;
    PantallaAPdf pantalla;
    SetMotorReportes(&programa);
    printing::SetDestinosImpresion(&pantalla);
    FiscalDePrueba fiscal;
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "sigue abierto hasta el cierre Z de la caja 2");
        op.ExpectMsgBox(ui::vbYes, "¿Emite también");
        QString caja;
        cac::ImprimeCierreZ(true, caja, kDia, true, &fiscal);
    }
    printing::SetDestinosImpresion(nullptr);
    SetMotorReportes(&motor);
    qputenv("KR_HOME", anterior);
    ASSERT_EQ(pantalla.documentos.size(), 1u);
    const QString pdf = casa + "z.pdf";
    QString error;
    ASSERT_TRUE(printing::EscribePdf(pantalla.documentos, pdf, error)) << error.toStdString();
    if (const QString guarda = qEnvironmentVariable("KR_CONSERVAR_PDF"); !guarda.isEmpty()) {
        QDir().mkpath(guarda);
        QFile::remove(guarda + "/CZ80MM.pdf");
        QFile::copy(pdf, guarda + "/CZ80MM.pdf");
    }
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado : {"Almacén La Esquina S.R.L.", "RESUMEN Z — CIERRE NRO: 1", "Fecha: 15/06/2026",
                                 "Caja:    1 Caja 1", "MEDIOS DE PAGO", "Caja", "1.010,00", "Cupones de tarjetas",
                                 "01 ACUMULADO VENTAS", "1.815,00", "CONTROLADOR FISCAL", "Z Nº 8"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ResumenCajaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
