// The lot and position dialog through its launcher, offscreen and driven by keys: the proposal
// in grid order, the restore to the deposit row, the refusals, the lot-only mode, a deposit
// without a balance kept out of positions, and cancel keeping the line's lists.
#include "common/UtilTexto.h"
#include "TecladoLotes.h"
#include "platform/ui/GridModel.h"
#include "stock/CmnCptesStock.h"
#include "stock/FrmLoteyPosicion.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"

namespace {

// Article codes sit in the stock table padded to 25 characters, so rows written straight by SQL
// need the padded form, while the cases below hand the launcher the short code.
QString Codigo25(const QString& c) { return UtilTexto().Rellena(c, 25); }

// Article 9401: lot L1 4 in A-01, lot L2 4 in A-02, 5 without position; 9402: lot L1 6 in A-01 only.
class PosicionesTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        QString sql;
        int s = 0;
        // Appends one insert to the batch. The counter gives the rows Secuencia 1 to 4, since they
        // share one voucher number, and the quantity fills both Cantidad and CantidadUD because %5
        // appears twice.
        const auto mov = [&](const QString& art, const QString& pos, const QString& lote, double q) {
            // An empty position or lot becomes NULL, so the 5 units without position carry no
            // value instead of an empty text.
            const auto lit = [](const QString& v) { return v.isEmpty() ? QString("NULL") : "'" + v + "'"; };
            sql += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdPosicion, "
                           "IdArticulo, NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase) VALUES ('SI', "
                           "'000100000009A', 0, %1, '   1', %2, '%3', %4, 'UN  ', %5, %5, 'UN  ')\n")
                       .arg(++s)
                       .arg(lit(pos), Codigo25(art), lit(lote))
                       .arg(q);
        };
        mov("9401", "A-01", "L1", 4);
        mov("9401", "A-02", "L2", 4);
        mov("9401", "", "", 5);
        mov("9402", "A-01", "L1", 6);
        Sql(sql);
    }
};

struct Caso {
    const char* nombre;
    const char* art;
    double cantidad;
    bool posicion, lote;
    // What the line held before: positions as place*quantity and, in parallel, their lots. An
    // entry with no place, as in *1, belongs to the deposit row.
    QString posAnt, loteAnt;
    int fila;             // the row typed into (0: stay on the dialog's first cell)
    QString teclas;       // characters, "{Enter}", "{Esc}", "{F2}"
    QStringList mensajes;
    QString posiciones, lotes;
};

}  // namespace

TEST_F(PosicionesTest, PosicionesPorTeclado) {
    // Ten units of 9401 take 4 from A-01, 4 from A-02 and the remaining 2 from the deposit row,
    // whose lot stays empty. Asking for 20 fails because 4 + 4 + 5 is 13. In the refusals case 5
    // exceeds the 4 held in A-01, then 3 + 4 + 3 completes the 10.
    const Caso casos[] = {
        {"propuesta en orden de lote", "9401", 10, true, true, "", "", 0, "{F2}", {}, "|A-01*4|A-02*4|*2|", "|L1|L2||"},
        {"restaura al deposito", "9401", 4, true, true, "|A-02*3|*1|", "|L2||", 0, "{F2}", {}, "|A-02*3|*1|", "|L2||"},
        {"posicion que ya no tiene saldo", "9401", 1, true, true, "|B-09*2|*1|", "|L9||", 0, "{F2}", {}, "|*1|", "||"},
        {"sin disponible y negativo", "9401", 10, true, true, "", "", 1, "5 {Enter} {Esc} -1 {Enter} {Esc} 3 {Enter} 4 {Enter} 3 {F2}",
         {"No hay disponible para esa posicion", "La Cantidad no puede ser Menor a Cero"}, "|A-01*3|A-02*4|*3|", "|L1|L2||"},
        {"total menor", "9401", 20, true, true, "", "", 0, "{F2} {Esc}", {"La suma de cantidades informadas es Menor"}, "", ""},
        {"solo posiciones", "1001", 100, true, false, "", "", 0, "{F2}", {}, "|A-01*50|A-02*40|*10|", ""},
        {"solo lotes", "9401", 3, false, true, "|*3|", "|L1|", 0, "{F2}", {}, "", ""},
        {"sin fila de deposito", "9402", 1, true, true, "|*2|A-01*1|", "||L1|", 0, "{F2}", {}, "|A-01*1|", "|L1|"},
        {"cancelar conserva lo anterior", "9401", 4, true, true, "|A-02*4|", "|L2|", 0, "2 {Esc} {Esc}", {}, "|A-02*4|", "|L2|"},
    };
    for (const Caso& c : casos) {
        testenv::GtestOperator op;
        const QStringList teclas = c.teclas.split(' ');
        const int fila = c.fila;
        // The keys and the row are captured by value and played inside the modal call, so they
        // must be registered before the launcher runs.
        op.ExpectShowModalWith("FrmLoteyPosicion", [teclas, fila](QWidget* form) {
            auto* f = static_cast<FrmLoteyPosicion*>(form);
            f->show();
            if (fila > 0) f->MSFlexGrid1->SetCurrentCell(fila, 4);
            lotestest::Teclea(f, teclas);
            f->hide();
            return 0;
        });
        for (const QString& m : c.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        // The question marks prove that the launcher writes both results, even when the expected
        // list is empty.
        QString posiciones = "?", lotes = "?";
        CmnCptesStock::PidePosicionLote(c.art, "UN", c.cantidad, "1", c.posAnt, c.loteAnt, posiciones, lotes, c.posicion, c.lote);
        EXPECT_EQ(posiciones, c.posiciones) << c.nombre;
        EXPECT_EQ(lotes, c.lotes) << c.nombre;
    }
    testenv::GtestOperator op;
    QString posiciones = "?", lotes = "?";
    // With quantity 0 both lists come back empty, although the line had earlier ones; no dialog is
    // registered on this operator.
    CmnCptesStock::PidePosicionLote("9401", "UN", 0, "1", "|A-01*1|", "|L1|", posiciones, lotes, true, true);
    EXPECT_EQ(posiciones + lotes, "");
}
