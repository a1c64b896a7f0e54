// The stock limits of a line's article in its deposit (plain and seasonal), the quantity in the
// base unit, the cell colour by the stock against the minimum, and the event log line.
#include "VoucherFixture.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/DateTime.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;

// Fills a deposit limits table with a handful of articles, runs AsignaMinimoMaximoDeposito on one
// grid line at a time, and reads back the limit cells, the base quantity and the back colour of
// the quantity cell. The rows come from SetUp, and each article number stands for one kind of row:
// plain limits, a dated range, a zero row, another deposit or an unreadable bound. Tests set the
// window's fields and colour levels before the call, because the procedure takes its inputs from
// them. The last test needs none of these rows: it writes two events under a fixed clock and
// checks the bytes of the log.
class StockMinMaxTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        const auto fila = [](const char* art, const char* dep, int min, int max, const char* desde, const char* hasta,
                             int minR, int maxR) {
            // The article is padded with blanks on the left to 25 characters and the deposit to 4,
            // the width at which these keys are stored. A null bound becomes an unquoted NULL, so
            // "no range" differs from an empty text.
            return QString("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO, DDMM_DESDE, DDMM_HASTA, "
                           "MINIMO_DDMM, MAXIMO_DDMM) VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8)\n")
                .arg(QString(art).rightJustified(25), QString(dep).rightJustified(4), QString::number(min),
                     QString::number(max), desde ? "'" + QString(desde) + "'" : "NULL",
                     hasta ? "'" + QString(hasta) + "'" : "NULL", QString::number(minR), QString::number(maxR));
        };
        // Article 8001 has plain limits only, and 8002 a range inside one year. The range of 8003
        // runs over the new year, 8004 has a start without an end, and 8005 has zero limits. 8006
        // exists only in deposit 2, and the start of 8007 is not a date. The seasonal pair 20/80
        // differs from the plain 10/50, so the limit cells show which pair was taken.
        Sql(fila("8001", "1", 10, 50, nullptr, nullptr, 0, 0) + fila("8002", "1", 10, 50, "01/11", "31/12", 20, 80) +
            fila("8003", "1", 10, 50, "01/12", "28/02", 20, 80) + fila("8004", "1", 10, 50, "01/11", nullptr, 20, 80) +
            fila("8005", "1", 0, 0, nullptr, nullptr, 0, 0) + fila("8006", "2", 30, 60, nullptr, nullptr, 0, 0) +
            fila("8007", "1", 10, 50, "xx", "31/12", 20, 80));
    }
    // The bounds in the table carry a day and a month but no year, so the voucher date takes the
    // current one. A day that does not exist in that year, such as 29/02 in a common year, gives
    // an empty text.
    static QString Fecha(int dia, int mes) {
        return QDate(vb::Date().date().year(), mes, dia).toString("dd/MM/yyyy");
    }
};

}  // namespace

