// The list lookup offscreen over a small article table: the first load, typing to position, F5
// narrowing by LIKE (wildcards kept, apostrophes doubled), Nueva Busqueda, marks, Aceptar, Esc,
// and the option lists and text-file lookup over the same window.
#include "LookupFixture.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_ConsultasLen.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "support/GtestOperator.h"
#include "support/Shots.h"
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using lookuptest::LookupDbTest;

QStringList Textos(const Lib_FrmCons3& d) {
    QStringList t;
    for (int i = 1; i <= d.ListView1().Count(); ++i) t << d.ListView1().Cell(i, 1);
    return t;
}

QString Seleccionado(const Lib_FrmCons3& d) {
    const int i = d.ListView1().Selected();
    return i == 0 ? QString() : d.ListView1().Cell(i, 1);
}

class ConsultaTest : public LookupDbTest {
protected:
    void SetUp() override {
        LookupDbTest::SetUp();
        consulta = std::make_unique<Lib_ClsCons3>();
        consulta->gUsarMascarasConsultas = true;
        consulta->gRutaMascaraConsultas = mascaras;
    }
    std::unique_ptr<Lib_ClsCons3> consulta;
};

TEST_F(ConsultaTest, CargaPosicionaFiltraConF5YDevuelveLaEleccion) {
    testenv::GtestOperator op;
    consulta->CampoDevuelto = "IDARTICULO";
    consulta->CmpsDevueltos->Add(QString("DESCRIPCION"));
    const vb::CollectionPtr propia = consulta->CmpsDevueltos;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_EQ(d.TablaConsulta(), "VT_MA_ARTICULOS");
        EXPECT_TRUE(d.EsConsultaArticulos());
        EXPECT_EQ(Textos(d), QStringList({"ARANDELA", "O'BRIEN LLAVE", "TIRAFONDO", "TORNILLO 1/2", "TORNILLO 3/8",
                                          "TUERCA 3/8"}));
        EXPECT_EQ(d.ListView1().Header(2), "IDARTICULO");
        EXPECT_EQ(d.CmbSearch(1)->DataField(), "IDARTICULO");

        // Typing positions on the first row that starts with the text, case and blanks ignored.
        QTest::keyClicks(d.CmbSearch(0), "  tor");
        EXPECT_EQ(Seleccionado(d), "TORNILLO 1/2");
        QTest::keyClicks(d.CmbSearch(0), "x");
        EXPECT_EQ(Seleccionado(d), "TORNILLO 1/2");   // no row starts with it: selection stays
        d.CmbSearch(0)->SetText("");
        EXPECT_EQ(Seleccionado(d), "ARANDELA");
        // Typing in the list carries over to the box.
        int tecla = ui::vbKeyT;
        d.ListView1_KeyDown(tecla, 0);
        EXPECT_EQ(d.CmbSearch(0)->Text(), "T");
        EXPECT_EQ(Seleccionado(d), "TIRAFONDO");

        // F5 narrows by a new query on the server.
        d.CmbSearch(0)->SetText("TORN");
        QTest::keyClick(d.CmbSearch(0), Qt::Key_F5);
        EXPECT_TRUE(d.sql.contains(" and DESCRIPCION like 'TORN%' ORDER BY DESCRIPCION")) << d.sql.toStdString();
        EXPECT_TRUE(d.CmbSearch(0)->Text().isEmpty());
        EXPECT_EQ(Textos(d), QStringList({"TORNILLO 1/2", "TORNILLO 3/8"}));
        d.ListView1().SetSelected(2);
        d.CmdAceptar_Click();
        return d.result();
    });
    QString campo, where;
    consulta->ConsultaSearch("V_MA_ARTICULOS", consulta->CmpsDevueltos, "", campo, where);
    EXPECT_EQ(consulta->ValorDevuelto.toString(), "1001");
    ASSERT_TRUE(consulta->Valores);
    ASSERT_EQ(consulta->Valores->Count(), 1);
    EXPECT_EQ(consulta->Valores->Item(1).toString(), "TORNILLO 3/8");
    EXPECT_EQ(campo, "DESCRIPCION");
    // The instance's own list is still there, emptied; the returned column is cleared.
    EXPECT_EQ(consulta->CmpsDevueltos, propia);
    EXPECT_EQ(consulta->CmpsDevueltos->Count(), 0);
    EXPECT_TRUE(consulta->CampoDevuelto.isEmpty());
}

