// After a voucher of the demo shop is committed, on each engine: the booklet, the action log's
// closing, the stock control mark, the prints asked of the printing services, the fiscal printer
// played by the window's recording services (printed, adjusted to its amounts, failed and
// annulled in one transaction, or the annulment itself failing), an abort in the error dialog that leaves the
// voucher stored, a voucher already in the electronic records; the follow-up statements of the
// save; the printing decisions; an order replayed on a second demo database as the point-of-sale
// server.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "ValidadorFixture.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Scripts.h"
#include "common/UtilTexto.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/SchemaEngineFixture.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/ImpresoraDePrueba.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorFiscal.h"
#include "support/SchemaFixture.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include <QRegularExpression>

using namespace grabaciontest;

namespace {

// The calls of the services after the save, in order, as the window's services were told them.
QStringList Posteriores(const testenv::ServiciosDePrueba& s) {
    static const QStringList kNombres = {"ImprimeCuponesPuntos", "ActualizaImportesMaterialesMO",
                                         "GeneraAuxiliarComprobantes", "ImprimirComprobante", "GeneraAuxiliarRecibo",
                                         "TransfiereCpteRemoto", "VerificaeMail"};
    QStringList out;
    for (const QString& l : s.llamadas)
        if (kNombres.contains(l.section('|', 0, 0))) out << l;
    return out;
}
QStringList Nombres(const testenv::ServiciosDePrueba& s) {
    QStringList out;
    for (const QString& l : Posteriores(s)) out << l.section('|', 0, 0);
    return out;
}

// The window's services, and the fiscal printer a test driver: none, printing at the stored
// amounts, printing at its own (the stored ones adjusted to them), or out of paper as it connects.
enum class Fiscal { Ninguna, Imprime, Ajusta, Falla };
const char* const kSinPapel = "Controlador fiscal sin papel";
struct Impresora : testenv::ServiciosDePrueba {
    testenv::ImpresoraDePrueba* driver = nullptr;
    explicit Impresora(Fiscal modo, vb::Currency total = vb::Currency::Parse("1001.25")) {
        if (modo == Fiscal::Ninguna) return;
        auto d = std::make_unique<testenv::ImpresoraDePrueba>();
        d->ultimo = 76;
        d->resultado.Total = vb::Currency::Parse("1000.5");
        d->resultado.Neto = vb::Currency::Parse("826.86");
        d->resultado.IVA = vb::Currency::Parse("173.64");
        // Its own total: the difference in the VAT, so the rebuilt entry balances on it.
        if (modo == Fiscal::Ajusta) {
            d->resultado.Total = total;
            d->resultado.IVA = total - d->resultado.Neto;
        }
        if (modo == Fiscal::Falla) d->fallaAlConectar = kSinPapel;
        driver = d.get();
        fiscal::UsaImpresora(std::move(d));
    }
    ~Impresora() override { fiscal::UsaImpresora(nullptr); }
    Impresora(const Impresora&) = delete;
    Impresora& operator=(const Impresora&) = delete;
    // Each issue asked of the printer: "type|key|discount|applied invoice|cash text".
    QStringList pedidos() const {
        QStringList r;
        for (const QString& l : Llamadas("ImprimeCpteFiscal")) {
            const QStringList c = l.split('|');
            r << c.value(0) + "|" + c.value(1) + c.value(2) + c.value(3) + "|" + c.mid(4).join('|');
        }
        return r;
    }
};

class PostGrabarTest : public DemoEngineTest {
protected:
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        DemoEngineTest::TearDown();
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
        QString stock = "RM000100000005R   0";   // mCertificadoAvance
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
         {"ImprimeCuponesPuntos", "GeneraAuxiliarComprobantes", "ImprimirComprobante"}, {}},
        {"impresa por la fiscal", Fiscal::Imprime, "FC", "RM000100000005R   0", {}, false, false, 1, "1000.5", false,
         "78", false, "RM000100000005R   0",
         {"ImprimeCuponesPuntos", "GeneraAuxiliarComprobantes", "ImprimirComprobante"}, {}},
        {"impresa con ajuste", Fiscal::Ajusta, "FC", "RM000100000005R   0", {}, false, false, 1, "1001.25", false,
         "78", false, "RM000100000005R   0",
         {"ImprimeCuponesPuntos", "GeneraAuxiliarComprobantes", "ImprimirComprobante"}, {}},
        {"la fiscal falla", Fiscal::Falla, "FC", "RM000100000005R   0",
         [](testenv::GtestOperator& op) {
             op.ExpectMsgBox(ui::vbOK, kSinPapel);
             op.ExpectMsgBox(ui::vbOK, "El comprobante ha sido cancelado");
         },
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
            "DELETE FROM V_MV_STOCK DELETE FROM MV_ASIENTOS DELETE FROM AUX_MV_CPTE");
        Sql("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 1 WHERE CODIGO = 'FC  '");
        Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) "
            "VALUES ('RM  ', '000100000005R', 0, 1, 'A')");
        if (c.tipo == "EFC")
            Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC  ', '000100000077B', '1')");
        testenv::GtestOperator op;
        Impresora impresora(c.fiscal);
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        // The station has its login ticket: the electronic voucher's own check is what ends it.
        impresora.preparaCAE = [] { return QString(); };
        w.FijaServicios(impresora);
        Cpte(w, c.tipo);
        w.mCpteFiscal = c.fiscal != Fiscal::Ninguna;
        w.mCertificadoAvance = c.stock;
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
        EXPECT_EQ(Nombres(impresora), c.servicios);
        // A voucher printed leaves its print rows (this one, without lines, its heading row) with the
        // amount stored, in words: the printer's own when it adjusted the voucher.
        const QStringList impresas =
            Filas("SELECT TIPO, COUNT(*), MIN(IMPORTEENLETRAS) FROM AUX_MV_CPTE GROUP BY TIPO ORDER BY TIPO");
        if (c.servicios.contains("GeneraAuxiliarComprobantes"))
            EXPECT_EQ(impresas, QStringList{c.fiscal == Fiscal::Ajusta ? "|1| un mil un Pesos con 25/100"
                                                                        : "|1| un mil Pesos con 50/100"});
        else
            EXPECT_EQ(impresas, QStringList{});
        if (c.fiscal != Fiscal::Ninguna) {
            EXPECT_EQ(impresora.pedidos(), QStringList{"FC|000100000077B|0||Efectivo "});
        }
        if (c.fiscal == Fiscal::Ajusta) {
            EXPECT_EQ(w.mTotales->mTotal, vb::Currency::Parse("1001.25"));
        }
        if (QString(c.nombre) == "sin impresora fiscal") {
            EXPECT_EQ(Posteriores(impresora).value(1), "GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0");
        }
    }
}

