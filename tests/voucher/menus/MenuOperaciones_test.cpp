// The voucher window's menu bar and its operations: the menus and the items in order, every
// shortcut reaching its item from a header box and from a grid, the collections program's command
// line, the notices of the windows not in this version, the business unit and point of sale, the
// change of user and the delivery data typed through the menu and saved.
#include "../VentanaFixture.h"
#include "ProgramasDePrueba.h"
#include "common/FrmUnegocio.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Cfg.h"
#include "cpte/ColumnasGrillas.h"
#include "documents/FrmArtRelacionadosVenta.h"
#include "documents/FrmDatosReparto.h"
#include "platform/ui/GridModel.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_MenuExes.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <map>

using namespace vouchertest;

namespace {

// The tests work on a window with an invoice already open and reach the operations by menu item,
// key or handler. The point-of-sale server's open flag is the one global they undo here.
class MenuOperacionesTest : public VentanaAbiertaTest {
protected:
    void TearDown() override {
        // The command-line test turns this flag on and may stop at an ASSERT before its later
        // cases turn it off. Left on, it would change the connection that following tests work
        // with.
        ModGlobal::gDBServidorTPV->gOpenFlag = false;
        VentanaAbiertaTest::TearDown();
    }
};

TEST_F(MenuOperacionesTest, TheMenuBarAndTheOperationsInTheirOrder) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    QStringList menus;
    for (QAction* m : w.menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus, QStringList({"&Operaciones", "&Consultas", "&Pendientes"}));
    QStringList items;
    // Text and shortcut are joined by "|", so an item without a shortcut ends in a bare "|" and
    // one that gains or loses its key fails the comparison.
    for (QAction* a : w.MnuOperaciones->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + "|" + a->shortcut().toString());
    EXPECT_EQ(items, QStringList({"Grabar|F2",
                                  "-",
                                  "Comprobante FACTURA|Ctrl+A",
                                  "Comprobante PROFORMA|Ctrl+C",
                                  "Comprobante NOTA DE CREDITO|Ctrl+N",
                                  "-",
                                  "Cobranza en Cuenta Corriente|Ctrl+U",
                                  "Egresos de caja|Ctrl+P",
                                  "Transferencias de dinero|Ctrl+G",
                                  "Abrir Cajon |Ctrl+J",
                                  "-",
                                  "Insertar desde un archivo de texto|Ctrl+I",
                                  "Insertar Articulos utilizando Filtros|F6",
                                  "Insertar Articulos utilizando el Borrador de Carga|Ctrl+B",
                                  "Leer Balanza|F11",
                                  "Configurar &Balanza|",
                                  "Articulos Relacionados por Venta|",
                                  "-",
                                  "Datos de Entrega y Zona|Ctrl+Q",
                                  "Configurar modo de trabajo|",
                                  "Cambiar Unidad de Negocio y Punto de Venta|",
                                  "Cambiar de Usuario|",
                                  "Fecha Operativa|",
                                  "Cierre Z|Ctrl+Z",
                                  "-",
                                  "&Salir|"}));
}

// Only the key routing is counted here: the items' own handlers are disconnected.
TEST_F(MenuOperacionesTest, EveryShortcutReachesItsItemFromABoxAndFromAGrid) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    w.DetalleOn(true);
    const QList<QAction*> atajos = w.AtajosVentana();
    // The count is fixed on purpose: a shortcut added to or dropped from the window's list has to
    // be reflected here, or the loop below would silently cover a different set.
    ASSERT_EQ(atajos.size(), 28);
    std::map<QAction*, int> disparos;
    for (QAction* a : atajos) {
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        // Qt does not fire the shortcut of a disabled action, so an item that is greyed out at
        // this moment would look like a lost key.
        a->setEnabled(true);
        // The action is captured by value because the loop variable changes, while the counters
        // are shared by reference.
        QObject::connect(a, &QAction::triggered, &w, [&disparos, a] { ++disparos[a]; });
    }
    for (QWidget* foco : std::initializer_list<QWidget*>{w.Campo("CUENTA"), w.VistaGrid2}) {
        for (QAction* a : atajos) {
            SCOPED_TRACE(a->text().toStdString() + " from " + foco->objectName().toStdString());
            foco->setFocus();
            // Lets the focus change take effect before it is asserted and the key is sent.
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), foco);
            // Reset for each pair of widget and action, so exactly 1 is expected: 0 means the key
            // was lost on the way, 2 that it fired twice.
            disparos[a] = 0;
            // Takes the first combination of the shortcut and splits it for the key click: Ctrl+A
            // becomes the key A with the Ctrl modifier.
            const QKeyCombination tecla = a->shortcut()[0];
            QTest::keyClick(foco, tecla.key(), tecla.keyboardModifiers());
            EXPECT_EQ(disparos[a], 1);
        }
    }
}

