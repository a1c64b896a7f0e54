// The cash drawer and the money transfer of the operations menu, on both engines: the drawer's
// report through the report engine and its audit row (also when printing fails; none without the
// user's right), and the transfer after the supervisor key, its question and the parameter the
// transfer program receives.
#include "ProgramasDePrueba.h"
#include "common/FrmInputContrasenia.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/vb/VbError.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"
#include "voucher/FrmMvVentas.h"
#include <QAction>

namespace {

// Each test runs on both engines, and the expected rows and texts are the same for the two.
class CajonYTransferenciaTest : public DemoEngineTest {
protected:
    // The engine set by a test is a local object of its body, already gone by now, so the global
    // pointer to it is dropped before the base cleans up.
    void TearDown() override {
        SetMotorReportes(nullptr);
        DemoEngineTest::TearDown();
    }
    // One text per row, its columns parted by tabs. A null id reads 'NULL', to tell it from an
    // empty one, and the time is reduced to 1 or 0 because its value changes with each run.
    static QStringList Aperturas() {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT RTRIM(TC), COALESCE(RTRIM(IdComprobante), 'NULL'), IdComplemento, Tipo_accion, Usuario, "
                             "PC, SYSTEMUSER, CASE WHEN FECHAHORA IS NULL THEN 0 ELSE 1 END FROM V_MV_CPTEACCIONES "
                             "WHERE TC = 'APMC'");
    }
};

TEST_P(CajonYTransferenciaTest, TheDrawerPrintsItsReportAndRecordsTheOpening) {
    testenv::GtestOperator op;
    // Declared before the window, so it is destroyed after it and outlives any use the window
    // makes of it.
    testenv::MotorGrabador motor;
    SetMotorReportes(&motor);
    FrmMvVentas w;
    ModGlobal::gDSN = "DSN=demo";
    // The handler checks the item's state itself, so the item is enabled here to be sure the first
    // opening goes through.
    w.MnuComprobante6->setEnabled(true);
    w.MnuComprobante6_Click();
    EXPECT_EQ(motor.llamadas, QStringList({"SetDestino|2", "Imprimir|AC80MM", "Finaliza|10"}));
    ASSERT_EQ(motor.impresiones.size(), 1u);
    const testenv::ImpresionGrabada& i = motor.impresiones[0];
    EXPECT_EQ(i.destino, motor.DestinoImpresora());
    EXPECT_FALSE(i.siNo);
    EXPECT_EQ(i.seleccion, "");
    // A single empty formula is passed, which is not the same as an empty list.
    EXPECT_EQ(i.formulas, QStringList{QString()});
    EXPECT_EQ(i.conexion, "DSN=demo");
    // In the order of the columns in Aperturas: the voucher id is empty but not null, and the
    // closing 1 says that the time was recorded.
    const QString fila = "APMC\t\t0\tA\tcajero\t" + UtilSistema().NombreEquipo() + "\tAPERTURA  MANUAL DE CAJA\t1";
    EXPECT_EQ(Aperturas(), QStringList{fila});

    // A print that fails is passed over: the opening is recorded all the same.
    motor.alImprimir = [](const testenv::ImpresionGrabada&) { throw vb::VbError(482, "Error de impresora"); };
    // Adds a second row identical to the first, since the time is compared only as present.
    w.MnuComprobante6_Click();
    EXPECT_EQ(Aperturas(), QStringList({fila, fila}));

    // Without the right the item is disabled: neither its key nor its handler does anything.
    Sql("UPDATE TA_USUARIOS SET V_Abrircajon = 0 WHERE NOMBRE = 'cajero'");
    // Reads the rights again; changing the table alone does not reach a window already open.
    w.DatosUsuario();
    EXPECT_FALSE(w.MnuComprobante6->isEnabled());
    motor.llamadas.clear();
    // Triggering a disabled action does nothing in Qt, so the handler is also called directly to
    // prove its own check.
    w.MnuComprobante6->trigger();
    w.MnuComprobante6_Click();
    EXPECT_TRUE(motor.llamadas.isEmpty());
    EXPECT_EQ(Aperturas().size(), 2);
}

