// The master article service against a stand-in on 127.0.0.1 (its own thread, port 0): each
// reply and fault read into the window's outcome, and the article window's status line, boxes
// and master rows after the service answered.
#include "AltaFixture.h"
#include "articles/ServicioArticulos.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbColor.h"
#include "support/ServidorImagenes.h"
#include "support/TestEnv.h"
#include "customers/ModGruposEmp.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

namespace altatest {
namespace {

using ServicioArticulos::Resultado;
using testenv::GtestOperator;
using testenv::ServidorImagenes;

// The replies the service may give, read into the outcome.
TEST(ServicioArticulos, LaLecturaDeLaRespuesta) {
    // The same object is read bare, inside an array and as the first of two, and gives the same
    // outcome each time. The brackets in "Yerba [x1]" are dropped on reading, which is why the
    // rows expect "Yerba x1".
    const QString objeto = R"({"descripcion":"Yerba [x1]","descRubro":"Almacén","descMarca":"Selva","descUnidad":"UNIDAD"})";
    const struct {
        // Raw bytes and not text, because one row holds a body that is not valid UTF-8.
        QByteArray cuerpo;
        Resultado::Estado estado;
        const char* descripcion;
        // Compared in every row, so an empty string here also demands that a found or missing
        // article carries no error text.
        QString error;
    } casos[] = {
        {objeto.toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {("[" + objeto + "]").toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {("[" + objeto + R"(,{"descripcion":"Otra"}])").toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {"[]", Resultado::NoExiste, "", ""},
        {"", Resultado::NoExiste, "", ""},
        {"   ", Resultado::NoExiste, "", ""},
        {"{}", Resultado::NoExiste, "", ""},
        {R"({"Descripcion":"Con mayúscula"})", Resultado::NoExiste, "", ""},
        {R"({"descripcion":null})", Resultado::Fallo, "", "El servicio de artículos devolvió un valor nulo en 'descripcion'."},
        {"<html>404</html>", Resultado::Fallo, "", "La respuesta del servicio de artículos no es un objeto JSON."},
        {"{\"descripcion\":\"Caf\xe9\"}", Resultado::Encontrado, "Café", ""},   // Windows-1252
        {R"({"descripcion":"D'Ambrosio","descMarca":7})", Resultado::Encontrado, "D'Ambrosio", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuerpo.toStdString());
        // The reading is called on the bytes alone, with no server, so these rules are checked
        // apart from the network faults below.
        const Resultado r = ServicioArticulos::LeeRespuesta(c.cuerpo);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(ServicioArticulos::LeeRespuesta(objeto.toUtf8()).descRubro, "Almacén");
    // A number where text is expected is taken as its digits, unlike a null description, which is
    // a failure.
    EXPECT_EQ(ServicioArticulos::LeeRespuesta(R"({"descripcion":"x","descMarca":7})").descMarca, "7");
}

// The request and its faults: the address, the encoded barcode, time, size and a closed port.
TEST(ServicioArticulos, ElPedidoYSusFallas) {
    ServidorImagenes s;
    s.Responde("/articulos/7790000000318", {200, R"({"descripcion":"Yerba"})", 0});
    // The barcode "A&B/1" has to travel as one path segment, with & as %26 and / as %2F. A bare
    // slash would ask for another path and miss this reply.
    s.Responde("/articulos/A%26B%2F1", {200, R"({"descripcion":"Raro"})", 0});
    s.Responde("/articulos/302", {302, R"({"descripcion":"Tal cual"})", 0});
    // The delay of 1500 ms outlasts the limit of 1 second set below, so the request must give up
    // before the body comes.
    s.Responde("/articulos/lento", {200, "{}", 1500});
    // 70 * 1024 is 71680 bytes, over the 65536 of the 64 KB limit. The filler is not JSON either,
    // so the expected message shows that the size is judged before the content.
    s.Responde("/articulos/grande", {200, QByteArray(70 * 1024, 'x'), 0});
    ServicioArticulos::Limites rapido;
    // Only the total time is lowered, and only for the slow path; the other requests run with the
    // default limits.
    rapido.totalSeg = 1;
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), " 7790000000318 ").descripcion, "Yerba");
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), "A&B/1").descripcion, "Raro");
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), "302").descripcion, "Tal cual");   // the status is not read
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), "lento", rapido).error,
              "El servicio de artículos no respondió en 1 segundos.");
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), "grande").error, "La respuesta del servicio de artículos supera 64 KB.");
    EXPECT_EQ(ServicioArticulos::Consulta(s.BaseArticulos(), "nada").error,
              "La respuesta del servicio de artículos no es un objeto JSON.");   // an HTML 404
    // A blank address is its own outcome, not a failure, and the window has a separate text for
    // it.
    EXPECT_EQ(ServicioArticulos::Consulta("  ", "1").estado, Resultado::NoConfigurado);
    EXPECT_EQ(ServicioArticulos::Consulta("ftp://x/", "1").error,
              "La dirección del servicio de artículos (WSArticulos) no es válida: ftp://x/.");
    // A port where nothing listens makes the connection itself fail. Only the start of the message
    // is compared, which leaves the reason after the host open.
    const quint16 puerto = ServidorImagenes::PuertoCerrado();
    const Resultado r = ServicioArticulos::Consulta(QStringLiteral("http://127.0.0.1:%1/articulos/").arg(puerto), "1");
    EXPECT_TRUE(r.error.startsWith("No se pudo conectar con el servicio de artículos 127.0.0.1: ")) << r.error.toStdString();
    // Six requests in the order made, each asked once: the slow one is not retried and the 302 is
    // not followed. The blank address, the ftp one and the closed port leave no trace here.
    EXPECT_EQ(s.Pedidos(), QStringList({"/articulos/7790000000318", "/articulos/A%26B%2F1", "/articulos/302",
                                        "/articulos/lento", "/articulos/grande", "/articulos/nada"}));
}

