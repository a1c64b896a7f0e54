// The task and other-concept lines on the demo shop: a task among those offered on sales, the
// repeated-task notice, hours and hourly value; an other concept's description with its account,
// the retention accounts, and its amounts by letter.
#include "LineasFixture.h"

using vouchertest::LineasTest;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

namespace {

// Two U+00FF characters, used as a pair before and after an account code to set it apart from the
// description that follows.
const QString kMarcas = QString(2, QChar(0x00FF));

}  // namespace

// A task passes when it has no sides, blank sides or sides that include sales, and is refused when
// it is for purchases only. The code with quotes must match nothing, even though task 1 exists.
TEST_F(LineasTest, CodigoDeTarea) {
    struct Caso {
        const char* nombre;
        const char* sql;        // the task rows of the case
        const char* codigo;
        bool rechaza;
        const char* descripcionAdicional;   // column 7 afterwards
        const char* horas;                  // column 2 afterwards
    } casos[] = {
        {"código vacío", "", "", false, "", ""},
        {"ofrecida en ventas", "", "2", false, "Incluye puesta en marcha", "01:30"},
        {"sin lados", "", "1", false, "", "00:00"},
        {"lados vacíos", "UPDATE V_TA_TAREAS SET HABILITARPARA = '' WHERE IDTAREA = '   1'", "1", false, "", "00:00"},
        {"sólo compras", "", "3", true, "", ""},
        {"compras y ventas", "UPDATE V_TA_TAREAS SET HABILITARPARA = 'CV' WHERE IDTAREA = '   3'", "3", false, "", "01:00"},
        {"inexistente, con apóstrofo", "", "1' OR '1'='1", true, "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Runs before the window is built. Only cases that end in an accepted, non-empty code may
        // carry a statement, because the others leave the loop body before the shop is renewed.
        if (*k.sql) Sql(k.sql);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        // The demo's installation task asks for its work-order data; left as it was given.
        if (std::string_view(k.codigo) == "2") op.ExpectShowModal(0, "FrmDatosAdicTareas");
        FrmMvVentas w;
        PreparaVenta(w);
        ui::GridModel& g = *w.MSFlexGrid1;
        g.SetRow(1);
        // Leftover values from an earlier task, there to show that an empty or refused code really
        // blanks them.
        g.SetTextMatrix(1, T::Descripcion, "antes");
        g.SetTextMatrix(1, T::ImporteSinIva, "5");
        EXPECT_EQ(Edita(w, g, *w.txtEdit, T::IdTarea, k.codigo), !k.rechaza);
        if (k.rechaza) { EXPECT_EQ(UltimoMensaje(op), QString::fromUtf8("El Código Informado no es correcto")); }
        // An empty code passes and an unknown one does not, but both leave the line equally blank.
        if (!*k.codigo || k.rechaza) {
            // Blank from the description on.
            EXPECT_EQ(g.TextMatrix(1, T::Descripcion), "");
            EXPECT_EQ(g.TextMatrix(1, T::ImporteSinIva), "");
            continue;
        }
        EXPECT_EQ(g.TextMatrix(1, T::ObservAdic), QString::fromUtf8(k.descripcionAdicional));
        EXPECT_EQ(g.TextMatrix(1, T::Cantidad), k.horas);
        SetUp();   // a fresh copy of the shop for the next case
    }
}

// Repeating a task is allowed: the operator gets a notice, and the field still passes.
TEST_F(LineasTest, TareaRepetidaYHorasYaCargadas) {
    Config("DatosAdicionalesTareasVentas", "NO");   // only the repetition's message
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK);
    FrmMvVentas w;
    PreparaVenta(w);
    ui::GridModel& g = *w.MSFlexGrid1;
    g.SetRows(3);
    g.SetTextMatrix(1, T::IdTarea, "2");
    g.SetRow(2);
    // Typed before the code on purpose. On an empty cell this task would bring its own 01:30, as
    // in the previous test.
    g.SetTextMatrix(2, T::Cantidad, "3");
    EXPECT_TRUE(Edita(w, g, *w.txtEdit, T::IdTarea, "2"));
    // Stops the test here if the count is wrong, since the checks below read the first message by
    // index.
    ASSERT_EQ(op.Seen().size(), 1u);
    EXPECT_EQ(op.Seen()[0].prompt, "Tarea/Servicio ya informado en la Linea:  1");
    EXPECT_EQ(op.Seen()[0].title, "Aviso al Operador");
    EXPECT_EQ(op.Seen()[0].style, ui::vbQuestion | ui::vbOKOnly);
    // The hours typed before stay.
    EXPECT_EQ(g.TextMatrix(2, T::Cantidad), "3");
}

