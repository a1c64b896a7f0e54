// The save of a voucher on the demo shop: the classification by type, the header row's columns,
// and the ways one transaction ends (stored; a taken number renumbered or, for invoices under a
// "KR" program, shown; the CAE granted, refused or failing; a statement or the COMMIT failing),
// each leaving no transaction open and nothing half-written.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Servidor.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "voucher/FrmMvVentas_ActualizarDatos.h"
#include <QCoreApplication>

using vouchertest::ValidadorTest;

namespace {

// ---- classification ----

TEST(ClasificaCpte, FlagsByType) {
    struct Caso {
        const char* nombre;
        QString tc, aplicado, clave;
        bool chkReparto, cuentaYOrden, remitos, xReparto, proformaSin, existe;
        // expected
        bool fr, fp, fots, descarga, libro, asiento, debito;
        QString apTc;
        bool valido = true;
    } casos[] = {
        {"FC sin aplicar", "FC", "", "", false, false, false, false, false, true,
         false, false, false, true, true, true, false, ""},
        {"FC de RM sin clave", "FC", "RM", " ", false, false, false, false, false, true,
         false, false, false, true, true, true, false, "RM"},
        {"FC de RM, remitos SI", "FC", "RM", "0001000000011R", false, false, true, false, false, true,
         true, false, false, false, true, true, false, "RM"},
        {"FC de RM, x reparto", "FC", "RMS", "0001000000011R", true, false, false, true, false, true,
         true, false, false, false, true, true, false, "RMS"},
        {"TK de NP", "TK", "NP", "0001000000011X", false, false, false, false, false, true,
         false, false, false, true, true, true, false, "NP"},
        {"TKFC de NP", "tkfc", "np", "0001000000011X", false, false, false, false, false, true,
         false, true, false, true, true, true, false, "np"},
        {"FC de OT", "FC", "OTS", "0001000000011X", false, false, false, false, false, true,
         false, false, true, false, true, true, false, "OTS"},
        {"cuenta y orden", "FC", "", "", false, true, false, false, false, true,
         false, false, false, false, true, true, false, ""},
        {"RM", "RM", "", "", false, false, false, false, false, true,
         false, false, false, false, false, false, false, "FC"},
        {"RM remitos SI", "RM", "", "", false, false, true, false, false, true,
         false, false, false, true, false, false, false, "FC"},
        {"FP sin registracion", "FP", "", "", false, false, false, false, true, true,
         false, false, false, true, false, false, false, ""},
        {"NCFP", "NCFP", "", "", false, false, false, false, false, true,
         false, false, false, true, false, true, false, "FC"},
        {"PR", "PR", "NP", "", false, false, false, false, false, true,
         false, false, false, false, false, false, false, "NP"},
        {"otro: v_ta_cpte", "XX", "", "", false, false, false, false, false, true,
         false, false, false, false, true, true, true, "FC"},
        {"inexistente", "ZZ", "", "", false, false, false, false, false, false,
         false, false, false, true, true, false, false, "FC", false},
    };
    for (const Caso& c : casos) {
        voucher::EntradaClasificacion e;
        e.TC = c.tc;
        e.TipoAplicado = c.aplicado;
        e.AP_SucNroLetra = c.clave;
        e.ChkReparto = c.chkReparto;
        e.TextoCmbTC = c.cuentaYOrden ? "FACTURA POR CUENTA Y ORDEN A" : "Factura A";
        e.DescargaStockRemitos = c.remitos;
        e.DescargaStockxReparto = c.xReparto;
        e.ProformaSinRegistracion = c.proformaSin;
        e.RepartoPorRemito = [] { return false; };
        e.DatosCpte = [&](const QString&, bool& a, bool& d, bool& l, bool& deb) {
            if (!c.existe) return false;
            a = true, d = false, l = true, deb = true;   // DebeHaber "d", ES empty
            return true;
        };
        voucher::GrabacionCpte g;
        EXPECT_EQ(voucher::ClasificaCpte(e, g), c.valido) << c.nombre;
        if (!c.valido) continue;
        EXPECT_EQ(std::vector<bool>({g.FacturacionRemitos, g.FacturacionPedidos, g.FacturacionOTS, g.DescargaStock,
                                     g.AfectaLibroDeIVA, g.GeneraAsientoVentas, g.EsDebito}),
                  std::vector<bool>({c.fr, c.fp, c.fots, c.descarga, c.libro, c.asiento, c.debito}))
            << c.nombre;
        EXPECT_EQ(g.AP_TC, c.apTc) << c.nombre;
    }
}

// ---- the window ----

class NombrePrograma {
public:
    explicit NombrePrograma(const QString& nombre) : anterior_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(nombre);
    }
    ~NombrePrograma() { QCoreApplication::setApplicationName(anterior_); }

private:
    QString anterior_;
};

class GrabacionTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModFacturacionElectronica::gEsElectronica = false;
        ModGlobal::gUNegocio = "   1";
    }
    void TearDown() override {
        einvoice::SetServicioCAE({});
        FrmDisplayFacturacionElectronica::Cerrar();
        ValidadorTest::TearDown();
    }
    // A delivery note (or another type) of the demo shop's final consumer, filled through the
    // header boxes, with a total of one thousand and a half.
    static void Cpte(FrmMvVentas& w, const QString& tipo, const QString& numero = "00000077") {
        Prepara(w);
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
        const QString letra = tipo == "RM" ? "R" : "B";
        for (auto [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
                 {"FECHA", "15/03/2024"}, {"SUCURSAL", "0001"}, {"NUMERO", numero}, {"LETRA", letra},
                 {"CUENTA", "1"}, {"NOMBRE", "O'Brien Juan"}, {"CONDICIONIVA", "5"}, {"IDCOND_CPRA_VTA", "1"},
                 {"DOMICILIO", "Calle D'Elia " + QString(48, 'x')}, {"CODIGOPOSTAL", "1234567890"},
                 {"CONCEPTO", "it's a test"}, {"CLASEPR", "1 General"}, {"IdVendedor", ""}, {"IdLista", "1"}}) {
            if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
        }
        w.mTotales->mTotal = vb::Currency::Parse("1000.5");
        w.mTotales->mNetoGravado = vb::Currency::Parse("826.86");
    }
    static QStringList Columnas() {
        QStringList out;
        for (const auto& c : ModGlobal::gCamposSQL) out << c.Campo;
        return out;
    }
    static QString Valor(const QString& columna) {
        for (const auto& c : ModGlobal::gCamposSQL)
            if (c.Campo == columna) return c.Valor;
        return "<ausente>";
    }
    static void Campos(FrmMvVentas& w, const QString& tc = "RM  ") {
        w.CamposCabecera(tc, "000100000077R", "   5", "1", "", "FC  ", vb::Currency::FromInt(1), true, false);
    }
    static QStringList Filas(const QString& sql) {
        QStringList out;
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->FieldCount(); ++i) fila << rs->Fields(i).Value.toString();
            out << fila.join("|");
        }
        return out;
    }
    static int Cuenta(const QString& tabla) { return Filas("SELECT COUNT(*) FROM " + tabla).value(0).toInt(); }
    static int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }
};

