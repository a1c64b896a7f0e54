// The rules that complete or refuse a line from its master: blocked and repeated lot articles,
// timber measures and metre totals, the account among the other concepts; and the dialog flows
// of the lot's customs data, the size-and-colour variants and the task's work-order data.
#include "LineasFixture.h"
#include "articles/FrmSexoTalleColor.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/FrmDatosAdicTareas.h"
#include "documents/FrmDespacho.h"
#include "platform/db/Ado.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "support/DemoEngineFixture.h"

using vouchertest::LineasTest;
namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

namespace {

// An article's master row with the columns the line rules read.
ado::RecordsetPtr Maestro(vb::Variant suspendido, vb::Variant serie, vb::Variant lote, vb::Variant pide = vb::Variant(),
                          vb::Variant espesor = vb::Variant(), vb::Variant ancho = vb::Variant(),
                          vb::Variant largo = vb::Variant()) {
    // The one row lists its values in the order of the column names, so a column added to one list
    // must be added to the other two at the same position. Each column is a variant, which lets a
    // case pass true, a text such as "SI" or a Null through the same parameter.
    return ado::Recordset::FromRows({"SUSPENDIDOV", "UsaSerie", "UsaLote", "pidemedidas", "Espesor", "Ancho", "Largo"},
                                    {ado::adVariant, ado::adVariant, ado::adVariant, ado::adVariant, ado::adVariant,
                                     ado::adVariant, ado::adVariant},
                                    {{suspendido, serie, lote, pide, espesor, ancho, largo}});
}

// A database Null, for the cases where the master's column holds no value at all, as against false
// or an empty text.
const vb::Variant kNulo = vb::Null();

}  // namespace

