// The article data sheet beside the voucher: loading an article it has not shown (data rows,
// stock block with the pending purchase orders procedure per warehouse, the offer of the price
// list, the thumbnail), as each move to a line of another article does while "Info" is ticked.
// On the demo shop grown to 20 000 articles in kilos, each with stock movements in 10 warehouses,
// a thousand pending customer-order lines, a thousand purchase-order lines, a valid offer row for
// every article and offer stock (so the offers block) on every tenth; on SQLite and, when KR_PG_HOST names a server, on PostgreSQL. Goal: 30 ms per
// article on each engine (the median is printed). Run by hand: bench_datos_articulo.
#include "Directo.h"
#include "EnMotores.h"
#include "Entorno.h"
#include "Fill.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "articles/frmDatosImagen.h"
#include "common/UtilTexto.h"
#include "cpte/VentanaCpte.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

const int kArticulos = smoke::Size(20000, 200);
constexpr int kDepositos = 10;
const int kLineasPendientes = smoke::Size(1000, 20);

QString Codigo(int i) { return QString("DA%1").arg(i, 6, 10, QChar('0')).rightJustified(25, ' '); }
QString Deposito(int d) { return QString::number(d).rightJustified(4, ' '); }

class VoucherLista1 : public VentanaCpte {
public:
    VoucherLista1() {
        lista.SetDataField("IDLISTA");
        lista.SetText("   1");
    }
    QString FNTC() override { return "FC"; }
    ui::TextBox* Campo(const QString& d) const override {
        return d.compare("IDLISTA", Qt::CaseInsensitive) == 0 ? const_cast<ui::TextBox*>(&lista) : nullptr;
    }
    ui::GridModel* Grilla(GrillaCpte) const override { return nullptr; }
    ClaveCpteEnPantalla ClaveEnPantalla() override { return {}; }
    void CampoValida(ui::TextBox*) override {}
    bool CampoConError() const override { return false; }
    void AgregoRegargo(vb::Currency&) override {}
    ui::TextBox lista;
};

