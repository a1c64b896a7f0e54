// Window layouts through TA_CONFIG_FORM: a test window saved and restored (texts with
// apostrophes and accents, control arrays, combos at index 0, a data grid, positions off the
// screen), shared rows, filtered saves and the rows as stored.
#include "FormsFixture.h"
#include "common/FormWalk.h"
#include "common/ModGlobal_ConfiguracionFormulario.h"
#include "common/ModGlobal_Globales.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include <QVBoxLayout>
#include <QWidget>

using namespace ModGlobal;

namespace configform_test {

// Stands in for the editable data grid control.
class VqDbGrid : public QWidget, public VqDbGridLayout {
    Q_OBJECT
public:
    // Four columns by default, enough to tell the last column, which is stored differently, from
    // the others.
    explicit VqDbGrid(QWidget* parent) : QWidget(parent) { grid.SetCols(4); }
    QString PageSize() const override { return pageSize; }
    void SetPageSize(const QString& v) override { pageSize = v; }
    QString CamposSel() const override { return campos; }
    void SetCamposSel(const QString& v) override { campos = v; }
    ui::GridModel& MsFlexGrid() override { return grid; }

    // Differs from the 25 that the test saves, so a restored value can be told from the default.
    QString pageSize = "50";
    QString campos;
    ui::GridModel grid;
};

}  // namespace configform_test

namespace {

// A window with the kinds of control the layout procedures handle. Tests save one instance and
// restore into another, and the rows match because both use the same names. The controls are
// children of form, so the pointers are valid only as long as the struct.
struct Ventana {
    QWidget form;
    ui::TextBox* obs;
    ui::TextBox* codigo0;
    ui::TextBox* codigo1;
    ui::TextBox* id0;
    ui::CheckBox* orden;
    ui::CheckBox* marca2;
    ui::OptionButton* opcion;
    ui::ComboBox* cero;
    ui::ComboBox* dos;
    ui::ComboBox* plantilla;
    ui::ListBox* lista;
    configform_test::VqDbGrid* grilla;

    template <class T>
    T* Agrega(const char* nombre, const char* campo = "", int indice = -1) {
        auto* c = new T(&form);
        c->setObjectName(nombre);
        // The grid is a plain QWidget without a data field, so the call is compiled only for types
        // derived from ControlProps.
        if constexpr (std::is_base_of_v<ui::ControlProps, T>) c->SetDataField(campo);
        // Index is set only for members of a control array, which keeps a single control distinct
        // from element 0.
        if (indice >= 0) c->setProperty("Index", indice);
        form.layout()->addWidget(c);
        return c;
    }

    Ventana() {
        // This name becomes FORMULARIO in the stored rows, and also TIPOOBJETO in the rows for the
        // window's own position.
        form.setObjectName("FrmPrueba");
        // The layout has to exist before the first Agrega, which adds each control through
        // form.layout().
        new QVBoxLayout(&form);
        obs = Agrega<ui::TextBox>("TxtObs", "Observaciones");
        codigo0 = Agrega<ui::TextBox>("Txtfields", "Codigo", 0);
        codigo1 = Agrega<ui::TextBox>("Txtfields", "Codigo", 1);
        // Same name as the other two apart from case, and also element 0, but with another data
        // field. Neither this box nor codigo0 gets a row when the window is saved.
        id0 = Agrega<ui::TextBox>("TXTFIELDS", "IdCliente", 0);
        orden = Agrega<ui::CheckBox>("ChkOrdenDP");
        marca2 = Agrega<ui::CheckBox>("ChkMarca", "", 2);
        opcion = Agrega<ui::OptionButton>("OptContado");
        cero = Agrega<ui::ComboBox>("CboCero", "Moneda");
        dos = Agrega<ui::ComboBox>("CboDos", "Lista");
        plantilla = Agrega<ui::ComboBox>("CboPlantilla");
        lista = Agrega<ui::ListBox>("LstOpciones", "Opciones");
        grilla = Agrega<configform_test::VqDbGrid>("Grilla");
        // The three combos hold the same items, so they differ only in the index selected.
        for (ui::ComboBox* c : {cero, dos, plantilla})
            for (const char* t : {"uno", "dos", "tres"}) c->AddItem(t);
        lista->AddItem("a");
        lista->AddItem("b");
    }
};

class ConfiguracionFormularioTest : public formstest::FormsDbTest {
protected:
    void SetUp() override {
        FormsDbTest::SetUp();
        // Rows are stored per user, so the tests switch this global to act as someone else.
        gUsuarioLogeado = "cajero";
    }
    static long Cuenta(const QString& where) {
        return testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE " + where);
    }
};

}  // namespace