// A cash invoice of one yerba (1210 with VAT) issued on the simulator after its commit, whose
// last invoice B is 0001-00000076: printed with its line and payment and counted in the day;
// adjusted to the printer's total from a difference of 0.02 up; annulled when the printer has no
// paper, fails at the item (nothing issued, nothing left open) or has already issued the number.
TEST_P(PostGrabarTest, IssueOnTheSimulator) {
    struct Caso {
        const char* nombre;
        QJsonObject estado;     // keys of the simulator's state
        const char* aviso;      // the printer's reason shown (nullptr: issued)
        const char* importe;    // the stored total afterwards
        int emitidos;           // vouchers the printer issued
    } casos[] = {
        {"impresa", {}, nullptr, "1210", 1},
        {"diferencia de 0.05: ajustada", {{"diferenciaImportes", "0.05"}}, nullptr, "1210.05", 1},
        {"diferencia de 0.01: sin ajuste", {{"diferenciaImportes", "0.01"}}, nullptr, "1210", 1},
        {"sin papel", {{"sinPapel", true}}, "Controlador fiscal sin papel", "1210", 0},
        {"falla en el ítem", {{"fallaEn", "item"}}, "El controlador fiscal rechazó el comando (item)", "1210", 0},
        {"número ya emitido", {{"ultimos", QJsonObject{{"FC B", 77}}}},
         "El controlador fiscal emitiría el número 0001-00000078 y el comprobante se grabó con el número "
         "0001-00000077: no se imprime.",
         "1210", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM V_MV_CPTEINSUMOS DELETE FROM V_MV_STOCK DELETE FROM V_MV_CPTEACCIONES "
            "DELETE FROM AUX_ERR DELETE FROM MV_ASIENTOS DELETE FROM MV_APLICACION");
        testenv::SimuladorFiscal simulador;
        simulador.Estado({{"puntoVenta", "0001"}, {"ultimos", QJsonObject{{"FC B", 76}}}});
        simulador.Estado(c.estado);
        testenv::GtestOperator op;
        if (c.aviso) {
            op.ExpectMsgBox(ui::vbOK, c.aviso);
            op.ExpectMsgBox(ui::vbOK, "El comprobante ha sido cancelado");
        }
        testenv::ServiciosDePrueba servicios;
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "FC");
        LineasDeVenta(w, 1);
        PagoContado(w);
        w.mCpteFiscal = true;
        w.ActualizarDatos();
        if (c.aviso) {
            EXPECT_EQ(op.Seen().front().title, "Controlador Fiscal");
            EXPECT_EQ(op.Seen().front().style & ui::vbCritical, ui::vbCritical);
        }
        EXPECT_EQ(w.mCampoConError, c.aviso != nullptr);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Filas("SELECT Importe, ANULADA FROM V_MV_CPTE WHERE TC = 'FC'").value(0).section('|', 0, 0).toDouble(),
                  QString(c.importe).toDouble());
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND ANULADA = 1"),
                  QStringList{c.aviso ? "1" : "0"});
        const QJsonObject estado = simulador.LeeEstado();
        EXPECT_FALSE(estado.contains("abierto"));
        EXPECT_EQ(estado.value("dia").toObject().value("FC B").toObject().value("cantidad").toInt(), c.emitidos);
        const QString cinta = simulador.Cinta();
        EXPECT_EQ(cinta.contains("Factura B Nº 0001-00000077"), c.emitidos == 1 || QString(c.nombre) == "falla en el ítem");
        if (c.emitidos) {
            EXPECT_EQ(simulador.Ultimo("FC B"), 77);
            EXPECT_TRUE(cinta.contains("1.000 x 1210.00  Yerba mate 1 kg  (21.00%)  1210.00")) << cinta.toStdString();
            EXPECT_TRUE(cinta.contains("Pago: Efectivo  1210.00")) << cinta.toStdString();
            EXPECT_EQ(w.mTotales->mTotal, vb::Currency::Parse(c.importe));
            // The receipt's application follows the printer's total, and every entry balances.
            EXPECT_EQ(Filas("SELECT IMPORTE FROM MV_APLICACION WHERE TC LIKE 'CB%'").value(0).toDouble(),
                      QString(c.importe).toDouble());
            EXPECT_EQ(AsientosDesbalanceados(ModGlobal::gDB->gCnn).join("; ").toStdString(), "");
        }
        if (QString(c.nombre) == "falla en el ítem") {
            EXPECT_EQ(simulador.Ultimo("FC B"), 76);
            EXPECT_TRUE(cinta.contains("*** COMPROBANTE CANCELADO ***"));
        }
    }
}

#ifdef KR_FAULT_INJECTION
// The booklet moves on in the voucher's own transaction, its last statement: failing, it leaves
// nothing of the voucher and the booklet as it was. The action log's closing goes in a transaction
// of its own after the commit: failing, it leaves the voucher stored with its booklet, and no
// transaction open.
TEST_P(PostGrabarTest, AFailedWriteAfterTheCommitLeavesTheVoucherStored) {
    struct Caso {
        const char* nombre;
        int sentencia;      // of those after the voucher's commit (the batch's own: its last one)
        bool enElLote;      // the failure is in the voucher's batch
        const char* aviso;  // what the operator is told, if anything
        QString talonario;
        int accionAbierta;
        int guardados;      // the voucher's header rows afterwards
    } casos[] = {
        {"the booklet's UPDATE", 0, true, "208", "1", 1, 0},
        {"the action log's closing", 1, false, nullptr, "78", 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM V_MV_CPTEACCIONES DELETE FROM AUX_ERR DELETE FROM MV_ASIENTOS");
        Sql("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 1 WHERE CODIGO = 'FC  '");
        testenv::GtestOperator op;
        if (c.aviso) op.ExpectMsgBox(ui::vbOK, c.aviso);
        testenv::ServiciosDePrueba servicios;
        servicios.ejecutaLote = [&](voucher::GrabacionCpte& g) {
            if (c.enElLote) {
                EXPECT_TRUE(g.Batch.trimmed().endsWith("B_ULTIMO_NRO < 78)")) << "the booklet goes last";
                ado::testing::Arm(ModGlobal::gDB->gCnn, {grabaciontest::SentenciasDelLote(g.Batch), 208});
            }
            g.EjecutaLote();
            if (!c.enElLote) ado::testing::Arm(ModGlobal::gDB->gCnn, {c.sentencia, 208});
        };
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "FC");
        AbreAccion("FC", "000100000077B");
        w.ActualizarDatos();
        EXPECT_FALSE(ado::testing::Armed(ModGlobal::gDB->gCnn));   // the failure did happen
        ado::testing::Disarm(ModGlobal::gDB->gCnn);
        EXPECT_EQ(w.mCampoConError, c.enElLote);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000077B'"), c.guardados);
        EXPECT_EQ(Talonario("FC  ").trimmed(), c.talonario);
        EXPECT_EQ(Cuenta("V_MV_CPTEACCIONES WHERE Tipo_accion = 'IN'"), c.accionAbierta);
    }
}
#endif

