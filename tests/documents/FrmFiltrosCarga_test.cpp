// The load-filter dialog: what the operator typed becomes a condition of literals whatever it
// holds (an apostrophe, "where", "IDRUBRO"), the category column as the caller names it; the
// special mode takes whole numbers only and refuses anything else without closing.
#include "documents/FrmFiltrosCarga.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Checks the two free functions without a dialog. Clauses come out in a fixed order, joined by "
// and ": families, brands, suppliers, rubros, articles, loan condition. Each value is quoted and
// its apostrophes doubled, so "5 where 1=1" is just a code that matches nothing special.
TEST(FrmFiltrosCarga, CodesBecomeLiteralsInTheirStoredForm) {
    FiltrosCarga f;
    // No filter at all gives an empty text, not a condition that is always true; the dialog relies
    // on this to leave out " where ".
    EXPECT_EQ(CondicionFiltrosCarga(f, "IdRubro"), "");
    f.Familias = {"01", "O'Higgins"};
    // Numeric brand codes are right-aligned with blanks to four characters, "1" becoming '   1',
    // and article codes are padded the same way to a greater width. Families keep their text as
    // typed. Without the padding the literal would not equal the stored code.
    f.Marcas = {"1"};
    f.Proveedores = {"5 where 1=1"};
    f.Rubros = {"IDRUBRO"};
    f.Articulos = {"1001"};
    f.SinComodato = true;
    EXPECT_EQ(CondicionFiltrosCarga(f, "IdRubro"),
              "idfamilia in ('01','O''Higgins') and IdTipo in ('   1') and CUENTAPROVEEDOR in ('5 where 1=1') and "
              "IdRubro in ('IDRUBRO') and IdArticulo in ('                     1001') and "
              "(EnComodato = 0 or EnComodato is null)");
    FiltrosCarga r;
    // The second code has the same text as a column name. Only the column follows the caller's
    // "RUBRO"; the value 'IDRUBRO' must come through unchanged.
    r.Rubros = {"2", "IDRUBRO"};
    EXPECT_EQ(CondicionFiltrosCarga(r, "RUBRO"), "RUBRO in ('   2','IDRUBRO')");
    // Codes are split at commas, trimmed, and empty entries dropped, so stray commas never produce
    // an empty literal.
    EXPECT_EQ(ListaDeCodigos(" a , ,b,"), QStringList({"a", "b"}));
}

TEST(FrmFiltrosCarga, NormalModeKeepsTheListsAndWhere) {
    FrmFiltrosCarga d;
    d.SinComodato = true;
    // FiltrosFamilias works both ways: set going in, it makes the families button available; read
    // coming out, it tells whether the operator left through that button.
    d.FiltrosFamilias = true;
    d.Form_Load();
    // isHidden() is used because this dialog is never shown, and isVisible() would be false
    // whatever the form had done.
    EXPECT_FALSE(d.cmdFiltrosFlias->isHidden());
    d.TxtFields[0]->SetText(" 01, 02 ");
    d.TxtFields[3]->SetText("it's");
    d.cmdFiltrosFlias_Click();
    EXPECT_FALSE(d.Cancelar);
    EXPECT_TRUE(d.FiltrosFamilias);
    EXPECT_EQ(d.Filtros.Familias, QStringList({"01", "02"}));
    EXPECT_EQ(d.Where, " where idfamilia in ('01','02') and IdRubro in ('it''s') and (EnComodato = 0 or EnComodato is null)");

    FrmFiltrosCarga c;
    c.FiltrosFamilias = true;
    c.Form_Load();
    // Cancel clears the FiltrosFamilias that came in as true, so the caller cannot take it for a
    // choice.
    c.cmdCancelar_Click();
    EXPECT_TRUE(c.Cancelar);
    EXPECT_FALSE(c.FiltrosFamilias);
    EXPECT_EQ(c.Where, "");
}

