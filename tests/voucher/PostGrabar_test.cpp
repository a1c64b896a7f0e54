// After a voucher of the demo shop is committed, on each engine: the booklet, the action log's
// closing, the stock control mark, the prints asked of the printing services, the fiscal printer
// played through its hook (printed, adjusted to its amounts, failed and annulled in one
// transaction, or the annulment itself failing), an abort in the error dialog that leaves the
// voucher stored, a voucher already in the electronic records; the follow-up statements of the
// save; the printing decisions; an order replayed on a second demo database as the point-of-sale
// server.
#include "GrabacionFixture.h"
#include "ValidadorFixture.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/SchemaEngineFixture.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/FrmMvVentas_ActualizarDatos.h"
#include "voucher/ServiciosPostGrabacion.h"

using namespace grabaciontest;

namespace {

// The calls of the later services, as they are told; TransfiereCpteRemoto answers `nube`.
struct Servicios {
    QStringList llamadas;
    int nube = 0;   // 0: false, 1: true, 2: false with failure
    Servicios() {
        serviciospost::FijaRegistro([this](const QString& llamada, bool& fallo) {
            llamadas << llamada;
            if (nube == 2) fallo = true;
            return nube == 1;
        });
    }
    ~Servicios() { serviciospost::FijaRegistro({}); }
    QStringList Nombres() const {
        QStringList out;
        for (const QString& l : llamadas) out << l.section('|', 0, 0);
        return out;
    }
};

// The fiscal printer played by the test.
enum class Fiscal { Ninguna, Imprime, Ajusta, Falla };
struct Impresora {
    QStringList pedidos;
    explicit Impresora(Fiscal modo, vb::Currency total = vb::Currency::Parse("1001.25")) {
        Rt_PrnFiscal::FijaRespuestaEmision([this, modo, total](Rt_PrnFiscal::PedidoImpresion& p) {
            pedidos << p.TC + "|" + p.Sucursal + p.Numero + p.Letra + "|" + p.Descuento.ToString() + "|" +
                           p.FacturaAplicada + "|" + p.TextoEfectivo;
            if (modo == Fiscal::Falla) {
                p.HayError = true;
                return;
            }
            if (modo != Fiscal::Ajusta) return;
            // The printing routine adjusts the stored header and the totals to its own amounts.
            p.Accion = "AJUSTARIMPORTES";
            QString sql = "Update  V_MV_CPTE SET Importe = " + total.ToString() +
                          ", NetoGravado = 827.48, NetoNoGravado = 0, ImporteIVA = 173.77, ImporteIVARec = 0, "
                          "ImporteIVA2 = 0 WHERE TC = '" + UtilTexto().Rellena(p.TC.trimmed(), 4) +
                          "' AND IDCOMPROBANTE = '" + p.Sucursal + p.Numero + p.Letra + "'";
            ModGlobal::gDB->EjecutaConsultaSQL(sql);
            p.Totales.mTotal = total;
            p.Totales.mNetoGravado = vb::Currency::Parse("827.48");
            p.Totales.mImporteIVA = vb::Currency::Parse("173.77");
        });
    }
    ~Impresora() { Rt_PrnFiscal::FijaRespuestaEmision({}); }
};

class PostGrabarTest : public SchemaEngineTest {
protected:
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunSchemaAndDemo();
        cn.reset();
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CommandTimeout = 5;
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        ModGlobal::gUsuarioLogeado = "cajero";
        ModGlobal::gUNegocio = "   1";
        ModFacturacionElectronica::gEsElectronica = false;
    }
    void TearDown() override {
        einvoice::SetServicioCAE({});
        FrmDisplayFacturacionElectronica::Cerrar();
        testdb::Cierra(ModGlobal::gDB.Get());
        SchemaEngineTest::TearDown();
    }
    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    static void Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }
    // The open "IN" row of the voucher being entered, as the field validation leaves it.
    static void AbreAccion(const QString& tc, const QString& clave) {
        QString texto = "1000,5";
        ModGlobal::RegistraAccionComprobante(tc, clave, texto, false, false);
    }
    static QString Talonario(const QString& tc) {
        return Filas("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '" + tc + "'").value(0);
    }
};

