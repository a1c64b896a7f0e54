// The quick-entry bar on the demo shop, the window shown offscreen and the boxes typed into with
// QTest: barcode and code lines, the manual article, weighable articles, the price settings,
// refused codes, the counter price kept in the list, the lookup-type menu and the running total.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilIni.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "cpte/ColumnasGrillas.h"
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <functional>

using vouchertest::ValidadorTest;

namespace {

namespace A = ColArticulos;

// The window with the real validator. Until the article's defaults are written into the line by
// the article-code section, this stands in for that step: an accepted code gets the master's
// description, price and weighable mark (a price of 0 stays empty).
class VentanaRapida : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        FrmMvVentas::CampoValida(Texto);
        validadas.push_back(Texto->objectName() + QLatin1Char('=') + Texto->Text());
        if (Texto != TxtAux1 || mCampoConError || Texto->Text().trimmed() == QLatin1String("*")) return;
        ado::Recordset rs;
        QString sql = "SELECT DESCRIPCION, PRECIO1, PESABLE FROM V_MA_ARTICULOS WHERE IDARTICULO = '" +
                      MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), A::IdArticulo).trimmed().rightJustified(25) + "'";
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        if (rs.EOF_()) return;
        ui::GridModel& g = *MSFlexGrid2;
        g.SetTextMatrix(g.Row(), A::Descripcion, rs.Fields("DESCRIPCION").Value.toString());
        const double precio = rs.Fields("PRECIO1").Value.toDouble();
        g.SetTextMatrix(g.Row(), A::Importe, precio == 0 ? QString() : QString::number(precio));
        g.SetTextMatrix(g.Row(), A::Pesable, rs.Fields("PESABLE").Value.toInt() != 0 ? "-1" : "0");
        if (!descripcionForzada.isEmpty()) g.SetTextMatrix(g.Row(), A::Descripcion, descripcionForzada);
    }
    std::vector<QString> validadas;
    QString descripcionForzada;
};

class CargaRapidaTest : public ValidadorTest {
protected:
    void Abre(VentanaRapida& w) {
        Prepara(w);
        OtrasGrillasSinLineas(w);
        w.Campo("IDLISTA")->SetText("1");
        w.ChkCodigoBarra->SetValue(ui::vbChecked, true);
        w.SSTab1->setCurrentIndex(1);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TxtAux1->setFocus();
        QCoreApplication::processEvents();
    }
    // Types the text into the focused box, then Enter.
    static void Teclea(FrmMvVentas& w, const QString& texto) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        if (!texto.isEmpty()) QTest::keyClicks(foco, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        (void)w;
    }
    static QString Celda(FrmMvVentas& w, int fila, int col) { return w.MSFlexGrid2->TextMatrix(fila, col).trimmed(); }
};

}  // namespace

