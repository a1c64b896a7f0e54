// The occasional-customer form on the demo shop of each engine: the checks of the coded boxes,
// its keys and the rule on habitual accounts; the accounts it registers (the existing one found
// by its document number, the next free code under the title, both rows or neither); and the
// tax agency's registry against the simulator (the boxes filled, the province mapped, the
// certificate's address).
#include "customers/FrmCliEventual.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/Wsaa.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SimuladorAfip.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

class CliEventualTest : public DemoEngineTest {
protected:
    // One value of the program's database ("" when no row).
    static QString Dato(const QString& sql) {
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(sql);
        if (!rs || rs->State() != ado::adStateOpen || rs->EOF_()) return QString();
        const vb::Variant v = rs->Fields(0).Value;
        return vb::IsNull(v) ? QStringLiteral("<null>") : v.toString();
    }
    // The code after the greatest customer code (text order) on the demo's nine digits.
    static QString Siguiente() {
        return QString::number(Dato("SELECT MAX(CODIGO) FROM VT_CLIENTES").toLongLong() + 1).rightJustified(9, '0');
    }
    static int Cuentas() { return Dato("SELECT COUNT(*) FROM MA_CUENTAS").toInt() + Dato("SELECT COUNT(*) FROM MA_CUENTASADIC").toInt(); }
    static std::unique_ptr<FrmCliEventual> Form(bool cliente = true) {
        auto f = std::make_unique<FrmCliEventual>();
        f->esCliente = cliente;
        f->Form_Load();
        return f;
    }
};

// Notes the links the desktop is asked to open.
class AnotaEnlaces : public QObject {
    Q_OBJECT
public:
    QStringList abiertas;
public slots:
    void Abre(const QUrl& url) { abiertas << url.toString(); }
};

// Picks the row of the lookup list whose first column reads `texto`.
void EligeEnLista(testenv::GtestOperator& op, const QString& texto) {
    op.ExpectShowModalWith("Lib_FrmCons3", [texto](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        for (int i = 1; i <= d.ListView1().Count(); ++i)
            if (d.ListView1().Cell(i, 1).trimmed() == texto) d.ListView1().SetSelected(i);
        d.CmdAceptar_Click();
        return d.result();
    });
}

}  // namespace

TEST_P(CliEventualTest, CondicionDeIvaTipoDeDocumentoYProvincia) {
    testenv::GtestOperator op;
    FrmCliEventual f;
    f.esCliente = true;
    f.Form_Load();
    // Loaded: "1" checked, and the CUIT's document type.
    EXPECT_EQ(f.Campo("IVA")->Text(), "1");
    EXPECT_EQ(f.lblDetalle[3]->text(), "Responsable Inscripto");
    EXPECT_EQ(f.Campo("DOCUMENTOTIPO")->Text(), "80");
    EXPECT_EQ(f.Campo("PROVINCIA")->Tag(), "TA_ESTADOS");
    EXPECT_EQ(f.Campo("PROVINCIA")->MaxLength(), 4);
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* tipo;       // DOCUMENTOTIPO afterwards ("96" as it was)
        size_t etiqueta;
        const char* detalle;    // the description label afterwards ("previo": untouched)
        const char* mensaje;    // the progress label ("..." when none)
    } casos[] = {
        {"IVA", "3", "3", 3, "Consumidor Final", "..."},   // the final consumer's condition: type 3
        {"IVA", "4", "80", 3, "Exento", "..."},            // any other: the CUIT's type
        {"IVA", "9", "96", 3, "...", "La condicion de Iva ingresada no existe"},
        {"IVA", "", "96", 3, "...", "..."},
        {"DOCUMENTOTIPO", "96", "96", 0, "DNI", "..."},
        {"DOCUMENTOTIPO", "12", "12", 0, "...", "El tipo de documento ingresado no existe"},
        {"PROVINCIA", "4", "96", 1, "Córdoba", "..."},
        {"PROVINCIA", "  21", "96", 1, "Santa Fe", "..."},
        {"PROVINCIA", "", "96", 1, "previo", "..."},       // empty: not checked, its label kept
        {"PROVINCIA", "99", "96", 1, "...", "La Provincia ingresada no existe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.codigo);
        f.Campo("DOCUMENTOTIPO")->SetText("96");
        f.LblProceso->setText("...");
        f.lblDetalle[k.etiqueta]->setText("previo");
        f.Campo(k.campo)->SetText(k.codigo);
        if (QString(k.campo) == "DOCUMENTOTIPO") f.Campo(k.campo)->SetText(k.tipo);
        EXPECT_EQ(f.CampoValida(f.Campo(k.campo)), QString(k.mensaje) == "...");
        EXPECT_EQ(f.Campo("DOCUMENTOTIPO")->Text(), k.tipo);
        EXPECT_EQ(f.lblDetalle[k.etiqueta]->text(), QString::fromUtf8(k.detalle));
        EXPECT_EQ(f.LblProceso->text(), k.mensaje);
    }
}

