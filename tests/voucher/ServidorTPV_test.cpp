// The point-of-sale server link on a second copy of the demo shop playing the server: the
// start-up step by the settings, the link opened with the password kept as a secret, and orders
// replayed on it (committed, refused and rolled back, or lost with the link).
#include "ValidadorFixture.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"

using vouchertest::ValidadorTest;

namespace {

class ConexionServidorTPV : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        servidor = testdb::Copia(Plantilla(), "tpv", "tpv.db");
        ASSERT_FALSE(servidor.isEmpty());
        ASSERT_TRUE(testdb::Ejecuta(servidor, "INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, CONECTADO) "
                                              "VALUES ('   2', 'Central', '(local)', 0)"));
        secrets::SetSecret("TPV_PASSWORD", vouchertest::kClave);
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDBServidorTPV.Get());
        ModGlobal::gEsServidorTpv = false;
        ValidadorTest::TearDown();
    }
    // The settings of a configured link to the copy, over the network unless `internet` says so.
    void Configura(const char* internet = "NO") {
        Config("TPV_SERVER", "(local)");
        Config("TPV_DBNAME", servidor);
        Config("TPV_USUARIO", "cajero");
        if (internet) Config("TPV_PORINTERNET", internet);
    }
    static QStringList Ajuste(const QString& clave) {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT Valor, Grupo FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'");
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

TEST_F(ConexionServidorTPV, InicioSegunLosAjustes) {
    struct Caso {
        const char* nombre;
        const char* servidorTPV;    // nullptr: not configured
        const char* sucursal;       // TPV_SUCURSAL before (nullptr: no row)
        const char* respuesta;      // the input box's answer (nullptr: not asked)
        const char* internet;       // TPV_PORINTERNET (nullptr: no row)
        const char* guardada;       // TPV_SUCURSAL after
        const char* caja;           // SUCURSAL box
        const char* etiqueta;       // LblMsj; "%1" the database
    } casos[] = {
        {"sin servidor", nullptr, nullptr, nullptr, "NO", nullptr, "", ""},
        {"pregunta 12", "A", "", "12", "no", "0012", "0012", "NO CONECTADO Srv: A db: %1"},
        {"cancelada: guardada vacía", "A", nullptr, "", "NO", "", "", "NO CONECTADO Srv: A db: %1"},
        {"texto como se tipeó", "A", "", "abc", "NO", "abc", "abc", "NO CONECTADO Srv: A db: %1"},
        {"más de cuatro cifras (la caja toma cuatro)", "A", "", "12345", "NO", "12345", "1234", "NO CONECTADO Srv: A db: %1"},
        {"5 sin reescribir", "(local)", "5", nullptr, "SI", "5", "0005", "NO CONECTADO Srv: (local) db: %1"},
        {"por internet sin ajuste", "(local)", "5", nullptr, nullptr, "5", "0005", "NO CONECTADO Srv: (local) db: %1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'TPV%'");
        if (c.servidorTPV) {
            Config("TPV_SERVER", c.servidorTPV);
            Config("TPV_DBNAME", servidor);
            Config("TPV_USUARIO", "cajero");
        }
        if (c.sucursal) Config("TPV_SUCURSAL", c.sucursal);
        if (c.internet) Config("TPV_PORINTERNET", c.internet);
        testenv::GtestOperator op;
        if (c.respuesta) op.ExpectInputBox(c.respuesta, "Ingrese el Punto de Venta: ");
        FrmMvVentas w;
        w.Campo("SUCURSAL")->SetText("");
        w.ConexionServidorTPV();
        EXPECT_EQ(ModGlobal::gEsServidorTpv, c.servidorTPV != nullptr);
        EXPECT_FALSE(ModGlobal::gDBServidorTPV->gOpenFlag);
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), c.caja);
        EXPECT_EQ(w.LblMsj->Caption(), QString(c.etiqueta).replace("%1", servidor));
        if (c.guardada)
            EXPECT_EQ(Ajuste("TPV_SUCURSAL"), QStringList{QString(c.guardada) + "\tDATOS"});
        else
            EXPECT_TRUE(Ajuste("TPV_SUCURSAL").isEmpty());
        if (c.respuesta) {
            EXPECT_EQ(op.LastSeen().title, QString::fromUtf8("Configuración de Punto de Venta"));
        }
    }
}

