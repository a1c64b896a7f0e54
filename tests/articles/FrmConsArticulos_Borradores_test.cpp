// The article query window's own work on its cart, on the demo shop of both engines: the header
// boxes with their labels and the condition's surcharge, the cart edited by keys, named drafts
// saved and loaded (apostrophes kept, order and units kept, a failing statement leaving
// nothing), a draft chosen with F5 over articles already in the cart, two stations saving one
// new name, the list sent to a workbook and the sibling programs.
#include "articles/FrmConsArticulos.h"
#include "common/BarraEstado.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Objetos.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "support/DemoEngineFixture.h"
#include "support/EscritorioQueAnota.h"
#include "support/GtestOperator.h"
#include "transfer/ModExportarExcel.h"
#include <QApplication>
#include <QStatusBar>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <array>
#include <thread>

namespace {

namespace A = ColArticulos;

QPointer<FrmConsArticulos> Abre(const QString& lista = "1", const QString& clase = "1", const QString& cond = "1") {
    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    f->txtFields[7]->SetText(lista);
    f->txtFields[3]->SetText(clase);
    f->txtFields[8]->SetText(cond);
    f->Validar();
    return f;
}

// The cart's rows with a code as "code=quantity/unit".
QString Carrito(const FrmConsArticulos& f) {
    QStringList l;
    const ui::GridModel& g = *f.MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, A::IdArticulo).trimmed().isEmpty())
            l << g.TextMatrix(r, A::IdArticulo).trimmed() + "=" + g.TextMatrix(r, A::Cantidad) + "/" +
                     g.TextMatrix(r, A::IdUnidad).trimmed();
    return l.join(" ");
}

// Rows written straight into the cart: code, quantity, unit.
void Llena(FrmConsArticulos& f, const std::vector<std::array<QString, 3>>& filas) {
    ui::GridModel& g = *f.MSFlexGrid2;
    g.SetRows(static_cast<int>(filas.size()) + 2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(g.Rows() - 1, c, QString());
    for (size_t i = 0; i < filas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, QString());
        g.SetTextMatrix(r, A::IdArticulo, filas[i][0]);
        g.SetTextMatrix(r, A::Cantidad, filas[i][1]);
        g.SetTextMatrix(r, A::IdUnidad, filas[i][2]);
    }
}

}  // namespace

class BorradoresTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Config("NOM_PCLASE", "Sin clase");
        Config("NOM_PCLASE0", "Costo");
        Config("NOM_PCLASE8", "Mayorista");
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_STOCK, COSTO, PRECIO1, SUSPENDIDO, "
            "SUSPENDIDOV) VALUES ('                   085-P1', 'Pincel redondo cien', 'UN  ', 'UN  ', 50, 100, 0, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_STOCK, COSTO, PRECIO1, SUSPENDIDO, "
            "SUSPENDIDOV) VALUES ('                   085-B1', 'Pincel dado de baja', 'UN  ', 'UN  ', 1, 2, 1, 0)");
    }
    // Reads on the program's connection (the fixture's own is closed).
    QVariant Value(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql); }
    QString Numero(const QString& nombre) {
        return Value("SELECT IdCpteModelo FROM V_CPTES_MODELO_CAB WHERE nombre = " + ModGlobal::LiteralSQL(nombre))
            .toString();
    }
    // The stored lines of a draft, in their stored order, as "code=quantity/unit".
    QString Lineas(const QString& nombre) {
        QStringList l;
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT d.IdArticulo, d.Cantidad, d.IdUnidad FROM V_CPTES_MODELO_DET d INNER JOIN V_CPTES_MODELO_CAB c ON "
            "c.IdCpteModelo = d.IdCpteModelo WHERE c.nombre = " + ModGlobal::LiteralSQL(nombre) + " ORDER BY d.ID");
        while (!rs->EOF_()) {
            l << rs->Fields(0).Value.toString().trimmed() + "=" + QString::number(rs->Fields(1).Value.toDouble()) + "/" +
                     rs->Fields(2).Value.toString();
            rs->MoveNext();
        }
        return l.join(" ");
    }
};

