// The demo shop for the stock posting tests: article grids built line by line as the voucher
// window fills them, the posting in the statement mode with the save's arguments, and the batch
// run in one transaction.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "platform/vb/Conversions.h"
#include "platform/ui/GridModel.h"
#include "stock/CmnCptesStock.h"
#include "stock/Stock.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <QRegularExpression>
#include <functional>
#include <vector>

namespace posteotest {

namespace A = ColArticulos;

using Celdas = std::vector<std::pair<int, QString>>;

// A sale line as the voucher window leaves it: unit UN (also its base unit), quantity also in the
// base unit, deposit 1, the price, cost and VAT rate 21.
inline Celdas Linea(const QString& articulo, const QString& descripcion, double cantidad, double costo) {
    const QString q = vb::CStr(vb::Variant(cantidad));
    return {{A::IdArticulo, articulo}, {A::Descripcion, descripcion}, {A::IdUnidad, "UN"}, {A::IdDeposito, "1"},
            {A::Cantidad, q}, {A::Coeficiente, "1"}, {A::Importe, "100"}, {A::ImporteSinIva, "82,6446"},
            {A::Costo, vb::CStr(vb::Variant(costo))}, {A::AlicIva, "21"}, {A::IdUnidadBase, "UN"},
            {A::CantidadBase, q}, {A::UdPr, "UN"}, {A::PideSerie, "0"}, {A::PideLote, "0"}, {A::Perecedero, "0"},
            {A::PideTalle, "0"}};
}

inline void Grilla(ui::GridModel& g, const std::vector<Celdas>& lineas) {
    g.setObjectName("MSFlexGrid2");
    g.SetCols(A::Columnas);
    g.SetRows(static_cast<int>(lineas.size()) + 1);
    for (size_t i = 0; i < lineas.size(); ++i)
        for (const auto& [c, v] : lineas[i]) g.SetTextMatrix(static_cast<int>(i) + 1, c, v);
}

// The arguments the voucher save passes, and what a case changes of them.
struct Argumentos {
    QString deposito = "1", destino, motivo = "1", tcOrigen, cpteOrigen, cuenta = "1", tecnico = "Null", lote;
    QString caja = "1";
    bool transferencia = false, sinDepositoDefault = false;
    int16_t lenDesc = 100;
    float secuenciaFija = 0;
    int16_t signoRemota = 0;
};

// The posting's arguments as the tests' sales pass them: deposit 1, motive 1, customer "1".
inline CmnCptesStock::DatosActualizaStock Datos(const QString& tc, const QString& numero) {
    CmnCptesStock::DatosActualizaStock d;
    d.TC = tc;
    d.SucNroLetra = numero;
    d.fecha = "17/12/2026";
    d.IdDeposito = "1";
    d.IdMotivoStock = "1";
    d.Cuenta = "1";
    d.IdVendedor = "   1";
    d.ArtMoneda = "   1";
    d.ArtCotizacion = vb::Currency::FromInt(1);
    return d;
}
// The stock-cost entry of a voucher of the tests (sale kind 99, branch 0001, letter A).
inline CmnCptesStock::DatosAsientoStock DatosAsiento(const QString& motivo, const QString& tc, const QString& numero,
                                                     int16_t tipo = 99, int32_t soloRegistro = 0) {
    CmnCptesStock::DatosAsientoStock d;
    d.eMotivoStock = motivo;
    d.TC = tc;
    d.Suc = "0001";
    d.Nro = numero;
    d.Letra = "A";
    d.fecha = "17/12/2026";
    d.TipoMov = tipo;
    d.SoloRegistro = soloRegistro;
    return d;
}

class PosteoTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gCaja = "1";
        ModGlobal::gUsaStkStockUDKG = false;
    }

    // The posting of the grid; true when HayError came back set.
    static bool Posta(ClsCmnCptes& cmn, ui::GridModel& g, const QString& tc, const QString& numero, QString& sql,
                      Argumentos a = {}) {
        ModGlobal::gCaja = a.caja;
        Config("DepositoDefault", a.sinDepositoDefault ? "" : "   1");
        cmn.gLenDesc = a.lenDesc;
        CmnCptesStock::DatosActualizaStock d = Datos(tc, numero);
        d.IdDeposito = a.deposito;
        d.IdDepositoDestino = a.destino;
        d.IdMotivoStock = a.motivo;
        d.TcOrigen = a.tcOrigen;
        d.ComprobanteOrigen = a.cpteOrigen;
        d.EsTransferencia = a.transferencia;
        d.Cuenta = a.cuenta;
        d.SqlTemp = sql;
        d.IdTecnico = a.tecnico;
        d.LoteFijo = a.lote;
        d.SignoRemota = a.signoRemota;
        d.SecuenciaFija = a.secuenciaFija;
        CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
        sql = d.SqlTemp;
        return d.HayError;
    }
    static bool Posta(ui::GridModel& g, const QString& tc, const QString& numero, QString& sql, Argumentos a = {}) {
        ClsCmnCptes cmn;
        return Posta(cmn, g, tc, numero, sql, a);
    }

    // Runs the collected statements as the save does: one batch inside a transaction.
    static void EnTransaccion(const QString& sql) {
        auto& cnn = ModGlobal::gDB->gCnn;
        ASSERT_FALSE(sql.trimmed().isEmpty());
        cnn.BeginTrans();
        cnn.Execute(sql);
        const int errores = cnn.ErrorsList().Count();
        EXPECT_EQ(errores, 0) << (errores ? cnn.ErrorsList().Item(0).Description.toStdString() : std::string()) << "\n"
                              << sql.toStdString();
        if (errores) {
            cnn.RollbackTrans();
            cnn.ErrorsList().Clear();
        } else {
            cnn.CommitTrans();
        }
    }

    // The rows of a query, trimmed fields joined by "|".
    static QStringList Filas(const QString& consulta) {
        QStringList filas;
        for (const QString& f : testdb::Filas(ModGlobal::gDB.Get(), consulta)) {
            QStringList campos;
            for (const QString& c : f.split('\t')) campos << Numero(c.trimmed());
            filas << campos.join('|');
        }
        return filas;
    }
    static QString Valor(const QString& consulta) {
        const QStringList f = Filas(consulta);
        return f.isEmpty() ? QString() : f.first();
    }

private:
    // A decimal read back without its trailing zeros ("-3.0000" gives "-3").
    static QString Numero(const QString& t) {
        static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
        if (t == QLatin1String("true")) return QStringLiteral("1");
        if (t == QLatin1String("false")) return QStringLiteral("0");
        if (!decimal.match(t).hasMatch()) return t;
        QString r = t;
        while (r.endsWith('0')) r.chop(1);
        if (r.endsWith('.')) r.chop(1);
        return r;
    }
};

}  // namespace posteotest