TEST_F(ConfiguracionFormularioTest, SaveThenRestoreBringsBackTheWindow) {
    Ventana v;
    // The outer blanks are there to be lost: the text comes back trimmed, with apostrophe and
    // accents intact.
    v.obs->SetText("  D'Ángelo y Peña  ");
    v.codigo0->SetText("A1");
    v.codigo1->SetText("B2");
    v.orden->SetValue(ui::vbChecked);
    v.marca2->SetValue(ui::vbGrayed);
    v.opcion->SetValue(true);
    v.cero->SetListIndex(0);
    v.dos->SetListIndex(2);
    v.plantilla->SetListIndex(2);
    v.grilla->pageSize = "25";
    v.grilla->campos = "Codigo|Descripcion";
    // Widths 1000, 1100, 1200 and 1300: the first three come back, while the last is restored as
    // 0.
    for (int c = 0; c < 4; ++c) v.grilla->grid.SetColWidth(c, 1000 + 100 * c);
    // The measures are multiples of 15 twips, whole pixels at 96 dpi (1200 is 80 pixels), so
    // nothing is lost in rounding on the way back.
    v.form.move(ui::TwipsToPixelsX(1200), ui::TwipsToPixelsY(600));
    v.form.resize(ui::TwipsToPixelsX(7500), ui::TwipsToPixelsY(5250));
    GrabaConfiguracionFormulario(&v.form, "", "", false);

    Ventana w;
    // Starts at 1 so that a stored index of 0, which is not applied, can be told from one that is.
    w.cero->SetListIndex(1);
    w.grilla->grid.SetCols(5);
    CargaConfiguracionFormulario(&w.form, "", "");
    EXPECT_EQ(w.obs->Text(), "D'Ángelo y Peña");
    // The key field has no row of its own; it shares the key of element 1 and takes its text.
    EXPECT_EQ(w.codigo0->Text(), "B2");
    EXPECT_EQ(w.codigo1->Text(), "B2");
    EXPECT_EQ(w.orden->Value(), ui::vbChecked);
    EXPECT_EQ(w.marca2->Value(), ui::vbGrayed);
    EXPECT_TRUE(w.opcion->Value());
    EXPECT_EQ(w.cero->ListIndex(), 1);        // a stored 0 leaves the box alone
    EXPECT_EQ(w.dos->ListIndex(), 2);
    EXPECT_EQ(w.plantilla->ListIndex(), -1);  // never restored
    EXPECT_EQ(w.grilla->pageSize, "25");
    EXPECT_EQ(w.grilla->campos, "Codigo|Descripcion");
    EXPECT_EQ(w.grilla->grid.ColWidth(0), 1000);
    EXPECT_EQ(w.grilla->grid.ColWidth(1), 1100);
    EXPECT_EQ(w.grilla->grid.ColWidth(2), 1200);
    EXPECT_EQ(w.grilla->grid.ColWidth(3), 0);
    const formwalk::Geometry g = formwalk::WindowGeometry(&w.form);
    EXPECT_EQ(g.Left, 1200);
    EXPECT_EQ(g.Top, 600);
    EXPECT_EQ(g.Width, 7500);
    EXPECT_EQ(g.Height, 5250);

    // Another user finds none of these rows.
    gUsuarioLogeado = "jefa";
    // A new window is needed, since w already holds the restored texts.
    Ventana x;
    CargaConfiguracionFormulario(&x.form, "", "");
    EXPECT_EQ(x.obs->Text(), "");
}

