// The bulk line sources on the demo shop, on each engine, with the scripted operator: a text file
// appended after typed lines, all or nothing (bad lines, a refused line, Cancel); the order-taking
// sheets (deposit and list from the first row, the local supplier named, the quantity in the
// line's unit, a refusal undone); F6 on the replenishment road and on the evaluated family
// proposal; the family-mix stop of an order to the distribution centre.
#include "support/DemoEngineFixture.h"
#include "common/BarraEstado.h"
#include "common/Dll_Display.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Cfg.h"
#include "documents/FrmFiltroReposicion.h"
#include "documents/FrmFiltrosCarga.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include "voucher/FrmMvVentas.h"
#include "articles/FrmPesaje.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/vb/Conversions.h"
#include <QScopeGuard>
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucher/menus/CargaFiltros.h"
#include "common/UtilTexto.h"
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>
#include <QPushButton>
#include <QListWidget>

namespace {

namespace A = ColArticulos;

// Drives the bulk-load paths of the voucher window with no visible form. A test builds the window
// by hand through Abre, queues the operator's answers in the order the dialogs will appear, and
// only then calls the menu or button handler, which uses them up as it runs. Results are read back
// from the grids, the status panels and the total label. Where a load has to be undone, a Pantalla
// snapshot from before is compared with one from after. The helpers keep no state of their own:
// the window and the scripted operator are passed in.
class CargaMasivaTest : public DemoEngineTest {
protected:
    // A sale (or order) of the final consumer on list 1 and deposit 1, dated `fecha`.
    static void Abre(FrmMvVentas& w, const QString& tc, const QString& fecha = QStringLiteral("15/01/2026")) {
        voucher::LeeOpcionesVentana(w);
        // The grids get their shape by hand: one fixed header row plus one empty row for the first
        // line. The int casts keep the three pairs of one type, as a braced list in a range for
        // must have.
        for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid2, 105}, std::pair{w.MSFlexGrid1, int(ColTareas::Columnas)},
                                        std::pair{w.MSFlexGrid3, int(ColOtrosConceptos::Columnas)}}) {
            grilla->SetCols(columnas);
            grilla->SetRows(2);
            grilla->SetFixedRows(1);
        }
        // Row 0 is the header, so the entry position is the empty row 1.
        w.MSFlexGrid2->SetCurrentCell(1, 0);
        w.CmbTC->Clear();
        // The voucher type sits at the end of the item text, padded to four characters: "FC"
        // becomes "FC  ".
        w.CmbTC->AddItem("Comprobante de prueba " + tc.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
        // A name for which Campo finds no box is passed over without a failure, so a misspelt
        // field here would show up only later, in the results.
        for (auto [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
                 {"FECHA", fecha}, {"CUENTA", "1"}, {"CONDICIONIVA", "5"}, {"IDLISTA", "1"}, {"CLASEPR", "1"},
                 {"IDDEPOSITO", "1"}, {"LETRA", "B"}})
            if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI(QStringLiteral("PreciosFinales"));
        w.FormateaGrillaReposicion();
    }
    // The codes of the article lines, and the voucher on screen as a text to compare.
    static QStringList Codigos(const FrmMvVentas& w) {
        QStringList l;
        const ui::GridModel& g = *w.MSFlexGrid2;
        // The scan starts below the header and leaves out rows without a code, so a trailing empty
        // line does not count. Order and repeated codes are kept, and the replenishment test
        // relies on both.
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, A::IdArticulo).trimmed().isEmpty()) l << g.TextMatrix(r, A::IdArticulo).trimmed();
        return l;
    }
    // Takes the row count, total, deposit, list and six cells of each line. The row count matters
    // by itself: a leftover empty row would change it even if the codes were the same. Cells are
    // not trimmed, so a change in padding also counts as a difference.
    static QString Pantalla(const FrmMvVentas& w) {
        QStringList l{QString::number(w.MSFlexGrid2->Rows()), w.LblTotal->Caption(), w.Campo("IDDEPOSITO")->Text(),
                      w.Campo("IDLISTA")->Text()};
        const ui::GridModel& g = *w.MSFlexGrid2;
        for (int r = 1; r < g.Rows(); ++r)
            for (int c : {A::IdArticulo, A::Descripcion, A::IdUnidad, A::Cantidad, A::Importe, A::Total})
                l << g.TextMatrix(r, c);
        return l.join('|');
    }
    // Two lines, 2 + 1 = 3 units, which the status bar checks build on. An ASSERT in a helper
    // leaves only the helper, so the calling test goes on after a failure here.
    static void Teclea(FrmMvVentas& w) {
        ASSERT_TRUE(w.EntraLineaArticulo("1001", "2"));
        ASSERT_TRUE(w.EntraLineaArticulo("1002", "1"));
    }
    static QString Muestra(const char* archivo) { return testenv::SourceDir() + "/db/demo/importacion/" + archivo; }
    QString Archivo(const QByteArray& texto) {
        const QString ruta = testenv::TempFolder("carga_masiva") + "/lineas.txt";
        // Opening with WriteOnly drops earlier content, and the file is closed when f leaves
        // scope, so the text is on disk before the caller uses the returned path.
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return ruta;
    }
    // The confirmation answered Yes and the file dialog with `ruta`; then what follows.
    static void Importa(testenv::GtestOperator& op, FrmMvVentas& w, const QString& ruta, int respuesta,
                        const QString& mensaje) {
        // All three answers are queued before the click because the handler runs through its
        // dialogs without returning here. The last pair is the closing message, which reports
        // either success or the reason for refusing.
        op.ExpectMsgBox(ui::vbYes, "Este proceso toma el contenido del archivo de texto");
        op.ExpectElegirArchivo(ruta, "Buscar Archivos");
        op.ExpectMsgBox(respuesta, mensaje);
        w.MnuImportar_Click();
    }
    // The option menu of F6 answered with the option holding `texto`.
    static void Opcion(testenv::GtestOperator& op, const QString& texto) {
        // The text is captured by value: the lambda runs at the later menu click, when the
        // temporary string passed to Opcion no longer exists.
        op.ExpectShowModalWith("Lib_FrmCons3", [texto](QWidget* f) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(f);
            EXPECT_EQ(d.windowTitle(), "SELECCIONE UNA OPCION");
            // Entries count from 1. The first one whose column 1 contains the text is selected and
            // accepted, so a fragment is enough, but it must not also occur in an earlier entry.
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                if (d.ListView1().Cell(i, 1).contains(texto)) {
                    d.ListView1().SetSelected(i);
                    d.CmdAceptar_Click();
                    return 1;
                }
            // An absent option fails the test and still cancels the menu, so the handler under
            // test gets an answer and can return.
            ADD_FAILURE() << texto.toStdString() << " not offered";
            d.CmdCancelar_Click();
            return 0;
        });
    }
};

