// The data grid control offscreen on both engines: its column lists, its pages reached every
// way against plain offset paging, its properties and layout, and its navigation.
#include "common/ModGlobal_Objetos.h"
#include "controls/FrmCampos.h"
#include "controls/VqDbGrid.h"
#include "data/ModGlobal_Inicio.h"
#include "controls/VqDbGrid_ListaPaginas.h"
#include "data/DB_Dll.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Procedures.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "support/GtestOperator.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "transfer/ModExportarExcel.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>

namespace {

// Exercises a paged data grid against a 25-row table on both database engines. The fixture creates
// the table and points the shared connection in ModGlobal::gDB at the engine under test; Grilla()
// then sets the properties and loads the first page. Tests call the control's event handlers
// directly and read the cells back, with headings in row 0 and row numbers in column 0. Expected
// rows come from plain ORDER BY queries through the fixture. Registro and Teclas record what the
// grid tells its host. Tests outside the fixture use a bare grid without data.
class GrillaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base set-up does not leave this method by itself, and the
        // lines below need an open connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // 25 rows whose names tie and hold NULLs, stored out of their order.
        QString filas;
        // A nullptr becomes a NULL name. Three rows have none, and "Ana" and "ana" together make
        // five ties, so ordering by name alone does not fix the place of each row.
        const char* nombres[] = {"Luna", "ana", nullptr, "Bruno", "Ana", "carla", nullptr, "Luna", "Ñoqui", "Zoe",
                                 "bruno", "Ana", "Dario", nullptr, "luna", "Eva", "Carla", "Ana", "Zoe", "eva",
                                 "Fabio", "Nora", "nora", "Ana", "Oscar"};
        // IDs are given in insertion order while the codes run backwards: i = 0 is ID 1 with code
        // C25, i = 24 is ID 25 with C01. The codes are padded to two digits, so their text order
        // is also their numeric order.
        for (int i = 0; i < 25; ++i)
            filas += QString("INSERT INTO GRILLA (NOMBRE, CODIGO, FECHA, PRECIO) VALUES (%1, 'C%2', '%3/01/2024', %4)\r\n")
                         .arg(nombres[i] ? QString("'%1'").arg(nombres[i]) : QString("NULL"))
                         .arg(25 - i, 2, 10, QChar('0'))
                         .arg(1 + i % 28, 2, 10, QChar('0'))
                         .arg(i * 1.5);
        // The ntext and image columns are there to be left out of the column lists, the view to be
        // used as a source under its own name, and SINID to be a table without an ID.
        cn->Execute("CREATE TABLE GRILLA (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, NOMBRE varchar(30) NULL, "
                    "CODIGO varchar(10) NOT NULL, FECHA datetime NULL, PRECIO numeric(18,4) NULL, NOTAS ntext NULL, "
                    "FOTO image NULL, IMPORTE money NULL)\r\n"
                    "CREATE INDEX IX_GRILLA_NOMBRE ON GRILLA (NOMBRE, ID)\r\n"
                    "CREATE VIEW V_MA_CLIENTES AS SELECT ID, NOMBRE AS Nombre FROM GRILLA\r\n"
                    "CREATE TABLE SINID (NOMBRE varchar(30) NULL)\r\nINSERT INTO SINID (NOMBRE) VALUES ('x')");
        cn->Execute(filas);
        DB_Dll& db = ModGlobal::gDB.Get();
        // The connection object is shared by the whole program, so what an earlier test or engine
        // left open is closed before it is opened again.
        testdb::Cierra(db);
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
    }
    void TearDown() override {
        // The shared connection is closed before the base class takes its own down.
        testdb::Cierra(ModGlobal::gDB.Get());
        EngineTest::TearDown();
    }
    // The keys of the rows in the total order, as plain offset paging reads them.
    QStringList Orden(const QString& orden) { return Column("SELECT ID FROM GRILLA ORDER BY " + orden); }
    // Reads a column as shown on the current page, skipping the heading row. Column 0 holds the
    // row numbers, so the first selected field is column 1.
    static QStringList Columna(const VqDbGrid& g, int col) {
        QStringList out;
        for (int r = 1; r < g.MsFlexGrid->Rows(); ++r) out << g.MsFlexGrid->TextMatrix(r, col);
        return out;
    }
    std::unique_ptr<VqDbGrid> Grilla(const QString& sql, long pagina, const QString& clave = "ID") {
        auto g = std::make_unique<VqDbGrid>();
        g->Setsql(sql);
        g->SetPrimaryKey(clave);
        g->SetPageSize(pagina);
        // The load reads the first page with the source, key and page size in force at that
        // moment, so they are set before it.
        g->LoadVqDBGrid();
        return g;
    }
};

// Keeps the number of each page the grid reports as loaded, in order. An empty list shows that a
// command read nothing.
class Registro : public VqDbGridEventos {
public:
    void PaginaCargada(int32_t& PageNumber) override { paginas << PageNumber; }
    QList<int32_t> paginas;
};

}  // namespace

