// The article query window on the demo shop, on both engines: what a search lists (words in
// order, the list's price with its VAT mark or the master's class price, a null price as 0, the
// cart marking, the stock of every deposit, a repeat that follows the header), and the window
// driven by keys as a cashier does, handing its cart to a recording destination.
#include "articles/BorradorEnCurso.h"
#include "articles/FrmConsArticulos.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace A = ColArticulos;

constexpr long kAzulMarino = 0x800000;

// The window as the voucher opens it, loaded, with the header's list and class.
QPointer<FrmConsArticulos> AbreConsulta(const QString& lista, const QString& clase) {
    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    f->txtFields[7]->SetText(lista);
    f->txtFields[3]->SetText(clase);
    f->Validar();
    return f;
}

// The list's rows as "code | price | cart quantity | stock".
QStringList FilasConsulta(const FrmConsArticulos& f) {
    QStringList filas;
    for (int i = 1; i <= f.ListView1->Count(); ++i)
        filas << f.ListView1->Cell(i, 1) + " |" + f.ListView1->Cell(i, 4).trimmed() + "|" + f.ListView1->Cell(i, 9) +
                     "|" + f.ListView1->Cell(i, 11);
    return filas;
}

int Item(const FrmConsArticulos& f, const QString& codigo) {
    for (int i = 1; i <= f.ListView1->Count(); ++i)
        if (f.ListView1->Cell(i, 1) == codigo) return i;
    return 0;
}

class RecordingDestino : public DestinoBorrador {
public:
    void ObtieneBorrador(const ui::GridModel& b) override {
        for (int r = 1; r < b.Rows(); ++r)
            if (!b.TextMatrix(r, A::IdArticulo).trimmed().isEmpty())
                filas << b.TextMatrix(r, A::IdArticulo).trimmed() + "=" + b.TextMatrix(r, A::Cantidad);
    }
    QStringList filas;
};

}  // namespace

class ConsultaArticulosDemo : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two articles whose words come in either order, one with a list price of its own and a
        // master class-2 price, the other with a null list price; stock in two deposits.
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, IDUNIDAD, IDRUBRO, IDTIPO, COSTO, "
            "PRECIO1, PRECIO2, SUSPENDIDO, SUSPENDIDOV, CUENTAPROVEEDOR) VALUES ('                   066-T1', "
            "'Tornillo gris 8 mm', 'caja', 'UN  ', '   1', '   1', 40, 100, 555, 0, 0, '5')\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO2, SUSPENDIDO, "
            "SUSPENDIDOV) VALUES ('                   066-T2', 'Gris tornillo fino', 'UN  ', 10, 20, 30, 0, 0)\n"
            "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, PRECIO1, PRECIO2) VALUES "
            "('   1', 'V', '                   066-T1', 'Lista general', 1, 777, 888)\n"
            "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, PRECIO1) VALUES "
            "('   1', 'V', '                   066-T2', 'Lista general', 0, NULL)\n"
            "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   2', 'Depósito del fondo')\n"
            "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('                   066-T1', '   1', 0)\n"
            "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('                   066-T1', '   2', 0)\n"
            "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
            "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000066X', 9, 1, '   1', "
            "'                   066-T1', 'UN  ', 5, 5, 'UN  ', 0)\n"
            "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
            "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000066X', 9, 2, '   2', "
            "'                   066-T1', 'UN  ', 2.5, 2.5, 'UN  ', 0)");
    }
};