// Runs on both engines. Its Ventana hides the base one of the same name, so every window built in
// the tests below starts with that box unticked.
class AltaMaestraTest : public AltaTest {
protected:
    // The window with "&Mantener valores al grabar" as a new cashier has it (not ticked).
    static std::unique_ptr<FrmArtAlta> Ventana() {
        // The qualified name is needed: a plain Ventana() here would call this same function
        // without end.
        auto w = AltaTest::Ventana();
        w->ChkLimpiar->SetValue(0);
        return w;
    }
};

// The window over the service on the demo shop: a new barcode takes the reply's description and
// its rubro, brand and unit as the shop's codes; the status line says how it went.
TEST_P(AltaMaestraTest, LaVentanaConElServicio) {
    ServidorImagenes s;
    s.Responde("/articulos/7790000000318",
               {200, R"([{"descripcion":"Yerba D'Ambrosio 1 kg","descRubro":"Almacén","descMarca":"Selva, sur","descUnidad":"Unidad"}])", 0});
    s.Responde("/articulos/7790000000999", {200, "[]", 0});
    s.Responde("/articulos/7790000000319", {200, R"({"descripcion":"Sin marca","descRubro":"Infusiones"})", 0});
    // Set before any window is built, because loading the window reads this setting to decide
    // whether the master box is ticked.
    Config("WSArticulos", s.BaseArticulos());
    {
        SCOPED_TRACE("found");
        GtestOperator op;
        auto w = Ventana();
        ASSERT_EQ(w->ChkBaseMaestra->Value(), 1);   // ticked at load: the setting is not blank
        // Cuentas() gives row counts parted by blanks; position 2 is compared with the rubros and
        // position 3 with the brands. It must be taken before the validation, which adds the
        // brand.
        const QString antes = Cuentas();
        w->Caja("Codigo")->SetText("7790000000318");
        // Validating the barcode box sends the query here; the later blocks reach it through
        // CmdMaestro_Click.
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "Yerba D'Ambrosio 1 kg");
        EXPECT_EQ(w->LblProceso->Caption(), "Encontrado...");
        EXPECT_EQ(w->LblProceso->BackColor(), ui::vbGreen);
        // The reply names the rubro "Almacén" and the box gets the shop's stored code, blanks
        // included. "Unidad" becomes "UN  " in the same way.
        EXPECT_EQ(w->Caja("IdRubro")->Text(), "   1");
        EXPECT_EQ(w->Caja("IdUnidad")->Text(), "UN  ");
        EXPECT_EQ(w->lblDesc[1]->Caption(), "Selva sur");   // cleaned of its comma
        EXPECT_EQ(w->TxtDesc[1]->Text(), "Selva sur");
        // Only the new brand is a new master row.
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"), antes.split(' ')[3].toInt() + 1);
        // An unchanged count shows that the rubro was matched to a row already there and not added
        // again.
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_RUBROS"), antes.split(' ')[2].toInt());
    }
    {
        SCOPED_TRACE("no brand in the reply: no brand created");
        GtestOperator op;
        auto w = Ventana();
        // Counted afresh, since the block before has already added a brand.
        const int marcas = N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO");
        // A brand chosen beforehand must outlive a reply that names none; the box is expected to
        // keep "1" as typed.
        w->Caja("IdTipo")->SetText("1");
        w->Caja("Codigo")->SetText("7790000000319");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "Sin marca");
        EXPECT_EQ(w->Caja("IdTipo")->Text(), "1");
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"), marcas);
    }
    {
        SCOPED_TRACE("not in the base, by F7");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("Codigo")->SetText("7790000000999");
        // Filled on purpose: only a box with text in it can show that a barcode missing from the
        // base clears the description.
        w->Caja("Descripcion")->SetText("algo");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "Actualmente el codigo informado no existe en la base maestra");
        EXPECT_EQ(w->LblProceso->BackColor(), ui::vbWhite);
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "");
    }
    {
        SCOPED_TRACE("the box unticked: no request");
        GtestOperator op;
        auto w = Ventana();
        w->ChkBaseMaestra->SetValue(0);
        // The log already holds the requests of the earlier blocks, so the count before and after
        // is compared instead of expecting an empty list.
        const int pedidos = static_cast<int>(s.Pedidos().size());
        w->Caja("Codigo")->SetText("7790000000318");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "Correcto.");
        EXPECT_EQ(static_cast<int>(s.Pedidos().size()), pedidos);
    }
    {
        SCOPED_TRACE("a failure: the error dialog, the label says so");
        GtestOperator op;
        // Queued before the click that raises it. The operator answers Ignore, and the method then
        // carries on to set the label.
        op.ExpectErrorDialog(ui::vbIgnore, "no es un objeto JSON");
        auto w = Ventana();
        s.Responde("/articulos/1", {200, "<html>x</html>", 0});
        w->Caja("Codigo")->SetText("1");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS");
    }
    // Blanked before the next window loads, so that window finds no address.
    Config("WSArticulos", "");
    {
        SCOPED_TRACE("not configured");
        GtestOperator op;
        auto w = Ventana();
        // Ticked by hand, because an unticked box ends in "Correcto." without getting as far as
        // the missing address.
        w->ChkBaseMaestra->SetValue(1);
        w->Caja("Codigo")->SetText("7790000000318");
        w->CmdMaestro_Click();
        EXPECT_TRUE(w->LblProceso->Caption().startsWith("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a"));
    }
}

