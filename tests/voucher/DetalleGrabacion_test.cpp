// What a voucher carries, stored with its header in the save's one transaction, on each engine:
// an invoice made from the demo's stored delivery note with lots, a task, other concepts with a
// bond, a trip in the route box and an advance invoice, read back row by row and with its
// statements in the save's order; the same invoice saved again in the invoice modification mode
// (replaced whole, and intact when the save fails right after its deletions); an order saved
// again keeping its reservations; a delivery note saved twice on one trip, and a delivery note
// issued as a trip saved twice keeping its trip.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SchemaFixture.h"
#include "voucher/grabacion/GrabacionCpte.h"

using namespace grabaciontest;

namespace {

// The window on the recording services: the batch its last save sent.
class VentanaLote : public FrmMvVentas {
public:
    VentanaLote() { FijaServicios(servicios); }
    QString Lote() const { return servicios.Ultima("EjecutaLote"); }
    testenv::ServiciosDePrueba servicios;
};

class DetalleGrabacionTest : public DemoEngineTest {
protected:
    // The tables the tests read whole start without the demo's trips and its receipt's
    // applications, which are no save's of these tests.
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Sql("DELETE FROM MV_VIAJES WHERE IDCOMPROBANTE IN ('15', '16')");
        Sql("DELETE FROM MV_APLICACION WHERE SUCURSAL = '0099' AND TC = 'CBCT'");
    }
    static void Sql(const QString& batch) { ModGlobal::gDB->gCnn.Execute(batch); }
    // The bond B1 of the final consumer, free; its number.
    static QString Bono() {
        Sql("INSERT INTO V_MV_BONOS (IDTIPOBONO, CUENTA, FECHACARGA) VALUES ('B1  ', '1', '20250110')");
        return Filas("SELECT MAX(IDBONO) FROM V_MV_BONOS").value(0);
    }
    // The advance invoice 0002-00000045-A of the final consumer (its mark left empty, so that the
    // save's mark shows).
    static void Anticipo(FrmMvVentas& w) {
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, Anticipo, SUCURSAL, NUMERO, LETRA) "
            "VALUES ('FC  ', '000200000045A', 0, '1', 150, NULL, '0002', '00000045', 'A')");
        // The advance is booked under its own sale motive (the demo's only one).
        Sql(testdb::Configuracion("MotivoVentasAnticipo", "   1"));
        w.mTotales->mImporteFCAnticipo = vb::Currency::FromInt(150);
        w.mTotales->mImporteIVA += vb::Currency::FromInt(150);   // the advance is debited
        w.mFacturaAnticipo = "000200000045A";
    }
    // The realistic invoice: FC 0001-00000077-B made from the demo's delivery note.
    static void Factura(FrmMvVentas& w, const QString& bono, const QString& viaje = "000100000009X") {
        Cpte(w, "FC");
        Detalle(w, bono, viaje, "RM", "009900000001R");
        // The VAT that balances the invoice's sales entry on its total of 1000.5 (the kinds' nets
        // book 200 on the sales account).
        w.mTotales->mImporteIVA = vb::Currency::Parse("800.5");
        w.mEsAlta = true;
    }
};

// Where each marker first appears in the batch (-1: not there).
int En(const QString& lote, const QString& marca) { return static_cast<int>(lote.indexOf(marca, 0, Qt::CaseInsensitive)); }