TEST_F(CargaRapidaTest, FlujosDeUnaLinea) {
    Sql("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '7790000099990' WHERE IDARTICULO = '                     3001'");
    // The shop's manual article, in place of the demo's own "*".
    Sql("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '                        *'\n"
        "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        *'");
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA, PESABLE) VALUES "
        "('                        *', 'Manual', 'UN  ', 0, 21, 0)");
    Sql("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA, PRECIO1, IDMONEDA) VALUES "
        "('   1', 'V', '                        *', 1, 0, '   1')");
    Sql("UPDATE V_MA_ARTICULOS SET PRECIO1 = 0 WHERE IDARTICULO = '                     2001'");
    struct Caso {
        const char* nombre;
        const char* codigo;
        bool confirmaPrecio;
        const char* pidePrecio;     // CodPidePrecio
        const char* detalle;        // answer to the manual article's input box (nullptr: not asked)
        bool avisoSinPrecio;        // "FALTA INFORMAR EL PRECIO DEL ARTICULO..."
        const char* foco;           // where the focus waits: TxtAux1 (line done), TxtAux2, TxtAux3
        const char* descripcion;
    } casos[] = {
        {"barcode", "7790000000011", false, "A", nullptr, false, "TxtAux1", "Yerba mate 1 kg"},
        {"typed code", "1002", false, "A", nullptr, false, "TxtAux1", "Azúcar 1 kg"},
        {"confirm price", "1002", true, "A", nullptr, false, "TxtAux3", "Azúcar 1 kg"},
        {"weighable typed", "3001", false, "A", nullptr, false, "TxtAux3", "Queso cremoso"},
        {"weighable scanned", "7790000099990", false, "A", nullptr, false, "TxtAux1", "Queso cremoso"},
        {"no price", "2001", false, "A", nullptr, true, "TxtAux3", "Agua mineral 2 l"},
        {"no price, asks its price", "2001", false, "2001", nullptr, false, "TxtAux3", "Agua mineral 2 l"},
        {"manual, no answer", "*", false, "A", "", false, "TxtAux3", "VSS"},
        {"manual", "*", false, "A", "Flete", false, "TxtAux3", "Flete"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        if (c.detalle) op.ExpectInputBox(QString::fromUtf8(c.detalle), "INGRESE EL DETALLE");
        if (c.avisoSinPrecio) op.ExpectMsgBox(ui::vbOK, "FALTA INFORMAR EL PRECIO DEL ARTICULO...");
        VentanaRapida w;
        Abre(w);
        w.mConfirmaPrecio = c.confirmaPrecio;
        w.mCodPidePrecio = c.pidePrecio;
        Teclea(w, c.codigo);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
        EXPECT_EQ(Celda(w, 1, A::Descripcion), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(w.LblDescAux->Caption(), QString::fromUtf8(c.descripcion));
        // The detail line shows the description (after the line's information, with its quantity).
        EXPECT_TRUE(w.LBLDetalle->Caption() == QString::fromUtf8(c.descripcion) ||
                    w.LBLDetalle->Caption() == "       1 " + QString::fromUtf8(c.descripcion))
            << w.LBLDetalle->Caption().toStdString();
        const bool completa = QString(c.foco) == "TxtAux1";
        EXPECT_EQ(w.MSFlexGrid2->Rows(), completa ? 3 : 2);   // a done line leaves a new empty last row
        EXPECT_EQ(w.TxtAux1->Text().isEmpty(), completa);
        if (completa) {
            EXPECT_EQ(w.validadas.back(), "TxtAux2=1");   // quantity 1 validated
        }
        if (c.avisoSinPrecio) {
            EXPECT_EQ(op.LastSeen().title, "AVISO AL OPERADOR!");
        }
    }
}

TEST_F(CargaRapidaTest, LineasSeguidasYPrecioTecleado) {
    testenv::GtestOperator op;
    VentanaRapida w;
    Abre(w);
    Teclea(w, "1001");
    Teclea(w, "1002");
    EXPECT_EQ(Celda(w, 1, A::IdArticulo), "1001");
    EXPECT_EQ(Celda(w, 2, A::IdArticulo), "1002");   // a new row: the first line is not overwritten
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 4);

    // A weighable article stops in the price box; the typed price completes the line.
    Teclea(w, "3002");
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux3);
    w.TxtAux3->selectAll();
    Teclea(w, "9500");
    // The price cell's validation keeps it with the configured decimals.
    EXPECT_EQ(Celda(w, 3, A::Importe), "9500,00");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 5);

    // An unfinished line keeps its row; the next code gets a new one.
    Teclea(w, "3003");
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux3);
    w.TxtAux1->setFocus();
    w.TxtAux1->clear();
    Teclea(w, "1003");
    EXPECT_EQ(Celda(w, 4, A::IdArticulo), "3003");
    EXPECT_EQ(Celda(w, 5, A::IdArticulo), "1003");
}

TEST_F(CargaRapidaTest, CodigoVacioRechazadoEInexistente) {
    // An unknown code is refused rather than offered to the article window.
    Config("ArticulosPermitealtaAutomatica", "NO");
    testenv::GtestOperator op;
    VentanaRapida w;
    Abre(w);
    // Enter in an empty code box stays there.
    Teclea(w, "");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);

    // A code the validator refuses empties its cell and goes back to the code box.
    op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente");
    Teclea(w, "999999");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
    EXPECT_EQ(Celda(w, 1, A::IdArticulo), "");

    // A description ending in " INEXISTENTE ***" is the message; the line keeps what it got and
    // the code box waits for another code.
    w.descripcionForzada = "ARTICULO 1004 INEXISTENTE ***";
    op.ExpectMsgBox(ui::vbOK, "ARTICULO 1004 INEXISTENTE ***");
    w.TxtAux1->clear();
    Teclea(w, "1004");
    EXPECT_EQ(op.LastSeen().title, "AVISO AL OPERADOR");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
    EXPECT_EQ(Celda(w, 1, A::IdArticulo), "1004");
    EXPECT_EQ(w.TxtAux2->Text(), "");
}

