// The delivery-note and route checks on each engine's demo database: the route box against the
// open trips, an article of a locked delivery note, the quantity still to be delivered (one
// computation with the copy's) and the statement of today's open orders holding an article.
#include "support/DemoEngineFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Globales.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QDate>

namespace {

namespace A = ColArticulos;

class RemitosTest : public DemoEngineTest {};

TEST_P(RemitosTest, ElRepartoDebeSerUnViajeAbierto) {
    // A7 holds a Null ANULADO and still counts as open: it is refused for its number, not as
    // missing. 40000 lies above 32767, the top of an int16_t. Id 17 exists here under RM, so the
    // lookup has to go by type as well as by id.
    Sql("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ  ', '000100000007V', 0)\n"
        "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ  ', 'A7', NULL)\n"
        "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ  ', '40000', 0)\n"
        "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('RM  ', '17', 0)");
    const QString inexistente = "El reparto informado es inexistente o se encuentra finalizado!!!";
    const QString invalido = "El reparto informado no es un número de reparto válido";
    struct Caso {
        const char* texto;
        bool acepta;
        int16_t reparto;   // 7: left as it was
        QString mensaje;
    } casos[] = {
        {"", true, 7, ""},
        {"15", true, 15, ""},
        {"16", false, 7, inexistente},   // annulled
        {"99", false, 7, inexistente},
        {"17", false, 7, inexistente},   // not a trip
        {"000100000007V", true, 0, ""},
        {"A7", false, 7, invalido},
        {"40000", false, 7, invalido},
    };
    FrmMvVentas w;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString texto = c.texto, mensaje;
        bool error = !c.acepta;
        // Starts at 7, a route that no accepted number in the table gives, so a refused text or an
        // empty box that wrote the output would show below.
        int16_t reparto = 7;
        EXPECT_EQ(w.ValidaReparto(texto, mensaje, error, reparto), c.acepta);
        EXPECT_EQ(error, !c.acepta);
        EXPECT_EQ(reparto, c.reparto);
        EXPECT_EQ(mensaje, c.mensaje);
    }
}

TEST_P(RemitosTest, SoloArticulosDelRemito) {
    struct Caso {
        const char *articulo, *remito;
        bool acepta;
    } casos[] = {
        {"1002", "009900000021R", true},
        {"  1005 ", "009900000021R", true},
        {"1001", "009900000021R", false},   // on the other note
        {"1005", "009900000023X", false},   // on a work order
    };
    FrmMvVentas w;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.articulo);
        QString mensaje;
        ado::Recordset rs;
        // The member flag starts at the opposite of what is expected, so the method has to write
        // it both ways: set it on a refusal and clear it on an acceptance.
        w.mCampoConError = c.acepta;
        EXPECT_EQ(w.ValidaArticulosRemito(c.articulo, c.remito, mensaje, rs), c.acepta);
        EXPECT_EQ(w.mCampoConError, !c.acepta);
        EXPECT_EQ(mensaje, c.acepta ? QString()
                                    : "En la facturación de Remitos no puede incluir artículos que no se hayan "
                                      "informado en el Remito original");
        // The recordset is an output as well: it stands on a row when the note holds the article
        // and at its end otherwise.
        EXPECT_EQ(!rs.EOF_(), c.acepta);
    }
}

TEST_P(RemitosTest, PendienteDeEntregaComoLaCopia) {
    // The note 21R has 2 sugar and 1 rice; movements delivered 1 sugar and 3 rice, none of yerba.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad) VALUES "
        "('RM  ', '009900000021R', 0, 1, '                     1002', -1)\n"
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad) VALUES "
        "('RM  ', '009900000021R', 0, 2, '                     1005', -3)");
    // Pending is the note's quantity A less the delivered B, with 0 as the floor: for 1002, 2 - 1
    // = 1; for 1005, 1 - 3 = -2, which gives 0. Movements are stored negative, so their sign has
    // to be turned before subtracting.
    struct Caso {
        const char *articulo, *remito;
        double pendiente;
    } casos[] = {
        {"1002", "009900000021R", 1},    // A above B
        {"1005", "009900000021R", 0},    // below: never negative
        {"1001", "009900000022R", 1},    // nothing delivered
        {"1009", "009900000021R", 0},    // no rows
    };
    FrmMvVentas w;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.articulo);
        EXPECT_EQ(w.CantRepartoPend("RM", c.remito, c.articulo), c.pendiente);
        double entregado = 0;
        EXPECT_EQ(w.mCmnCptes->CantRepartoPend("RM", c.remito, c.articulo, entregado), c.pendiente);
    }
    // Equal quantities leave nothing pending.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad) VALUES "
        "('RM  ', '009900000021R', 0, 3, '                     1002', -1)");
    // The two movements of -1 now add up to the 2 on the note.
    EXPECT_EQ(w.CantRepartoPend("RM", "009900000021R", "1002"), 0);
}

TEST_P(RemitosTest, PedidosAbiertosDeHoyConElArticulo) {
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    const QString ayer = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    QString lote;
    // Numbers the orders and doubles as the quantity on each line, so the quantity read back tells
    // which order was found.
    int n = 0;
    // Orders holding the article: only the first is of today, open, unprepared and of the unit.
    const auto pedido = [&](const QString& fecha, int anulada, int finalizada, const char* unegocio,
                            const QString& preparacion) {
        const QString id = QString("0098%1X").arg(++n, 8, 10, QChar('0'));
        // FECHAPREPARACION has no quotes in the template because its value arrives either as NULL
        // or already quoted. The id marker stands in both statements, and one arg call fills both
        // places.
        lote += QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, ANULADA, FINALIZADA, "
                        "UNEGOCIO, FECHAPREPARACION) VALUES ('NP  ', '%1', 0, '%2', '21', %3, %4, '%5', %6)\n"
                        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Cantidad, Secuencia) "
                        "VALUES ('NP  ', '%1', 0, '                     1002', %7, 1)\n")
                    .arg(id, fecha)
                    .arg(anulada)
                    .arg(finalizada)
                    .arg(unegocio, preparacion.isEmpty() ? "NULL" : "'" + preparacion + "'")
                    .arg(n);
    };
    pedido(hoy, 0, 0, "   1", "");
    // From here on each order breaks one condition: yesterday's date, already prepared, annulled,
    // finished, unit 2.
    pedido(ayer, 0, 0, "   1", "");
    pedido(hoy, 0, 0, "   1", hoy);
    pedido(hoy, 1, 0, "   1", "");
    pedido(hoy, 0, 1, "   1", "");
    pedido(hoy, 0, 0, "   2", "");
    Sql(lote);
    // The unit is given without padding although the orders store it as "   1", so the statement
    // has to bring the two forms together.
    ModGlobal::gUNegocio = "1";
    FrmMvVentas w;
    // SentenciaSQL1 takes no argument: the article reaches it through the grid, so the code and
    // the current row are set before the call.
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "1002");
    w.MSFlexGrid2->SetRow(1);
    const QStringList filas = testdb::Filas(ModGlobal::gDB.Get(), w.SentenciaSQL1());
    ASSERT_EQ(filas.size(), 1) << filas.join(" / ").toStdString();
    // A row comes as its columns joined by tabs, and section counts from 0: field 1 is the order's
    // id and field 2 its quantity, 1 for the first order.
    EXPECT_EQ(filas[0].section('\t', 1, 1), "009800000001X");
    EXPECT_EQ(filas[0].section('\t', 2, 2).toDouble(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RemitosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