TEST_F(ConfiguracionFormularioTest, RowsAsStored) {
    Ventana v;
    v.lista->SetSelected(1, true);
    // The last argument asks for the contents of list boxes to be stored too; with false they get
    // no rows.
    GrabaConfiguracionFormulario(&v.form, "", "", true);
    const QString form = "FORMULARIO = 'FrmPrueba' AND USUARIO = 'cajero'";
    // obs, codigo1, two checks, option, three combos, 2x2 list rows, 2 + 4 grid rows, 4 window rows.
    EXPECT_EQ(Cuenta(form), 1 + 1 + 2 + 1 + 3 + 4 + 6 + 4);
    EXPECT_EQ(Cuenta(form + " AND NOMBRE = 'Txtfields'"), 1);
    // With no data field, an array element is keyed by its index, here "2", padded by the column
    // to 50 characters.
    EXPECT_EQ(Filas("SELECT DATAFIELD FROM TA_CONFIG_FORM WHERE NOMBRE = 'ChkMarca'"), QStringList{"2" + QString(49, ' ')});
    // With neither data field nor index, the control's own name fills DATAFIELD.
    EXPECT_EQ(Filas("SELECT RTRIM(DATAFIELD), VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = 'OptContado'"),
              QStringList{"OptContado\tFalse"});
    // Each item gives two rows, its text and then its selection, in list order.
    EXPECT_EQ(Filas("SELECT RTRIM(PROPIEDAD), VALOR FROM TA_CONFIG_FORM WHERE TIPOOBJETO = 'ListBox' ORDER BY ID"),
              (QStringList{"List\ta", "Selected\tFalse", "List\tb", "Selected\tTrue"}));
    // No width was set, so 960 is the grid's default; the last column is stored as 0 whatever its
    // width.
    EXPECT_EQ(Filas("SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = 'ColWidth' ORDER BY ID"),
              (QStringList{"960", "960", "960", "0"}));
    EXPECT_EQ(Filas("SELECT RTRIM(PROPIEDAD) FROM TA_CONFIG_FORM WHERE TIPOOBJETO = 'FrmPrueba' ORDER BY ID"),
              (QStringList{"Top", "Left", "Width", "Height"}));

    // A second save replaces the rows instead of adding to them.
    GrabaConfiguracionFormulario(&v.form, "", "", false);
    // Eighteen rows instead of 22: the four list rows of the first save are removed although this
    // save writes none.
    EXPECT_EQ(Cuenta(form), 1 + 1 + 2 + 1 + 3 + 6 + 4);
}

