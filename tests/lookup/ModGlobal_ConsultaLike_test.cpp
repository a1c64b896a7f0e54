// LIKE searches: the select composed for each kind of table (a table of cases over the default
// masks), the mask's default condition and the cattle-lot masks, and runs for customers by part
// of the name and by document on a small database.
#include "ConsultasFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "lookup/ModGlobal_ConsultasLen.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <QFile>
#include <QFileInfo>

namespace {

using ModGlobal::ArmaConsultaLike;
using ModGlobal::PedidoLike;

// One row of the table: the first five fields are copied into a PedidoLike, the last two are the
// expected Sql and CampoDevuelto. Both are empty for a table that has no mask.
struct CasoLike {
    const char* tabla;
    const char* texto;
    const char* condicion;
    bool porCodigo;
    bool contiene;   // UsaConsultaLIKE
    const char* sql;
    // The column whose value the search hands back. It need not be in the select list:
    // MA_CONTACTOS answers with idContacto, which its select does not show. V_TA_VENDEDORES
    // answers with NOMBRE although IDVENDEDOR is listed too.
    const char* clave;
};

// Only the text of the select is checked here, no database is opened. An apostrophe in the typed
// text is doubled, but _ and % go through as wildcards, so o'c_% becomes '%o''c_%%'. Every
// comparison is exact, so a changed blank or letter case in the composed SQL fails the row.
TEST(ConsultaLike, ArmaLaConsultaDeCadaClase) {
    const QString mascaras = testenv::TempFolder("like-masks") + "/consultas.vqd";
    // The select lists come from this file, so it must be written before the first request.
    // Changing a default mask changes the expected SQL of its table below.
    ModGlobal::CargaMascarasDefault(mascaras);
    // Rows of the same table differ in one rule at a time. For article descriptions, contiene
    // turns torn 3/8 into '%torn%3/8%', with the blank as a wildcard, while without it the pattern
    // is the prefix 'torn 3/8%'. In the search by code the blank stays, as in '%10 0%'. For
    // suppliers, Dada_De_Baja = 0 appears when the row brings no condition and is absent when it
    // brings IVA = 1; for customers it appears in both cases.
    const CasoLike casos[] = {
        {"VT_CLIENTES", " per ", "", false, false,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock) WHERE (RAZON_SOCIAL LIKE '%per%' "
         "OR NUMERO_DOCUMENTO LIKE '%per%') AND Dada_De_Baja = 0",
         "CODIGO"},
        {"VT_ClientesVs", "o'c_%", "IVA = 1", false, false,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_ClientesVs with(nolock) WHERE (RAZON_SOCIAL LIKE "
         "'%o''c_%%' OR NUMERO_DOCUMENTO LIKE '%o''c_%%') AND IVA = 1 and Dada_De_Baja = 0",
         "CODIGO"},
        {"VT_CLIENTES", "", "", false, false,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES with(nolock) WHERE Dada_De_Baja = 0", "CODIGO"},
        {"VT_PROVEEDORES", "may", "IVA = 1", false, false,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE RAZON_SOCIAL LIKE '%may%' AND IVA = 1",
         "CODIGO"},
        {"vt_proveedores", "", "", false, false,
         "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE Dada_De_Baja = 0", "CODIGO"},
        {"V_MA_ARTICULOS", "torn 3/8", "", false, true,
         "SELECT TOP 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE "
         "V_MA_ARTICULOS.DESCRIPCION LIKE '%torn%3/8%'",
         "IDARTICULO"},
        {"V_MA_ARTICULOS", "torn 3/8", "SUSPENDIDO = 0", false, false,
         "SELECT TOP 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE "
         "V_MA_ARTICULOS.DESCRIPCION LIKE 'torn 3/8%' AND SUSPENDIDO = 0",
         "IDARTICULO"},
        {"V_MA_ARTICULOS", "10 0", "IDTIPO = '1'", true, true,
         "SELECT TOP 1000 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE "
         "IdArticulo LIKE '%10 0%' AND SUSPENDIDO = 0",
         "IDARTICULO"},
        {"STK_MA_ARTICULOS", "", "", false, false,
         "SELECT TOP 1000 STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito FROM STK_MA_ARTICULOS "
         "with(nolock)",
         "IDARTICULO"},
        {"MA_CONTACTOS", "lu", "", false, false,
         "SELECT TOP 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS with(nolock) WHERE "
         "Nombre_y_Apellido LIKE '%lu%'",
         "idContacto"},
        {"MAPINFO_LOCALIDADES", "san", "", false, false,
         "SELECT TOP 1000 LOCALIDAD, PARTIDO, Cod_postal FROM MAPINFO_LOCALIDADES with(nolock) WHERE LOCALIDAD LIKE "
         "'%san%'",
         "LOCALIDAD"},
        {"V_MA_EMAIL", "", "ACTIVO = 1", false, false,
         "SELECT TOP 1000 Evento FROM V_MA_EMAIL with(nolock) WHERE ACTIVO = 1", "EVENTO"},
        {"V_TA_VENDEDORES", "ju", "", false, false,
         "SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES with(nolock) WHERE NOMBRE LIKE '%ju%'", "NOMBRE"},
        {"MA_DESTINATARIOS", "ro", "CLIENTE = 'C1'", false, false,
         "SELECT Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id FROM ma_destinatarios WHERE Nombre LIKE '%ro%' AND "
         "CLIENTE = 'C1'",
         "ID"},
        {"V_TA_SIN_MASCARA", "x", "", false, false, "", ""},
    };
    // A new PedidoLike for each row keeps the flags of one case from leaking into the next.
    for (const CasoLike& c : casos) {
        PedidoLike p;
        p.Tabla = c.tabla;
        p.Texto = c.texto;
        p.Condicion = c.condicion;
        p.BuscaPorCodigo = c.porCodigo;
        p.UsaConsultaLike = c.contiene;
        // The limit travels as text and ends up after TOP. The MA_DESTINATARIOS select is the
        // exception in the table: it has neither TOP nor the nolock hint.
        p.Limite = "1000";
        p.RutaMascaras = mascaras;
        const ModGlobal::ConsultaLikeArmada a = ArmaConsultaLike(p);
        // EXPECT and not ASSERT, so one wrong row does not hide the others; the table and text in
        // the message tell apart rows that share a table.
        EXPECT_EQ(a.Sql, c.sql) << c.tabla << " / " << c.texto;
        EXPECT_EQ(a.CampoDevuelto, c.clave) << c.tabla;
    }
}

// One request is reused and altered step by step, so each block starts from the fields the
// previous one left, until the request is reset for the customer case.
TEST(ConsultaLike, ArticulosPreciosImagenRechazoYSinMascara) {
    const QString carpeta = testenv::TempFolder("like-masks2");
    const QString mascaras = carpeta + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(mascaras);
    PedidoLike p;
    p.Tabla = "V_MA_ARTICULOS";
    p.Texto = "100";
    // UsaConsultaLike stays at its default here, and the code is searched as a prefix, '100%'. The
    // table above shows the same search with the flag set, which puts a wildcard on both sides.
    p.BuscaPorCodigo = true;
    p.Limite = "50";
    // Adds RutaImagen after the columns of the mask.
    p.ConImagen = true;
    // This is the one field that names V_MA_Precios, so it is what brings the outer join into the
    // select.
    p.Condicion = "V_MA_Precios.IdLista = '   1'";
    p.RutaMascaras = mascaras;
    // With the price list joined, the code column is the article's (both tables have one).
    EXPECT_EQ(ArmaConsultaLike(p).Sql,
              "SELECT TOP 50 V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO,RutaImagen FROM V_MA_ARTICULOS "
              "with(nolock) LEFT OUTER JOIN V_MA_Precios ON V_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo WHERE "
              "V_MA_ARTICULOS.IdArticulo LIKE '100%' AND SUSPENDIDO = 0");

    // Blanks alone count as no key. Together with ExigeClave the request is refused: no SQL, a
    // notice for the operator and no value to return.
    p.Texto = "   ";
    p.ExigeClave = true;
    const ModGlobal::ConsultaLikeArmada rechazo = ArmaConsultaLike(p);
    EXPECT_TRUE(rechazo.Sql.isEmpty());
    EXPECT_TRUE(rechazo.Aviso.startsWith("Atención, por la gran cantidad de Artículos"));
    EXPECT_FALSE(rechazo.DevuelveValor);

    // No customer mask: the notice, then every column only to browse.
    const QString vacio = carpeta + "/vacio.vqd";
    // Opening for writing and closing at once leaves a file of zero bytes, which holds no mask for
    // any table.
    QFile f(vacio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Starts again from defaults; otherwise ExigeClave, the image flag and the price condition
    // would still apply.
    p = PedidoLike();
    p.Tabla = "VT_CLIENTES";
    p.Texto = "x";
    p.Limite = "7";
    p.RutaMascaras = vacio;
    const ModGlobal::ConsultaLikeArmada todas = ArmaConsultaLike(p);
    EXPECT_EQ(todas.Aviso, "No hay seleccionados campos personalizados para la consulta de Clientes");
    // Without a mask there is no known column to filter on, so neither the typed x nor the
    // Dada_De_Baja condition reaches the select; only the limit does.
    EXPECT_EQ(todas.Sql, "SELECT TOP 7 * FROM VT_CLIENTES with(nolock)");
    EXPECT_FALSE(todas.DevuelveValor);

    // An article search with a text but no article mask has no column to search in.
    p.Tabla = "V_MA_ARTICULOS";
    // The request still carries the text x and the empty mask file; only the table has changed.
    // Unlike customers, this case raises an error instead of falling back to every column.
    EXPECT_THROW(ArmaConsultaLike(p), vb::VbError);
}

// The first argument is the caller's condition and the second the mask's, yet the mask's comes out
// in front. The joining word is added only when both are present, so an empty side never leaves a
// dangling "and".
TEST(ConsultaLike, CondicionDeLaMascaraVaPrimero) {
    EXPECT_EQ(ModGlobal::UneCondicionMascara("", "A = 1"), "A = 1");
    EXPECT_EQ(ModGlobal::UneCondicionMascara("B = 2", "A = 1"), "A = 1 and B = 2");
    EXPECT_EQ(ModGlobal::UneCondicionMascara("B = 2", ""), "B = 2");
}

// Runs the whole search, from SubConsultaLike through the list dialog to the returned value, on
// the database and mask file that the base fixture prepares.
class SubConsultaLikeTest : public consultastest::ConsultasDbTest {
protected:
    void SetUp() override {
        ConsultasDbTest::SetUp();
        // Set after the base SetUp. A search whose text equals this title, in any letter case,
        // lists the customers without filtering by name.
        ModGlobal::gTituloClientes = "CLIENTES VARIOS";
    }
    static QStringList Razones(const Lib_FrmCons3& d) {
        QStringList t;
        // Rows and columns of the list count from 1; column 1 is the first column of the mask, the
        // customer's name.
        for (int i = 1; i <= d.ListView1().Count(); ++i) t << d.ListView1().Cell(i, 1);
        return t;
    }
    // Runs a customer search, checks the listed names and chooses the first row (when any).
    QString Busca(const QString& texto, const QStringList& esperados) {
        // The dialog is modal, so its handler has to be registered before the search starts. It
        // runs inside the SubConsultaLike call, while the locals it captures by reference are
        // still alive.
        testenv::GtestOperator op;
        op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(w);
            EXPECT_EQ(Razones(d), esperados) << texto.left(40).toStdString();
            // With an empty list nothing is selected but the dialog is accepted all the same,
            // which is how the no-match case gets its empty result.
            if (d.ListView1().Count() > 0) d.ListView1().SetSelected(1);
            d.CmdAceptar_Click();
            return d.result();
        });
        QString tabla = "VT_CLIENTES";
        QString t = texto;
        // A marker that no search returns: getting "" back proves that the value was cleared and
        // not merely left alone.
        QString valor = "sin tocar";
        ModGlobal::SubConsultaLike(tabla, t, valor);
        EXPECT_EQ(tabla, "VT_CLIENTES");
        return valor;
    }
};

TEST_F(SubConsultaLikeTest, ClientesPorNombreDocumentoApostrofeYTitulo) {
    EXPECT_EQ(Busca("pere", {"Perez Juan"}), "C1");                // dada de baja and suppliers left out
    EXPECT_EQ(Busca("3333", {"O'Connor Pedro"}), "C3");            // by document
    EXPECT_EQ(Busca("o'con", {"O'Connor Pedro"}), "C3");
    EXPECT_EQ(Busca("g_mez", {"Gomez Ana"}), "C2");                // the operator's wildcard works
    // This is gTituloClientes in lower case. None of the three names contains the text, so a plain
    // LIKE would list nothing. The rows come sorted by name, so the first one is Gomez Ana, C2.
    EXPECT_EQ(Busca("clientes varios", {"Gomez Ana", "O'Connor Pedro", "Perez Juan"}), "C2");
    EXPECT_EQ(Busca(QString(5000, u'z'), {}), "");                 // a very long text finds nothing
}

// Two searches in a row on a table that the default masks do not cover: the first has to add its
// mask, the second has to find it there.
TEST_F(SubConsultaLikeTest, LimiteDelAjusteYMascaraDeTropaAgregadaUnaVez) {
    ModGlobal::gDB->gCnn.Execute(
        testdb::Configuracion("TopConsArt", "2", testdb::Escritura::TalCual) +
        "DROP TABLE V_MV_TROPA\n"   // the cattle-lot columns of the mask, not the schema's
        "CREATE TABLE v_mv_tropa (FechaDte datetime NULL, Dte varchar(20) NOT NULL, IdTropa int NULL, Patente "
        "varchar(10) NULL, Chofer varchar(30) NULL, NroGuia varchar(10) NULL, CuitVendedor varchar(13) NULL)\n"
        "INSERT INTO v_mv_tropa (Dte, IdTropa) VALUES ('A1-77', 5)\n"
        "INSERT INTO v_mv_tropa (Dte, IdTropa) VALUES ('B2-10', 6)");
    const QString anchos = ModGlobal::CarpetaAnchos() + ModGlobal::NombreArchivoAnchos();
    // Removes any earlier width file, so the widths read at the end were written by these
    // searches.
    QFile::remove(anchos);
    for (int vez = 0; vez < 2; ++vez) {
        testenv::GtestOperator op;
        op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(w);
            // TOP 2 comes from the TopConsArt setting stored above. The trailing blank is part of
            // the expected text.
            EXPECT_EQ(d.sql, "SELECT TOP 2 FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor FROM v_mv_tropa "
                             "with(nolock) WHERE DTe LIKE '%a1%' ") << d.sql.toStdString();
            EXPECT_EQ(d.ListView1().Count(), 1);
            d.ListView1().SetSelected(1);
            d.CmdAceptar_Click();
            return d.result();
        });
        QString tabla = "v_mv_tropa";
        QString texto = "a1";
        QString valor;
        ModGlobal::SubConsultaLike(tabla, texto, valor);
        // The returned value is Dte, the second column of the list, not the first one.
        EXPECT_EQ(valor, "A1-77");
        // Added once: eleven default masks and the cattle-lot one.
        EXPECT_EQ(QFileInfo(mascaras).size(), 12 * RegMascaraConsulta::LargoRegistro);
    }
    QFile f(anchos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Seven widths for the seven columns, each closed by a bar. Only this piece is looked for, so
    // other keys in the file do not matter.
    EXPECT_TRUE(f.readAll().contains("1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"));
}

TEST_F(SubConsultaLikeTest, ArticuloSinClaveRechazadoSinLista) {
    ModGlobal::gExigeClaveConsultaLike = true;
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "al menos parte de la clave");
    QString tabla = "STK_MA_ARTICULOS";
    QString texto = " ";
    // A refused search leaves the caller's value as it was, whereas an accepted search without
    // rows sets it to "".
    QString valor = "previo";
    ModGlobal::SubConsultaLike(tabla, texto, valor);
    EXPECT_EQ(valor, "previo");
    EXPECT_EQ(tabla, "STK_MA_ARTICULOS");
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion);
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador");
}

}  // namespace