TEST_P(CliEventualTest, TeclasYCuentasHabituales) {
    testenv::GtestOperator op;
    const int antes = Cuentas();
    {
        SCOPED_TRACE("solo eventuales");
        Config("AltaClientesSoloEventuales", "si");
        auto f = Form();
        f->show();
        EXPECT_FALSE(f->CmdAceptar->isEnabled());
        EXPECT_EQ(f->LblProceso->text(), "segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL");
        ui::TextBox* nombre = f->Campo("CONTACTO");
        nombre->setFocus();
        QTest::keyClick(nombre, Qt::Key_F2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->Aceptar);
        EXPECT_EQ(Cuentas(), antes);
        // F3 with the final consumer's account set: nothing written.
        Config("CuentaConsunmidorFinal", "1");
        QTest::keyClick(nombre, Qt::Key_F3);
        EXPECT_TRUE(f->Aceptar);
        EXPECT_TRUE(f->gCodigo.isEmpty());
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Cuentas(), antes);
        Config("AltaClientesSoloEventuales", "NO");
    }
    {
        SCOPED_TRACE("programa sin habituales");
        const QString nombre = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("z_ud_idozirove");
        auto f = Form();
        QCoreApplication::setApplicationName(nombre);
        EXPECT_FALSE(f->CmdAceptar->isEnabled());
        EXPECT_EQ(f->LblProceso->text(), "...");
    }
    {
        SCOPED_TRACE("F5, Esc");
        auto f = Form();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        ui::TextBox* nombre = f->Campo("CONTACTO");
        nombre->setFocus();
        QTest::keyClick(nombre, Qt::Key_F5);   // no table: no lookup window
        ui::TextBox* provincia = f->Campo("PROVINCIA");
        provincia->setFocus();
        EligeEnLista(op, QString::fromUtf8("Córdoba"));
        QTest::keyClick(provincia, Qt::Key_F5);
        EXPECT_EQ(provincia->Text(), "4");
        EXPECT_EQ(f->lblDetalle[1]->text(), QString::fromUtf8("Córdoba"));
        EXPECT_EQ(QApplication::focusWidget(), f->Campo("IVA"));
        // Enter: a refused code keeps the focus, a good one moves on.
        provincia->setFocus();
        provincia->SetText("99");
        QTest::keyClick(provincia, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), provincia);
        EXPECT_EQ(f->LblProceso->text(), "La Provincia ingresada no existe");
        provincia->SetText("21");
        QTest::keyClick(provincia, Qt::Key_Return);
        EXPECT_EQ(f->lblDetalle[1]->text(), "Santa Fe");
        EXPECT_EQ(QApplication::focusWidget(), f->Campo("IVA"));
        QTest::keyClick(f->Campo("IVA"), Qt::Key_Escape);
        EXPECT_FALSE(f->Aceptar);
        EXPECT_FALSE(f->isVisible());
    }
    {
        SCOPED_TRACE("proveedor");
        auto f = Form(false);
        EXPECT_EQ(f->windowTitle(), "Carga de Datos de Proveedores");
        EXPECT_EQ(f->CmdEventual->text(), "[F3] Proveedor Eventual");
        EXPECT_EQ(f->CmdAceptar->text(), "[F2] Proveedor Habitual");
    }
    // F2: the account created and the form gone; a refused one leaves it open with the reason.
    const QString nuevo = Siguiente();
    auto f = Form();
    f->show();
    f->Campo("CONTACTO")->SetText("Almacén Nuevo");
    f->Campo("NUMERO_DOCUMENTO")->SetText("30715550004");
    f->CmdAceptar_Click();
    EXPECT_TRUE(f->Aceptar);
    EXPECT_EQ(f->gCodigo, nuevo);
    EXPECT_FALSE(f->isVisible());
    auto g = Form();
    g->show();
    g->Campo("CONTACTO")->SetText(QString(120, 'x'));   // longer than the account's name column
    op.ExpectMsgBox(ui::vbOK);
    g->CmdAceptar_Click();
    EXPECT_FALSE(g->Aceptar);
    EXPECT_TRUE(g->gCodigo.isEmpty());
    EXPECT_TRUE(g->isVisible());
    EXPECT_NE(g->LblProceso->text(), "...");
    EXPECT_EQ(Cuentas(), antes + 2);
}

