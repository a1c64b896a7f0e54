// The customer taken from the tax agency's registry, against the simulator: the form filled from
// the registry before it shows, what cancel and F3 leave in the header (defaults, the final
// consumer's account, the commercial defaults), an invalid number, a registry failure, and the
// validator's road for an account that does not exist, up to F2's new account.
#include "../ValidadorFixture.h"
#include "customers/FrmCliEventual.h"
#include "einvoice/ConfiguracionFE.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/Wsaa.h"
#include "support/SimuladorAfip.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <functional>

using vouchertest::ValidadorTest;

namespace {

const char kEmpresa[] = "30715550004";   // registered with the simulator, no account of the shop

class ClienteRegistroTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        QString error;
        ASSERT_TRUE(sim_.Inicia(&error)) << error.toStdString();
        sim_.ApuntaEstacion();
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        ASSERT_TRUE(sim_.Control(QJsonObject{
            {"personas", QJsonObject{{kEmpresa, QJsonObject{{"razonSocial", "Panadería San Vicente S.R.L."},
                                                            {"impuestos", QJsonArray{10, 30}},
                                                            {"direccion", "Av. Sabattini 2450"},
                                                            {"localidad", "Córdoba"},
                                                            {"codPostal", "5014"},
                                                            {"descripcionProvincia", "CORDOBA"}}}}}}));
    }
    // A header with a customer typed by hand, the document of the case.
    static void Encabezado(FrmMvVentas& w, const QString& documento) {
        PreparaVenta(w);
        w.Campo("CUENTA")->SetText("1");
        w.Campo("Nombre")->SetText("Cliente de mostrador");
        w.Campo("DOMICILIO")->SetText("Calle 1");
        w.Campo("LOCALIDAD")->SetText("Río Cuarto");
        w.Campo("DOCUMENTOTIPO")->SetText("80");
        w.Campo("DOCUMENTONUMERO")->SetText(documento);
        w.Campo("CODIGOPOSTAL")->SetText("5800");
    }
    static QString Caja(FrmMvVentas& w, const char* campo) { return w.Campo(QLatin1String(campo))->Text(); }
    // The form as the window shows it: `act` looks at it and presses its buttons.
    static void Formulario(testenv::GtestOperator& op, std::function<void(FrmCliEventual&)> act) {
        op.ExpectShowModalWith("FrmCliEventual", [act](QWidget* f) {
            auto& d = *qobject_cast<FrmCliEventual*>(f);
            act(d);
            return d.result();
        });
    }
    static QString Form(FrmCliEventual& d, const char* campo) { return d.Campo(QLatin1String(campo))->Text(); }

    testenv::SimuladorAfip sim_;
};

}  // namespace

TEST_F(ClienteRegistroTest, LaEmpresaDelPadronLlegaAlEncabezado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, kEmpresa);
    Formulario(op, [](FrmCliEventual& d) {
        EXPECT_EQ(d.windowTitle(), "Cliente | Cliente Eventual");
        EXPECT_EQ(Form(d, "CONTACTO"), QString::fromUtf8("Panadería San Vicente S.R.L."));
        EXPECT_EQ(Form(d, "IVA"), "1");
        EXPECT_EQ(Form(d, "PROVINCIA"), "4");
        EXPECT_EQ(d.lblDetalle[1]->text(), QString::fromUtf8("Córdoba"));
        EXPECT_EQ(d.LblProceso->text(), "...");
        d.CmdEventual_Click();
    });
    w.MnuClienteAfip_Click();
    EXPECT_EQ(Caja(w, "Nombre"), QString::fromUtf8("Panadería San Vicente S.R.L."));
    EXPECT_EQ(Caja(w, "DOMICILIO"), "Av. Sabattini 2450");
    EXPECT_EQ(Caja(w, "LOCALIDAD"), QString::fromUtf8("Córdoba"));
    EXPECT_EQ(Caja(w, "CONDICIONIVA").trimmed(), "1");
    EXPECT_EQ(Caja(w, "CODIGOPOSTAL"), "5014");
    EXPECT_EQ(Caja(w, "DOCUMENTONUMERO"), kEmpresa);
    EXPECT_EQ(Caja(w, "DOCUMENTOTIPO").trimmed(), "80");
}