TEST_F(CargaRapidaTest, PrecioEspecialEnTicket) {
    Sql("UPDATE V_MA_PRECIOS SET PRECIO4 = 1000 WHERE IDARTICULO = '                     1002' AND IDLISTA = '   1'");
    Sql("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '                     1003' AND IDLISTA = '   1'");
    const auto precio4 = [](const char* articulo) {
        ado::Recordset rs;
        QString sql = QString("SELECT PRECIO4 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '") +
                      QString(articulo).rightJustified(25) + "'";
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        return rs.EOF_() ? QString("sin fila") : rs.Fields(0).Value.toString();
    };
    const QString antes = precio4("1001");
    testenv::GtestOperator op;
    VentanaRapida w;
    w.CmbTC->AddItem("Ticket" + QString(30, ' ') + "TK");
    w.CmbTC->SetListIndex(0, false);
    Abre(w);
    w.mConfirmaPrecio = true;
    Teclea(w, "1002");
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux3);
    w.TxtAux3->selectAll();
    Teclea(w, "1234,5");
    EXPECT_EQ(precio4("1002").toDouble(), 1234.5);

    // An article missing from the list (its code admitted without the list, as a line loaded
    // from elsewhere): the row is added with the typed price.
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetTextMatrix(g.Rows() - 1, A::IdArticulo, "1003");
    g.SetTextMatrix(g.Rows() - 1, A::Exento, "0");   // such a line carries its exempt mark
    w.TxtAux1->SetText("1003");
    w.TxtAux3->setFocus();
    w.TxtAux3->SetText("777");
    int tecla = ui::vbKeyReturn;
    w.TxtAux3_KeyPress(tecla);
    EXPECT_EQ(precio4("1003").toDouble(), 777);
    EXPECT_EQ(tecla, 0);

    // A price of 0 goes to the line and is refused there as a discount above the voucher's
    // maximum (20 %, the setting "MaxDto": no sale condition or seller is validated here, so
    // their caps are pinned empty, as an earlier test may have left others); a price of 13
    // characters is refused by the price cell, emptying the price box.
    ModGlobal::gMaxDto = vb::Currency::FromInt(20);
    ModGlobal::gDtoMaximoCondicion = vb::Currency();
    ModGlobal::gDtoMaximoVendedor = vb::Currency();
    for (const char* malo : {"0", "1234567890,12"}) {
        SCOPED_TRACE(malo);
        const bool largo = QString(malo).size() > 12;
        op.ExpectMsgBox(ui::vbOK, largo ? "Precio Incorrecto!" : "No se puede ingresar un descuento mayor al 20 %");
        const int fila = w.MSFlexGrid2->Rows() - 1;
        w.TxtAux1->setFocus();
        w.TxtAux1->SetText("");   // a refused price leaves the code box as it was
        Teclea(w, "1001");
        ASSERT_EQ(QApplication::focusWidget(), w.TxtAux3);
        w.TxtAux3->selectAll();
        const QString antesDelPrecio = Celda(w, fila, A::Importe);
        Teclea(w, malo);
        if (largo) {
            EXPECT_EQ(Celda(w, fila, A::Importe), antesDelPrecio);
        }
        EXPECT_EQ(w.validadas.back(), QString("TxtAux3=") + (largo ? "" : malo));
    }
    EXPECT_EQ(precio4("1001"), antes);   // never written by a refused price
}

TEST_F(CargaRapidaTest, MenuDeConsultaYTotalAlSalirDeLaCantidad) {
    testenv::GtestOperator op;
    VentanaRapida w;
    for (int item : {2, 9}) {
        w.TBarTipoConsulta_ButtonMenuClick(item);
        EXPECT_EQ(w.TagTipoConsulta, "MP");
        EXPECT_EQ(UtilIni().Lee("ZM000pr.INI", "TipoConsulta", "TipoConsultaFacturador"), "MP");
    }
    w.MenuTipoConsulta[3]->trigger();
    EXPECT_EQ(UtilIni().Lee("ZM000pr.INI", "TipoConsulta", "TipoConsultaFacturador"), "NAA");

    Abre(w);
    w.mConfirmaPrecio = true;
    Teclea(w, "1002");
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux3);
    w.LblTotal->SetCaption("sin total");
    w.TxtAux2->setFocus();
    w.TxtAux1->setFocus();   // leaving the quantity box
    EXPECT_NE(w.LblTotal->Caption(), "sin total");
}