// Reaches each page by next, by previous and by jumps from both ends, and compares it with a slice
// of the whole ordered list. Ties and nulls across a page border would repeat or lose rows if the
// order were not made unique by the key.
TEST_P(GrillaTest, CadaCaminoAUnaPaginaMuestraLasMismasFilas) {
    // The second column is the order that the pages must follow: the key takes the direction of
    // the name. The OR in the third source would let rows through if a further condition were
    // joined to it without parentheses.
    struct Caso { const char* fuente; const char* orden; } casos[] = {
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY NOMBRE", "NOMBRE, ID"},
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY NOMBRE DESC", "NOMBRE DESC, ID DESC"},
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA WHERE ID > 3 OR NOMBRE IS NULL ORDER BY CODIGO", "CODIGO, ID"},
        {"SELECT ID, NOMBRE FROM GRILLA", "ID"},
    };
    for (const Caso& c : casos) {
        for (long tamanio : {10L, 5L}) {
            SCOPED_TRACE(std::string(c.fuente) + " / " + std::to_string(tamanio));
            // The filter is repeated by hand for the reference query. It keeps 23 rows: IDs 4 to
            // 25, and ID 3 for its null name.
            QString where = QString(c.fuente).contains("WHERE") ? " WHERE ID > 3 OR NOMBRE IS NULL" : "";
            const QStringList todas = Column("SELECT ID FROM GRILLA" + where + " ORDER BY " + c.orden);
            Registro registro;
            auto g = Grilla(c.fuente, tamanio);
            // The host is attached after the load, so the first page is not among the recorded
            // ones.
            g->SetEventos(&registro);
            // Rounded up: 23 rows at 10 a page give (23 + 9) / 10 = 3 pages.
            const int32_t ultima = static_cast<int32_t>((todas.size() + tamanio - 1) / tamanio);
            ASSERT_EQ(g->UltimaPagina(), ultima);
            ASSERT_EQ(g->cboPagSelect->ListCount(), ultima);
            // mid() stops at the end of the list, so for 23 rows page 3 of 10 expects the last
            // three.
            auto esperada = [&](int32_t p) { return todas.mid((p - 1) * tamanio, tamanio); };
            EXPECT_EQ(Columna(*g, 1), esperada(1));
            for (int32_t p = 2; p <= ultima; ++p) {
                g->cmdSiguiente_Click();
                EXPECT_EQ(g->PaginaActual(), p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "next to " << p;
            }
            QStringList union_;
            // Starts where the loop above ended, on the last page, and walks back to the first.
            for (int32_t p = ultima - 1; p >= 1; --p) {
                g->cmdAnterior_Click();
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "previous to " << p;
            }
            for (int32_t p = 1; p <= ultima; ++p) {
                // Going to the end and then to the start before each jump makes the same page be
                // reached from both sides.
                g->cmdUltimo_Click();
                g->CargarPagina(p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "jump from the end to " << p;
                union_ << Columna(*g, 1);
                g->cmdPrimero_Click();
                EXPECT_EQ(Columna(*g, 1), esperada(1));
                g->CargarPagina(p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "jump from the start to " << p;
            }
            // The pages put together must give the whole list, with no row missing or shown twice.
            EXPECT_EQ(union_, todas);
            EXPECT_FALSE(registro.paginas.isEmpty());
        }
    }
}

TEST_P(GrillaTest, PaginasNumeradasYTamanioNuevoSinContar) {
    auto g = Grilla("SELECT ID, NOMBRE FROM GRILLA ORDER BY NOMBRE", 10);
    EXPECT_EQ(g->cboPagSelect->List(0), "1");
    EXPECT_EQ(g->cboPagSelect->List(2), "3");
    g->cmdUltimo_Click();
    EXPECT_EQ(g->PaginaActual(), 3);
    // Numbering runs on through the pages: page 3 of 10 starts at (3 - 1) * 10 + 1 = 21.
    EXPECT_EQ(Columna(*g, 0), QStringList({"21", "22", "23", "24", "25"}));
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        3 de 3");
    // A new row is not counted: growing the page size recounts nothing.
    cn->Execute("INSERT INTO GRILLA (NOMBRE, CODIGO) VALUES ('Zzz', 'C99')");
    g->CboRegistros->setEditText("20");
    // The key handlers take the code by reference and may change it, so a variable is needed.
    int enter = ui::vbKeyReturn;
    g->CboRegistros_KeyDown(enter, 0);
    // Row 21 was the first on screen, and with 20 rows a page it is the first of page 2.
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->UltimaPagina(), 2);
    // The table now has 26 rows; the total from the first load is kept.
    EXPECT_EQ(g->mTotalRegistros, 25);
    EXPECT_EQ(Columna(*g, 0).first(), "21");
}

TEST_P(GrillaTest, SinFilasJoinProcedimientoYColumnaQueFalta) {
    {
        // An empty result still gives one page, the headings and one blank row, so the grid has
        // two rows in all.
        auto g = Grilla("SELECT ID, NOMBRE FROM GRILLA WHERE ID < 0", 10);
        EXPECT_EQ(g->cboPagSelect->ListCount(), 1);
        EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 1");
        EXPECT_EQ(g->MsFlexGrid->Rows(), 2);
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 1), "ID");
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "NOMBRE");
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 1), "");
    }
    {
        // A source with a join gets no column choice and no sort buttons, but it is still paged by
        // its own order. The codes differ from row to row, so the comparison by code is exact.
        auto g = Grilla("SELECT a.ID, b.CODIGO FROM GRILLA a join GRILLA b on a.ID = b.ID ORDER BY b.CODIGO", 10);
        EXPECT_FALSE(g->Columnas());
        EXPECT_TRUE(g->OcultarOrdenar());
        EXPECT_TRUE(g->ImgOrdenAsc->isHidden());
        EXPECT_EQ(g->UltimaPagina(), 3);
        const QStringList codigos = Column("SELECT CODIGO FROM GRILLA ORDER BY CODIGO");
        EXPECT_EQ(Columna(*g, 2), codigos.mid(0, 10));
        g->cmdSiguiente_Click();
        EXPECT_EQ(Columna(*g, 2), codigos.mid(10, 10));
        g->cmdUltimo_Click();
        EXPECT_EQ(Columna(*g, 2), codigos.mid(20, 5));
    }
    {
        // The procedure is run once and its rows are kept: next, last and previous go to pages 2,
        // 3 and 2 without calling it again.
        int llamadas = 0;
        ado::RegisterProcedure("kr_grilla_prueba", [&llamadas](ado::Connection& c, const ado::ProcedureArgs&) {
            ++llamadas;
            return c.Execute("SELECT ID, CODIGO FROM GRILLA ORDER BY ID");
        });
        auto g = Grilla("exec kr_grilla_prueba", 10);
        g->cmdSiguiente_Click();
        g->cmdUltimo_Click();
        g->cmdAnterior_Click();
        EXPECT_EQ(llamadas, 1);
        EXPECT_EQ(g->EjecucionesProcedimiento(), 1);
        EXPECT_EQ(Columna(*g, 1), Column("SELECT ID FROM GRILLA ORDER BY ID").mid(10, 10));
        // The registered function holds a reference to the local counter, so it is taken out
        // before the counter goes out of scope.
        ado::UnregisterProcedure("kr_grilla_prueba");
    }
    {
        // A listed column the table lacks: the data layer reports it, the source is paged whole.
        testenv::GtestOperator op;
        // The answer is queued before the load, because the error dialog comes up during it.
        op.ExpectErrorDialog(ui::vbIgnore);
        auto g = std::make_unique<VqDbGrid>();
        g->Setsql("SELECT * FROM GRILLA ORDER BY CODIGO");
        g->SetPageSize(10);
        g->SetCamposSel("[ID], [NOEXISTE]");
        g->LoadVqDBGrid();
        EXPECT_EQ(g->UltimaPagina(), 3);
        // With the column choice dropped, the source's own columns are shown, and the code is the
        // third of them.
        EXPECT_EQ(Columna(*g, 3), Column("SELECT CODIGO FROM GRILLA ORDER BY CODIGO").mid(0, 10));
    }
}

