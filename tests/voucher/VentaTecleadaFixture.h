// The demo shop on each engine set for sales typed line by line, as the property tests over
// generated vouchers type them: no timber mode, no pro-forma, amounts in two decimals.
#pragma once
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QApplication>

class VentaTecleadaTest : public DemoEngineTest {
protected:
    VentaTecleadaTest() { espera = 30; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gMaderera = false;
        ModGlobal::gUsaFacturaProforma = false;
        ModGlobal::gCantidadDecimales = "2";
    }
    // Discounts up to 100 %, with no cap of a sale condition or a seller left from elsewhere.
    static void SinTopesDeDescuento() {
        ModGlobal::gMaxDto = vb::Currency::FromInt(100);
        ModGlobal::gDtoMaximoCondicion = vb::Currency();
        ModGlobal::gDtoMaximoVendedor = vb::Currency();
    }
    // The article line's cell validated as the operator types it.
    static bool Celda(FrmMvVentas& w, int columna, const QString& texto) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCol(columna);
        if (columna != ColArticulos::IdArticulo) g.SetTextMatrix(g.Row(), columna, texto);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, columna);
        w.txtEdit2->SetText(texto);
        w.CampoValida(w.txtEdit2);
        return !w.mCampoConError;
    }
    // The totals window, once shown, accepted with F2 as the cashier does.
    static void AceptaTotales(testenv::GtestOperator& op) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
            auto& tw = *qobject_cast<FrmMvVentasTotales*>(f);
            tw.show();
            QApplication::processEvents();
            for (int k = 0; k < 3 && tw.isVisible(); ++k) {
                int tecla = 113;
                tw.Form_KeyDown(tecla, 0);
            }
            return tw.pAcepto ? 1 : 0;
        });
    }
};
