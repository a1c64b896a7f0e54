// The demo shop on each engine for the cash day: station box 1, a fixed operating day, and
// entry rows written straight into MV_ASIENTOS as the saves leave them.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"

namespace cajatest {

constexpr const char* kDia = "15/06/2026";

class CajaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCaja = "1";
        ModGlobal::gDB->gUsuario = "cajero";
    }
    // One entry row; LibroIva: the book's type on the voucher's summary row ("" none).
    static QString Linea(const char* tc, const char* numero, const char* cuenta, const char* lado, const char* importe,
                         const char* caja = "   1", int secuencia = 1, const char* libro = "", const char* total = "0",
                         const char* iva = "0", const char* fecha = kDia, const char* origen = nullptr) {
        return QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
                       "Importe, TC, Sucursal, Numero, Letra, IdCajas, LIVA_TIPO, LIVA_TOTAL, LIVA_IMPIVA, CPTE_ORIGEN) "
                       "VALUES ('%1', 6, %2, '%3', %4, '%5', %6, '%7', '0001', '%8', 'B', '%9', %10, %11, %12, %13)\n")
            .arg(fecha)
            .arg(QString(numero).toInt() + secuencia * 1000)
            .arg(cuenta)
            .arg(secuencia)
            .arg(lado)
            .arg(importe)
            .arg(tc)
            .arg(numero)
            .arg(caja)
            .arg(*libro ? QString("'%1'").arg(libro) : QString("NULL"))
            .arg(total)
            .arg(iva)
            .arg(origen ? QString("'%1'").arg(origen) : QString("NULL"));
    }
    static QVariant Valor(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql); }
    static long Cuenta(const QString& sql) { return testdb::Cuenta(ModGlobal::gDB.Get(), sql); }
};

}  // namespace cajatest
