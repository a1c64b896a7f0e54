// Article lines entered by the program route (code, Enter; quantity, Enter, as the operator
// types them) on the demo shop grown to 100 000 articles and 50 000 stored voucher lines
// (KR_BENCH_LINEAS sets another history, 500 000 for the goal's second size); each move refreshes
// the voucher total and leaving a cell asks for the last ten sales. The window is reset for a new
// voucher (as it is when it opens and after each sale), gets the final consumer with its price
// list, and then waits a fixed 300 ms with the event loop running, as a window on screen does
// before the operator's first key (what it does when idle runs then). Reports the time of lines
// 1, 100 and 200 of a voucher of 200 lines and the median line; then, beside it and with no goal,
// line 1 of another window typed with no wait at all (the event loop only handled the window's
// building), on a connection opened anew (measured second, so it finds the process's own first
// uses behind it). Run by hand: bench_lineas_grilla; the goal is every line, line 1 included,
// within 5 ms in a Release build, whatever the history's size, and line 200 at most twice line 1.
#include "Entorno.h"
#include "Fill.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/vb/Currency.h"
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const int kArticulos = smoke::Size(100000, 500);
const int kLineasGuardadas = smoke::Size([] {
    const int n = qEnvironmentVariableIntValue("KR_BENCH_LINEAS");
    return n > 0 ? n : 50000;
}(), 500);
// A smoke run types a tenth of the lines; the figures name the lines they are of.
const int kLineas = smoke::Size(200, 20);

QString Codigo(int i) { return QString("B%1").arg(i, 6, 10, QChar('0')).rightJustified(25, ' '); }

// The articles, their list prices and the stored invoices of 10 lines each to the final
// consumer, by the engine's bulk path.
void Crece(ado::Connection& c) {
    auto importe = [](double v) { return QVariant::fromValue(vb::Currency::FromDouble(v)); };
    BulkLoad(c, "V_MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "PRECIO1", "TASAIVA"}, kArticulos,
             [&](int i, std::vector<vb::Variant>& v) {
                 v = {Codigo(i), QString("Articulo %1").arg(i), QString("UN  "), importe(100 + i % 900), 21.0};
             });
    BulkLoad(c, "V_MA_PRECIOS", {"IDLISTA", "TIPOLISTA", "IDARTICULO", "CONIVA", "PRECIO1", "IDMONEDA"}, kArticulos,
             [&](int i, std::vector<vb::Variant>& v) {
                 v = {QString("   1"), QString("V"), Codigo(i), 1, importe(100 + i % 900), QString("   1")};
             });
    auto comprobante = [](int v) { return QString("0001%1B").arg(v, 8, 10, QChar('0')); };
    const QDateTime fecha(QDate(2025, 3, 1), QTime(0, 0));
    BulkLoad(c, "V_MV_CPTE", {"TC", "IdComprobante", "IdComplemento", "FECHA", "CUENTA", "NOMBRE"}, kLineasGuardadas / 10,
             [&](int v, std::vector<vb::Variant>& r) {
                 r = {QString("FC  "), comprobante(v), 0, fecha, QString("1"), QString("CONSUMIDOR FINAL")};
             });
    BulkLoad(c, "V_MV_CPTEINSUMOS",
             {"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Secuencia", "IdUnidad", "Cantidad", "Importe_S_IVA", "AlicIVA"},
             kLineasGuardadas / 10 * 10, [&](int n, std::vector<vb::Variant>& r) {
                 const int v = (n - 1) / 10 + 1, l = (n - 1) % 10;
                 r = {QString("FC  "), comprobante(v), 0, Codigo(1 + (v * 10 + l) % kArticulos), l + 1, QString("UN  "), 1.0,
                      importe(100), 21.0};
             });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

// One value through the editor, as a program caller enters it.
void Entra(FrmMvVentas& w, const char* campo, const QString& texto) {
    w.txtEdit2->SetDataField(campo);
    w.txtEdit2->SetText(texto);
    int tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
}

// The main connection opened anew: nothing the layer or the engine made for the statements of
// an earlier window is kept.
void ConexionNueva() {
    DB_Dll& db = ModGlobal::gDB.Get();
    db.gCnn.Close();
    db.gOpenFlag = false;
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
}

// An invoice window reset for a new voucher to the final consumer, its grids laid out, on screen:
// what its building posted (layouts, polish) the event loop has handled.
void Prepara(FrmMvVentas& w) {
    w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
    w.CmbTC->SetListIndex(0);
    w.mCondIvaEmpresa = "1";
    w.inicializa();
    w.Campo("CUENTA")->SetText("1");
    // The final consumer's price list and class, as the customer's defaults fill them.
    w.Campo("IdLista")->SetText("1");
    w.Campo("ClasePr")->SetText("1");
    w.MSFlexGrid1->SetCols(ColTareas::Columnas);
    w.MSFlexGrid1->SetRows(2);
    w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
    w.MSFlexGrid3->SetRows(2);
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(ColArticulos::Columnas);
    g.SetRows(2);
    g.SetCurrentCell(1, 0);
    QCoreApplication::processEvents();
}

// Line l of the voucher: its time in ms.
double Linea(FrmMvVentas& w, int l) {
    const auto t0 = std::chrono::steady_clock::now();
    Entra(w, "IdArticulo", Codigo(1 + (l * 7919) % kArticulos).trimmed());
    Entra(w, "Cantidad", "2");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DoscientasLineas(benchmark::State& state) {
    Base();
    for (auto _ : state) {
        ConexionNueva();
        std::vector<double> ms(static_cast<size_t>(kLineas) + 1);
        int lineas = 0;
        {
            FrmMvVentas w;
            Prepara(w);
            QEventLoop espera;
            QTimer::singleShot(300, &espera, &QEventLoop::quit);
            espera.exec();
            for (int l = 1; l <= kLineas; ++l) ms[l] = Linea(w, l);
            lineas = w.MSFlexGrid2->Rows() - 2;
        }
        state.counters["linea1_ms"] = ms[1];
        state.counters[QString("linea%1_ms").arg(kLineas / 2).toStdString()] = ms[static_cast<size_t>(kLineas / 2)];
        state.counters[QString("linea%1_ms").arg(kLineas).toStdString()] = ms[static_cast<size_t>(kLineas)];
        std::sort(ms.begin() + 1, ms.end());
        state.counters["mediana_ms"] = ms[static_cast<size_t>(kLineas / 2)];
        state.counters["lineas"] = lineas;
        ConexionNueva();
        FrmMvVentas w;
        Prepara(w);
        state.counters["linea1_sin_espera_ms"] = Linea(w, 1);
    }
}
BENCHMARK(BM_DoscientasLineas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