TEST_F(ConsultaTest, F5ConservaComodinesDuplicaApostrofesYNuevaBusquedaVuelve) {
    testenv::GtestOperator op;
    consulta->CampoDevuelto = "IDARTICULO";
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        const QString inicial = d.SqlInicial();
        d.CmbSearch(0)->SetText("o'b");
        int f5 = ui::vbKeyF5;
        d.CmbSearch_KeyDown(0, f5, 0);
        EXPECT_TRUE(d.sql.contains("DESCRIPCION like 'o''b%'")) << d.sql.toStdString();
        EXPECT_EQ(Textos(d), QStringList({"O'BRIEN LLAVE"}));

        d.CmdNueva_Click();
        EXPECT_EQ(d.ListView1().Count(), 6);
        EXPECT_EQ(d.SqlInicial(), inicial);

        d.CmbSearch(0)->SetText("T*A");
        f5 = ui::vbKeyF5;
        d.CmbSearch_KeyDown(0, f5, 0);
        EXPECT_EQ(Textos(d), QStringList({"TIRAFONDO", "TUERCA 3/8"}));
        // A second search on another column adds its condition to the first.
        f5 = ui::vbKeyF5;
        d.CmbSearch_KeyDown(1, f5, 0);
        EXPECT_TRUE(d.sql.contains("DESCRIPCION like 'T%A%'  and IDARTICULO like '%' ")) << d.sql.toStdString();
        EXPECT_EQ(d.ListView1().Count(), 2);

        // The contains form: blanks become wildcards, the text goes between them.
        d.CfgUsaConsultaLIKE = true;
        d.CmdNueva_Click();
        d.CmbSearch(0)->SetText("RN 3");
        f5 = ui::vbKeyF5;
        d.CmbSearch_KeyDown(0, f5, 0);
        EXPECT_EQ(Textos(d), QStringList({"TORNILLO 3/8"}));

        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    QString campo, where;
    consulta->ConsultaSearch("V_MA_ARTICULOS", consulta->CmpsDevueltos, "", campo, where);
    EXPECT_EQ(consulta->ValorDevuelto.toString(), "");
    EXPECT_FALSE(consulta->Valores);
}

// The operator's road in the real window: the dialog opens in the search box, Enter there
// narrows the list and takes nothing (the default button must not fire), Down goes to the list
// and only Enter in the list takes the highlighted row.
TEST_F(ConsultaTest, EnterEnLaCajaFiltraYSoloLaListaElige) {
    testenv::GtestOperator op;
    consulta->CampoDevuelto = "IDARTICULO";
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        ui::ComboBox* caja = d.CmbSearch(0);
        EXPECT_EQ(QApplication::focusWidget(), caja);

        QTest::keyClicks(caja, "tornillo 3");
        EXPECT_EQ(Seleccionado(d), "TORNILLO 3/8");
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(d.ValorDevuelto.toString().isEmpty());
        EXPECT_EQ(Textos(d), QStringList({"TORNILLO 1/2", "TORNILLO 3/8"}));
        EXPECT_EQ(QApplication::focusWidget(), caja);   // the operator may narrow further
        EXPECT_EQ(caja->Text(), "tornillo");
        EXPECT_EQ(Seleccionado(d), "TORNILLO 1/2");

        QTest::keyClick(caja, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d.ListView1View());
        EXPECT_EQ(Seleccionado(d), "TORNILLO 1/2");
        QTest::keyClick(d.ListView1View(), Qt::Key_Down);
        EXPECT_EQ(Seleccionado(d), "TORNILLO 3/8");
        QTest::keyClick(d.ListView1View(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    QString campo, where;
    consulta->ConsultaSearch("V_MA_ARTICULOS", consulta->CmpsDevueltos, "", campo, where);
    EXPECT_EQ(consulta->ValorDevuelto.toString(), "1001");
}

// An option list has no query to narrow: it opens in the list, and Enter in its box takes
// nothing and runs no query.
TEST(OpcionesTest, LaListaDeOpcionesAbreEnLaListaYEnterEnLaCajaNoElige) {
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    QVariantList opciones{QString("CONTADO"), QString("CUENTA CORRIENTE")};
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::focusWidget(), d.ListView1View());
        d.CmbSearch(0)->setFocus();
        QTest::keyClicks(d.CmbSearch(0), "cu");
        QTest::keyClick(d.CmbSearch(0), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.sql.isEmpty());
        EXPECT_EQ(d.ListView1().Count(), 2);
        EXPECT_EQ(QApplication::focusWidget(), d.ListView1View());
        QTest::keyClick(d.ListView1View(), Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(consulta.MenuOpciones("CONDICION DE VENTA", opciones), "CUENTA CORRIENTE");
}

TEST_F(ConsultaTest, MarcasConEspacioYAceptarDevuelveLasMarcadas) {
    testenv::GtestOperator op;
    consulta->Checks = true;
    consulta->CampoDevuelto = "IDARTICULO";
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        for (int i = 1; i <= d.ListView1().Count(); ++i) EXPECT_FALSE(d.ListView1().Checked(i)) << i;
        d.ListView1().SetSelected(1);
        QTest::keyClick(d.ListView1View(), Qt::Key_Space);
        EXPECT_TRUE(d.ListView1().Checked(1));
        EXPECT_TRUE(d.CmbSearch(0)->Text().isEmpty());   // Space ticks, it types nothing
        d.ListView1().SetSelected(6);
        QTest::keyClick(d.ListView1View(), Qt::Key_Space);
        QTest::keyClick(d.ListView1View(), Qt::Key_Return);
        return d.result();
    });
    QString campo, where;
    consulta->ConsultaSearch("V_MA_ARTICULOS", consulta->CmpsDevueltos, "", campo, where, "", false, "|1001|");
    ASSERT_TRUE(consulta->Valores);
    ASSERT_EQ(consulta->Valores->Count(), 2);
    EXPECT_EQ(consulta->Valores->Item(1).toString(), "1004");
    EXPECT_EQ(consulta->Valores->Item(2).toString(), "1003");
    EXPECT_FALSE(consulta->Checks);
}