TEST_P(CliEventualTest, CuentasPorDocumentoYCodigos) {
    testenv::GtestOperator op;
    const int antes = Cuentas();
    // A known document number, as typed or in the other CUIT form: that account, nothing written.
    for (const char* numero : {"30685432192", "30-68543219-2"}) {
        SCOPED_TRACE(numero);
        auto f = Form();
        f->Campo("NUMERO_DOCUMENTO")->SetText(numero);
        EXPECT_TRUE(f->AgregarCliente(false));
        EXPECT_EQ(f->gCodigo, "2");
    }
    EXPECT_EQ(Cuentas(), antes);
    // The generic account: created once, sought by its own number (not the box's), then found.
    const QString generica = Siguiente();
    for (int vez = 0; vez < 2; ++vez) {
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CUENTACONSUNMIDORFINAL'");
        auto f = Form();
        f->Campo("NUMERO_DOCUMENTO")->SetText("30685432192");
        f->CmdEventual_Click();
        EXPECT_TRUE(f->Aceptar);
        EXPECT_TRUE(f->gCodigo.isEmpty());
        EXPECT_EQ(ModGlobal::Cfg("CuentaConsunmidorFinal").trimmed(), generica) << vez;
    }
    EXPECT_EQ(Cuentas(), antes + 2);
    EXPECT_EQ(Dato("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '" + generica + "'"), "Consumidor Final");
    EXPECT_EQ(Dato("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = '" + generica + "'"), "   3");
    EXPECT_EQ(Dato("SELECT DOCUMENTO_TIPO FROM MA_CUENTASADIC WHERE CODIGO = '" + generica + "'"), "   3");
    EXPECT_EQ(Dato("SELECT NUMERO_DOCUMENTO FROM MA_CUENTASADIC WHERE CODIGO = '" + generica + "'"), "99999999995");

    // The next code under title "11" with accounts of five digits (1 + 1 + 3).
    Config("Digitos_SubCapitulo", "1");
    Config("Digitos_SubRubro", "0");
    ModGlobal::gTituloClientes = "11";
    struct Caso {
        const char* mayor;      // the greatest code under the title ("" none)
        const char* esperado;   // "" refused
    } casos[] = {{"11041", "11042"}, {"", "11001"}, {"11999", ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mayor);
        Sql("DELETE FROM MA_CUENTASADIC WHERE CODIGO LIKE '11%'");
        Sql("DELETE FROM MA_CUENTAS WHERE CODIGO LIKE '11%'");
        if (*k.mayor) {
            Sql(QString("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, TIPOVISTA) VALUES ('%1', 'x', 0, 'CL')").arg(k.mayor));
            Sql(QString("INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('%1', 'x%1')").arg(k.mayor));
        }
        auto f = Form();
        if (!*k.esperado) op.ExpectMsgBox(ui::vbOK, "No quedan códigos libres");
        EXPECT_EQ(f->UltimoClienteProveedor("11", false), k.esperado);
        if (!*k.esperado) {
            EXPECT_EQ(f->LblProceso->text(),
                      QString::fromUtf8("No quedan códigos libres bajo el título 11 (cuentas de 5 dígitos)."));
            const int n = Cuentas();
            f->Campo("NUMERO_DOCUMENTO")->SetText("20111111112");
            op.ExpectMsgBox(ui::vbOK, "No quedan códigos libres");
            EXPECT_FALSE(f->AgregarCliente(false));
            EXPECT_TRUE(f->gCodigo.isEmpty());
            EXPECT_EQ(Cuentas(), n);
        }
    }
    // The computed code taken by an account without additional data: the next one.
    Sql("DELETE FROM MA_CUENTASADIC WHERE CODIGO LIKE '11%'");
    Sql("DELETE FROM MA_CUENTAS WHERE CODIGO LIKE '11%'");
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, TIPOVISTA) VALUES ('11001', 'sin datos', 0, 'CL')");
    auto f = Form();
    f->Campo("CONTACTO")->SetText("O'Higgins e Hijos");
    f->Campo("CALLE")->SetText(QString("Pasaje D'Elía ") + QString(46, 'y'));   // 60 characters
    f->Campo("NUMERO_DOCUMENTO")->SetText("20111111112");
    f->Campo("PROVINCIA")->SetText("4");
    f->Campo("IVA")->SetText("4");
    ASSERT_TRUE(f->AgregarCliente(false));
    EXPECT_EQ(f->gCodigo, "11002");
    EXPECT_EQ(Dato("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '11002'"), "O'Higgins e Hijos");
    EXPECT_EQ(Dato("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = '11002'"), "CL");
    EXPECT_EQ(Dato("SELECT CALLE FROM MA_CUENTASADIC WHERE CODIGO = '11002'"),
              (QString("Pasaje D'Elía ") + QString(46, 'y')).left(50));
    EXPECT_EQ(Dato("SELECT PROVINCIA FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), "   4");
    EXPECT_EQ(Dato("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), "   4");
    EXPECT_EQ(Dato("SELECT PAIS FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), "   1");
    // The vendor of the user who registered it (the counter of a vendor takes only its accounts).
    EXPECT_EQ(Dato("SELECT IDVENDEDOR FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), "   1");
    // Blanks: ".", "." and "1".
    EXPECT_EQ(Dato("SELECT LOCALIDAD FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), ".");
    EXPECT_EQ(Dato("SELECT CPOSTAL FROM MA_CUENTASADIC WHERE CODIGO = '11002'"), "1");

#ifdef KR_FAULT_INJECTION
    // Another station took the code meanwhile (a duplicate key): the next one is stored.
    auto d = Form();
    d->Campo("NUMERO_DOCUMENTO")->SetText("20222222223");
    ado::testing::Arm(ModGlobal::gDB->gCnn, {1, 2627});
    ASSERT_TRUE(d->AgregarCliente(false));
    EXPECT_EQ(d->gCodigo, "11004");
    EXPECT_EQ(Dato("SELECT COUNT(*) FROM MA_CUENTASADIC WHERE CODIGO = '11004'"), "1");
    // Any other failure on the second row: neither row, no code, the reason told.
    const int n = Cuentas();
    auto e = Form();
    e->Campo("NUMERO_DOCUMENTO")->SetText("20333333334");
    ado::testing::Arm(ModGlobal::gDB->gCnn, {2, 547});
    op.ExpectMsgBox(ui::vbOK);
    EXPECT_FALSE(e->AgregarCliente(false));
    EXPECT_TRUE(e->gCodigo.isEmpty());
    EXPECT_EQ(Cuentas(), n);
    EXPECT_EQ(Dato("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = '11005'"), "0");
#endif

    // A supplier: under its own title, FCC_Sin_OC 1, no list, class 0, "111" for no number.
    ModGlobal::gTituloProveedores = "21";
    auto p = Form(false);
    p->Campo("CONTACTO")->SetText("Molino del Sur");
    p->Campo("NUMERO_DOCUMENTO")->SetText("");
    ASSERT_TRUE(p->AgregarProveedor(false));
    EXPECT_EQ(p->gCodigo, "21001");
    EXPECT_EQ(Dato("SELECT TIPOVISTA FROM MA_CUENTAS WHERE CODIGO = '21001'"), "PR");
    EXPECT_EQ(Dato("SELECT CASE WHEN FCC_SIN_OC = 1 THEN 'uno' ELSE 'otro' END FROM MA_CUENTASADIC WHERE CODIGO = '21001'"), "uno");
    EXPECT_EQ(Dato("SELECT LTRIM(RTRIM(IDLISTA)) FROM MA_CUENTASADIC WHERE CODIGO = '21001'").remove("<null>"), "");
    EXPECT_EQ(Dato("SELECT CLASE FROM MA_CUENTASADIC WHERE CODIGO = '21001'").toInt(), 0);
    EXPECT_EQ(Dato("SELECT NUMERO_DOCUMENTO FROM MA_CUENTASADIC WHERE CODIGO = '21001'"), "111");
    EXPECT_EQ(Dato("SELECT IDMOTIVOCPRA FROM MA_CUENTASADIC WHERE CODIGO = '21001'"), "   1");
    ModGlobal::gTituloClientes.clear();
    ModGlobal::gTituloProveedores.clear();
}

INSTANTIATE_TEST_SUITE_P(Engines, CliEventualTest, ::testing::Bool(), testdb::NombreMotor);

namespace {

const char kEmpresa[] = "30715550004";   // registered with the simulator, no account of the shop

class PadronFormTest : public CliEventualTest {
protected:
    void SetUp() override {
        CliEventualTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString error;
        ASSERT_TRUE(sim_.Inicia(&error)) << error.toStdString();
        sim_.ApuntaEstacion();
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        ASSERT_TRUE(sim_.Control(QJsonObject{
            {"personas",
             QJsonObject{{kEmpresa, QJsonObject{{"razonSocial", "Panadería San Vicente S.R.L."},
                                                {"impuestos", QJsonArray{10, 30}},
                                                {"direccion", "Av. Sabattini 2450"},
                                                {"localidad", "Córdoba"},
                                                {"codPostal", "5014"},
                                                {"descripcionProvincia", "CORDOBA"}}},
                         {"20123456786", QJsonObject{{"apellido", "Gómez"}, {"nombre", "Ana"}, {"idProvincia", 7},
                                                     {"direccion", "San Martín 10"}, {"localidad", "Godoy Cruz"},
                                                     {"codPostal", "5501"}}},
                         {"12345678", QJsonObject{{"apellido", "Pérez"}, {"nombre", "Luis"}, {"idProvincia", 1}}}}}}));
    }
    testenv::SimuladorAfip sim_;
};

}  // namespace

TEST_P(PadronFormTest, LasCajasDesdeElPadron) {
    testenv::GtestOperator op;
    struct Caso {
        const char* nombre;
        const char* numero;     // typed in the document box
        const char* caja;       // the document box afterwards
        const char* contacto;
        const char* provincia;
        const char* iva;
        const char* tipo;
        const char* etiqueta;   // the progress label
    } casos[] = {
        {"CUIT con guiones", "30-71555000-4", kEmpresa, "Panadería San Vicente S.R.L.", "4", "1", "80", "..."},
        // A person without taxes: the registry's code for it, with the CUIT's type.
        {"persona sin impuestos", "20-12345678-6", "20123456786", "Gómez Ana", "12", "2", "80", "..."},
        {"número inválido", "30715550005", "30715550005", "escrito", "9", "5", "96", "El Cuit Informado no es válido!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto f = Form();
        f->Campo("CONTACTO")->SetText("escrito");
        f->Campo("PROVINCIA")->SetText("9");
        f->Campo("IVA")->SetText("5");
        f->Campo("DOCUMENTOTIPO")->SetText("96");
        f->Campo("NUMERO_DOCUMENTO")->SetText(k.numero);
        f->CmdValidaCuit_Click();
        EXPECT_EQ(f->Campo("NUMERO_DOCUMENTO")->Text(), k.caja);
        EXPECT_TRUE(f->Campo("CONTACTO")->Text().contains(QString::fromUtf8(k.contacto).section(' ', 0, 0)))
            << f->Campo("CONTACTO")->Text().toStdString();
        EXPECT_EQ(f->Campo("PROVINCIA")->Text(), k.provincia);
        EXPECT_EQ(f->Campo("IVA")->Text(), k.iva);
        EXPECT_EQ(f->Campo("DOCUMENTOTIPO")->Text(), k.tipo);
        EXPECT_EQ(f->LblProceso->text(), QString::fromUtf8(k.etiqueta));
    }
    {
        SCOPED_TRACE("fallo del padrón");
        auto f = Form();
        f->Campo("CONTACTO")->SetText("escrito");
        f->Campo("NUMERO_DOCUMENTO")->SetText("27111111117");
        op.ExpectMsgBox(ui::vbOK, "No existe persona con ese Id");
        f->CmdValidaCuit_Click();
        EXPECT_EQ(f->Campo("CONTACTO")->Text(), "escrito");
        EXPECT_EQ(f->Campo("NUMERO_DOCUMENTO")->Text(), "27111111117");
        EXPECT_TRUE(f->LblProceso->text().contains("No existe persona con ese Id"));
        EXPECT_EQ(f->lblDetalle[3]->text(), "...");
    }
    {
        SCOPED_TRACE("DNI con puntos");
        auto f = Form();
        f->Campo("NUMERO_DOCUMENTO")->SetText("12.345.678");
        f->CmdValidaCuit_Click();
        const QString pedido = sim_.UltimoPedido("getPersona_v2");
        EXPECT_TRUE(pedido.contains("12345678")) << pedido.toStdString();
        EXPECT_EQ(f->Campo("NUMERO_DOCUMENTO")->Text(), "12345678");
    }
}

TEST_P(PadronFormTest, ProvinciasYConstancia) {
    testenv::GtestOperator op;
    auto f = Form();
    const struct {
        const char* padron;
        const char* codigo;
    } mapa[] = {{"1", "1"},   {"Buenos Aires", "1"}, {"BUENOS AIRES", "1"}, {"24", "23"}, {"Tierra del Fuego", "23"},
                {"15", ""},   {"3", "4"},            {"CORDOBA", "4"},      {"Córdoba", "4"}, {" 3", ""},
                {"Narnia", ""}, {"0", "0"},          {"Ciudad Autonoma de Buenos Aires", "0"}};
    for (const auto& k : mapa) EXPECT_EQ(f->CodProvincia(QString::fromUtf8(k.padron)), k.codigo) << k.padron;
    // A table of two-digit codes: "03", and "00" when only that one exists; a code the table lacks: empty.
    Sql("UPDATE TA_ESTADOS SET CODIGO = '  03' WHERE CODIGO = '   3'");
    Sql("UPDATE TA_ESTADOS SET CODIGO = '  00' WHERE CODIGO = '   0'");
    Sql("DELETE FROM TA_ESTADOS WHERE CODIGO = '   5'");
    EXPECT_EQ(f->CodProvincia("Catamarca"), "03");
    EXPECT_EQ(f->CodProvincia("Ciudad Autonoma de Buenos Aires"), "00");
    EXPECT_EQ(f->CodProvincia("Corrientes"), "");

    // The certificate: its address opened for a valid CUIT, nothing for an invalid one.
    AnotaEnlaces anota;
    QDesktopServices::setUrlHandler("https", &anota, "Abre");
    f->Campo("NUMERO_DOCUMENTO")->SetText("30-68543219-2");
    f->CmdConstancia_Click();
    f->Campo("NUMERO_DOCUMENTO")->SetText("30-68543219-3");
    f->LblProceso->setText("...");
    f->CmdConstancia_Click();
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(anota.abiertas,
              QStringList{"https://seti.afip.gob.ar/padron-puc-constancia-internet/ConsultaConstanciaAction.do?30685432192"});
    EXPECT_EQ(f->LblProceso->text(), QString::fromUtf8("El Cuit Informado no es válido!"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PadronFormTest, ::testing::Bool(), testdb::NombreMotor);

#include "FrmCliEventual_test.moc"
