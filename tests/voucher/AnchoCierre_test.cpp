// The user's article-grid widths saved and put back with their caps, and the close of the voucher
// window: the ordinary shutdown, the windows that only hide, and a failing step answered with abort.
#include "ValidadorFixture.h"
#include "support/ServiciosDePrueba.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_Configuracion.h"
#include "common/ModGlobal_Globales.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QTimer>

using vouchertest::ValidadorTest;

namespace {

// The widths of a user's article grid live in one configuration value whose key ends in the user's
// name: one number per column in column order, each followed by a bar. Guardado and Guarda go
// straight to that value, so saving and loading are tested apart.
class AnchosTest : public ValidadorTest {
protected:
    static QString Guardado(const QString& usuario) {
        QString aux;
        ModGlobal::Cfg("CFG_GridArt_" + usuario, aux);
        return aux;
    }
    static void Guarda(const QString& usuario, const QString& anchos) {
        ModGlobal::GrabaCfg("CFG_GridArt_" + usuario, vb::Variant(QString()), anchos);
    }
    // The article grid of 105 columns of 1000 twips, column 3 hidden, the grid 8655 twips wide.
    static void Grilla(FrmMvVentas& w) {
        // The caps come from the grid's width less 200, here 8455. Column 0 may take 12 % of it,
        // so the starting 1000 lies just under its cap of 1015 and a changed width can only come
        // from the load.
        Prepara(w);
        for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) w.MSFlexGrid2->SetColWidth(c, 1000);
        w.MSFlexGrid2->SetColWidth(3, 0);
        w.MSFlexGrid2->SetWidth(8655);
    }
};

}  // namespace

TEST_F(AnchosTest, GuardaUnItemPorColumna) {
    FrmMvVentas w;
    Grilla(w);
    // 3819 is above the 3720 that the load allows column 1 at this grid width, yet it is stored as
    // it is: the cap belongs to the load, not to the save.
    w.MSFlexGrid2->SetColWidth(1, 3819);
    w.GuardaAnchoColumnasGrilla();
    const QString texto = Guardado("cajero");
    // The last column has its bar too, so 105 columns give 105 bars. The hidden column 3 still
    // writes its 0, which keeps later items on their own columns.
    EXPECT_EQ(texto.count('|'), 105);
    EXPECT_TRUE(texto.startsWith("1000|3819|1000|0|1000|"));
    EXPECT_TRUE(texto.endsWith("1000|"));
}

// An item of 0 or one that is no number leaves its column at 1000, and the next item still goes to
// the next column. At 8655 wide, column 1 stops at 44 % of 8455, that is 3720, and column 6 at the
// whole 8455. With a grid width of 0 no cap applies.
TEST_F(AnchosTest, CargaConSusTopes) {
    struct Caso {
        const char* nombre;
        const char* guardado;
        int ancho;   // of the grid
        std::vector<std::pair<int, int>> esperado;   // column, width
    } casos[] = {
        {"fewer items", "500|600|", 8655, {{0, 500}, {1, 600}, {2, 1000}}},
        {"capped column 1", "0|5000|", 8655, {{0, 1000}, {1, 3720}}},
        {"a column out of the table", "1|1|1|1|1|1|9000|", 8655, {{6, 8455}}},
        {"hidden column stays hidden", "1|1|1|700|", 8655, {{3, 0}}},
        {"no number, walk goes on", "abc|700|", 8655, {{0, 1000}, {1, 700}}},
        {"last item without its bar", "800|900", 8655, {{0, 800}, {1, 900}}},
        {"grid of unknown width", "9000|", 0, {{0, 9000}}},
        {"no row", "", 8655, {{0, 1000}, {1, 1000}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        Grilla(w);
        w.MSFlexGrid2->SetWidth(c.ancho);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CFG_GRIDART_CAJERO'");
        // An empty case stores nothing, so after the DELETE the load meets a missing row, not a
        // row with empty text.
        if (*c.guardado) Guarda("cajero", c.guardado);
        w.CargaAnchoColumnasGrilla();
        for (auto [col, ancho] : c.esperado) EXPECT_EQ(w.MSFlexGrid2->ColWidth(col), ancho) << col;
    }
    // More items than columns: every column set, the extra items change nothing.
    FrmMvVentas w;
    Grilla(w);
    QString muchos;
    // 110 items against 105 columns: the last column, index 104, gets its 900 and the five left
    // over must not add columns.
    for (int i = 0; i < 110; ++i) muchos += "900|";
    Guarda("cajero", muchos);
    w.CargaAnchoColumnasGrilla();
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(104), 900);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 105);
}

TEST_F(AnchosTest, PorUsuarioSinImportarMayusculas) {
    Guarda("cajero", "700|");
    Guarda("admin", "1500|");
    FrmMvVentas w;
    Grilla(w);
    // The row was written under "cajero", so the load must find it whatever the case of the logged
    // user's name.
    ModGlobal::gUsuarioLogeado = "CaJeRo";
    w.CargaAnchoColumnasGrilla();
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(0), 700);
    ModGlobal::gUsuarioLogeado = "admin";
    w.CargaAnchoColumnasGrilla();
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(0), 1015);   // (8655 - 200) * 12 / 100 = 1014.6, 1500 capped
}