// CampoValida6 answers in three ways: mCampoConError refuses the line, mensaje carries the text,
// and fila gives the row where the same article already stands. A blocked article is refused,
// except when a line of quantity 0 is validated again. A repeated lot or serial article only gets
// the message and its row, and the error flag stays clear.
TEST_F(LineasTest, BloqueadoYRepetido) {
    struct Caso {
        const char* nombre;
        vb::Variant suspendido, serie, lote;
        bool revalidando;
        const char* cantidad;
        bool otraFila;         // the same article stands on row 2
        bool rechaza;
        const char* mensaje;   // contained in Mensaje; empty: none
        // Zero also means that the row is not checked for that case.
        int filaRepetida;
    } casos[] = {
        {"bloqueado", true, false, false, false, "2", false, true, "bloqueado para ventas", 0},
        {"bloqueado revalidando sin cantidad", true, false, false, true, "0", false, false, "", 0},
        {"bloqueado revalidando con cantidad", true, false, false, true, "3", false, true, "bloqueado para ventas", 0},
        {"lote repetido", false, false, true, false, "1", true, false, "No Puede Repetirse un Articulo que Use Lote o Serie", 2},
        {"serie repetida", kNulo, true, false, false, "1", true, false, "No Puede Repetirse un Articulo que Use Lote o Serie", 2},
        {"común repetido", false, false, false, false, "1", true, false, "", 0},
        {"marcas nulas", kNulo, kNulo, kNulo, false, "1", true, false, "", 0},
        {"lote sin repetir", false, false, true, false, "1", false, false, "", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FrmMvVentas w;
        Prepara(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(3);
        g.SetRow(1);
        g.SetTextMatrix(1, A::Cantidad, k.cantidad);
        if (k.otraFila) g.SetTextMatrix(2, A::IdArticulo, "1001");
        w.mRevalidando = k.revalidando;
        ado::RecordsetPtr rs = Maestro(k.suspendido, k.serie, k.lote);
        QString mensaje;
        int32_t fila = 0;
        w.CampoValida6(*rs, mensaje, "1001", fila);
        EXPECT_EQ(w.mCampoConError, k.rechaza);
        // An empty expected text demands that no message at all was given, so a stray warning
        // fails the case too.
        if (*k.mensaje) {
            EXPECT_TRUE(mensaje.contains(QString::fromUtf8(k.mensaje))) << mensaje.toStdString();
        } else {
            EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
        }
        if (k.filaRepetida) {
            EXPECT_EQ(fila, k.filaRepetida);
        }
    }
}

// CampoValida4 reads the master's measure mark and either asks for the measures or leaves the
// line's own. "SI", true and "1" count as yes; an empty text, Null and "NO" count as no. The cell
// colours show the outcome: black where a measure applies, white where it does not.
TEST_F(LineasTest, MedidasDeMadera) {
    // The trailing blank here, and the " tir " of the fourth case, show that the line's unit is
    // compared without regard to outer blanks or case.
    ModGlobal::gMadTiras = "TIR ";
    ModGlobal::gMadHojas = "HOJ";
    struct Caso {
        const char* nombre;
        vb::Variant pide;
        const char* unidad;
        const char* pideMedidas;   // column 83
        long colorLargo;
        const char* espesor;       // column 3 afterwards
    } casos[] = {
        {"sin marca", "", "TIR", "0", ui::vbWhite, "viejo"},
        {"nula", kNulo, "TIR", "0", ui::vbWhite, "viejo"},
        {"no", "NO", "TIR", "0", ui::vbWhite, "viejo"},
        {"sí, en tiras", "SI", " tir ", "1", ui::vbBlack, "2"},
        {"sí, en hojas", true, "HOJ", "1", ui::vbBlack, "2"},
        {"sí, en otra unidad", "1", "UN", "1", ui::vbWhite, "2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FrmMvVentas w;
        Prepara(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::IdUnidad, k.unidad);
        // A text no master could give, so that a kept cell can be told from one overwritten with
        // the master's thickness of 2.
        g.SetTextMatrix(1, A::Espesor, "viejo");
        ado::RecordsetPtr rs = Maestro(false, false, false, k.pide, 2, 4, 3.5);
        w.CampoValida4(*rs);
        EXPECT_EQ(g.TextMatrix(1, A::PideMedidas), k.pideMedidas);
        EXPECT_EQ(g.TextMatrix(1, A::Espesor), k.espesor);
        EXPECT_EQ(g.CellForeColorAt(1, A::Largo), k.colorLargo);
        // Thickness and width turn black as soon as measures are asked for, whatever the unit. The
        // length depends on the unit as well: with "UN" it stays white while the other two are
        // black.
        const long otras = QString(k.pideMedidas) == "1" ? ui::vbBlack : ui::vbWhite;
        EXPECT_EQ(g.CellForeColorAt(1, A::Espesor), otras);
        EXPECT_EQ(g.CellForeColorAt(1, A::Ancho), otras);
        // The current column ends on the length in every case, also when no measures are asked
        // for.
        EXPECT_EQ(g.Col(), A::Largo);
    }
}

// MostrarTotalML adds up the lines into one caption. Row 1 gives 2 x 3 = 6 linear metres, and row
// 2 adds nothing because its blank quantity counts as 0. The 6 square metres agree with 2 x 3 x
// 0,5 x the factor 2; with a blank factor that figure falls to 0 while the linear metres are still
// shown.
TEST_F(LineasTest, MetrosDeLasLineas) {
    struct Caso {
        const char* nombre;
        bool maderera;
        const char* factor;
        const char* mensaje;
    } casos[] = {
        // Row 1: length 2, quantity 3, width 0,5; row 2: length 1,5, quantity blank; row 3 blank.
        {"maderera", true, "2", "ML= 6 M2=6"},
        {"sin factor", true, "", "ML= 6 M2=0"},
        {"fuera de maderera", false, "2", "antes"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ModGlobal::gMaderera = k.maderera;
        ModGlobal::gMadMLM2 = k.factor;
        FrmMvVentas w;
        Prepara(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(4);
        g.SetTextMatrix(1, A::Largo, "2");
        g.SetTextMatrix(1, A::Cantidad, "3");
        g.SetTextMatrix(1, A::Ancho, "0,5");
        g.SetTextMatrix(2, A::Largo, "1,5");
        // This caption is what the line receives in its MetrosMlM2 column when the timber option
        // is on; otherwise the column stays empty.
        w.lblStockInfo[3]->SetCaption("12 ML");
        // Seeded so that the last case can prove the label is left alone when the timber option is
        // off.
        w.LblMsj->SetCaption("antes");
        w.MostrarTotalML();
        EXPECT_EQ(w.LblMsj->Caption(), k.mensaje);
        EXPECT_EQ(g.TextMatrix(1, A::MetrosMlM2), k.maderera ? "12 ML" : "");
    }
    // The option is a global shared by the tests of the same process, so it is put back for those
    // that run later.
    ModGlobal::gMaderera = false;
}

// A row counts for ExisteCuentaEnConceptos only if it has a detail and an amount other than 0; the
// second and third rows each lack one of them.
TEST_F(LineasTest, CuentaEntreOtrosConceptos) {
    FrmMvVentas w;
    Prepara(w);
    ui::GridModel& g = *w.MSFlexGrid3;
    g.SetRows(4);
    const char* filas[][3] = {{"Percepción IIBB", "150", "2.1.09"}, {"Sin importe", "0", "2.1.10"}, {"", "80", "2.1.11"}};
    for (int i = 0; i < 3; ++i) {
        g.SetTextMatrix(i + 1, O::Detalle, QString::fromUtf8(filas[i][0]));
        g.SetTextMatrix(i + 1, O::ImporteSinIva, filas[i][1]);
        // The two blanks after the account must not prevent the match with the code searched
        // without them.
        g.SetTextMatrix(i + 1, O::Cuenta, QString(filas[i][2]) + "  ");
    }
    EXPECT_TRUE(w.ExisteCuentaEnConceptos("2.1.09"));
    // Letters replace the digits here because only they can show that the comparison ignores case.
    g.SetTextMatrix(1, O::Cuenta, "2.1.AB");
    EXPECT_TRUE(w.ExisteCuentaEnConceptos("2.1.ab"));
    EXPECT_FALSE(w.ExisteCuentaEnConceptos("2.1.10"));   // amount 0
    EXPECT_FALSE(w.ExisteCuentaEnConceptos("2.1.11"));   // blank detail
    EXPECT_FALSE(w.ExisteCuentaEnConceptos("9.9.99"));
}

TEST_F(LineasTest, DatosDelDespachoDelLote) {
    // A lot applied from an invoice only shows its list.
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "El lote de este producto es L1L2");
        FrmMvVentas w;
        Prepara(w);
        // The cell keeps several lots in one text, parted by a bar and the character 0xFF; the
        // message shows them with both separators taken out, as L1L2.
        w.MSFlexGrid2->SetTextMatrix(1, A::NroLote, QString("L1|") + QChar(0xFF) + "L2");
        QString despacho = "D1", origen, aduana;
        w.ValidaLoteIngreso("FC  ", despacho, origen, aduana);
        EXPECT_EQ(despacho, "D1");
    }
    // With the lot box ticked the dialog opens preset and its values come back.
    {
        testenv::GtestOperator op;
        // The function plays the operator: it checks what the dialog was preset with, changes two
        // fields and returns 1 as the dialog's result. The origin is left as it was, so it must
        // come back as "China".
        op.ExpectShowModalWith("FrmDespacho", [](QWidget* f) {
            auto& d = *qobject_cast<FrmDespacho*>(f);
            EXPECT_EQ(d.Despacho, "D1");
            EXPECT_EQ(d.Origen, "China");
            d.Despacho = "25001IC04000123";
            d.Aduana = "Córdoba";
            return 1;
        });
        FrmMvVentas w;
        Prepara(w);
        w.ChkLote->SetValue(ui::vbChecked);
        QString despacho = "D1", origen = "China", aduana;
        w.ValidaLoteIngreso("", despacho, origen, aduana);
        EXPECT_EQ(despacho, "25001IC04000123");
        EXPECT_EQ(origen, "China");
        EXPECT_EQ(aduana, QString::fromUtf8("Córdoba"));
    }
    // Without a dispatch it opens too; with one and the box clear it does not.
    {
        testenv::GtestOperator op;
        // One expectation serves the two calls below: the blank dispatch uses it up, and none is
        // announced for the call with "D9". The 0 returned stands for a dialog closed without
        // accepting.
        op.ExpectShowModal(0, "FrmDespacho");
        FrmMvVentas w;
        Prepara(w);
        QString despacho, origen, aduana;
        w.ValidaLoteIngreso("", despacho, origen, aduana);
        despacho = "D9";
        w.ValidaLoteIngreso("", despacho, origen, aduana);
        EXPECT_EQ(despacho, "D9");
    }
}

TEST_F(LineasTest, TallesYColores) {
    // A family "FAM" with three variants that have a default size.
    for (const char* v : {"FAM|S", "FAM|M", "FAM|L"})
        Sql(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA, TALLEDEFAULT) "
                    "VALUES ('%1', 'Remera %2', 'UN  ', 1000, 21, '%2')")
                .arg(QString(v).rightJustified(25), QString(v).mid(4)) +
            QString("\nINSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, DESCRIPCIONARTICULO, CONIVA, "
                    "PRECIO1, IDMONEDA, IDUNIDAD) VALUES ('   1', 'V', '%1', 'Lista general', 'Remera', 1, 1000, '   1', "
                    "'UN  ')")
                .arg(QString(v).rightJustified(25)));
    // Builds the operator's part for a given set of variants. The rows and the flag are captured
    // by value because the inner function runs later, when the dialog opens, after this call has
    // returned.
    const auto variantes = [](std::vector<std::pair<const char*, const char*>> filas, bool cero = false) {
        return [filas, cero](QWidget* f) {
            auto& d = *qobject_cast<FrmSexoTalleColor*>(f);
            EXPECT_EQ(d.pArticulo, "FAM");
            // The quantity comes from the edit box, where it is still being typed, and the deposit
            // from the voucher's field, trimmed from " 1 " to "1".
            EXPECT_EQ(d.pCantOriginal, 3);
            EXPECT_EQ(d.DepositoBuscado, "1");
            d.MSFlexGrid1.SetRows(static_cast<int>(filas.size()) + 1);
            for (size_t i = 0; i < filas.size(); ++i) {
                d.MSFlexGrid1.SetTextMatrix(static_cast<int>(i) + 1, FrmSexoTalleColor::ColArticulo, filas[i].first);
                d.MSFlexGrid1.SetTextMatrix(static_cast<int>(i) + 1, FrmSexoTalleColor::ColCantidad, filas[i].second);
            }
            d.pAceptar = true;
            d.pCantCero = cero;
            return 1;
        };
    };
    const auto prepara = [](FrmMvVentas& w) {
        PreparaVenta(w);
        w.Campo("IdDeposito")->SetText(" 1 ");
        w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "FAM");
        w.txtEdit2->SetText("3");
    };
    {
        SCOPED_TRACE("tres variantes 2, 0 y 1");
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmSexoTalleColor", variantes({{"FAM|S", "2"}, {"FAM|M", "0"}, {"FAM|L", "1"}}));
        FrmMvVentas w;
        prepara(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        // The variant with quantity 0 gets no line: the first one takes over the family's row, and
        // L follows directly on row 2. Each line then gets the description of its own article.
        EXPECT_TRUE(w.verificaTalle("FAM"));
        EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "FAM|S");
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), "2");
        EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "Remera S");
        EXPECT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "FAM|L");
        EXPECT_EQ(g.TextMatrix(2, A::Cantidad), "1");
        EXPECT_EQ(g.TextMatrix(2, A::Descripcion), "Remera L");
        EXPECT_EQ(g.Rows(), 5);   // the two lines, the row after them and one more added at the end
        // The cursor is left on the first free row after the two new lines, ready for the next
        // article.
        EXPECT_EQ(g.Row(), 3);
    }
    {
        SCOPED_TRACE("sin cantidades");
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmSexoTalleColor", variantes({}, true));
        FrmMvVentas w;
        prepara(w);
        // Accepting with no quantities returns false and writes 0 both in the edit box and in the
        // cell, so the two agree.
        EXPECT_FALSE(w.verificaTalle("FAM"));
        EXPECT_EQ(w.txtEdit2->Text(), "0");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "0");
    }
    {
        SCOPED_TRACE("cancelado en la última fila, la familia escrita en minúsculas");
        testenv::GtestOperator op;
        op.ExpectShowModal(0, "FrmSexoTalleColor");
        FrmMvVentas w;
        prepara(w);
        // The family is found in spite of the blanks and the lower case. Cancelling keeps the code
        // on the line, yet the grid still grows from 2 rows to 3 because the line was the last
        // one.
        EXPECT_FALSE(w.verificaTalle(" fam "));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), "FAM");
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
    }
    {
        SCOPED_TRACE("artículo sin familia, y un código con apóstrofo");
        testenv::GtestOperator op;
        FrmMvVentas w;
        prepara(w);
        EXPECT_FALSE(w.verificaTalle("1001"));
        // The apostrophe must not break the lookup: the code is simply not a family, no dialog is
        // expected and no row is added.
        EXPECT_FALSE(w.verificaTalle("FA'M"));
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    }
}