TEST_P(GrillaTest, ListasDeColumnas) {
    VqDbGrid g;
    g.Setsql("SELECT * FROM GRILLA");
    g.CargarCampos();
    // The columns are learned from a query for a single row rather than from the full source.
    EXPECT_EQ(g.UltimaConsulta(), "SELECT TOP 1 * FROM GRILLA ");
    // The comma between precision and scale is held in the list as this character, while those in
    // CONVERT(NVARCHAR,[FECHA],103) stay commas. Code that sends or splits the list has to allow
    // for both.
    const QString coma(QChar(0x00E2));
    EXPECT_EQ(g.Campos(), "[ID], [NOMBRE], [CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], CONVERT(Decimal(10" + coma +
                              "2),[PRECIO]) AS [PRECIO], CONVERT(Decimal(10" + coma + "2),[IMPORTE]) AS [IMPORTE]");
    // The same columns by plain name, without the conversions; the ntext and image fields are in
    // neither list.
    EXPECT_EQ(g.mCamposTodos, "[ID], [NOMBRE], [CODIGO],[FECHA],[PRECIO],[IMPORTE]");
    // Positions count from 0 and stand between bars: ID 0, NOMBRE 1, CODIGO 2, FECHA 3.
    EXPECT_EQ(g.mColumnasFecha, "|3|");
    QStringList campos;
    for (int i = 0; i < g.CboFiltroCampo->ListCount(); ++i) campos << g.CboFiltroCampo->List(i);
    EXPECT_EQ(campos, QStringList({"Todos", "ID", "NOMBRE", "CODIGO", "FECHA", "PRECIO", "IMPORTE"}));

    VqDbGrid alias;
    alias.Setsql("SELECT DISTINCT PRECIO AS PRECIO2, ID FROM GRILLA");
    alias.CargarCampos();
    // TOP has to follow DISTINCT in SQL, so the row limit goes in behind it.
    EXPECT_EQ(alias.UltimaConsulta(), "SELECT DISTINCT TOP 1 PRECIO AS PRECIO2, ID FROM GRILLA ");
    EXPECT_EQ(alias.Campos(), "[PRECIO2], [ID]");

    VqDbGrid top;
    top.Setsql("SELECT TOP 5 ID, NOMBRE FROM GRILLA Order by NOMBRE");
    top.CargarCampos();
    // A source that already has a TOP is sent with its own limit and order.
    EXPECT_EQ(top.UltimaConsulta(), "SELECT TOP 5 ID, NOMBRE FROM GRILLA Order by NOMBRE ");

    VqDbGrid sinId;
    sinId.Setsql("SELECT NOMBRE FROM SINID");
    sinId.SetPrimaryKey("");
    sinId.CargarCampos();
    EXPECT_EQ(sinId.Campos(), "[NOMBRE], ID");
    EXPECT_EQ(sinId.mCamposTodos, "[NOMBRE], ID");

    // The page shows the dates converted and the amounts with two decimals.
    auto g2 = Grilla("SELECT ID, FECHA, PRECIO FROM GRILLA ORDER BY ID", 10);
    // Row 2 comes from the insert with i = 1: day 02 and a price of 1 * 1.5, shown with a decimal
    // comma.
    EXPECT_EQ(g2->MsFlexGrid->TextMatrix(2, 2), "02/01/2024");
    EXPECT_EQ(g2->MsFlexGrid->TextMatrix(2, 3), "1,5");
}

TEST(VqDbGrid, AnchosBandasYNumeracion) {
    VqDbGrid g;
    ui::GridModel& m = *g.MsFlexGrid;
    m.SetCols(3);
    m.SetRows(8);
    m.SetTextMatrix(1, 1, QString(19, 'W'));
    m.SetTextMatrix(1, 2, QString(20, 'W'));
    g.AjustarColumnas();
    // The text of 19 letters gets the wider column and the one of 20 the narrower, so beyond that
    // length the width no longer follows the text.
    EXPECT_GT(m.ColWidth(1), m.ColWidth(2));
    g.pColorIntercalado = true;
    g.SetPageSize(20);
    // Page 3 of 20 starts at (3 - 1) * 20 + 1 = 41, so the seventh row is 47.
    g.mPaginaActual = 3;
    g.AsignarOrdinal();
    EXPECT_EQ(m.TextMatrix(1, 0), "41");
    EXPECT_EQ(m.TextMatrix(7, 0), "47");
    const long boton = ui::ToVbColor(g.palette().color(QPalette::Button));
    // Even rows take the button colour and odd ones do not; the numbering column is left out of
    // the banding.
    for (int r = 1; r < 8; ++r) EXPECT_EQ(m.CellBackColorAt(r, 1) == boton, r % 2 == 0) << r;
    EXPECT_NE(m.CellBackColorAt(2, 0), boton);
}

TEST(VqDbGrid, PropiedadesYDisposicion) {
    VqDbGrid g;
    EXPECT_EQ(g.PageSize(), 4000);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.UltimaPagina(), 0);
    EXPECT_EQ(g.Find(), 2);
    // Find is 2 from the start, but no menu entry carries the mark until SetFind is called.
    for (QAction* a : g.MenuBuscar->actions()) EXPECT_FALSE(a->text().contains("»"));
    g.Setsql("SELECT * FROM T");
    // Setsql adds a blank at the end; the same property read through LeePropiedades further down
    // stays as given.
    EXPECT_EQ(g.sql(), "SELECT * FROM T ");
    g.SetFind(1);
    EXPECT_EQ(g.MenuBuscar->actions()[0]->text(), "» Buscar en Página Actual");
    EXPECT_EQ(g.MenuBuscar->actions()[1]->text(), "Buscar en todas las Páginas");
    g.SetFind(2);
    EXPECT_EQ(g.MenuBuscar->actions()[0]->text(), "Buscar en Página Actual");
    EXPECT_EQ(g.MenuBuscar->actions()[1]->text(), "» Buscar en todas las Páginas");
    QStringList avisos;
    // Connected after the calls above, so only a notice from SetOrder could reach the list.
    QObject::connect(&g, &VqDbGrid::PropiedadCambiada, [&](const QString& k) { avisos << k; });
    try {
        g.SetOrder(3);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 35600);
    }
    // The error comes after the value has been stored and before any notice is sent.
    EXPECT_EQ(g.Order(), 3);
    EXPECT_TRUE(avisos.isEmpty());

    VqDbGrid leido;
    leido.LeePropiedades({{"SQL", "SELECT 1"}, {"Find", 1}});
    // A property missing from the map gets the default of the reader, 5, not the 4000 of a new
    // control.
    EXPECT_EQ(leido.PageSize(), 5);
    EXPECT_TRUE(leido.AnchoColFijo());
    EXPECT_EQ(leido.sql(), "SELECT 1");
    EXPECT_TRUE(leido.MenuBuscar->actions()[0]->text().startsWith("» "));
    const QVariantMap guardado = leido.GrabaPropiedades();
    EXPECT_EQ(guardado.value("Find").toInt(), 1);
    // Order is not written among the saved properties of this grid.
    EXPECT_FALSE(guardado.contains("Order"));
    EXPECT_EQ(guardado.value("SQL").toString(), "SELECT 1");

    VqDbGrid d;
    // Height and width come first. The grid takes the width less 100: 9030 - 100 = 8930.
    d.Distribuye(5370, 9030, 255);
    EXPECT_EQ(d.Lugares().GridHeight, 4115);
    EXPECT_EQ(d.Lugares().GridWidth, 8930);
    EXPECT_EQ(d.Lugares().ComandosTop, 4515);
    d.SetAlignCommandBar(1);
    // The new alignment shows in the positions once the layout is worked out again: the command
    // bar moves to the top and the grid starts below it at 600.
    d.Distribuye(5370, 9030, 255);
    EXPECT_EQ(d.Lugares().ComandosTop, 0);
    EXPECT_EQ(d.Lugares().GridTop, 600);
    VqDbGrid quieto;
    // With alignments outside the known values, the grid height and the command bar do not follow
    // the new size, while the positions of Pbar and Cancel still do: 12000 - 1320 - 100 = 10580
    // for the first.
    quieto.SetAlignCommandBar(7);
    quieto.SetAlignFilterBar(-1);
    quieto.Distribuye(8000, 12000, 255);
    EXPECT_EQ(quieto.Lugares().GridHeight, 4095);
    EXPECT_EQ(quieto.Lugares().ComandosTop, 4530);
    EXPECT_EQ(quieto.Lugares().PbarTop, 8000 - 255 + 60);
    EXPECT_EQ(quieto.Lugares().PbarLeft, 12000 - 1320 - 100);
    EXPECT_EQ(quieto.Lugares().CancelLeft, 12000 - 1320 - 100 - 1420);
}