// The collections program receives its command line as one argument, the password protected.
TEST_F(MenuOperacionesTest, CollectionsProgramCommandLine) {
    // The mark is asked of the same function the program offers, so the expected lines do not
    // repeat its text.
    const QString marca = ModGlobal::MarcaLineaComando();
    struct Caso {
        const char* nombre;
        // Chooses the connection the line describes. When open, the point-of-sale server and its
        // database go in the main fields and the local ones move to the additional parameter.
        bool servidorTpv;
        QString caja;
        bool instalado;
        QString esperado;   // "<clave>" stands for the protected password
        // Empty when the program is to be started. Otherwise it is the notice that takes its
        // place, and the loop ends that case there.
        QString mensaje;
    } casos[] = {
        {"point-of-sale server open", true, "   2", true,
         " @server=srvtpv,1433; @dbname=VENTAS_TPV; @usuario=cajero; @Password=<clave>;" + marca +
             " ; @UsuarioLogeado = cajero; @Caja=   2;@ParametroAdicional=(local)/<base>|",
         {}},
        {"main connection", false, "   2", true,
         "  ; @server=(local); @dbname=<base>; @usuario=cajero; @Password=<clave>; @ParametroAdicional=;"
         "@FHOPERATIVA=15/03/2024; " +
             marca + " ; @UsuarioLogeado = cajero; @Caja=   2;",
         {}},
        {"a value holding ';'", false, "2;@Caja=9", true, {},
         "No se puede iniciar la cobranza: un dato de la conexión contiene «;» o «=»."},
        {"program not installed", false, "   2", false, {},
         "Opcion no Implementada!\rComuniquese con su proveedor de sistemas"},
    };
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    // Gives the second case its @FHOPERATIVA value.
    w.Campo("FECHA")->SetText("15/03/2024");
    // The point-of-sale server's settings, read by the item (the start-up did not see them).
    Config("TPV_SERVER", "srvtpv,1433");
    Config("TPV_DBNAME", "VENTAS_TPV");
    // Reloads the settings so that the two values just written are the ones the item finds.
    ModGlobal::RefrescaCfg();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fields of the line are separated by ";", so a till of "2;@Caja=9" would be read as
        // two fields. That is why this case expects a refusal and no line.
        ModGlobal::gCaja = c.caja;
        ModGlobal::gDBServidorTPV->gOpenFlag = c.servidorTpv;
        std::optional<ProgramaDePrueba> cobranzas;
        // The optional stays empty in the case without a program, so nothing is put in place for
        // the item to find.
        if (c.instalado) cobranzas.emplace("COBRANZAS");
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        w.mnu_CbzaCtaCte_Click();
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(op.LastSeen().style, ui::vbCritical);
            EXPECT_EQ(op.LastSeen().title, "Atención");
            if (cobranzas) {
                // The program was there to be started, so the refusal must have come before the
                // launch and not from a failed one.
                EXPECT_TRUE(cobranzas->SinEjecutar());
            }
            // The checks below need a recorded line. In the case without a program the optional is
            // also empty and must not be dereferenced.
            continue;
        }
        const QStringList args = cobranzas->Argumentos();
        // The line is full of spaces, and the program would receive it in pieces if it were not
        // passed as a single argument.
        ASSERT_EQ(args.size(), 1);
        const QString linea = args[0];
        // 10 is the length of "@Password=", so this is the first character of its value. If the
        // name starts at 40, the value starts at 50, and with the next ";" at 90 it is 40
        // characters long.
        const int desde = linea.indexOf("@Password=") + 10;
        // Cutting at the next ";" is sound because Base64 text never contains one.
        const QString protegida = linea.mid(desde, linea.indexOf(';', desde) - desde);
        EXPECT_EQ(secrets::UnprotectFromBase64(protegida).value_or(QString()), kClave);
        EXPECT_FALSE(linea.contains(kClave));
        QString esperado = c.esperado;
        // The protected text was already checked by undoing it, so it is copied into the expected
        // line instead of being fixed in the table. The name of the test database is filled in the
        // same way.
        esperado.replace("<clave>", protegida).replace("<base>", base);
        EXPECT_EQ(linea, esperado);
    }
}

