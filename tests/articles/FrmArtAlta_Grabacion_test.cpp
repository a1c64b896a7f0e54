// The article window's saves on both engines: a fault at each statement of the transaction and
// at its COMMIT leaves nothing of it; the update of an existing article; the picture, the
// replication request and the internal-number barcode after the commit; two stations creating at
// the same moment.
#include "AltaFixture.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "customers/ModGruposEmp.h"
#include "platform/ui/PictureBox.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <thread>

namespace altatest {
namespace {

using testenv::GtestOperator;

// Compares text read from the tables before and after each save, so a test needs no knowledge of
// which statement wrote what. Each test runs once per engine, builds its own windows and presses
// CmdAlta_Click directly; pAceptar, mHayError and mSentencias on the window then tell how the save
// went.
class AltaGrabacionTest : public AltaTest {
protected:
    // The article and price columns the saves write, of one article, and the master rows.
    static QString Fila(const QString& codigo) {
        // The rows hold the code padded to 25 characters, so the bare code has to be padded before
        // the equality can match. The five values are joined with bars so that one string
        // comparison shows a change in the article, its price on list 1 or rubro 4, the master row
        // the creation case renames.
        const QString a = C25(codigo);
        return T("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + a + "'") + "|" +
               T("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + a + "'") + "|" +
               T("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + a + "'") + "|" +
               T("SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + a + "'") + "|" +
               T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   4'");
    }
};

#ifdef KR_FAULT_INJECTION
// Runs every fault against one window per mode and then saves with it for real, which also shows
// that the failed attempts left nothing in the window that blocks a later save. With five
// statements, each error number takes six attempts: k = 0 for the COMMIT and 1 to 5 for the
// statements.
TEST_P(AltaGrabacionTest, UnFalloNoDejaNadaDeLaTransaccion) {
    for (bool alta : {true, false}) {
        SCOPED_TRACE(alta ? "creation" : "update");
        // The fields are barcode, description, VAT, cost, margin, price, unit, rubro and brand,
        // with a decimal comma. The creation's price agrees with its other figures: 100 plus 30 %
        // is 130, and 21 % VAT makes 157,3.
        const Entrada entrada = alta ? Entrada{"7790000000707", "Detergente", "21", "100", "30", "157,3", "", "", ""}
                                     : Entrada{"7790000000011", "Yerba mate 1 kg suave", "21", "2000", "30", "3300", "", "Limpieza", ""};
        // Taken anew for each mode, because the creation pass ends with a successful save: the
        // update pass has to be measured against counts that already include that new article.
        const QString antes = Cuentas();
        const QString fila = Fila("1001");
        auto w = Ventana();
        const auto llena = [&] {
            Llena(*w, entrada);
            if (alta) {
                w->Caja("IdRubro")->SetText("4");
                w->TxtDesc[0]->SetText("Limpieza y hogar");   // a rename of rubro 4
            }
        };
        // Error 2627 is SQL Server's duplicate key, so the window words it as a clash with another
        // station, differently for a new article and an existing one. The other two errors are
        // recognised in the message by their number.
        const QString duplicado = alta ? "acaba de ser dado de alta en otro puesto" : "Otro puesto grabó al mismo tiempo";
        // The COMMIT first: it gives the number of statements.
        int sentencias = 0;
        // The statement count survives from one error to the next. Only the very first pass starts
        // with an upper limit of 0; it runs k = 0 alone, and the limit is raised inside that pass,
        // so the loop then goes on to 1.
        for (long nativo : {2627L, 208L, 3709L}) {
            for (int k = 0; k <= sentencias; ++k) {
                SCOPED_TRACE(QString("statement %1, error %2").arg(k).arg(nativo).toStdString());
                // An attempt that began on a closed connection would fail before reaching the
                // armed statement and prove nothing about the transaction.
                if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
                GtestOperator op;
                // The loss is told once, with the save's message; the cashier gives up.
                if (nativo == 3709) op.ExpectMsgBox(ui::vbCancel, "Se perdió la conexión");
                op.ExpectMsgBox(ui::vbOK, nativo == 2627 ? duplicado : QString::number(nativo));
                llena();
                // Armed only after the boxes are filled, so that the fault can meet nothing but
                // what CmdAlta_Click runs.
                ado::testing::Arm(ModGlobal::gDB->gCnn, {k, nativo});
                w->CmdAlta_Click();
                EXPECT_FALSE(ado::testing::Armed(ModGlobal::gDB->gCnn));   // the fault did happen
                // A fault that did not fire must not stay behind, or it would hit the queries of
                // the checks below instead of the save.
                ado::testing::Disarm(ModGlobal::gDB->gCnn);
                // Counted once, from the statements the window kept of its first failed save.
                // Blank entries are left out because they are never sent; counting them would arm
                // a fault at a position no statement reaches.
                if (sentencias == 0)
                    for (const QString& s : w->mSentencias) sentencias += s.trimmed().isEmpty() ? 0 : 1;
                EXPECT_FALSE(w->pAceptar);
                EXPECT_TRUE(w->mHayError);
                // The typed text has to survive a failed save, so that the cashier can press the
                // key again without typing the article anew.
                EXPECT_EQ(w->Caja("Descripcion")->Text(), entrada.descripcion);
                if (nativo == 3709) Conecta();   // the lost connection, opened again
                EXPECT_EQ(Cuentas(), antes);
                EXPECT_EQ(Fila("1001"), fila);
            }
        }
        // Guards the loop itself: if no statement had been counted, only the COMMIT would have
        // been tried and the checks above would pass without touching a single statement.
        EXPECT_GE(sentencias, alta ? 5 : 3);
        GtestOperator op;
        llena();
        w->CmdAlta_Click();
        EXPECT_TRUE(w->pAceptar);
        if (alta) {
            // The snapshot is a list of counts separated by blanks with the articles first, so
            // section 0 is the article count before the save.
            EXPECT_EQ(N("SELECT COUNT(*) FROM V_MA_ARTICULOS"), antes.section(' ', 0, 0).toInt() + 1);
            EXPECT_EQ(N("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = '" + Siguiente() + "'"), 1);
            EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   4'"), "Limpieza y hogar");
            // The update pass types Limpieza as its rubro description, so rubro 4 gets back the
            // name it had before the creation pass renamed it.
            Sql("UPDATE V_TA_RUBROS SET DESCRIPCION = 'Limpieza' WHERE IDRUBRO = '   4'");
        } else {
            EXPECT_EQ(T("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + C25("1001") + "'"),
                      "Yerba mate 1 kg suave");
        }
    }
}
#endif

TEST_P(AltaGrabacionTest, ActualizaElArticuloExistente) {
    const QString a1001 = C25("1001");
    const QString donde = "FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + a1001 + "'";
    // The optional step runs after the boxes are filled and before the save, so it can overwrite a
    // box or tick one. The window is handed back because some cases look at its fields after the
    // save.
    const auto guarda = [&](const Entrada& e, const std::function<void(FrmArtAlta&)>& mas = nullptr) {
        auto w = Ventana();
        Llena(*w, e);
        if (mas) mas(*w);
        w->CmdAlta_Click();
        return w;
    };
    {
        SCOPED_TRACE("codes from the descriptions; an empty brand gives no code and no statement");
        GtestOperator op;
        // A wrong list name is planted first; finding Lista general afterwards shows that the
        // update rewrites the name and does not merely leave a good one alone.
        Sql("UPDATE V_MA_PRECIOS SET NOMBRE = 'viejo' WHERE IDARTICULO = '" + a1001 + "'");
        // The box says rubro 9 but the description says Bebidas, and rubro 2 is what gets stored:
        // a description that is found wins over the typed code.
        auto w = guarda({"7790000000011", "Yerba mate 1 kg", "21", "2100", "30", "3600", "Kilogramo", "Bebidas", ""},
                        [](FrmArtAlta& f) { f.Caja("IdRubro")->SetText("9"); });
        ASSERT_TRUE(w->pAceptar);
        EXPECT_EQ(T("SELECT IDRUBRO " + donde), "   2");
        EXPECT_EQ(T("SELECT IDUNIDAD " + donde), "KG  ");
        EXPECT_EQ(T("SELECT IDTIPO " + donde).trimmed(), "");
        for (const QString& s : w->mSentencias) EXPECT_FALSE(s.contains("V_TA_TipoArticulo")) << s.toStdString();
        EXPECT_EQ(T("SELECT NOMBRE FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + a1001 + "'"), "Lista general");
        EXPECT_EQ(V("SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + a1001 + "'").toDouble(), 3600.0);
    }
    {
        SCOPED_TRACE("a missing price row is inserted with CONIVA 1");
        GtestOperator op;
        Sql("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '" + a1001 + "'");
        guarda({"7790000000011", "Yerba mate 1 kg", "21", "2100", "30", "3700"});
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + a1001 + "' AND CONIVA = 1"), 1);
    }
    {
        SCOPED_TRACE("O'Higgins and NULL are stored as typed");
        // The apostrophe would end an SQL literal early if it were not doubled, and the word NULL
        // must arrive as four letters, not as a null. Both the article and its price row carry the
        // description, so both are read.
        for (const QString& d : {QString("Yerba O'Higgins"), QString("NULL")}) {
            GtestOperator op;
            guarda({"7790000000011", d});
            EXPECT_EQ(T("SELECT DESCRIPCION " + donde), d);
            EXPECT_EQ(T("SELECT DESCRIPCIONARTICULO FROM V_MA_PRECIOS WHERE IDARTICULO = '" + a1001 + "'"), d);
        }
    }
    {
        SCOPED_TRACE("CodigoBarraAutomatico gives the internal number as barcode");
        GtestOperator op;
        Config("CodigoBarraAutomatico", "si");
        guarda({"7790000000011", "Yerba mate 1 kg"});
        EXPECT_EQ(T("SELECT CODIGOBARRA " + donde), C25(T("SELECT id " + donde)));
        Config("CodigoBarraAutomatico", "NO");
        // The blocks after this one type 7790000000011 to reach article 1001, so the barcode just
        // replaced by the internal number has to be put back.
        Sql("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '7790000000011' WHERE IDARTICULO = '" + a1001 + "'");
    }
    {
        SCOPED_TRACE("weighable: article 123 gets the barcode 00123");
        GtestOperator op;
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('" + C25("123") + "', 'Salame por kilo')");
        // With no barcode typed, the article is found by its description. The code 123 is first
        // filled with zeros to the five digits of the scale, giving 00123, and that is then padded
        // to the 25 characters of the column.
        auto w = guarda({"", "Salame por kilo"}, [](FrmArtAlta& f) { f.ChkFields[1]->SetValue(1); });
        EXPECT_EQ(T("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + C25("123") + "'"), C25("00123"));
        EXPECT_EQ(w->CodArtNuevo, C25("123"));
    }
    {
        SCOPED_TRACE("retail: the cost also in the supplier class's price");
        GtestOperator op;
        Config("RETAIL", "SI");
        // Class 2 sends the cost of 2222 to PRECIO2, while the sale price of 3600 still goes to
        // PRECIO1.
        Config("ClasePrecioListaProv", "2");
        guarda({"7790000000011", "Yerba mate 1 kg", "21", "2222", "30", "3600"});
        EXPECT_EQ(V("SELECT PRECIO2 " + donde).toDouble(), 2222.0);
        EXPECT_EQ(V("SELECT PRECIO1 " + donde).toDouble(), 3600.0);
    }
    {
        SCOPED_TRACE("retail with both classes 1 is refused by the database");
        const QString fila = Fila("1001");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "264");
        // With both classes 1, cost and sale price aim at PRECIO1 in the same UPDATE. SQL Server
        // refuses a column that is set twice with error 264, and the row must then be exactly as
        // it was.
        Config("ClasePrecioListaProv", "1");
        auto w = guarda({"7790000000011", "Yerba mate otra", "21", "1", "30", "2"});
        EXPECT_FALSE(w->pAceptar);
        EXPECT_EQ(Fila("1001"), fila);
        Config("RETAIL", "NO");
    }
}

// A new article keeps the VAT rate typed for it; a unit description typed in other capitals than
// the stored one finds that unit and leaves its row as it was, on both saves.
TEST_P(AltaGrabacionTest, AlicuotaDelNuevoYUnidadSinRenombrar) {
    struct Caso {
        const char* que;
        Entrada entrada;
        QString codigo, unidad, iva;
    };
    // The order matters: the first case creates the next free code and leaves it there, which is
    // why the second one expects 5003.
    const Caso casos[] = {
        {"creation at 10,5 %, unit typed UNIDAD", {"7790000000714", "Arroz largo fino", "10,5", "800", "30", "1150", "UNIDAD"},
         Siguiente(), "UN  ", "10.5"},
        {"creation at 21 %, unit typed kilogramo", {"7790000000721", "Queso cremoso", "21", "5000", "30", "7865", "kilogramo"},
         C25("5003"), "KG  ", "21"},
        {"update of 1001, unit typed UNIDAD", {"7790000000011", "Yerba mate 1 kg", "21", "2100", "30", "3600", "UNIDAD"},
         C25("1001"), "UN  ", "21"},
    };
    const QString unidades = T("SELECT COUNT(*) FROM V_TA_UNIDAD");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        GtestOperator op;
        auto w = Ventana();
        Llena(*w, c.entrada);
        w->CmdAlta_Click();
        ASSERT_TRUE(w->pAceptar);
        const QString donde = " FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + c.codigo + "'";
        EXPECT_EQ(T("SELECT DESCRIPCION" + donde), c.entrada.descripcion);
        EXPECT_EQ(V("SELECT TASAIVA" + donde).toDouble(), c.iva.toDouble());
        EXPECT_EQ(T("SELECT IDUNIDAD" + donde), c.unidad);
    }
    // Had the typed capitals been taken for a rename, this row would now read UNIDAD. The
    // unchanged count below rules out the other mistake, a second unit added under the typed
    // spelling.
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'UN  '"), "Unidad");
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'KG  '"), "Kilogramo");
    EXPECT_EQ(T("SELECT COUNT(*) FROM V_TA_UNIDAD"), unidades);
}

TEST_P(AltaGrabacionTest, ImagenYReplicaDespuesDeGuardar) {
    // The engine's parameter is part of the folder name, so the run on one engine does not find
    // pictures left by the other. The closing slash is needed because file names are appended
    // directly to this text.
    const QString carpeta = testenv::TempFolder(QString("alta-imagenes-%1").arg(GetParam())) + "/";
    Config("RutaImagenes", carpeta);
    const QString origen = testenv::TempFolder("alta-origen") + "/foto.png";
    QImage imagen(60, 40, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    ASSERT_TRUE(imagen.save(origen));
    std::vector<ModGruposEmp::PedidoReplica> pedidos;
    ModGruposEmp::FijaRegistro([&](const ModGruposEmp::PedidoReplica& p) { pedidos.push_back(p); });
    // Picture and path are set separately because the window acts on the pair: both store the
    // file, a picture without a path removes it, and a path without a picture does nothing.
    const auto guarda = [&](const Entrada& e, bool conImagen, const QString& ruta) {
        auto w = Ventana();
        Llena(*w, e);
        if (conImagen) w->imglogo->SetPicture(QPixmap::fromImage(imagen));
        w->Caja("RutaImagen")->SetText(ruta);
        w->CmdAlta_Click();
        return w->pAceptar;
    };
    {
        SCOPED_TRACE("a picture with its path");
        GtestOperator op;
        ASSERT_TRUE(guarda({"7790000000806", "Té verde"}, true, origen));
        const QString donde = "FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Siguiente() + "'";
        // The file takes the article code without its padding and keeps the extension of the
        // source, so the stored path is not the one typed. A smaller copy goes to each of the
        // folders thumbs0 to thumbs4, as bmp.
        EXPECT_EQ(T("SELECT RUTAIMAGEN " + donde), carpeta + "5002.png");
        EXPECT_EQ(V("SELECT DESDETRIGGER " + donde).toInt(), 1);
        EXPECT_TRUE(QFile::exists(carpeta + "5002.png"));
        for (int t = 0; t < 5; ++t) EXPECT_TRUE(QFile::exists(QString("%1thumbs%2/5002.bmp").arg(carpeta).arg(t))) << t;
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].Tabla, "V_MA_ARTICULOS");
        EXPECT_EQ(pedidos[0].Operacion, 2);
        EXPECT_EQ(pedidos[0].Claves.value(0), "'" + Siguiente() + "'");
    }
    {
        SCOPED_TRACE("a picture shown with no path removes the code's files and nothing else");
        GtestOperator op;
        QFile(carpeta + "5002.png").copy(carpeta + "5002.jpg");
        // 50020 begins with 5002 but is another code. This copy would disappear if files were
        // removed by the start of their name rather than by the whole of it.
        QFile(carpeta + "5002.png").copy(carpeta + "50020.jpg");
        ASSERT_TRUE(guarda({"7790000000806", "Té verde"}, true, ""));
        EXPECT_FALSE(QFile::exists(carpeta + "5002.png"));
        EXPECT_FALSE(QFile::exists(carpeta + "5002.jpg"));
        EXPECT_FALSE(QFile::exists(carpeta + "thumbs3/5002.bmp"));
        EXPECT_TRUE(QFile::exists(carpeta + "50020.jpg"));
        EXPECT_EQ(pedidos.size(), 2u);
    }
    {
        SCOPED_TRACE("no picture: no picture step and no request");
        GtestOperator op;
        ASSERT_TRUE(guarda({"7790000000806", "Té verde"}, false, origen));
        EXPECT_EQ(pedidos.size(), 2u);
    }
    {
        SCOPED_TRACE("an unsafe code touches no file");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "El código ../4005 no sirve como nombre de archivo: la imagen no se guardó.");
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION) VALUES ('" + C25("../4005") +
            "', '7790000000813', 'Peligroso')");
        // What the code would name outside the folder.
        const QString fuera = QDir::cleanPath(carpeta + "../4005.png");
        // QFile::copy does not overwrite, so a file left by an earlier run would make the next
        // line fail.
        QFile::remove(fuera);
        ASSERT_TRUE(QFile(origen).copy(fuera));
        ASSERT_TRUE(guarda({"7790000000813", "Peligroso"}, true, ""));
        EXPECT_TRUE(QFile::exists(fuera));
        // Only the file work is skipped for such a code: the save is accepted and its replication
        // request still goes out.
        EXPECT_EQ(pedidos.size(), 3u);
    }
    // The recorder writes into pedidos, which is local to this test, so it is taken down before
    // the vector goes away.
    ModGruposEmp::FijaRegistro(nullptr);
}

TEST_P(AltaGrabacionTest, ReplicaNombraElSitioQueNoLaRecibio) {
    const auto pide = [] {
        // The parameters take variables, not literals, so even the unused keys need a named empty
        // string.
        QString tabla = "V_MA_ARTICULOS", clave = "'" + C25("1001") + "'", vacio, condicion;
        long operacion = 2;
        ModGruposEmp::ReplicaCambioEnGrupo(tabla, operacion, clave, vacio, vacio, vacio, vacio, vacio, condicion, "", false);
    };
    Sql("DELETE FROM AUX_ERR");
    {
        GtestOperator op;   // the demo belongs to no group
        pide();
    }
    EXPECT_EQ(N("SELECT COUNT(*) FROM AUX_ERR"), 0);
    // From here on there is one site to replicate to, and its server cannot be reached. The
    // message has to name the site by its description, and the failure leaves one row in AUX_ERR.
    Sql("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, INTERNET, BAJA) VALUES ('0631', 'Sucursal Norte', "
        "'norte', 'ventas', 0, 0)");
    {
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "La réplica de V_MA_ARTICULOS '1001' no llegó a:\r\nSucursal Norte: no se pudo conectar");
        pide();
    }
    EXPECT_EQ(N("SELECT COUNT(*) FROM AUX_ERR"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AltaGrabacionTest, ::testing::Bool(), testdb::NombreMotor);

// Two stations creating at the same moment: the other station's article or rubro, inserted in a
// transaction still open, is committed while the window's save waits for it.
class AltaDosEstacionesTest : public TwoStationTest {
protected:
    static QVariant V(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql); }
    static QString C25(const QString& c) { return UtilTexto().Rellena(c, 25); }
    // Commits on the second connection 300 ms later, while the calling thread is already inside
    // the save and held by the open insert. The caller must join the thread before using that
    // connection again, and before passing the same thread object in a second time.
    void ConfirmaLuego(std::thread& t) {
        t = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            segunda->Execute("COMMIT TRANSACTION");
        });
    }
};

TEST_P(AltaDosEstacionesTest, ElMismoCodigoEnDosPuestos) {
    ModGlobal::gPcUsuario = "PUESTO1|CAJERO";
    // BEGIN without COMMIT keeps the inserted 5002 locked and uncommitted. The empty list means
    // that the insert raised no native error.
    ASSERT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\nINSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION) "
                                "VALUES ('" + C25("5002") + "', '7790000000905', 'Del otro puesto')"),
              QList<long>{});
    GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "El código 5002 acaba de ser dado de alta en otro puesto. No se grabó nada: pulse F2 "
                              "nuevamente para grabar el artículo con el código siguiente.");
    FrmArtAlta w;
    w.Form_Load();
    w.Caja("Codigo")->SetText("7790000000912");
    w.Caja("Descripcion")->SetText("Del window");
    w.Caja("Precio")->SetText("10");
    std::thread otra;
    ConfirmaLuego(otra);
    w.CmdAlta_Click();
    otra.join();
    EXPECT_FALSE(w.pAceptar);
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Del window'").toInt(), 0);
    // The other station inserted only the article row, so a price row for 5002 could only come
    // from the refused save.
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = '" + C25("5002") + "'").toInt(), 0);
    // The boxes are untouched since the refusal. The other station's 5002 is now committed, so the
    // same click moves on to 5003.
    w.CmdAlta_Click();
    EXPECT_TRUE(w.pAceptar);
    EXPECT_EQ(w.CodArtNuevo, C25("5003"));
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('" + C25("5002") + "', '" + C25("5003") + "')").toInt(), 2);
    EXPECT_EQ(V("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = '" + C25("5003") + "'").toInt(), 1);

    // The same race on a rubro code.
    ASSERT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\nINSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES (' 005', 'Del otro puesto')"),
              QList<long>{});
    w.Caja("Codigo")->SetText("7790000000929");
    w.Caja("Descripcion")->SetText("Pizza congelada");
    w.TxtDesc[0]->SetText("Congelados");
    ConfirmaLuego(otra);
    w.CmdAlta_Click();
    otra.join();
    // A clash on the article code stops the save with a message, but here no further box is
    // expected: the save moves to the next rubro code, 006, by itself, and the other station's 005
    // keeps its own description.
    EXPECT_TRUE(w.pAceptar);
    EXPECT_EQ(V("SELECT IDRUBRO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Pizza congelada'").toString(), " 006");
    EXPECT_EQ(V("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 006'").toString(), "Congelados");
    EXPECT_EQ(V("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 005'").toString(), "Del otro puesto");
    w.Form_Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, AltaDosEstacionesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace altatest