TEST_P(GrillaTest, NavegacionEnLosBordesYTamanioEscrito) {
    testenv::GtestOperator op;
    auto g = Grilla("SELECT * FROM V_MA_CLIENTES ORDER BY Nombre", 10);
    EXPECT_EQ(g->mTabla, "V_MA_CLIENTES");
    // The three null names come first and show as blanks; among the five rows named Ana, the
    // lowest ID is the one written "ana".
    EXPECT_EQ(Columna(*g, 2).mid(0, 4), QStringList({"", "", "", "ana"}));
    auto t = Grilla("SELECT ID FROM GRILLA where ID = 1", 10);
    EXPECT_EQ(t->mTabla, "GRILLA");
    EXPECT_EQ(Columna(*t, 1), QStringList({"1"}));

    Registro registro;
    auto n = Grilla("SELECT ID, NOMBRE FROM GRILLA", 10);
    n->SetEventos(&registro);
    // Already on page 1, so neither command reads anything.
    n->cmdPrimero_Click();
    n->cmdAnterior_Click();
    EXPECT_TRUE(registro.paginas.isEmpty());
    n->cmdUltimo_Click();
    EXPECT_EQ(registro.paginas, QList<int32_t>({3}));
    // On the last page, next and last read nothing either, and the list still holds the single
    // jump to 3.
    n->cmdSiguiente_Click();
    n->cmdUltimo_Click();
    EXPECT_EQ(registro.paginas, QList<int32_t>({3}));
    // 25 rows at 10 a page give three pages, so a request for page 4 is ignored.
    n->CargarPagina(4);
    EXPECT_EQ(n->PaginaActual(), 3);

    int letra = 'a', borrar = 8, digito = '7';
    // Setting the code to 0 swallows the key: the letter and code 8 are dropped, and the digit
    // passes.
    n->CboRegistros_KeyPress(letra);
    n->CboRegistros_KeyPress(borrar);
    n->CboRegistros_KeyPress(digito);
    EXPECT_EQ(letra, 0);
    EXPECT_EQ(borrar, 0);
    EXPECT_EQ(digito, '7');
    int enter = ui::vbKeyReturn;
    // Too small a size is told and replaced by 1, which makes 25 pages, while the box keeps the
    // text as typed. Above the limit the same happens with 2000.
    op.ExpectMsgBox(ui::vbOK, "registos no puede ser menor a 1");
    n->CboRegistros->setEditText("0");
    n->CboRegistros_KeyDown(enter, 0);
    EXPECT_EQ(n->PageSize(), 1);
    EXPECT_EQ(n->UltimaPagina(), 25);
    EXPECT_EQ(n->CboRegistros->currentText(), "0");
    op.ExpectMsgBox(ui::vbOK, "no puede superar los 2000");
    n->CboRegistros->setEditText("2500");
    n->CboRegistros_KeyDown(enter, 0);
    EXPECT_EQ(n->PageSize(), 2000);
    EXPECT_EQ(n->CboRegistros->currentText(), "2500");
}

TEST_P(GrillaTest, CerrarLaGrillaDejaLaConexionAbierta) {
    { auto g = Grilla("SELECT ID FROM GRILLA", 10); }
    // The grid reads through the program's shared connection, so destroying a grid must leave it
    // open; the count below still runs on it.
    EXPECT_TRUE(ModGlobal::gDB.Exists());
    EXPECT_TRUE(ModGlobal::gDB->gOpenFlag);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM GRILLA"), 25);
}

// Runs each GrillaTest case once with false and once with true, one engine each. This covers the
// cases declared further down as well, since googletest expands the suite at start-up.
INSTANTIATE_TEST_SUITE_P(Engines, GrillaTest, ::testing::Bool(), testdb::NombreMotor);

TEST(VqDbGrid, TablaDeAliasYEquiCampo) {
    // With false an alias is turned back into its source column, with true a source column into
    // its alias. An alias with a blank is found with or without it, and a name not in the list
    // comes back unchanged.
    struct Caso { const char* sql; const char* campo; bool equivalencia; const char* esperado; } casos[] = {
        {"SELECT * FROM T", "[x]", false, "[x]"},
        {"SELECT * FROM T", "", false, ""},
        {"SELECT Nombre as [Razón Social] FROM T", "[RazónSocial]", false, "[Nombre]"},
        {"SELECT Nombre as [Razón Social] FROM T", "[Razón Social]", false, "[Nombre]"},
        {"SELECT Nombre as [Razón Social] FROM T", "[Nombre]", true, "[Razón Social]"},
        {"SELECT [Código Art] as Cod FROM T", "[Cod]", false, "[Código Art]"},
        {"SELECT ISNULL(Precio,0) as Importe FROM T", "[Importe]", false, "[0]"},
        {"SELECT Codigo as [Código], Descripcion as Detalle FROM T", "[Detalle]", false, "[Descripcion]"},
        {"SELECT Codigo as [Código], Descripcion as Detalle FROM T", "[Código]", false, "[Codigo]"},
        {"SELECT Nombre  as  X, Codigo as C FROM T", "[X]", false, "[Nombre]"},
        {"SELECT Nombre  as  X, Codigo as C FROM T", "[C]", false, "[Codigo]"},
    };
    for (const Caso& c : casos) {
        VqDbGrid g;
        g.Setsql(c.sql);
        g.ArmaEquivalencias();
        EXPECT_EQ(g.EquiCampo(c.campo, c.equivalencia).toStdString(), c.esperado) << c.sql << " / " << c.campo;
        // The table ends in an empty pair, so code that walks it can count on one entry even when
        // the source has no alias.
        EXPECT_TRUE(g.mEquivalencias.back().Expresion.isEmpty() && g.mEquivalencias.back().Alias.isEmpty());
    }
    VqDbGrid sin;
    sin.Setsql("SELECT * FROM T");
    sin.ArmaEquivalencias();
    EXPECT_EQ(sin.mEquivalencias.size(), 1u);
}

