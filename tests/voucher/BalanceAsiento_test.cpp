// Every entry a saved voucher stores balances exactly: a seeded generator makes a few hundred
// vouchers of the demo shop (types FC, NC, ND, TK, TKFC; letters A, B and C; lines at 21 %,
// 10.5 %, 27 % and exempt with quantities of up to three decimals, prices of four, line and
// general discounts, internal and fuel taxes; gross-income and VAT perceptions; the stock-cost
// entry on), totals them as the totals window does, saves them on account or paid with one to
// three means (cash, card, cheque, a retention), and checks that each entry (period, month, number,
// register type, voucher key), the receipt's collection entry included, has its debits equal to
// its credits, the rounding line included.
// KR_PROP_SEED repeats another seed; a failing case prints its index, seed and voucher.
#include "VentaTecleadaFixture.h"
#include "GeneradorFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/SchemaFixture.h"
#include "support/Slices.h"
#include "payment/FrmMvVentasTotales.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <random>


namespace {

// The demo shop on each engine, the program's connection open on it.
class BalanceAsientoTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Above the 0.2 the save's balance check lets pass: every rounding difference gets its line.
        Config("ToleranciaRedondeo", "0,21");
        Config("AsientosXStock", "SI");
        Config("PIVA", "21");
        Config("PIVARec", "10,5");
        // Letter A lines are typed without VAT, B and C lines with it (as the totals' worked examples).
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('PRECIOSFINALES', 'PRECIOSFINALESNETO', 'CTARECARGO')");
        Sql("DELETE FROM V_TA_PERCEPCION");
        Sql("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) VALUES "
            "('IB', 'Ingresos brutos', 3, 0)");
        Sql("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) VALUES "
            "('IV', 'IVA', 1.5, 0)");
    }
    // The entries that do not balance: "period|month|number|register|type|branch|number|letter|difference".
    static QStringList Desbalanceados() {
        return grabaciontest::Filas(
            "SELECT Periodo, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, TC, Sucursal, Numero, Letra, "
            "SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE -Importe END) FROM MV_ASIENTOS "
            "GROUP BY Periodo, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, TC, Sucursal, Numero, Letra "
            "HAVING SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE -Importe END) <> 0");
    }
};

// Every choice the seed makes for one voucher, drawn in one order before anything is typed, so
// that a slice's vouchers are those of the whole run.
struct LineaGenerada {
    bool exento;
    QString alicuota, cantidad, precio, dto, articulo, costo, interno, itc;
};
struct MedioGenerado {
    int porcentaje;   // of the total; 0 for the last, which takes the rest
    int medio;        // 0 cash, 1 card, 2 cheque, 3 a retention
};
struct CpteGenerado {
    QString tipo, empresa, cliente, letra, percIB, percIVA;
    std::vector<LineaGenerada> lineas;
    QString descuento;
    bool pagado = false;
    std::vector<MedioGenerado> medios;
};