TEST_P(CargaMasivaTest, AGoodFileGoesAfterTheTypedLinesPriced) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "FC");
    Teclea(w);
    const QString total = w.LblTotal->Caption();
    Importa(op, w, Muestra("lineas.txt"), ui::vbOK,
            QString::fromUtf8("Proceso Completado!\nSe importaron 4 líneas."));
    EXPECT_EQ(Codigos(w), QStringList({"1001", "1002", "1003", "1005", "2001", "4001"}));
    // Two typed lines plus four imported give 6 items. The typed lines hold 3 of the 15 units, so
    // the file brings 12.
    EXPECT_EQ(w.StatB->Panel(2)->Text(), "Items: 6");
    EXPECT_EQ(w.StatB->Panel(3)->Text(), "Uds: 15");
    const ui::GridModel& g = *w.MSFlexGrid2;
    // A default Currency is zero, so this checks that each of the six rows received a price.
    for (int r = 1; r <= 6; ++r) EXPECT_FALSE(UtilTexto().TextoACurrency(g.TextMatrix(r, A::Importe)) == vb::Currency()) << r;
    // Row 5 is the file's third line, 2001, because the typed lines take rows 1 and 2.
    EXPECT_EQ(UtilTexto().TextoADouble(g.TextMatrix(5, A::Cantidad)), 6);
    EXPECT_NE(w.LblTotal->Caption(), total);
    // The automatic-load flag must be down again once the import ends.
    EXPECT_FALSE(w.mCargaAutomatica);
}

