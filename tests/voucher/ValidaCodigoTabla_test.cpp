// Header code validation on the demo shop's tables: the description as tooltip, the three
// refusal messages, the sale condition's side, the purchase reasons of the supplier-debit modes,
// the Tag in another letter case and a code with an apostrophe.
#include "VoucherFixture.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include <functional>

// Calls ValidaCodigoTabla directly on a bare window and reads back what it leaves in its
// arguments. One table-driven test puts the window in a mode, passes a field, a code and a Tag,
// and compares the error flag, the message and the box's tooltip. A second test takes the one
// outcome that comes as an exception. The recordset is handed in by the caller, so each test
// closes it itself.
class ValidaCodigoTablaTest : public vouchertest::VoucherDbTest {};

TEST_F(ValidaCodigoTablaTest, Casos) {
    // Keys are stored right-aligned in four characters, while the cases pass the bare digit, so an
    // accepted "7" also shows that the lookup copes with the padding. Condition 7 is marked 'C' so
    // that it separates the purchase side from the sale side.
    Sql("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, DTOMAXIMO, PORCRECARGO, "
        "HABILITADOPARA) VALUES ('   7', 'Solo compras', 0, 0, 0, 'C')\n"
        "INSERT INTO V_TA_MOTIVOCPRA (IDMOTIVOCPRA, DESCRIPCION) VALUES ('   3', 'Diferencia de precio')");
    struct Caso {
        const char* nombre;
        const char* campo;  // data field
        const char* codigo;
        const char* tag;
        std::function<void(FrmMvVentas&)> modo;
        bool error;
        const char* mensaje;
        const char* tooltip;
    };
    const auto cliente = [](FrmMvVentas&) {};
    const auto proveedor = [](FrmMvVentas& w) { w.mCuentaEsProveedor = true; };
    const auto comodato = [](FrmMvVentas& w) { w.mModoComodato = true; };
    const auto debitos = [](FrmMvVentas& w) { w.mDebitosProveedores = true; };
    // The messages are compared whole: they repeat the Tag in the letter case it was passed in,
    // and the purchase reason's text has two blanks before "no existe". An empty code is refused
    // for the sale condition but accepted for a province or a reason, with an empty tooltip.
    const Caso casos[] = {
        {"condición de venta", "IDCOND_CPRA_VTA", "1", "V_TA_CPRA_VTA", cliente, false, "", "Contado"},
        {"condición vacía", "IDCOND_CPRA_VTA", "", "V_TA_CPRA_VTA", cliente, true,
         "El campo Seleccionado para la Tabla V_TA_CPRA_VTA no existe", ""},
        {"solo compras en un cliente", "IDCOND_CPRA_VTA", "7", "V_TA_Cpra_Vta", cliente, true,
         "El campo Seleccionado para la Tabla V_TA_Cpra_Vta no existe", ""},
        {"solo compras en un proveedor", "IDCOND_CPRA_VTA", "7", "V_TA_CPRA_VTA", proveedor, false, "", "Solo compras"},
        {"solo compras en comodato", "IDCOND_CPRA_VTA", "7", "V_TA_CPRA_VTA", comodato, false, "", "Solo compras"},
        {"venta en un proveedor", "IDCOND_CPRA_VTA", "1", "V_TA_CPRA_VTA", proveedor, true,
         "El campo Seleccionado para la Tabla V_TA_CPRA_VTA no existe", ""},
        {"provincia", "IDPROVINCIA", "4", "ta_estados", cliente, false, "", "Córdoba"},
        {"provincia vacía", "IDPROVINCIA", " ", "TA_ESTADOS", cliente, false, "", ""},
        {"provincia inexistente", "IDPROVINCIA", "99", "TA_ESTADOS", cliente, true,
         "El Código informado para el Campo: IDPROVINCIA no existe", ""},
        {"condición de IVA", "CONDICIONIVA", "3", "TA_CONDIVA", cliente, false, "", "Consumidor Final"},
        {"depósito de la línea", "IdDepositoArt", "1", "V_TA_DEPOSITO", cliente, false, "", "Depósito Central"},
        {"motivo de venta", "IdMotivoVta", "1", "V_TA_MOTIVOVTA", cliente, false, "", "Venta general"},
        {"motivo de compra en débitos", "IdMotivoVta", "3", "V_TA_MOTIVOVTA", debitos, false, "",
         "Diferencia de precio"},
        {"motivo de venta en débitos", "IdMotivoVta", "7", "v_ta_motivovta", debitos, true,
         "El Código informado para el Campo: IdMotivoCpra  no existe", ""},
        {"motivo vacío en débitos", "IdMotivoVta", "", "V_TA_MOTIVOVTA", debitos, false, "", ""},
        {"apóstrofo", "IdVendedor", "1' OR '1'='1", "V_TA_VENDEDORES", cliente, true,
         "El Código informado para el Campo: IdVendedor no existe", ""},
        {"apóstrofo en la condición", "IDCOND_CPRA_VTA", "1' OR '1'='1", "V_TA_CPRA_VTA", cliente, true,
         "El campo Seleccionado para la Tabla V_TA_CPRA_VTA no existe", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        c.modo(w);
        ui::TextBox* caja = w.txtEdit2;
        // Starting from a non-empty tooltip proves that a refused or empty code clears the old
        // description.
        caja->setToolTip("anterior");
        QString campo = QString::fromUtf8(c.campo);
        QString codigo = QString::fromUtf8(c.codigo);
        QString tag = QString::fromUtf8(c.tag);
        vb::Variant error;
        QString mensaje;
        ado::Recordset rs;
        w.ValidaCodigoTabla(campo, codigo, tag, error, mensaje, caja, rs);
        // An unset Variant and one holding false both count as no error, so isValid is asked
        // before toBool.
        EXPECT_EQ(error.isValid() && error.toBool(), c.error);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(caja->toolTip(), QString::fromUtf8(c.tooltip));
        ModGlobal::gDB->CierraRecordset(rs);
    }
}

// Seller 1 exists, so the lookup gets past the not-found refusal that the apostrophe case meets on
// this same table, and then throws. The caller must be ready for VbError here, because the error
// argument stays unset.
TEST_F(ValidaCodigoTablaTest, UnaTablaSinDescripcionEsUnError) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    QString campo = "IdVendedor", codigo = "1", tag = "V_TA_VENDEDORES";
    vb::Variant error;
    QString mensaje;
    ado::Recordset rs;
    EXPECT_THROW(w.ValidaCodigoTabla(campo, codigo, tag, error, mensaje, w.txtEdit2, rs), vb::VbError);
    EXPECT_FALSE(error.isValid());
    ModGlobal::gDB->CierraRecordset(rs);
}