TEST_P(DetalleGrabacionTest, FacturaDeRemitoConTodoLoQueLleva) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const QString bono = Bono();
    VentanaLote w;
    Factura(w, bono);
    Anticipo(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError) << w.Lote().toStdString();
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Cuenta("AUX_ERR"), 0);

    // The statements in the save's order: header and its follow-ups, reservations, lines, tasks,
    // other concepts and bonds, audit row, stock, application.
    const QString& l = w.Lote();
    const QStringList orden{"INSERT INTO V_MV_CPTE ",
                            "UPDATE V_MV_CPTE SET Anticipo = 2",
                            "DELETE FROM MV_APLICACION WHERE TC = 'VJ'",
                            "INSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL",
                            "insert into V_MV_RESERVAS",
                            "INSERT INTO V_MV_CPTEINSUMOS",
                            "INSERT INTO V_MV_CPTETAREAS",
                            "UPDATE V_MV_CPTETAREAS SET",
                            "INSERT INTO V_MV_CPTE_OBSERV",
                            "UPDATE V_MV_BONOS",
                            "INSERT INTO V_MV_CPTEACCIONES",
                            "V_MV_STOCK",
                            "INSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,"
                            "LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN)"};
    for (int i = 0; i < orden.size(); ++i) {
        EXPECT_GE(En(l, orden[i]), 0) << orden[i].toStdString();
        if (i > 0) {
            EXPECT_LT(En(l, orden[i - 1]), En(l, orden[i])) << orden[i].toStdString();
        }
    }

    const QString k = "'000100000077B'";
    // One reservation per distinct lot, the plain line by its quantity.
    EXPECT_EQ(Filas("SELECT IDDEPOSITO, RTRIM(IDARTICULO), CANTIDAD, NROLOTE, IDPREPARACION FROM V_MV_RESERVAS WHERE TC = 'FC' "
                    "AND IDCOMPROBANTE = " + k + " ORDER BY ID")
                  .join("\n")
                  .toStdString(),
              QStringList({"   1|                     1001|2||", "   1|                     1007|3|L1|", "   1|                     1007|5|L2|"})
                  .join("\n")
                  .toStdString());
    // The lines, the lot line merged.
    EXPECT_EQ(Filas("SELECT Secuencia, RTRIM(Nro_Lote), RTRIM(Nro_Serie) FROM V_MV_CPTEINSUMOS WHERE IdComprobante = " + k +
                    " ORDER BY Secuencia"),
              QStringList({"1||", "2||L1|L2|||3|5|"}));
    // Observations by line, the concept as typed (apostrophes too), the advance note last.
    EXPECT_EQ(Filas("SELECT secuencia, Observacion, Importe, Importe_S_IVA, IdTipoBono, IdBono FROM V_MV_CPTE_OBSERV WHERE "
                    "IdComprobante = " + k + " ORDER BY ID")
                  .join("\n")
                  .toStdString(),
              QStringList({"1|Flete 'express'|121|100||", "2|Bono de descuento|0|0|B1  |" + bono,
                           "3|** Factura de Anticipo: 000200000045A Importe: 150,00|0|0||"})
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(Filas("SELECT TC, IDCOMPROBANTE FROM V_MV_BONOS WHERE IDBONO = " + bono), QStringList{"FC  |000100000077B"});
    EXPECT_EQ(Filas("SELECT IdTarea, Horas, ValorHora, Total, AlicIVA, Secuencia, DescripcionAdicional FROM V_MV_CPTETAREAS "
                    "WHERE IdComprobante = " + k),
              QStringList{"   1|90|1000|1500|21|1|Armado"});
    // The application with its joined keys, the trip application crosswise, the advance mark.
    EXPECT_EQ(Filas("SELECT TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION ORDER BY ID")
                  .join("\n")
                  .toStdString(),
              "VJ  |FC  |000100000077B|000100000009X|1000.5\nFC  |RM  |000100000077B|009900000001R|121");
    EXPECT_EQ(Filas("SELECT SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ'"),
              QStringList{"0001|00000009|X|0001|00000077|B"});
    EXPECT_GE(En(l, "UPDATE V_MV_CPTE SET Anticipo = 2 WHERE TC = 'FC' AND IdComprobante = '000200000045A'"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000200000045A' AND Anticipo <> 0"),
              QStringList{"1"});
    EXPECT_EQ(Filas("SELECT Tipo_accion FROM V_MV_CPTEACCIONES WHERE IdComprobante = " + k), QStringList{"A"});
    EXPECT_GE(Filas("SELECT Cantidad FROM V_MV_STOCK WHERE TC = 'FC' AND IdComprobante = " + k).size(), 2);
}

// Saved again in the invoice modification mode: the deletions lead the batch in their order and
// the invoice ends stored once; a failure right after the deletions leaves the first version.
TEST_P(DetalleGrabacionTest, FacturaGrabadaDeNuevoSeReemplaza) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const QString bono = Bono();
    {
        FrmMvVentas w;
        Factura(w, bono, QString());
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    const QString k = "000100000077B";
    const QStringList primera = FilasDetalle(ModGlobal::gDB->gCnn, "FC", k);
    EXPECT_EQ(primera.join(",").toStdString(), "lineas 2,tareas 1,observaciones 2,reservas 3,aplicaciones 1");
    const QStringList antes = Sumas(ModGlobal::gDB->gCnn);

    const auto otraVez = [&](VentanaLote& w) {
        Factura(w, bono, QString());
        w.mModificacionFacturas = true;
        // The checks before the batch would refuse a stored number: this mode saves it again.
        w.ActualizarDatos();
    };
#ifdef KR_FAULT_INJECTION
    {
        // The eight deletions run, the first insert fails: nothing changes.
        VentanaLote w;
        op.ExpectMsgBox(ui::vbOK, "208");
        w.servicios.fallaEnLote = ado::testing::FaultPlan{9, 208L};
        otraVez(w);
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(TranCount(), 0);
        Sql("DELETE FROM AUX_ERR");
        EXPECT_EQ(Sumas(ModGlobal::gDB->gCnn), antes);
    }
#endif
    VentanaLote w;
    otraVez(w);
    ASSERT_FALSE(w.mCampoConError) << w.Lote().toStdString();
    const QStringList borrados{"DELETE FROM V_MV_RESERVAS", "DELETE FROM V_MV_STOCK", "DELETE FROM MV_ASIENTOS",
                               "DELETE FROM MV_APLICACION", "DELETE FROM V_MV_CPTE_OBSERV", "DELETE FROM V_MV_CPTETAREAS",
                               "DELETE FROM V_MV_CPTEINSUMOS", "DELETE FROM V_MV_CPTE "};
    for (int i = 0; i < borrados.size(); ++i) {
        EXPECT_GE(En(w.Lote(), borrados[i]), 0) << borrados[i].toStdString();
        if (i > 0) {
            EXPECT_LT(En(w.Lote(), borrados[i - 1]), En(w.Lote(), borrados[i])) << borrados[i].toStdString();
        }
    }
    EXPECT_LT(En(w.Lote(), "DELETE FROM V_MV_CPTE "), En(w.Lote(), "INSERT INTO V_MV_CPTE "));
    EXPECT_TRUE(w.Lote().startsWith("BEGIN TRANSACTION \r\r" + QString("DELETE FROM V_MV_RESERVAS")));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + k + "'"), QStringList{"1"});
    EXPECT_EQ(FilasDetalle(ModGlobal::gDB->gCnn, "FC", k), primera);
}

