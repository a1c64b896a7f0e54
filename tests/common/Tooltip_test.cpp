// The customer alert box: active alerts only, one line each, the box even for an empty message.
#include "lookup/BusquedaFixture.h"
#include "common/Tooltip.h"

namespace {

using namespace busquedatest;

// Adds alert rows to the search tests' database and scripts the operator, so each test can read
// the box that was shown or see that none was.
class AlertasTest : public BusquedaDbTest {
protected:
    void SetUp() override {
        BusquedaDbTest::SetUp();
        // C1 mixes active and inactive alerts, C2 has only an inactive one, C3 an active one
        // without a message, and C4 has no row.
        Sql(R"sql(
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('C1', 1, 'Debe dos facturas')
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('C1', 0, 'Alerta vieja')
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('C1', 1, 'Llamar antes de entregar')
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('C2', 0, 'Inactiva')
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('C3', 1, NULL)
INSERT INTO MV_ALERTA (CUENTA, ACTIVO, Mensaje) VALUES ('O''K', 1, 'Con comilla')
)sql");
    }
    testenv::GtestOperator op;
};

TEST_F(AlertasTest, MuestraLasAlertasActivas) {
    // Queued before the call, since the box is answered while it runs.
    op.ExpectMsgBox(ui::vbOK);
    Tooltip::MuestraAlertasCliente("C1");
    EXPECT_EQ(op.LastSeen().prompt,
              "El cliente tiene alertas : \r\nDebe dos facturas\r\nLlamar antes de entregar");
    EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
    EXPECT_EQ(op.LastSeen().title, "Aviso");

    op.ExpectMsgBox(ui::vbOK);
    // A NULL message counts as an empty line, so the heading stands alone.
    Tooltip::MuestraAlertasCliente("C3");
    EXPECT_EQ(op.LastSeen().prompt, "El cliente tiene alertas : \r\n");

    op.ExpectMsgBox(ui::vbOK);
    Tooltip::MuestraAlertasCliente("O'K");
    EXPECT_EQ(op.LastSeen().prompt, "El cliente tiene alertas : \r\nCon comilla");
}

TEST_F(AlertasTest, SinAlertasActivasNoMuestraNada) {
    // The last value would match other accounts' active alerts if its apostrophes ended the SQL
    // text; no box shows that it is compared as an account.
    for (const char* cuenta : {"C2", "C4", "", "x' OR '1'='1"}) Tooltip::MuestraAlertasCliente(cuenta);
    EXPECT_TRUE(op.Seen().empty());
}

}  // namespace