TEST_P(BorradoresTest, HeaderBoxesTheirLabelsAndTheSurcharge) {
    struct Caso {
        int caja;
        const char* texto;
        bool valido;
        QLabel* FrmConsArticulos::*etiqueta;
        const char* etiquetaEsperada;   // nullptr: not checked
    };
    const Caso casos[] = {
        {7, "   1", true, &FrmConsArticulos::LblDescLPrecios, "Lista general"},
        {7, "99", false, &FrmConsArticulos::LblDescLPrecios, ""},
        {7, "", true, &FrmConsArticulos::LblDescLPrecios, ""},
        {3, "0", true, &FrmConsArticulos::LblDescClasePrecio, "Costo"},
        {3, " 8", true, &FrmConsArticulos::LblDescClasePrecio, "Mayorista"},
        {3, "9", false, &FrmConsArticulos::LblDescClasePrecio, nullptr},
        {3, "-1", false, &FrmConsArticulos::LblDescClasePrecio, nullptr},
        {3, "", true, &FrmConsArticulos::LblDescClasePrecio, "Sin clase"},
        {8, "xx", false, &FrmConsArticulos::LblDescCondicionVenta, ""},
        {8, "   3", true, &FrmConsArticulos::LblDescCondicionVenta, "Tarjeta 3 cuotas (Recargo: 10"},
    };
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = Abre("", "1", "");
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.texto) + " in box " + std::to_string(k.caja));
        if (!k.valido) op.ExpectMsgBox(ui::vbOK, "Codigo de Lista inexistente!!!");
        f->txtFields[static_cast<size_t>(k.caja)]->SetText(k.texto);
        f->CampoValida(f->txtFields[static_cast<size_t>(k.caja)]);
        EXPECT_EQ(f->HayError, !k.valido);
        if (k.etiquetaEsperada) {
            const QString t = (f->*k.etiqueta)->text();
            EXPECT_TRUE(*k.etiquetaEsperada ? t.startsWith(k.etiquetaEsperada) : t.isEmpty()) << t.toStdString();
        }
    }
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador...");
    EXPECT_EQ(f->PorcRecargo(), vb::Currency::FromInt(10));
    // With the surcharge a master price of 100 lists as 110; leaving a header box repeats the
    // search with what it holds now.
    f->txtFields[3]->SetText("1");
    f->show();
    QApplication::setActiveWindow(f);
    f->TxtBusqueda->SetText("pincel redondo");
    f->CmdAceptarBusqueda_Click();
    ASSERT_EQ(f->ListView1->Count(), 1);
    EXPECT_EQ(f->ListView1->Cell(1, 4).trimmed(), "110,00");
    f->txtFields[8]->setFocus();
    QTest::keyClick(f->txtFields[8], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->txtFields[8], "1");
    QTest::keyClick(f->txtFields[8], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), f->txtFields[8]);
    EXPECT_EQ(f->PorcRecargo(), vb::Currency());
    EXPECT_EQ(f->ListView1->Cell(1, 4).trimmed(), "100,00");
    // A refused box keeps the focus.
    f->txtFields[3]->setFocus();
    f->txtFields[3]->SetText("9");
    op.ExpectMsgBox(ui::vbOK, "Codigo de Lista inexistente!!!");
    QTest::keyClick(f->txtFields[3], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtFields[3]);
    delete f;
}