void Crece(ado::Connection& c) {
    BulkLoad(c, "V_MA_ARTICULOS",
             {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "IDTIPO", "CUENTAPROVEEDOR", "PUNTOPEDIDO", "StockOferta", "PESABLE"},
             kArticulos, [](int i, std::vector<vb::Variant>& v) {
                 v = {Codigo(i), QString("Fiambre %1").arg(i), QString("KG  "), QString("   1"), QString("5"), 10.0,
                      i % 10 == 0 ? 5.0 : 0.0, true};
             });
    BulkLoad(c, "V_MV_STOCK",
             {"TC", "IdComprobante", "IdComplemento", "Secuencia", "IdDeposito", "IdArticulo", "IdUnidad", "Cantidad",
              "CantidadUD", "IdUnidadBase", "ANULADO"},
             kArticulos * kDepositos, [](int i, std::vector<vb::Variant>& v) {
                 const int a = 1 + (i - 1) / kDepositos, d = 1 + (i - 1) % kDepositos;
                 v = {QString("SI  "), QString("0001%1X").arg(a, 8, 10, QChar('0')), 0, d, Deposito(d), Codigo(a),
                      QString("KG  "), 12.5, 12.5, QString("KG  "), false};
             });
    const QDateTime ahora = QDateTime::currentDateTime();
    BulkLoad(c, "V_MA_PRECIOS",
             {"IDLISTA", "TIPOLISTA", "IDARTICULO", "PRECIO1", "Precio5", "cantidadof2", "precio9", "CantidadOf3", "PRECIO10",
              "FhOfertaDesde", "FhOfertaHasta", "IDUNIDAD"},
             kArticulos, [&](int i, std::vector<vb::Variant>& v) {
                 v = {QString("   1"), QString("V"), Codigo(i), 1000.0, 900.0, 12.0, 850.0, 24.0, 800.0,
                      ahora.addYears(-1), ahora.addYears(1), QString("KG  ")};
             });
    // Pending customer orders: ten lines each, on articles spread over the shop.
    const int pedidos = kLineasPendientes / 10;
    BulkLoad(c, "V_MV_CPTE", {"TC", "IdComprobante", "IdComplemento", "Cuenta", "FINALIZADA", "ANULADA"}, pedidos,
             [](int n, std::vector<vb::Variant>& v) {
                 v = {QString("NP  "), QString("0050%1X").arg(n, 8, 10, QChar('0')), 0, QString("3"), false, false};
             });
    BulkLoad(c, "V_MV_CPTEINSUMOS",
             {"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Secuencia", "IdUnidad", "IdUnidadBase", "Cantidad",
              "CantidadUD", "CANTIDADAFACTURAR", "CANTIDADAFACTURARUD", "IdDeposito"},
             kLineasPendientes, [](int i, std::vector<vb::Variant>& v) {
                 const int n = 1 + (i - 1) / 10;
                 v = {QString("NP  "), QString("0050%1X").arg(n, 8, 10, QChar('0')), 0, Codigo(1 + (i * 7919) % kArticulos),
                      i, QString("KG  "), QString("KG  "), 2.0, 2.0, 2.0, 2.0, Deposito(1 + i % kDepositos)};
             });
    // Pending purchase orders: the same shape, in the supplier's account.
    BulkLoad(c, "C_MV_CPTE",
             {"TC", "IdComprobante", "IdComplemento", "Cuenta", "IdDeposito", "FechaEntrega", "FINALIZADA", "ANULADA"}, pedidos,
             [&](int n, std::vector<vb::Variant>& v) {
                 v = {QString("OC  "), QString("0060%1X").arg(n, 8, 10, QChar('0')), 0, QString("5"), Deposito(1 + n % kDepositos),
                      ahora.addDays(n % 30), false, false};
             });
    BulkLoad(c, "C_MV_CPTEINSUMOS",
             {"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Secuencia", "IdUnidad", "IdUnidadBase", "Cantidad",
              "CANTIDADAFACTURAR", "CANTIDADAFACTURARUD", "IdDeposito", "CUENTA"},
             kLineasPendientes, [](int i, std::vector<vb::Variant>& v) {
                 const int n = 1 + (i - 1) / 10;
                 v = {QString("OC  "), QString("0060%1X").arg(n, 8, 10, QChar('0')), 0, Codigo(1 + (i * 104729) % kArticulos),
                      i, QString("KG  "), QString("KG  "), 10.0, 10.0, 10.0, vb::Variant(), QString("5")};
             });
}

double Mediana(std::vector<double>& t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

bool Informa(const char* motor, int corridas) {
    // The thumbnails of the articles measured, in a pictures folder of the run.
    const QString carpeta = QDir::tempPath() + "/kr-bench-datos-articulo/";
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    ModGlobal::gDB->gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = '" + carpeta + "' WHERE Clave = 'RutaImagenes'");
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(Qt::darkYellow);
    foto.save(carpeta + "origen.png");
    const int medidas = qMin(corridas * 4, kArticulos);
    for (int k = 0; k < medidas; ++k) {
        QString guardada;
        Rt_ImgThumbs::GeneraMiniaturas(carpeta, carpeta + "origen.png", Codigo(1 + (k * 7) % kArticulos).trimmed(), 0,
                                       guardada);
    }
    QWidget duenio;
    VoucherLista1 voucher;
    frmDatosImagen hoja(&duenio);
    std::vector<double> t;
    int filas = 0;
    for (int k = 0; k < medidas; ++k) {
        QElapsedTimer r;
        r.start();
        hoja.cargarArticulo(Codigo(1 + (k * 7) % kArticulos), voucher, false);
        t.push_back(r.nsecsElapsed() / 1e6);
        filas = hoja.Grilla().Rows();
    }
    QDir(carpeta).removeRecursively();
    const double m = Mediana(t);
    const bool cumple = m <= 30.0;
    std::printf("%-10s cargarArticulo of a new article %7.2f ms median over %d (goal 30 ms, %d grid rows)  %s\n", motor, m,
                medidas, filas, cumple ? "ok" : "MISSED");
    return cumple || smoke::On();
}

}  // namespace

int main(int argc, char** argv) {
    return CorreEnMotores(argc, argv, "kr-bench-datos-articulo.db", "kr_bench_datos_articulo", Crece, Informa);
}
