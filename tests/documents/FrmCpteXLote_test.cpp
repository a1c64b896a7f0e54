// The supplier-debit batch list read from the work-mode text, and the progress window's two grids
// after its load and as the batch writes them.
#include "documents/FrmCpteXLote.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/LoteDebitos.h"
#include "platform/ui/GridModel.h"
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A record of 32 characters.
QString Registro(const char* tc, const char* suc, const char* nro, const char* letra, const char* cuenta) {
    // Widths 4+4+8+1+15 make the 32 characters. leftJustified pads a short value but does not cut
    // a long one, so an overlong argument would shift each field after it.
    return QString(tc).leftJustified(4) + QString(suc).leftJustified(4) + QString(nro).leftJustified(8) +
           QString(letra).leftJustified(1) + QString(cuenta).leftJustified(15);
}

// One line per record with its fields joined by '|', so that empty fields stay visible: "NCC
// 000200" splits as "NCC ", "0002", "00" and nothing more, which gives "NCC|0002|00||".
QStringList Lee(const QString& texto) {
    QStringList filas;
    for (const LoteDebitos::Registro& r : LoteDebitos::Lee(texto))
        filas << QStringList{r.TC, r.Sucursal, r.Numero, r.Letra, r.Cuenta}.join('|');
    return filas;
}

// The first two columns of each row, headings included, so a row not yet written reads "|".
QStringList Filas(const ui::GridModel& g) {
    QStringList filas;
    for (int r = 0; r < g.Rows(); ++r) filas << g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1);
    return filas;
}

}  // namespace

TEST(LoteDebitos, RecordsOfTheWorkModeText) {
    const QString fcc = Registro("FCC", "0001", "00000012", "A", "5");
    const QString ncc = Registro("NCC", "0002", "00000007", "B", "5901");
    struct Caso {
        const char* nombre;
        QString texto;
        QStringList registros;
    } casos[] = {
        {"two records", "DebitosProveedores" + fcc + ncc,
         {"FCC|0001|00000012|A|5", "NCC|0002|00000007|B|5901"}},
        {"a short last record gives the fields it holds", "DebitosProveedores" + fcc + "NCC 000200",
         {"FCC|0001|00000012|A|5", "NCC|0002|00||"}},
        {"type codes shorter than four characters", "DebitosProveedores" + Registro("OC", "0003", "00000001", "X", "5"),
         {"OC|0003|00000001|X|5"}},
        {"the word in other letter case", "debitosproveedores" + fcc, {"FCC|0001|00000012|A|5"}},
        {"the word alone", "DebitosProveedores", {}},
        {"blanks between records are dropped", "DebitosProveedores" + fcc + "   " + ncc,
         {"FCC|0001|00000012|A|5", "NCC|0002|00000007|B|5901"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Lee(c.texto), c.registros) << c.nombre;
}

TEST(FrmCpteXLote, TheBatchOnTheLeftAndWhatIsGeneratedOnTheRight) {
    // Form_Load takes the batch from this global, so it has to be set before the load.
    ModGlobal::gParametroAdicional = "DebitosProveedores" + Registro("FCC", "0001", "00000012", "A", "5") +
                                     Registro("NCC", "0002", "00000007", "B", "5901");
    FrmCpteXLote w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Procesando . . .");
    EXPECT_EQ(Filas(*w.MSFlexGrid1), (QStringList{"TC|Nro. Cpte.", "FCC|000100000012A", "NCC|000200000007B"}));
    // The right grid gets one blank row per record at load, ready for the vouchers as they are
    // generated.
    EXPECT_EQ(Filas(*w.MSFlexGrid2), (QStringList{"TC|Nro. Cpte.", "|", "|"}));
    for (const ui::GridModel* g : {w.MSFlexGrid1, w.MSFlexGrid2}) {
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->ColWidth(0), 500);
        EXPECT_EQ(g->ColWidth(1), 1500);
    }
    // Record numbers count from 1 and row 0 holds the headings, so record 2 goes to grid row 2 and
    // record 1 stays blank.
    w.EscribeGenerado(2, "NDC", "000400000031A");
    w.EscribeGenerado(3, "NDC", "000400000032A");   // no such record: nothing written
    EXPECT_EQ(Filas(*w.MSFlexGrid2), (QStringList{"TC|Nro. Cpte.", "|", "NDC|000400000031A"}));
    w.cmdCancelar->click();
    // Cancelling leaves the left grid as loaded: the headings and two records.
    EXPECT_EQ(Filas(*w.MSFlexGrid1).size(), 3);
}
