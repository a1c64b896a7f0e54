// The one-key switches of the voucher type on the demo shop: the entry selected in any letter case,
// the station's usual type stored for the invoice and the pro-forma only, the work-mode flags
// cleared, the customer box prepared for the type, and a refused credit-note key ending on the
// invoice.
#include "../ValidadorFixture.h"
#include "common/FrmInputContrasenia.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Configuracion.h"
#include "../VentanaFixture.h"
#include "platform/db/Secrets.h"
#include "support/SchemaFixture.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"

using vouchertest::ValidadorTest;

namespace {

// The window that notes, for each validation of the account box, whether the box was enabled.
class VentanaCambioTipo : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto->DataField().compare("CUENTA", Qt::CaseInsensitive) == 0) cuentaAlValidar << Texto->isEnabled();
        FrmMvVentas::CampoValida(Texto);
    }
    QList<bool> cuentaAlValidar;
};

class CambioTipoTest : public ValidadorTest {
protected:
    void TearDown() override {
        ModGlobal::gUsaFacturaProforma = false;
        ValidadorTest::TearDown();
    }
    // The station's usual type as stored; "-" when the key has no row.
    static QString CpteEstacion() {
        const QStringList filas = testdb::Filas(
            ModGlobal::gDB.Get(), "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = '" +
                                      voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()) + "'");
        return filas.isEmpty() ? QStringLiteral("-") : filas.first();
    }
    // The list's entries, the one of code `actual` selected.
    static void Lista(FrmMvVentas& w, const QStringList& codigos, const QString& actual) {
        w.CmbTC->Clear();
        for (const QString& c : codigos) w.CmbTC->AddItem(voucher::EntradaTC("Comprobante " + c, c));
        w.CmbTC->SetListIndex(static_cast<int>(codigos.indexOf(actual)), false);
    }
};

}  // namespace

TEST_F(CambioTipoTest, CadaTeclaSegunLaListaElPermisoYLaFacturaElectronica) {
    const QStringList completa = {"TK", "FC", "eFc", "FP", "NC", "ENC", "TKFC", "RM"};
    struct Caso {
        const char* nombre;
        int indice;
        bool electronica, proforma;
        QStringList lista;
        const char* antes;       // the entry selected before the key
        const char* despues;     // the entry selected after it
        const char* guardado;    // the station's usual type ("-": none stored)
        bool cuentaHabilitada;   // when it is validated
        bool consulta;           // the customer lookup opened on the emptied box (no validation)
    } casos[] = {
        {"Ctrl+A", 0, false, false, completa, "TK", "FC", "FC", true, false},
        {"Ctrl+A electrónica, en cualquier caja", 0, true, false, completa, "TK", "eFc", "EFC", true, false},
        {"Ctrl+C sin permiso", 1, false, false, completa, "FC", "FC", "-", true, false},
        {"Ctrl+C", 1, false, true, completa, "TK", "FP", "FP", true, false},
        {"Ctrl+N", 2, false, false, completa, "FC", "NC", "-", true, false},
        {"Ctrl+N electrónica", 2, true, false, completa, "FC", "ENC", "-", true, false},
        // A code the list does not hold: the type stays, and its customer steps run.
        {"sin factura, en ticket", 0, false, false, {"TK", "NC"}, "TK", "TK", "FC", false, false},
        {"sin factura, en ticket factura", 0, false, false, {"TKFC", "NC"}, "TKFC", "TKFC", "FC", true, true},
        {"sin factura, en remito", 0, false, false, {"RM", "NC"}, "RM", "RM", "FC", true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Config("USAFCELECTRONICA", k.electronica ? "SI" : "NO");
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" +
            voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()) + "'");
        ModGlobal::gUsaFacturaProforma = k.proforma;
        testenv::GtestOperator op;
        VentanaCambioTipo w;
        Prepara(w);
        Lista(w, k.lista, k.antes);
        w.Campo("CUENTA")->SetText("1");
        w.mSoloNotasPedidoCD = true;
        w.mRemitoTransferencia = true;
        if (k.indice == 1 && !k.proforma) op.ExpectMsgBox(ui::vbOK, "Opcion no Disponible!!");
        if (k.consulta) vouchertest::EligeEnLista(op, {}, "");
        w.MnuComprobante1_Click(k.indice);
        EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), k.despues);
        EXPECT_EQ(CpteEstacion(), k.guardado);
        EXPECT_FALSE(w.mSoloNotasPedidoCD);
        EXPECT_FALSE(w.mRemitoTransferencia);
        if (k.consulta || (k.indice == 1 && !k.proforma)) {
            EXPECT_TRUE(w.cuentaAlValidar.isEmpty());
        } else {
            EXPECT_EQ(w.cuentaAlValidar, QList<bool>{k.cuentaHabilitada});
        }
        if (k.consulta) {
            EXPECT_EQ(w.Campo("CUENTA")->Text(), "");
            EXPECT_FALSE(w.Campo("CUENTA")->CausesValidation());
        } else if (k.indice == 1 && !k.proforma) {
            EXPECT_EQ(w.Campo("CUENTA")->Text(), "1");
        }
    }
}

TEST_F(CambioTipoTest, ClaveRechazadaDeLaNotaDeCreditoTerminaEnLaFactura) {
    Config("USAFCELECTRONICA", "NO");
    Config("TPV_PedirClaveNC", "SI");
    Config("TPV_ClaveCancelar", secrets::HashPassword("Supervisor"));
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + voucher::ClaveCpteEstacion(UtilSistema().NombreEquipo()) +
        "'");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    Lista(w, {"FC", "NC"}, "FC");
    w.Campo("CUENTA")->SetText("1");
    op.ExpectShowModalWith("FrmInputContrasenia", [](QWidget* f) {
        auto& d = *qobject_cast<FrmInputContrasenia*>(f);
        d.TxtFields->SetText("otra");
        d.CmdAceptar_Click();
        return d.result();
    });
    op.ExpectMsgBox(ui::vbOK, "LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC");
    w.MnuComprobante1_Click(2);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "FC");
    EXPECT_EQ(CpteEstacion(), "FC");
}
