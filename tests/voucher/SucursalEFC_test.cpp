// The point of sale of electronic vouchers: the unit's own, the user's enabled one, the
// default, the credit invoices' and taken back, nothing configured, and the invoice
// modification mode.
#include "VoucherFixture.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include <functional>

// Checks which point of sale SucursalEFC picks from the business unit, the user, the configuration
// and the credit invoice flag, and what it leaves in the SUCURSAL box. The first test runs a table
// of cases, each on a fresh fixture; the second calls the method twice on one window with the flag
// switched in between. That flag is a global, so TearDown clears it for whatever runs next.
class SucursalEFCTest : public vouchertest::VoucherDbTest {
protected:
    void TearDown() override {
        ModFacturacionElectronica::gEsCreditoElectronico = false;
        VoucherDbTest::TearDown();
    }
};

TEST_F(SucursalEFCTest, CasosDelPuntoDeVenta) {
    // The unit's own 0004 wins over the configured 0007. A point already chosen, 0006, goes to the
    // box while mPuntoVentaEFC keeps 0004. The user's 0002 counts only when PV_EFACTURA3 lists it,
    // blanks aside; otherwise the default applies, with "5" padded to "0005".
    struct Caso {
        const char* nombre;
        QString sql;
        std::function<void(FrmMvVentas&)> prepara;
        const char* efc;       // mPuntoVentaEFC afterwards
        const char* caja;      // SUCURSAL box afterwards
        bool electronica;
    } casos[] = {
        {"unidad con punto propio",
         "UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'SI', PDV = '0004'\n" + testdb::Configuracion("PV_EFACTURA", "0007"),
         [](FrmMvVentas& w) { w.mModificacionFacturas = true; }, "0004", "0004", true},
        {"unidad con punto propio y punto elegido", "UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'si', PDV = '0004'",
         [](FrmMvVentas& w) { w.mPuntoVentaElegido = "0006"; }, "0004", "0006", true},
        {"usuario habilitado",
         "UPDATE TA_USUARIOS SET SUCOT = '0002' WHERE NOMBRE = 'cajero'\n" + testdb::Configuracion("PV_EFACTURA3", " 0002"),
         [](FrmMvVentas&) {}, "0002", "0002", true},
        {"usuario no habilitado toma el de por defecto",
         "UPDATE TA_USUARIOS SET SUCOT = '0002' WHERE NOMBRE = 'cajero'\n" + testdb::Configuracion("PV_EFACTURA", "5"),
         [](FrmMvVentas&) {}, "0005", "0005", true},
        {"crédito electrónico",
         testdb::Configuracion("PV_EFACTURACREDITO", "0009") + testdb::Configuracion("PV_EFACTURA", "0003"),
         [](FrmMvVentas&) { ModFacturacionElectronica::gEsCreditoElectronico = true; }, "0009", "0009", true},
        {"nada configurado", "UPDATE TA_USUARIOS SET SUCOT = 'x' WHERE NOMBRE = 'cajero'",
         [](FrmMvVentas& w) { w.Campo("SUCURSAL")->SetText("0001"); }, "", "0001", false},
        {"modificación de facturas por la configuración",
         testdb::Configuracion("PV_EFACTURA", "8"),
         [](FrmMvVentas& w) {
             // In this mode the configured point reaches mPuntoVentaEFC but the box keeps its
             // 0001, whereas the unit's own point, in the first case, does replace the box.
             w.mModificacionFacturas = true;
             w.Campo("SUCURSAL")->SetText("0001");
         },
         "0008", "0001", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Resets the data and the credit flag between cases; ending on SetUp leaves a live fixture
        // for the TearDown that the framework runs at the end.
        TearDown();
        SetUp();
        Sql(c.sql);
        testenv::GtestOperator op;
        FrmMvVentas w;
        // The unit code carries its padding blanks, as the stored key does.
        w.LblUneg->SetCaption("   1");
        c.prepara(w);
        w.SucursalEFC();
        EXPECT_EQ(w.mPuntoVentaEFC, c.efc);
        EXPECT_EQ(w.Campo("SUCURSAL")->Text(), c.caja);
        EXPECT_EQ(w.mCmnCptes->esElectronica, c.electronica);
        if (c.electronica) {
            EXPECT_EQ(w.mPuntoVenta, w.mPuntoVentaElegido.isEmpty() ? c.efc : w.mPuntoVentaElegido);
        }
    }
}

// The second call must replace the 0009 left by the first, in the member and in the box, and not
// take it for a point already settled.
TEST_F(SucursalEFCTest, LaFacturaComunDevuelveElPuntoDeCredito) {
    Config("PV_eFacturaCredito", "0009");
    Config("PV_eFactura", "0003");
    FrmMvVentas w;
    ModFacturacionElectronica::gEsCreditoElectronico = true;
    w.SucursalEFC();
    EXPECT_EQ(w.mPuntoVentaEFC, "0009");
    ModFacturacionElectronica::gEsCreditoElectronico = false;
    w.SucursalEFC();
    EXPECT_EQ(w.mPuntoVentaEFC, "0003");
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0003");
}
