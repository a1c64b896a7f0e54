// The import of article lines from a text file on the demo shop: the first phase of a 5 000-line
// file (read, check, article search) and the whole import of a 200-line file into an invoice
// (the figure the operator waits for with the progress window). Run by hand:
// bench_importacion_lineas; the goals are under 2 s and under 10 s, in a Release build.
#include "Entorno.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucher/menus/ImportacionLineas.h"
#include "cpte/ColumnasGrillas.h"
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

BaseDemo& Base() {
    static BaseDemo base;
    return base;
}

// n lines of the default layout over the demo's articles (codes and barcodes).
QByteArray Archivo(int n) {
    static const char* codigos[] = {"1001", "1002", "1003", "7790000000042", "1005", "1006", "2001", "2002",
                                    "4001", "4002", "4003", "7790000000011"};
    QByteArray texto;
    for (int i = 0; i < n; ++i)
        texto += QByteArray(codigos[i % 12]) + "\tArticulo\t" + QByteArray::number(1 + i % 5) + "\n";
    return texto;
}

void Prepara(FrmMvVentas& w) {
    voucher::LeeOpcionesVentana(w);
    for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid2, int(A::Columnas)}, std::pair{w.MSFlexGrid1, int(ColTareas::Columnas)},
                                    std::pair{w.MSFlexGrid3, int(ColOtrosConceptos::Columnas)}}) {
        grilla->SetCols(columnas);
        grilla->SetRows(2);
        grilla->SetFixedRows(1);
    }
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Factura FC  ");
    w.CmbTC->SetListIndex(0, false);
    for (auto [campo, texto] : {std::pair{"FECHA", "15/01/2026"}, std::pair{"CUENTA", "1"}, std::pair{"CONDICIONIVA", "5"},
                                std::pair{"IDLISTA", "1"}, std::pair{"CLASEPR", "1"}, std::pair{"IDDEPOSITO", "1"},
                                std::pair{"LETRA", "B"}})
        w.Campo(campo)->SetText(texto);
    w.mPIVA = 21;
}

void BM_PrimeraFase5000(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    Prepara(w);
    const QByteArray texto = Archivo(smoke::Size(5000, 50));
    for (auto _ : state) {
        std::vector<voucher::LineaAEntrar> lineas;
        const auto errores = w.PreparaLineasArchivo(texto, "CDC", "\t", lineas);
        if (!errores.empty()) state.SkipWithError("bad lines");
        benchmark::DoNotOptimize(lineas.data());
    }
}
BENCHMARK(BM_PrimeraFase5000)->Unit(benchmark::kMillisecond);

// Answers the confirmation with Yes, the file dialog with the bench's file.
class Importador : public SilentOperator {
public:
    QString ruta;
    int MsgBox(const QString&, int, const QString&) override { return ui::vbYes; }
    QString ElegirArchivo(const QString&, const QString&) override { return ruta; }
};

void BM_Importacion200(benchmark::State& state) {
    Base();
    QTemporaryDir dir;
    Importador op;
    op.ruta = dir.path() + "/lineas.txt";
    QFile f(op.ruta);
    f.open(QIODevice::WriteOnly);
    f.write(Archivo(smoke::Size(200, 5)));
    f.close();
    ui::Operator* antes = ui::InstalledOperator();
    ui::SetOperator(&op);
    FrmMvVentas w;
    Prepara(w);
    for (auto _ : state) {
        w.importar();
        state.PauseTiming();
        w.MSFlexGrid2->SetRows(2);
        for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) w.MSFlexGrid2->SetTextMatrix(1, c, QString());
        state.ResumeTiming();
    }
    ui::SetOperator(antes);
}
BENCHMARK(BM_Importacion200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