TEST_F(GrabacionTest, HeaderRowColumns) {
    FrmMvVentas w;
    Cpte(w, "RM");
    // The delivery route: -2, -1, the route number or absent.
    struct Ruta { bool chk, pide; int16_t id; QString caja; QString esperado; } rutas[] = {
        {true, true, 0, "0001000000012", "-2"}, {true, true, 0, "12", "-1"}, {true, false, 0, "0001000000012", "-1"},
        {false, true, 15, "", "15"}, {false, false, 15, "", "<ausente>"},
    };
    for (const Ruta& r : rutas) {
        w.ChkReparto->SetValue(r.chk);
        w.mPideNroReparto = r.pide;
        w.mIdReparto = r.id;
        w.txtReparto->SetText(r.caja);
        Campos(w);
        EXPECT_EQ(Valor("IdReparto"), r.esperado) << r.caja.toStdString();
    }
    w.ChkReparto->SetValue(false);
    w.mPideNroReparto = false;
    // One discount pair alone; the rate decides, whatever the amount.
    w.mTotales->mDescuento1 = 5;
    w.mTotales->mImporteDescuento1 = vb::Currency::Parse("12.5");
    w.mTotales->mImporteDescuento2 = vb::Currency::Parse("3");
    Campos(w);
    EXPECT_EQ(Valor("PorcDescuento2"), "5");
    EXPECT_EQ(Valor("ImpDescuento2"), "12.5");
    for (const char* c : {"PorcDescuento1", "ImpDescuento1", "PorcDescuento3", "ImpDescuento3", "PorcDescuento4"})
        EXPECT_EQ(Valor(c), "<ausente>") << c;
    // Currency only with the list shown; flags never written as 0.
    w.CmbMoneda->SetVisible(false);
    Campos(w);
    EXPECT_FALSE(Columnas().contains("Moneda"));
    for (const char* c : {"BLOQUEADA", "FINALIZADA", "Complementario", "APROBADO"}) EXPECT_FALSE(Columnas().contains(c));
    EXPECT_EQ(Columnas().size(), 71);   // 87 less the route, the applied pair, 3 discount pairs, currency, 4 flags, transport
    w.CmbMoneda->SetVisible(true);
    w.mCpteBloqueado = true;
    Campos(w);
    EXPECT_EQ(Valor("Moneda"), "'   1'");
    EXPECT_EQ(Valor("Cotizacion"), "1");
    EXPECT_EQ(Valor("BLOQUEADA"), "1");
    // A quotation has no estimated start, but an invalid date is still replaced.
    w.mFechaEntrega = "31/02/2024";
    Campos(w, "PR  ");
    EXPECT_EQ(Valor("FechaEstInicio"), "<ausente>");
    EXPECT_EQ(w.mFechaEntrega, "15/03/2024");
    Campos(w);
    EXPECT_EQ(Valor("FechaEstInicio"), "'15/03/2024'");
    // Transport not among the suppliers: the delivery place, apostrophes blanked.
    w.mCuentaPrincipal = "NOEXISTE";
    w.mLugarEntrega = QString(100, 'a') + "b'c";
    Campos(w);
    EXPECT_EQ(Valor("TRANSPORTE"), "'NOEXISTE'");
    EXPECT_EQ(Valor("TRANSPORTE_DOMICILIO"), "'b c'");
    // Texts keep their apostrophe; the address has a blank instead, and is cut.
    EXPECT_EQ(Valor("Nombre"), "'O''Brien Juan'");
    EXPECT_EQ(Valor("DOMICILIO"), "'Calle D Elia " + QString(37, 'x') + "'");
    EXPECT_EQ(Valor("CodigoPostal"), "'1234567'");
    EXPECT_EQ(Valor("Importe"), "1000.5");
    EXPECT_EQ(Valor("IdVendedor"), "NULL");
    EXPECT_EQ(Valor("IdLista"), "'   1'");
    EXPECT_EQ(Valor("ClasePrecio"), "1");
}

// Stored whole: the header read back through the database.
TEST_F(GrabacionTest, StoredAndReadBack) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "RM");
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_FALSE(w.mRenumerar);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Filas("SELECT TC, Nombre, DOMICILIO, CodigoPostal, IdComplemento, CondicionIva, Observaciones FROM V_MV_CPTE "
                    "WHERE IdComprobante = '000100000077R' AND Importe = 1000.5"),
              QStringList{"RM  |O'Brien Juan|Calle D Elia " + QString(37, 'x') + "|1234567|0|5   |it's a test"});
    EXPECT_EQ(Filas("SELECT CONVERT(varchar(10), Fecha, 103) FROM V_MV_CPTE WHERE IdComprobante = '000100000077R'"),
              QStringList{"15/03/2024"});
    EXPECT_EQ(Cuenta("AUX_ERR"), 0);
}

