// Two stations numbering invoices on one database, on each engine: the voucher window on the
// program's connection, a second connection as the other station. Both are proposed the same
// number (nothing is reserved); once the other station has stored its header, reassigning on the
// window proposes the next one; and the voucher key refuses a second header under that number,
// however the type is spelled.
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"

namespace {

class DosEstacionesNumeracionTest : public TwoStationTest {
protected:
    // The invoice the window proposes to a registered customer (letter A).
    static QString Propuesta(FrmMvVentas& w, bool Reasignar) {
        w.AsignarNumeroComprobante(Reasignar);
        return w.Campo("SUCURSAL")->Text() + w.Campo("NUMERO")->Text() + w.Campo("LETRA")->Text();
    }
    static void Factura(FrmMvVentas& w) {
        voucher::LeeOpcionesVentana(w);
        w.mCondIvaEmpresa = "1";
        w.LblUneg->SetCaption("1");
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Factura FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.Campo("CONDICIONIVA")->SetText("1");
        w.Campo("FECHA")->SetText("20/06/2024");
    }
};

TEST_P(DosEstacionesNumeracionTest, LaOtraEstacionGrabaYSeReasignaElSiguiente) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    const QString numero = Propuesta(w, false);
    ASSERT_EQ(numero, "000100000001A");
    {
        FrmMvVentas otraVentana;
        Factura(otraVentana);
        EXPECT_EQ(Propuesta(otraVentana, false), numero);   // nothing is reserved
    }
    // The other station stores its header under that number.
    EXPECT_EQ(Natives(*segunda, "BEGIN TRANSACTION\r\nINSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES "
                             "('FC  ', '" + numero + "', 0)\r\nCOMMIT TRANSACTION"),
              QList<long>{});
    EXPECT_EQ(Propuesta(w, false), numero);   // the booklet alone does not see it
    EXPECT_EQ(Propuesta(w, true), "000100000002A");

    // A second header with that key fails whole, however the type is written.
    for (const char* tipo : {"FC", "FC  ", "fc"}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(Natives(*cn, QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('%1', '%2', 0)")
                                   .arg(tipo, numero)),
                  QList<long>{2627});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DosEstacionesNumeracionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