TEST_F(ConexionServidorTPV, EnlaceAbiertoMarcaElPuntoDeVenta) {
    testenv::GtestOperator op;
    Configura();
    Config("TPV_SUCURSAL", "0003");
    FrmMvVentas w;
    w.ConexionServidorTPV();
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    ASSERT_TRUE(tpv.gOpenFlag);
    EXPECT_EQ(w.LblMsj->Caption(), "Servidor: (local) Db: " + servidor);
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0003");
    EXPECT_EQ(EnServidor("SELECT CODIGO, CONECTADO FROM V_TA_TPV WHERE SERVER = '(local)'"), QStringList{"   2\ttrue"});
    // The password lives in the protected store only: the settings table never held it.
    EXPECT_TRUE(Ajuste("TPV_PASSWORD").isEmpty());
}

TEST_F(ConexionServidorTPV, ClaveEquivocadaNoConecta) {
    testenv::GtestOperator op;
    Configura();
    Config("TPV_SUCURSAL", "0003");
    Config("TPV_PASSWORD", vouchertest::kClave);   // a settings row of that name is not read
    secrets::SetSecret("TPV_PASSWORD", "otra");
    FrmMvVentas w;
    w.ConexionServidorTPV();
    EXPECT_FALSE(ModGlobal::gDBServidorTPV->gOpenFlag);
    EXPECT_EQ(w.LblMsj->Caption(), "NO CONECTADO Srv: (local) db: " + servidor);
    EXPECT_FALSE(w.LblMsj->Caption().contains(vouchertest::kClave));
}

class GrabaEnServerRemoto : public ConexionServidorTPV {
protected:
    // An order's batch as the save sends it: the transaction opened, then its statements.
    static QString Lote(const QStringList& familias) {
        QString lote = "BEGIN TRANSACTION \r\r\r";
        for (const QString& f : familias)
            lote += "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('" + f + "', 'Pedido')\r";
        return lote;
    }
    void Conecta(FrmMvVentas& w) {
        Configura();
        Config("TPV_SUCURSAL", "0003");
        w.ConexionServidorTPV();
        ASSERT_TRUE(ModGlobal::gDBServidorTPV->gOpenFlag);
    }
    static int Transacciones() {
        return testdb::Filas(ModGlobal::gDBServidorTPV.Get(), "SELECT @@TRANCOUNT").value(0).toInt();
    }
};

TEST_F(GrabaEnServerRemoto, ConfirmaORechazaElPedidoEntero) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Conecta(w);
    QString lote = Lote({"91", "92"});
    w.GrabaEnServerRemoto(lote);
    EXPECT_EQ(Transacciones(), 0);
    EXPECT_EQ(EnServidor("SELECT IDFAMILIA FROM V_TA_FAMILIAS WHERE IDFAMILIA IN ('91', '92', '93')"),
              (QStringList{"91", "92"}));
    EXPECT_EQ(w.LblMsj->Caption(), "ACTUALIZANDO SERVIDOR... ESPERE..");

    // A statement the server refuses (a family that exists) undoes the whole order there.
    w.LblMsj->SetCaption("Servidor");
    lote = Lote({"93", "01"});
    w.GrabaEnServerRemoto(lote);
    EXPECT_EQ(Transacciones(), 0);
    EXPECT_TRUE(EnServidor("SELECT IDFAMILIA FROM V_TA_FAMILIAS WHERE IDFAMILIA = '93'").isEmpty());
    EXPECT_EQ(w.LblMsj->Caption(), "ACTUALIZANDO SERVIDOR... ESPERE..");
    EXPECT_TRUE(ModGlobal::gDBServidorTPV->gOpenFlag);
    // Nothing reached the main database.
    EXPECT_TRUE(testdb::Filas(ModGlobal::gDB.Get(), "SELECT IDFAMILIA FROM V_TA_FAMILIAS WHERE IDFAMILIA = '91'").isEmpty());
}

TEST_F(GrabaEnServerRemoto, EnlacePerdidoQuedaCerrado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Conecta(w);
    ModGlobal::gDBServidorTPV->gCnn.Close();   // the link breaks under the open flag
    QString lote = Lote({"94"});
    w.GrabaEnServerRemoto(lote);
    EXPECT_FALSE(ModGlobal::gDBServidorTPV->gOpenFlag);
    EXPECT_EQ(w.LblMsj->Caption(), "Servidor: NO CONECTADO");
    w.LblMsj->SetCaption("después");
    lote = Lote({"95"});
    w.GrabaEnServerRemoto(lote);
    EXPECT_EQ(w.LblMsj->Caption(), "después");
    EXPECT_TRUE(EnServidor("SELECT IDFAMILIA FROM V_TA_FAMILIAS WHERE IDFAMILIA IN ('94', '95')").isEmpty());
}

TEST_F(GrabaEnServerRemoto, SinEnlaceNoHaceNada) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.LblMsj->SetCaption("...");
    QString lote = Lote({"96"});
    w.GrabaEnServerRemoto(lote);
    EXPECT_EQ(w.LblMsj->Caption(), "...");
}

}  // namespace