// An order saved again keeps its reservations (only a delivery note or invoice deletes them).
TEST_P(DetalleGrabacionTest, PedidoGrabadoDeNuevoConservaSusReservas) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    Sql("INSERT INTO V_MV_RESERVAS (IDDEPOSITO, IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, IDUNIDAD, CANTIDAD) VALUES "
        "('   1', 4, 'NP  ', '000100000077X', '                     1001', 'UN  ', 2)");
    for (int vez = 0; vez < 2; ++vez) {
        VentanaLote w;
        Cpte(w, "NP");
        w.Campo("LETRA")->SetText("X");
        w.mModificacionPedidos = vez == 1;
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError) << vez << w.Lote().toStdString();
        EXPECT_EQ(En(w.Lote(), "DELETE FROM V_MV_RESERVAS"), -1);
        EXPECT_EQ(En(w.Lote(), "DELETE FROM V_MV_CPTE ") >= 0, vez == 1);
    }
    EXPECT_EQ(Filas("SELECT IDPREPARACION, CANTIDAD FROM V_MV_RESERVAS WHERE TC = 'NP'"), QStringList{"4|2"});
    // Only the order saved twice.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IdComprobante = '000100000077X'"),
              QStringList{"1"});
}

// A delivery note saved twice on the same trip of the route box ends with the trip application
// of its second save only.
TEST_P(DetalleGrabacionTest, RemitoGrabadoDosVecesEnElMismoViaje) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    for (int vez = 0; vez < 2; ++vez) {
        FrmMvVentas w;
        Cpte(w, "RM");
        Detalle(w, "0", "000100000009X", QString(), QString());
        w.mTotales->mTotal = vb::Currency::FromInt(vez == 0 ? 500 : 700);
        w.mModificacionRemitos = vez == 1;
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError) << vez;
    }
    EXPECT_EQ(Filas("SELECT TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION"),
              QStringList{"VJ  |RM  |000100000077R|000100000009X|700"});
}

