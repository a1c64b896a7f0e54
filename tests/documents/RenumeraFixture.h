// The voucher move's fixture on the demo shop, on each engine: stored vouchers at point of sale
// 0099 with everything that hangs from them, the rows a key holds in every table the move
// touches, and a snapshot of those tables.
#pragma once
#include "common/UtilTexto.h"
#include "documents/RenumeraCpte.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QCryptographicHash>

namespace renumeratest {

// The tables a move writes, with the columns that name a sales voucher's key.
inline const QStringList& TablasCpte() {
    static const QStringList t = {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_STOCK"};
    return t;
}

class RenumeraTest : public DemoEngineTest {
protected:
    static QStringList Filas(const QString& sql) { return testdb::Filas(ModGlobal::gDB.Get(), sql); }
    static long Cuenta(const QString& sql) { return testdb::Cuenta(ModGlobal::gDB.Get(), sql); }

    // A sales voucher of the type with two article lines, a task, an "OC" and another
    // observation, two stock rows, an application in each direction and an entry of lines 1, 2
    // and 4 (entry number 40, August 2025, register VTAS, VAT-book type "V").
    static void SiembraVenta(const QString& tc, const QString& numero, const QString& letra, int anulada = 0) {
        const QString id = "0099" + numero + letra;
        const QString k = "'" + tc + "', '" + id + "', 0";
        QString s;
        s += "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, FECHA, ANULADA, CUENTA) "
             "VALUES (" + k + ", '0099', '" + numero + "', '" + letra + "', '20250815', " + QString::number(anulada) +
             ", '1')\r\n";
        for (int i = 1; i <= 2; ++i)
            s += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                         "Cantidad) VALUES (%1, '%2', %3, %4)\r\n")
                     .arg(k, QString("100%1").arg(i).rightJustified(25), QString::number(i), QString::number(i * 2));
        s += "INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia) VALUES (" + k +
             ", '   1', 1)\r\n";
        s += "INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion) VALUES (" + k +
             ", 'OC', 'orden 12')\r\n";
        s += "INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion) VALUES (" + k +
             ", 'FL', 'flete')\r\n";
        for (int i = 1; i <= 2; ++i)
            s += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Fecha, "
                         "Cantidad) VALUES (%1, %2, '%3', '20250815', -%2)\r\n")
                     .arg(k, QString::number(i), QString("100%1").arg(i).rightJustified(25));
        s += "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
             "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('1', '" + tc + "', '0099', '" +
             numero + "', '" + letra + "', '" + id + "', 'RM', '0001', '00000777', 'R', '000100000777R', 10)\r\n";
        s += "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
             "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('1', 'CBCT', '0001', '00000888', "
             "'X', '000100000888X', '" + tc + "', '0099', '" + numero + "', '" + letra + "', '" + id + "', 10)\r\n";
        s += Asiento(tc, "0099", numero, letra, 40, {1, 2, 4});
        Sql(s);
    }
    // Entry lines of a key (Fecha 15/08/2025, period 2025, register VTAS unless given).
    static QString Asiento(const QString& tc, const QString& suc, const QString& numero, const QString& letra,
                           int asiento, std::initializer_list<int> secuencias, const QString& tipoReg = "VTAS") {
        QString s;
        for (int sec : secuencias)
            s += QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
                         "[Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, LIVA_TIPO) VALUES "
                         "('20250815', 8, %1, '%2', %3, '%4', 10, 2025, '%5', '%6', '%7', '%8', '%9', 'V')\r\n")
                     .arg(asiento)
                     .arg(sec == 1 ? "1" : "4.1.01")
                     .arg(sec)
                     .arg(sec == 1 ? "D" : "H")
                     .arg(UtilTexto().Rellena(tc, 4), suc, numero, letra, tipoReg);
        return s;
    }
    // The rows a key holds, table by table ("table:count").
    static QStringList FilasDeClave(const QString& tc, const QString& id) {
        QStringList out;
        for (const QString& t : TablasCpte())
            out << t + ":" +
                       QString::number(Cuenta("SELECT COUNT(*) FROM " + t + " WHERE TC = '" + tc +
                                              "' AND IdComprobante = '" + id + "'"));
        out << "MV_APLICACION:" +
                   QString::number(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE (TC = '" + tc +
                                          "' AND IDCOMPROBANTE = '" + id + "' AND SUCURSAL = '" + id.left(4) +
                                          "') OR (TCO_ORIGEN = '" + tc + "' AND IDCOMPROBANTE_ORIGEN = '" + id +
                                          "' AND NUMERO_ORIGEN = '" + id.mid(4, 8) + "')"));
        out << "MV_ASIENTOS:" + QString::number(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = '" + tc +
                                                        "' AND Sucursal = '" + id.left(4) + "' AND Numero = '" +
                                                        id.mid(4, 8) + "' AND Letra = '" + id.right(1) + "'"));
        return out;
    }
    // A checksum of every table the move touches.
    static QStringList Instantanea() {
        QStringList out;
        for (const QString& t : TablasCpte() + QStringList{"C_MV_CPTE", "C_MV_CPTEINSUMOS", "C_MV_CPTETAREAS",
                                                            "C_MV_CPTE_OBSERV", "MV_APLICACION", "MV_ASIENTOS"}) {
            QStringList filas = Filas("SELECT * FROM " + t);
            filas.sort();
            out << t + ":" + QCryptographicHash::hash(filas.join("\n").toUtf8(), QCryptographicHash::Sha1).toHex();
        }
        return out;
    }
    static int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }
};

}  // namespace renumeratest
