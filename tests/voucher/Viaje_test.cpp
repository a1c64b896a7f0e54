// The trip a delivery note opens: the composed statements for the trip row, its crosswise
// application and the series' last number, run on the demo shop and read back.
#include "LineasFixture.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucherdata/clsTotales.h"

namespace {

// The demo shop's two trips (15 and 16) are no test's own.
const QString kSinViajesDemo = " WHERE IDCOMPROBANTE NOT IN ('15', '16')";

class ViajeTest : public vouchertest::LineasTest {
protected:
    // The demo's trip booklet (point of sale 1, letter X) at its number 57.
    static void Talonario() { Sql("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 57 WHERE CODIGO = 'VJ'"); }
    static void Remito(FrmMvVentas& w, const QString& chofer) {
        PreparaVenta(w);
        PoneTipo(w, "RM");
        w.Campo("CUENTA")->SetText(" 1.1.3.01 ");
        w.mChofer = chofer;
        w.mFechaEntrega = "20/03/2024";
        w.mLugarEntrega = QString("Av. Siempreviva 742").leftJustified(100) + "Portón 'verde'";
        clsTotales& t = w.mTotales.Get();
        t.mTotalKG = vb::Currency::FromDouble(12.5);
        t.mTotalBL = vb::Currency::FromInt(3);
        t.mTotalM3 = vb::Currency::FromDouble(0.25);
        t.mTotal = vb::Currency::FromInt(4840);
    }
};

}  // namespace

TEST_F(ViajeTest, ViajeDelRemitoConSuAplicacionCruzada) {
    Talonario();
    FrmMvVentas w;
    Remito(w, "1");
    QStringList lista{"SELECT 1", QString()};
    w.ActualizaViaje(w.LeeCpteAGrabar(), lista, "RM", "000200001234R");
    ASSERT_EQ(lista.size(), 5);
    EXPECT_TRUE(lista.at(1).isEmpty() && lista.at(3).isEmpty() && lista.at(4).isEmpty());
    const QString texto = lista.at(2);
    EXPECT_TRUE(texto.contains("\r insert into mv_VIAJES (TC,IDCOMPROBANTE, fecha,vehiculo, chofer,Nombre_chofer, "
                               "Precinto,Observaciones, Total_kilos, Total_bultos, Total_m3)values('VJ', "
                               "'000100000057X','20/03/2024','Camion Ford AB123CD','   1','Gomez, Ramon','',"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Portón ''verde''',12.5,3,0.25) \r insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, "
                               "LETRA,  TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
                               "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values('1.1.3.01','VJ','0001','00000057','X',"
                               "'RM','0002','00001234','R',4840,'000200001234R','000100000057X','0') "))
        << texto.toStdString();

    Sql(lista.join("\r\n"));
    DB_Dll& db = ModGlobal::gDB.Get();
    EXPECT_EQ(testdb::Filas(db, "SELECT IDCOMPROBANTE, CHOFER, NOMBRE_CHOFER, OBSERVACIONES, TOTAL_KILOS FROM MV_VIAJES" + kSinViajesDemo).join('\n'),
              "000100000057X\t   1\tGomez, Ramon\t" + QString("Av. Siempreviva 742").leftJustified(100) +
                  "Portón 'verde'\t12.5");
    EXPECT_EQ(testdb::Filas(db, "SELECT TC, SUCURSAL, NUMERO, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                                "IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ'")
                  .join('\n'),
              "VJ  \t0001\t00000057\tRM  \t0002\t00001234\tR\t000200001234R\t000100000057X");
    // The series moved on past the trip's own number.
    EXPECT_EQ(testdb::Filas(db, "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'VJ'").join('\n'), "58");
}

TEST_F(ViajeTest, ChoferDesconocidoYOtrosTipos) {
    FrmMvVentas w;
    Remito(w, "9'9");
    QStringList lista{QString()};
    w.ActualizaViaje(w.LeeCpteAGrabar(), lista, "FC", "000200001234R");
    w.ActualizaViaje(w.LeeCpteAGrabar(), lista, "NP", "000200001234R");
    EXPECT_EQ(lista, QStringList{QString()});
    // A driver that is not in the table: empty vehicle and name, the code as typed; the first trip.
    w.ActualizaViaje(w.LeeCpteAGrabar(), lista, "RM", "000200001234R");
    ASSERT_EQ(lista.size(), 4);
    Sql(lista.join("\r\n"));
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT IDCOMPROBANTE, VEHICULO, CHOFER, NOMBRE_CHOFER FROM MV_VIAJES" + kSinViajesDemo).join('\n'),
              "000100000001X\t\t9'9 \t");
}