// The barcode's picture from the pictures host: shown as the box's own picture, not kept for
// the save, and its temporary file gone; a miss says why and leaves the box as it was.
TEST_P(AltaMaestraTest, LaImagenDelCodigoDeBarras) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The pictures folder is a fresh temporary one, so a TMP_ file found in it can only come from
    // this test.
    Config("RutaImagenes", carpeta.path() + "/");
    ServidorImagenes s;
    Config("UrlImagenesUPC", s.Base());
    const struct {
        const char* codigo;
        QString mensaje;
        bool imagen;
    } casos[] = {
        {"ok", "Imagen descargada con exito...", true},
        {"redirige", "No se encontro la imagen para el Codigo redirige", false},   // not followed
        {"error", "No se encontro la imagen para el Codigo error", false},
        {"404", "No se encontro la imagen para el Codigo 404", false},
        {"html", "La imagen descargada para el Codigo html no es una imagen válida.", false},
        {"grande", "La imagen descargada para el Codigo grande no es una imagen válida.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        GtestOperator op;
        // A new window for each case; a picture left from "ok" would otherwise make the failing
        // cases look as if they had one.
        auto w = Ventana();
        w->Caja("Codigo")->SetText(c.codigo);
        w->DescargarImagen();
        EXPECT_EQ(w->lblMensaje->Caption(), c.mensaje);
        EXPECT_EQ(!w->PicLogo->Picture().isNull(), c.imagen);
        EXPECT_TRUE(w->imglogo->Picture().isNull());
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), "");
        // Checked in the failing cases as well as in the good one, so no way out of the download
        // may leave its file behind.
        EXPECT_TRUE(QDir(carpeta.path()).entryList({"TMP_*"}, QDir::Files).isEmpty());
    }
    {
        SCOPED_TRACE("a blank barcode asks for it; a cancel asks nothing of the host");
        GtestOperator op;
        // The empty answer stands for a cancelled input box. The barcode box is left blank so that
        // the question is asked.
        op.ExpectInputBox("", "Ingrese el codigo de barras");
        auto w = Ventana();
        const auto pedidos = s.Pedidos().size();
        w->DescargarImagen();
        EXPECT_EQ(w->lblMensaje->Caption(), "para descargar la imagen debe informar el codigo de barras...");
        EXPECT_EQ(s.Pedidos().size(), pedidos);
    }
}