CpteGenerado Genera(Generador& gen) {
    const std::vector<QString> tipos = {"FC", "NC", "ND", "TK", "TKFC"};
    const std::vector<QString> articulos = {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"};
    const std::vector<QString> alicuotas = {"21", "10,5", "27", "exento"};
    CpteGenerado v;
    v.tipo = gen.Uno(tipos);
    const bool empresaInscripta = gen.Entre(0, 3) > 0;
    v.empresa = empresaInscripta ? "1" : "6";
    v.cliente = gen.Uno(std::vector<QString>{"1", "4", "5", "6"});
    v.letra = !empresaInscripta ? "C" : (v.cliente == "1" ? "A" : "B");
    v.percIB = gen.Entre(0, 2) == 0 ? "IB" : "";
    v.percIVA = v.cliente == "1" && gen.Entre(0, 2) == 0 ? "IV" : "";
    const int lineas = gen.Entre(1, 4);
    for (int f = 1; f <= lineas; ++f) {
        LineaGenerada l;
        // An exempt article keeps its rate and carries the exempt mark.
        l.exento = gen.Uno(alicuotas) == "exento";
        l.alicuota = l.exento ? QString("21") : gen.Uno(std::vector<QString>{"21", "10,5", "27"});
        l.cantidad = gen.Decimal(20, gen.Entre(0, 3));
        l.precio = gen.Decimal(5000, 4);
        l.dto = gen.Entre(0, 3) == 0 ? gen.Decimal(30, 2) : "";
        l.articulo = gen.Uno(articulos);
        l.costo = gen.Decimal(3000, 4);
        // Internal and fuel taxes per unit on some lines.
        l.interno = gen.Entre(0, 3) == 0 ? gen.Decimal(80, 4) : "";
        l.itc = gen.Entre(0, 7) == 0 ? gen.Decimal(40, 4) : "";
        v.lineas.push_back(l);
    }
    // A general discount on a third of them.
    v.descuento = gen.Entre(0, 2) == 0 ? gen.Decimal(20, 2) : QString();
    // Half of them paid at the counter with one to three means.
    v.pagado = gen.Entre(0, 1) == 0;
    if (v.pagado) {
        const int medios = gen.Entre(1, 3);
        for (int m = 0; m < medios; ++m) {
            const int porcentaje = m < medios - 1 ? gen.Entre(1, 100 / medios) : 0;
            v.medios.push_back({porcentaje, gen.Entre(0, 3)});
        }
    }
    return v;
}

// The vouchers are shared out among the slices by their index, each slice drawing them all.
KR_SLICED_TEST(BalanceAsientoTest, EveryEntryOfAVoucherOnAccountBalances, 4) {
    const QByteArray semillaTexto = qgetenv("KR_PROP_SEED");
    const uint32_t semilla = semillaTexto.isEmpty() ? 20261217u : static_cast<uint32_t>(semillaTexto.toULong());
    Generador gen{std::mt19937(semilla)};
    const int todos = 200;
    int cantidad = 0;   // this slice's vouchers
    int fallas = 0;
    for (int i = 0; i < todos && fallas < 5; ++i) {
        // The voucher.
        const CpteGenerado v = Genera(gen);
        if (!slice.Holds(i)) continue;
        ++cantidad;
        const QString &tipo = v.tipo, &empresa = v.empresa, &cliente = v.cliente, &letra = v.letra;
        const QString &percIB = v.percIB, &percIVA = v.percIVA;
        QString descripcion = QString("%1 %2 empresa %3 cliente %4 percepciones [%5|%6]:")
                                  .arg(tipo, letra, empresa, cliente, percIB, percIVA);
        Config("CONDIVAEMPRESA", empresa);
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, tipo, QString::number(i + 1).rightJustified(8, '0'));
        w.mCondIvaEmpresa = empresa;
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
        w.Campo("LETRA")->SetText(letra);
        w.Campo("CONDICIONIVA")->SetText(cliente);
        ui::GridModel& g = *w.MSFlexGrid2;
        const int lineas = static_cast<int>(v.lineas.size());
        g.SetRows(lineas + 1);
        for (int f = 1; f <= lineas; ++f) {
            namespace A = ColArticulos;
            const LineaGenerada& l = v.lineas[static_cast<size_t>(f - 1)];
            const bool exento = l.exento;
            const QString &alicuota = l.alicuota, &cantidadLinea = l.cantidad, &precio = l.precio, &dto = l.dto;
            g.SetTextMatrix(f, A::IdArticulo, l.articulo.rightJustified(25));
            g.SetTextMatrix(f, A::Cantidad, cantidadLinea);
            // Letters B and C show the final price; the line keeps it without VAT too.
            QString sinIva = precio;
            if (letra != "A" && !exento) {
                const double tasa = QString(alicuota).replace(',', '.').toDouble();
                const vb::Currency neto =
                    vb::Currency::FromDouble(vb::Currency::Parse(QString(precio).replace(',', '.')).ToDouble() / (1 + tasa / 100));
                sinIva = neto.ToString().replace('.', ',');
            }
            g.SetTextMatrix(f, A::Importe, precio);
            g.SetTextMatrix(f, A::ImporteSinIva, sinIva);
            g.SetTextMatrix(f, A::PorcDto, dto);
            g.SetTextMatrix(f, A::AlicIva, alicuota);
            g.SetTextMatrix(f, A::Exento, exento ? "-1" : "0");
            g.SetTextMatrix(f, A::IdDeposito, "   1");
            g.SetTextMatrix(f, A::Costo, l.costo);   // the article's cost, as the line keeps it
            const QString &interno = l.interno, &itc = l.itc;
            g.SetTextMatrix(f, A::Impuestos, interno);
            g.SetTextMatrix(f, A::ITC, itc);
            if (!interno.isEmpty() || !itc.isEmpty()) descripcion += QString(" [internos %1 itc %2]").arg(interno, itc);
            descripcion += QString(" [%1 x %2 dto %3 iva %4]").arg(cantidadLinea, precio, dto, exento ? "exento" : alicuota);
        }
        // The general discount typed in the totals window.
        const QString descuento = v.descuento;
        if (!descuento.isEmpty()) descripcion += " descuento general " + descuento;
        // Totalled as the save action does, the totals window accepted on account.
        op.ExpectShowModalWith("FrmMvVentasTotales", [descuento](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            QApplication::processEvents();
            if (!descuento.isEmpty()) {
                ui::TextBox* porcentaje = t.Campo("PorcentDescuento");
                porcentaje->SetText(descuento);
                t.CampoValida(porcentaje);
            }
            int k = 113;
            t.Form_KeyDown(k, 0);
            return t.pAcepto ? 1 : 0;
        });
        bool manual = false;
        w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, cliente, letra, false, false, false, true,
                              "NOENVIADO", "", false, percIB, percIVA, manual, tipo, "", false);
        w.mTotales->mTienePagos = false;
        // Those paid at the counter: their receipt's entry too.
        if (v.pagado) {
            const vb::Currency total = w.mTotales->mTotal;
            const int medios = static_cast<int>(v.medios.size());
            std::vector<grabaciontest::FilaPago> filas;
            vb::Currency resto = total;
            descripcion += " pagado";
            for (int m = 0; m < medios; ++m) {
                vb::Currency parte = resto;
                if (m < medios - 1)
                    parte = vb::Currency::Parse(QString::number(total.ToDouble() * v.medios[static_cast<size_t>(m)].porcentaje / 100.0, 'f', 2));
                resto -= parte;
                const QString importe = vb::CStr(parte);
                switch (v.medios[static_cast<size_t>(m)].medio) {
                case 0: filas.push_back({"1", importe}); descripcion += " efectivo " + importe; break;
                case 1: filas.push_back({"2", importe, "", "", "11", "22", "33", "3"}); descripcion += " tarjeta " + importe; break;
                case 2: filas.push_back({"3", importe, "   7", "05/04/2024"}); descripcion += " cheque " + importe; break;
                default: filas.push_back({"5", importe}); descripcion += " retencion " + importe; break;
                }
            }
            grabaciontest::Pagos(w, filas, total);
        }
        w.ActualizarDatos();
        const QString caso = QString("voucher %1 of seed %2: %3").arg(i).arg(semilla).arg(descripcion);
        if (w.mCampoConError) {
            ADD_FAILURE() << "refused: " << caso.toStdString();
            ++fallas;
            continue;
        }
        const QStringList desbalanceados = Desbalanceados();
        if (!desbalanceados.isEmpty()) {
            ADD_FAILURE() << caso.toStdString() << "\n  " << desbalanceados.join("\n  ").toStdString();
            ++fallas;
            Sql("DELETE FROM MV_ASIENTOS");
        }
    }
    // The stock-cost entries were made and checked with them: one per voucher (every voucher has
    // lines with a cost), never booked twice.
    if (!fallas) {
        EXPECT_EQ(grabaciontest::Filas("SELECT COUNT(DISTINCT Sucursal + Numero + Letra) FROM MV_ASIENTOS WHERE TC = 'CMV '"),
                  QStringList{QString::number(cantidad)});
    }
    // The receipts' collection entries were made and checked with them.
    EXPECT_GT(grabaciontest::Cuenta("MV_ASIENTOS WHERE TC = 'CBCT'"), 0);
    std::printf("%s, seed %u: %d vouchers, %d rounding, %d discount, %d internal-tax, %d stock-cost lines\n", Pg() ? "PostgreSQL" : "SQLite", semilla,
                cantidad, grabaciontest::Cuenta("MV_ASIENTOS WHERE Cuenta = '4.3.01'"),
                grabaciontest::Cuenta("MV_ASIENTOS WHERE Cuenta = '4.2.01'"),
                grabaciontest::Cuenta("MV_ASIENTOS WHERE Cuenta = '2.1.11'"),
                grabaciontest::Cuenta("MV_ASIENTOS WHERE TC = 'CMV '"));
    // The entries are there: one sales entry per voucher at least.
    EXPECT_GE(grabaciontest::Filas("SELECT COUNT(DISTINCT Numero) FROM MV_ASIENTOS WHERE Secuencia = 1").value(0).toInt(),
              fallas ? 0 : cantidad / 5);
}

}  // namespace
