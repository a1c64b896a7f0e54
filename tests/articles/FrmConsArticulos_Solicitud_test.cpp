// The purchase request of the article query window's cart, on both engines: the number per point
// of sale, the lines that qualify with their own row numbers, nothing kept of a request that
// fails or has no line, the last number refused, and two stations numbering at once.
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QPointer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace A = ColArticulos;
using testenv::GtestOperator;

// Drives the button that turns the window's cart into a stored purchase request, then reads the
// header and line tables back. ConCarrito fills the cart grid directly, without any search, and
// SolicitudBase sets the logged user and business unit on top of either a one-station or a
// two-station fixture. Each expected message is registered before the click that raises it.
// Numbers continue from the requests already stored, so the blocks of the first test depend on
// running in their written order.
QString Clave25(const QString& c) { return c.rightJustified(25, ' '); }

// The window's cart with these rows (code, description, unit, quantity) and the empty entry row.
QPointer<FrmConsArticulos> ConCarrito(const std::vector<std::array<QString, 4>>& filas) {
    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    ui::GridModel& g = *f->MSFlexGrid2;
    // Two rows more than the articles: the title row 0 and the empty entry row at the end, so 4
    // articles make 6 rows. Set after Form_Load, on the grid the window has already prepared.
    g.SetRows(static_cast<int>(filas.size()) + 2);
    for (size_t i = 0; i < filas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.SetTextMatrix(r, A::IdArticulo, filas[i][0]);
        g.SetTextMatrix(r, A::Descripcion, filas[i][1]);
        g.SetTextMatrix(r, A::IdUnidad, filas[i][2]);
        g.SetTextMatrix(r, A::Cantidad, filas[i][3]);
    }
    return f;
}

// The base is a parameter so that the one-station and two-station suites share the same session
// values and readers.
template <class Base>
class SolicitudBase : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // A skip or fatal failure in the base returns here normally, so without this check the
        // set-up would carry on.
        if (Base::IsSkipped() || Base::HasFatalFailure()) return;
        // The apostrophe checks that the user's name reaches the stored lines unchanged.
        ModGlobal::gUsuarioLogeado = "D'Angelo";
        ModGlobal::gUNegocio = "   1";
    }
    int N(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toInt(); }
    // The lines of a request as "sequence:code:quantity:description".
    QStringList Lineas(const QString& nro) {
        // The user is appended as a fifth part, and the quantity is printed with a decimal point:
        // "1,5" in the cart reads back as "1:1001:1.5:Yerba D'Ambrosio:D'Angelo".
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute("SELECT SECUENCIA, IDARTICULO, CANTIDAD, DESCRIPCION, UNIMED, USUARIO FROM "
                                                "SOLICITUDCPRADET WHERE NROSOLICITUD = '" + nro + "' ORDER BY SECUENCIA");
        QStringList r;
        for (; !rs->EOF_(); rs->MoveNext())
            r << QString("%1:%2:%3:%4:%5").arg(rs->Fields(0).Value.toInt()).arg(rs->Fields(1).Value.toString().trimmed())
                     .arg(rs->Fields(2).Value.toDouble()).arg(rs->Fields(3).Value.toString(), rs->Fields(5).Value.toString());
        return r;
    }
};

using SolicitudTest = SolicitudBase<DemoEngineTest>;

