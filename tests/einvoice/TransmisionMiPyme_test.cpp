// The MiPyME transmission-system dialog, offscreen: the first item selected on a new dialog, the
// item of the property otherwise; accepting gives the item's code, cancelling leaves the property
// as it was; and the voucher window's step answers the code, or nothing when cancelled.
#include "einvoice/FrmSistemaDeTransmisionFacturaDeCredito.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include "support/Shots.h"
#include "voucher/FrmMvVentas.h"
#include <QPushButton>
#include <gtest/gtest.h>

using Dialogo = ::FrmSistemaDeTransmisionFacturaDeCredito;

namespace {

TEST(TransmisionMiPyme, TheDialogOffersBothSystemsAndAnswersTheChosenCode) {
    struct Caso {
        const char* nombre;
        QString antes;        // the property before it is shown
        int elige;            // the item the operator selects (-1: leaves the one selected)
        bool acepta;
        int seleccionado;     // the item selected when it shows
        bool pAcepto;
        QString despues;
    } casos[] = {
        {"nuevo, aceptado", "", -1, true, 0, true, " SCA"},
        {"el segundo", "", 1, true, 0, true, " ADC"},
        {"cancelado", "", 1, false, 0, false, ""},
        {"cancelado con propiedad", " ADC", 0, false, 1, false, " ADC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        Dialogo d;
        d.pSistemaDeTransmisionMiPymeFCE = c.antes;
        int seleccionado = -2;
        op.ExpectShowModalWith("FrmSistemaDeTransmisionFacturaDeCredito", [&](QWidget* form) {
            auto* f = static_cast<Dialogo*>(form);
            seleccionado = f->lstSistemas->ListIndex();
            if (c.elige >= 0) f->lstSistemas->SetListIndex(c.elige);
            (c.acepta ? f->cmdAceptar : f->cmdCancelar)->click();
            return 0;
        });
        d.Mostrar();
        EXPECT_EQ(seleccionado, c.seleccionado);
        EXPECT_EQ(d.pAcepto, c.pAcepto);
        EXPECT_EQ(d.pSistemaDeTransmisionMiPymeFCE, c.despues);
        EXPECT_TRUE(d.isHidden());
    }
}

TEST(TransmisionMiPyme, TheDialogAsTheOperatorSeesIt) {
    Dialogo d;
    EXPECT_EQ(d.windowTitle(), "Tipo de transmision Factura de Credito MiPyme");
    ASSERT_EQ(d.lstSistemas->ListCount(), 2);
    EXPECT_EQ(d.lstSistemas->List(0), "TRANSFERENCIA AL SISTEMA DE CIRCULACION ABIERTA SCA");
    EXPECT_EQ(d.lstSistemas->List(1), "AGENTE DE DEPOSITO COLECTIVO ADC");
    EXPECT_EQ(d.cmdAceptar->text(), "Aceptar");
    EXPECT_EQ(d.cmdCancelar->text(), "Cancelar");
    EXPECT_TRUE(d.cmdAceptar->isDefault());
    d.lstSistemas->SetListIndex(0);
    d.show();
    EXPECT_TRUE(testenv::Foto(d, "FrmSistemaDeTransmisionFacturaDeCredito"));
}

TEST(TransmisionMiPyme, TheSaveStepTakesTheCodeOrNothing) {
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta ? "aceptado" : "cancelado");
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmSistemaDeTransmisionFacturaDeCredito", [&](QWidget* form) {
            auto* f = static_cast<Dialogo*>(form);
            f->lstSistemas->SetListIndex(1);
            (acepta ? f->cmdAceptar : f->cmdCancelar)->click();
            return 0;
        });
        FrmMvVentas w;
        EXPECT_EQ(w.FrmSistemaDeTransmisionFacturaDeCredito(), acepta ? " ADC" : "");
    }
}

}  // namespace
