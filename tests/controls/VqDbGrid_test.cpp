// The data grid control offscreen on both engines: its column lists, its pages reached every
// way against plain offset paging, its properties and layout, and its navigation.
#include "common/ModGlobal_Objetos.h"
#include "controls/VqDbGrid.h"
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
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

class GrillaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 25 rows whose names tie and hold NULLs, stored out of their order.
        QString filas;
        const char* nombres[] = {"Luna", "ana", nullptr, "Bruno", "Ana", "carla", nullptr, "Luna", "Ñoqui", "Zoe",
                                 "bruno", "Ana", "Dario", nullptr, "luna", "Eva", "Carla", "Ana", "Zoe", "eva",
                                 "Fabio", "Nora", "nora", "Ana", "Oscar"};
        for (int i = 0; i < 25; ++i)
            filas += QString("INSERT INTO GRILLA (NOMBRE, CODIGO, FECHA, PRECIO) VALUES (%1, 'C%2', '%3/01/2024', %4)\r\n")
                         .arg(nombres[i] ? QString("'%1'").arg(nombres[i]) : QString("NULL"))
                         .arg(25 - i, 2, 10, QChar('0'))
                         .arg(1 + i % 28, 2, 10, QChar('0'))
                         .arg(i * 1.5);
        cn->Execute("CREATE TABLE GRILLA (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, NOMBRE varchar(30) NULL, "
                    "CODIGO varchar(10) NOT NULL, FECHA datetime NULL, PRECIO numeric(18,4) NULL, NOTAS ntext NULL, "
                    "FOTO image NULL, IMPORTE money NULL)\r\n"
                    "CREATE INDEX IX_GRILLA_NOMBRE ON GRILLA (NOMBRE, ID)\r\n"
                    "CREATE VIEW V_MA_CLIENTES AS SELECT ID, NOMBRE AS Nombre FROM GRILLA\r\n"
                    "CREATE TABLE SINID (NOMBRE varchar(30) NULL)\r\nINSERT INTO SINID (NOMBRE) VALUES ('x')");
        cn->Execute(filas);
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDB.Get());
        EngineTest::TearDown();
    }
    // The keys of the rows in the total order, as plain offset paging reads them.
    QStringList Orden(const QString& orden) { return Column("SELECT ID FROM GRILLA ORDER BY " + orden); }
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
        g->LoadVqDBGrid();
        return g;
    }
};

class Registro : public VqDbGridEventos {
public:
    void PaginaCargada(int32_t& PageNumber) override { paginas << PageNumber; }
    QList<int32_t> paginas;
};

}  // namespace