// A weighed line: the weighing window's AGREGAR enters the code and the weight through the
// article grid's editor, and the voucher prices it as the same line typed.
TEST_P(CargaMasivaTest, AWeighedLineIsPricedAsATypedOne) {
    testenv::GtestOperator op;
    // A reference window with the same line typed in; its cells and total are the expected values
    // further down, so no price is written into the test.
    FrmMvVentas tecleada;
    Abre(tecleada, "FC");
    ASSERT_TRUE(tecleada.EntraLineaArticulo("3001", "1,5"));

    UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "USABALANZA", "SI");
    // The setting is written to an INI file and would outlast this test. The guard puts it back to
    // NO even when an ASSERT leaves the function early.
    const auto limpia = qScopeGuard([] { UtilIni().GrabaAjuste("V_MV_PESAJE_VENTAS", "PROPIEDADES", "USABALANZA", "NO"); });
    FrmMvVentas w;
    Abre(w, "FC");
    // No scale on this station: the port's warning and its settings, then the window.
    UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM1", testenv::TempFolder("sin_balanza") + "/com1");
    op.ExpectMsgBox(ui::vbOK, "No se pudo preparar el puerto");
    op.ExpectShowModal(0, "frmProps");
    FrmPesaje p(w);
    ASSERT_TRUE(p.Form_Load());
    p.ChkImprimir->SetValue(0);
    p.TxtFields[0]->SetText("3001");
    // The code box is validated by an explicit call, while the weight box is only filled:
    // CmdAgregar_Click takes its text from there.
    p.CampoValida(p.TxtFields[0]);
    p.TxtFields[1]->SetText("1.5");
    p.CmdAgregar_Click();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(Codigos(w), QStringList{"3001"});
    // The weighed line takes the grid's empty row: no empty line above it.
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "3001");
    const ui::GridModel& g = *w.MSFlexGrid2;
    const ui::GridModel& t = *tecleada.MSFlexGrid2;
    // Finds the row by its trimmed code, starting below the fixed rows, and gives -1 when there is
    // none. The ASSERT after the first call keeps that -1 from being used as a row number.
    const auto filaDe = [](const ui::GridModel& grilla) {
        for (int r = grilla.FixedRows(); r < grilla.Rows(); ++r)
            if (grilla.TextMatrix(r, A::IdArticulo).trimmed() == "3001") return r;
        return -1;
    };
    const int fila = filaDe(g);
    ASSERT_GE(fila, 1);
    for (int c : {A::IdArticulo, A::Descripcion, A::IdUnidad, A::Cantidad, A::Importe, A::Total})
        EXPECT_EQ(g.TextMatrix(fila, c), t.TextMatrix(filaDe(t), c)) << c;
    // The weight was entered as "1.5" here and as "1,5" in the reference window; both must end as
    // the same quantity. The weighing window's own grid keeps the text with the point.
    EXPECT_EQ(vb::CDbl(vb::Variant(g.TextMatrix(fila, A::Cantidad))), 1.5);
    EXPECT_EQ(p.MSFlexGrid5.TextMatrix(1, 2), "1.5");
    EXPECT_EQ(w.LblTotal->Caption(), tecleada.LblTotal->Caption());
    // A count of zero shows that the port warning and the settings window both really came up.
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_P(CargaMasivaTest, BadLinesAreNamedAndNothingIsImported) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "FC");
    Teclea(w);
    const QString antes = Pantalla(w);
    // Both faults are expected in one message, so the check of the file has to go on past the
    // first bad line instead of stopping there.
    Importa(op, w, Muestra("lineas_con_errores.txt"), ui::vbOK,
            QString::fromUtf8("Línea 3: la cantidad «2x» no es un número\nLínea 5: el artículo "
                                                "«9999» no existe"));
    EXPECT_EQ(op.LastSeen().title, QString::fromUtf8("Importación de artículos"));
    // Converting to std::string lets a failure print the two snapshots as readable text.
    EXPECT_EQ(Pantalla(w).toStdString(), antes.toStdString());
}