TEST(VqDbGrid, ClausulaDeOrden) {
    VqDbGrid g;
    g.Setsql("SELECT * FROM T");
    g.ArmaEquivalencias();
    g.MsFlexGrid->SetCols(3);
    g.MsFlexGrid->SetTextMatrix(0, 1, "A");
    g.MsFlexGrid->SetTextMatrix(0, 2, "B");
    // Does what a sort button does: picks the current column, sets the direction (1 ascending, 2
    // descending, 0 none) and rebuilds the clause. The column name comes from the heading row.
    auto ordena = [&](int col, int16_t sentido) {
        g.MsFlexGrid->SetCol(col);
        g.SetOrdenSent(sentido);
        g.ArmaOrden();
        return g.OrderBy().toStdString();
    };
    // With 2 the columns add up. Sorting by A again does not list it twice but moves it to the
    // end, behind B.
    g.SetOrder(2);
    EXPECT_EQ(ordena(1, 1), " Order by [A] Asc ");
    EXPECT_EQ(ordena(2, 2), " Order by [A] Asc , [B] Desc ");
    EXPECT_EQ(ordena(1, 1), " Order by  [B] Desc , [A] Asc ");
    EXPECT_EQ(g.PanelEstado->text().toStdString(), " Orden:  Order by  [B] Desc , [A] Asc ");
    // With 1 only the column chosen last remains, and direction 3 leaves the clause as it was.
    g.SetOrder(1);
    EXPECT_EQ(ordena(2, 2), " Order by [B] Desc ");
    EXPECT_EQ(ordena(2, 3), " Order by [B] Desc ");
    // Direction 0 goes back to the source's own order, which is empty here and "Order by Nombre"
    // in the next source.
    EXPECT_EQ(ordena(1, 0), "");
    g.Setsql("SELECT * FROM T Order by Nombre");
    EXPECT_EQ(ordena(1, 0), " Order by Nombre ");
    g.Setsql("SELECT * FROM T WHERE x=(1)Order by Nombre");
    g.SetOrderBy("antes");
    // Here Order stands right behind a parenthesis with no blank between, and the clause set
    // beforehand remains.
    EXPECT_EQ(ordena(1, 0), "antes");
}

TEST_P(GrillaTest, OrdenarPorColumnasLeeLasPaginasOrdenadas) {
    auto g = Grilla("SELECT ID, NOMBRE, CODIGO FROM GRILLA", 10);
    g->MsFlexGrid->SetCol(3);
    g->ImgOrdenDesc_Click();
    // The key follows the direction of the chosen column, so ID is descending as well.
    EXPECT_EQ(Columna(*g, 1), Orden("CODIGO DESC, ID DESC").mid(0, 10));
    g->cmdSiguiente_Click();
    EXPECT_EQ(Columna(*g, 1), Orden("CODIGO DESC, ID DESC").mid(10, 10));
    g->Toolbar2_ButtonMenuClick(2);
    EXPECT_EQ(g->Order(), 2);
    g->MsFlexGrid->SetCol(2);
    g->ImgOrdenAsc_Click();
    EXPECT_EQ(g->OrderBy(), " Order by [CODIGO] Desc , [NOMBRE] Asc ");
    // Sorting again keeps the page number: still page 2, now rows 11 to 20 of the new order.
    EXPECT_EQ(Columna(*g, 1), Orden("CODIGO DESC, NOMBRE, ID").mid(10, 10));
    g->cmdUltimo_Click();
    EXPECT_EQ(Columna(*g, 1), Orden("CODIGO DESC, NOMBRE, ID").mid(20, 5));
    g->ImgOrdenN_Click();
    EXPECT_EQ(g->OrderBy(), "");
    // Without a clause the pages follow the key, and page 3 shows the last five IDs.
    EXPECT_EQ(Columna(*g, 1), Orden("ID").mid(20, 5));
}

