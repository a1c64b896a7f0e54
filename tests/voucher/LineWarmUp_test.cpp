// What an article line reads with is made ready while the reset window waits for its first key:
// the first line then translates no statement of its own, and a key typed before the work is
// done is handled at once, the rest following; on the demo shop.
#include "ValidadorFixture.h"
#include "data/DB_Dll.h"
#include "platform/db/AdoImpl.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QCoreApplication>
#include <QElapsedTimer>

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

class LineWarmUpTest : public ValidadorTest {
protected:
    static long long Translations() { return ModGlobal::gDB->gCnn.impl()->translations; }
    // An invoice to the final consumer with the general price list, reset for a new voucher.
    static void Factura(FrmMvVentas& w) {
        w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
        w.CmbTC->SetListIndex(0);
        Prepara(w);
        w.inicializa();
        w.Campo(QStringLiteral("CUENTA"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("IDLISTA"))->SetText(QStringLiteral("1"));
        w.Campo(QStringLiteral("CLASEPR"))->SetText(QStringLiteral("1"));
        w.MSFlexGrid2->SetCurrentCell(1, A::IdArticulo);
    }
    // The idle work to its end, as the event loop runs it.
    static void Espera(FrmMvVentas& w) {
        QElapsedTimer t;
        t.start();
        while (!w.mLineStatementsPending.isEmpty() && t.elapsed() < 10000) QCoreApplication::processEvents();
        ASSERT_TRUE(w.mLineStatementsPending.isEmpty());
    }
    // A line as the operator types it: code, Enter; quantity, Enter.
    static void Linea(FrmMvVentas& w, const QString& articulo) {
        for (auto [campo, texto] : {std::pair{"IdArticulo", articulo}, std::pair{"Cantidad", QStringLiteral("2")}}) {
            w.txtEdit2->SetDataField(QString::fromLatin1(campo));
            w.txtEdit2->SetText(texto);
            int tecla = 13;
            w.txtEdit2_KeyDown(tecla, 0);
        }
    }
};

TEST_F(LineWarmUpTest, TheFirstLineAfterTheResetTranslatesNothing) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    const long long antes = Translations();
    Factura(w);
    const long long reset = Translations();
    Espera(w);
    EXPECT_GT(Translations(), reset) << "nothing was made ready when idle";
    const long long listo = Translations();
    Linea(w, QStringLiteral("1001"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(Translations(), listo) << "the first line translated statements of its own";
    EXPECT_GT(listo, antes);
}

// The first key comes while most of the work is still queued: the line is entered as ever and
// the work goes on after it, running nothing (no line, no action row is added by it).
TEST_F(LineWarmUpTest, AKeyBeforeTheWorkIsDoneIsHandledAtOnce) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    ASSERT_FALSE(w.mLineStatementsPending.isEmpty());
    Linea(w, QStringLiteral("1001"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    const auto acciones = [] {
        return ModGlobal::gDB->gCnn.Execute("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")->Fields(0).Value.toInt();
    };
    const int filas = acciones();
    const long long cambios = ModGlobal::gDB->gCnn.ChangeCount();
    Espera(w);
    EXPECT_EQ(acciones(), filas);
    EXPECT_EQ(ModGlobal::gDB->gCnn.ChangeCount(), cambios);
}

}  // namespace