TEST_P(BorradoresTest, TheCartEditedByKeys) {
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = Abre();
    f->show();
    QApplication::setActiveWindow(f);
    f->SSTab2->setCurrentIndex(1);
    ui::GridModel& g = *f->MSFlexGrid2;
    ui::GridView* v = f->VistaBorrador;
    v->setFocus();
    g.SetRow(g.Rows() - 1);
    // The quantity of an empty row does not open; its code does, and a code fills the row.
    g.SetCol(A::Cantidad);
    QTest::keyClicks(v, "5");
    EXPECT_FALSE(f->txtEdit2->isVisible());
    g.SetCol(A::IdArticulo);
    QTest::keyClicks(v, "1");
    ASSERT_TRUE(f->txtEdit2->isVisible());
    EXPECT_EQ(f->txtEdit2->Text(), "1");
    QTest::keyClicks(f->txtEdit2, "001");
    QTest::keyClick(f->txtEdit2, Qt::Key_Return);
    EXPECT_FALSE(f->txtEdit2->isVisible());
    const int r = g.Row();
    EXPECT_EQ(g.Col(), A::Cantidad);
    EXPECT_EQ(g.TextMatrix(r, A::IdArticulo), "1001");
    EXPECT_EQ(g.TextMatrix(r, A::Descripcion), "Yerba mate 1 kg");
    EXPECT_EQ(g.TextMatrix(r, A::IdUnidad), "UN");
    EXPECT_EQ(g.TextMatrix(r, A::Cantidad), "1");
    // A point typed in the quantity becomes the decimal comma; a second one is dropped.
    QTest::keyClicks(v, "2");
    QTest::keyClicks(f->txtEdit2, "..5");
    EXPECT_EQ(f->txtEdit2->Text(), "2,5");
    QTest::keyClick(f->txtEdit2, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(r, A::Cantidad), "2,5");
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Row(), r + 1);
    // Escape drops the edit; Up goes back a row, Down moves down to column 0.
    g.SetRow(r);
    g.SetCol(A::Cantidad);
    QTest::keyClicks(v, "9");
    QTest::keyClick(f->txtEdit2, Qt::Key_Escape);
    EXPECT_FALSE(f->txtEdit2->isVisible());
    EXPECT_EQ(g.TextMatrix(r, A::Cantidad), "2,5");
    EXPECT_TRUE(f->isVisible());
    QTest::keyClicks(v, "3");
    QTest::keyClick(f->txtEdit2, Qt::Key_Up);
    EXPECT_EQ(g.TextMatrix(r, A::Cantidad), "3");
    EXPECT_EQ(g.Row(), r);   // row 1 stays
    QTest::keyClicks(v, "4");
    QTest::keyClick(f->txtEdit2, Qt::Key_Down);
    EXPECT_EQ(g.TextMatrix(r, A::Cantidad), "4");
    EXPECT_EQ(g.Row(), r + 1);
    EXPECT_EQ(g.Col(), 0);
    // An unknown code blanks the row after the code and keeps the editor open.
    op.ExpectMsgBox(ui::vbOK, "El Código Informado no es Correcto");
    g.SetRow(r);
    QTest::keyClicks(v, "X");
    QTest::keyClick(f->txtEdit2, Qt::Key_Return);
    EXPECT_TRUE(f->txtEdit2->isVisible());
    EXPECT_EQ(g.TextMatrix(r, A::Descripcion), "");
    QTest::keyClick(f->txtEdit2, Qt::Key_Escape);
    // A suspended article is refused.
    g.SetRow(r);
    op.ExpectMsgBox(ui::vbOK, "El Artículo fue dado de baja!!!");
    QTest::keyClicks(v, "0");
    QTest::keyClicks(f->txtEdit2, "85-B1");
    QTest::keyClick(f->txtEdit2, Qt::Key_Return);
    EXPECT_TRUE(f->HayError);
    QTest::keyClick(f->txtEdit2, Qt::Key_Escape);
    // Columns that never open.
    for (int col : {A::Descripcion, 11, A::Importe, A::Total, A::Impuestos}) {
        g.SetCol(col);
        QTest::keyClicks(v, "7");
        EXPECT_FALSE(f->txtEdit2->isVisible()) << col;
    }
    // The totals over a cart with an empty row.
    Llena(*f, {{"1001", "2", "UN"}, {"1004", "0", "UN"}, {"3001", "3", "KG"}});
    g.SetTextMatrix(1, A::Total, "10,50");
    g.SetTextMatrix(3, A::Total, "4,50");
    vb::Currency importe, items, cantidades;
    f->ObtieneImporte(importe);
    f->ObtieneTotales(items, cantidades);
    EXPECT_EQ(importe, vb::Currency::FromInt(15));
    EXPECT_EQ(items, vb::Currency::FromInt(2));
    EXPECT_EQ(cantidades, vb::Currency::FromInt(5));
    delete f;
}