TEST_P(SolicitudTest, LaSolicitudYSusLineas) {
    {
        SCOPED_TRACE("the first request of the point of sale; rows without quantity or code skipped");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "Se ha generado la Solicitud de Compra nro: 000100000001X\n-Puede realizar");
        // Only the first and last rows qualify: the second has quantity 0 and the third a code
        // made of blanks.
        QPointer<FrmConsArticulos> f = ConCarrito({{"1001", "Yerba D'Ambrosio", "UN", "1,5"},
                                                   {"1002", "Azúcar", "UN", "0"},
                                                   {"   ", "nada", "UN", "3"},
                                                   {"1003", "Harina", "UN", "2"}});
        f->txtFields[10]->SetText("  Urgente, 'ya'  ");
        f->CmdSolicitudCpra_Click();
        // The sequence is the cart row's own number, not a running count, so the rows kept are 1
        // and 4 with a gap between them.
        EXPECT_EQ(Lineas("000100000001X"),
                  QStringList({"1:1001:1.5:Yerba D'Ambrosio:D'Angelo", "4:1003:2:Harina:D'Angelo"}));
        // There is a single header at this point, so the query needs no condition. The comment
        // typed is stored without its outer blanks and with its quotes intact.
        EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT COMENTARIO FROM SOLICITUDCPRA").toString(), "Urgente, 'ya'");
        EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT MODO FROM SOLICITUDCPRA").toString(), "Desde Zureri");
        // The cart holds "UN", but the line stores the unit padded to four characters.
        EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT UNIMED FROM SOLICITUDCPRADET WHERE SECUENCIA = 1").toString(), "UN  ");
        // The date is the server's today, not a day and month swapped.
        EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT FECHACARGA FROM SOLICITUDCPRA").toDateTime().date(),
                  QDate::currentDate());
        SCOPED_TRACE("a second click: the next number, the same lines");
        op.ExpectMsgBox(ui::vbOK, "nro: 000100000002X");
        // The cart is still filled after the first request, so the same two rows are written again
        // under a new number.
        f->CmdSolicitudCpra_Click();
        EXPECT_EQ(Lineas("000100000002X").size(), 2);
        delete f;
    }
    // Taken after the two good requests; the next two blocks must leave this count unchanged.
    const int cabeceras = N("SELECT COUNT(*) FROM SOLICITUDCPRA");
    {
        SCOPED_TRACE("no qualifying row: nothing kept");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "El borrador no tiene artículos con cantidad para solicitar.");
        QPointer<FrmConsArticulos> f = ConCarrito({{"1002", "Azúcar", "UN", "0"}});
        f->CmdSolicitudCpra_Click();
        delete f;
    }
    {
        SCOPED_TRACE("a failing line leaves nothing of the request");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "");
        // The first row is valid and the second has a description of 101 characters that makes its
        // line fail, so the test also covers a request that breaks after a good line.
        QPointer<FrmConsArticulos> f = ConCarrito({{"1001", "Yerba", "UN", "1"}, {"1002", QString(101, 'x'), "UN", "1"}});
        f->CmdSolicitudCpra_Click();
        // 3 is the number this request would have taken, after 1 and 2 above.
        EXPECT_TRUE(Lineas("000100000003X").isEmpty());
        delete f;
    }
    EXPECT_EQ(N("SELECT COUNT(*) FROM SOLICITUDCPRA"), cabeceras);
    {
        SCOPED_TRACE("the last number taken: refused, nothing written");
        // After the prefix 0001 come eight digits, all of them 9 here, so the next number would
        // not fit.
        Sql("INSERT INTO SOLICITUDCPRA (NROSOLICITUD, MODO) VALUES ('000199999999X', 'prueba')");
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "Se agotó la numeración de solicitudes del punto de venta 0001.");
        QPointer<FrmConsArticulos> f = ConCarrito({{"1001", "Yerba", "UN", "1"}});
        f->CmdSolicitudCpra_Click();
        // The one extra header is the row this block inserted itself.
        EXPECT_EQ(N("SELECT COUNT(*) FROM SOLICITUDCPRA"), cabeceras + 1);
        // The pattern covers the top of the range and does not match the earlier requests, whose
        // numbers begin with 00010.
        EXPECT_EQ(N("SELECT COUNT(*) FROM SOLICITUDCPRADET WHERE NROSOLICITUD LIKE '00019%'"), 0);
        delete f;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SolicitudTest, ::testing::Bool(), testdb::NombreMotor);

// Another station writes the next number in a transaction it commits while this one waits: this
// request is numbered again and keeps its own lines.
using SolicitudDosEstacionesTest = SolicitudBase<TwoStationTest>;

TEST_P(SolicitudDosEstacionesTest, DosPuestosALaVez) {
    // The other station takes number 1 with one line and leaves its transaction open, so the row
    // exists but is not yet committed when this station asks for a number.
    segunda->Execute("BEGIN TRANSACTION\r\nINSERT INTO SOLICITUDCPRA (NROSOLICITUD, MODO) VALUES ('000100000001X', 'otro')\r\n"
                     "INSERT INTO SOLICITUDCPRADET (NROSOLICITUD, IDARTICULO, SECUENCIA) VALUES ('000100000001X', '" +
                     Clave25("2001") + "', 1)");
    // The commit comes from another thread because the click below occupies this one while it
    // waits. The 300 ms give the click time to reach the number still held.
    std::thread otra([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        segunda->Execute("COMMIT TRANSACTION");
    });
    GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "nro: 000100000002X");
    QPointer<FrmConsArticulos> f = ConCarrito({{"1001", "Yerba", "UN", "1"}});
    f->CmdSolicitudCpra_Click();
    // Joined before the checks, so the other station's commit is finished; a thread destroyed
    // without being joined would also end the program.
    otra.join();
    EXPECT_EQ(Lineas("000100000002X"), QStringList({"1:1001:1:Yerba:D'Angelo"}));
    // The other request must still have just its own line, with none of this cart's lines added
    // under number 1.
    EXPECT_EQ(N("SELECT COUNT(*) FROM SOLICITUDCPRADET WHERE NROSOLICITUD = '000100000001X'"), 1);
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, SolicitudDosEstacionesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