// One minute, "0:01", is the smallest value tried that passes, while zero in either notation is
// refused. A decimal point is accepted here, unlike in the line discount, where "1.5" is refused.
TEST_F(LineasTest, HorasDeLaTarea) {
    struct Caso {
        const char* texto;
        bool rechaza;
    } casos[] = {{"1:30", false}, {"1.5", false}, {"0:01", false}, {"0", true},
                 {"0:00", true},  {"-1", true},   {"x", true},     {"", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        PreparaVenta(w);
        ui::GridModel& g = *w.MSFlexGrid1;
        g.SetRow(1);
        g.SetTextMatrix(1, T::IdTarea, "   2");
        // A valid amount of hours already in place, which a refused text must not replace.
        g.SetTextMatrix(1, T::Cantidad, "2");
        g.SetTextMatrix(1, T::ImporteSinIva, "100");
        EXPECT_EQ(Edita(w, g, *w.txtEdit, T::Cantidad, k.texto), !k.rechaza);
        if (k.rechaza) {
            EXPECT_EQ(UltimoMensaje(op), "La cantidad de horas debe ser mayor a cero");
            EXPECT_EQ(g.TextMatrix(1, T::Cantidad), "2");
        } else {
            // Hours stay in the notation they were typed in: "1:30" is not turned into 1,5, nor
            // "1.5" into 1:30.
            EXPECT_EQ(g.TextMatrix(1, T::Cantidad), k.texto);
        }
    }
}

TEST_F(LineasTest, ValorHoraDeLaTarea) {
    // Typed prices that are not final: letter A keeps the value as typed.
    Config("PreciosFinales", "NO");
    // The typed value is 121 at a rate of 21. Letter B takes the VAT out, 121 / 1,21 = 100, unless
    // the line is exempt. Letter A treats 121 as already without VAT.
    struct Caso {
        const char* condicionIva;   // "6": letter B, "1": letter A
        const char* exento;         // column 5
        const char* sinIva;         // column 6 afterwards
    } casos[] = {{"6", "0", "100"}, {"1", "0", "121"}, {"6", "1", "121"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string("condición ") + k.condicionIva + ", exento " + k.exento);
        testenv::GtestOperator op;
        FrmMvVentas w;
        PreparaVenta(w);
        w.Campo("CONDICIONIVA")->SetText(k.condicionIva);
        ui::GridModel& g = *w.MSFlexGrid1;
        g.SetRow(1);
        g.SetTextMatrix(1, T::IdTarea, "   2");
        g.SetTextMatrix(1, T::Cantidad, "1");
        g.SetTextMatrix(1, T::Exento, k.exento);
        g.SetTextMatrix(1, T::TasaIva, "21");
        EXPECT_TRUE(Edita(w, g, *w.txtEdit, T::Importe, "121"));
        EXPECT_EQ(g.TextMatrix(1, T::ImporteSinIva), k.sinIva);
    }
}

// An account between marks goes to the account column, and the second pair shows as two spaces in
// the description. A retention account followed by more words fills columns 4 and 6 instead. Any
// other text is kept as a plain description, and no case is refused.
TEST_F(LineasTest, DescripcionDeOtroConcepto) {
    struct Caso {
        const char* nombre;
        QString texto;
        const char* detalle;   // column 0 and the box afterwards
        const char* cuenta;    // column 3
        const char* medio;     // column 4
        const char* sinIva;    // column 6
    } casos[] = {
        {"cuenta marcada", kMarcas + "4101" + kMarcas + QString::fromUtf8("Comisión tarjeta"),
         "4101  Comisión tarjeta", "4101", "", ""},
        {"sin el segundo par", kMarcas + "4101 sin cierre", "4101 sin cierre", "previa", "", ""},
        {"cuenta de retención", QString::fromUtf8("2.1.09 Retención IIBB"), "", "previa", "RG", "-1"},
        {"una sola palabra", "2.1.09", "", "previa", "", ""},
        {"no es retención", "1.1.01 Caja", "", "previa", "", ""},
        {"apóstrofo en la primera palabra", "2.1.09' Caja", "", "previa", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        PreparaVenta(w);
        ui::GridModel& g = *w.MSFlexGrid3;
        g.SetRow(1);
        // A previous account, so the cases can tell "left alone" from "written". Only the fully
        // marked text replaces it; even the retention case keeps it.
        g.SetTextMatrix(1, O::Cuenta, "previa");
        EXPECT_TRUE(Edita(w, g, *w.txtEdit3, O::Detalle, k.texto));
        // An empty detalle in the table means the text is expected back exactly as typed.
        const QString detalle = *k.detalle ? QString::fromUtf8(k.detalle) : k.texto;
        // For those same cases only the edit box is compared, and column 0 is left unchecked.
        if (*k.detalle) { EXPECT_EQ(g.TextMatrix(1, O::Detalle), detalle); }
        EXPECT_EQ(w.txtEdit3->Text(), detalle);
        EXPECT_EQ(g.TextMatrix(1, O::Cuenta), k.cuenta);
        EXPECT_EQ(g.TextMatrix(1, O::TipoBono), k.medio);
        EXPECT_EQ(g.TextMatrix(1, O::Iva), k.sinIva);
    }
    // An empty description blanks the line from its amounts on.
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    w.MSFlexGrid3->SetRow(1);
    // An amount that must disappear, since without it the blank cell below would prove nothing.
    w.MSFlexGrid3->SetTextMatrix(1, O::ImporteSinIva, "10");
    EXPECT_TRUE(Edita(w, *w.MSFlexGrid3, *w.txtEdit3, O::Detalle, ""));
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, O::ImporteSinIva), "");
}

