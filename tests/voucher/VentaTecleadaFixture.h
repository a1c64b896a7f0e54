// The demo shop on each engine set for sales typed line by line, as the property tests over
// generated vouchers type them: no timber mode, no pro-forma, amounts in two decimals.
#pragma once
#include "support/DemoEngineFixture.h"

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
};
