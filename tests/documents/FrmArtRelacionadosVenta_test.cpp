// The related articles window on the demo shop of each engine, with a few vouchers of its own:
// what counts as sold together (pairs of lines, sales types only, branches and manual lines out,
// at least twice), the given code matched as a whole, and a request for another article.
#include "documents/FrmArtRelacionadosVenta.h"
#include "platform/ui/GridModel.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

class RelacionadosVentaTest : public DemoEngineTest {
protected:
    // One voucher of type tc to the account with one line per code.
    static QString Cpte(const char* tc, int numero, const char* cuenta, const QStringList& codigos) {
        const QString id = QStringLiteral("0099%1A").arg(numero, 8, 10, QLatin1Char('0'));
        const QString t = QString::fromLatin1(tc).leftJustified(4);
        QString s = QStringLiteral("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre) "
                                   "VALUES ('%1', '%2', 0, '20240301', '%3', 'x')\n")
                        .arg(t, id, QLatin1String(cuenta));
        int secuencia = 0;
        for (const QString& c : codigos)
            s += QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Cantidad, "
                                "Secuencia) VALUES ('%1', '%2', 0, '%3', 1, %4)\n")
                     .arg(t, id, c.rightJustified(25))
                     .arg(++secuencia);
        return s;
    }
    // Rows 1.. of the grid as "code:references".
    static QStringList Lista(const FrmArtRelacionadosVenta& w) {
        QStringList l;
        const ui::GridModel& g = *w.MSFlexGrid1;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 1).isEmpty()) l << g.TextMatrix(r, 1) + ":" + g.TextMatrix(r, 6);
        return l;
    }
};

TEST_P(RelacionadosVentaTest, ArticlesSoldTogetherAtLeastTwice) {
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('                       12', 'Doce')\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('                      112', 'Ciento doce')\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('                     1203', 'Mil doscientos')\n" +
        Cpte("FC", 901, "21", {"12", "1001", "1002"}) + Cpte("TK", 902, "21", {"12", "1001"}) +
        Cpte("TKFC", 903, "22", {"12", "1001"}) +
        // The article on two lines: each other line counts twice.
        Cpte("FC", 904, "21", {"12", "12", "2001"}) +
        // Codes that hold 12 are other articles.
        Cpte("FC", 905, "21", {"112", "1002"}) + Cpte("FC", 906, "21", {"1203", "1002"}) +
        // Other types, the branch customer and manual lines do not count.
        Cpte("NC", 907, "21", {"12", "4001"}) + Cpte("RM", 908, "21", {"12", "4001"}) +
        Cpte("FC", 909, "7001", {"12", "1002"}) + Cpte("FC", 910, "21", {"12", "*", "*"}));
    testenv::GtestOperator op;
    FrmArtRelacionadosVenta w;
    w.Muestra("12");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.LblArt->text(), "Zureri Relacionados al Articulo 12\r\nDoce\r\n El stock informado corresponde a la "
                                "suma de todos los depositos");
    EXPECT_EQ(Lista(w), QStringList({"1001:3", "2001:2"}));
    const ui::GridModel& g = *w.MSFlexGrid1;
    EXPECT_EQ(g.Rows(), 4);   // the heading, two rows and one empty row
    EXPECT_EQ(g.TextMatrix(0, 6), "Referencias");
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
    EXPECT_EQ(g.TextMatrix(1, 2), "Yerba mate 1 kg");
    EXPECT_FALSE(g.TextMatrix(1, 5).isEmpty());
    EXPECT_TRUE(g.TextMatrix(3, 1).isEmpty());

    // Another article refills the window; the same one leaves it as it is.
    w.Muestra("1001");
    EXPECT_TRUE(w.LblArt->text().startsWith("Zureri Relacionados al Articulo 1001\r\nYerba mate 1 kg"));
    EXPECT_TRUE(Lista(w).contains("12:3")) << Lista(w).join(' ').toStdString();
    EXPECT_FALSE(Lista(w).contains("2001:2"));
    w.MSFlexGrid1->SetTextMatrix(1, 6, "sin recargar");
    w.Muestra(" 1001");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 6), "sin recargar");
    // The demo: the flour with the sugar twice; the yerba once (the branch does not count).
    w.Muestra("1003");
    EXPECT_EQ(Lista(w), QStringList({"1002:2"}));
}

TEST_P(RelacionadosVentaTest, AnEmptyOrUnknownCodeListsNothing) {
    testenv::GtestOperator op;
    FrmArtRelacionadosVenta w;
    for (const char* codigo : {"", "9999", "1'1"}) {
        SCOPED_TRACE(codigo);
        w.Muestra(codigo);
        EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
        EXPECT_TRUE(w.MSFlexGrid1->TextMatrix(1, 1).isEmpty());
        EXPECT_TRUE(w.LblArt->text().startsWith(QStringLiteral("Zureri Relacionados al Articulo ") + codigo + "\r\n\r\n"));
    }
}

// The window opens beside its voucher window, so the voucher's menus and lines stay in reach:
// to its right, to its left when the right has no room, else against the screen's right edge.
TEST_P(RelacionadosVentaTest, OpensBesideTheVoucherWindow) {
    testenv::GtestOperator op;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* nombre;
        int izquierda, ancho;   // the voucher window's left edge (from the screen's) and width
        const char* lado;
    } casos[] = {
        {"a la derecha", 0, 200, "derecha"},
        {"a la izquierda", area.width() - 200, 200, "izquierda"},
        {"sin lugar", 0, area.width() - 100, "borde"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        QWidget ventana;
        ventana.setGeometry(area.left() + k.izquierda, area.top() + 40, k.ancho, 200);
        ventana.show();
        FrmArtRelacionadosVenta w(&ventana);
        w.resize(450, 200);
        w.Muestra("");
        const QRect v = ventana.frameGeometry(), r = w.frameGeometry();
        EXPECT_EQ(r.top(), v.top());
        // The frame's margins are known only once shown: the placement goes by the window's size.
        const QLatin1String lado(k.lado);
        int izquierda = area.right() + 1 - w.width();
        if (lado == QLatin1String("derecha")) {
            izquierda = v.right() + 1;
        } else if (lado == QLatin1String("izquierda")) {
            izquierda = v.left() - w.width();
        }
        EXPECT_EQ(r.left(), izquierda);
        // Shown again while open, it stays where the operator has it.
        w.move(r.left(), r.top() + 5);
        w.Muestra("");
        EXPECT_EQ(w.frameGeometry().top(), r.top() + 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RelacionadosVentaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