TEST_P(BorradoresTest, ADraftSavedReplacedAndLoadedBack) {
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = Abre();
    // A name of blanks is refused, and nothing is written.
    f->txtFields[9]->SetText("   ");
    op.ExpectMsgBox(ui::vbOK, "Debe asignarle un nombre para poder grabar");
    f->ActualizarDatos();
    // A save after a refused field writes all the same.
    f->txtFields[3]->SetText("9");
    op.ExpectMsgBox(ui::vbOK, "Codigo de Lista inexistente!!!");
    f->CampoValida(f->txtFields[3]);
    ASSERT_TRUE(f->HayError);
    Llena(*f, {{"1001", "2,5", "KG"}, {"1004", "1", "UN"}, {"3001", "3", "KG"}});
    f->txtFields[9]->SetText(" Pedido X ");
    f->txtFields[10]->SetText("primera");
    f->ActualizarDatos();
    EXPECT_FALSE(f->HayError);
    const QString numero = Numero("Pedido X");
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(Lineas("Pedido X"), "1001=2.5/KG   1004=1/UN   3001=3/KG  ");
    // Saved again with another cart: the same number, the new lines in order.
    Llena(*f, {{"3001", "1,25", "KG"}, {"1001", "4", "UN"}});
    f->txtFields[10]->SetText("");
    f->ActualizarDatos();
    EXPECT_EQ(Numero("Pedido X"), numero);
    EXPECT_EQ(Lineas("Pedido X"), "3001=1.25/KG   1001=4/UN  ");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'Pedido X'").toInt(), 1);
    EXPECT_EQ(Value("SELECT DETALLE FROM V_CPTES_MODELO_CAB WHERE nombre = 'Pedido X'").toString(), "");
    // A name with an apostrophe is stored as typed and found again: one draft, replaced.
    Llena(*f, {{"1004", "2", "UN"}});
    f->txtFields[9]->SetText("Pedido 'urgente'");
    f->ActualizarDatos();
    f->ActualizarDatos();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB WHERE nombre = 'Pedido ''urgente'''").toInt(), 1);
    // Loading by name: the draft's lines, in order, with their units; no empty row after them.
    Llena(*f, {{"1004", "9", "UN"}});
    f->txtFields[9]->SetText("Pedido X");
    f->CampoValida(f->txtFields[9]);
    EXPECT_EQ(Carrito(*f), "3001=1,25/KG 1001=4/UN");
    EXPECT_EQ(f->MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(f->MSFlexGrid2->TextMatrix(1, A::Descripcion), "Queso cremoso");
    EXPECT_EQ(f->txtFields[10]->Text(), "");
    f->txtFields[9]->SetText("Pedido 'urgente'");
    f->CampoValida(f->txtFields[9]);
    EXPECT_EQ(Carrito(*f), "1004=2/UN");
    // A name that is not stored changes nothing.
    f->txtFields[9]->SetText("Nadie");
    f->CampoValida(f->txtFields[9]);
    EXPECT_EQ(Carrito(*f), "1004=2/UN");
    EXPECT_FALSE(f->HayError);
    delete f;
}

#ifdef KR_FAULT_INJECTION
TEST_P(BorradoresTest, AFailingStatementLeavesNothingAndIsReported) {
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = Abre();
    Llena(*f, {{"1001", "1", "UN"}});
    f->txtFields[9]->SetText("Pedido semanal");
    const QString antes = Lineas("Pedido semanal");
    ASSERT_EQ(antes, "1001=2/UN   3001=1.5/KG   1004=3/UN  ");
    ado::Connection& programa = ModGlobal::gDB->gCnn;
    // Each statement of the save in turn fails; the save with no fault left is the last.
    for (int k = 1; k < 20; ++k) {
        SCOPED_TRACE("statement " + std::to_string(k));
        const int errores = Value("SELECT COUNT(*) FROM AUX_ERR").toInt();
        ado::testing::Arm(programa, {k, 547});
        op.ExpectMsgBox(ui::vbOK, "547 : ");
        f->ActualizarDatos();
        if (ado::testing::Armed(programa)) {
            ado::testing::Disarm(programa);
            op.Reset();
            EXPECT_FALSE(f->HayError);
            EXPECT_EQ(Lineas("Pedido semanal"), "1001=1/UN  ");
            EXPECT_GT(k, 5);
            break;
        }
        EXPECT_TRUE(f->HayError);
        EXPECT_EQ(Lineas("Pedido semanal"), antes);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM AUX_ERR").toInt(), errores + 1);
        EXPECT_EQ(op.LastSeen().title, "Aviso al Operador!");
    }
    delete f;
}
#endif

TEST_P(BorradoresTest, ADraftChosenWithF5KeepsTheCartAfterIt) {
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = Abre();
    Sql("INSERT INTO V_CPTES_MODELO_CAB (IdCpteModelo, nombre, DETALLE, TCDefault) VALUES (7, 'Dos lineas', 'd', '@@@@')\n"
        "INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (7, '                     1004', 6, 'UN  ')\n"
        "INSERT INTO V_CPTES_MODELO_DET (IdCpteModelo, IdArticulo, Cantidad, IdUnidad) VALUES (7, '                     1001', 1, 'UN  ')");
    const auto elige = [&](const QString& nombre, std::function<void()> antes = {}) {
        op.ExpectShowModalWith("Lib_FrmCons3", [=](QWidget* w) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(w);
            int fila = 0;
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                if (d.ListView1().Cell(i, 1).trimmed() == nombre) fila = i;
            EXPECT_GT(fila, 0);
            d.ListView1().SetSelected(fila);
            if (antes) antes();
            d.CmdAceptar_Click();
            return d.result();
        });
    };
    Llena(*f, {{"3001", "2,5", "KG"}, {"1002", "1", "UN"}});
    f->txtFields[9]->setFocus();
    f->show();
    QApplication::setActiveWindow(f);
    f->txtFields[9]->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->CampoActual(), f->txtFields[9]);
    elige("Dos lineas");
    f->CmdConsultar_Click();
    EXPECT_EQ(f->txtFields[9]->Text(), "Dos lineas");
    EXPECT_EQ(Carrito(*f), "1004=6/UN 1001=1/UN 3001=2,5/KG 1002=1/UN");
    EXPECT_TRUE(f->ArticulosGuardados().empty());
    // The draft removed by another station between the list and the choice: the cart as it was.
    const QString antes = Carrito(*f);
    f->txtFields[9]->setFocus();
    elige("Dos lineas", [&] { Sql("DELETE FROM V_CPTES_MODELO_DET WHERE IdCpteModelo = 7\nDELETE FROM V_CPTES_MODELO_CAB WHERE IdCpteModelo = 7"); });
    f->CmdConsultar_Click();
    EXPECT_EQ(Carrito(*f), antes);
    // A cancelled list empties the name and leaves the cart.
    f->txtFields[9]->setFocus();
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        d.CmdCancelar_Click();
        return d.result();
    });
    f->CmdConsultar_Click();
    EXPECT_EQ(f->txtFields[9]->Text(), "");
    EXPECT_EQ(Carrito(*f), antes);
    delete f;
}

