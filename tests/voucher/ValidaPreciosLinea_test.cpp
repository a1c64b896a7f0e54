// The price cells of an article line on the demo shop: the discount against the maximum, the
// typed price and the price with VAT it drops, the taxes and timber measures, and a run-time
// error of the line recompute.
#include "LineasFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/VbError.h"

using vouchertest::LineasTest;
namespace A = ColArticulos;

namespace {

// The maximum discount set for the test, restored afterwards.
struct MaximoDescuento {
    explicit MaximoDescuento(int maximo) : anterior(ModGlobal::gMaxDto) { ModGlobal::gMaxDto = vb::Currency::FromInt(maximo); }
    ~MaximoDescuento() { ModGlobal::gMaxDto = anterior; }
    vb::Currency anterior;
};

}  // namespace

TEST_F(LineasTest, DescuentoDeLaLinea) {
    struct Caso {
        int maximo;
        const char* texto;
        bool rechaza;
        const char* mensaje;
    } casos[] = {
        {20, "100", false, ""},
        {20, "20", false, ""},
        {20, "-5", false, ""},
        {20, "0", false, ""},
        {20, "20,01", true, "No se puede ingresar un descuento mayor al  20 %"},
        {10, "15", true, "No se puede ingresar un descuento mayor al  10 %"},
        {100, "100,01", true, "No se puede ingresar un descuento mayor al  100 %"},
        {20, "5x", true, "Ingrese un número, por ejemplo 1234,56"},
        {20, "1.5", true, "Ingrese un número, por ejemplo 1234,56"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.texto) + " con máximo " + std::to_string(k.maximo));
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        MaximoDescuento maximo(k.maximo);   // after the window read its own
        EXPECT_EQ(EditaArticulo(w, A::PorcDto, k.texto), !k.rechaza);
        EXPECT_EQ(UltimoMensaje(op), QString::fromUtf8(k.mensaje));
        // A refused percentage does not stay: the line is back as it was, total included.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::PorcDto), k.rechaza ? QString() : QString(k.texto));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Total), k.rechaza ? QString("3500") : w.MSFlexGrid2->TextMatrix(1, A::Total));
    }
}

TEST_F(LineasTest, PrecioTipeadoEnLaLinea) {
    // Typed prices that are not final: the line recompute keeps the price with VAT it finds.
    Config("PreciosFinales", "NO");
    struct Caso {
        const char* nombre;
        const char* condicionIva;   // "1": letter A, "6": letter B
        const char* exento;         // column 16
        bool revalidando;
        const char* texto;
        bool rechaza;
        bool precioConIvaCero;      // column 27 reset to "0"
    } casos[] = {
        {"12 caracteres", "1", "0", false, "123456789,12", false, true},
        {"13 caracteres", "1", "0", false, "1234567890,12", true, false},
        {"letra A, precio cambiado", "1", "0", false, "4000", false, true},
        {"letra A, el mismo precio", "1", "0", false, "2892,56", false, false},
        {"letra A revalidando", "1", "0", true, "4000", false, false},
        {"letra A, línea exenta", "1", "-1", false, "4000", false, false},
        {"letra B", "6", "0", false, "4000", false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        w.Campo("CONDICIONIVA")->SetText(k.condicionIva);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::Exento, k.exento);
        g.SetTextMatrix(1, A::PrecioConIva, "3500");
        w.TxtAux3->SetText("9");
        w.mRevalidando = k.revalidando;
        const QString antes = g.TextMatrix(1, A::Importe);
        EXPECT_EQ(EditaArticulo(w, A::Importe, k.texto), !k.rechaza);
        if (k.rechaza) {
            EXPECT_EQ(UltimoMensaje(op), "Precio Incorrecto!");
            EXPECT_EQ(g.TextMatrix(1, A::Importe), antes);
            EXPECT_EQ(w.TxtAux3->Text(), "");
            continue;
        }
        EXPECT_EQ(g.TextMatrix(1, A::Importe),
                  ModGlobal::FmtMoneda(k.texto, vb::Variant(ModGlobal::kDecimalesConfigurados), false));
        EXPECT_EQ(g.TextMatrix(1, A::PrecioConIva) == "0", k.precioConIvaCero) << g.TextMatrix(1, A::PrecioConIva).toStdString();
    }
}

TEST_F(LineasTest, ImpuestosMedidasEImporteDeUnidad) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    VentaConYerba(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    // Taxes: stored outside a whole-voucher check only (the article gave 0).
    w.mRevalidando = true;
    EXPECT_TRUE(EditaArticulo(w, A::Impuestos, "12"));
    EXPECT_TRUE(EditaArticulo(w, A::ITC, "7"));
    EXPECT_EQ(g.TextMatrix(1, A::Impuestos), "0");
    EXPECT_EQ(g.TextMatrix(1, A::ITC), "0");
    w.mRevalidando = false;
    EXPECT_TRUE(EditaArticulo(w, A::Impuestos, "12"));
    EXPECT_TRUE(EditaArticulo(w, A::ITC, "7"));
    EXPECT_EQ(g.TextMatrix(1, A::Impuestos), "12");
    EXPECT_EQ(g.TextMatrix(1, A::ITC), "7");
    // Timber measures: nothing without timber units; the length keeps the one before.
    g.SetTextMatrix(1, A::Largo, "2");
    EXPECT_TRUE(EditaArticulo(w, A::Largo, "3"));
    EXPECT_TRUE(EditaArticulo(w, A::Espesor, "4"));
    EXPECT_EQ(g.TextMatrix(1, A::Largo), "2");
    EXPECT_EQ(g.TextMatrix(1, A::Espesor), "0");
    ModGlobal::gMaderera = true;
    EXPECT_TRUE(EditaArticulo(w, A::Largo, "3"));
    EXPECT_TRUE(EditaArticulo(w, A::Espesor, "4"));
    EXPECT_TRUE(EditaArticulo(w, A::Ancho, "5"));
    ModGlobal::gMaderera = false;
    EXPECT_EQ(g.TextMatrix(1, A::LargoAnt), "2");
    EXPECT_EQ(g.TextMatrix(1, A::Espesor), "4");
    EXPECT_EQ(g.TextMatrix(1, A::Ancho), "5");
    // The unit amount is the line's price too.
    EXPECT_TRUE(EditaArticulo(w, A::ImporteUd, "1234,5"));
    EXPECT_EQ(g.TextMatrix(1, A::ImporteUd), "1234,50");
    EXPECT_EQ(g.TextMatrix(1, A::Importe), "1234,50");
}

TEST_F(LineasTest, ErrorDelRecalculoTrasElPrecio) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort);
    FrmMvVentas w;
    VentaConYerba(w);
    // An exempt mark the line recompute cannot read.
    w.MSFlexGrid2->SetTextMatrix(1, A::Exento, "x");
    EXPECT_FALSE(EditaArticulo(w, A::Importe, "4000"));
    ASSERT_EQ(op.Seen().size(), 1u);
    EXPECT_TRUE(op.Seen()[0].title.contains("CAMPO_VALIDA")) << op.Seen()[0].title.toStdString();
}