// Either amount can be typed and the other follows at 21 %: 5 without VAT gives 5 x 1,21 = 6,05.
// For letter B the typed 121 is final and gives 100, while for letter A a typed 100 becomes 121.
// With the exempt box checked both stay at 100.
TEST_F(LineasTest, ImportesDeOtroConcepto) {
    Config("PreciosFinales", "NO");
    struct Caso {
        const char* nombre;
        const char* condicionIva;
        bool exento, revalidando;
        int columna;
        const char* texto;
        const char* detalleAntes;
        const char* sinIva;
        const char* importe;
        const char* detalle;
    } casos[] = {
        {"sin IVA 0: sin descripción", "1", false, false, O::ImporteSinIva, "0", "", "0,00", "0,00", ""},
        {"sin IVA 5: completa", "1", false, false, O::ImporteSinIva, "5", "", "5,00", "6,05", "..."},
        {"sin IVA 5: la descripción queda", "1", false, false, O::ImporteSinIva, "5", "Flete", "5,00", "6,05", "Flete"},
        {"letra A", "1", false, false, O::Importe, "100", "Flete", "100,00", "121,00", "Flete"},
        {"letra B", "6", false, false, O::Importe, "121", "Flete", "100,00", "121,00", "Flete"},
        {"exentos", "1", true, false, O::Importe, "100", "Flete", "100,00", "100,00", "Flete"},
        {"importe revalidando: nada", "1", false, true, O::Importe, "100", "", "", "", ""},
        {"sin IVA revalidando", "1", false, true, O::ImporteSinIva, "100", "", "100,00", "121,00", "..."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        PreparaVenta(w);
        w.Campo("CONDICIONIVA")->SetText(k.condicionIva);
        w.ChkOtrosExentos->SetValue(k.exento ? ui::vbChecked : ui::vbUnchecked);
        // During a whole-voucher check the amount with VAT is ignored and the line stays blank,
        // but the amount without VAT is still worked out.
        w.mRevalidando = k.revalidando;
        ui::GridModel& g = *w.MSFlexGrid3;
        g.SetRow(1);
        g.SetTextMatrix(1, O::Detalle, k.detalleAntes);
        EXPECT_TRUE(Edita(w, g, *w.txtEdit3, k.columna, k.texto));
        EXPECT_EQ(g.TextMatrix(1, O::ImporteSinIva).toStdString(), k.sinIva);
        EXPECT_EQ(g.TextMatrix(1, O::Importe).toStdString(), k.importe);
        // A line with an amount but no description gets "...". An amount of 0 leaves the
        // description empty, and a description already there is kept.
        EXPECT_EQ(g.TextMatrix(1, O::Detalle), k.detalle);
    }
}