TEST_P(GrillaTest, BuscarEnLaPaginaYEnTodas) {
    testenv::GtestOperator op;
    // Row 26 has an apostrophe in its name, doubled here for the SQL literal, and the only date
    // outside January.
    cn->Execute("INSERT INTO GRILLA (NOMBRE, CODIGO, FECHA) VALUES ('O''Brien', 'C77', '15/03/2024')");
    auto g = Grilla("SELECT ID, NOMBRE, FECHA FROM GRILLA ORDER BY ID", 10);
    Registro registro;
    g->SetEventos(&registro);
    // The page on screen: the cells holding the text marked, nothing read again.
    g->Toolbar1_ButtonMenuClick(1);
    EXPECT_EQ(g->Find(), 1);
    g->txtBuscar->SetText("ana");
    int enter = ui::vbKeyReturn;
    g->txtBuscar_KeyDown(enter, 0);
    const long marca = ui::RGB(192, 232, 232);
    // Checked both ways: a cell has the mark colour if and only if it contains the text, upper or
    // lower case.
    for (int r = 1; r < g->MsFlexGrid->Rows(); ++r)
        for (int c = 1; c < g->MsFlexGrid->Cols(); ++c)
            EXPECT_EQ(g->MsFlexGrid->CellBackColorAt(r, c) == marca,
                      g->MsFlexGrid->TextMatrix(r, c).contains("ana", Qt::CaseInsensitive)) << r << "," << c;
    EXPECT_TRUE(registro.paginas.isEmpty());
    EXPECT_EQ(g->txtBuscar->Text(), "");
    g->Toolbar1_ButtonMenuClick(1);   // already marked: nothing
    EXPECT_EQ(g->Find(), 1);

    // All pages: conditions narrow the result search after search.
    g->Toolbar1_ButtonMenuClick(2);
    EXPECT_EQ(g->MenuBuscar->actions()[1]->text(), "» Buscar en todas las Páginas");
    g->CboFiltroCampo->SetListIndex(2);   // NOMBRE
    g->txtBuscar->SetText("ana");
    g->txtBuscar_KeyDown(enter, 0);
    EXPECT_EQ(g->mFiltro, " CONVERT(NVARCHAR,[NOMBRE]) LIKE '%ana%'");
    EXPECT_EQ(g->mTotalRegistros, Value("SELECT COUNT(*) FROM GRILLA WHERE NOMBRE LIKE '%ana%'").toInt());
    EXPECT_EQ(g->PaginaActual(), 1);
    g->CboFiltroCampo->SetListIndex(2);
    g->txtBuscar->SetText("Ana");
    g->txtBuscar_KeyDown(enter, 0);
    // A second search is joined to the first with "and", so it can only narrow the result.
    EXPECT_EQ(g->mFiltro, " CONVERT(NVARCHAR,[NOMBRE]) LIKE '%ana%' and  CONVERT(NVARCHAR,[NOMBRE]) LIKE '%Ana%'");
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    // ACTUALIZAR drops the conditions, and the total is back to 25 rows plus the one added above.
    EXPECT_EQ(g->mTotalRegistros, 26);
    g->CboFiltroCampo->SetListIndex(2);
    // The text goes into a quoted LIKE literal, where a single apostrophe would end it early;
    // finding the row shows that it is handled.
    g->txtBuscar->SetText("O'Brien");
    g->txtBuscar_KeyDown(enter, 0);
    EXPECT_EQ(g->mTotalRegistros, 1);
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 2), "O'Brien");
    g->Toolbar1_ButtonClick("ACTUALIZAR");

    // A date column takes only a date.
    g->CboFiltroCampo->SetListIndex(3);   // FECHA
    op.ExpectMsgBox(ui::vbOK, "Debe Ingresar un Formato de Fecha Válido.");
    g->txtBuscar->SetText("31/02/2024");
    g->txtBuscar_KeyDown(enter, 0);
    // 31 February is refused before any search: the typed text stays for correction and the total
    // does not change.
    EXPECT_EQ(g->txtBuscar->Text(), "31/02/2024");
    EXPECT_EQ(g->mTotalRegistros, 26);
    g->txtBuscar->SetText("15/03/2024");
    g->txtBuscar_KeyDown(enter, 0);
    EXPECT_EQ(g->mTotalRegistros, 1);
    g->Toolbar1_ButtonClick("ACTUALIZAR");
    // "Todos" with a text that is no date leaves the date columns out.
    g->CboFiltroCampo->SetListIndex(0);
    g->txtBuscar->SetText("eva");
    g->txtBuscar_KeyDown(enter, 0);
    EXPECT_FALSE(g->mFiltro.contains("FECHA"));
    // The date condition is left out for this text, and the names "Eva" and "eva" match.
    EXPECT_EQ(g->mTotalRegistros, 2);

    // Only date columns (the key taken as one here) and a text that is no date: told, nothing
    // asked of the database.
    auto f = Grilla("SELECT FECHA FROM GRILLA", 10);
    // Position 0 is FECHA and 1 the key added to the list; with both marked as dates, no column is
    // left for the text.
    f->mColumnasFecha = "|0||1|";
    const QString completo = f->mSQLCompleto;
    f->SetEventos(&registro);
    // The recorder is shared with the first grid and already holds its pages, so it is emptied
    // before the check.
    registro.paginas.clear();
    f->CboFiltroCampo->SetListIndex(0);
    f->txtBuscar->SetText("abc");
    op.ExpectMsgBox(ui::vbOK, "Ninguna columna admite ese texto");
    f->txtBuscar_KeyDown(enter, 0);
    EXPECT_TRUE(registro.paginas.isEmpty());
    EXPECT_EQ(f->mSQLCompleto, completo);
    EXPECT_EQ(f->mFiltro, "");
    EXPECT_EQ(f->txtBuscar->Text(), "abc");
}

