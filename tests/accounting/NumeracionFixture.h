// The numbering tests' database: the demo shop, with helpers that replace a voucher type's
// booklets, add entries, cost-centre rows and settings, and read a booklet's counter.
#pragma once
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "voucher/VoucherFixture.h"
#include <QStringList>

namespace numeraciontest {

class NumeracionTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ast::gTalonario = 0;
    }

    static QString Cod(const QString& tc) { return "'" + UtilTexto().Rellena(tc, 4) + "'"; }

    // A booklet of the type: "COLUMN=value" pairs separated by ", " (values as SQL literals).
    // The type's booklets of the demo go the first time the type gets one.
    void Talonario(const QString& tc, int talonario, const QString& pares, const QString& tabla = "V_TA_CPTE") {
        if (!tipos.contains(tabla + tc)) {
            Sql("DELETE FROM " + tabla + " WHERE CODIGO = " + Cod(tc));
            tipos << tabla + tc;
        }
        QStringList columnas{"CODIGO", "TALONARIO"}, valores{Cod(tc), QString::number(talonario)};
        for (const QString& par : pares.split(", ", Qt::SkipEmptyParts)) {
            const auto igual = par.indexOf('=');
            columnas << par.left(igual).trimmed();
            valores << par.mid(igual + 1).trimmed();
        }
        Sql("INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
    }

    // One entry line of a voucher key.
    static void Asiento(const QString& tc, const QString& suc, const QString& numero, const QString& letra, int mes,
                        int nro, const QString& tipoReg = "VTAS", int periodo = 2024, const QString& cuenta = "1.1.01") {
        static int secuencia = 0;
        Sql(QString("INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, Periodo, TC, Sucursal, "
                    "Numero, Letra, Tipo_Reg) VALUES (%1, %2, '%3', %4, %5, %6, '%7', '%8', '%9', '%10')")
                .arg(mes).arg(nro).arg(cuenta).arg(++secuencia).arg(periodo)
                .arg(Cod(tc), suc, numero, letra, tipoReg));
    }

    static void CentroCosto(int mes, int nro, const QString& tipoReg = "VTAS", int periodo = 2024) {
        Sql(QString("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, "
                    "TIPO_REG) VALUES (%1, %2, %3, '1.1.01', 1, '   1', '%4')")
                .arg(periodo).arg(mes).arg(nro).arg(tipoReg));
    }

    // The first column of the first row (empty when none).
    static QString Valor(const QString& consulta) { return testdb::Valor(ModGlobal::gDB.Get(), consulta).toString(); }

    QStringList tipos;
};

}  // namespace numeraciontest