TEST_F(ClienteRegistroTest, CancelarSoloVaciaLaCuenta) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, kEmpresa);
    Formulario(op, [](FrmCliEventual& d) { d.CmdCancelar_Click(); });
    w.MnuClienteAfip_Click();
    EXPECT_EQ(Caja(w, "CUENTA"), "");
    EXPECT_EQ(w.focusWidget(), w.Campo("CUENTA"));
    EXPECT_EQ(Caja(w, "Nombre"), "Cliente de mostrador");
    EXPECT_EQ(Caja(w, "DOMICILIO"), "Calle 1");
    EXPECT_EQ(Caja(w, "DOCUMENTONUMERO"), kEmpresa);
}

TEST_F(ClienteRegistroTest, EventualConLaCajaVaciaTomaLosValoresPorDefecto) {
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CUENTACONSUNMIDORFINAL', 'TAVE_LISTAPR', "
        "'CLASEDEPRECIODEFAULT', 'MOTIVOVENTASDEFAULT', 'CONDICIONVENTADEFAULT')");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, kEmpresa);
    Formulario(op, [](FrmCliEventual& d) {
        for (ui::TextBox* t : d.TxtFields) t->SetText(QString());
        d.CmdEventual_Click();
    });
    // No final-consumer account set: the generic one is created and kept in the setting; its
    // document type "3" is none of the demo's types, as the header's check says.
    op.ExpectMsgBox(ui::vbOK, "El Código informado para el Campo: DOCUMENTOTIPO no existe");
    w.MnuClienteAfip_Click();
    const QString generica = ModGlobal::Cfg("CuentaConsunmidorFinal").trimmed();
    EXPECT_FALSE(generica.isEmpty());
    EXPECT_EQ(Caja(w, "CUENTA"), generica);
    EXPECT_EQ(Caja(w, "Nombre"), ".");
    EXPECT_EQ(Caja(w, "DOMICILIO"), ".");
    EXPECT_EQ(Caja(w, "LOCALIDAD"), ".");
    EXPECT_EQ(Caja(w, "DOCUMENTONUMERO"), "99999999995");
    EXPECT_EQ(Caja(w, "DOCUMENTOTIPO"), "3");
    EXPECT_EQ(Caja(w, "CODIGOPOSTAL"), "1");
    // A missing key leaves the box as the generic account's validation left it: no list.
    EXPECT_EQ(Caja(w, "IDLISTA"), "");
}

TEST_F(ClienteRegistroTest, EventualConConsumidorFinalYValoresComerciales) {
    Config("CuentaConsunmidorFinal", "22");
    Config("TAVE_LISTAPR", "   1");
    Config("ClaseDePrecioDefault", "2");
    Config("MotivoVentasDefault", "   1");
    Config("CondicionVentaDefault", "   1");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, kEmpresa);
    w.Campo("IDLISTA")->SetText("x");
    w.Campo("CLASEPR")->SetText("x");
    Formulario(op, [](FrmCliEventual& d) { d.CmdEventual_Click(); });
    w.MnuClienteAfip_Click();
    EXPECT_EQ(Caja(w, "CUENTA"), "22");
    EXPECT_EQ(w.focusWidget(), w.Campo("SucursalCuenta"));
    // The settings' codes trimmed, as the account's validation writes them.
    EXPECT_EQ(Caja(w, "IDLISTA"), "1");
    EXPECT_EQ(Caja(w, "CLASEPR"), "2");
    EXPECT_EQ(Caja(w, "IdMotivoVta"), "1");
    EXPECT_EQ(Caja(w, "IDCOND_CPRA_VTA"), "1");
    // The registry's data over the final consumer's.
    EXPECT_EQ(Caja(w, "Nombre"), QString::fromUtf8("Panadería San Vicente S.R.L."));
}