namespace {

// Opens the chooser with the test acting on it: `actua` ticks and moves entries and applies.
void Elige(testenv::GtestOperator& op, VqDbGrid& g, std::function<void(FrmCampos&)> actua) {
    // The action is queued before the click because the dialog is modal: the click returns only
    // when it is closed.
    op.ExpectShowModalWith("FrmCampos", [actua](QWidget* w) {
        actua(*static_cast<FrmCampos*>(w));
        return 0;
    });
    g.cmdColumnas_Click();
}

// The select list as chosen (a page load keeps it with bars for its commas).
QString Comas(QString lista) { return lista.replace('|', ','); }

// Lists the entries in their present order, all of them or just the ticked ones.
QStringList Entradas(const FrmCampos& f, bool soloMarcadas = false) {
    QStringList out;
    for (int i = 0; i < f.LstLista->count(); ++i)
        if (!soloMarcadas || f.LstLista->item(i)->checkState() == Qt::Checked) out << f.LstLista->item(i)->text();
    return out;
}

// A text that matches no entry ticks nothing and reports nothing, so it has to be written as
// listed.
void Marca(FrmCampos& f, const QString& texto) {
    for (int i = 0; i < f.LstLista->count(); ++i)
        if (f.LstLista->item(i)->text() == texto) f.LstLista->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

TEST_P(GrillaTest, ElegirColumnasYGuardarlasPorUsuario) {
    testenv::GtestOperator op;
    // One row per user and program key holds the layout. VALOR takes 1000 characters, a limit that
    // the long layout further down runs into.
    cn->Execute("CREATE TABLE TA_CONFIG_FORM (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, FORMULARIO varchar(100) NOT NULL, "
                "USUARIO varchar(50) NOT NULL, TIPOOBJETO varchar(50) NOT NULL, NOMBRE varchar(100) NOT NULL, "
                "PROPIEDAD varchar(50) NULL, DATAFIELD varchar(100) NULL, VALOR varchar(1000) NULL)");
    cn->Execute("CREATE TABLE RAZON (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, [Razón Social] varchar(30) NULL, "
                "ALTA datetime NULL, CUIT varchar(13) NULL)\r\n"
                "INSERT INTO RAZON ([Razón Social], ALTA, CUIT) VALUES ('Kiosco', '01/02/2024', '2011')");
    // The command line is part of the key under which a layout is saved, which is why it is set
    // before the first load.
    ModGlobal::SetLineaDeComandos("@server=(local);@dbname=demo;@usuario=ana;@Password=c2VjcmV0bw");
    ModGlobal::gDB->gUsuario = "ana";
    // Each call makes a new grid with column choice on, as if the screen were opened again, so it
    // shows what was saved for the current user and command line.
    auto carga = [&] {
        auto g = std::make_unique<VqDbGrid>();
        g->Setsql("SELECT * FROM RAZON");
        g->SetPageSize(10);
        g->SetColumnas(true);
        g->LoadVqDBGrid();
        return g;
    };
    auto g = carga();
    Elige(op, *g, [](FrmCampos& f) {
        EXPECT_EQ(Entradas(f), QStringList({"ID", "Razón Social", "ALTA", "CUIT"}));
        Marca(f, "CUIT");
        Marca(f, "ALTA");
        Marca(f, "Razón Social");
        f.LstLista->setCurrentRow(3);   // CUIT up one: unticked
        // Moving an entry up takes its tick away, so CUIT is ticked again below before applying.
        f.ImgSube_Click();
        EXPECT_EQ(Entradas(f), QStringList({"ID", "Razón Social", "CUIT", "ALTA"}));
        EXPECT_EQ(Entradas(f, true), QStringList({"Razón Social", "ALTA"}));
        Marca(f, "CUIT");
        f.CmdAplica_Click();
    });
    // The chosen columns stand in the list's order, and the key is added at the end although it
    // was not ticked.
    EXPECT_EQ(Comas(g->CamposSel()), "[Razón Social], [CUIT], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID");
    EXPECT_EQ(g->mCamposElegidos, "[Razón Social], [CUIT],[ALTA], ID");
    // Positions of the ticked entries in the list as rearranged, counted from 1; ID, not ticked,
    // is 1.
    EXPECT_EQ(g->OrdinalSel(), "2|3|4|");
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 1), "Razón Social");
    EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 3), "01/02/2024");
    const QString valor = Value("SELECT VALOR FROM TA_CONFIG_FORM WHERE USUARIO = 'ana'").toString();
    // Commas are stored as bars, those inside CONVERT too, and become commas again on reading.
    EXPECT_EQ(valor, "[Razón Social]| [CUIT]| CONVERT(NVARCHAR|[ALTA]|103) AS [ALTA]| ID");
    const QString formulario = Value("SELECT FORMULARIO FROM TA_CONFIG_FORM WHERE USUARIO = 'ana'").toString();
    // The name of the password argument stays in the key, its value does not; a new password
    // therefore still finds the same layout.
    EXPECT_TRUE(formulario.contains("@Password=")) << formulario.toStdString();
    EXPECT_FALSE(formulario.contains("c2VjcmV0bw"));
    EXPECT_EQ(formulario.trimmed(), VqDbGrid::ClavePrograma().trimmed());

    // Opening again shows the chosen columns ticked first, in their order.
    Elige(op, *g, [](FrmCampos& f) {
        EXPECT_EQ(Entradas(f, true), QStringList({"Razón Social", "CUIT", "ALTA"}));
        f.ImgCancelar_Click();
    });
    // Cancelling leaves the earlier choice in force.
    EXPECT_EQ(g->OrdinalSel(), "2|3|4|");

    // A new load restores the layout, the blank in the column's name kept.
    auto h = carga();
    EXPECT_EQ(Comas(h->CamposSel()), "[Razón Social], [CUIT], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], ID");
    EXPECT_EQ(h->MsFlexGrid->TextMatrix(0, 1), "Razón Social");
    EXPECT_EQ(h->MsFlexGrid->TextMatrix(1, 2), "2011");

    // Another user and another command line keep rows of their own.
    ModGlobal::gDB->gUsuario = "beto";
    auto b = carga();
    // No row exists for this user, so nothing is restored; choosing all columns then saves one.
    EXPECT_EQ(Comas(b->CamposSel()), "");
    Elige(op, *b, [](FrmCampos& f) { f.CmdAll_Click(); });
    ModGlobal::SetLineaDeComandos("@server=(local);@dbname=otra;@usuario=ana");
    ModGlobal::gDB->gUsuario = "ana";
    EXPECT_EQ(Comas(carga()->CamposSel()), "");
    // One row for ana and one for beto. The load under the other database name found no layout and
    // wrote none.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TA_CONFIG_FORM").toInt(), 2);

    // A row saved with the blanks taken out still loads as it reads.
    ModGlobal::SetLineaDeComandos("@server=(local);@dbname=demo;@usuario=ana;@Password=c2VjcmV0bw");
    cn->Execute("UPDATE TA_CONFIG_FORM SET VALOR = '[CUIT]|ID' WHERE USUARIO = 'ana'");
    EXPECT_EQ(Comas(carga()->CamposSel()), "[CUIT],ID");

    // A layout too long for its column: the save rolls back, the row before stays.
    auto largo = carga();
    // 1200 characters exceed the 1000 of VALOR, so the write fails partway.
    largo->SetCamposSel(QString(1200, 'x'));
    largo->GrabaCampos();
    EXPECT_EQ(Value("SELECT VALOR FROM TA_CONFIG_FORM WHERE USUARIO = 'ana'").toString(), "[CUIT]|ID");

    // Nothing ticked keeps every column, the key last.
    auto n = carga();
    Elige(op, *n, [](FrmCampos& f) { f.CmdAplica_Click(); });
    // ID appears twice: first as a listed column, then as the key at the end.
    EXPECT_EQ(Comas(n->CamposSel()), "[ID], [Razón Social], CONVERT(NVARCHAR,[ALTA],103) AS [ALTA], [CUIT], ID");
    // The arrows with no entry selected do nothing.
    Elige(op, *n, [](FrmCampos& f) {
        f.LstLista->setCurrentRow(-1);
        f.ImgSube_Click();
        f.ImgBaja_Click();
        f.ImgCancelar_Click();
    });
}

namespace {

// Records what the grid reports to its host. The key code comes by reference, so with `anula` set
// the host turns it to 0 and the grid finds no key to act on.
class Teclas : public VqDbGridEventos {
public:
    void MSFlexGridKeyDown(int& KeyCode, int&) override {
        anotados << KeyCode;
        if (anula) KeyCode = 0;
    }
    void MsFlexGridEnterCell() override { ++entradas; }
    void txtEditGotFocus() override { ++foco; }
    void PaginaCargada(int32_t&) override { ++paginas; }
    bool anula = false;
    QList<int> anotados;
    int entradas = 0, foco = 0, paginas = 0;
};

}  // namespace

