// The sale condition and the coded header fields on the demo shop: the discount caps of the
// condition against the seller's, the surcharge with and without lines, the due-date label; a
// change of deposit carried into the lines; codes found or refused by their tables.
#include "MarcasVentana.h"
#include "ValidadorFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <optional>

using vouchertest::MarcaTotal;
using vouchertest::Repreciado;
using vouchertest::Totalizado;
using vouchertest::ValidadorTest;

namespace {

// The window as the program makes it.
using VentanaEncabezado = FrmMvVentas;

vb::Currency Monto(int n) { return vb::Currency::FromInt(n); }

class EncabezadoTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        Sql("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
            "HABILITADOPARA) VALUES ('  10', 'Diez', 0, 10, 0, 'VENTAS')\n"
            "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
            "HABILITADOPARA) VALUES ('  11', 'Cero', 0, 0, 0, 'VENTAS')\n"
            "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
            "HABILITADOPARA) VALUES ('  12', 'Sin tope', NULL, NULL, 0, 'VENTAS')\n"
            "INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
            "HABILITADOPARA) VALUES ('  13', 'Con recargo', NULL, NULL, 5, 'VENTAS')\n"
            "INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Depósito Norte', '   1')");
    }
    // Three article lines and an empty row, each line in deposit 1.
    static void TresLineas(FrmMvVentas& w) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(5);
        for (int fila = 1; fila <= 3; ++fila) {
            g.SetTextMatrix(fila, ColArticulos::IdArticulo, QStringLiteral("100") + QString::number(fila));
            g.SetTextMatrix(fila, ColArticulos::IdDeposito, QStringLiteral("1"));
        }
    }
};

}  // namespace

TEST_F(EncabezadoTest, TopesDeDescuentoDeLaCondicion) {
    struct Caso {
        const char* condicion;
        int vendedor;            // the seller's cap in its row
        bool revalidando;
        const char* maxDto;      // setting "MaxDto" (nullptr: as the demo has it, 20)
        int esperado;            // gMaxDto afterwards
        bool validaVendedor;     // the seller box was validated again (its row's cap read)
    } casos[] = {
        {"10", 15, false, nullptr, 10, true},
        {"10", 5, false, nullptr, 5, true},
        {"10", 0, false, nullptr, 10, true},
        {"11", 0, false, nullptr, 20, true},   // neither cap: the setting
        {"11", 5, false, nullptr, 0, true},
        {"12", 5, false, nullptr, 7, false},   // no cap of its own: nothing changes
        {"10", 0, true, "0", 10, true},        // revalidating: a zero or blank setting never lowers it
        {"10", 0, true, "", 10, true},
        {"10", 0, true, "4", 4, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.condicion) + " vendedor " + std::to_string(k.vendedor) +
                     (k.revalidando ? " revalidando" : ""));
        if (k.maxDto) Config("MaxDto", QLatin1String(k.maxDto));
        Sql("UPDATE V_TA_VENDEDORES SET DTO_MAXIMO = " + QString::number(k.vendedor) + " WHERE IDVENDEDOR = '   1'");
        testenv::GtestOperator op;
        VentanaEncabezado w;
        Prepara(w);
        w.Campo("IdVendedor")->SetText("1");
        w.mRevalidando = k.revalidando;
        ModGlobal::gMaxDto = Monto(7);
        ModGlobal::gDtoMaximoCondicion = Monto(3);
        ModGlobal::gDtoMaximoVendedor = Monto(99);  // only the seller's validation reads its row's cap
        EXPECT_TRUE(ValidaCaja(w, "IDCOND_CPRA_VTA", QLatin1String(k.condicion)));
        EXPECT_EQ(ModGlobal::gMaxDto, Monto(k.esperado));
        EXPECT_EQ(ModGlobal::gDtoMaximoVendedor, Monto(k.validaVendedor ? k.vendedor : 99));
        if (!k.validaVendedor) {
            EXPECT_EQ(ModGlobal::gDtoMaximoCondicion, Monto(3));
        }
        EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), QLatin1String(k.condicion));
        Config("MaxDto", "20");
    }
}

