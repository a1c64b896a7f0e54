// The checks of particular fields: an article outside the order being invoiced, the imputation
// accounts of the sale or purchase motive, the customer's bonds not yet invoiced, and the
// replenishment button of an order to the distribution centre.
#include "ValidadorFixture.h"
#include <QAction>

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;

TEST_F(ValidadorTest, ArticuloEnElPedido) {
    Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, Secuencia, IDARTICULO) "
        "VALUES ('NP  ', '000100000005X', 0, 1, '                     1001')");
    struct Caso {
        const char* articulo;
        const char* numero;
        int respuesta;   // 0: no question
        bool acepta;
    };
    for (const Caso& c : {Caso{"1001", "00000005", 0, true}, Caso{"  1001 ", "00000005", 0, true},
                          Caso{"1002", "00000005", ui::vbNo, false}, Caso{"1002", "00000005", ui::vbYes, true},
                          Caso{"1001", "00000006", ui::vbNo, false}}) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.numero);
        testenv::GtestOperator op;
        FrmMvVentas w;
        if (c.respuesta)
            op.ExpectMsgBox(c.respuesta, "El Articulo que esta introduciendo no existe en el pedido, es esto correcto?");
        ado::Recordset rs;
        EXPECT_EQ(w.ValidaArticuloEnPedido(c.articulo, "0001", c.numero, "X", rs), c.acepta);
        if (c.respuesta) { EXPECT_EQ(op.LastSeen().title.toStdString(), "Facturación de Notas de Pedido"); }
    }
}

TEST_F(ValidadorTest, CuentasDeImputacionDelMotivo) {
    // The demo's motive 1 has inputs for VAT conditions 1 to 8 on the sales side and for
    // condition 1 on the purchase side; the purchase side gets motive 2 for condition 1 too.
    Sql("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA) VALUES ('   2', '   1')");
    const char* ventas = "No se han informado Cuentas para asignar al Motivo de Venta especificado y la condición de "
                         "IVA Especificada... -Verifique las Tablas de Motivos de Venta! ";
    const char* compras = "No se han informado Cuentas para asignar al Motivo de Compra especificado y la condición "
                          "de IVA Especificada... -Verifique las Tablas de Motivos de Compra! ";
    struct Caso {
        bool proveedor;
        const char* motivo;
        const char* condIva;
        const char* imputacion;
        bool valido;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{false, " 1 ", "1", "", true, ""}, Caso{false, "1", "9", "", false, ventas},
                          Caso{false, "2", "1", "", false, ventas}, Caso{true, "2", " 1", "", true, ""},
                          Caso{true, "1", "1", "", true, ""}, Caso{true, "1", "2", "", false, compras}, Caso{true, "2", "5", "X", false, compras},
                          Caso{false, "", "1", "", false, "Debe Informar el Motivo de Venta o el Codigo de Imputación"},
                          Caso{true, " ", "1", "", false, "Debe Informar el Motivo de Compra o el Codigo de Imputación"},
                          Caso{false, "", "9", "4.1.01", true, ""}, Caso{false, "1'", "1", "", false, ventas}}) {
        SCOPED_TRACE(std::string(c.motivo) + "/" + c.condIva + (c.proveedor ? " compras" : " ventas"));
        FrmMvVentas w;
        w.mCuentaEsProveedor = c.proveedor;
        w.Campo("CONDICIONIVA")->SetText(c.condIva);
        w.Campo("CodigoImputacion")->SetText(c.imputacion);
        QString mensaje;
        EXPECT_EQ(w.ValidaCuentasImputacion(c.motivo, mensaje), c.valido);
        EXPECT_EQ(mensaje.toStdString(), c.mensaje);
    }
}

TEST_F(ValidadorTest, BonosPendientesDeFacturar) {
    // Customer 2 has one bond not invoiced; customer 3 only invoiced ones (by type, by number).
    Sql("INSERT INTO V_MV_BONOS (CUENTA, TC, IDCOMPROBANTE) VALUES ('2', NULL, NULL)\n"
        "INSERT INTO V_MV_BONOS (CUENTA, TC, IDCOMPROBANTE) VALUES ('3', 'FC  ', NULL)\n"
        "INSERT INTO V_MV_BONOS (CUENTA, TC, IDCOMPROBANTE) VALUES ('3', NULL, '000100000001A')");
    struct Caso {
        const char* cuenta;
        int respuesta;   // 0: no question
    };
    for (const Caso& c : {Caso{"2", ui::vbYes}, Caso{"2", ui::vbNo}, Caso{"3", 0}, Caso{"4", 0}}) {
        SCOPED_TRACE(c.cuenta);
        testenv::GtestOperator op;
        FrmMvVentas w;
        w.Campo("CUENTA")->SetText(c.cuenta);
        if (c.respuesta) op.ExpectMsgBox(c.respuesta, "Tiene bonos pendientes de facturar.");
        // Yes presses the bond button, whose load offers the customer's books (none chosen here).
        if (c.respuesta == ui::vbYes) op.ExpectShowModal(0, "frmConsultaBONOS");
        w.AvisaBonosPendientes();
        if (c.respuesta == ui::vbNo) { EXPECT_EQ(op.LastSeen().title.toStdString(), "Atención"); }
    }
}

TEST_F(ValidadorTest, BotonDeReposicionDelPedidoAlCentro) {
    FrmMvVentas w;
    w.mCuentaCtroDist = "99";
    QAction* reposicion = w.BotonPedidos("Reposicion");
    ASSERT_NE(reposicion, nullptr);
    QAction* fecha = w.BotonesImp.at(1);
    QAction* cliente = w.BotonesImp.at(2);
    fecha->setChecked(false);
    cliente->setChecked(false);
    // Another type leaves the toolbars alone.
    PoneTipo(w, "FC");
    w.Campo("CUENTA")->SetText("99");
    reposicion->setEnabled(false);
    w.MuestraBotonReposicion();
    EXPECT_FALSE(reposicion->isEnabled());
    EXPECT_FALSE(fecha->isChecked());
    // An order to the centre's account: enabled, both print buttons pressed.
    PoneTipo(w, "NP");
    w.Campo("CUENTA")->SetText(" 99 ");
    w.MuestraBotonReposicion();
    EXPECT_TRUE(reposicion->isEnabled());
    EXPECT_TRUE(fecha->isChecked());
    EXPECT_TRUE(cliente->isChecked());
    // Another account disables it and leaves the print buttons pressed.
    w.Campo("CUENTA")->SetText("2");
    w.MuestraBotonReposicion();
    EXPECT_FALSE(reposicion->isEnabled());
    EXPECT_TRUE(fecha->isChecked());
    EXPECT_TRUE(cliente->isChecked());
}