TEST_P(CargaMasivaTest, ARefusedLineOrCancelLeavesTheVoucherAsBefore) {
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, "FC");
        Teclea(w);
        const QString antes = Pantalla(w);
        // The cashier may not enter a negative quantity: the third line is refused by the validator.
        Importa(op, w, Archivo("1006\tAceite\t1\n2001\tAgua\t2\n1003\tHarina\t-1\n4001\tLavandina\t1\n"), ui::vbOK,
                QString::fromUtf8("Línea 3 (código 1003): el artículo fue rechazado. No se importó "
                                                    "ninguna línea."));
        EXPECT_EQ(Pantalla(w).toStdString(), antes.toStdString());
    }
    {
        // Cancel on the progress window while the third line is entered.
        class Cancela : public FrmMvVentas {
        public:
            // The base validation runs first, so Cancel is pressed after the fifth counted
            // validation is complete. Without a loaded progress window nothing is pressed.
            void CampoValida(ui::TextBox* t) override {
                FrmMvVentas::CampoValida(t);
                if (armada && ++validados == 5)
                    if (Lbf_CtrlDisplay* v = ModGlobal::gCartel().VentanaCargada()) v->CmdDisplayCancelar_Click();
            }
            // Stays false while Teclea enters its two lines, so that only validations made by the
            // import are counted. Setting it earlier would move the Cancel to another line.
            bool armada = false;
            int validados = 0;
        };
        testenv::GtestOperator op;
        Cancela w;
        Abre(w, "FC");
        Teclea(w);
        const QString antes = Pantalla(w);
        w.armada = true;
        // Cancel is pressed during the third line but the message names the fourth: the request
        // takes effect when the next line is due. The lines already entered must then be gone too.
        Importa(op, w, Muestra("lineas.txt"), ui::vbOK,
                QString::fromUtf8("Línea 4 (código 4001): la importación fue cancelada."));
        EXPECT_EQ(Pantalla(w).toStdString(), antes.toStdString());
    }
}

TEST_P(CargaMasivaTest, OrderSheetsLoadInTheLineUnitAndNameTheLocalSupplier) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "NP");
    // Deposit 7 and list 5 differ from the sheets' values on purpose, so the change to 1 and 1
    // checked below can only come from the load.
    w.Campo("IDDEPOSITO")->SetText("7");
    w.Campo("IDLISTA")->SetText("5");
    op.ExpectShowModalWith("FrmFiltrosCarga", [](QWidget* f) {
        auto& d = *qobject_cast<FrmFiltrosCarga*>(f);
        EXPECT_EQ(d.lblEspecial->text(), "IdForm Toma de Pedidos");
        d.TxtEspecial->SetText("1,2");
        d.cmdAceptar_Click();
        return 1;
    });
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("No se cargó 1 artículo de un proveedor local o sin ese dato en la "
                                                "cuenta del proveedor: 059-01."));
    w.TBPedidos_ButtonClick(2);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "1");
    EXPECT_EQ(w.Campo("IDLISTA")->Text(), "1");
    QStringList codigos = Codigos(w);
    // Sorted before comparing, so the test does not depend on the order in which the rows of the
    // two sheets arrive.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, QStringList({"059-02", "1001", "1002", "1003"}));
    const ui::GridModel& g = *w.MSFlexGrid2;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, A::IdArticulo).trimmed() == "059-02") {
            EXPECT_EQ(g.TextMatrix(r, A::IdUnidad).trimmed(), "CAJ");
            EXPECT_EQ(UtilTexto().TextoADouble(g.TextMatrix(r, A::Cantidad)), 3);   // 36 units in boxes of 12
        }

    // A sheet whose second article the validator refuses: the boxes and the lines come back.
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, IDFAMILIA, TASAIVA, SUSPENDIDO, "
        "SUSPENDIDOV, CUENTAPROVEEDOR) VALUES ('                   059-09', 'Suspendido', 'UN  ', '   1', '   1', '0101', 21, "
        "1, 1, '5') INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, Cantidad, DepositoLocal, IdLista) VALUES (3, "
        "'                     1004', 2, '   1', '   1') INSERT INTO V_MV_FORMPEDIDOS (IdFormPedido, IdArticulo, "
        "Cantidad, DepositoLocal, IdLista) VALUES (3, '                   059-09', 1, '   1', '   1')");
    // Set away from the sheet's deposit and list once more, before the snapshot: a load that undid
    // only its lines and left 1 and 1 in the boxes would fail the comparison. The four lines
    // loaded earlier are part of the snapshot as well.
    w.Campo("IDDEPOSITO")->SetText("7");
    w.Campo("IDLISTA")->SetText("5");
    const QString antes = Pantalla(w);
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("(código 059-09): el artículo fue rechazado. No se importó ninguna línea."));
    // Called directly with sheet 3, without the filter window. The suspended article 059-09 causes
    // the refusal, and 1004 from the same sheet must not stay behind.
    EXPECT_FALSE(w.TomaPedidos({3}));
    EXPECT_EQ(Pantalla(w).toStdString(), antes.toStdString());
}