// Where is " where " + the clauses of CondicionFiltrosCarga over the same lists, whatever the
// boxes hold and whichever button closes the dialog.
TEST(FrmFiltrosCarga, ArmaWhereIsTheConditionOfTheLists) {
    enum Boton { Aceptar, Proponer, Cancelar, CierreVentana };
    // One row per combination of box texts, flags and way out. Letters and digits are padded on
    // opposite sides: brand "A" gives 'A   ' while "1" gives '   1'.
    struct Caso {
        const char* nombre;
        std::array<const char*, 5> cajas;   // families, brands, suppliers, rubros, articles
        bool sinComodato;
        bool articulos;   // FiltroArticulos
        Boton boton;
        const char* where;
        const char* familiasDespues;
        bool filtrosFamilias;
    } casos[] = {
        {"all blank", {"", "", "", "", ""}, false, false, Aceptar, "", "", false},
        {"families lose their blanks", {"01, 02", "", "", "", ""}, false, false, Aceptar,
         " where idfamilia in ('01','02')", "01,02", false},
        {"brands trimmed", {"", "A, B", "", "", ""}, false, false, Aceptar, " where IdTipo in ('A   ','B   ')", "",
         false},
        {"brands and rubros without families", {"", "1", "", "2", ""}, false, false, Aceptar,
         " where IdTipo in ('   1') and IdRubro in ('   2')", "", false},
        {"the loan condition alone", {"", "", "", "", ""}, true, false, Aceptar,
         " where (EnComodato = 0 or EnComodato is null)", "", false},
        {"an apostrophe and where", {"O'H", "", "5 where 1=1", "", ""}, false, false, Aceptar,
         " where idfamilia in ('O''H') and CUENTAPROVEEDOR in ('5 where 1=1')", "O'H", false},
        {"articles only when shown", {"", "", "", "", "1001"}, false, false, Aceptar, "", "", false},
        {"articles shown", {"", "", "", "", "1001"}, false, true, Aceptar,
         " where IdArticulo in ('                     1001')", "", false},
        {"proposing families", {"01", "", "", "", ""}, false, false, Proponer, " where idfamilia in ('01')", "01",
         true},
        {"cancel", {"01", "", "", "", ""}, true, false, Cancelar, "", "01", false},
        {"title bar close", {"01", "", "", "", ""}, true, false, CierreVentana, "", "01", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmFiltrosCarga d;
        d.SinComodato = c.sinComodato;
        // Set in every row, so that the false expected after Aceptar or a cancel shows the dialog
        // resetting it and not just its initial value.
        d.FiltrosFamilias = true;
        d.FiltroArticulos = c.articulos;
        d.Form_Load();
        d.show();
        EXPECT_EQ(d.TxtFields[4]->isVisible(), c.articulos);
        EXPECT_EQ(d.lblArt->isVisible(), c.articulos);
        // The article box is filled even when it is hidden; the row "articles only when shown"
        // proves that its text is then left out of Where.
        for (size_t i = 0; i < 5; ++i) d.TxtFields[i]->SetText(c.cajas[i]);
        switch (c.boton) {
        case Aceptar: d.cmdAceptar_Click(); break;
        case Proponer: d.cmdFiltrosFlias_Click(); break;
        case Cancelar: d.cmdCancelar_Click(); break;
        case CierreVentana: d.close(); break;
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Where.toStdString(), c.where);
        // Closing from the title bar counts as a cancel, with the same empty Where.
        EXPECT_EQ(d.Cancelar, c.boton == Cancelar || c.boton == CierreVentana);
        EXPECT_EQ(d.FiltrosFamilias, c.filtrosFamilias);
        // Accepting writes the families back without blanks, "01, 02" as "01,02"; a cancel leaves
        // the box with its text.
        EXPECT_EQ(d.TxtFields[0]->Text(), c.familiasDespues);
        if (c.boton == Aceptar || c.boton == Proponer) {
            // Rebuilds the condition from the lists handed back, so Where and Filtros cannot drift
            // apart. The prefix is added only when there is a condition.
            const QString condicion = CondicionFiltrosCarga(d.Filtros, "IdRubro");
            EXPECT_EQ(d.Where, condicion.isEmpty() ? QString() : " where " + condicion);
        }
    }
}

// In the special mode the text becomes unquoted numbers in Numeros and Where, which is why
// anything but whole numbers must be refused.
TEST(FrmFiltrosCarga, SpecialModeTakesWholeNumbersOnly) {
    testenv::GtestOperator op;
    FrmFiltrosCarga d;
    d.FiltroEspecial = true;
    d.EspecialName = "IdFormPedido";
    d.Form_Load();
    d.show();
    EXPECT_TRUE(d.FrmEspecial->isVisible());
    // Each text breaks the rule in its own way: a letter, an empty entry, a decimal point, a sign,
    // a blank inside a number. Unlike the code lists above, an empty entry is an error here and is
    // not dropped.
    for (const char* malo : {"1,a", "1,,2", "1.5", "-2", "3 4"}) {
        // Queued once per round, since each refused text brings up its own message.
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Ingrese números de toma de pedidos enteros, separados por comas."));
        d.TxtEspecial->SetText(malo);
        d.cmdAceptar_Click();
        EXPECT_TRUE(d.isVisible()) << malo;
        EXPECT_EQ(d.Where, "") << malo;
        EXPECT_TRUE(d.Numeros.isEmpty()) << malo;
    }
    // Blanks around a number and leading zeros are accepted: " 1, 02 " gives 1 and 2.
    d.TxtEspecial->SetText(" 1, 02 ");
    // Text left in a hidden family box is not read in this mode.
    d.TxtFields[0]->SetText("01");
    d.cmdAceptar_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Numeros, QList<qint64>({1, 2}));
    // EspecialName supplies the column. Numbers carry no quotes, and this Where ends in a blank
    // that the normal mode's does not have.
    EXPECT_EQ(d.Where, " where IdFormPedido in (1,2) ");
    EXPECT_EQ(d.TxtActivo(), d.TxtEspecial);
    {
        testenv::GtestOperator op2;
        FrmFiltrosCarga r;
        r.FiltroEspecial = true;
        r.EspecialName = "IdFormPedido";
        r.Form_Load();
        r.show();
        // An apostrophe after a valid first number: the whole text is refused, and the 3 does not
        // reach Where.
        op2.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Ingrese números de toma de pedidos enteros"));
        r.TxtEspecial->SetText("3,x'y");
        r.cmdAceptar_Click();
        EXPECT_TRUE(r.isVisible());
        EXPECT_EQ(r.Where, "");
        // F5 in a box without a tag does nothing.
        int f5 = ui::vbKeyF5;
        emit r.TxtEspecial->KeyDown(f5, 0);
        EXPECT_EQ(op2.PendingCount(), 0);
    }
}

}  // namespace