// The statements of the save that finish the voucher it was made from, or review a transport
// delivery's stock, run in its batch on each engine.
TEST_P(PostGrabarTest, FollowUpStatementsOfTheBatch) {
    struct Caso {
        const char* nombre;
        QString tipo, aplicado, clave;
        const char* remitoDeRemito;
        bool transporte;   // the type entry "RM-O"
        // expected
        int finalizado;   // FINALIZADA of the applied voucher afterwards
        int revisado;     // REVISADO of its stock row
    } casos[] = {
        {"NC de un remito", "NC", "RM", "000100000005R", "NO", false, 1, 0},
        {"RM de un remito", "RM", "RM", "000100000005R", "no", false, 1, 0},
        {"RM de un remito, RemitoDeRemito SI", "RM", "RM", "000100000005R", " si ", false, 0, 0},
        {"PR de un pedido", "PR", "NP", "000100000005X", "NO", false, 1, 0},
        {"FC de un remito: no lo cierra", "FC", "RM", "000100000005R", "NO", false, 0, 0},
        {"remito de transporte", "RM-O", "FC", "000100000005X", "NO", true, 0, 1},
        {"remito de transporte sin aplicado", "RM-O", "FC", "", "NO", true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM V_MV_STOCK DELETE FROM AUX_ERR DELETE FROM MV_ASIENTOS");
        Config("RemitoDeRemito", c.remitoDeRemito);
        const QString aplicada = c.clave.isEmpty() ? QString("000100000005X") : c.clave;
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, FINALIZADA) VALUES ('" + c.aplicado.leftJustified(4) +
            "', '" + aplicada + "', 0, 0)");
        Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, REVISADO) VALUES ('" +
            c.aplicado.leftJustified(4) + "', '" + aplicada + "', 0, 1, 'A', 0)");
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        Cpte(w, c.tipo);
        w.Campo("LETRA")->SetText(c.tipo.startsWith("RM") ? "R" : "B");
        w.lblTC->SetCaption(c.aplicado);
        w.Campo("AP_SUCURSAL")->SetText(c.clave.mid(0, 4));
        w.Campo("AP_NUMERO")->SetText(c.clave.mid(4, 8));
        w.Campo("AP_LETRA")->SetText(c.clave.mid(12, 1));
        w.mIdComplementoOrigen = "0";
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError) << Filas("SELECT Descripcion FROM AUX_ERR").join("\n").toStdString();
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '" + aplicada + "' AND FINALIZADA = 1"),
                  QStringList{QString::number(c.finalizado)});
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_STOCK WHERE REVISADO = 1"), QStringList{QString::number(c.revisado)});
        if (c.transporte) {
            EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IdComprobante = '000100000077R' "
                            "AND FINALIZADA = 1"),
                      QStringList{"1"});
        }
    }
}

// An order of the central-order mode is sent to the central server and the outcome told; outside
// that mode, or for another type, nothing is sent.
TEST_P(PostGrabarTest, OrderSentToTheCentralServer) {
    struct Caso {
        const char* nombre;
        QString tipo;
        bool central;
        int nube;
        const char* mensaje;   // nullptr: none
        int envios;
    } casos[] = {
        {"enviado", "NP", true, 1, "Pedido enviado a servidor central.", 1},
        {"fallo", "NP", true, 2, "No se pudo enviar el pedido al servidor central.", 1},
        {"sin servidor central", "NP", true, 0, nullptr, 1},
        {"fuera del modo", "NP", false, 1, nullptr, 0},
        {"otro tipo", "RM", true, 1, nullptr, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM MV_ASIENTOS");
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        servicios.transfiere = [nube = c.nube](const QString&, const QString&, bool& fallo) {
            if (nube == 2) fallo = true;
            return nube == 1;
        };
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, c.tipo);
        w.mSoloNotasPedidoCD = c.central;
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(Nombres(servicios).count("TransfiereCpteRemoto"), c.envios);
        if (c.envios) {
            EXPECT_EQ(servicios.Llamadas("TransfiereCpteRemoto"), QStringList{"NP|000100000077B"});
        }
    }
}