TEST_P(CargaMasivaTest, F6ReplenishmentRoadWithAndWithoutStockLimits) {
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, "FC");
        // Two typed lines stay before the replenished ones, and the counts follow.
        Teclea(w);
        Opcion(op, "REPOSICION AUTOMATICA");
        op.ExpectMsgBox(ui::vbYes, QString::fromUtf8("Este proceso cargará la reposición diaria de artículos."));
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Se encontraron 3 artículos que necesitan reposición."));
        w.MnuInsertar_Click();
        // 1001 appears twice: the proposed line is added after the typed one and not merged with
        // it.
        EXPECT_EQ(Codigos(w), QStringList({"1001", "1002", "1001", "3003", "4004"}));
        EXPECT_EQ(w.StatB->Panel(2)->Text(), "Items: 5");
        EXPECT_FALSE(w.MSFlexGrid2->TextMatrix(w.MSFlexGrid2->Rows() - 1, A::IdArticulo).trimmed().isEmpty());
        // isHidden is used because the window is never shown; isVisible would be false for its
        // children in either case.
        EXPECT_FALSE(w.cmdAbrirInfoRep->isHidden());
        // Only the header row: this road leaves the detail grid empty, whereas the evaluated
        // family proposal fills it with one row per article.
        EXPECT_EQ(w.MSFlexGrid5->Rows(), 1);
        w.cmdAbrirInfoRep_Click();
        EXPECT_FALSE(w.frmInfoRep->isHidden());
    }
    {
        // Declined: nothing, and the closing message.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, "FC");
        Opcion(op, "REPOSICION AUTOMATICA");
        op.ExpectMsgBox(ui::vbNo, QString::fromUtf8("Este proceso cargará"));
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("No se han encontrado artículos que necesiten reposición."));
        w.MnuInsertar_Click();
        EXPECT_TRUE(Codigos(w).isEmpty());
    }
    {
        // A deposit without limits: below the reorder point, stock of the deposit or none.
        Sql("DELETE FROM V_TA_DEPOSITO_MM");
        // This block comes last because the delete removes the limits that the first block needs
        // for its three articles. With them gone only 3003 is proposed, and the message must use
        // the singular.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, "FC");
        Opcion(op, "REPOSICION AUTOMATICA");
        op.ExpectMsgBox(ui::vbYes, QString::fromUtf8("Este proceso cargará"));
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Se encontraron 1 artículo que necesita reposición."));
        w.MnuInsertar_Click();
        EXPECT_EQ(Codigos(w), QStringList({"3003"}));
    }
}