namespace {

// Adds nothing to the base fixture; its own name lets the lookup tests run once per engine, while
// the plain tests above need no database.
class FiltrosCargaConsultaTest : public DemoEngineTest {};

// The values a lookup window hands back: a collection of codes, an empty one, or none.
vb::CollectionPtr Coleccion(const QStringList& codigos) {
    vb::CollectionPtr c = vb::Collection::New();
    for (const QString& s : codigos) c->Add(vb::Variant(s));
    return c;
}

}  // namespace

// F5 looks the active box up by its tag, with tick marks, and writes back what comes back; the
// families in a tree, the articles honouring the other filters.
TEST_P(FiltrosCargaConsultaTest, TheLookupOfEachBoxFillsIt) {
    // The three outcomes of valores: codes are trimmed and joined with commas, an empty collection
    // empties the box, and a null one leaves "viejo" in place. So "nothing ticked" and "nothing
    // handed back" must stay distinct.
    struct Caso {
        const char* nombre;
        int caja;
        const char* dialogo;
        const char* fuente;   // a part of the statement the lookup shows
        vb::CollectionPtr valores;
        const char* despues;
    } casos[] = {
        {"families, as a tree", 0, "Lib_FrmCons3Tree", "V_TA_FAMILIAS", Coleccion({" 01", "0101 "}), "01,0101"},
        {"brands", 1, "Lib_FrmCons3", "V_TA_TIPOARTICULO", Coleccion({"1", "2"}), "1,2"},
        {"suppliers", 2, "Lib_FrmCons3", "VT_PROVEEDORES", Coleccion({}), ""},
        {"rubros, nothing handed back", 3, "Lib_FrmCons3", "V_TA_RUBROS", nullptr, "viejo"},
        {"articles with the other filters", 4, "Lib_FrmCons3", "IdTipo in ('   7')", Coleccion({"1001", "1002"}),
         "1001,1002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmFiltrosCarga d;
        d.FiltroArticulos = true;
        d.Form_Load();
        d.show();
        // Brand 7 is typed only for the article row, whose lookup statement must then contain
        // IdTipo in ('   7'). This comes before "viejo" is written, because in the brands row both
        // lines write to the same box.
        d.TxtFields[1]->SetText(c.caja == 4 ? "7" : "");
        ui::TextBox* caja = d.TxtFields[static_cast<size_t>(c.caja)];
        caja->SetText("viejo");
        caja->setFocus();
        // Emitted by hand so that the form learns which box is active even if the window system
        // delivers no focus event.
        emit caja->GotFocus();
        const vb::CollectionPtr valores = c.valores;
        const std::string fuente = c.fuente;
        op.ExpectShowModalWith(c.dialogo, [valores, fuente](QWidget* f) {
            if (auto* arbol = qobject_cast<Lib_FrmCons3Tree*>(f)) {
                EXPECT_NE(arbol->sql.toStdString().find(fuente), std::string::npos) << arbol->sql.toStdString();
                EXPECT_TRUE(arbol->CheckBoxes);
                arbol->Valores = valores;
            } else {
                auto& l = *qobject_cast<Lib_FrmCons3*>(f);
                EXPECT_NE(l.sql.toStdString().find(fuente), std::string::npos) << l.sql.toStdString();
                EXPECT_TRUE(l.CheckBoxes);
                // The list window receives the box's present text as its default values; for the
                // tree only the statement and the tick marks are checked.
                EXPECT_EQ(l.ValoresDefault, "viejo");
                l.Valores = valores;
            }
            return 1;
        });
        int f5 = ui::vbKeyF5;
        emit caja->KeyDown(f5, 0);
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_EQ(caja->Text(), c.despues);
        // The box confirmed as with Enter: the focus moved on.
        EXPECT_FALSE(caja->hasFocus());
    }
    {
        // Before any box had the focus, F5 looks up the families.
        testenv::GtestOperator op;
        // Neither shown nor focused, so the active box can only be the one the form starts with.
        FrmFiltrosCarga d;
        d.Form_Load();
        EXPECT_EQ(d.TxtActivo(), d.TxtFields[0]);
        op.ExpectShowModalWith("Lib_FrmCons3Tree", [](QWidget* f) {
            qobject_cast<Lib_FrmCons3Tree*>(f)->Valores = Coleccion({"02"});
            return 1;
        });
        // The button takes the same path as F5: it looks up the active box and writes the result
        // there.
        d.cmdConsultar_Click();
        EXPECT_EQ(d.TxtFields[0]->Text(), "02");
    }
}

// Bool() runs the lookup tests twice, with false and with true, and NombreMotor gives each run its
// name.
INSTANTIATE_TEST_SUITE_P(Engines, FiltrosCargaConsultaTest, ::testing::Bool(), testdb::NombreMotor);
