// Two stations on one database, on each engine: both are proposed the same invoice number; the
// first to commit keeps it, the second is refused with the duplicate key, asks again and stores
// the next one. The booklet counter ends at the higher number, and a control row, a receipt or a
// trip cannot be recorded twice under one number. An entry, automatic lot or cost-voucher number
// both stations read as "the highest plus one" is taken by the first save's row; the second waits
// for it, is refused and reads the next.
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "stock/CmnCptesStock.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <thread>

namespace {

// Station 1 is the program's own connection; station 2 a second one.
class DosEstacionesTest : public TwoStationTest {
protected:
    void SetUp() override {
        TwoStationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ast::gTalonario = 0;
    }

    // The number proposed for a new invoice, and the save's batch that stores it.
    static QString Propone() {
        QString tc = "FC", sucursal, numero, letra = "A";
        bool modifica = false;
        ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", ModGlobal::gUNegocio, false);
        return sucursal + numero + letra;
    }
    static QString Grabacion(const QString& clave) {
        QString tc = "FC", letra = clave.right(1), sentencia;
        const QString siguiente = QString::number(clave.mid(4, 8).toInt() + 1);
        ast::ActualizaUltimoNroCpte(tc, "VENTAS", clave.left(4), siguiente, letra, true, sentencia);
        return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('FC  ', '" + clave + "', 0)\r\n" +
               sentencia;
    }
};

TEST_P(DosEstacionesTest, ElMismoNumeroVaAlPrimeroQueConfirma) {
    testenv::GtestOperator op;
    const QString clave = Propone();
    ASSERT_EQ(clave, "000100000001A");
    EXPECT_EQ(Propone(), clave);   // the second station is proposed the same number
    const QString lote = Grabacion(clave);
    EXPECT_TRUE(lote.contains("A_ULTIMO_NRO < 2)")) << lote.toStdString();

    ado::Connection& primera = ModGlobal::gDB->gCnn;
    primera.Execute("BEGIN TRANSACTION\r\n" + lote);
    QList<long> errores;
    std::thread estacion([&] { errores = Natives(*segunda, "BEGIN TRANSACTION\r\n" + lote + "\r\nCOMMIT TRANSACTION"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    primera.Execute("COMMIT TRANSACTION");
    estacion.join();
    EXPECT_EQ(errores, QList<long>{2627});
    EXPECT_EQ(segunda->Execute("SELECT @@TRANCOUNT")->Fields(0).Value.toInt(), 0);

    // The second station asks again and stores the next number.
    const QString otra = Propone();
    EXPECT_EQ(otra, "000100000002A");
    EXPECT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\n" + Grabacion(otra) + "\r\nCOMMIT TRANSACTION"), QList<long>{});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante LIKE '0001%'").toInt(), 2);
    EXPECT_EQ(Value("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'").toInt(), 3);

    // A statement built from a stale read does not move the counter back.
    EXPECT_EQ(Natives(*segunda, lote.section("\r\n", 1)), QList<long>{});
    EXPECT_EQ(Value("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'").toInt(), 3);
}

// The numbers read from a booklet are guarded by the key of the rows they number: a control row,
// a receipt's header, a delivery trip.
TEST_P(DosEstacionesTest, UnNumeroDeControlReciboOViajeSeRegistraUnaVez) {
    for (const char* fila : {"INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('CMV ','0001','00000004','X')",
                             "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('CBCT', '000100000004X', 0)",
                             "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000004X')"}) {
        SCOPED_TRACE(fila);
        EXPECT_EQ(Natives(*cn, fila), QList<long>{});
        EXPECT_EQ(Natives(*segunda, fila), QList<long>{2627});
    }
}

TEST_P(DosEstacionesTest, UnNumeroLeidoComoElMayorMasUnoLoTomaUnaSolaEstacion) {
    testenv::GtestOperator op;
    struct Caso {
        const char* nombre;
        QString serie;
        std::function<int32_t()> siguiente;
    } casos[] = {
        {"asiento", ast::SerieAsiento("2024", "3", "VTAS"),
         [] { return ast::ObtieneNroAsiento(vb::Variant(3), vb::Variant(2024), vb::Variant("VTAS")); }},
        {"lote", ast::kSerieLote, [] { return CmnCptesStock::ObtieneLoteAutomatico().toInt(); }},
        {"comprobante de costo", ast::SerieComprobante("CMV", "0001", "X"),
         [] {
             QString tc = "CMV", sucursal, numero, letra = "X";
             bool modifica = false;
             ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "", false);
             return numero.toInt();
         }},
    };
    ado::Connection& primera = ModGlobal::gDB->gCnn;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int32_t n = c.siguiente();
        ASSERT_GT(n, 0);
        const auto toma = [&](const char* clave) {
            return ast::SentenciaNumeroTomado(c.serie, n, "FC", clave);
        };
        // Station 1's save holds the number in its open transaction; station 2 read the same one.
        primera.Execute("BEGIN TRANSACTION\r\n" + toma("000100000001A"));
        QList<long> errores;
        std::thread estacion(
            [&] { errores = Natives(*segunda, "BEGIN TRANSACTION\r\n" + toma("000100000002A") + "\r\nCOMMIT TRANSACTION"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        primera.Execute("COMMIT TRANSACTION");
        estacion.join();
        EXPECT_EQ(errores, QList<long>{2627});
        EXPECT_EQ(segunda->Execute("SELECT @@TRANCOUNT")->Fields(0).Value.toInt(), 0);
        // Its retry reads past the taken number, which no entry or stock row holds yet.
        EXPECT_EQ(c.siguiente(), n + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DosEstacionesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
