// The totals object's tests: the demo database with the VAT settings of the worked examples
// ("PIVA" 21, "PIVARec" 10,5, company condition 1, two decimals), and builders of grid lines.
#pragma once
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/ui/GridModel.h"
#include "voucher/VoucherFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include "payment/FrmMvVentasTotales.h"
#include <QCoreApplication>

namespace totalestest {

using vb::Currency;

// Takes a decimal point, as in "1.5", whatever the regional format; settings and displayed amounts
// in these tests use a comma, as in "10,5".
inline Currency M(const char* invariante) { return Currency::Parse(QString::fromLatin1(invariante)); }

// An article line: quantity (col 7), shown price (14), price without VAT (17), discount (11),
// rate (33), exempt mark (16).
struct Articulo {
    // The fields are texts because they go straight into grid cells, so a test can also supply an
    // empty or badly formed value.
    const char* cantidad;
    const char* mostrado;
    const char* sinIva;
    const char* dto = "";
    const char* alicuota = "";
    const char* exento = "0";
};

class TotalesTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // Read before a test can change it: the executable name decides the rule for final prices,
        // and TearDown puts it back.
        aplicacion_ = QCoreApplication::applicationName();
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gUnidadM3.clear();
        ModGlobal::gUnidadBL.clear();
        ModGlobal::gUnidadKG.clear();
        // Shared by the whole process, so it is cleared on both sides of a test; a rate left over
        // would change the totals of the next one.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        Config("PIVA", "21");
        Config("PIVARec", "10,5");
        Config("CONDIVAEMPRESA", "1");
        // Removes the demo's perceptions, so that only those a test adds with Percepcion enter its
        // totals.
        Sql("DELETE FROM V_TA_PERCEPCION");
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('PRECIOSFINALES', 'PRECIOSFINALESNETO', 'CTARECARGO')");
        Grillas();
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(aplicacion_);
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        VoucherDbTest::TearDown();
    }

public:
    // A settings row (replaced when present).
    static void Ajuste(const QString& clave, const QString& valor) { Config(clave, valor); }
    // The three grids emptied to their header row.
    void Grillas() {
        // Row 0 is the header, so the first line added is row 1. Tests that loop call this again
        // to start from empty grids.
        tareas.SetCols(ColTareas::Columnas);
        tareas.SetRows(1);
        articulos.SetCols(ColArticulos::Columnas);
        articulos.SetRows(1);
        otros.SetCols(ColOtrosConceptos::Columnas);
        otros.SetRows(1);
    }
    int Agrega(ui::GridModel& g) {
        g.SetRows(g.Rows() + 1);
        return g.Rows() - 1;
    }
    // Fills only the cells that Articulo describes. The line's Total stays empty, and a test that
    // needs it writes it afterwards, using the row returned here.
    int Agrega(const Articulo& a) {
        using namespace ColArticulos;
        const int f = Agrega(articulos);
        articulos.SetTextMatrix(f, IdArticulo, QStringLiteral("A%1").arg(f));
        articulos.SetTextMatrix(f, Cantidad, a.cantidad);
        articulos.SetTextMatrix(f, Importe, a.mostrado);
        articulos.SetTextMatrix(f, ImporteSinIva, a.sinIva);
        articulos.SetTextMatrix(f, PorcDto, a.dto);
        articulos.SetTextMatrix(f, AlicIva, a.alicuota);
        articulos.SetTextMatrix(f, Exento, a.exento);
        return f;
    }
    // The price goes to the column without VAT; Importe and Total are left for the test to fill.
    int Tarea(const char* horas, const char* precio, const char* alicuota, const char* exenta = "0") {
        using namespace ColTareas;
        const int f = Agrega(tareas);
        tareas.SetTextMatrix(f, IdTarea, "   1");
        tareas.SetTextMatrix(f, Cantidad, horas);
        tareas.SetTextMatrix(f, ImporteSinIva, precio);
        tareas.SetTextMatrix(f, TasaIva, alicuota);
        tareas.SetTextMatrix(f, Exento, exenta);
        return f;
    }
    // Sets the amount without VAT only. ImporteProporcionalPercep looks at Importe, so its test
    // writes that cell by hand.
    int Otro(const char* detalle, const char* importe, const char* cuenta = "4.1.01", const char* tipo = "",
             const char* iva = "") {
        using namespace ColOtrosConceptos;
        const int f = Agrega(otros);
        otros.SetTextMatrix(f, Detalle, detalle);
        otros.SetTextMatrix(f, ImporteSinIva, importe);
        otros.SetTextMatrix(f, Cuenta, cuenta);
        otros.SetTextMatrix(f, TipoBono, tipo);
        otros.SetTextMatrix(f, Iva, iva);
        return f;
    }
    // Rate and minimum are placed in the statement unquoted, so they need a decimal point. The id
    // must come padded as stored, "  10" for code 10.
    void Percepcion(const char* id, const char* tasa, const char* minimo) {
        Sql(QString("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) "
                    "VALUES ('%1', 'Prueba', %2, %3)").arg(id, tasa, minimo));
    }

    ui::GridModel tareas, articulos, otros;

private:
    QString aplicacion_;
};

}  // namespace totalestest