TEST_F(LookupDbTest, MarcasInicialesOrdenPorColumnaYAnchosGuardados) {
    testenv::GtestOperator op;
    Lib_FrmCons3 d;
    d.sql = "SELECT DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0";
    d.OrdenarPorLwv = true;
    d.CheckBoxes = true;
    d.CampoDevuelto = "IDARTICULO";
    d.ValoresDefault = "|1001|1002|";
    d.GrabarCfg = true;
    d.Form_Load();
    QStringList marcadas;
    for (int i = 1; i <= d.ListView1().Count(); ++i)
        if (d.ListView1().Checked(i)) marcadas << d.ListView1().Cell(i, 2);
    EXPECT_EQ(marcadas, QStringList({"1002", "1001"}));
    EXPECT_EQ(d.ListView1().Cell(1, 1), "ARANDELA");   // the list sorts itself
    d.ListView1_ColumnClick(2);                        // by code, the direction flips to descending
    EXPECT_EQ(d.ListView1().Cell(1, 2), "1007");
    d.CmdTodos_Click();
    EXPECT_FALSE(d.ListView1().Checked(d.ListView1().Count()));

    const QString carpeta = ModGlobal::CarpetaAnchos();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    d.ListView1().SetColumnWidth(1, 3000);
    d.Form_Unload();
    QFile f(carpeta + "CONSULTASLEN.VQD");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"VT_MA_ARTICULOS\",\"3000|"));
    f.close();

    Lib_FrmCons3 otra;
    otra.sql = "SELECT DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS";
    otra.Form_Load();
    EXPECT_DOUBLE_EQ(otra.ListView1().ColumnWidth(1), 3000);
    QFile::remove(carpeta + "CONSULTASLEN.VQD");
}

TEST_F(LookupDbTest, CapturaDeLaVentana) {
    if (qEnvironmentVariable("KR_SHOTS_DIR").isEmpty()) GTEST_SKIP() << "KR_SHOTS_DIR names the folder of the pictures";
    testenv::GtestOperator op;
    Lib_FrmCons3 d;
    d.sql = "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY "
            "DESCRIPCION";
    d.Form_Load();
    d.show();
    d.CmbSearch(0)->setFocus();
    QTest::keyClicks(d.CmbSearch(0), "TOR");
    QApplication::processEvents();
    EXPECT_TRUE(testenv::Foto(d, "Lib_FrmCons3", false));
    d.hide();
}

TEST(OpcionesTest, MenuYListaDeTildesYArchivoDeTexto) {
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    QVariantList opciones{QString("C O N T A D O "), QString("C U E N T A   C O R R I E N T E "), QString("Cancelar")};
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_EQ(d.windowTitle(), "CONDICION DE VENTA");
        EXPECT_TRUE(d.CmdNueva()->isHidden());
        EXPECT_EQ(d.ListView1().Count(), 3);
        d.ListView1().SetSelected(2);
        d.CmdAceptar_Click();
        return 1;
    });
    EXPECT_EQ(consulta.MenuOpciones("CONDICION DE VENTA", opciones), "C U E N T A   C O R R I E N T E ");
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        qobject_cast<Lib_FrmCons3*>(w)->CmdCancelar_Click();
        return 0;
    });
    EXPECT_EQ(consulta.MenuOpciones("CONDICION DE VENTA", opciones), "");

    QVariantList tildes{QVariant(QVariantList{QString("1uno"), QString("0dos"), QString("1tres")})};
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_EQ(d.ListView1().Cell(2, 1), "dos");
        d.CmdAceptar_Click();
        return 1;
    });
    EXPECT_EQ(consulta.CheckOpciones("", nullptr, tildes), "");
    ASSERT_TRUE(consulta.Valores);
    ASSERT_EQ(consulta.Valores->Count(), 2);
    EXPECT_EQ(consulta.Valores->Item(2).toString(), "tres");

    const QString archivo = testenv::TempFolder("lineas") + "/lineas.txt";
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("primera\r\n\r\ntercera;con separador\r\n");
    }
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_EQ(d.ListView1().Count(), 3);
        EXPECT_EQ(d.ListView1().Cell(2, 1), "");
        d.ListView1().SetSelected(3);
        d.CmdAceptar_Click();
        return 1;
    });
    EXPECT_EQ(consulta.ConsultaDesdeArchivo("LINEAS", archivo, ";"), "tercera;con separador");
    op.ExpectMsgBox(ui::vbOK, "No existe el archivo /no/hay.txt que desea consultar consulta ");
    EXPECT_EQ(consulta.ConsultaDesdeArchivo("LINEAS", "/no/hay.txt"), "");
}

}  // namespace
