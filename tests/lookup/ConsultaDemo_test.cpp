// The lookup on the demo shop: listing customers and handing back the chosen code, as the
// voucher window's F5 on the customer box does; the article search finding every demo article
// by each of its barcodes, as a scanner types them.
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Row of the list whose cells hold `texto`, 0 when none.
int FilaCon(const Lib_FrmCons3& d, const QString& texto, int columnas) {
    // Rows and columns count from 1. The whole trimmed cell must equal the text, and the first row
    // that matches wins.
    for (int i = 1; i <= d.ListView1().Count(); ++i)
        for (int c = 1; c <= columnas; ++c)
            if (d.ListView1().Cell(i, c).trimmed() == texto) return i;
    return 0;
}

// The user and password here must match the ones both tests pass to testdb::Abre.
QString PlantillaDemo() {
    return testdb::Plantilla("demo-consulta", testdb::Esquema | testdb::Demo, [] { return testdb::Usuario("prueba", "clave"); });
}

TEST(ConsultaDemo, ClientesDelComercioDevuelveElCodigoElegido) {
    // The test works on a copy, so the template stays unchanged for the next one.
    const QString base = testdb::Copia(PlantillaDemo(), "demo-consulta");
    ASSERT_FALSE(base.isEmpty());
    DB_Dll& db = ModGlobal::gDB.Get();
    testdb::Abre(db, base, "prueba", "clave");
    ASSERT_TRUE(db.gOpenFlag);

    Lib_ClsCons3 consulta;
    const QString mascaras = testenv::TempFolder("demo-mascaras") + "/consultas.vqd";
    // The default masks are written to the file before the lookup is pointed at it, since the
    // search below reads its column layout from there.
    ModGlobal::CargaMascarasDefault(mascaras);
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = mascaras;
    // Names the column whose value in the accepted row becomes ValorDevuelto.
    consulta.CampoDevuelto = "CODIGO";
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_GT(FilaCon(d, "CONSUMIDOR FINAL", 3), 0);
        const int fila = FilaCon(d, "Distribuidora del Centro S.A.", 3);
        EXPECT_GT(fila, 0);
        EXPECT_EQ(FilaCon(d, "Mayorista Norte S.R.L.", 3), 0);   // a supplier is not a customer
        // The row is found by name, so the test does not depend on the order of the list.
        d.ListView1().SetSelected(fila);
        d.CmdAceptar_Click();
        return d.result();
    });
    QString campo, where;
    consulta.ConsultaSearch("VT_CLIENTES", consulta.CmpsDevueltos, "", campo, where);
    // Trimmed because codes can be stored with blanks as filling.
    EXPECT_EQ(consulta.ValorDevuelto.toString().trimmed(), "2");
    testdb::Cierra(db);
}

TEST(ConsultaDemo, CadaArticuloSeEncuentraPorCadaUnoDeSusCodigosDeBarras) {
    const QString base = testdb::Copia(PlantillaDemo(), "demo-barras");
    ASSERT_FALSE(base.isEmpty());
    DB_Dll& db = ModGlobal::gDB.Get();
    testdb::Abre(db, base, "prueba", "clave");
    ASSERT_TRUE(db.gOpenFlag);
    // The name is kept so that it can be put back at the end; it is shared by every test in the
    // process.
    const QString programa = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // Scale-label templates and automatic lots are turned off, so settings left by another test
    // cannot change how a barcode is read.
    ModGlobal::gTipoEAN.clear();
    ModGlobal::gDecimalesEAN.clear();
    ModGlobal::gAsignacionAutomaticaDeLoteING = false;
    ModGlobal::gAsignacionAutomaticaDeLoteINGOP = false;
    testenv::GtestOperator op;
    int barras = 0;
    // Each row arrives as one text with its fields separated by tabs. The article code comes first
    // and the six barcode columns follow, so the inner loop starts at 1.
    for (const QString& fila : testdb::Filas(db, "SELECT IDARTICULO, CODIGOBARRA, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
                                                 "CODIGOBARRA4, CODIGOBARRADUN FROM V_MA_ARTICULOS")) {
        const QStringList campos = fila.split('\t');
        for (int c = 1; c < campos.size(); ++c) {
            // An article without a barcode in this column is passed over and not counted.
            if (campos[c].trimmed().isEmpty()) continue;
            ++barras;
            // The code goes in as the barcode and comes back as the article code, which is what
            // the comparison below relies on. The variables are declared inside the loop so that
            // no result of one search reaches the next.
            QString codigo = campos[c].trimmed(), descripcion, udBase, lote;
            ado::RecordsetPtr rs;
            bool porBarra = true;
            double cantidad = 1;
            vb::Currency importe;
            int control = 0;
            EXPECT_TRUE(ModGlobal::BuscaArticulo(codigo, rs, true, porBarra, descripcion, QString(), udBase, QString(),
                                                 cantidad, importe, lote, "FC", control))
                << campos[c].toStdString();
            EXPECT_EQ(codigo.trimmed(), campos[0].trimmed()) << campos[c].toStdString();
        }
    }
    // Without this count the test would pass on an empty table. The sum is 18 + 2 + 1 + 2 = 23, so
    // adding or removing a barcode in the demo data means changing it.
    EXPECT_EQ(barras, 23);   // 18 labels, two further ones, a box and the two bulk-load articles
    QCoreApplication::setApplicationName(programa);
    testdb::Cierra(db);
}

}  // namespace