TEST_P(BorradoresTest, TheListToAWorkbookAndTheSiblingPrograms) {
    testenv::GtestOperator op;
    QTemporaryDir dir;
    ModExportarExcel::CarpetaExportaciones() = dir.path() + "/exportaciones";
    testenv::EscritorioQueAnota escritorio;
    // No list: the master's price, a plain amount.
    QPointer<FrmConsArticulos> f = Abre("");
    QStringList lanzados;
    f->LanzaPrograma = [&](const QString& p, QString& a, qint64&) { lanzados << p + " " + a; };
    // Nothing listed: the sibling programs have no article.
    op.ExpectMsgBox(ui::vbOK, "Cargue los articulos para continuar");
    f->CmdFichaStock_Click();
    EXPECT_TRUE(lanzados.isEmpty());
    f->TxtBusqueda->SetText("pincel");
    f->CmdAceptarBusqueda_Click();
    f->TxtBusqueda->SetText("yerba");
    f->CmdAceptarBusqueda_Click();
    ASSERT_GE(f->ListView1->Count(), 1);
    f->ListView1->SetSelected(1);
    f->CmdFichaStock_Click();
    f->TxtOculto->SetText("1001");
    f->CmdMaestroart_Click();
    EXPECT_EQ(lanzados.join(" | ").toStdString(), "SHELL:V_CONS_FICHA_STOCK.EXE @IDARTICULO=" +
                                                      f->ListView1->Cell(1, 1).trimmed().toStdString() +
                                                      " | SHELL:V_MA_ARTICULOS @IdArticulo=1001");
    // The export: headings in row 1, the first item in row 3, its price a number, landscape.
    f->CmdExpExcel_Click();
    const QStringList abiertos = escritorio.Abiertos(1);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].startsWith(dir.path() + "/exportaciones/Exportacion_"));
    EXPECT_TRUE(abiertos[0].endsWith(".xlsx"));
    EXPECT_TRUE(f->sbStatusBar->currentMessage().contains(abiertos[0]));
    QProcess unzip;
    unzip.start("unzip", {"-p", abiertos[0], "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QString hoja = QString::fromUtf8(unzip.readAllStandardOutput());
    QProcess cadenas;
    cadenas.start("unzip", {"-p", abiertos[0], "xl/sharedStrings.xml"});
    ASSERT_TRUE(cadenas.waitForFinished(10000));
    const QString textos = QString::fromUtf8(cadenas.readAllStandardOutput());
    EXPECT_TRUE(hoja.contains("<row r=\"1\"")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("<row r=\"3\""));
    EXPECT_FALSE(hoja.contains("<row r=\"2\""));
    EXPECT_TRUE(hoja.contains("orientation=\"landscape\""));
    EXPECT_TRUE(textos.contains(f->ListView1->Header(1))) << textos.toStdString();
    EXPECT_TRUE(textos.contains(f->ListView1->Cell(1, 2).trimmed()));
    // The price of the yerba, 3500, as a number in its cell.
    EXPECT_TRUE(hoja.contains("<v>3500</v>")) << hoja.toStdString();
    // An unwritable folder: the message, nothing opened.
    ModExportarExcel::CarpetaExportaciones() = "/proc/kr-no-existe";
    op.ExpectMsgBox(ui::vbOK, "No se pudo crear la planilla /proc/kr-no-existe/Exportacion_");
    f->CmdExpExcel_Click();
    QThread::msleep(200);
    EXPECT_EQ(escritorio.Abiertos(1).size(), 1);
    ModExportarExcel::CarpetaExportaciones().clear();
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, BorradoresTest, ::testing::Bool(), testdb::NombreMotor);

// Two stations saving the same new names at once, over and over: each name ends with one draft
// holding one station's lines, and no number is shared.
class BorradoresDosEstaciones : public TwoStationTest {};

TEST_P(BorradoresDosEstaciones, TheSameNewNameAtOnce) {
    if (!GetParam()) GTEST_SKIP() << "two stations on the server only";
    ado::Connection& uno = *cn;
    ado::Connection& dos = *segunda;
    const std::vector<FrmConsArticulos::LineaBorrador> de1 = {{"                     1001", "1", "UN  "},
                                                              {"                     1002", "2", "UN  "}};
    const std::vector<FrmConsArticulos::LineaBorrador> de2 = {{"                     1004", "3", "UN  "}};
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        const QString nombre = QString("Doble %1").arg(vuelta);
        const auto guarda = [&](ado::Connection& c, const std::vector<FrmConsArticulos::LineaBorrador>& l) {
            for (int intento = 0; intento < 3; ++intento) {
                QString m, lote;
                long nativo = 0;
                const auto r = FrmConsArticulos::GrabaBorrador(c, nombre, "", l, m, lote, nativo);
                if (r != FrmConsArticulos::Guardado::Duplicado) return r;
            }
            return FrmConsArticulos::Guardado::Duplicado;
        };
        FrmConsArticulos::Guardado r1{}, r2{};
        std::thread a([&] { r1 = guarda(uno, de1); });
        std::thread b([&] { r2 = guarda(dos, de2); });
        a.join();
        b.join();
        EXPECT_EQ(r1, FrmConsArticulos::Guardado::Hecho) << vuelta;
        EXPECT_EQ(r2, FrmConsArticulos::Guardado::Hecho) << vuelta;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM V_CPTES_MODELO_CAB WHERE nombre = '" + nombre + "'").toInt(), 1);
        const QStringList lineas = Column("SELECT LTRIM(d.IdArticulo) FROM V_CPTES_MODELO_DET d INNER JOIN "
                                          "V_CPTES_MODELO_CAB c ON c.IdCpteModelo = d.IdCpteModelo WHERE c.nombre = '" +
                                          nombre + "' ORDER BY d.ID");
        const QString l = lineas.join(" ");
        EXPECT_TRUE(l == "1001 1002" || l == "1004") << l.toStdString();
    }
    // No line belongs to a number without a header, and no two headers share a number.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM V_CPTES_MODELO_DET WHERE IdCpteModelo NOT IN (SELECT IdCpteModelo FROM "
                    "V_CPTES_MODELO_CAB)").toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BorradoresDosEstaciones, ::testing::Bool(), testdb::NombreMotor);
