// The validator's code lookup on the demo shop: the table and text of the grid editor and of a
// header box, the untrimmed text it leaves, the tooltip, a blank code by table, and the caller
// that keeps going after a code that does not exist.
#include "ValidadorFixture.h"
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "cpte/ColumnasGrillas.h"

using vouchertest::ValidadorTest;

namespace {

class VentanaLookUp : public FrmMvVentas {
public:
    using FrmMvVentas::LookUpCode;
};

}  // namespace

TEST_F(ValidadorTest, LookUpCode) {
    struct Caso {
        const char* nombre;
        bool editor;           // the article grid's deposit cell (else the header box of `campo`)
        const char* campo;
        const char* texto;
        bool falla;
        const char* mensaje;
        const char* tooltip;
        bool fila;             // RsTabla stands on a row
    } casos[] = {
        {"depósito de la línea", true, "IdDepositoArt", "1", false, "", "Depósito Central", true},
        {"depósito de la línea vacío", true, "IdDepositoArt", "", false, "", "", false},
        {"depósito de la línea inexistente", true, "IdDepositoArt", "9", true,
         "El Código informado para el Campo: IdDepositoArt no existe", "", false},
        {"depósito del encabezado, blanco al final", false, "IDDEPOSITO", "1 ", false, "", "Depósito Central", true},
        {"depósito del encabezado vacío", false, "IDDEPOSITO", "", false, "", "", false},
        {"condición de venta vacía", false, "IDCOND_CPRA_VTA", "", true,
         "El campo Seleccionado para la Tabla V_TA_Cpra_Vta no existe", "", false},
        {"condición de venta", false, "IDCOND_CPRA_VTA", "2", false, "", "Cuenta corriente 30 días", true},
    };
    for (const Caso& k : casos) {
        for (bool salir : {true, false}) {
            SCOPED_TRACE(std::string(k.nombre) + (salir ? "" : ", sigue tras fallar"));
            testenv::GtestOperator op;
            VentanaLookUp w;
            Prepara(w);
            ui::TextBox* caja = nullptr;
            if (k.editor) {
                w.MSFlexGrid2->SetCol(ColArticulos::IdDeposito);
                w.mCmnCptes->TextPropiedades(*w.txtEdit2, ColArticulos::IdDeposito);
                caja = w.txtEdit2;
            } else {
                caja = w.Campo(k.campo);
            }
            ASSERT_NE(caja, nullptr);
            caja->SetText(QString::fromUtf8(k.texto));
            caja->setToolTip("anterior");
            ValidacionContexto c;
            c.Texto = caja;
            c.Campo = QString::fromUtf8(k.campo);
            c.Valor = c.Campo;   // what the section had; the lookup takes the box's own text
            w.mTag = "otra";
            bool salio = false;
            try {
                w.LookUpCode(c, salir);
            } catch (const FinValidacion& fin) {
                salio = true;
                EXPECT_EQ(fin.modo, FinValidacion::Salir);
            }
            EXPECT_EQ(salio, k.falla && salir);
            EXPECT_EQ(w.mCampoConError, k.falla);
            EXPECT_EQ(c.Mensaje, QString::fromUtf8(k.mensaje));
            EXPECT_EQ(c.Valor, QString::fromUtf8(k.texto));
            EXPECT_EQ(w.mTag, caja->Tag());
            EXPECT_EQ(caja->toolTip(), QString::fromUtf8(k.tooltip));
            ASSERT_TRUE(c.RsTabla);
            EXPECT_EQ(c.RsTabla->State() != 0 && !c.RsTabla->EOF_(), k.fila);
            EXPECT_TRUE(op.Seen().empty());   // the lookup itself shows nothing
        }
    }
}

TEST_F(ValidadorTest, LookUpCodeDeOtroCampoDelEncabezado) {
    // The account box being validated looks the deposit box up: its table and text, the tooltip on
    // the box being validated.
    testenv::GtestOperator op;
    VentanaLookUp w;
    Prepara(w);
    w.Campo("IDDEPOSITO")->SetText("1");
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->SetText("11");
    ValidacionContexto c;
    c.Texto = cuenta;
    c.Campo = "IDDEPOSITO";
    w.mTag = cuenta->Tag();
    w.LookUpCode(c);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(w.mTag, "V_TA_DEPOSITO");
    EXPECT_EQ(c.Valor, "1");
    EXPECT_EQ(cuenta->toolTip(), "Depósito Central");
}