TEST_F(EncabezadoTest, RecargoYVencimientoDeLaCondicion) {
    // A changed surcharge reprices the lines after telling the operator; without lines it is only
    // written into its box.
    for (bool conLineas : {true, false}) {
        SCOPED_TRACE(conLineas ? "con líneas" : "sin líneas");
        testenv::GtestOperator op;
        if (conLineas)
            op.ExpectMsgBox(ui::vbOK, QStringLiteral("Atención, la condicion de venta seleccionada, tiene un recargo del "
                                                     "5%, el sistema recalculará los precios"));
        VentanaEncabezado w;
        // The sale's list and class, for the pass to price the lines from.
        PreparaVenta(w);
        if (conLineas) {
            TresLineas(w);
            w.MSFlexGrid2->SetRows(4);   // no empty line after them
        }
        MarcaTotal(w);
        EXPECT_TRUE(ValidaCaja(w, "IDCOND_CPRA_VTA", "13"));
        EXPECT_EQ(w.Campo("PorcRecargo")->Text(), "5");
        EXPECT_EQ(Totalizado(w), conLineas);
        EXPECT_EQ(Repreciado(w), conLineas);
        if (conLineas) {
            ASSERT_FALSE(op.Seen().empty());
            EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
            EXPECT_EQ(op.LastSeen().title, QStringLiteral("Atención"));
        }
    }
    // The due-date label: blank on a blank or invalid date, the date itself for a condition
    // without days.
    for (const char* fecha : {"", "31/02/2026", "17/12/2026"}) {
        SCOPED_TRACE(fecha);
        testenv::GtestOperator op;
        VentanaEncabezado w;
        Prepara(w);
        w.Campo("FECHA")->SetText(QLatin1String(fecha));
        EXPECT_TRUE(ValidaCaja(w, "IDCOND_CPRA_VTA", "12"));
        EXPECT_EQ(w.lblDescVencimiento->Caption(),
                  QLatin1String(fecha) == QLatin1String("17/12/2026") ? QStringLiteral("17/12/2026") : QStringLiteral(" /  /"));
    }
    // A condition that does not exist for the side of the voucher.
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("El campo Seleccionado para la Tabla V_TA_Cpra_Vta no existe"));
    VentanaEncabezado w;
    Prepara(w);
    EXPECT_FALSE(ValidaCaja(w, "IDCOND_CPRA_VTA", "99"));
}

TEST_F(EncabezadoTest, DepositoALasLineas) {
    struct Caso {
        const char* nombre;
        const char* anterior;    // deposit accepted before
        bool pideDeposito;       // "PideDepositoEnCptes" = "SI"
        const char* nuevo;
        const char* enLineas;    // column 6 of the three lines afterwards
    } casos[] = {
        {"cambio de 1 a 2", "1", false, "2", "2"},
        {"primer depósito de la ventana", "", false, "2", "1"},
        {"el mismo depósito", "1", false, "1", "1"},
        {"pide depósito en los comprobantes", "1", true, "2", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        VentanaEncabezado w;
        Prepara(w);
        TresLineas(w);
        w.mDepositoAnterior = QLatin1String(k.anterior);
        w.mPideDepositoEnCptes = k.pideDeposito;
        EXPECT_TRUE(ValidaCaja(w, "IDDEPOSITO", QLatin1String(k.nuevo)));
        for (int fila = 1; fila <= 3; ++fila)
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(fila, ColArticulos::IdDeposito), QLatin1String(k.enLineas));
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(4, ColArticulos::IdDeposito), "");
        EXPECT_EQ(w.mDepositoAnterior, QLatin1String(k.nuevo));
    }
    // A deposit that does not exist leaves the lines and the deposit accepted last alone.
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("El Código informado para el Campo: IDDEPOSITO no existe"));
    VentanaEncabezado w;
    Prepara(w);
    TresLineas(w);
    w.mDepositoAnterior = QStringLiteral("1");
    EXPECT_FALSE(ValidaCaja(w, "IDDEPOSITO", "9"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdDeposito), "1");
    EXPECT_EQ(w.mDepositoAnterior, "1");
}

TEST_F(EncabezadoTest, CodigosDelEncabezado) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensaje;     // nullptr: accepted
        const char* tooltip;     // the box's tool tip afterwards
    } casos[] = {
        {"DOCUMENTOTIPO", "", nullptr, ""},
        {"DOCUMENTOTIPO", "80", nullptr, "CUIT"},
        {"IDPROVINCIA", "4", nullptr, "Córdoba"},
        {"IDPROVINCIA", "", nullptr, ""},
        {"IDPROVINCIA", "99", "El Código informado para el Campo: IDPROVINCIA no existe", ""},
        {"IDPROVINCIA", "'; DROP TABLE TA_ESTADOS --", "El Código informado para el Campo: IDPROVINCIA no existe", ""},
        {"IdMotivoVta", "1", nullptr, "Venta general"},
        {"IdMotivoVta", "7", "El Código informado para el Campo: IdMotivoVta no existe", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " '" + k.texto + "'");
        testenv::GtestOperator op;
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        VentanaEncabezado w;
        Prepara(w);
        // A VAT condition the demo's motive 1 has imputation accounts for.
        w.Campo(QStringLiteral("CONDICIONIVA"))->SetText(QStringLiteral("1"));
        w.Campo(QLatin1String(k.campo))->setToolTip(QStringLiteral("anterior"));
        EXPECT_EQ(ValidaCaja(w, QLatin1String(k.campo), QString::fromUtf8(k.texto)), k.mensaje == nullptr);
        if (k.mensaje || *k.texto) {
            EXPECT_EQ(w.Campo(QLatin1String(k.campo))->toolTip(), QString::fromUtf8(k.tooltip));
        }
        if (k.mensaje) {
            EXPECT_EQ(op.LastSeen().prompt, QString::fromUtf8(k.mensaje));
        }
    }
    // The table the apostrophe text was looked up in is still there.
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM TA_ESTADOS");
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    EXPECT_GT(vb::CLng(rs.Fields(QStringLiteral("n")).Value), 0);
}
