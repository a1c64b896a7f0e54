// The header laid out per voucher type on the demo shop: application caption, consumer account,
// exempt boxes, delivery-route box, the account's side and the letter the default destination is
// asked with; and the supervisor key a credit note asks, once per voucher, with the invoice as
// the fallback.
#include "MarcasVentana.h"
#include "ValidadorFixture.h"
#include "common/FrmInputContrasenia.h"
#include "data/ModGlobal_Configuracion.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <functional>

using vouchertest::MarcaNumero;
using vouchertest::Numerado;
using vouchertest::ValidadorTest;

namespace {

class DetalleAplicacionTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        ModGlobal::gTituloClientes = "CLIENTES";
        ModGlobal::gParametroAdicional.clear();
        // One destination per type and letter, so the letter asked shows in the label.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE\n"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) VALUES ('TK  ', 'X', '', 1, 'Ticket X')\n"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) VALUES ('FC  ', 'B', '', 1, 'Factura B')\n"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) VALUES ('RM  ', 'R', '', 1, 'Remito R')\n"
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) VALUES ('RM  ', 'B', '', 1, 'Remito B')\n");
    }
    void TearDown() override {
        ModGlobal::gTituloClientes.clear();
        ModGlobal::gParametroAdicional.clear();
        ValidadorTest::TearDown();
    }
    // The list holds the invoice first, then the entry of the case, which is selected.
    static void Tipo(FrmMvVentas& w, const char* descripcion, const char* codigo) {
        w.CmbTC->Clear();
        w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
        w.CmbTC->AddItem(voucher::EntradaTC(QString::fromUtf8(descripcion), QLatin1String(codigo)));
        w.CmbTC->SetListIndex(1, false);
    }
};

struct CasoTipo {
    const char* nombre;
    const char* descripcion;
    const char* codigo;
    std::vector<std::pair<const char*, const char*>> config;
    const char* cuentaAntes;
    const char* cuentaDespues;
    const char* titulo;       // the application caption
    bool lblTC;
    int exentos;              // -1: left alone
    int reparto;              // -1 hidden and unticked; 0 shown, enabled; 1 shown, ticked and disabled
    bool proveedor;
    const char* destino;
};

}  // namespace

TEST_F(DetalleAplicacionTest, TablaPorTipo) {
    const CasoTipo casos[] = {
        {"ticket sin cliente", "Ticket", "TK", {{"CuentaConsunmidorFinal", "1"}}, "CLIENTES", "1", "Cpte Asoc.", true, -1, -1,
         false, "Destino: Ticket X"},
        {"ticket de un cliente", "Ticket", "TK", {{"CuentaConsunmidorFinal", "1"}}, "3", "3", "Cpte Asoc.", true, -1, -1,
         false, "Destino: Ticket X"},
        {"factura contado sin consumidor configurado", "Factura Contado", "FC-C", {{"CuentaConsunmidorFinal", ""}},
         "CLIENTES", "", "Cpte Asoc.", true, -1, -1, false, "Destino: Factura B"},
        {"nota de crédito con reparto", "Nota de Crédito", "NC",
         {{"CuentaConsunmidorFinal", "1"}, {"IncluirEnRepartoNC", "SI"}, {"UsaModuloRepartos", "SI"}}, "", "1",
         "Aplicacion", false, -1, 0, false, "Destino: "},
        {"nota de crédito sin el módulo de repartos", "Nota de Crédito", "NC", {{"IncluirEnRepartoNC", "SI"}}, "3", "3",
         "Aplicacion", false, -1, -1, false, "Destino: "},
        {"proforma sin IVA", "Factura Proforma", "FP", {}, "3", "3", "Cpte Asoc.", true, 1, -1, false, "Destino: "},
        {"proforma con IVA", "Factura Proforma", "FP", {{"RobaIvaProforma", "SI"}}, "3", "3", "Cpte Asoc.", true, 0, -1,
         false, "Destino: "},
        {"remito con reparto fijo", "Remito", "RM", {{"UsaModuloRepartos", "SI"}, {"FijarEgresoPorReparto", "SI"}}, "3", "3",
         "Aplicacion", false, -1, 1, false, "Destino: Remito B"},
        {"remito sin el módulo de repartos", "Remito", "RM", {{"FijarEgresoPorReparto", "SI"}}, "3", "3", "Aplicacion",
         false, -1, -1, false, "Destino: Remito B"},
        {"remito para transporte: letra R", "Remito p/Transporte", "RM-O", {{"UsaModuloRepartos", "SI"}}, "3", "3",
         "Aplicacion", false, -1, -1, false, "Destino: Remito R"},
        {"factura por cuenta y orden: proveedores", "Factura por Cuenta y Orden", "FC", {}, "5", "5", "Cpte Asoc.", true, -1,
         -1, true, "Destino: Factura B"},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('CUENTACONSUNMIDORFINAL', 'INCLUIRENREPARTONC', "
            "'USAMODULOREPARTOS', 'FIJAREGRESOPORREPARTO', 'ROBAIVAPROFORMA')");
        for (const auto& [clave, valor] : c.config) Config(clave, valor);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        w.ChkCambiarExentos(0);
        w.ChkServiciosExentos->SetValue(0);
        Tipo(w, c.descripcion, c.codigo);
        w.Campo("CUENTA")->SetText(c.cuentaAntes);
        MarcaNumero(w);
        w.DetalleAplicacion();
        EXPECT_EQ(w.Campo("CUENTA")->Text(), QString::fromUtf8(c.cuentaDespues));
        ASSERT_NE(w.Titulo("Aplicacion"), nullptr);
        EXPECT_EQ(w.Titulo("Aplicacion")->Caption(), c.titulo);
        EXPECT_EQ(!w.lblTC->isHidden(), c.lblTC);
        if (c.exentos >= 0) {
            for (ui::CheckBox* chk : {w.ChkServiciosExentos, w.ChkInsumosExentos, w.ChkOtrosExentos})
                EXPECT_EQ(chk->Value(), c.exentos);
        } else {
            EXPECT_EQ(w.ChkInsumosExentos->Value(), 0);
        }
        EXPECT_EQ(!w.ChkReparto->isHidden(), c.reparto >= 0);
        if (c.reparto < 0) {
            EXPECT_EQ(w.ChkReparto->Value(), 0);
        }
        if (c.reparto == 1) {
            EXPECT_EQ(w.ChkReparto->Value(), 1);
            EXPECT_FALSE(w.ChkReparto->isEnabled());
        }
        if (c.reparto == 0) {
            EXPECT_TRUE(w.ChkReparto->isEnabled());
        }
        EXPECT_EQ(w.mCuentaEsProveedor, c.proveedor);
        EXPECT_EQ(w.mVistaCuentas, c.proveedor ? "VT_Proveedores" : "VT_Clientes");
        EXPECT_EQ(w.mTipoLista, c.proveedor ? "C" : "V");
        EXPECT_EQ(w.mTablaMotivos, c.proveedor ? "V_TA_MotivoCpra" : "V_TA_MotivoVta");
        EXPECT_EQ(w.LblDestinoDefault->Caption(), c.destino);
        EXPECT_TRUE(Numerado(w));
        EXPECT_EQ(w.mTotales->mTc, voucher::DecodificaTC(w.CmbTC->Text(), w, w, false));
    }
    // The supplier work modes keep the side the window set at start-up.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    ModGlobal::gParametroAdicional = "DebitosProveedores";
    w.mVistaCuentas = "VT_Proveedores";
    w.mTipoLista = "C";
    Tipo(w, "Factura", "FC");
    w.DetalleAplicacion();
    EXPECT_EQ(w.mVistaCuentas, "VT_Proveedores");
    EXPECT_EQ(w.mTipoLista, "C");
}