TEST_P(GrillaTest, CadaCaminoAUnaPaginaMuestraLasMismasFilas) {
    struct Caso { const char* fuente; const char* orden; } casos[] = {
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY NOMBRE", "NOMBRE, ID"},
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA ORDER BY NOMBRE DESC", "NOMBRE DESC, ID DESC"},
        {"SELECT ID, NOMBRE, CODIGO FROM GRILLA WHERE ID > 3 OR NOMBRE IS NULL ORDER BY CODIGO", "CODIGO, ID"},
        {"SELECT ID, NOMBRE FROM GRILLA", "ID"},
    };
    for (const Caso& c : casos) {
        for (long tamanio : {10L, 5L}) {
            SCOPED_TRACE(std::string(c.fuente) + " / " + std::to_string(tamanio));
            QString where = QString(c.fuente).contains("WHERE") ? " WHERE ID > 3 OR NOMBRE IS NULL" : "";
            const QStringList todas = Column("SELECT ID FROM GRILLA" + where + " ORDER BY " + c.orden);
            Registro registro;
            auto g = Grilla(c.fuente, tamanio);
            g->SetEventos(&registro);
            const int32_t ultima = static_cast<int32_t>((todas.size() + tamanio - 1) / tamanio);
            ASSERT_EQ(g->UltimaPagina(), ultima);
            ASSERT_EQ(g->cboPagSelect->ListCount(), ultima);
            auto esperada = [&](int32_t p) { return todas.mid((p - 1) * tamanio, tamanio); };
            EXPECT_EQ(Columna(*g, 1), esperada(1));
            for (int32_t p = 2; p <= ultima; ++p) {
                g->cmdSiguiente_Click();
                EXPECT_EQ(g->PaginaActual(), p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "next to " << p;
            }
            QStringList union_;
            for (int32_t p = ultima - 1; p >= 1; --p) {
                g->cmdAnterior_Click();
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "previous to " << p;
            }
            for (int32_t p = 1; p <= ultima; ++p) {
                g->cmdUltimo_Click();
                g->CargarPagina(p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "jump from the end to " << p;
                union_ << Columna(*g, 1);
                g->cmdPrimero_Click();
                EXPECT_EQ(Columna(*g, 1), esperada(1));
                g->CargarPagina(p);
                EXPECT_EQ(Columna(*g, 1), esperada(p)) << "jump from the start to " << p;
            }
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
    EXPECT_EQ(Columna(*g, 0), QStringList({"21", "22", "23", "24", "25"}));
    EXPECT_EQ(g->lblPaginas->Caption(), "        Página        3 de 3");
    // A new row is not counted: growing the page size recounts nothing.
    cn->Execute("INSERT INTO GRILLA (NOMBRE, CODIGO) VALUES ('Zzz', 'C99')");
    g->CboRegistros->setEditText("20");
    int enter = ui::vbKeyReturn;
    g->CboRegistros_KeyDown(enter, 0);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->UltimaPagina(), 2);
    EXPECT_EQ(g->mTotalRegistros, 25);
    EXPECT_EQ(Columna(*g, 0).first(), "21");
}

TEST_P(GrillaTest, SinFilasJoinProcedimientoYColumnaQueFalta) {
    {
        auto g = Grilla("SELECT ID, NOMBRE FROM GRILLA WHERE ID < 0", 10);
        EXPECT_EQ(g->cboPagSelect->ListCount(), 1);
        EXPECT_EQ(g->lblPaginas->Caption(), "        Página        1 de 1");
        EXPECT_EQ(g->MsFlexGrid->Rows(), 2);
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 1), "ID");
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "NOMBRE");
        EXPECT_EQ(g->MsFlexGrid->TextMatrix(1, 1), "");
    }
    {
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
        ado::UnregisterProcedure("kr_grilla_prueba");
    }
    {
        // A listed column the table lacks: the data layer reports it, the source is paged whole.
        testenv::GtestOperator op;
        op.ExpectErrorDialog(ui::vbIgnore);
        auto g = std::make_unique<VqDbGrid>();
        g->Setsql("SELECT * FROM GRILLA ORDER BY CODIGO");
        g->SetPageSize(10);
        g->SetCamposSel("[ID], [NOEXISTE]");
        g->LoadVqDBGrid();
        EXPECT_EQ(g->UltimaPagina(), 3);
        EXPECT_EQ(Columna(*g, 3), Column("SELECT CODIGO FROM GRILLA ORDER BY CODIGO").mid(0, 10));
    }
}

TEST_P(GrillaTest, ListasDeColumnas) {
    VqDbGrid g;
    g.Setsql("SELECT * FROM GRILLA");
    g.CargarCampos();
    EXPECT_EQ(g.UltimaConsulta(), "SELECT TOP 1 * FROM GRILLA ");
    const QString coma(QChar(0x00E2));
    EXPECT_EQ(g.Campos(), "[ID], [NOMBRE], [CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], CONVERT(Decimal(10" + coma +
                              "2),[PRECIO]) AS [PRECIO], CONVERT(Decimal(10" + coma + "2),[IMPORTE]) AS [IMPORTE]");
    EXPECT_EQ(g.mCamposTodos, "[ID], [NOMBRE], [CODIGO],[FECHA],[PRECIO],[IMPORTE]");
    EXPECT_EQ(g.mColumnasFecha, "|3|");
    QStringList campos;
    for (int i = 0; i < g.CboFiltroCampo->ListCount(); ++i) campos << g.CboFiltroCampo->List(i);
    EXPECT_EQ(campos, QStringList({"Todos", "ID", "NOMBRE", "CODIGO", "FECHA", "PRECIO", "IMPORTE"}));

    VqDbGrid alias;
    alias.Setsql("SELECT DISTINCT PRECIO AS PRECIO2, ID FROM GRILLA");
    alias.CargarCampos();
    EXPECT_EQ(alias.UltimaConsulta(), "SELECT DISTINCT TOP 1 PRECIO AS PRECIO2, ID FROM GRILLA ");
    EXPECT_EQ(alias.Campos(), "[PRECIO2], [ID]");

    VqDbGrid top;
    top.Setsql("SELECT TOP 5 ID, NOMBRE FROM GRILLA Order by NOMBRE");
    top.CargarCampos();
    EXPECT_EQ(top.UltimaConsulta(), "SELECT TOP 5 ID, NOMBRE FROM GRILLA Order by NOMBRE ");

    VqDbGrid sinId;
    sinId.Setsql("SELECT NOMBRE FROM SINID");
    sinId.SetPrimaryKey("");
    sinId.CargarCampos();
    EXPECT_EQ(sinId.Campos(), "[NOMBRE], ID");
    EXPECT_EQ(sinId.mCamposTodos, "[NOMBRE], ID");

    // The page shows the dates converted and the amounts with two decimals.
    auto g2 = Grilla("SELECT ID, FECHA, PRECIO FROM GRILLA ORDER BY ID", 10);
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
    EXPECT_GT(m.ColWidth(1), m.ColWidth(2));
    g.pColorIntercalado = true;
    g.SetPageSize(20);
    g.mPaginaActual = 3;
    g.AsignarOrdinal();
    EXPECT_EQ(m.TextMatrix(1, 0), "41");
    EXPECT_EQ(m.TextMatrix(7, 0), "47");
    const long boton = ui::ToVbColor(g.palette().color(QPalette::Button));
    for (int r = 1; r < 8; ++r) EXPECT_EQ(m.CellBackColorAt(r, 1) == boton, r % 2 == 0) << r;
    EXPECT_NE(m.CellBackColorAt(2, 0), boton);
}