TEST_P(CargaMasivaTest, FamilyProposalEvaluatesWhatToReorder) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "FC", "15/01/2026");
    Opcion(op, "UTILIZAR FILTROS");
    // The family button leads on to a second window, so the filter window's answer is followed by
    // one for FrmFiltroReposicion. Both are queued before the menu click.
    op.ExpectShowModalWith("FrmFiltrosCarga", [](QWidget* f) {
        auto& d = *qobject_cast<FrmFiltrosCarga*>(f);
        EXPECT_FALSE(d.cmdFiltrosFlias->isHidden());
        d.cmdFiltrosFlias_Click();
        return 1;
    });
    op.ExpectShowModalWith("FrmFiltroReposicion", [](QWidget* f) {
        auto& d = *qobject_cast<FrmFiltroReposicion*>(f);
        EXPECT_EQ(d.LstFamilias->count(), 3);   // 0101, 0102, 03
        d.chkTodas->SetValue(1);
        d.cmdAceptar_Click();
        return 1;
    });
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Se encontraron 3 artículos que necesitan reposición."));
    w.MnuInsertar_Click();
    EXPECT_EQ(Codigos(w), QStringList({"1001", "3003", "4004"}));
    const ui::GridModel& g = *w.MSFlexGrid5;
    // The header plus three articles. An ASSERT, because the checks below read rows 1 to 3.
    ASSERT_EQ(g.Rows(), 4);
    // Each row: sold + minimum - stock - pending; the salame's minimum is its winter one, 20
    // (its season runs across the year end), the kettle's 8 against a stock of 5.
    const UtilTexto u;
    // Column 6 is the proposed quantity and must equal column 2 (sold) + 3 (minimum) - 4 (stock) -
    // 5 (pending). Currency values are compared, so formatting of the cells plays no part.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(u.TextoACurrency(g.TextMatrix(r, 6)), u.TextoACurrency(g.TextMatrix(r, 2)) +
                                                            u.TextoACurrency(g.TextMatrix(r, 3)) -
                                                            u.TextoACurrency(g.TextMatrix(r, 4)) -
                                                            u.TextoACurrency(g.TextMatrix(r, 5)))
            << r;
    EXPECT_EQ(g.TextMatrix(1, 3), "150");
    EXPECT_EQ(g.TextMatrix(2, 3), "20");
    EXPECT_EQ(g.TextMatrix(3, 3), "8");

    // A voucher date that is no date stops the evaluated road before any statement.
    w.Campo("FECHA")->SetText("31/02/2026");
    // The same window is used again. Both filter windows still appear and are answered; the date
    // message comes only after the second is accepted.
    Opcion(op, "UTILIZAR FILTROS");
    op.ExpectShowModalWith("FrmFiltrosCarga", [](QWidget* f) {
        qobject_cast<FrmFiltrosCarga*>(f)->cmdFiltrosFlias_Click();
        return 1;
    });
    op.ExpectShowModalWith("FrmFiltroReposicion", [](QWidget* f) {
        qobject_cast<FrmFiltroReposicion*>(f)->cmdAceptar_Click();
        return 1;
    });
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("La fecha del comprobante no es válida."));
    w.MnuInsertar_Click();
}

TEST_P(CargaMasivaTest, AFamilyMixStopsAnOrderToTheDistributionCentre) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "NP");
    // Set after Abre, which reads the window's settings. The distribution centre's account is made
    // equal to the "1" that Abre puts in CUENTA, so this order counts as addressed to it.
    w.mNPReposicionFiltro = true;
    w.mCuentaCtroDist = "1";
    Opcion(op, "REPOSICION AUTOMATICA");
    op.ExpectMsgBox(ui::vbYes, QString::fromUtf8("Este proceso cargará"));
    op.ExpectMsgBox(ui::vbOK, "La configuracion del sistema le impide mezclar Familias");
    // The closing message still follows the stop. Unlike the text file import, this road keeps
    // what it loaded before stopping: the first line is still 1001, with the cancelled flag set.
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Se encontraron 2 artículos que necesitan reposición."));
    w.MnuInsertar_Click();
    EXPECT_TRUE(w.mCargaCancelada);
    EXPECT_EQ(Codigos(w).front(), "1001");
}

