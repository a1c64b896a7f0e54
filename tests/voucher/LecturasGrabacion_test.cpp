// What a save asks of the engine does not grow with its lines: a ticket of 10, 50 and 200 lines of
// the demo's articles, on account and paid in cash, counted by the layer's round trips.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"

using namespace grabaciontest;

namespace {

namespace A = ColArticulos;

class LecturasGrabacionTest : public DemoEngineTest {
protected:
    // What a ticket's save may send on PostgreSQL, on account and paid in cash, settings reads
    // included (after saves that taught the connection what a save reads).
    static constexpr long long kViajesACuenta = 12, kViajesContado = 15;

    struct Articulo { QString codigo, descripcion; vb::Currency precio, costo; };

    // The demo's plain articles, those made of components first (so that every ticket has one).
    static std::vector<Articulo> Articulos() {
        std::vector<Articulo> out;
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT IDARTICULO, DESCRIPCION, PRECIO1, COSTO FROM V_MA_ARTICULOS a WHERE USALOTE = 0 AND USASERIE = 0 "
            "AND TASAIVA = 21 ORDER BY CASE WHEN EXISTS (SELECT * FROM V_MA_INSUMOS i WHERE i.IDARTICULO = a.IDARTICULO) "
            "THEN 0 ELSE 1 END, IDARTICULO");
        for (; !rs->EOF_(); rs->MoveNext())
            out.push_back({rs->Fields(0).Value.toString(), rs->Fields(1).Value.toString(), vb::CCur(rs->Fields(2).Value),
                           vb::CCur(rs->Fields(3).Value)});
        return out;
    }

    // A ticket of the final consumer with `lineas` lines of the demo's articles in turn, its
    // totals as the totals window leaves them; paid in cash when `contado`.
    static void Venta(FrmMvVentas& w, const std::vector<Articulo>& articulos, int lineas, bool contado,
                      const QString& numero) {
        voucher::LeeOpcionesVentana(w);
        for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid2, int(A::Columnas)}, std::pair{w.MSFlexGrid1, int(ColTareas::Columnas)},
                                        std::pair{w.MSFlexGrid3, int(ColOtrosConceptos::Columnas)}}) {
            grilla->SetCols(columnas);
            grilla->SetRows(1);
            grilla->SetFixedRows(1);
        }
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Ticket TK  ");
        w.CmbTC->SetListIndex(0, false);
        for (auto [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
                 {"FECHA", "15/03/2024"}, {"SUCURSAL", "0001"}, {"NUMERO", numero}, {"LETRA", "B"}, {"CUENTA", "1"},
                 {"NOMBRE", "Consumidor Final"}, {"CONDICIONIVA", "5"}, {"IdMotivoVta", "1"}, {"CLASEPR", "1"},
                 {"IdVendedor", "1"}, {"IdLista", "1"}, {"IdDeposito", "1"},
                 {"IDCOND_CPRA_VTA", contado ? "1" : "2"}}) {
            if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
        }
        ui::GridModel& g = *w.MSFlexGrid2;
        vb::Currency total;
        for (int k = 0; k < lineas; ++k) {
            const Articulo& a = articulos[static_cast<size_t>(k) % articulos.size()];
            const int fila = g.Rows();
            g.SetRows(fila + 1);
            for (auto [columna, texto] : std::initializer_list<std::pair<int, QString>>{
                     {A::IdArticulo, a.codigo}, {A::Descripcion, a.descripcion}, {A::IdLista, "1"}, {A::IdUnidad, "UN"},
                     {A::IdUnidadBase, "UN"}, {A::IdDeposito, "1"}, {A::Cantidad, "1"}, {A::Coeficiente, "1"},
                     {A::Importe, vb::CStr(a.precio)}, {A::Total, vb::CStr(a.precio)},
                     {A::ImporteSinIva, vb::CStr(a.precio * 0.82644628)}, {A::AlicIva, "21"}, {A::Exento, "0"},
                     {A::Costo, vb::CStr(a.costo)}})
                g.SetTextMatrix(fila, columna, texto);
            total += a.precio;
        }
        w.mMotivoStockDefault = "   1";
        clsTotales& t = *w.mTotales;
        t.mTotal = total;
        t.mNetoGravado = total * 0.82644628;
        t.mImporteIVA = total - t.mNetoGravado;
        t.mRepuestosSinIVA = t.mNetoGravado;
        if (contado) PagoContado(w);
    }
};

// What a save asks before its batch does not grow with the ticket's lines (each save after one
// that warmed the catalogue); on PostgreSQL, where the batch is one exchange, neither does the
// whole save, from the first check to the commit and what follows it, within a fixed number.
TEST_P(LecturasGrabacionTest, RoundTripsDoNotGrowWithTheLines) {
    const std::vector<Articulo> articulos = Articulos();
    ASSERT_GE(articulos.size(), 10u);
    ASSERT_NE(Filas("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO = '" + articulos[0].codigo + "'"), QStringList{"0"})
        << "the first article is made of components";
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    int numero = 100;
    struct Viajes { long long antesDelLote = 0, todos = 0; };
    const auto graba = [&](int lineas, bool contado) {
        ado::Connection& cn = ModGlobal::gDB->gCnn;
        testenv::ServiciosDePrueba servicios;
        Viajes v;
        const long long antes = cn.RoundTrips();
        servicios.ejecutaLote = [&](voucher::GrabacionCpte& g) {
            v.antesDelLote = cn.RoundTrips() - antes;
            servicios.voucher::ServiciosPrograma::EjecutaLote(g);
        };
        FrmMvVentas w;
        w.FijaServicios(servicios);
        const QString nro = QString::number(++numero).rightJustified(8, '0');
        Venta(w, articulos, lineas, contado, nro);
        const long long desde = cn.RoundTrips();
        w.ActualizarDatos();
        v.todos = cn.RoundTrips() - desde;
        v.antesDelLote -= desde - antes;
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IdComprobante = '0001" + nro + "B'"),
                  QStringList{QString::number(lineas)});
        return v;
    };
    for (bool contado : {false, true}) {
        SCOPED_TRACE(contado ? "in cash" : "on account");
        // Two saves teach the connection what a ticket's save reads (the first on a cold one
        // reads in its own way).
        for (int lineas : {3, 10}) graba(lineas, contado);
        std::vector<Viajes> viajes;
        for (int lineas : {10, 50, 200}) viajes.push_back(graba(lineas, contado));
        for (const Viajes& v : viajes) {
            if (!GetParam()) {
                EXPECT_LE(v.antesDelLote, viajes[0].antesDelLote);
                continue;
            }
            // A save that reads what the one before it read (the same articles) may send fewer.
            EXPECT_LE(v.todos, contado ? kViajesContado : kViajesACuenta);
        }
        std::fprintf(stderr, "round trips %s: before the batch %lld, whole save %lld %lld %lld\n", contado ? "cash" : "account",
                     viajes[0].antesDelLote, viajes[0].todos, viajes[1].todos, viajes[2].todos);
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, LecturasGrabacionTest, ::testing::Bool(), testdb::NombreMotor);
