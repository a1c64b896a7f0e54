// The lookup on the demo shop: listing customers and handing back the chosen code, as the
// voucher window's F5 on the customer box does.
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "common/ModGlobal_Objetos.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <gtest/gtest.h>

namespace {

// Row of the list whose cells hold `texto`, 0 when none.
int FilaCon(const Lib_FrmCons3& d, const QString& texto, int columnas) {
    for (int i = 1; i <= d.ListView1().Count(); ++i)
        for (int c = 1; c <= columnas; ++c)
            if (d.ListView1().Cell(i, c).trimmed() == texto) return i;
    return 0;
}

TEST(ConsultaDemo, ClientesDelComercioDevuelveElCodigoElegido) {
    const QString plantilla = testdb::Plantilla("demo-consulta", testdb::Esquema | testdb::Demo,
                                                [] { return testdb::Usuario("prueba", "clave"); });
    const QString base = testdb::Copia(plantilla, "demo-consulta");
    ASSERT_FALSE(base.isEmpty());
    DB_Dll& db = ModGlobal::gDB.Get();
    testdb::Abre(db, base, "prueba", "clave");
    ASSERT_TRUE(db.gOpenFlag);

    Lib_ClsCons3 consulta;
    const QString mascaras = testenv::TempFolder("demo-mascaras") + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(mascaras);
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = mascaras;
    consulta.CampoDevuelto = "CODIGO";
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_GT(FilaCon(d, "CONSUMIDOR FINAL", 3), 0);
        const int fila = FilaCon(d, "Distribuidora del Centro S.A.", 3);
        EXPECT_GT(fila, 0);
        EXPECT_EQ(FilaCon(d, "Mayorista Norte S.R.L.", 3), 0);   // a supplier is not a customer
        d.ListView1().SetSelected(fila);
        d.CmdAceptar_Click();
        return d.result();
    });
    QString campo, where;
    consulta.ConsultaSearch("VT_CLIENTES", consulta.CmpsDevueltos, "", campo, where);
    EXPECT_EQ(consulta.ValorDevuelto.toString().trimmed(), "2");
    testdb::Cierra(db);
}

}  // namespace