// The annulment's statements of each type run as one transaction on each engine: every table
// and column they name is there; a long customer name is cut to 50 characters with its prefix.
TEST_P(PostGrabarTest, AnnulmentStatementsOfEachType) {
    struct Caso {
        const char* nombre;
        QString tc, etiqueta;
        int sentencias;
    } casos[] = {
        {"RM", "RM", "...", 8},
        {"NC libera sus bonos", "NC", "FC", 9},
        {"FC libera sus mutuales", "FC", "...", 9},
        {"ND de una NCPE", "ND", "NCPE", 10},
        {"ND de otra", "ND", "FC", 8},
    };
    Sql("INSERT INTO V_MV_BONOS_DETALLE (IDBONO, IDNC) VALUES (1, '000100000077B')");
    // The inputs the invoice discharged (stock voucher PE 2, as the save stores it) and those of
    // another invoice (PE 3).
    for (const auto& [pe, origen] : {std::pair{"000100000002X", "000100000077B"}, std::pair{"000100000003X", "000100000078B"}}) {
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad, Tc_Origen, "
                    "IdComprobante_Origen, ANULADO) VALUES ('PE  ', '%1', 0, 1, '                     3001', -0.4, 'FC', '%2', 0)")
                .arg(pe, origen));
        Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, ANULADA, TCOrigen, ComprobanteOrigen) "
                    "VALUES ('PE  ', '%1', 0, 0, 0, 'FC  ', '%2')")
                .arg(pe, origen));
    }
    Sql("INSERT INTO V_MV_MUTUALES (CUENTA, FACTURA, Importe) VALUES ('1', '000100000077B', 10)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, c.tc);
        w.Campo("NOMBRE")->SetText(QString(60, 'n'));
        w.lblTC->SetCaption(c.etiqueta);
        w.Campo("AP_SUCURSAL")->SetText("0002");
        w.Campo("AP_NUMERO")->SetText("00000003");
        w.Campo("AP_LETRA")->SetText("X");
        QStringList lista{QString()};
        w.AnulaComprobante(w.LeeCpteAGrabar(), c.tc, "000100000077B", lista);
        EXPECT_EQ(lista.size() - 1, c.sentencias);
        EXPECT_TRUE(lista[1].contains("CabNombre = 'Anulado ** " + QString(39, 'n') + "'"));
        bool fallo = true;
        int32_t nativo = 0;
        QString script, texto;
        ModGlobal::GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
        EXPECT_FALSE(fallo) << texto.toStdString();
        EXPECT_EQ(TranCount(), 0);
    }
    // Only the invoice's own inputs are annulled with it.
    EXPECT_EQ(Filas("SELECT s.IdComprobante, s.ANULADO, c.ANULADA FROM V_MV_STOCK s INNER JOIN V_MV_CPTE c ON c.TC = s.TC "
                    "AND c.IdComprobante = s.IdComprobante WHERE s.TC = 'PE' ORDER BY s.IdComprobante"),
              (QStringList{"000100000002X|true|true", "000100000003X|false|false"}));
    // (The demo's own bonus and mutual-aid vouchers carry a type and a reference.)
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC IS NULL AND IDTIPOBONO IS NULL"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_MUTUALES WHERE FACTURA IS NULL AND IdMutual IS NULL"), QStringList{"1"});
}

// An invoice stored with its sales entry under the accounting type "FV" (EQU_FC), paid with a
// receipt 0001-00000009 X whose entry and application are put in place as the collection step
// leaves them, an application of the invoice, a stock row, the delivery note it was made from
// finished; the save's values as they stand after the commit.
class PagadaTest : public PostGrabarTest {
protected:
    void Guarda(FrmMvVentas& w, voucher::GrabacionCpte& g) {
        Config("EQU_FC", "FV");
        Sql("DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'FV  '");
        Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('FV  ', 'VTAS')");
        Sql("DELETE FROM V_MV_CPTE DELETE FROM MV_ASIENTOS DELETE FROM MV_APLICACION DELETE FROM V_MV_STOCK "
            "DELETE FROM AUX_ERR DELETE FROM V_MV_CPTEACCIONES");
        Cpte(w, "FC");
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        ASSERT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, "FV", "00000077"), (QStringList{"D|1000.5", "H|1000.5"}));
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, FINALIZADA) VALUES ('RM  ', '000100000005R', 0, 1)");
        // The receipt's own header row, stored by the save beside the voucher's.
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, ANULADA, IMPORTE) VALUES ('CBCT', '000100000009X', 0, "
            "0, 1000.5)");
        const QString fila = "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, "
                             "Numero, Letra, [Debe-Haber], Importe, CabImporte, LIVA_TOTAL, Detalle) VALUES (3, 11, '%1', "
                             "%2, 'CBCT', '0001', '00000009', 'X', '%3', 1000.5, 1000.5, 1000.5, 'Cobro')";
        Sql(fila.arg("1.1.01").arg(1).arg("D"));
        Sql(fila.arg("1").arg(2).arg("H"));
        Sql("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, IMPORTE) VALUES ('1', 'FC  ', '0001', '00000077', 'B', 'RM  ', '0001', '00000005', 'R', 1000.5)");
        Sql("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, IMPORTE) VALUES ('1', 'CBCT', '0001', '00000009', 'X', 'FC  ', '0001', '00000077', 'B', 1000.5)");
        Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) "
            "VALUES ('FC  ', '000100000077B', 0, 1, 'A')");
        Sql("DELETE FROM V_MV_CPTEACCIONES DELETE FROM AUX_ERR");
        g.TC = "FC";
        g.SucNroLetra = "000100000077B";
        g.SucursalCpte = "0001";
        g.NumeroCpte = "00000077";
        g.LetraCpte = "B";
        g.Fecha = "15/03/2024";
        g.CondIVA = "   5";
        g.IdMotivoVta = "   1";
        g.CuentaCliente = "1";
        g.MonedaCpte = "   1";
        g.Cotiza = vb::Currency::FromInt(1);
        g.AfectaLibroDeIVA = true;
        g.GeneraAsientoVentas = true;
        g.AP_TC = "RM  ";
        g.AP_SucNroLetra = "000100000005R";
        g.TCRecibo = "CBCT";
        g.IdComprobanteRecibo = "000100000009X";
        g.AsientoRecibo = 11;
        g.SecuenciaRecibo = 2;
        g.TotalEfectivo = vb::Currency::Parse("1000.5");
        w.mTotales->mTienePagos = true;
        w.mTotales->mTotalCobrado = vb::Currency::Parse("1000.5");
        w.mCpteFiscal = true;
    }
    static QStringList Asientos() {
        return Filas("SELECT RTRIM(TC), Numero, Cuenta, [Debe-Haber], Importe, CabImporte, LIVA_TOTAL, RTRIM(CabNombre), "
                     "Detalle FROM MV_ASIENTOS ORDER BY TC, Secuencia");
    }
};

TEST_P(PagadaTest, FiscalFailureAnnulsTheVoucherAndItsReceipt) {
    testenv::GtestOperator op;
    Impresora impresora(Fiscal::Falla);
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(impresora);
    voucher::GrabacionCpte g(w);
    Guarda(w, g);
    const int filas = Cuenta("MV_ASIENTOS");
    op.ExpectMsgBox(ui::vbOK, kSinPapel);
    op.ExpectMsgBox(ui::vbOK, "El comprobante ha sido cancelado");
    w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Filas("SELECT RTRIM(TC), IdComprobante, Tipo_accion, SYSTEMUSER FROM V_MV_CPTEACCIONES ORDER BY TC"),
              (QStringList{"CBCT|000100000009X|B|Error Fiscal", "FC|000100000077B|B|Error Fiscal"}));
    EXPECT_EQ(Filas("SELECT sql, Error FROM AUX_ERR"), QStringList{"CBCT 000100000009X|0"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND ANULADA = 1"), QStringList{"1"});
    // The receipt is annulled too, not only its entry.
    EXPECT_EQ(Filas("SELECT RTRIM(TC), IdComprobante, CONVERT(int, ANULADA) FROM V_MV_CPTE WHERE TC IN ('FC', 'CBCT') ORDER BY TC"),
              (QStringList{"CBCT|000100000009X|1", "FC|000100000077B|1"}));
    // Both entries keep their rows, every amount at zero, with the annulment's texts.
    const QString anulado = QString(2, QChar(0xFF)) + "Anulado ** Importe (1000,5) **";
    EXPECT_EQ(Cuenta("MV_ASIENTOS"), filas);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Importe = 0 AND CabImporte = 0 AND LIVA_TOTAL = 0 "
                    "AND LIVA_ImpIVA = 0 AND LIVA_ImpNetoGrav = 0 AND CabNombre = 'Anulado ** O''Brien Juan' AND Detalle = '" +
                    anulado + "' AND TC IN ('FV', 'CBCT')"),
              QStringList{QString::number(filas)});
    EXPECT_EQ(Cuenta("MV_APLICACION"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'FC' AND ANULADO = 1"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 0"), QStringList{"1"});
}