namespace {

// The next key dialog: `texto` typed and accepted, or cancelled when `acepta` is false.
void Clave(testenv::GtestOperator& op, QString texto, bool acepta = true) {
    op.ExpectShowModalWith("FrmInputContrasenia", [texto, acepta](QWidget* f) {
        auto& d = *qobject_cast<FrmInputContrasenia*>(f);
        EXPECT_TRUE(d.ImgCandado->isVisibleTo(&d));
        EXPECT_TRUE(d.TxtFields->Text().isEmpty());
        d.TxtFields->SetText(texto);
        if (acepta)
            d.CmdAceptar_Click();
        else
            d.CmdCancelar_Click();
        return d.result();
    });
}

}  // namespace

TEST_F(DetalleAplicacionTest, ClaveDeSupervisorDeLaNotaDeCredito) {
    Config("TPV_PedirClaveNC", "SI");
    Config("TPV_ClaveCancelar", secrets::HashPassword("Supervisor"));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    const auto enLaFactura = [&] { return voucher::CodigoEntrada(w.CmbTC->Text()) == "FC"; };

    // The right key typed in lower case and with blanks: accepted, and asked once per voucher.
    Tipo(w, "Nota de Crédito", "NC");
    Clave(op, "  supervisor ");
    MarcaNumero(w);
    w.DetalleAplicacion();
    EXPECT_FALSE(enLaFactura());
    EXPECT_FALSE(w.mClaveNCIngresada.isEmpty());
    EXPECT_FALSE(w.mPidiendoClave);
    EXPECT_TRUE(Numerado(w));
    MarcaNumero(w);
    w.DetalleAplicacion();
    EXPECT_TRUE(Numerado(w));

    // A wrong key: the message, and the window on the invoice.
    w.mClaveNCIngresada.clear();
    Clave(op, "otra");
    op.ExpectMsgBox(ui::vbOK, "LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC");
    w.DetalleAplicacion();
    EXPECT_TRUE(enLaFactura());
    EXPECT_TRUE(w.mClaveNCIngresada.isEmpty());

    // Cancelled: the invoice too.
    Tipo(w, "Nota de Crédito", "NC");
    Clave(op, "Supervisor", false);
    w.DetalleAplicacion();
    EXPECT_TRUE(enLaFactura());

    // A whole-voucher pass asks nothing and proposes no number.
    Tipo(w, "Nota de Crédito", "NC");
    w.mRevalidando = true;
    MarcaNumero(w);
    w.DetalleAplicacion();
    EXPECT_FALSE(Numerado(w));
    EXPECT_FALSE(enLaFactura());
    w.mRevalidando = false;

    // A key kept in clear in the settings never matches; an empty setting asks for no key.
    Config("TPV_ClaveCancelar", "Supervisor");
    voucher::LeeOpcionesVentana(w);
    Clave(op, "Supervisor");
    op.ExpectMsgBox(ui::vbOK, "LRHGA");
    w.DetalleAplicacion();
    EXPECT_TRUE(enLaFactura());
    Config("TPV_ClaveCancelar", "");
    voucher::LeeOpcionesVentana(w);
    Tipo(w, "Nota de Crédito", "NC");
    w.DetalleAplicacion();
    EXPECT_FALSE(enLaFactura());
}