// Every statement of both roads, with and without a price list, filters and a family clause, runs
// on the demo; codes typed with an apostrophe, "where" or "IDRUBRO" stay literals.
TEST_P(CargaMasivaTest, EveryStatementOfTheRoadsRuns) {
    FiltrosCarga filtros;
    filtros.Familias = {"01", "it's"};
    filtros.Marcas = {"1"};
    filtros.Proveedores = {"5 where 1=1"};
    filtros.Rubros = {"IDRUBRO", "1"};
    filtros.Articulos = {"1001"};
    filtros.SinComodato = true;
    QStringList sentencias;
    // Four combinations of limits and list give six statements apiece, 24 in all, and the three
    // literal ones below make 27. Evaluation is passed on only together with limits, so without
    // them both rounds of the evalua loop build the same statements.
    for (bool limites : {false, true})
        for (const char* lista : {"", "   1"}) {
            sentencias << voucher::SentenciaFamiliasReposicion("   1", lista, "V", limites)
                       << voucher::SentenciaReposicion("   1", lista, "V", limites);
            for (bool evalua : {false, true})
                for (const FiltrosCarga& f : {FiltrosCarga{}, filtros})
                    sentencias << voucher::SentenciaCargaFiltros("   1", lista, "V", limites, evalua && limites,
                                                                 voucher::ClausulaFamilia("01"), f);
        }
    // The keys in these literals are right-justified to the width of their columns: 25 characters
    // for an article code, 4 for a deposit.
    sentencias << "SELECT * FROM STK_MOVDIARIO1 WHERE FECHA = '15/01/2026' AND IDDEPOSITO = '   1' AND IDARTICULO = "
                  "'                     1001'"
               << "SELECT IDARTICULO,IDDEPOSITO, SUM(PENDIENTE) AS PENDIENTES  FROM VT_V_MV_Insumos_NPPend_ConDep WHERE "
                  "IDARTICULO = '                     1001' AND IDDEPOSITO = '   1' GROUP BY IDARTICULO, IDDEPOSITO"
               << "SELECT * FROM V_MV_FORMPEDIDOS  where IdFormPedido in (1,2) ";
    for (const QString& s : sentencias) {
        // Cleared before each statement, so that an error counted below belongs to this one and
        // not to an earlier one.
        ModGlobal::gDB->gCnn.ErrorsList().Clear();
        ado::Recordset rs;
        QString sql = s;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        EXPECT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << s.toStdString();
        // An open recordset is enough; a statement that finds no rows passes too.
        EXPECT_NE(rs.State(), ado::adStateClosed) << s.toStdString();
    }
    // The category column by the base's table; the typed codes untouched.
    const QString precios = voucher::SentenciaCargaFiltros("   1", "   1", "V", true, false, "", filtros);
    EXPECT_TRUE(precios.startsWith("SELECT * FROM VT_MA_PRECIOS_ARTICULOS")) << precios.toStdString();
    // The short code 1 is padded to four characters while IDRUBRO stays as typed, even though the
    // column of that name is written as RUBRO for this table.
    EXPECT_TRUE(precios.contains(" and RUBRO in ('IDRUBRO','   1')")) << precios.toStdString();
    EXPECT_TRUE(precios.contains("CUENTAPROVEEDOR in ('5 where 1=1')")) << precios.toStdString();
    // The apostrophe is doubled, which keeps it inside the SQL literal.
    EXPECT_TRUE(precios.contains("'it''s'")) << precios.toStdString();
    // With the same list but the limits argument off, the category column is IdRubro; the typed
    // value IDRUBRO is again left alone.
    EXPECT_TRUE(voucher::SentenciaCargaFiltros("   1", "   1", "V", false, false, "", filtros)
                    .contains(" and IdRubro in ('IDRUBRO','   1')"));
}

// Bool yields false and true, so each TEST_P above runs twice, once per engine, and NombreMotor
// supplies the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, CargaMasivaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