#ifdef KR_FAULT_INJECTION
// The annulment's transaction failing half-way: nothing of it stays, the voucher stands stored
// as it was, the operator is told to call the administrator and the save counts as failed.
TEST_P(PagadaTest, AnnulmentThatFailsLeavesTheVoucherWhole) {
    testenv::GtestOperator op;
    Impresora impresora(Fiscal::Falla);
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(impresora);
    voucher::GrabacionCpte g(w);
    Guarda(w, g);
    const QStringList asientos = Asientos();
    op.ExpectMsgBox(ui::vbOK, kSinPapel);
    op.ExpectMsgBox(ui::vbOK, "208");
    op.ExpectMsgBox(ui::vbOK, "No se pudo anular el comprobante: avise al administrador.");
    ado::testing::Arm(ModGlobal::gDB->gCnn, {3, 208});
    w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Asientos(), asientos);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE ANULADA = 1"), QStringList{"0"});
    EXPECT_EQ(Cuenta("MV_APLICACION"), 2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 1"), QStringList{"1"});
    // The two action rows, the payment's record and the failure's record.
    EXPECT_EQ(Cuenta("V_MV_CPTEACCIONES"), 2);
    EXPECT_EQ(Filas("SELECT Error FROM AUX_ERR ORDER BY Error"), (QStringList{"0", "208"}));
}
#endif

// The printer's own amounts: the stored entry (under its accounting type) replaced once by one
// built from them, for a paid voucher the receipt's customer row and its application to the
// voucher shifted by the difference and one rounding row on the receipt's entry, all in one
// transaction of its own.
TEST_P(PagadaTest, AdjustmentToThePrintersAmounts) {
    struct Caso {
        const char* nombre;
        bool pagada;
        QString total;      // the printer's
        QString cliente;    // the receipt's customer row afterwards
        QStringList redondeo;   // the receipt's rounding row
    } casos[] = {
        {"impaga", false, "1001.25", "1000.5", {}},
        {"pagada, la fiscal cobra mas", true, "1001.25", "1001.25", {"4.3.01|D|0.75|3|11"}},
        {"pagada, la fiscal cobra menos", true, "999.9", "999.9", {"4.3.01|H|0.6|3|11"}},
        {"pagada, sin diferencia", true, "1000.5", "1000.5", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        Impresora impresora(Fiscal::Ajusta, vb::Currency::Parse(c.total));
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.FijaServicios(impresora);
        voucher::GrabacionCpte g(w);
        Guarda(w, g);
        const int filasVenta = Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FV'").value(0).toInt();
        w.mTotales->mTienePagos = c.pagada;
        w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Cuenta("AUX_ERR"), 0);
        EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC'").value(0).toDouble(), c.total.toDouble());
        // Replaced once: as many rows as before, balanced on the printer's total.
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FV'"), QStringList{QString::number(filasVenta)});
        EXPECT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, "FV", "00000077"),
                  (QStringList{"D|" + c.total, "H|" + c.total}));
        EXPECT_EQ(Filas("SELECT Cuenta, Importe FROM MV_ASIENTOS WHERE TC = 'CBCT' AND Secuencia <= 2 ORDER BY Secuencia"),
                  (QStringList{"1.1.01|1000.5", "1|" + c.cliente}));
        EXPECT_EQ(Filas("SELECT Cuenta, [Debe-Haber], Importe, Secuencia, [NUMERO ASIENTO] FROM MV_ASIENTOS "
                        "WHERE TC = 'CBCT' AND Secuencia > 2"),
                  c.redondeo);
        EXPECT_EQ(Filas("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT'").value(0).toDouble(), c.cliente.toDouble());
        EXPECT_EQ(Filas("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'FC'").value(0).toDouble(), 1000.5);
    }
}

// A rebuilt entry that one of its checks refuses: its message is shown, nothing of the
// adjustment runs, and the voucher counts as stored.
TEST_P(PagadaTest, RebuiltEntryRefused) {
    testenv::GtestOperator op;
    Impresora impresora(Fiscal::Ajusta);
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(impresora);
    voucher::GrabacionCpte g(w);
    Guarda(w, g);
    const QStringList asientos = Asientos();
    Config("EQU_FC", "");
    op.ExpectMsgBox(ui::vbOK, "equivalencia");
    w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Asientos(), asientos);
    EXPECT_EQ(TranCount(), 0);
}

#ifdef KR_FAULT_INJECTION
// The adjustment's transaction failing: none of it stays, the error is recorded and shown, the
// voucher stays stored with the printer's amounts in its header.
TEST_P(PagadaTest, AdjustmentThatFailsLeavesTheEntry) {
    testenv::GtestOperator op;
    Impresora impresora(Fiscal::Ajusta);
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(impresora);
    voucher::GrabacionCpte g(w);
    Guarda(w, g);
    const QStringList asientos = Asientos();
    op.ExpectMsgBox(ui::vbOK, "208");
    ado::testing::Arm(ModGlobal::gDB->gCnn, {2, 208});
    w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Asientos(), asientos);
    EXPECT_EQ(Filas("SELECT Error FROM AUX_ERR"), QStringList{"208"});
}
#endif