// The scale's two menu entries: the settings window; reading the scale while it is off says so
// and opens the settings. The voucher stays as it was.
TEST_F(MenuOperacionesTest, TheScaleEntriesOpenTheirWindows) {
    struct Caso {
        const char* nombre;
        // A pointer to member, because the table is built before any window exists. Each pass
        // applies it to its own window.
        QAction* FrmMvVentas::*item;
        QStringList mensajes;
    } casos[] = {
        {"scale settings", &FrmMvVentas::Mnu_ConfigBalanza, {}},
        {"reading the scale, not configured", &FrmMvVentas::Mnu_LeerBalanza, {"Debe configurar la balanza"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        const QString numero = w.Campo("NUMERO")->Text();
        // The notices are registered in the order they come up: reading the unconfigured scale
        // adds one of its own, then both entries go through the administrator notice and the
        // settings window.
        for (const QString& m : c.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
        op.ExpectShowModal(0, "frmProps");
        (w.*c.item)->trigger();
        // Nothing pending means every registered notice and window really appeared; without this
        // an entry that did nothing would pass.
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_EQ(w.Campo("NUMERO")->Text(), numero);
    }
}

// The related articles of the current line's article open beside the voucher, which keeps its
// input; the item on another line's article refills the same window.
TEST_F(MenuOperacionesTest, RelatedArticlesOpenBesideTheVoucher) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(3);
    g.SetTextMatrix(1, ColArticulos::IdArticulo, "1003");
    g.SetTextMatrix(2, ColArticulos::IdArticulo, "1001");
    // The item takes the article from the line of the current cell, so moving the cell is what
    // changes its answer.
    g.SetCurrentCell(1, ColArticulos::IdArticulo);
    w.MnuRelacionadosVenta->trigger();
    FrmArtRelacionadosVenta* v = w.mFrmArtRelacionadosVenta.get();
    // An ASSERT, since the pointer is dereferenced from here on.
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->jArt, "1003");
    EXPECT_EQ(v->MSFlexGrid1->TextMatrix(1, 1), "1002");
    g.SetCurrentCell(2, ColArticulos::IdArticulo);
    w.MnuRelacionadosVenta->trigger();
    // The same pointer shows that the open window was refilled and not replaced by a second one.
    EXPECT_EQ(w.mFrmArtRelacionadosVenta.get(), v);
    EXPECT_EQ(v->jArt, "1001");
    EXPECT_TRUE(v->LblArt->text().contains("Yerba mate"));
    EXPECT_EQ(op.PendingCount(), 0);
}

TEST_F(MenuOperacionesTest, TheScaleSettingsEnableTheScaleButtonBySetting) {
    // Of the three values only "si" turns the button on; "NO" and an empty setting both leave it
    // off.
    for (const char* valor : {"si", "NO", ""}) {
        SCOPED_TRACE(valor);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        Config("UsaBalanzaVentas", valor);
        ModGlobal::RefrescaCfg();
        // Puts the button in the opposite state to the one expected: disabled for "si", enabled
        // for the others. Ending up right then proves that the item set it.
        w.CmdPesar->setEnabled(QString(valor) != "si");
        op.ExpectMsgBox(ui::vbOK, "Estos cambios solo puede ser realizado por un usuario Administrador");
        op.ExpectShowModal(0, "frmProps");
        w.Mnu_ConfigBalanza_Click();
        // Asks for the button's state relative to its parent, so a disabled container further up
        // does not make an enabled button count as disabled.
        EXPECT_EQ(w.CmdPesar->isEnabledTo(w.CmdPesar->parentWidget()), QString(valor) == "si");
    }
}

TEST_F(MenuOperacionesTest, OperatingDateOpensItsWindow) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    op.ExpectShowModal(0, "FrmFhOperativa");
    w.mnuFhOperativa->trigger();
    EXPECT_EQ(op.PendingCount(), 0);
}

// Choosing the point of sale already in the header still renumbers the voucher and records it as
// the operator's choice; closing the dialog without confirming changes nothing.
TEST_F(MenuOperacionesTest, BusinessUnitAndPointOfSale) {
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirmed" : "closed");
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        const QString sucursal = "0001";
        w.Campo("SUCURSAL")->SetText(sucursal);
        // Text that no numbering would give, so any renumbering shows as a difference.
        w.Campo("NUMERO")->SetText("XXXXXXXX");
        // Emptied so that a value found afterwards can only come from the dialog.
        w.mPuntoVentaElegido.clear();
        op.ExpectShowModalWith("FrmUnegocio", [confirma, sucursal](QWidget* f) {
            auto& u = *qobject_cast<FrmUnegocio*>(f);
            EXPECT_EQ(u.CboPDV->Text().trimmed(), sucursal.trimmed());
            // Leaves before the button is pressed, as when the operator closes the window.
            if (!confirma) return 0;
            u.cmdSiguiente_Click();
            return static_cast<int>(QDialog::Accepted);
        });
        w.Mnu_CambiarUnidadNegocio->trigger();
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), sucursal);
        // One comparison serves both passes: confirmed demands a number other than the filler,
        // closed demands the filler untouched.
        EXPECT_EQ(w.Campo("NUMERO")->Text() != "XXXXXXXX", confirma) << "renumbered only when confirmed";
        EXPECT_EQ(w.mPuntoVentaElegido, confirma ? sucursal : QString());
        if (confirma) {
            EXPECT_EQ(w.LblUneg->Caption(), "   1");
        }
    }
}