TEST_F(ConfiguracionFormularioTest, SharedSuffixAndFilteredSave) {
    Ventana v;
    v.obs->SetText("para todos");
    GrabaConfiguracionFormulario(&v.form, "@General", "", false);
    // With this suffix the rows belong to no user, and the four window rows are not written: 18 -
    // 4 = 14.
    EXPECT_EQ(Cuenta("FORMULARIO = 'FrmPrueba@General' AND USUARIO = ''"), 14);
    EXPECT_EQ(Cuenta("FORMULARIO = 'FrmPrueba@General' AND PROPIEDAD = 'Top'"), 0);
    gUsuarioLogeado = "jefa";
    Ventana w;
    // Moves the window to a known place first, so a restored position would show.
    w.form.move(ui::TwipsToPixelsX(300), ui::TwipsToPixelsY(450));
    CargaConfiguracionFormulario(&w.form, "@General", "");
    EXPECT_EQ(w.obs->Text(), "para todos");
    EXPECT_EQ(formwalk::WindowGeometry(&w.form).Left, 300);   // no position rows read

    // A filtered save rewrites only that control's rows.
    gUsuarioLogeado = "cajero";
    GrabaConfiguracionFormulario(&v.form, "", "", false);
    const int antes = Cuenta("FORMULARIO = 'FrmPrueba' AND USUARIO = 'cajero'");
    // Both controls change, but only the check box is named in the filter, so only its new value
    // may reach the table.
    v.orden->SetValue(ui::vbChecked);
    v.obs->SetText("no se graba");
    GrabaConfiguracionFormulario(&v.form, "", "ChkOrdenDP", false);
    EXPECT_EQ(Cuenta("FORMULARIO = 'FrmPrueba' AND USUARIO = 'cajero'"), antes);
    Ventana x;
    x.form.move(ui::TwipsToPixelsX(4500), 0);
    // The filter is given in lower case on purpose: control names match without regard to case.
    CargaConfiguracionFormulario(&x.form, "", "chkordendp");
    EXPECT_EQ(x.orden->Value(), ui::vbChecked);
    EXPECT_EQ(x.obs->Text(), "");   // other controls are not restored with a filter
    // The window's position is restored even with a filter: x started at 4500 and must end where v
    // was saved.
    EXPECT_EQ(formwalk::WindowGeometry(&x.form).Left, formwalk::WindowGeometry(&v.form).Left);
    Ventana y;
    CargaConfiguracionFormulario(&y.form, "", "");
    // The stored text is still the one from the full save, not "no se graba".
    EXPECT_EQ(y.obs->Text(), "para todos");
}

TEST_F(ConfiguracionFormularioTest, PositionsAreKeptOnTheScreen) {
    Ventana v;
    // Screen size is read at run time, so the limits below hold on whatever screen the test runs.
    const long ancho = formwalk::ScreenWidth(&v.form);
    const long alto = formwalk::ScreenHeight(&v.form);
    // Inserts a window row directly, as a means to store values that no visible window would have
    // when saved.
    auto fila = [](const char* propiedad, long valor) {
        QString sql = QString("INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, "
                              "DATAFIELD, VALOR) VALUES ('FrmPrueba', 'cajero', 'FrmPrueba', 'FrmPrueba', '%1', '', '%2')")
                          .arg(propiedad)
                          .arg(valor);
        ModGlobal::gDB.Get().EjecutaConsultaSQL(sql);
    };
    // Top lies below the screen and Left is negative; both are expected to become 0. The width is
    // cut to the screen's.
    fila("Top", alto + 100);
    fila("Left", -200);
    fila("Width", ancho + 3000);
    fila("Height", alto + 3000);
    CargaConfiguracionFormulario(&v.form);
    formwalk::Geometry g = formwalk::WindowGeometry(&v.form);
    EXPECT_EQ(g.Left, 0);
    EXPECT_EQ(g.Top, 0);
    EXPECT_EQ(g.Width, ancho);
    EXPECT_EQ(g.Height, alto + 3000);   // the height is not limited

    Ventana d;
    // With a fixed border the stored Width and Height are ignored, so the window keeps its 3000 by
    // 1500 although the oversized rows are still in the table.
    d.form.setProperty("BorderStyle", formwalk::kBorderFixedSingle);
    d.form.resize(ui::TwipsToPixelsX(3000), ui::TwipsToPixelsY(1500));
    CargaConfiguracionFormulario(&d.form);
    g = formwalk::WindowGeometry(&d.form);
    EXPECT_EQ(g.Width, 3000);
    EXPECT_EQ(g.Height, 1500);

    // No rows at all: only the limits apply.
    gUsuarioLogeado = "jefa";
    Ventana e;
    // The left of -600 is brought to 0, while the top of 300 already lies on the screen and stays.
    e.form.move(ui::TwipsToPixelsX(-600), ui::TwipsToPixelsY(300));
    CargaConfiguracionFormulario(&e.form);
    EXPECT_EQ(formwalk::WindowGeometry(&e.form).Left, 0);
    EXPECT_EQ(formwalk::WindowGeometry(&e.form).Top, 300);
}

#include "ModGlobal_ConfiguracionFormulario_test.moc"