// The task grid's usable width is 4400 - 400 = 4000: column 0 is cut from 3000 to 12 %, 480, and
// column 1 to 50 %, 2000. These caps hold whether or not the article grid is editable; only its
// line colour depends on that.
TEST_F(AnchosTest, LineasBlancasYOtrasGrillasAcotadas) {
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        FrmMvVentas w;
        Grilla(w);
        w.mHabilitaGridTPV = editable;
        w.MSFlexGrid2->SetGridColor(ui::vbBlack);
        ui::GridModel& tareas = *w.MSFlexGrid1;
        tareas.SetCols(6);
        tareas.SetWidth(4400);   // limits: (4400 - 400) * share
        for (int c = 0; c < 6; ++c) tareas.SetColWidth(c, 3000);
        tareas.SetColWidth(5, 0);
        w.CargaAnchoColumnasGrilla();
        EXPECT_EQ(w.MSFlexGrid2->GridColor(), editable ? ui::vbBlack : ui::vbWhite);
        EXPECT_EQ(tareas.ColWidth(0), 480);
        EXPECT_EQ(tareas.ColWidth(1), 2000);
        EXPECT_EQ(tareas.ColWidth(5), 0);   // hidden stays hidden
    }
}

namespace {

// The window whose commit at unload fails on request.
class VentanaCierre : public FrmMvVentas {
public:
    // The hook reads fallaCommit when the commit is asked, so a test can set it after building the
    // window. The qualified call runs the base class's own commit, not an override.
    VentanaCierre() {
        servicios.confirmaTransacciones = [this] {
            if (fallaCommit) throw vb::VbError(3709, "La conexión se perdió");
            servicios.ServiciosPrograma::ConfirmaTransacciones();
        };
        FijaServicios(servicios);
    }
    testenv::ServiciosDePrueba servicios;
    bool fallaCommit = false;
};

class CierreTest : public ValidadorTest {
protected:
    // Runs the unload inside an event loop; the loop's exit code, or -1 when the handler did not end it.
    static int Descarga(FrmMvVentas& w) {
        // Form_Unload runs from a zero timer because an exit asked before exec() has started would
        // be lost. The 200 ms timer starts only once the handler has returned, so -1 means that
        // the handler asked for no exit. The timer is local and cannot fire into a later loop.
        QTimer fin;
        fin.setSingleShot(true);
        QObject::connect(&fin, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        QTimer::singleShot(0, &w, [&w, &fin] {
            int cancel = 0;
            w.Form_Unload(cancel);
            fin.start(200);   // the handler's own exit ends the loop first
        });
        return QCoreApplication::exec();
    }
    static long Cuenta(const QString& sql) { return testdb::Cuenta(ModGlobal::gDB.Get(), sql); }
    // A fresh connection sees only what was committed, since an open transaction does not outlive
    // the one it began on.
    void Reabre() {
        testdb::Cierra(ModGlobal::gDB.Get());
        testdb::Abre(ModGlobal::gDB.Get(), base, "cajero", vouchertest::kClave);
    }
    // Gives 1 once the current access row has its exit time, 0 while it is still open.
    static QString Egreso() {
        return QString("SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL AND ID = ") +
               QString::number(ModGlobal::gIdControlAcceso);
    }
};

}  // namespace

TEST_F(CierreTest, CierreComunTerminaElPrograma) {
    testenv::GtestOperator op;
    VentanaCierre w;
    Prepara(w);
    OtrasGrillasSinLineas(w);
    w.show();
    ModGlobal::RegistraControlAcceso("FrmMvVentas");
    ASSERT_GT(ModGlobal::gIdControlAcceso, 0);
    // The transaction is left open on purpose: the PRUEBA_CIERRE row survives the reopening only
    // if the unload commits it.
    Sql("BEGIN TRANSACTION");
    Sql(testdb::Configuracion("PRUEBA_CIERRE", "SI"));
    EXPECT_EQ(Descarga(w), 0);
    EXPECT_FALSE(w.isVisible());
    Reabre();
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'PRUEBA_CIERRE'"), 1);   // committed
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'CFG_GRIDART_CAJERO'"), 1);
    EXPECT_GT(Cuenta("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = 'FrmMvVentas'"), 0);
    EXPECT_EQ(Cuenta(Egreso()), 1);
}

TEST_F(CierreTest, VentanasQueSoloSeOcultan) {
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        testenv::GtestOperator op;
        VentanaCierre w;
        Prepara(w);
        w.mCpteLineaComando = caso == 0;   // a quotation named on the command line
        // This flag is global and outlives the window; the last pass sets it back to false.
        ModGlobal::gAutoCptes = caso == 1;
        w.gAutorizacionNP = caso == 2;
        w.show();
        ModGlobal::RegistraControlAcceso("FrmMvVentas");
        // One named or automatic voucher: the loop ends with 2 (not stored); the order
        // authorisation only hides. None shuts the program down.
        EXPECT_EQ(Descarga(w), caso == 2 ? -1 : 2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(ModGlobal::gDB->gOpenFlag);
        EXPECT_EQ(Cuenta(Egreso()), 0);
        EXPECT_GT(Cuenta("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = 'FrmMvVentas'"), 0);
        // Emptied so that the next pass counts only the form settings its own unload saved.
        Sql("DELETE FROM TA_CONFIG_FORM");
    }
}

// Shows the order of the unload's steps: the column widths are already written when the commit
// fails, while the form settings, the exit time and the hiding come later and do not happen after
// the abort.
TEST_F(CierreTest, CommitFallidoYAbandonado) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort, "La conexión se perdió");
    VentanaCierre w;
    Prepara(w);
    w.fallaCommit = true;
    w.show();
    ModGlobal::RegistraControlAcceso("FrmMvVentas");
    EXPECT_EQ(Descarga(w), -1);
    EXPECT_TRUE(op.LastSeen().title.contains("Form_Unload"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'CFG_GRIDART_CAJERO'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = 'FrmMvVentas'"), 0);
    EXPECT_EQ(Cuenta(Egreso()), 0);
}