// The menu item and the print toolbar's button 4: a cancelled login still reloads the rights.
TEST_F(MenuOperacionesTest, CancelledLoginReloadsTheUsersRights) {
    // Both ways in are run through the same checks. The buttons are indexed from 0, so index 3 is
    // button 4.
    const std::pair<const char*, std::function<void(FrmMvVentas&)>> entradas[] = {
        {"menu", [](FrmMvVentas& w) { w.Mnu_CambiarUsuarios->trigger(); }},
        {"toolbar", [](FrmMvVentas& w) { w.BotonesImp[3]->trigger(); }},
    };
    for (const auto& [nombre, entra] : entradas) {
        SCOPED_TRACE(nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        const bool descuentos = w.mPermiteDescuentos;
        // The right is turned round, and only a reload can bring it back. If it was true it is
        // false during the login and must be true again afterwards. The emptied tooltip below
        // works in the same way.
        w.mPermiteDescuentos = !descuentos;
        w.BotonesImp[3]->setToolTip(QString());
        op.ExpectShowModal(0, "Frm_LoginV");
        entra(w);
        EXPECT_EQ(w.mPermiteDescuentos, descuentos);
        EXPECT_EQ(w.BotonesImp[3]->toolTip(), "Usuario: cajero");
    }
}

// What is typed in the delivery data window is what the save stores.
TEST_F(MenuOperacionesTest, DeliveryDataTypedThroughTheMenuIsSaved) {
    testenv::GtestOperator op;
    ModGlobal::gUNegocio = "   1";
    FrmMvVentas w;
    AbreFacturaDe(w, "1");
    EnfocaArticulos(w);
    // The keys below go to whichever widget has the focus, so typing starts only once the grid is
    // known to have it.
    ASSERT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    // With a null target the test library sends each key to the widget that has the focus at that
    // moment, so the typing follows the window as it moves from cell to cell.
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "1001");
    Tecla(Qt::Key_Return);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "1");
    Tecla(Qt::Key_Return);
    // Without an article on the line the rest would not be testing a complete voucher.
    ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo).trimmed(), "1001");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    FrmDatosReparto* reparto = w.mFrmDatosReparto;
    ASSERT_NE(reparto, nullptr);
    EXPECT_TRUE(reparto->isVisible());
    EXPECT_FALSE(reparto->isModal());
    // Fields 0, 1 and 2 are the start date, the carrier's name and its address, as the query at
    // the end reads them back.
    reparto->TxtFields[0]->SetText("20/03/2024");
    reparto->TxtFields[1]->SetText("Depósito Norte");
    reparto->TxtFields[2]->SetText("Ruta 9 km 12");
    // Accepting hides the window without destroying it, which is why the same pointer stays valid
    // down to the last check.
    reparto->CmdAceptar_Click();
    EXPECT_FALSE(reparto->isVisible());
    w.MnuDatosZona_Click();
    EXPECT_EQ(w.mFrmDatosReparto, reparto) << "a second use shows the same window";
    reparto->hide();
    // Built before the save, because afterwards the header belongs to the next voucher. It joins
    // branch, number and letter: "0099", "00000142" and "A" give "009900000142A".
    const QString clave = w.Campo("SUCURSAL")->Text().trimmed() + w.Campo("NUMERO")->Text().trimmed() +
                          w.Campo("LETRA")->Text().trimmed();
    // Prepares the answer to the totals before the save is started.
    AceptaTotales(op, true);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    // The date typed as 20/03/2024 comes back as 2024-03-20, so day and month were not swapped.
    // RTRIM drops the padding of the columns, and a second matching row would be joined with "|"
    // and fail the comparison.
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT FechaEstInicio, RTRIM(TRANSPORTE_NOMBRE), RTRIM(TRANSPORTE_DOMICILIO) FROM "
                                                  "V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + clave + "'")
                  .join('|')
                  .toStdString(),
              "2024-03-20T00:00:00.000Z\tDepósito Norte\tRuta 9 km 12");
    EXPECT_TRUE(reparto->TxtFields[0]->Text().isEmpty()) << "the next voucher starts with no delivery data";
}

}  // namespace