// A cash sale through the whole save with the fiscal printer played by the services: failed, the
// invoice and its receipt annulled; adjusted, the receipt follows the printer's total; printed,
// the receipt is printed under its own type and key.
TEST_P(PostGrabarTest, CashSaleThroughTheSave) {
    struct Caso {
        const char* nombre;
        Fiscal fiscal;
        bool error;
        QString recibo;   // the receipt's entry: "side|sum" per side
    } casos[] = {
        {"impresa", Fiscal::Imprime, false, "D|1000.5 H|1000.5"},
        {"impresa con ajuste", Fiscal::Ajusta, false, "D|1001.25 H|1001.25"},
        {"la fiscal falla", Fiscal::Falla, true, "D|0 H|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM MV_ASIENTOS DELETE FROM MV_APLICACION DELETE FROM V_MV_CPTEACCIONES "
            "DELETE FROM AUX_ERR");
        testenv::GtestOperator op;
        if (c.fiscal == Fiscal::Falla) {
            op.ExpectMsgBox(ui::vbOK, kSinPapel);
            op.ExpectMsgBox(ui::vbOK, "El comprobante ha sido cancelado");
        }
        Impresora impresora(c.fiscal);
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.FijaServicios(impresora);
        VentaContado(w);
        w.mCpteFiscal = true;
        w.mTotales->mImprimirRecibo = true;
        w.ActualizarDatos();
        EXPECT_EQ(w.mCampoConError, c.error);
        EXPECT_FALSE(w.mRenumerar);
        EXPECT_EQ(TranCount(), 0);
        const QStringList recibo = Filas("SELECT RTRIM(TC), IDCOMPROBANTE FROM V_MV_CPTE WHERE TC LIKE 'CB%'");
        ASSERT_EQ(recibo.size(), 1);
        const QString tipo = recibo[0].section('|', 0, 0), clave = recibo[0].section('|', 1, 1);
        EXPECT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, tipo, clave.mid(4, 8)).join(" "), c.recibo);
        EXPECT_EQ(AsientosDesbalanceados(ModGlobal::gDB->gCnn).join("; ").toStdString(), "");
        // The receipt is annulled with the invoice, and only then.
        EXPECT_EQ(Filas("SELECT CONVERT(int, ISNULL(ANULADA, 0)) FROM V_MV_CPTE WHERE TC LIKE 'CB%'"), QStringList{c.error ? "1" : "0"});
        if (c.fiscal == Fiscal::Falla) {
            EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE Tipo_accion = 'B'"), QStringList{"2"});
            EXPECT_EQ(Cuenta("AUX_ERR"), 1);
            EXPECT_EQ(Cuenta("MV_APLICACION"), 0);
            EXPECT_TRUE(Posteriores(impresora).filter("Recibo").isEmpty());
        } else {
            EXPECT_EQ(Filas("SELECT IMPORTE FROM MV_APLICACION WHERE TC = '" + tipo + "'").value(0).toDouble(),
                      c.fiscal == Fiscal::Ajusta ? 1001.25 : 1000.5);
            EXPECT_EQ(impresora.Llamadas("GeneraAuxiliarRecibo").value(0).section('|', 0, 3),
                      tipo + "|" + clave.mid(0, 4) + "|" + clave.mid(4, 8) + "|" + clave.mid(12, 1));
            // The receipt's first print row: the invoice it settles beside the cash taken.
            EXPECT_EQ(Filas("SELECT RTRIM(TC), IDCOMPROBANTE, COLUMNA2, COLUMNA4 FROM AUX_MV_CPTE ORDER BY ID").value(0),
                      tipo + "|" + clave + "|FC  -000100000077B|Caja");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PagadaTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

INSTANTIATE_TEST_SUITE_P(Engines, PostGrabarTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

// ---- printing after the save ----

class ImpresionTest : public vouchertest::ValidadorTest {
protected:
    // The receipts 0001-00000009X of types CBCT and CBFP: each settles 1000 of the demo's debit
    // note 0099-00000001A of customer 21 and takes it in cash.
    static void Recibos() {
        for (const char* tc : {"CBCT", "CBFP"}) {
            Sql(QString("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                        "NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
                        "('21', '%1', '0001', '00000009', 'X', 'ND  ', '0099', '00000001', 'A', 1000, '000100000009X', "
                        "'%1', '000100000009X')")
                    .arg(tc));
            Sql(QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
                        "[Debe-Haber], Importe, TC, Sucursal, Numero, Letra) VALUES ('20250320', 3, 6998, '1.1.01', 1, "
                        "'D', 1000, '%1', '0001', '00000009', 'X')")
                    .arg(tc));
        }
    }
    // The receipt's print rows by copy: "TIPO:rows" each.
    static QString FilasRecibo() {
        QStringList r;
        for (const QString& f : grabaciontest::Filas("SELECT TIPO, COUNT(*) FROM AUX_MV_CPTE WHERE TC LIKE 'CB%' "
                                                     "GROUP BY TIPO ORDER BY TIPO"))
            r << f.section('|', 0, 0) + ":" + f.section('|', 1, 1);
        return r.join(' ');
    }
};

// The calls after the save with the receipt's report parameters counted ("11 Prm").
static QStringList ConParametrosContados(const QStringList& llamadas) {
    QStringList r;
    for (const QString& l : llamadas) {
        QStringList c = l.split('|');
        const int prm = c.value(7).split(';').filter(QRegularExpression("^Prm_")).size();
        if (c.value(0) == "ImprimirComprobante" && prm > 0) c[7] = QString("%1 Prm").arg(prm);
        r << c.join('|');
    }
    return r;
}

TEST_F(ImpresionTest, WhatIsPrintedAndHow) {
    struct Caso {
        const char* nombre;
        bool electronica = false, destinoFiscal = false, boton = true, recibo = false;
        const char *lineas = nullptr, *copias = nullptr, *items = nullptr;   // settings (nullptr: missing)
        QString tipoRecibo = "CBCT";
        QStringList llamadas;
        QString filasRecibo{};   // the receipt's print rows by copy
    } casos[] = {
        {"comprobante, ajustes ausentes", false, false, true, false, nullptr, nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0",
          "ImprimirComprobante|FC|000100000077B|0||1|||-1|0|||0|0"}},
        {"lineas 0", false, false, true, false, "0", nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0", "ImprimirComprobante|FC|000100000077B|0||1|||-1|0|||0|0"}},
        {"lineas 2,6", false, false, true, false, "2,6", nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0", "ImprimirComprobante|FC|000100000077B|0||1|||-1|0|||0|0"}},
        {"lineas 2", false, false, true, false, "2", nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|2||0", "ImprimirComprobante|FC|000100000077B|0||1|||-1|0|||0|0"}},
        {"con recibo, ajustes ausentes", false, false, true, true, nullptr, nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0", "ImprimirComprobante|FC|000100000077B|0||1|||-1|0|||0|0",
          "GeneraAuxiliarRecibo|CBCT|0001|00000009|X||1|1|-1",
          "ImprimirComprobante|CBCT|000100000009X|0||1||11 Prm|-1|0|||0|0"},
         "1:1"},
        {"recibo CBFP, copias 2, items 5", false, false, false, true, nullptr, "2", "5", "CBFP",
         {"GeneraAuxiliarRecibo|CBFP|0001|00000009|X||1|2|5",
          "ImprimirComprobante|CBFP|000100000009X|0||1||11 Prm|-1|0|||0|0"},
         "1:5 2:5"},
        {"copias 0, items 0", false, false, false, true, nullptr, "0", "0", "CBCT",
         {"GeneraAuxiliarRecibo|CBCT|0001|00000009|X||1|1|-1",
          "ImprimirComprobante|CBCT|000100000009X|0||1||11 Prm|-1|0|||0|0"},
         "1:1"},
        {"destino fiscal: solo el recibo", false, true, true, true, nullptr, nullptr, nullptr, "CBCT",
         {"GeneraAuxiliarRecibo|CBCT|0001|00000009|X||1|1|-1",
          "ImprimirComprobante|CBCT|000100000009X|0||1||11 Prm|-1|0|||0|0"},
         "1:1"},
        {"boton sin presionar, sin recibo", false, false, false, false, nullptr, nullptr, nullptr, "CBCT", {}},
        {"factura electronica: nada", true, false, true, true, nullptr, nullptr, nullptr, "CBCT", {}},
    };
    Recibos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM AUX_MV_CPTE");
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('LineasSeparacionCapitulos', 'CobranzasCopiasPorPagina', "
            "'CobranzasItems')");
        if (c.lineas) Config("LineasSeparacionCapitulos", c.lineas);
        if (c.copias) Config("CobranzasCopiasPorPagina", c.copias);
        if (c.items) Config("CobranzasItems", c.items);
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "FC");
        w.mFacturaElectronica = c.electronica;
        w.LblDestinoDefault->SetCaption(c.destinoFiscal ? "Destino: Controlador Fiscal: Epson" : "Destino: Impresora");
        w.BotonesImp[0]->setChecked(c.boton);
        w.mTotales->mImprimirRecibo = c.recibo;
        w.LBLDetalle->SetCaption("...");
        w.ImprimirCpte(w.LeeCpteAGrabar(), "000100000077B", "0001", "00000009", "X", c.tipoRecibo);
        EXPECT_EQ(ConParametrosContados(Posteriores(servicios)).join("\n").toStdString(),
                  c.llamadas.join("\n").toStdString());
        EXPECT_EQ(w.LBLDetalle->Caption(), "");
        EXPECT_EQ(FilasRecibo(), c.filasRecibo);
    }
}