// A delivery note issued as a trip ("RM-T"): the save passes its type filled and the trip row and
// its application are still written, after the header. Saved again (modified), it keeps its trip:
// one trip, the same number, its application written once with the new total, the series not
// moved on.
TEST_P(DetalleGrabacionTest, RemitoDeViajeAbreSuViajeYLoConservaAlGrabarseOtraVez) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        VentanaLote w;
        Cpte(w, "RM");
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Remito de viaje RM-T");
        w.CmbTC->SetListIndex(0, false);
        w.mModificacionRemitos = vez == 1;
        w.mEsAlta = vez == 0;
        w.mTotales->mTotal = vb::Currency::FromInt(vez == 0 ? 500 : 700);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError) << w.Lote().toStdString();
        EXPECT_LT(En(w.Lote(), "INSERT INTO V_MV_CPTE "), En(w.Lote(), "insert into mv_VIAJES"));
        EXPECT_EQ(Filas("SELECT TC, IDCOMPROBANTE FROM MV_VIAJES"), QStringList{"VJ  |000100000001X"});
        EXPECT_EQ(Filas("SELECT TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION"),
                  QStringList{QString("VJ  |RM  |000100000077R|000100000001X|%1").arg(vez == 0 ? 500 : 700)});
        EXPECT_EQ(Filas("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'VJ'"), QStringList{"2"});
    }
}

// What the cashier typed is stored as typed, apostrophes too: a line's description and lots (the
// same lot in the line and in its stock rows), a task's texts, another concept, the delivery place.
TEST_P(DetalleGrabacionTest, TextosConApostrofosSeGuardanComoSeEscribieron) {
    namespace A = ColArticulos;
    namespace T = ColTareas;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    VentanaLote w;
    Factura(w, Bono());
    w.MSFlexGrid2->SetTextMatrix(1, A::Descripcion, "Yerba O'Higgins 1 kg");
    w.MSFlexGrid2->SetTextMatrix(2, A::NroLote, "|L'1|L2|L'1|");
    w.MSFlexGrid1->SetTextMatrix(1, T::Descripcion, "Mano d'obra");
    w.MSFlexGrid1->SetTextMatrix(1, T::ObservAdic, "Armado d'urgencia");
    w.mCuentaPrincipal = "NOEXISTE";
    w.mLugarEntrega = "Depósito D'Elia";
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError) << w.Lote().toStdString();
    const QString k = "'000100000077B'";
    EXPECT_EQ(Filas("SELECT Secuencia, Descripcion, RTRIM(Nro_Lote) FROM V_MV_CPTEINSUMOS WHERE IdComprobante = " + k +
                    " ORDER BY Secuencia"),
              QStringList({"1|Yerba O'Higgins 1 kg|", "2|Leche entera 1 l||L'1|L2|"}));
    EXPECT_EQ(Filas("SELECT DISTINCT RTRIM(NROLOTE) FROM V_MV_STOCK WHERE TC = 'FC' AND IdComprobante = " + k +
                    " AND NROLOTE IS NOT NULL ORDER BY 1"),
              QStringList({"L'1", "L2"}));
    EXPECT_EQ(Filas("SELECT Descripcion, DescripcionAdicional FROM V_MV_CPTETAREAS WHERE IdComprobante = " + k),
              QStringList{"Mano d'obra|Armado d'urgencia"});
    EXPECT_EQ(Filas("SELECT Observacion FROM V_MV_CPTE_OBSERV WHERE secuencia = 1 AND IdComprobante = " + k),
              QStringList{"Flete 'express'"});
    EXPECT_EQ(Filas("SELECT RTRIM(TRANSPORTE_NOMBRE) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = " + k),
              QStringList{"Depósito D'Elia"});
}

INSTANTIATE_TEST_SUITE_P(Engines, DetalleGrabacionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