TEST_P(ConsultaArticulosDemo, WhatASearchLists) {
    struct Caso {
        const char* nombre;
        const char* lista;
        const char* clase;
        const char* busqueda;
        QStringList esperadas;   // "code |price|cart|stock", in the statement's order
    };
    const Caso casos[] = {
        {"words in order, the list's price with its VAT mark", "1", "1", "tor gris",
         {"066-T1 |777,00 c/iva||7,5"}},
        {"no list: the master's class price", "", "2", "tornillo", {"066-T1 |555,00||7,5", "066-T2 |30,00||"}},
        {"a null list price shows 0", "1", "1", "gris tornillo", {"066-T2 |0,00||"}},
        {"class 0: the cost", "", "0", "tornillo gris", {"066-T1 |40,00||7,5"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        QPointer<FrmConsArticulos> f = AbreConsulta(k.lista, k.clase);
        f->TxtBusqueda->SetText(k.busqueda);
        f->CmdAceptarBusqueda_Click();
        EXPECT_EQ(FilasConsulta(*f).join(" ; ").toStdString(), k.esperadas.join(" ; ").toStdString());
        EXPECT_TRUE(f->TxtBusqueda->Text().isEmpty());
        delete f;
    }
}

TEST_P(ConsultaArticulosDemo, CartMarkingAndARepeatThatFollowsTheHeader) {
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = AbreConsulta("", "1");
    // A repeat before any search does nothing.
    f->cargarArticulos({}, {}, {}, {}, {}, true, true);
    EXPECT_EQ(f->ListView1->Count(), 0);
    f->TxtBusqueda->SetText("tornillo");
    f->CmdAceptarBusqueda_Click();
    ASSERT_EQ(f->ListView1->Count(), 2);
    // Selecting the item shows its detail, with its stock in each deposit.
    f->ListView1->SetSelected(Item(*f, "066-T1"));
    f->ListView1_ItemClick();
    EXPECT_EQ(f->TxtOculto->Text(), "066-T1");
    EXPECT_TRUE(f->TxtNotas->toPlainText().startsWith("Tornillo gris 8 mm"));
    EXPECT_TRUE(f->lblMasDatos->text().contains("Nombre Prov.: Mayorista Norte S.\r\n"));
    QStringList depositos;
    for (int r = 1; r < f->MSFlexGrid3->Rows() - 1; ++r)
        depositos << f->MSFlexGrid3->TextMatrix(r, 1) + "=" + f->MSFlexGrid3->TextMatrix(r, 2);
    EXPECT_EQ(depositos.join(" ").toStdString(), "1-Depósito Central=5 2-Depósito del fondo=2,5");
    // Enter on the item, "3", Enter: the row goes into the cart and only then is the item marked.
    f->MuestraCantidad(false);
    f->TxtCantidad->SetText("3");
    f->CmdAceptarCantidad_Click();
    EXPECT_FALSE(f->FrmCantidad->isVisible());
    ASSERT_EQ(f->FilasBorrador().size(), 1u);
    EXPECT_EQ(f->FilasBorrador()[0].second, "3");
    EXPECT_EQ(f->MSFlexGrid2->TextMatrix(1, A::IdUnidad), "UN");
    // An article gone after the search: nothing inserted, nothing marked.
    Sql("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '                   066-T2'");
    f->ListView1->SetSelected(Item(*f, "066-T2"));
    f->MuestraCantidad(false);
    f->CmdAceptarCantidad_Click();
    EXPECT_EQ(f->FilasBorrador().size(), 1u);
    EXPECT_FALSE(f->ListView1->At(Item(*f, "066-T2")).Bold);
    // The price list typed after the search: the repeat builds the statement with it.
    f->txtFields[7]->SetText("1");
    f->cargarArticulos({}, {}, {}, {}, {}, true, true);
    ASSERT_EQ(FilasConsulta(*f).join(" ; ").toStdString(), "066-T1 |777,00 c/iva|3|7,5");
    const ui::GridModel& g = *f->ListView1Grid;
    for (int c = 2; c <= 8; ++c) {
        EXPECT_TRUE(g.CellFontBoldAt(1, c)) << c;
        EXPECT_EQ(g.CellForeColorAt(1, c), kAzulMarino) << c;
    }
    for (int c = 9; c <= 11; ++c) EXPECT_FALSE(g.CellFontBoldAt(1, c)) << c;
    delete f;
}

TEST_P(ConsultaArticulosDemo, ByKeysIntoARecordingDestination) {
    testenv::GtestOperator op;
    RecordingDestino destino;
    QPointer<FrmConsArticulos> f = AbreConsulta("1", "1");
    f->Destino = &destino;
    f->show();
    QApplication::setActiveWindow(f);
    QTest::keyClick(f->ListView1View, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->txtFields[0]);
    QTest::keyClicks(f->txtFields[0], "yerba");
    QTest::keyClick(f->txtFields[0], Qt::Key_Return);
    ASSERT_GE(f->ListView1->Count(), 1);
    EXPECT_EQ(f->ListView1->Cell(1, 1), "1001");
    QTest::keyClick(f->ListView1View, Qt::Key_Return);
    ASSERT_TRUE(f->FrmCantidad->isVisible());
    f->TxtCantidad->selectAll();
    QTest::keyClicks(f->TxtCantidad, "2,5");
    QTest::keyClick(f->TxtCantidad, Qt::Key_Return);
    // A letter in the list starts the quick search with it.
    QTest::keyClick(f->ListView1View, Qt::Key_F);
    EXPECT_EQ(f->TxtBusqueda->Text(), "F");
    QTest::keyClicks(f->TxtBusqueda, "ideos");
    QTest::keyClick(f->TxtBusqueda, Qt::Key_Return);
    ASSERT_EQ(f->ListView1->Count(), 1);
    QTest::keyClick(f->ListView1View, Qt::Key_Return);
    QTest::keyClick(f->TxtCantidad, Qt::Key_Return);
    // A row without a code in the cart is not handed over.
    f->MSFlexGrid2->SetRows(f->MSFlexGrid2->Rows() + 1);
    QTest::keyClick(f->ListView1View, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(destino.filas.join(" ").toStdString(), "1001=2,5 1004=1");
    EXPECT_FALSE(f);
}

TEST_P(ConsultaArticulosDemo, TheCartKeptOnDiskComesBackAfterACrash) {
    QString ruta;
    {
        testenv::GtestOperator op;
        QPointer<FrmConsArticulos> f = AbreConsulta("", "1");
        f->TxtBusqueda->SetText("tornillo gris");
        f->CmdAceptarBusqueda_Click();
        ASSERT_EQ(f->ListView1->Count(), 1);
        f->ListView1->SetSelected(1);
        f->MuestraCantidad(false);
        f->TxtCantidad->SetText("2,5");
        f->CmdAceptarCantidad_Click();
        f->txtFields[9]->SetText("pedido");
        f->MuestraCantidad(false);
        f->TxtCantidad->SetText("4");
        f->CmdAceptarCantidad_Click();
        ruta = f->Borrador()->Ruta();
        ASSERT_TRUE(QFile::exists(ruta));
        // What a killed program leaves: the file, and a lock no live program holds.
        QFile::copy(ruta, ruta + ".kept");
        f->close();
        EXPECT_FALSE(QFile::exists(ruta));
        QFile::rename(ruta + ".kept", ruta);
    }
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbYes, "Quedó un borrador de carga sin terminar (2 artículos, guardado el ");
    QPointer<FrmConsArticulos> f = AbreConsulta("", "1");
    StuffBorrador::InicializaGridsBorrador(*f);
    f->OfreceBorradorGuardado();
    ASSERT_EQ(f->FilasBorrador().size(), 2u);
    EXPECT_EQ(f->FilasBorrador()[0], std::make_pair(QString("066-T1"), QString("2,5")));
    EXPECT_EQ(f->FilasBorrador()[1], std::make_pair(QString("066-T1"), QString("4")));
    EXPECT_EQ(f->txtFields[9]->Text(), "pedido");
    // Vaciar answered Yes: the cart and its file go.
    op.ExpectMsgBox(ui::vbYes, "Esta seguro de vaciar");
    f->CmdVaciar_Click();
    EXPECT_TRUE(f->FilasBorrador().empty());
    EXPECT_FALSE(QFile::exists(ruta));
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsultaArticulosDemo, ::testing::Bool(), testdb::NombreMotor);

// The cart file on its own: a garbage file set aside, a second program of the same user on its
// own file, and a write that fails reported with its reason.
TEST(BorradorEnCurso, DamagedFileSecondProgramAndFailedWrite) {
    const QString carpeta = QDir(ado::DataFolder()).filePath("borradores-prueba");
    QDir(carpeta).removeRecursively();
    {
        BorradorEnCurso uno("srv", "demo", "cajero", carpeta);
        BorradorEnCurso dos("srv", "demo", "cajero", carpeta);
        EXPECT_TRUE(uno.Ruta().endsWith("/srv-demo-cajero.json"));
        EXPECT_TRUE(dos.Ruta().endsWith("/srv-demo-cajero-2.json"));
        QFile f(uno.Ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ no es json");
        f.close();
        BorradorEnCurso::Contenido c;
        QString apartado;
        EXPECT_EQ(uno.Lee(c, apartado), BorradorEnCurso::Hallado::Danado);
        EXPECT_EQ(apartado, uno.Ruta() + ".damaged");
        EXPECT_TRUE(QFile::exists(apartado));
        EXPECT_FALSE(QFile::exists(uno.Ruta()));
        EXPECT_EQ(dos.Lee(c, apartado), BorradorEnCurso::Hallado::Nada);
    }
    // Another user's file under this name is foreign: set aside too.
    {
        BorradorEnCurso otro("srv", "demo", "admin", carpeta);
        ui::GridModel g;
        g.SetCols(8);
        g.SetRows(2);
        g.SetTextMatrix(1, 0, "1001");
        QString motivo;
        ASSERT_TRUE(otro.Guarda(g, "", "", motivo)) << motivo.toStdString();
        QFile::rename(otro.Ruta(), QFileInfo(otro.Ruta()).path() + "/srv-demo-cajero.json");
        BorradorEnCurso uno("srv", "demo", "cajero", carpeta);
        BorradorEnCurso::Contenido c;
        QString apartado;
        EXPECT_EQ(uno.Lee(c, apartado), BorradorEnCurso::Hallado::Danado);
        // A path that cannot be written (a folder stands there): the reason comes back.
        ASSERT_TRUE(QDir().mkpath(uno.Ruta()));
        EXPECT_FALSE(uno.Guarda(g, "", "", motivo));
        EXPECT_FALSE(motivo.isEmpty());
    }
    QDir(carpeta).removeRecursively();
}