namespace {

// The line fixture's preparations, for the suite on the demo shop of both engines.
struct Linea : LineasTest {
    using LineasTest::EditaArticulo;
    using LineasTest::PreparaVenta;
    // GoogleTest declares TestBody pure virtual, so without this the struct would be abstract. The
    // tests below only call its helpers through the class name.
    void TestBody() override {}
};

// Types a quantity into the dialog's quantity cell of `fila` and commits it with Enter.
void Teclea(FrmSexoTalleColor& d, int fila, char digito) {
    // The digit goes to the grid's handler and the Enter to the edit box's, the two steps by which
    // a typed quantity reaches the cell.
    d.MSFlexGrid1.SetCurrentCell(fila, FrmSexoTalleColor::ColCantidad);
    int a = digito;
    d.MSFlexGrid1_KeyPress(a);
    int k = ui::vbKeyReturn;
    d.txtEdit_KeyDown(k, 0);
}

}  // namespace

class TallesDemo : public DemoEngineTest {};

TEST_P(TallesDemo, TheFamilyCodeBecomesOneLinePerMemberTyped) {
    // The article has to stand on the line before the quantity is entered, since committing the
    // quantity is what opens the dialog. A failed ASSERT leaves only this function, not the test
    // that calls it.
    const auto linea = [](FrmMvVentas& w) {
        Linea::PreparaVenta(w);
        w.Campo("IdDeposito")->SetText("1");
        ASSERT_TRUE(Linea::EditaArticulo(w, A::IdArticulo, "5001"));
        w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "5001");
        Linea::EditaArticulo(w, A::Cantidad, "3");
    };
    {
        SCOPED_TRACE("1 on the first member and 2 on the last, then F2");
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmSexoTalleColor", [](QWidget* f) {
            auto& d = *qobject_cast<FrmSexoTalleColor*>(f);
            EXPECT_EQ(d.MSFlexGrid1.Rows(), 7);
            Teclea(d, 1, '1');
            Teclea(d, 5, '2');
            int f2 = ui::vbKeyF2;
            // The typed 1 + 2 equal the original quantity of 3, so F2 accepts without the question
            // that the next block meets.
            d.Form_KeyDown(f2, 0);
            EXPECT_TRUE(d.pAceptar);
            return 1;
        });
        FrmMvVentas w;
        linea(w);
        const ui::GridModel& g = *w.MSFlexGrid2;
        EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "5001|H|M|BLANCO");
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), "1");
        EXPECT_EQ(g.TextMatrix(1, A::Descripcion), QString::fromUtf8("Remera algodón hombre M blanco"));
        EXPECT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "5001|U|L|GRIS");
        EXPECT_EQ(g.TextMatrix(2, A::Cantidad), "2");
        EXPECT_EQ(g.TextMatrix(2, A::Descripcion), QString::fromUtf8("Remera algodón unisex L gris"));
        // Each line is totalled from its own quantity at 9000 a unit: 1 x 9000 and 2 x 9000 = 18
        // 000. The cells hold formatted text, hence the conversion.
        EXPECT_EQ(UtilTexto().TextoADouble(g.TextMatrix(1, A::Total)), 9000);
        EXPECT_EQ(UtilTexto().TextoADouble(g.TextMatrix(2, A::Total)), 18000);
    }
    {
        SCOPED_TRACE("the question answered No, then Cancelar");
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmSexoTalleColor", [&op](QWidget* f) {
            auto& d = *qobject_cast<FrmSexoTalleColor*>(f);
            // Announced from inside the dialog because the question comes up only there, when
            // accepting 1 typed against an original 3. Answering No leaves pAceptar false and the
            // dialog open to be cancelled.
            op.ExpectMsgBox(ui::vbNo, "Cantidad Original : 3 | Cantidad Ingresada : 1");
            Teclea(d, 1, '1');
            d.cmdAceptar_Click();
            EXPECT_FALSE(d.pAceptar);
            d.cmdCancelar_Click();
            return 0;
        });
        FrmMvVentas w;
        linea(w);
        // Cancelling leaves the line with the family code and the quantity as typed.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), "5001");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "3");
    }
}