TEST_P(CajonYTransferenciaTest, TransferAfterTheSupervisorKey) {
    const QString pregunta2 = "Desea realizar una transferencia  a la caja 2  Caja 2?\r\n-Desea continuar?";
    // What is expected of the key prompt: not shown at all, or shown and answered with the right
    // key, a wrong one, or Cancel.
    enum class Clave { NoPedida, Correcta, Incorrecta, Cancelada };
    // With "Super1" stored, "  sUPER1 " is accepted, so case and outer blanks do not count. The
    // cancelled case types the right key, to show that Cancel refuses whatever was typed.
    struct Caso {
        const char* nombre;
        QString guardada;   // the supervisor key, in clear ("" none)
        Clave clave;
        QString tecleada;
        QString destino;
        QString pregunta;   // empty: not asked
        int respuesta;
        bool lanza;
    } casos[] = {
        {"no key set: no prompt", "", Clave::NoPedida, "", "   2", pregunta2, ui::vbYes, true},
        {"key in other case with blanks", "Super1", Clave::Correcta, "  sUPER1 ", "   2", pregunta2, ui::vbYes, true},
        {"wrong key", "Super1", Clave::Incorrecta, "otra", "   2", "", 0, false},
        {"prompt cancelled", "Super1", Clave::Cancelada, "Super1", "   2", "", 0, false},
        {"unknown cash box", "", Clave::NoPedida, "", "  77",
         "Desea realizar una transferencia  a la caja 77  ?\r\n-Desea continuar?", ui::vbYes, true},
        {"No to the question", "", Clave::NoPedida, "", "   2", pregunta2, ui::vbNo, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        // Takes the place of the transfer program and keeps the arguments it was started with.
        vouchertest::ProgramaDePrueba qubtrans("QubTrans");
        FrmMvVentas w;
        Config("TPV_CAJADESTINO", c.destino);
        // The window holds the hash, not the key in clear. With no key it stays empty, which is
        // what skips the prompt.
        w.mClaveCancelarTPV = c.guardada.isEmpty() ? QString() : secrets::HashPassword(c.guardada);
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gCaja = "   2";
        ModGlobal::gFechaOperativa = "15/03/2024";
        if (c.clave != Clave::NoPedida)
            op.ExpectShowModalWith("FrmInputContrasenia", [c](QWidget* f) {
                auto& d = *qobject_cast<FrmInputContrasenia*>(f);
                EXPECT_TRUE(d.TxtFields->Text().isEmpty());
                d.TxtFields->SetText(c.tecleada);
                if (c.clave == Clave::Cancelada)
                    d.CmdCancelar_Click();
                else
                    d.CmdAceptar_Click();
                return 0;
            });
        if (c.clave == Clave::Incorrecta) op.ExpectMsgBox(ui::vbOK, "LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC");
        if (!c.pregunta.isEmpty()) op.ExpectMsgBox(c.respuesta, c.pregunta);
        if (c.lanza) op.ExpectMsgBox(ui::vbOK, "Transferencia de Caja, pulse aceptar");
        w.MnuTransParciales_Click();
        EXPECT_EQ(op.PendingCount(), 0);
        // A scripted box may give just part of the text, as TransferWithTheProgramMissing does, so
        // the whole question is compared here, double blanks included.
        for (const auto& visto : op.Seen())
            if (visto.prompt.startsWith("Desea realizar")) {
                EXPECT_EQ(visto.prompt, c.pregunta);
                EXPECT_EQ(visto.title, "Atencion");
            }
        // A refused key, a cancelled prompt or a No must stop before the program starts, so there
        // are no arguments to read.
        if (!c.lanza) {
            EXPECT_TRUE(qubtrans.SinEjecutar());
            continue;
        }
        const QStringList args = qubtrans.Argumentos();
        ASSERT_EQ(args.size(), 1);
        // Unit, cash box and operating date, with the padding removed. The middle value comes from
        // gCaja and not from the destination: it is 2 also in the case whose destination is 77.
        EXPECT_TRUE(args[0].contains("; @ParametroAdicional=@DESDEPDV1|2|15/03/2024; ")) << args[0].toStdString();
    }
}

// No substitute program is set up, so the start fails. The closing notice is still expected after
// the two error boxes.
TEST_P(CajonYTransferenciaTest, TransferWithTheProgramMissing) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Config("TPV_CAJADESTINO", "   2");
    op.ExpectMsgBox(ui::vbYes, "Desea realizar una transferencia");
    op.ExpectMsgBox(ui::vbIgnore, "QubTrans");
    op.ExpectMsgBox(ui::vbOK, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    op.ExpectMsgBox(ui::vbOK, "Transferencia de Caja, pulse aceptar");
    w.MnuTransParciales_Click();
    EXPECT_EQ(op.PendingCount(), 0);
}

// Bool runs every test with false and with true, one for each engine, and NombreMotor gives each
// run its readable name.
INSTANTIATE_TEST_SUITE_P(Engines, CajonYTransferenciaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