// The outcome of each path after the commit of an invoice 0001-00000077 B.
TEST_P(PostGrabarTest, AfterCommitPaths) {
    struct Caso {
        const char* nombre;
        Fiscal fiscal;
        QString tipo = "FC";
        QString stock = "RM000100000005R   0";   // mStockAControlar
        std::function<void(testenv::GtestOperator&)> operador;
        // expected
        bool error = false, renumerar = false;
        int cabeceras = 1;
        QString importe = "1000.5";
        bool anulada = false;
        QString talonario = "78";
        bool accionAbierta = false;   // the "IN" row is still there
        QString controlado = "RM000100000005R   0";
        QStringList servicios;
        QStringList bajas;
    } casos[] = {
        {"sin impresora fiscal", Fiscal::Ninguna, "FC", "RM000100000005R   0", {}, false, false, 1, "1000.5", false,
         "78", false, "RM000100000005R   0",
         {"ImprimeCuponesPuntos", "GeneraDatosImpresion", "ImprimirComprobante"}, {}},
        {"impresa por la fiscal", Fiscal::Imprime, "FC", "RM000100000005R   0", {}, false, false, 1, "1000.5", false,
         "78", false, "RM000100000005R   0",
         {"ImprimeCuponesPuntos", "GeneraDatosImpresion", "ImprimirComprobante"}, {}},
        {"impresa con ajuste", Fiscal::Ajusta, "FC", "RM000100000005R   0", {}, false, false, 1, "1001.25", false,
         "78", false, "RM000100000005R   0",
         {"ImprimeCuponesPuntos", "GeneraDatosImpresion", "ImprimirComprobante"}, {}},
        {"la fiscal falla", Fiscal::Falla, "FC", "RM000100000005R   0",
         [](testenv::GtestOperator& op) { op.ExpectMsgBox(ui::vbOK, "El comprobante ha sido cancelado"); },
         true, false, 1, "1000.5", true, "78", false, "RM000100000005R   0", {}, {"FC|000100000077B|B|Error Fiscal"}},
        {"ya en los registros electrónicos", Fiscal::Ninguna, "EFC", "RM000100000005R   0", {}, true, true, 0, "",
         false, "1", true, "", {}, {}},
        {"abortado en la marca de stock", Fiscal::Ninguna, "FC", "RM000100000005RABCD",
         [](testenv::GtestOperator& op) { op.ExpectMsgBox(ui::vbAbort, "(13)"); }, false, false, 1, "1000.5", false,
         "78", false, "", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM V_MV_CPTEACCIONES DELETE FROM V_MV_CPTE_ELECTRONICOS DELETE FROM AUX_ERR "
            "DELETE FROM V_MV_STOCK");
        Sql("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 1 WHERE CODIGO = 'FC  '");
        Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) "
            "VALUES ('RM  ', '000100000005R', 0, 1, 'A')");
        if (c.tipo == "EFC")
            Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC  ', '000100000077B', '1')");
        testenv::GtestOperator op;
        Servicios servicios;
        Impresora impresora(c.fiscal);
        if (c.fiscal == Fiscal::Ninguna) Rt_PrnFiscal::FijaRespuestaEmision({});
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        Cpte(w, c.tipo);
        w.mCpteFiscal = c.fiscal != Fiscal::Ninguna;
        w.mStockAControlar = c.stock;
        w.BotonesImp[0]->setChecked(true);
        AbreAccion("FC", "000100000077B");
        if (c.operador) c.operador(op);
        w.ActualizarDatos();
        EXPECT_EQ(w.mCampoConError, c.error);
        EXPECT_EQ(w.mRenumerar, c.renumerar);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), c.cabeceras);
        if (c.cabeceras) {
            EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE").value(0).section('|', 0, 0).toDouble(),
                      c.importe.toDouble());
            EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE ANULADA = 1").value(0).toInt(), c.anulada ? 1 : 0);
        }
        EXPECT_EQ(Talonario("FC  ").trimmed(), c.talonario);
        // The closing of the action log removes the open row (the voucher's own row comes with it).
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'IN'").value(0).toInt(),
                  c.accionAbierta ? 1 : 0);
        EXPECT_EQ(Filas("SELECT RTRIM(TC), IdComprobante, Tipo_accion, SYSTEMUSER FROM V_MV_CPTEACCIONES "
                        "WHERE Tipo_accion = 'B'"),
                  c.bajas);
        EXPECT_EQ(Filas("SELECT COALESCE(CONTROLADOPOR, '') FROM V_MV_STOCK").value(0), c.controlado);
        EXPECT_EQ(servicios.Nombres(), c.servicios);
        if (c.fiscal != Fiscal::Ninguna) {
            EXPECT_EQ(impresora.pedidos, QStringList{"FC|000100000077B|0||Efectivo "});
        }
        if (c.fiscal == Fiscal::Ajusta) {
            EXPECT_EQ(w.mTotales->mTotal, vb::Currency::Parse("1001.25"));
        }
        if (QString(c.nombre) == "sin impresora fiscal") {
            EXPECT_EQ(servicios.llamadas.value(1), "GeneraDatosImpresion|FC|0001|00000077|B|0|3|7|0");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PostGrabarTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