// Bool() runs the suite twice, once for each engine, and NombreMotor gives each run its name.
INSTANTIATE_TEST_SUITE_P(Engines, TallesDemo, ::testing::Bool(), testdb::NombreMotor);

TEST_F(LineasTest, DatosDeLaTarea) {
    // Each pass gets a fresh row. Its values try the conversions into the grid: outer blanks are
    // trimmed, a Null account becomes an empty text, true becomes "1" and 10.5 is written with a
    // decimal comma.
    const auto tarea = [] {
        return ado::Recordset::FromRows({"Descripcion", "CuentaContable", "Exento", "TasaIVA", "descripcionadicional",
                                         "VALORHORA", "pidedatosadic"},
                                        {ado::adVariant, ado::adVariant, ado::adVariant, ado::adVariant, ado::adVariant,
                                         ado::adVariant, ado::adVariant},
                                        {{"  Instalación  ", kNulo, true, 10.5, "Incluye puesta en marcha", 12100, true}});
    };
    for (bool tipeada : {false, true}) {
        SCOPED_TRACE(tipeada ? "descripción adicional tipeada" : "sin descripción adicional");
        FrmMvVentas w;
        PreparaVenta(w);
        ui::GridModel& g = *w.MSFlexGrid1;
        g.SetRow(1);
        // Text already on the line takes precedence over the master's additional description,
        // which only fills an empty cell.
        if (tipeada) g.SetTextMatrix(1, T::ObservAdic, "Con escalera");
        ado::RecordsetPtr rs = tarea();
        w.DatosTarea(*rs);
        EXPECT_EQ(g.TextMatrix(1, T::Descripcion), QString::fromUtf8("Instalación"));
        EXPECT_EQ(g.TextMatrix(1, T::Importe), "12100,00");
        EXPECT_EQ(g.TextMatrix(1, T::ImporteSinIva), "12100");
        EXPECT_EQ(g.TextMatrix(1, T::CuentaContable), "");
        EXPECT_EQ(g.TextMatrix(1, T::Exento), "1");
        EXPECT_EQ(g.TextMatrix(1, T::TasaIva), "10,5");
        EXPECT_EQ(g.TextMatrix(1, T::ObservAdic), tipeada ? "Con escalera" : "Incluye puesta en marcha");

        testenv::GtestOperator op;
        w.Campo("FECHA")->SetText("15/03/2025");
        op.ExpectShowModalWith("FrmDatosAdicTareas", [tipeada](QWidget* f) {
            auto& d = *qobject_cast<FrmDatosAdicTareas*>(f);
            EXPECT_EQ(d.CodigoTarea, "2");
            EXPECT_EQ(d.Descripcion, QString::fromUtf8("Instalación"));
            EXPECT_EQ(d.DatosAdicionales, tipeada ? "Con escalera" : "Incluye puesta en marcha");
            EXPECT_EQ(d.FechaInicioComprobante, "15/03/2025") << "the voucher's date";
            d.FechaEstInicio = "01/03/2026";
            d.IdTecnico = "7";
            return 1;
        });
        // Runs after DatosTarea because the dialog is preset from what that left on the line: the
        // typed "Con escalera" exists only there, not in the master's row. The date and technician
        // set in the dialog come back to the grid, and the description, not touched there, returns
        // unchanged.
        w.DatosAdic("2", *rs);
        EXPECT_EQ(g.TextMatrix(1, T::FechaInicio), "01/03/2026");
        EXPECT_EQ(g.TextMatrix(1, T::IdTecnico), "7");
        EXPECT_EQ(g.TextMatrix(1, T::ObservAdic), tipeada ? "Con escalera" : "Incluye puesta en marcha");
    }
}