TEST_F(StockMinMaxTest, LimitesYColor) {
    constexpr long N1 = 1, N2 = 2, N3 = 3, N4 = 4, SinColor = 777;
    struct Caso {
        const char* nombre;
        Celdas celdas;
        std::function<void(FrmMvVentas&)> ventana;
        QString minimo, maximo;   // columns 71 and 72 afterwards
        long color;
        QString base = QString();   // column 74 (empty: not checked)
    };
    // Values in extra replace the defaults of the same column, so a case names only what it
    // changes. The default units are equal, which leaves the quantity of 2 unconverted.
    const auto linea = [](const char* art, const char* stock, Celdas extra = {}) {
        Celdas c = {{A::IdArticulo, art}, {A::IdDeposito, "1"}, {A::StockDisponible, stock}, {A::Cantidad, "2"},
                    {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}};
        for (auto& [k, v] : extra) c[k] = v;
        return c;
    };
    // The text is captured by value because the returned function runs later, in the loop, when
    // the argument is gone.
    const auto fecha = [](QString f) { return [f](FrmMvVentas& w) { w.Campo("Fecha")->SetText(f); }; };
    // With a minimum of 10, stock 4 gives level 3, stock 20 level 2 and stock 10 level 4. Without
    // a minimum, stock 5 gives level 1 and stock 0 level 4. For 8002, stock 15 is under the
    // seasonal 20 on 15/11 but over the plain 10 on 5/1, so the colour changes with the date. For
    // the base unit, 2 x 12 = 24 and 24 / 12 = 2; with no coefficient type, or with equal units,
    // the quantity passes as it is.
    const std::vector<Caso> casos = {
        {"sin fila, con stock", linea("9999", "5"), {}, "", "", N1},
        {"sin fila, sin stock", linea("9999", "0"), {}, "", "", N4},
        {"minimo sobre el stock", linea("8001", "4"), {}, "10", "50", N3},
        {"minimo bajo el stock", linea("8001", "20"), {}, "10", "50", N2},
        {"minimo igual al stock", linea("8001", "10"), {}, "10", "50", N4},
        {"dentro del rango", linea("8002", "15"), fecha(Fecha(15, 11)), "20", "80", N3},
        {"fuera del rango", linea("8002", "15"), fecha(Fecha(5, 1)), "10", "50", N2},
        {"rango que cruza el anio, diciembre", linea("8003", "30"), fecha(Fecha(15, 12)), "10", "50", N2},
        {"rango que cruza el anio, enero", linea("8003", "30"), fecha(Fecha(15, 1)), "10", "50", N2},
        {"una sola cota", linea("8004", "30"), fecha(Fecha(15, 11)), "10", "50", N2},
        {"la base da 0: se quedan los de la linea",
         linea("8005", "5", {{A::PuntoPedido, "7"}, {A::PuntoMaximo, "9"}}), {}, "7", "9", N3},
        {"deposito del encabezado", linea("8006", "40", {{A::IdDeposito, " "}}),
         [](FrmMvVentas& w) { w.Campo("IdDeposito")->SetText("2"); }, "30", "60", N2},
        {"sin deposito: el 1", linea("8001", "4", {{A::IdDeposito, ""}}), {}, "10", "50", N3},
        {"punto de venta 9990", linea("8001", "4"), [](FrmMvVentas& w) { w.Campo("sucursal")->SetText("9990"); },
         "", "", SinColor, "sin tocar"},
        {"articulo en blanco", linea(" ", "4"), {}, "", "", SinColor, "sin tocar"},
        {"sin busqueda", linea("8001", "4"), [](FrmMvVentas&) {}, "", "", N4, "2"},
        {"unidad base por", linea("9999", "5", {{A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"}, {A::TipoCoeficiente, "*"}}),
         {}, "", "", N1, "24"},
        {"unidad base dividida", linea("9999", "5", {{A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"}, {A::TipoCoeficiente, "/"},
                                                      {A::Cantidad, "24"}}), {}, "", "", N1, "2"},
        {"sin tipo de coeficiente", linea("9999", "5", {{A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"}}), {}, "", "", N1, "2"},
        {"misma unidad", linea("9999", "5", {{A::Coeficiente, "12"}, {A::TipoCoeficiente, "*"}}), {}, "", "", N1, "2"},
        {"colores vacios: blanco", linea("8001", "4"),
         [](FrmMvVentas& w) { w.mStkNivel1 = w.mStkNivel2 = w.mStkNivel3 = w.mStkNivel4 = vb::Variant(QString()); },
         "10", "50", ui::vbWhite},
        {"color 0: blanco", linea("8001", "4"), [](FrmMvVentas& w) { w.mStkNivel3 = vb::Variant(0); }, "10", "50",
         ui::vbWhite},
    };
    // Each case gets its own window, so no colour level, header field or cell passes from one case
    // to the next.
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetCurrentCell(1, A::Cantidad);
        for (const auto& [col, t] : c.celdas) g.SetTextMatrix(1, col, t);
        // This text and the colour 777 are marks the procedure would not write by itself: finding
        // them afterwards proves that it left the line before touching those cells.
        g.SetTextMatrix(1, A::CantidadBase, "sin tocar");
        g.SetCellBackColorAt(1, A::Cantidad, SinColor);
        // The levels are texts whose numbers equal N1 to N4, so the colour found in the cell names
        // the level chosen.
        w.mStkNivel1 = vb::Variant(QString("1"));
        w.mStkNivel2 = vb::Variant(QString("2"));
        w.mStkNivel3 = vb::Variant(QString("3"));
        w.mStkNivel4 = vb::Variant(QString("4"));
        // 1 June lies outside the range of 8002, so a case that wants the seasonal limits must set
        // its own date. The case's function therefore runs after these defaults.
        w.Campo("Fecha")->SetText(Fecha(1, 6));
        // The grid's own cell handlers stand back: the procedure's own cells are seen.
        w.mActualizandoGrilla = true;
        if (c.ventana) c.ventana(w);
        // The second argument is true for one case only. There the limits of 8001 stay blank and
        // the cell takes level 4 in spite of a stock of 4, but the base quantity is still written.
        w.AsignaMinimoMaximoDeposito(w.MSFlexGrid2, std::string(c.nombre) == "sin busqueda");
        EXPECT_EQ(g.TextMatrix(1, A::PuntoPedido), c.minimo) << c.nombre;
        EXPECT_EQ(g.TextMatrix(1, A::PuntoMaximo), c.maximo) << c.nombre;
        EXPECT_EQ(g.CellBackColorAt(1, A::Cantidad), c.color) << c.nombre;
        // Colouring moves the current cell, so the column must be back where the cashier left it.
        EXPECT_EQ(g.Col(), A::Cantidad) << c.nombre;
        if (!c.base.isEmpty()) {
            EXPECT_EQ(g.TextMatrix(1, A::CantidadBase), c.base) << c.nombre;
        }
    }
}

// Here mActualizandoGrilla is not set, unlike in the table of cases, so the cell handlers of the
// window run during the moves.
TEST_F(StockMinMaxTest, ElColorMueveLaCeldaActual) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetRows(2);
    g.SetCurrentCell(1, A::Cantidad);
    g.SetTextMatrix(1, A::IdArticulo, "8001");
    g.SetTextMatrix(1, A::StockDisponible, "4");
    std::vector<int> entradas;
    // Connected after the cell is placed, so that the list holds only the moves made by the
    // procedure.
    QObject::connect(&g, &ui::GridModel::EnterCell, [&] { entradas.push_back(g.Col()); });
    w.AsignaMinimoMaximoDeposito(w.MSFlexGrid2, false);
    // To column 0 and back, each move with the grid's cell events.
    EXPECT_EQ(entradas, (std::vector<int>{0, A::Cantidad}));
    EXPECT_EQ(g.TextMatrix(1, A::PuntoPedido), "10");
}

TEST_F(StockMinMaxTest, ErroresAlOperador) {
    // A range bound that is no day and month, a colour that is no number: the data-access
    // dialog; ignore goes on with the next step.
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbIgnore, "(13)");
        FrmMvVentas w;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetCurrentCell(1, A::Cantidad);
        g.SetTextMatrix(1, A::IdArticulo, "8007");
        g.SetTextMatrix(1, A::StockDisponible, "30");
        w.mStkNivel2 = vb::Variant(QString("2"));
        // 15/12 comes before the valid end bound 31/12, yet the plain 10 is expected and not the
        // seasonal 20: after the ignored error the range does not count. Stock 30 is over 10,
        // hence level 2.
        w.Campo("Fecha")->SetText(Fecha(15, 12));
        w.AsignaMinimoMaximoDeposito(w.MSFlexGrid2, false);
        EXPECT_EQ(g.TextMatrix(1, A::PuntoPedido), "10");
        EXPECT_EQ(g.CellBackColorAt(1, A::Cantidad), 2);
    }
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbAbort, "(13)");
        FrmMvVentas w;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetCurrentCell(1, A::Cantidad);
        g.SetTextMatrix(1, A::IdArticulo, "8001");
        g.SetTextMatrix(1, A::StockDisponible, "30");
        g.SetCellBackColorAt(1, A::Cantidad, 777);
        // Stock 30 over the minimum 10 selects level 2, the one with the unreadable colour. The
        // limits are written before the colour is read, so after the abort the 10 is in its cell
        // while the back colour is still 777.
        w.mStkNivel2 = vb::Variant(QString("verde"));
        w.AsignaMinimoMaximoDeposito(w.MSFlexGrid2, false);
        EXPECT_EQ(g.TextMatrix(1, A::PuntoPedido), "10");
        EXPECT_EQ(g.CellBackColorAt(1, A::Cantidad), 777);
    }
}

TEST_F(StockMinMaxTest, LineaDelRegistroDeEventos) {
    const QString archivo = errorlog::CarpetaPrograma() + "EVENTVSC.LOG";
    // A log left by an earlier run would add lines and break the count below.
    QFile::remove(archivo);
    vb::SetClock([] { return vb::MakeDate(2026, 3, 4, 10, 5); });
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        w.mTC = "FC";
        w.mSucNroLetra = "000100000012A";
        w.RegistraEventosVsC("X");
        // The expected literal is split after \xD1 because the "a" that follows is a hexadecimal
        // digit and would be read as part of the escape.
        w.RegistraEventosVsC("Ñandú");
    }
    // The clock is given back before the first ASSERT, which leaves the test on failure and would
    // otherwise keep the fixed time for later tests.
    vb::SetClock({});
    QFile f(archivo);
    // Opened without the text flag, so the "\r" that ends each line is still there to be checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    const QList<QByteArray> lineas = contenido.split('\n');
    // Two events, each ended by a line feed, split into three pieces, the last one empty.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].startsWith("04/03/26 10:05")) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith("FC 000100000012AX\r")) << lineas[0].toStdString();
    // Windows-1252: one byte per letter.
    EXPECT_TRUE(lineas[1].endsWith(QByteArray("\xD1" "and\xFA" "\r"))) << lineas[1].toStdString();
}