// The receipt's print data abandoned in its error dialog: the voucher is printed, the receipt not.
TEST_F(ImpresionTest, ReciboAbandonadoNoSeImprime) {
    Recibos();
    Sql("DROP VIEW VE_SALDOAPLICACION");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort, "VE_SALDOAPLICACION");
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Cpte(w, "FC");
    w.LblDestinoDefault->SetCaption("Destino: Impresora");
    w.BotonesImp[0]->setChecked(true);
    w.mTotales->mImprimirRecibo = true;
    w.ImprimirCpte(w.LeeCpteAGrabar(), "000100000077B", "0001", "00000009", "X", "CBCT");
    EXPECT_TRUE(op.LastSeen().title.contains("GeneraAuxiliarRecibo_PagoCobranza"));
    EXPECT_EQ(Nombres(servicios),
              (QStringList{"GeneraAuxiliarComprobantes", "ImprimirComprobante", "GeneraAuxiliarRecibo"}));
    EXPECT_EQ(servicios.Llamadas("ImprimirComprobante").filter("CBCT").size(), 0);
}

// An electronic voucher is printed by the save command's follow-ups, after its CAE: its receipt,
// asked for in the totals window, follows it under the receipt's own type and key; a voucher
// stored without payments has its own key in the receipt's place.
TEST_F(ImpresionTest, ElectronicVoucherPrintsItsReceiptAfterIt) {
    Recibos();
    struct Caso {
        const char* nombre;
        bool recibo, pagos, boton;
        QStringList llamadas;
    } casos[] = {
        {"con recibo", true, true, true,
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0", "ImprimirComprobante|FC|000100000077B|0||2|||-1|0|||0|0",
          "GeneraAuxiliarRecibo|CBCT|0001|00000009|X||1|1|-1",
          "ImprimirComprobante|CBCT|000100000009X|0||1||11 Prm|-1|0|||0|0"}},
        {"boton sin presionar: solo el recibo", true, true, false,
         {"GeneraAuxiliarRecibo|CBCT|0001|00000009|X||1|1|-1",
          "ImprimirComprobante|CBCT|000100000009X|0||1||11 Prm|-1|0|||0|0"}},
        {"sin pagos", true, false, false,
         {"GeneraAuxiliarRecibo|CBCT|0001|00000077|B||1|1|-1",
          "ImprimirComprobante|CBCT|000100000077B|0||1|||-1|0|||0|0"}},
        {"sin recibo pedido", false, true, true,
         {"GeneraAuxiliarComprobantes|FC|0001|00000077|B|0|3||0",
          "ImprimirComprobante|FC|000100000077B|0||2|||-1|0|||0|0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM AUX_MV_CPTE");
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        // The electronic type: the window's type decoder sets the electronic flag.
        Cpte(w, "EFC");
        w.BotonesImp[0]->setChecked(c.boton);
        w.mTotales->mImprimirRecibo = c.recibo;
        w.mTotales->mTienePagos = c.pagos;
        voucher::GrabacionCpte g(w);
        g.TCRecibo = "CBCT";
        g.IdComprobanteRecibo = "000100000009X";
        g.SucursalCpte = "0001";
        g.NumeroCpte = "00000077";
        g.LetraCpte = "B";
        w.SeguimientoGrabacion(g);
        ModFacturacionElectronica::gEsElectronica = false;
        QStringList impresion;
        for (const QString& l : ConParametrosContados(Posteriores(servicios)))
            if (l.startsWith("Genera") || l.startsWith("Imprimir")) impresion << l;
        EXPECT_EQ(impresion.join("\n").toStdString(), c.llamadas.join("\n").toStdString());
    }
}