TEST_P(GrillaTest, TeclasYEventosDeLaGrilla) {
    auto g = Grilla("SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY ID", 10);
    Teclas host;
    g->SetEventos(&host);
    ui::GridModel& m = *g->MsFlexGrid;
    // Each step gives the key, the row it is pressed on, and the page and counters afterwards.
    // Page down and page up act from any row and leave the counters alone: the 1 from the third
    // step is still there after both. The first up on row 1 clears the down count and starts its
    // own, and the second changes the page.
    struct Paso { int tecla; int fila; int32_t pagina; int16_t abajo, arriba; } pasos[] = {
        // Down on the last row: the first press counts, the second pages, the third counts anew.
        {ui::vbKeyDown, 10, 1, 1, 0},
        {ui::vbKeyDown, 10, 2, 0, 0},
        {ui::vbKeyDown, 10, 2, 1, 0},
        {ui::vbKeyPageDown, 5, 3, 1, 0},
        {ui::vbKeyPageUp, 5, 2, 1, 0},
        {ui::vbKeyUp, 1, 2, 0, 1},
        {ui::vbKeyUp, 1, 1, 0, 0},
        {ui::vbKeyUp, 1, 1, 0, 1},
        {ui::vbKeyUp, 1, 1, 0, 0},   // no previous page: nothing, the count back to 0
    };
    for (const Paso& p : pasos) {
        // The row is set anew before each key, if the page has it; page 3 holds only five rows.
        if (m.Rows() > p.fila) m.SetRow(p.fila);
        int tecla = p.tecla;
        g->MSFlexGrid1_KeyDown(tecla, 0);
        EXPECT_EQ(g->PaginaActual(), p.pagina) << p.tecla;
        EXPECT_EQ(g->ContAbajo, p.abajo) << p.tecla;
        EXPECT_EQ(g->ContArriba, p.arriba) << p.tecla;
    }
    // A host that turns the key off: no paging.
    host.anula = true;
    int pagina = ui::vbKeyPageDown;
    g->MSFlexGrid1_KeyDown(pagina, 0);
    EXPECT_EQ(g->PaginaActual(), 1);
    host.anula = false;

    // Right passes over narrow columns, and enters the cell even when it stays.
    m.SetCols(5);
    // Column 2 has no width, so from column 1 the cursor lands on column 3. From column 4 there is
    // nothing further right: it stays, but the enter event is still raised.
    m.SetColWidth(1, 0);
    m.SetColWidth(2, 0);
    m.SetColWidth(3, 1500);
    m.SetColWidth(4, 10);
    m.SetCol(1);
    int derecha = ui::vbKeyRight;
    g->MSFlexGrid1_KeyDown(derecha, 0);
    EXPECT_EQ(m.Col(), 3);
    m.SetCol(4);
    const int antes = host.entradas;
    g->MSFlexGrid1_KeyDown(derecha, 0);
    EXPECT_EQ(m.Col(), 4);
    EXPECT_EQ(host.entradas, antes + 1);

    // The highlight, only when asked; leaving paints the cell white whatever it was.
    const long cian = 0xFFFF00, blanco = 0xFFFFFF;
    m.SetCurrentCell(2, 3);
    g->MSFlexGrid1_Click();
    EXPECT_NE(m.CellBackColorAt(2, 3), cian);
    g->pPintaFilaSel = true;
    // The cell first gets the search mark's colour, to show that leaving it paints white instead
    // of bringing the old colour back.
    m.SetCellBackColorAt(2, 3, ui::RGB(192, 232, 232));
    g->MSFlexGrid1_Click();
    EXPECT_EQ(m.CellBackColorAt(2, 3), cian);
    EXPECT_TRUE(m.CellFontBoldAt(2, 3));
    g->MSFlexGrid1_LeaveCell();
    EXPECT_EQ(m.CellBackColorAt(2, 3), blanco);
    EXPECT_FALSE(m.CellFontBoldAt(2, 3));
    // The editor box taking the focus clears the cell's highlight, asked or not.
    g->MSFlexGrid1_EnterCell();
    g->pPintaFilaSel = false;
    g->txtEdit1_GotFocus();
    EXPECT_EQ(m.CellBackColorAt(2, 3), blanco);
    EXPECT_EQ(g->txtEdit->BackColor(), cian);
    EXPECT_EQ(host.foco, 1);
    g->txtEdit1_LostFocus();
    EXPECT_EQ(g->txtEdit->BackColor(), blanco);
    // Nine keys in the table, the one turned off and two to the right: the host sees each of them,
    // paging or not.
    EXPECT_EQ(host.anotados.size(), 12);
}

// "Exportar a Excel" after a search: the workbook holds the rows found, read back with openpyxl.
TEST_P(GrillaTest, ExportarLoBuscado) {
    QTemporaryDir carpeta, bin;
    // The export folder is a program-wide setting returned by reference; it is cleared again after
    // the export so that it does not point to a folder that is gone.
    ModExportarExcel::CarpetaExportaciones() = carpeta.path();
    // The desktop's opener stands in as a script that opens nothing.
    QFile abre(bin.path() + "/xdg-open");
    ASSERT_TRUE(abre.open(QIODevice::WriteOnly));
    abre.write("#!/bin/sh\nexit 0\n");
    abre.close();
    abre.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes first in PATH, so it is found before the desktop's own opener. PATH
    // belongs to the whole process and is put back after the export.
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    auto g = Grilla("SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY ID", 10);
    g->CboFiltroCampo->SetListIndex(2);
    g->txtBuscar->SetText("luna");
    int enter = ui::vbKeyReturn;
    g->txtBuscar_KeyDown(enter, 0);
    g->Toolbar1_ButtonClick("Excel");
    qputenv("PATH", path);
    ModExportarExcel::CarpetaExportaciones().clear();
    const QStringList libros = QDir(carpeta.path()).entryList({"*.xlsx"});
    ASSERT_EQ(libros.size(), 1);
    QProcess p;
    p.start("/usr/bin/python3", {testenv::SourceDir() + "/tests/support/lee_xlsx.py", carpeta.path() + "/" + libros[0]});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QJsonObject hoja = QJsonDocument::fromJson(p.readAllStandardOutput()).object()["hojas"].toArray().at(0).toObject();
    QStringList nombres;
    // Cells are keyed by address, such as B3, with their value under "v".
    const QJsonObject celdas = hoja["cells"].toObject();
    QString letra, cabecera;
    for (auto it = celdas.begin(); it != celdas.end(); ++it)
        if (it.value().toObject()["v"].toString() == "NOMBRE") {
            // The heading's address gives the column letter; one letter is enough for the few
            // columns exported here.
            letra = it.key().left(1);
            cabecera = it.key();
        }
    ASSERT_FALSE(letra.isEmpty());
    for (auto it = celdas.begin(); it != celdas.end(); ++it)
        if (it.key().startsWith(letra) && it.key() != cabecera && !it.value().toObject()["v"].isNull())
            nombres << it.value().toObject()["v"].toString();
    // The addresses come in text order, with B10 before B2, so the names are sorted before
    // comparing; capitals sort before small letters.
    nombres.sort();
    EXPECT_EQ(nombres, QStringList({"Luna", "Luna", "luna"})) << nombres.join(";").toStdString();
}