// The ways a save ends after its batch was sent.
TEST_F(GrabacionTest, WaysTheSaveEnds) {
    struct Caso {
        const char* nombre;
        QString programa, tipo;
        bool repetido;                  // the same key stored first
        std::function<void(FrmMvVentas&, testenv::GtestOperator&)> arma;
        int cabeceras;                  // V_MV_CPTE rows of the key afterwards
        int errores;                    // AUX_ERR rows
        bool error, renumerar;
    } casos[] = {
        {"RM repetido", "KR_V_MV_VENTAS", "RM", true, {}, 1, 1, true, true},
        {"FC repetido bajo KR", "KR_V_MV_VENTAS", "FC", true,
         [](FrmMvVentas&, testenv::GtestOperator& op) { op.ExpectMsgBox(ui::vbOK, "2627 "); }, 1, 1, true, false},
        {"FC repetido bajo otro nombre", "VENTAS_PRUEBA", "FC", true, {}, 1, 1, true, true},
        {"CAE rechazado", "KR_V_MV_VENTAS", "FC", false,
         [](FrmMvVentas& w, testenv::GtestOperator&) { w.mFacturaElectronica = true; }, 0, 1, true, false},
        {"CAE numeracion", "KR_V_MV_VENTAS", "FC", false,
         [](FrmMvVentas& w, testenv::GtestOperator&) {
             w.mFacturaElectronica = true;
             einvoice::SetServicioCAE([](const einvoice::SolicitudCAE& s) {
                 einvoice::RespuestaCAE r;
                 r.motivo = s.Vacia() ? "servicio en linea" : "error en la numeracion: se esperaba 78";
                 return r;
             });
         },
         0, 1, true, true},
        {"CAE lanza", "KR_V_MV_VENTAS", "FC", false,
         [](FrmMvVentas& w, testenv::GtestOperator& op) {
             w.mFacturaElectronica = true;
             einvoice::SetServicioCAE([](const einvoice::SolicitudCAE&) -> einvoice::RespuestaCAE {
                 throw vb::VbError(-1, "sin respuesta del servicio");
             });
             op.ExpectMsgBox(ui::vbOK, "sin respuesta");
         },
         0, 0, true, false},
        {"CAE otorgado, filas fallan", "KR_V_MV_VENTAS", "FC", false,
         [](FrmMvVentas& w, testenv::GtestOperator& op) {
             w.mFacturaElectronica = true;
             einvoice::SetServicioCAE([](const einvoice::SolicitudCAE&) {
                 einvoice::RespuestaCAE r;
                 r.otorgado = true;
                 r.sentencias = "INSERT INTO NO_EXISTE (A) VALUES (1)";
                 return r;
             });
             op.ExpectMsgBox(ui::vbOK, "NO_EXISTE");
         },
         1, 1, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE DELETE FROM AUX_ERR DELETE FROM V_MV_CPTE_ELECTRONICOS");
        testenv::GtestOperator op;
        NombrePrograma n(c.programa);
        if (c.repetido) {
            FrmMvVentas primero;
            Cpte(primero, c.tipo);
            primero.ActualizarDatos();
            ASSERT_FALSE(primero.mCampoConError);
        }
        FrmMvVentas w;
        Cpte(w, c.tipo);
        if (c.arma) c.arma(w, op);
        w.ActualizarDatos();
        EXPECT_EQ(w.mCampoConError, c.error);
        EXPECT_EQ(w.mRenumerar, c.renumerar);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Cuenta("V_MV_CPTE"), c.cabeceras);
        EXPECT_EQ(Cuenta("AUX_ERR"), c.errores);
        if (QString(c.nombre) == "CAE rechazado") {
            EXPECT_NE(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
            EXPECT_EQ(Filas("SELECT Error, Descripcion FROM AUX_ERR"), QStringList{"0|" + einvoice::kServicioNoConfigurado});
        }
        FrmDisplayFacturacionElectronica::Cerrar();
        einvoice::SetServicioCAE({});
    }
}

// While the CAE is asked the voucher's transaction is open and invisible to another station;
// its record is stored after the commit.
TEST_F(GrabacionTest, CaeGrantedWhileTheTransactionIsOpen) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "FC");
    w.mFacturaElectronica = true;
    int abiertas = -1, vistas = -1;
    einvoice::SetServicioCAE([&](const einvoice::SolicitudCAE& s) {
        abiertas = TranCount();
        ado::Connection otra;
        otra.Open(ModGlobal::gDB->gCnn.ConnectionString);
        vistas = otra.Execute("SELECT COUNT(*) FROM V_MV_CPTE")->Fields(0).Value.toInt();
        einvoice::RespuestaCAE r;
        r.otorgado = true;
        r.sentencias = "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC  ', '" + s.IdComprobante +
                       "', '74123456789012')";
        return r;
    });
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, CAE FROM V_MV_CPTE_ELECTRONICOS"), QStringList{"000100000077B|74123456789012"});
    EXPECT_EQ(Cuenta("V_MV_CPTE"), 1);
    // Saved again as electronic: it already has its record, nothing is sent.
    ModFacturacionElectronica::gEsElectronica = true;
    FrmMvVentas otra;
    Cpte(otra, "FC");
    otra.Campo("CUENTA")->SetText("2");
    otra.ActualizarDatos();
    ModFacturacionElectronica::gEsElectronica = false;
    EXPECT_TRUE(otra.mCampoConError);
    EXPECT_TRUE(otra.mRenumerar);
    EXPECT_EQ(Filas("SELECT Cuenta FROM V_MV_CPTE"), QStringList{"1"});
}