TEST(VqDbGrid, PropiedadesYDisposicion) {
    VqDbGrid g;
    EXPECT_EQ(g.PageSize(), 4000);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.UltimaPagina(), 0);
    EXPECT_EQ(g.Find(), 2);
    for (QAction* a : g.MenuBuscar->actions()) EXPECT_FALSE(a->text().contains("»"));
    g.Setsql("SELECT * FROM T");
    EXPECT_EQ(g.sql(), "SELECT * FROM T ");
    g.SetFind(1);
    EXPECT_EQ(g.MenuBuscar->actions()[0]->text(), "» Buscar en Página Actual");
    EXPECT_EQ(g.MenuBuscar->actions()[1]->text(), "Buscar en todas las Páginas");
    g.SetFind(2);
    EXPECT_EQ(g.MenuBuscar->actions()[0]->text(), "Buscar en Página Actual");
    EXPECT_EQ(g.MenuBuscar->actions()[1]->text(), "» Buscar en todas las Páginas");
    QStringList avisos;
    QObject::connect(&g, &VqDbGrid::PropiedadCambiada, [&](const QString& k) { avisos << k; });
    try {
        g.SetOrder(3);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 35600);
    }
    EXPECT_EQ(g.Order(), 3);
    EXPECT_TRUE(avisos.isEmpty());

    VqDbGrid leido;
    leido.LeePropiedades({{"SQL", "SELECT 1"}, {"Find", 1}});
    EXPECT_EQ(leido.PageSize(), 5);
    EXPECT_TRUE(leido.AnchoColFijo());
    EXPECT_EQ(leido.sql(), "SELECT 1");
    EXPECT_TRUE(leido.MenuBuscar->actions()[0]->text().startsWith("» "));
    const QVariantMap guardado = leido.GrabaPropiedades();
    EXPECT_EQ(guardado.value("Find").toInt(), 1);
    EXPECT_FALSE(guardado.contains("Order"));
    EXPECT_EQ(guardado.value("SQL").toString(), "SELECT 1");

    VqDbGrid d;
    d.Distribuye(5370, 9030, 255);
    EXPECT_EQ(d.Lugares().GridHeight, 4115);
    EXPECT_EQ(d.Lugares().GridWidth, 8930);
    EXPECT_EQ(d.Lugares().ComandosTop, 4515);
    d.SetAlignCommandBar(1);
    d.Distribuye(5370, 9030, 255);
    EXPECT_EQ(d.Lugares().ComandosTop, 0);
    EXPECT_EQ(d.Lugares().GridTop, 600);
    VqDbGrid quieto;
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
    EXPECT_EQ(Columna(*g, 2).mid(0, 4), QStringList({"", "", "", "ana"}));
    auto t = Grilla("SELECT ID FROM GRILLA where ID = 1", 10);
    EXPECT_EQ(t->mTabla, "GRILLA");
    EXPECT_EQ(Columna(*t, 1), QStringList({"1"}));

    Registro registro;
    auto n = Grilla("SELECT ID, NOMBRE FROM GRILLA", 10);
    n->SetEventos(&registro);
    n->cmdPrimero_Click();
    n->cmdAnterior_Click();
    EXPECT_TRUE(registro.paginas.isEmpty());
    n->cmdUltimo_Click();
    EXPECT_EQ(registro.paginas, QList<int32_t>({3}));
    n->cmdSiguiente_Click();
    n->cmdUltimo_Click();
    EXPECT_EQ(registro.paginas, QList<int32_t>({3}));
    n->CargarPagina(4);
    EXPECT_EQ(n->PaginaActual(), 3);

    int letra = 'a', borrar = 8, digito = '7';
    n->CboRegistros_KeyPress(letra);
    n->CboRegistros_KeyPress(borrar);
    n->CboRegistros_KeyPress(digito);
    EXPECT_EQ(letra, 0);
    EXPECT_EQ(borrar, 0);
    EXPECT_EQ(digito, '7');
    int enter = ui::vbKeyReturn;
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
    EXPECT_TRUE(ModGlobal::gDB.Exists());
    EXPECT_TRUE(ModGlobal::gDB->gOpenFlag);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM GRILLA"), 25);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrillaTest, ::testing::Bool(), testdb::NombreMotor);