// What the fiscal printer is given: the discount by type and letter, the applied invoice asked
// for a credit note without one (cancelled: empty), the payment totals.
TEST_F(ImpresionTest, WhatTheFiscalPrinterIsGiven) {
    struct Caso {
        const char* nombre;
        QString tc, letra, aplicado;
        const char* respuesta;   // the input box's answer (nullptr: not asked)
        QString descuento, pedido;
    } casos[] = {
        {"FC A con descuento", "FC", "A", "", nullptr, "50", "FC|000100000077A|50||Efectivo "},
        {"FC B con descuento", "FC", "B", "", nullptr, "50", "FC|000100000077B|-800.5||Efectivo "},
        {"FC B sin descuento", "FC", "B", "", nullptr, "0", "FC|000100000077B|0||Efectivo "},
        {"RM B con descuento", "RM", "B", "", nullptr, "50", "RM|000100000077B|-800.5||Efectivo "},
        {"RM R con descuento", "RM", "R", "", nullptr, "50", "RM|000100000077R|50||Efectivo "},
        {"NC sin aplicada", "NC", "B", "", "000100000003B", "0", "NC|000100000077B|0|000100000003B|Efectivo "},
        {"NC sin aplicada, cancelada", "NC", "B", "", "", "0", "NC|000100000077B|0||Efectivo "},
        {"NC con aplicada", "NC", "B", "000100000004B", nullptr, "0", "NC|000100000077B|0|000100000004B|Efectivo "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        if (c.respuesta) op.ExpectInputBox(c.respuesta, "INGRESE EL NRO FACTURA APLICADA:");
        // The stored voucher the printer issues, at the amounts it prints.
        Sql("DELETE FROM V_MV_CPTE");
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, NetoGravado, ImporteIVA) VALUES ('" +
            c.tc.leftJustified(4) + "', '000100000077" + c.letra + "', 0, 1000.5, 826.86, 173.64)");
        Impresora impresora(Fiscal::Imprime);
        FrmMvVentas w;
        w.FijaServicios(impresora);
        Cpte(w, c.tc);
        w.mTotales->mImporteDescuento = vb::Currency::Parse(c.descuento);
        w.mTotales->mRepuestosSinIVA = vb::Currency();
        w.mTotales->mServiciosSinIVA = vb::Currency::Parse("200");   // with the total: 200 - 1000.5
        voucher::GrabacionCpte g(w);
        g.TC = c.tc;
        g.SucNroLetra = "00010000007" "7" + c.letra;
        g.LetraCpte = c.letra;
        g.AP_SucNroLetra = c.aplicado;
        w.EmiteCpteFiscal(grabaciontest::Leido(w), g);
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(impresora.pedidos(), QStringList{c.pedido});
        if (c.respuesta) {
            EXPECT_EQ(op.LastSeen().title, "ATENCION");
        }
        EXPECT_EQ(w.LblMsj->Caption(), "Actualizando Servidor..");
    }
}

// The saved voucher handed to the e-mail step: its customer, type and key, sent without asking
// when the message button of the print bar is pressed.
TEST_F(ImpresionTest, VoucherHandedToTheMailStep) {
    for (bool forzar : {false, true}) {
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "FC");
        w.BotonesImp[4]->setChecked(forzar);
        w.VerificaMail(w.LeeCpteAGrabar());
        EXPECT_EQ(Posteriores(servicios),
                  QStringList{QString("VerificaeMail|1|FC|000100000077B|0|") + (forzar ? "1" : "0")});
    }
}

// ---- the order replayed on the point-of-sale server ----

// A second copy of the demo shop stands as the point-of-sale server.
class ReplicaPedidoTest : public vouchertest::ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        servidor = testdb::Copia(Plantilla(), "tpv", "tpv.db");
        ASSERT_FALSE(servidor.isEmpty());
        secrets::SetSecret("TPV_PASSWORD", vouchertest::kClave);
        Config("TPV_SERVER", "(local)");
        Config("TPV_DBNAME", servidor);
        Config("TPV_USUARIO", "cajero");
        Config("TPV_PORINTERNET", "NO");
        Config("TPV_SUCURSAL", "0001");
        ModGlobal::gUNegocio = "   1";
        ModFacturacionElectronica::gEsElectronica = false;
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDBServidorTPV.Get());
        ModGlobal::gEsServidorTpv = false;
        ValidadorTest::TearDown();
    }
    QStringList EnServidor(const QString& sql) {
        DB_Dll lectura;
        testdb::Abre(lectura, servidor, "cajero", vouchertest::kClave);
        QStringList filas = testdb::Filas(lectura, sql);
        testdb::Cierra(lectura);
        return filas;
    }
    QString servidor;
};

TEST_F(ReplicaPedidoTest, OrderStoredOnTheServerToo) {
    struct Caso {
        const char* nombre;
        QString tipo;
        bool yaEnServidor;   // the server holds the same key: it refuses the replay
        QStringList enServidor;
    } casos[] = {
        {"pedido", "NP", false, {"NP  \tO'Brien Juan"}},
        {"el servidor lo rechaza", "NP", true, {"NP  \tOtro"}},
        {"un remito no se replica", "RM", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE");
        {
            DB_Dll escritura;
            testdb::Abre(escritura, servidor, "cajero", vouchertest::kClave);
            escritura.gCnn.Execute("DELETE FROM V_MV_CPTE");
            if (c.yaEnServidor)
                escritura.gCnn.Execute("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Nombre) "
                                       "VALUES ('NP  ', '000100000077B', 0, 'Otro')");
            testdb::Cierra(escritura);
        }
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        w.ConexionServidorTPV();
        ASSERT_TRUE(ModGlobal::gDBServidorTPV->gOpenFlag);
        Cpte(w, c.tipo);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_FALSE(w.mRenumerar);
        EXPECT_EQ(Filas("SELECT TC, Nombre FROM V_MV_CPTE WHERE IdComprobante LIKE '00010000007%'"),
                  QStringList{c.tipo.leftJustified(4) + "|O'Brien Juan"});
        EXPECT_EQ(EnServidor("SELECT TC, Nombre FROM V_MV_CPTE"), c.enServidor);
        EXPECT_EQ(testdb::Filas(ModGlobal::gDBServidorTPV.Get(), "SELECT @@TRANCOUNT").value(0).toInt(), 0);
        testdb::Cierra(ModGlobal::gDBServidorTPV.Get());
    }
}

}  // namespace