#ifdef KR_FAULT_INJECTION
// Every statement of the batch and its COMMIT failing in each way: nothing of the voucher stays,
// one error row holds the failing text (none when the connection is lost), no transaction open.
TEST_F(GrabacionTest, FailureAtEveryStatement) {
    const auto sumas = [&] {
        ado::Connection c;
        c.Open(ModGlobal::gDB->gCnn.ConnectionString);
        QStringList out;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTE_ELECTRONICOS"})
            out << QString::number(c.Execute(QString("SELECT COUNT(*) FROM ") + t)->Fields(0).Value.toInt());
        return out;
    };
    // The batch of the fixture voucher: one statement after BEGIN so far (its header).
    const int sentencias = 1;
    const QStringList antes = sumas();
    for (int k = 0; k <= sentencias; ++k)
        for (long nativo : {2627L, 208L, 3709L}) {
            SCOPED_TRACE(QString("sentencia %1, error %2").arg(k).arg(nativo).toStdString());
            if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) {
                testdb::Cierra(ModGlobal::gDB.Get());
                testdb::Abre(ModGlobal::gDB.Get(), base, "cajero", vouchertest::kClave);
            }
            Sql("DELETE FROM AUX_ERR");
            testenv::GtestOperator op;
            NombrePrograma n("KR_V_MV_VENTAS");
            FrmMvVentas w;
            Cpte(w, "RM");
            if (k == 0) {
                op.ExpectMsgBox(ui::vbOK);
                op.ExpectMsgBox(ui::vbOK, "Transaccion Abortada");
            } else if (nativo != 2627) {   // a taken number of a delivery note is renumbered, unseen
                op.ExpectMsgBox(ui::vbOK, QString::number(nativo));
            }
            ado::testing::Arm(ModGlobal::gDB->gCnn, {k, nativo});
            w.ActualizarDatos();
            EXPECT_TRUE(w.mCampoConError);
            EXPECT_EQ(sumas(), antes);
            if (nativo == 3709) {
                EXPECT_EQ(ModGlobal::gDB->gCnn.State(), ado::adStateClosed);
                continue;
            }
            EXPECT_EQ(TranCount(), 0);
            EXPECT_EQ(Cuenta("AUX_ERR"), 1);
            EXPECT_EQ(Filas("SELECT Error FROM AUX_ERR"), QStringList{QString::number(nativo)});
            // A later commit of open transactions finds nothing of it.
            ModGlobal::ConfirmaTransaccionesAbiertas();
            EXPECT_EQ(sumas(), antes);
        }
}
#endif

}  // namespace
