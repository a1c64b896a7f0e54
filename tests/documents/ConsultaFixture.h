// The voucher query window on the demo shop of each engine with its vouchers taken away, so that
// every list shows only the rows a test writes; and the readings of a list the tests compare.
#pragma once
#include "common/ModGlobal_Servidor.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmConsComprobantes.h"
#include "support/DemoEngineFixture.h"
#include <QLineEdit>
#include <initializer_list>
#include <utility>

class ConsultaTest : public DemoEngineTest {
protected:
    using Columnas = std::initializer_list<std::pair<const char*, QString>>;

    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Sql("DELETE FROM V_MV_CPTEINSUMOS\nDELETE FROM V_MV_CPTETAREAS\nDELETE FROM V_MV_CPTE\nDELETE FROM C_MV_CPTE\n"
            "DELETE FROM MV_APLICACION\nDELETE FROM V_MV_STOCK\nDELETE FROM MV_ASIENTOS");
    }

    // A date `dias` days before the server's today, as a literal.
    static QString DiasAtras(int dias) {
        return ModGlobal::gDB->SQLValue(vb::Variant(ModGlobal::FechaHoraServidor().date().addDays(-dias)), "'");
    }
    // One row of `tabla` with the columns given (values already written as SQL).
    static void Fila(const char* tabla, Columnas columnas) {
        QStringList nombres, valores;
        for (const auto& [c, v] : columnas) {
            nombres << c;
            valores << v;
        }
        Sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, nombres.join(", "), valores.join(", ")));
    }
    // A voucher of V_MV_CPTE (or C_MV_CPTE) dated 15/01/2025 unless `mas` says otherwise.
    static void Vale(const char* tc, const char* id, const char* cuenta, const char* nombre, Columnas mas = {},
                     const char* tabla = "V_MV_CPTE", int complemento = 0) {
        QStringList nombres = {"TC", "IdComprobante", "IdComplemento", "Cuenta", "Nombre", "Importe", "Fecha"};
        QStringList valores = {ModGlobal::LiteralSQL(tc), ModGlobal::LiteralSQL(id), QString::number(complemento),
                               ModGlobal::LiteralSQL(cuenta), ModGlobal::LiteralSQL(nombre), "100", "'20250115'"};
        for (const auto& [c, v] : mas) {
            const qsizetype k = nombres.indexOf(QString(c), 0);
            if (k >= 0) {
                valores[k] = v;
            } else {
                nombres << c;
                valores << v;
            }
        }
        Sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, nombres.join(", "), valores.join(", ")));
    }
    // A line of article 1001 of a voucher, `cantidad` units.
    static void Linea(const char* tc, const char* id, const char* cantidad, int secuencia = 1) {
        Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, "
                    "CANTIDADAFACTURAR) VALUES ('%1', '%2', 0, '                     1001', %3, %4, %4)")
                .arg(tc, id, QString::number(secuencia), cantidad));
    }

    // The list's column `columna` (1-based, as LookupList numbers them), row after row.
    static QString Columna(const FrmConsComprobantes& d, int columna = 2) {
        QStringList c;
        for (int i = 1; i <= d.ListView1().Count(); ++i) c << d.ListView1().Cell(i, columna);
        return c.join(',');
    }
    // A row's cells and its image tag, joined by " | ".
    static QString Celdas(const LookupList& l, int fila) {
        QStringList c;
        for (int k = 1; k <= l.ColumnCount(); ++k) c << l.Cell(fila, k);
        return c.join(" | ") + " [" + l.At(fila).Icon + "]";
    }
};
