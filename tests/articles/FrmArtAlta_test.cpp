// The article window on the demo shop, on both engines: what it shows by its settings, what [F2]
// hands back to its caller, the article and price rows the creation and the update store, the
// next free codes, and that the article is found at the counter at once.
#include "AltaFixture.h"
#include <QApplication>
#include "common/UtilIni.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "support/TestEnv.h"
#include "platform/ui/PictureBox.h"
#include <QDate>
#include <QPushButton>
#include <QTest>

namespace altatest {
namespace {

using testenv::GtestOperator;

// Adds nothing to the fixture; it gives these tests a suite name of their own, under which they
// are instantiated once per engine. Most of them open a window, type an article into it, press
// CmdAlta_Click and then read the window's answer and the rows.
class AltaArticulosTest : public AltaTest {};


TEST_P(AltaArticulosTest, CreaElArticuloConSuPrecioYSusMaestros) {
    GtestOperator op;
    auto w = Ventana();
    Llena(*w, {"7790000000301", "Yerba orgánica 500 g", "21", "100", "30", "157,3", "Paquete", "Almacén", "Selva"});
    // Shown on purpose: a window never shown would also be invisible after the save, and the check
    // that saving closes it would mean nothing.
    w->show();
    w->CmdAlta_Click();
    ASSERT_FALSE(w->mHayError);
    EXPECT_TRUE(w->pAceptar);
    EXPECT_EQ(w->CodArtNuevo, Siguiente());
    EXPECT_FALSE(w->isVisible());
    const QString donde = "FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Siguiente() + "'";
    // Column and expected value side by side. IDARTICULO and CODIGOBARRA are expected padded to 25
    // characters, the four-character master codes with their own blanks.
    const struct {
        const char* columna;
        QVariant valor;
    } articulo[] = {
        {"IDARTICULO", Siguiente()},     {"DESDETRIGGER", false},       {"CODIGOBARRA", C25("7790000000301")},
        {"DESCRIPCION", "Yerba orgánica 500 g"},                     {"IDUNIDAD", "1000"},
        {"USASERIE", false},                 {"USALOTE", false},            {"EXENTO", false},
        {"SUSPENDIDO", false},               {"PESABLE", false},            {"IDTIPO", " 003"},
        {"IDRUBRO", "   1"},             {"COSTO", 100.0},          {"PRECIO1", 157.3},
        {"CUENTAPROVEEDOR", ""},         {"RUTAIMAGEN", ""},
    };
    // Both sides are compared as text, so a bit column reads as false and 100.0 as 100 whatever
    // numeric type the engine's driver returns.
    for (const auto& c : articulo)
        EXPECT_EQ(V(QString("SELECT %1 ").arg(c.columna) + donde).toString(), c.valor.toString()) << c.columna;
    EXPECT_EQ(T("SELECT CODIGOARTPROVEEDOR " + donde).trimmed(), "");
    // Only the day is compared, since the time of the save cannot be known here.
    for (const char* fecha : {"FHALTA", "FHULTIMOCOSTO"})
        EXPECT_EQ(V(QString("SELECT %1 ").arg(fecha) + donde).toDateTime().date(), QDate::currentDate()) << fecha;
    const QString precio = "FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND IDARTICULO = '" + Siguiente() + "'";
    const struct {
        const char* columna;
        QVariant valor;
    } precios[] = {
        {"TIPOLISTA", "V"}, {"NOMBRE", "Lista general"}, {"DESCRIPCIONARTICULO", "Yerba orgánica 500 g"},
        {"CONIVA", true},      {"COSTO", 100.0},            {"UTILIDAD", 30.0},
        {"PRECIO1", 157.3}, {"DESDETRIGGER", false},         {"PRECIO2", 0.0},
    };
    for (const auto& c : precios)
        EXPECT_EQ(V(QString("SELECT %1 ").arg(c.columna) + precio).toString(), c.valor.toString()) << c.columna;
    EXPECT_EQ(N("SELECT COUNT(*) " + precio), 1);
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_TIPOARTICULO WHERE IDTIPO = ' 003'"), "Selva");
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = '1000'"), "Paquete");
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   1'"), "Almacén");
}

TEST_P(AltaArticulosTest, CasosDeLaCreacion) {
    const QString donde = "FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Siguiente() + "'";
    // Removes what a case created, so that the next case gets the same free code again and can use
    // the same WHERE. The price rows are deleted along with the article, or the count of the
    // purchases case would find those of an earlier one.
    const auto borra = [&] {
        Sql("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '" + Siguiente() + "'");
        Sql("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Siguiente() + "'");
    };
    {
        SCOPED_TRACE("a rubro code typed with a blank description keeps that rubro; a blank unit is UD");
        GtestOperator op;
        auto w = Ventana();
        Llena(*w, {"7790000000318", "Agua con gas", "21", "100", "30", "157,3", "", "", ""});
        // The code is typed as a bare 2 and stored right-aligned in four characters. The blank
        // description next to it must not be written over Bebidas.
        w->Caja("IdRubro")->SetText("2");
        w->CmdAlta_Click();
        EXPECT_EQ(T("SELECT IDRUBRO " + donde), "   2");
        EXPECT_EQ(T("SELECT IDUNIDAD " + donde), "UD  ");
        EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   2'"), "Bebidas");
        EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'UD'"), "UNIDAD");
        borra();
    }
    {
        SCOPED_TRACE("weighable without a barcode gets the code padded to the scale's digits");
        GtestOperator op;
        auto w = Ventana();
        Llena(*w, {"", "Queso de máquina", "21", "100", "30", "157,3", "", "", ""});
        w->ChkFields[1]->SetValue(1);
        w->CmdAlta_Click();
        // The scale has five digits, so 5002 becomes 05002 before it is padded to the width of the
        // column.
        EXPECT_EQ(T("SELECT CODIGOBARRA " + donde), C25("05002"));
        borra();
    }
    {
        SCOPED_TRACE("the purchases program writes no price row");
        // Set before the window is built, because the list caption and the empty list code are
        // checked straight after loading.
        NombrePrograma compras("V_MV_CPRA");
        GtestOperator op;
        auto w = Ventana();
        EXPECT_EQ(w->LblLista->Caption(), "Lista: COMPRA");
        EXPECT_EQ(w->pIdLista, "");
        Llena(*w, {"7790000000325", "Galletitas", "21", "100", "30", "157,3", "", "", ""});
        w->CmdAlta_Click();
        EXPECT_EQ(N("SELECT COUNT(*) " + donde), 1);
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = '" + Siguiente() + "'"), 0);
        EXPECT_EQ(w->pIdLista, "");
        borra();
    }
    {
        SCOPED_TRACE("apostrophes and double quotes are kept as typed");
        GtestOperator op;
        auto w = Ventana();
        // An article keeps its quotes and apostrophes, unlike the descriptions of units, rubros
        // and brands, from which ElCodigo removes them.
        Llena(*w, {"7790000000332", "Galletas \"D'Onofrio\"", "21", "100", "30", "157,3", "", "", ""});
        w->CmdAlta_Click();
        EXPECT_EQ(T("SELECT DESCRIPCION " + donde), "Galletas \"D'Onofrio\"");
        EXPECT_EQ(T("SELECT DESCRIPCIONARTICULO FROM V_MA_PRECIOS WHERE IDARTICULO = '" + Siguiente() + "'"),
                  "Galletas \"D'Onofrio\"");
        borra();
    }
    {
        SCOPED_TRACE("a blank barcode with a description that exists updates that article");
        GtestOperator op;
        const QString antes = Cuentas();
        auto w = Ventana();
        Llena(*w, {"", "Azúcar 1 kg", "21", "800", "30", "1300", "", "", ""});
        w->CmdAlta_Click();
        EXPECT_TRUE(w->pAceptar);
        EXPECT_EQ(w->CodArtNuevo, C25("1002"));
        // Unchanged counts show that the save updated article 1002 and added no row, so this case
        // has nothing to delete.
        EXPECT_EQ(Cuentas(), antes);
        EXPECT_EQ(V("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + C25("1002") + "'").toDouble(), 1300.0);
    }
}

TEST_P(AltaArticulosTest, SiguienteCodigoDeArticulo) {
    // Stores the code exactly as given, without padding, because some cases depend on how it is
    // aligned. The description prueba marks the rows for the clean-up at the end of each case.
    const auto articulo = [](const QString& codigo, const QString& barra = QString()) {
        return "INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION) VALUES ('" + codigo + "', '" + barra +
               "', 'prueba')";
    };
    // The highest right-aligned code decides, compared as text: 000099 outranks the demo's
    // four-digit codes because a zero sorts after a blank, and its successor keeps the six
    // characters. A code stored without blanks does not count as the highest, as 5100 shows, but
    // still makes its own number taken.
    const struct {
        const char* nombre;
        QStringList filas;
        QString codigo;   // empty: the code-taken message
    } casos[] = {
        {"the highest demo code", {}, Siguiente()},
        {"0099 gives 0100", {articulo("                   000099")}, C25("000100")},
        {"99999 gives 100000", {articulo("                    99999")}, C25("100000")},
        {"a code holding e takes no part", {articulo("                  12e4567")}, Siguiente()},
        {"5002 stored without blanks is taken", {articulo("5002")}, C25("5003")},
        {"a candidate that is another article's barcode is skipped", {articulo("5100", C25("5002"))}, C25("5003")},
        {"100 taken candidates", {}, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& f : c.filas) Sql(f);
        // Fills 5002 to 5101, the hundred candidates that follow the demo's highest code. The
        // search gives up there, with a message and an empty code.
        if (c.codigo.isEmpty())
            for (int n = 5002; n < 5102; ++n) Sql(articulo(QString::number(n)));
        GtestOperator op;
        if (c.codigo.isEmpty()) op.ExpectMsgBox(ui::vbOK, "No se pudo dar de alta automaticamente");
        auto w = Ventana();
        EXPECT_EQ(w->CodigoArticuloLibre(), c.codigo);
        // Without this the rows of one case would move the starting point of the next.
        Sql("DELETE FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'prueba'");
    }
}

TEST_P(AltaArticulosTest, CodigoMaestroPorDescripcion) {
    // The rubros of the case start from the demo's first four (the shirt family's is left out).
    Sql("DELETE FROM V_TA_RUBROS WHERE IDRUBRO = '   5'");
    GtestOperator op;
    auto w = Ventana();
    // A variable and not a literal, because ElCodigo also writes back the description as it was
    // stored; the case with commas and quotes below depends on that.
    QString d = "Paquete";
    EXPECT_EQ(w->ElCodigo("v_ta_unidad", d), "1000");   // no code of a blank or digit series yet
    d = "Selva";
    EXPECT_EQ(w->ElCodigo("V_TA_TipoArticulo", d), " 003");
    d = "SELVA";
    EXPECT_EQ(w->ElCodigo("V_TA_TipoArticulo", d), " 003");   // found as the database compares
    d = "Lácteos, \"frescos\" y d'otros";
    // Not found, so it is created under the next code. Comma, quotes and apostrophe are dropped
    // from both the stored text and the caller's variable.
    EXPECT_EQ(w->ElCodigo("v_ta_rubros", d), " 005");
    EXPECT_EQ(d, "Lácteos frescos y dotros");
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 005'"), "Lácteos frescos y dotros");
    d = QString(150, 'x');
    // The 150 characters are cut to 100 in the stored row.
    EXPECT_EQ(w->ElCodigo("v_ta_rubros", d), " 006");
    EXPECT_EQ(T("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 006'"), QString(100, 'x'));
    d = "x";
    // For a table it does not know, the answer is an empty code, with no message.
    EXPECT_EQ(w->ElCodigo("v_ta_otra", d), "");
    Sql("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO IN (' 003', '   2')");   // the demo's second brand too
    // The cases build on each other: their codes stay in the table, and only the code handed out
    // is deleted. Each leading character has its own series that ends in 999, so 999 leads to
    // 1000, and once 1999 to 9999 are all present the letters begin. A0B9 sorts highest under A
    // but cannot be counted on from, so B001 comes next.
    const struct {
        const char* nombre;
        QStringList codigos;
        QString siguiente;
    } casos[] = {
        {"the numbers 1 to 12 right-aligned", {"   2", "   3", "   4", "   5", "   6", "   7", "   8", "   9", "  10", "  11", "  12"}, " 013"},
        {"and then", {" 013"}, " 014"},
        {"after 999 comes 1000", {" 999"}, "1000"},
        {"after 9999 comes A001", {"1999", "2999", "3999", "4999", "5999", "6999", "7999", "8999", "9999"}, "A001"},
        {"A005 gives A006", {"A005"}, "A006"},
        {"a maximum that is no number skips its prefix", {"A0B9"}, "B001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& codigo : c.codigos)
            Sql("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('" + codigo + "', 'marca " + codigo + "')");
        // Each case needs a description not yet stored, or ElCodigo would find that brand and
        // return its code instead of a new one.
        QString marca = QString("nueva %1").arg(c.nombre);
        EXPECT_EQ(w->ElCodigo("V_TA_TipoArticulo", marca), c.siguiente);
        // Takes back the code just created, so that the following case starts from exactly the
        // rows it lists.
        Sql("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO = '" + c.siguiente + "'");
    }
    // Every prefix full: nothing is stored.
    Sql("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO LIKE 'A%' OR IDTIPO LIKE 'B%'");
    // The blank series and the digits 1 to 9 are still full from the cases above, so one row
    // ending in 999 for each letter closes what remains.
    for (QChar p : QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        Sql("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('" + QString(p) + "999', 'llena')");
    const int antes = N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO");
    // Announced only at this point, because none of the earlier calls may show a message.
    op.ExpectMsgBox(ui::vbOK, "No quedan códigos libres en V_TA_TipoArticulo.");
    QString marca = "otra";
    EXPECT_EQ(w->ElCodigo("V_TA_TipoArticulo", marca), "");
    EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"), antes);
}

TEST_P(AltaArticulosTest, LoQueMuestraSegunLaConfiguracion) {
    GtestOperator op;
    {
        SCOPED_TRACE("scale digits: five without C, six with six");
        // The digits are the number of C in the pattern: PPPPPPPCCCCCCX has six. An empty pattern
        // falls back to five.
        for (auto [patron, digitos] : {std::pair{"", 5}, {"PPPPPPPCCCCCCX", 6}, {"2ccccc", 5}}) {
            Config("TIPOEAN", patron);
            EXPECT_EQ(Ventana()->mDigitosBalanza, digitos) << patron;
        }
    }
    {
        SCOPED_TRACE("the VAT rate held stays when PIVA changes");
        auto w = Ventana();
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        Config("PIVA", "10,5");
        // Initialising a window again keeps the rate it already holds; only a window opened after
        // the change starts with 10,5.
        w->inicializa();
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        EXPECT_EQ(Ventana()->Caja("TasaIVA")->Text(), "10,5");
        EXPECT_EQ(w->LblLista->Caption(), "Lista: 1 Lista general");
        EXPECT_EQ(w->pIdLista, "1");
    }
    {
        SCOPED_TRACE("the VAT label by MaestroArticuloConIva and RETAIL");
        const struct {
            const char *conIva, *retail;
            // The label is hidden only when both settings say no. One pair is written in small
            // letters to show that capitals do not matter.
            bool visible;
        } casos[] = {{"SI", "NO", true}, {"NO", "NO", false}, {"no", "si", true}, {"NO", "SI", true}};
        for (const auto& c : casos) {
            Config("MaestroArticuloConIva", c.conIva);
            Config("RETAIL", c.retail);
            auto w = Ventana();
            EXPECT_EQ(w->lblPreciosIva->Visible(), c.visible) << c.conIva << " " << c.retail;
        }
        Config("RETAIL", "NO");
    }
    {
        SCOPED_TRACE("ESC and the close box answer not accepted");
        for (bool cierre : {false, true}) {
            auto w = Ventana();
            w->show();
            // Set to true beforehand, so the false found after closing must have been written by
            // the closing itself.
            w->pAceptar = true;
            if (cierre) w->close();
            else QTest::keyClick(w->Caja("Descripcion"), Qt::Key_Escape);
            EXPECT_FALSE(w->pAceptar);
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_P(AltaArticulosTest, OpcionesGuardadasPorUsuario) {
    GtestOperator op;
    const QString ini = "ZM000pr.INI";
    // The section name is station and user followed directly by the name of the option, with no
    // separator between them.
    const QString seccion = "PUESTO1|CAJEROLimpiarPantallaDeArticulos";
    // Starts from 0 so that the first window has to read the file: an unticked box can then be
    // told from a ticked default.
    UtilIni().Escribe(ini, seccion, "Valor", "0");
    {
        auto w = Ventana();
        EXPECT_EQ(w->ChkLimpiar->Value(), 0);
        w->ChkOrdenDP->SetValue(1);
        w->ChkBuscarImagen->SetValue(1);
        w->ChkLimpiar->SetValue(1);
        EXPECT_EQ(UtilIni().Lee(ini, seccion, "Valor"), "1");   // written on the click
        // This option is kept in a table under the logged-in user, not in the INI file that holds
        // ChkLimpiar.
        EXPECT_EQ(N("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO LIKE 'FrmArtAlta%' AND NOMBRE = "
                    "'ChkOrdenDP' AND USUARIO = 'cajero'"),
                  1);
        w->ChkLimpiar->SetValue(0);
        // The file is changed behind the window's back. It reads 0 after the unload only if the
        // unload writes the state of the box again.
        UtilIni().Escribe(ini, seccion, "Valor", "1");
        w->Form_Unload();   // and at unload, from the box
        EXPECT_EQ(UtilIni().Lee(ini, seccion, "Valor"), "0");
        w->ChkLimpiar->SetValue(1);
    }
    auto w = Ventana();
    EXPECT_EQ(w->ChkLimpiar->Value(), 1);   // read at the next load
    // The options kept in the table are checked only after activation, while ChkLimpiar is already
    // right after loading.
    w->Form_Activate();
    EXPECT_EQ(w->ChkOrdenDP->Value(), 1);
    EXPECT_EQ(w->ChkBuscarImagen->Value(), 1);
    EXPECT_EQ(w->ChkControlPrecios->Value(), 0);
    // Another user gets none of them.
    ModGlobal::gUsuarioLogeado = "admin";
    auto otro = Ventana();
    otro->Form_Activate();
    EXPECT_EQ(otro->ChkOrdenDP->Value(), 0);
    EXPECT_EQ(otro->ChkBuscarImagen->Value(), 0);
}

TEST_P(AltaArticulosTest, MantenerValoresAlGrabar) {
    for (int mantener : {1, 0}) {
        SCOPED_TRACE(mantener);
        GtestOperator op;
        // Opened as from the menu: a successful save leaves this window on screen, where one
        // opened for a caller is hidden.
        auto w = Ventana(true);
        w->ChkLimpiar->SetValue(mantener);
        // The setting is the last digit of the barcode, so each pass has a barcode of its own and
        // the second does not update the article of the first.
        Llena(*w, {"77900000004" + QString::number(mantener), "Jugo de naranja", "10,5", "100", "30", "157,3",
                   "Botella", "Bebidas", "Selva"});
        w->show();
        w->CmdAlta_Click();
        ASSERT_FALSE(w->mHayError);
        // From the menu the window stays open with the code in the status line.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->LblProceso->Caption(), "Se ha grabado correctamente el articulo " + w->CodArtNuevo.trimmed());
        EXPECT_EQ(w->Caja("Descripcion")->Text(), mantener ? "Jugo de naranja" : "");
        EXPECT_EQ(w->Caja("Codigo")->Text(), mantener ? "77900000004" + QString::number(mantener) : "");
        // The article code, the VAT rate and the three master descriptions go back to their
        // starting state under both settings; the typed 10,5 becomes 21 again even when values are
        // kept.
        EXPECT_EQ(w->Caja("IdArticulo")->Text(), "");
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        for (ui::TextBox* d : w->TxtDesc) EXPECT_EQ(d->Text(), "");
    }
}

// The cashier walks the window with the keys: Enter goes through the eleven boxes in the order a
// new article is typed, then Tab goes on through the buttons to the article code and the unit,
// rubro and brand description boxes.
TEST_P(AltaArticulosTest, EnterYTabSiguenElOrdenDeLasCajas) {
    GtestOperator op;
    auto w = Ventana();
    w->show();
    // Qt reports no focus widget while the application has no active window, so every focus check
    // below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // An empty text means that Enter alone is pressed, so the order must hold for boxes left blank
    // as well as for filled ones.
    const struct {
        const char* campo;
        const char* texto;
    } conEnter[] = {{"Codigo", ""}, {"Descripcion", "Mermelada"}, {"TasaIVA", ""}, {"Costo", "100"},
                    {"Utl_P1", "30"}, {"Precio", ""}, {"IdUnidad", "UN"}, {"IdRubro", "1"},
                    {"IdTipo", "1"}, {"CuentaProveedor", ""}, {"CodigoArtProveedor", ""}};
    w->Caja("Codigo")->setFocus();
    for (const auto& c : conEnter) {
        SCOPED_TRACE(c.campo);
        // An assertion and not an expectation: with the focus in the wrong place, the keys would
        // go into another box and every later step would fail for that reason alone.
        ASSERT_EQ(QApplication::focusWidget(), w->Caja(c.campo));
        QTest::keyClicks(QApplication::focusWidget(), c.texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(w->Caja("Descripcion")->Text(), "Mermelada");
    // The first entry is reached by the last Enter and the others by Tab. The description boxes
    // are visited as 2, 0, 1, which is unit, rubro, brand.
    const std::vector<QWidget*> conTab = {w->CmdAlta,    w->CmdConsultar,        w->CmdCancelar,  w->CmdMaestro,
                                          w->Caja("IdArticulo"), w->ChkFields[0], w->TxtDesc[2], w->TxtDesc[0],
                                          w->TxtDesc[1]};
    for (QWidget* siguiente : conTab) {
        SCOPED_TRACE(siguiente->objectName().toStdString());
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_P(AltaArticulosTest, LoQueF2DevuelveAlLlamador) {
    // One row for each way the save can end. A refusal must leave the window open with an empty
    // code; an accepted save hides it and hands back the padded code of the article created or
    // updated.
    const struct {
        const char* nombre;
        Entrada entrada;
        const char* mensaje;   // nullptr: none
        bool aceptado;
        QString codigo;
        bool visible;
    } casos[] = {
        {"blank description", {"7790000000509", "  "}, "Complete la descripción del artículo para grabarlo.", false, "",
         true},
        {"refused save", {"7790000000509", "Mermelada", "21", "100", "30", "157,3", "", "", ""},
         "La clase de precio configurada en ClasePrecioVenta", false, "", true},
        {"created", {"7790000000509", "Mermelada"}, nullptr, true, Siguiente(), false},
        {"updated by barcode", {"7790000000011", "Yerba mate 1 kg"}, nullptr, true, C25("1001"), false},
        {"updated by description", {"", "Harina 000 1 kg"}, nullptr, true, C25("1003"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A price class that is not a number makes the save fail after the description has been
        // accepted. The other rows put 1 back, so the order of the table does not matter.
        Config("ClasePrecioVenta", QString(c.nombre) == "refused save" ? "abc" : "1");
        GtestOperator op;
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        auto w = Ventana();
        Llena(*w, c.entrada);
        w->show();
        // Old answers are planted on purpose: a refused save has to clear both, or the caller
        // would take the article of an earlier call for the new one.
        w->pAceptar = true;
        w->CodArtNuevo = "viejo";
        w->CmdAlta_Click();
        EXPECT_EQ(w->pAceptar, c.aceptado);
        EXPECT_EQ(w->CodArtNuevo, c.codigo);
        EXPECT_EQ(w->isVisible(), c.visible);
        // The flag must be down after every outcome, refusals included.
        EXPECT_FALSE(w->mGrabando);
        if (c.visible) {
            EXPECT_EQ(w->Caja("Descripcion")->Text(), c.entrada.descripcion);
        }
    }
}

TEST_P(AltaArticulosTest, SeEncuentraEnElMostradorEnSeguida) {
    // Without a connection it goes through the application's own search; with one it runs the
    // article statements there, first by code and then by barcode, and stops at the first hit.
    const auto encuentra = [&](ado::Connection* otra, const QString& codigo, const QString& texto) {
        // As the counter looks up a typed text: code or barcode, without blanks.
        QString c = texto;
        ado::RecordsetPtr rs;
        bool porBarra = false;
        QString d, ud, lote;
        double cantidad = 0;
        vb::Currency importe;
        int unegocio = 1;
        if (!otra) {
            EXPECT_TRUE(ModGlobal::BuscaArticulo(c, rs, true, porBarra, d, "", ud, "", cantidad, importe, lote, "", unegocio))
                << texto.toStdString();
            // The search replaces the typed text with the article's code, so a typed 7790000000608
            // comes back as 5002.
            EXPECT_EQ(c.trimmed(), codigo.trimmed());
            return;
        }
        for (const QString& tipo : {QString("codigo"), QString("barra")}) {
            ado::Recordset r;
            r.Open(ModGlobal::SentenciaArticulo(tipo, texto), *otra);
            if (!r.EOF_()) {
                EXPECT_EQ(UtilTexto().TextoCampo(r.Fields("IDARTICULO").Value).trimmed(), codigo.trimmed());
                return;
            }
        }
        ADD_FAILURE() << "not found on the other connection: " << texto.toStdString();
    };
    // Builds the word search as the lookup does, from the default masks written to a temporary
    // folder, and walks the rows until the end. A row counts when either its first column or the
    // column returned to the caller holds the code.
    const auto busqueda = [&](ado::Connection& cn, const QString& palabra, const QString& codigo) {
        ModGlobal::PedidoLike p;
        p.Tabla = "V_MA_Articulos";
        p.Texto = palabra;
        p.Limite = "1000";
        p.UsaConsultaLike = true;
        p.RutaMascaras = testenv::TempFolder("alta-mascaras") + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(p.RutaMascaras);
        const ModGlobal::ConsultaLikeArmada a = ModGlobal::ArmaConsultaLike(p);
        ado::Recordset r;
        r.Open(a.Sql, cn);
        bool esta = false;
        for (; !r.EOF_(); r.MoveNext())
            esta = esta || UtilTexto().TextoCampo(r.Fields(0).Value).trimmed() == codigo.trimmed() ||
                   UtilTexto().TextoCampo(r.Fields(a.CampoDevuelto).Value).trimmed() == codigo.trimmed();
        EXPECT_TRUE(esta) << palabra.toStdString();
    };
    // A separate connection depends on what was committed, so finding the article there shows that
    // the save did not leave its transaction open.
    ado::Connection otra;
    otra.CheckLogin = false;
    otra.Open(ConnText());
    {
        SCOPED_TRACE("created");
        GtestOperator op;
        auto w = Ventana();
        Llena(*w, {"7790000000608", "Yerba orgánica 500 g"});
        w->CmdAlta_Click();
        ASSERT_FALSE(w->mHayError);
        // The cast gives both elements the same type; a bare nullptr next to a pointer would not
        // let the list's type be deduced.
        for (ado::Connection* cn : {static_cast<ado::Connection*>(nullptr), &otra}) {
            encuentra(cn, Siguiente(), "5002");
            encuentra(cn, Siguiente(), "7790000000608");
        }
        busqueda(ModGlobal::gDB->gCnn, "orgánica", Siguiente());
        busqueda(otra, "orgánica", Siguiente());
    }
    {
        SCOPED_TRACE("updated");
        GtestOperator op;
        auto w = Ventana();
        Llena(*w, {"", "Harina 000 1 kg", "21", "500", "30", "900", "", "", ""});
        w->Caja("Descripcion")->SetText("Harina 000 1 kg");
        w->CmdAlta_Click();
        ASSERT_FALSE(w->mHayError);
        // The description is changed directly in the table after the save, so the word integral
        // can only be found if the search reads the current row.
        Sql("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Harina integral 1 kg' WHERE IDARTICULO = '" + C25("1003") + "'");
        busqueda(otra, "integral", C25("1003"));
        encuentra(&otra, C25("1003"), "1003");
    }
    {
        SCOPED_TRACE("a barcode that is another article's code is refused");
        const QString antes = Cuentas();
        GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "El código de barras 1004 ya identifica al artículo 1004 (Fideos spaghetti 500 g). Use "
                                  "otro código de barras.");
        auto w = Ventana();
        // 1004 is typed as a barcode but is already an article code, and at the counter one text
        // would then mean two articles. The save is refused before any row is added, which the
        // unchanged counts confirm.
        Llena(*w, {"1004", "Fideos caseros"});
        w->CmdAlta_Click();
        EXPECT_TRUE(w->mHayError);
        EXPECT_FALSE(w->pAceptar);
        EXPECT_EQ(Cuentas(), antes);
    }
}

// Bool gives the two values that stand for the engines, and NombreMotor turns each into the
// readable part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, AltaArticulosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace altatest