TEST_F(ClienteRegistroTest, NumeroInvalidoFallaDelPadronYHabitual) {
    struct Caso {
        const char* nombre;
        const char* documento;
        const char* etiqueta;   // the progress label when the form shows
        bool caja;              // the failure also in a box titled "Atencion"
    } casos[] = {
        {"número inválido", "30715550005", "El Cuit Informado no es válido!", false},
        {"CUIT que el padrón no tiene", "20123456786", "No existe persona con ese Id", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.caja) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.etiqueta));
        FrmMvVentas w;
        Encabezado(w, k.documento);
        Formulario(op, [&k](FrmCliEventual& d) {
            EXPECT_TRUE(d.LblProceso->text().contains(QString::fromUtf8(k.etiqueta))) << d.LblProceso->text().toStdString();
            EXPECT_EQ(Form(d, "CONTACTO"), "Cliente de mostrador");
            d.Campo("CPOSTAL")->SetText(QString());
            d.CmdEventual_Click();
        });
        w.MnuClienteAfip_Click();
        EXPECT_EQ(Caja(w, "Nombre"), "Cliente de mostrador");
        EXPECT_EQ(Caja(w, "DOCUMENTONUMERO"), QString::fromUtf8(k.documento));
        EXPECT_EQ(Caja(w, "CODIGOPOSTAL"), "1");
    }
    // Allowed occasional customers only: F2 disabled, the label says why.
    Config("AltaClientesSoloEventuales", "SI");
    FrmCliEventual d;
    d.esCliente = true;
    d.Form_Load();
    EXPECT_FALSE(d.CmdAceptar->isEnabled());
    EXPECT_EQ(d.LblProceso->text(), "segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL");
}

TEST_F(ClienteRegistroTest, CuentaInexistenteAbreElFormularioConElPadron) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, "");
    Formulario(op, [](FrmCliEventual& d) {
        EXPECT_EQ(Form(d, "NUMERO_DOCUMENTO"), kEmpresa);
        EXPECT_EQ(Form(d, "CONTACTO"), QString::fromUtf8("Panadería San Vicente S.R.L."));
        d.CmdEventual_Click();
    });
    ValidaCaja(w, "CUENTA", kEmpresa);
    EXPECT_EQ(Caja(w, "Nombre"), QString::fromUtf8("Panadería San Vicente S.R.L."));
    EXPECT_EQ(Caja(w, "DOMICILIO"), "Av. Sabattini 2450");
}

TEST_F(ClienteRegistroTest, HabitualDesdeElPadronLlegaALaCuenta) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, "");
    QString codigo;
    Formulario(op, [&codigo](FrmCliEventual& d) {
        d.CmdAceptar_Click();
        EXPECT_TRUE(d.Aceptar);
        codigo = d.gCodigo;
    });
    ValidaCaja(w, "CUENTA", kEmpresa);
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_EQ(Caja(w, "CUENTA"), codigo);
    ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
        "SELECT c.DESCRIPCION, a.NUMERO_DOCUMENTO, a.PROVINCIA, a.CALLE FROM MA_CUENTAS c JOIN MA_CUENTASADIC a ON "
        "a.CODIGO = c.CODIGO WHERE c.CODIGO = " + ModGlobal::LiteralSQL(codigo));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Value.toString(), QString::fromUtf8("Panadería San Vicente S.R.L."));
    EXPECT_EQ(rs->Fields(1).Value.toString(), kEmpresa);
    EXPECT_EQ(rs->Fields(2).Value.toString(), "   4");
    EXPECT_EQ(rs->Fields(3).Value.toString(), "Av. Sabattini 2450");
}
