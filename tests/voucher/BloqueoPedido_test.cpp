// The blocked-order notice after an order is saved: the order on screen, found by its key and
// customer, answers whether the business policies blocked it and its observations, and tells the
// operator only when asked to. On each engine.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;

namespace {

class BloqueoPedidoTest : public DemoEngineTest {};

TEST_P(BloqueoPedidoTest, ABlockedOrderIsToldWithItsObservations) {
    struct Caso {
        const char* nombre;
        const char* cuenta;     // the order's stored customer
        int bloqueada;          // -1: Null
        bool mostrar;
        bool resultado;
        QString texto;
        bool caja;
    } casos[] = {
        {"bloqueado, con aviso", "1", 1, true, true, "Saldo vencido de O'Brien", true},
        {"bloqueado, sin aviso", "1", 1, false, true, "Saldo vencido de O'Brien", false},
        {"no bloqueado", "1", 0, true, false, "", false},
        {"bloqueo sin valor", "1", -1, true, false, "", false},
        {"de otro cliente", "2", 1, true, false, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE");
        Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Bloqueada, Observaciones) "
                    "VALUES ('NP  ', '000100000077B', 0, '%1', %2, 'Saldo vencido de O''Brien')")
                .arg(c.cuenta, c.bloqueada < 0 ? "NULL" : QString::number(c.bloqueada)));
        testenv::GtestOperator op;
        if (c.caja)
            op.ExpectMsgBox(ui::vbOK,
                            "El comprobante ha sido bloqueado porque no cumple las condiciones.\r\nDebe esperar su "
                            "autorización.\r\nSaldo vencido de O'Brien");
        FrmMvVentas w;
        Cpte(w, "NP");
        voucher::GrabacionCpte g(w);
        QString texto;
        EXPECT_EQ(g.BloqueaPedidoPoliticas(c.mostrar, texto), c.resultado);
        EXPECT_EQ(texto, c.texto);
        if (c.caja) {
            EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
            EXPECT_EQ(op.LastSeen().title, "Aviso al Usuario");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BloqueoPedidoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