namespace {

// The dialog returns one joined key, Cliente + Codigo + Sucursal, and the search splits it by
// fixed positions into three results.
TEST_F(SubConsultaLikeTest, DestinatarioSeCortaPorPosicion) {
    // The values are stored with their padding, 4 + 16 + 6 characters. If the blanks were lost,
    // the code would no longer start at position 5 nor the branch at 21.
    ModGlobal::gDB->gCnn.Execute(
        "CREATE TABLE ma_destinatarios (Cliente char(4) NOT NULL, Codigo char(16) NOT NULL, Sucursal char(6) NOT NULL, "
        "Nombre varchar(50) NULL, Domicilio varchar(50) NULL)\n"
        "INSERT INTO ma_destinatarios VALUES ('C7  ', 'DEST-01         ', '000002', 'Rosa Perez', 'Mitre 10')\n"
        "INSERT INTO ma_destinatarios VALUES ('C8  ', 'DEST-02         ', '000001', 'Juan Gomez', 'Roca 5')");
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_EQ(d.ListView1().Count(), 1);
        d.ListView1().SetSelected(1);
        d.CmdAceptar_Click();
        return d.result();
    });
    // dato starts as x so that the last check can tell a cleared argument from an untouched one.
    QString tabla = "MA_DESTINATARIOS", texto = "rosa", valor, condicion, sucursal, dato = "x", cliente;
    ModGlobal::SubConsultaLike(tabla, texto, valor, 0, false, condicion, sucursal, dato, cliente);
    // The 26 characters as stored: customer 1-4, code 5-20, branch 21-26.
    EXPECT_EQ(cliente, "C7");
    // The padding is trimmed only after the cut. The branch stays text, so its leading zeros
    // survive.
    EXPECT_EQ(valor, "DEST-01");
    EXPECT_EQ(sucursal, "000002");
    EXPECT_EQ(dato, "");
}

}  // namespace