// A new barcode from the scan to [F2] on the demo, against the stand-in serving the demo's own
// reply and picture: the boxes and the picture come from the hosts, cost and utility give the
// price, a chosen file is the stored picture, and the article is there to be sold.
TEST_P(AltaMaestraTest, DeLaLecturaAlArticuloGuardado) {
    const QString demo = testenv::SourceDir() + "/db/demo/imagenes/";
    QFile respuesta(demo + "articulos/7790000000318"), dibujo(demo + "UPC/7790000000318.png");
    // Without either demo file the test stops here instead of serving empty bodies.
    ASSERT_TRUE(respuesta.open(QIODevice::ReadOnly) && dibujo.open(QIODevice::ReadOnly));
    ServidorImagenes s;
    s.Responde("/articulos/7790000000318", {200, respuesta.readAll()});
    s.Responde("/UPC/7790000000318.png", {200, dibujo.readAll()});
    Config("WSArticulos", s.BaseArticulos());
    Config("UrlImagenesUPC", s.Base());
    // The engine's parameter is part of the folder's name, so the runs on the two engines do not
    // share stored pictures.
    const QString carpeta = testenv::TempFolder(QString("maestra-imagenes-%1").arg(GetParam())) + "/";
    Config("RutaImagenes", carpeta);
    const QString foto = testenv::TempFolder("maestra-origen") + "/foto elegida.png";
    // QFile::copy does not overwrite, so a file left by an earlier run would make the copy fail.
    QFile::remove(foto);
    ASSERT_TRUE(QFile::copy(demo + "UPC/7790000000318.png", foto));
    std::vector<ModGruposEmp::PedidoReplica> replicas;
    // The hook collects each replication order, so that the number caused by the save can be
    // checked at the end.
    ModGruposEmp::FijaRegistro([&](const ModGruposEmp::PedidoReplica& p) { replicas.push_back(p); });
    GtestOperator op;
    op.ExpectElegirArchivo(foto, "Buscar Archivos");
    auto w = Ventana();
    // With this ticked, validating the barcode also downloads its picture, so one CampoValida
    // makes both requests.
    w->ChkBuscarImagen->SetValue(1);
    ASSERT_EQ(w->ChkBaseMaestra->Value(), 1);
    w->Caja("Codigo")->SetText("7790000000318");
    w->CampoValida(w->Caja("Codigo"));
    EXPECT_EQ(w->LblProceso->Caption(), "Encontrado...");
    EXPECT_EQ(w->Caja("Descripcion")->Text(), "Yerba mate suave 500 g");
    EXPECT_EQ(w->Caja("IdRubro")->Text(), "   1");
    EXPECT_EQ(w->Caja("IdUnidad")->Text(), "UN  ");
    EXPECT_EQ(w->TxtDesc[1]->Text(), "Selva");
    // The brand's code is not fixed in the test, so it is kept from the box and compared with the
    // saved row.
    const QString marca = w->Caja("IdTipo")->Text();
    EXPECT_FALSE(marca.trimmed().isEmpty());
    EXPECT_FALSE(w->PicLogo->Picture().isNull());   // the barcode's picture, shown only
    EXPECT_EQ(w->Caja("RutaImagen")->Text(), "");
    // Each box is validated before the next is filled, since validation works out the price. Cost
    // 1000 with 40% utility is 1400, and a further 21% gives 1694.
    w->Caja("Costo")->SetText("1000");
    w->CampoValida(w->Caja("Costo"));
    w->Caja("Utl_P1")->SetText("40");
    w->CampoValida(w->Caja("Utl_P1"));
    EXPECT_EQ(UtilTexto().TextoACurrency(w->Caja("Precio")->Text()), vb::Currency::FromInt(1694));
    // Takes the file queued for the chooser above. From here RutaImagen holds a path, which the
    // downloaded picture never gave it.
    w->CmdBuscar_Click();
    EXPECT_EQ(w->Caja("RutaImagen")->Text(), foto);
    w->CmdAlta_Click();
    ASSERT_TRUE(w->pAceptar);
    const QString donde = " FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Siguiente() + "'";
    EXPECT_EQ(T("SELECT DESCRIPCION" + donde), "Yerba mate suave 500 g");
    EXPECT_EQ(T("SELECT IDRUBRO" + donde), "   1");
    EXPECT_EQ(T("SELECT IDTIPO" + donde), marca);
    EXPECT_EQ(T("SELECT IDUNIDAD" + donde).trimmed(), "UN");
    // The row keeps the path of the copy in the pictures folder, named by the article's code with
    // the chosen file's extension, not the path of the chosen file.
    EXPECT_EQ(T("SELECT RUTAIMAGEN" + donde), carpeta + "5002.png");
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(QFile::exists(QString("%1thumbs%2/5002.bmp").arg(carpeta).arg(t))) << t;
    EXPECT_EQ(V("SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + Siguiente() + "'").toDouble(), 1694);
    EXPECT_EQ(T("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Yerba mate suave 500 g'"), Siguiente());
    // The article must be found both by its code and by its barcode. The lookup rewrites c, so the
    // barcode too has to come back as 5002.
    for (const QString& texto : {QString("5002"), QString("7790000000318")}) {
        QString c = texto, d, ud, lote;
        ado::RecordsetPtr rs;
        bool porBarra = false;
        double cantidad = 0;
        vb::Currency importe;
        int unegocio = 1;
        EXPECT_TRUE(ModGlobal::BuscaArticulo(c, rs, true, porBarra, d, "", ud, "", cantidad, importe, lote, "", unegocio))
            << texto.toStdString();
        EXPECT_EQ(c.trimmed(), "5002");
    }
    EXPECT_EQ(replicas.size(), 1u);
    // One request to each host, the article before the picture; saving and looking up the article
    // ask for nothing more.
    EXPECT_EQ(s.Pedidos(), QStringList({"/articulos/7790000000318", "/UPC/7790000000318.png"}));
    ModGruposEmp::FijaRegistro(nullptr);
}

// Bool() runs each test twice, once per engine, and NombreMotor supplies the engine's name for the
// test.
INSTANTIATE_TEST_SUITE_P(Engines, AltaMaestraTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace altatest
