// Header defaults on the demo shop: the deposit's sources in their order, the sale condition the
// customer agreed for the seller, the destination branch's price list of a transfer, the customer
// boxes blanked; the point of sale's business unit and the cash-or-account menu.
#include "MarcasVentana.h"
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/Controls.h"
#include "common/UtilSistema.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"

using vouchertest::MarcaNumero;
using vouchertest::Numerado;
using vouchertest::ValidadorTest;

namespace {

// Calls the routines that fill in the header of FrmMvVentas directly on a window, without saving a
// voucher. Where rows or settings matter they are written first; then a window is opened,
// EligeTipoDefectos leaves the combo with a single type, the boxes are filled and one routine is
// called. Boxes often start with a marker such as X or L, so an untouched box can be told from a
// rewritten one. The tests with a menu queue its answer beforehand, as the dialog opens inside the
// call.
void EligeTipoDefectos(FrmMvVentas& w, const QString& codigo) {
    w.CmbTC->Clear();
    w.CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("Tipo"), codigo));
    w.CmbTC->SetListIndex(0);
}

class CargarDeposito : public ValidadorTest {};

// The sources are tried in turn until one gives a deposit: seller, the box itself, user, type,
// DEPOSITODEFAULT, business unit. Only the seller's replaces a deposit already typed: 7 wins over
// 3, while the user's 5 does not.
TEST_F(CargarDeposito, FuentesEnSuOrden) {
    struct Caso {
        const char* nombre;
        const char* vendedor;            // seller box
        const char* depositoVendedor;    // seller "   2"'s deposit (NULL when empty)
        const char* tipeado;             // deposit box before
        const char* depositoUsuario;     // the connection user's
        const char* depositoTipo;        // FC's
        const char* ajuste;              // DEPOSITODEFAULT (nullptr: no row)
        const char* asociados;           // business unit 1's associated deposits
        // The stored code loses its leading blanks on the way to the box: "   7" ends as 7.
        const char* esperado;
    } casos[] = {
        {"el vendedor reemplaza lo tipeado", "2", "   7", "3", "   5", "   4", nullptr, nullptr, "7"},
        {"vendedor sin depósito: queda", "2", nullptr, "3", "   5", "   4", nullptr, nullptr, "3"},
        {"el del usuario", "2", nullptr, "", "   5", "   4", nullptr, nullptr, "5"},
        {"el del tipo", "", nullptr, "", nullptr, "   4", " 9 ", "   6", "4"},
        {"el ajuste, sin preguntar a la unidad", "", nullptr, "", nullptr, nullptr, " 9 ", "   6", "9"},
        {"la unidad de negocio", "", nullptr, "", nullptr, nullptr, "  ", "   6", "6"},
    };
    // A null pointer becomes SQL NULL and other values a quoted literal, without escaping, so the
    // table must not hold apostrophes.
    auto texto = [](const char* v) { return v ? QString("'") + v + "'" : QString("NULL"); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sources are rewritten for each case, NULL included, so a value from the previous
        // round cannot answer for this one.
        Sql("UPDATE V_TA_VENDEDORES SET IDDEPOSITO = " + texto(c.depositoVendedor) + " WHERE IDVENDEDOR = '   2'");
        Sql("UPDATE TA_USUARIOS SET IDDEPOSITO = " + texto(c.depositoUsuario) + " WHERE NOMBRE = 'cajero'");
        Sql("UPDATE V_TA_CPTE SET IDDEPOSITO = " + texto(c.depositoTipo) + " WHERE CODIGO = 'FC'");
        Sql("UPDATE V_TA_UNIDADNEGOCIO SET DEPOSITOSASOCIADOS = " + texto(c.asociados) + " WHERE CODIGO = '   1'");
        // The row is removed first so that nullptr means a missing row. That is not the blank
        // value of the last case, where the search moves on to the business unit.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'DEPOSITODEFAULT'");
        if (c.ajuste) Config("DEPOSITODEFAULT", c.ajuste);
        FrmMvVentas w;
        EligeTipoDefectos(w, "FC");
        w.Campo("IdVendedor")->SetText(c.vendedor);
        w.Campo("IDDEPOSITO")->SetText(c.tipeado);
        w.CargarDeposito();
        EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), c.esperado);
    }
}

TEST_F(CargarDeposito, CondicionDelVendedorYRevalidacion) {
    // Seller 2 sits in the third and fifth places of customer 4, with conditions 9 and 8. The
    // lower place wins, so 9 is expected.
    Sql("UPDATE MA_CUENTASADIC SET IDVENDEDOR1 = '   1', IDVENDEDOR2 = '   4', IDVENDEDOR3 = '   2', "
        "IDCOND_CPRA_VTA_VDOR3 = '   9', IDVENDEDOR5 = '   2', IDCOND_CPRA_VTA_VDOR5 = '   8' WHERE CODIGO = '4'");
    // The seller is found here but without a condition, so the box must keep what it had.
    Sql("UPDATE MA_CUENTASADIC SET IDVENDEDOR1 = '   2', IDCOND_CPRA_VTA_VDOR1 = NULL WHERE CODIGO = '5'");
    struct Caso {
        const char* nombre;
        const char* cuenta;
        const char* vendedor;
        bool revalidando;
        const char* esperada;
    } casos[] = {
        {"tercer lugar; el más bajo de dos", "4", "2", false, "   9"},
        {"la demo: segundo vendedor del cliente 3", "3", "   2", false, "   2"},
        {"en ningún lugar", "4", "7", false, "X"},
        {"lugar sin condición", "5", "2", false, "X"},
        {"cuenta sin fila adicional", "O'K", "2", false, "X"},
        {"sin vendedor", "4", "", false, "X"},
        {"revalidando", "4", "2", true, "X"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        EligeTipoDefectos(w, "FC");
        w.Campo("CUENTA")->SetText(c.cuenta);
        w.Campo("IdVendedor")->SetText(c.vendedor);
        w.Campo("IDCOND_CPRA_VTA")->SetText("X");
        w.Campo("IDDEPOSITO")->SetText("3");
        w.mRevalidando = c.revalidando;
        w.CargarDeposito();
        EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), c.esperada);
        // While re-validating, the seller's defaults are not applied at all, so the typed deposit
        // has to survive as well as the condition.
        if (c.revalidando) {
            EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "3");
        }
    }
}

TEST_F(CargarDeposito, ListaDeLaSucursalDestino) {
    // Unit 2 points at branch 2 and unit 3 at none, which separates the branch's price list from
    // the account's own.
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, SUCURSALCUENTA) VALUES ('   2', 'Sucursal', 2)");
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, SUCURSALCUENTA) VALUES ('   3', 'Sin sucursal', NULL)");
    Sql("UPDATE MA_CUENTASADIC SET IDLISTA = '   5', IDLISTARMTRF = NULL WHERE CODIGO = '3'");
    struct Caso {
        const char* nombre;
        const char* destino;
        const char* transferencia;   // branch 2's idlistarmtrf
        // A transfer list arrives without its blanks, as 3, while a plain IDLISTA keeps them, as "
        // 2" from the branch or "   5" from the account.
        const char* esperada;
    } casos[] = {
        {"sucursal 2, sin blancos al frente", "   2", "   3", "3"},
        {"sucursal 2 vacía: su IdLista", "   2", "", "   2"},
        {"unidad sin sucursal: la cuenta", "   3", "   3", "   5"},
        {"la unidad propia: nada", "   1", "   3", "L"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql(QString("UPDATE MA_CUENTASSUC SET IDLISTA = '   2', IDLISTARMTRF = '") + c.transferencia +
            "' WHERE CODIGO = '3' AND SUCURSAL = 2");
        FrmMvVentas w;
        EligeTipoDefectos(w, "RM");
        w.mRemitoTransferencia = true;
        // This is the window's own unit. The last case has the same code as destination, so the
        // price list stays at L.
        ModGlobal::gUNegocio = "   1";
        w.gUnegocioDestino = c.destino;
        w.mVistaCuentas = "VT_Clientes";
        w.Campo("CUENTA")->SetText("3");
        w.Campo("IDLISTA")->SetText("L");
        w.mRevalidando = true;   // the price list follows the destination even then
        w.CargarDeposito();
        EXPECT_EQ(w.Campo("IDLISTA")->Text(), c.esperada);
    }
}

class Blanquea_Encabezado : public ValidadorTest {};

TEST_F(Blanquea_Encabezado, VaciaLosDatosDelCliente) {
    FrmMvVentas w;
    // Filled beforehand so that an empty box proves the blanking. The account code is not among
    // them and has to survive.
    const char* campos[] = {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA",
                            "TELEFONO", "DOCUMENTOTIPO", "DOCUMENTONUMERO", "CONDICIONIVA"};
    for (const char* c : campos) w.Campo(c)->SetText("x");
    w.Campo("CUENTA")->SetText("3");
    w.TxtCliente->SetText("Martínez\nColón 789");
    w.FrmMvVentas::Blanquea_Encabezado();
    for (const char* c : campos) EXPECT_EQ(w.Campo(c)->Text(), "") << c;
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "3");
    EXPECT_EQ(w.TxtCliente->Text(), "...");
}

class CargarDescUnegocio : public ValidadorTest {};

TEST_F(CargarDescUnegocio, UnidadDelPuntoDeVenta) {
    Sql("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('   2', 'Sucursal Norte')");
    // The default point of sale is kept per letter, in columns such as A_SUC_DEFAULT. FC has 2
    // under A and belongs to unit 2, so 0002 leads to Sucursal Norte.
    Sql("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 2, UNEGOCIO = '   2' WHERE CODIGO = 'FC'");
    Sql("UPDATE V_TA_CPTE SET X_SUC_DEFAULT = 3 WHERE CODIGO = 'TK'");
    // Unit 77 has no row. The point of sale 4 still matches, so the voucher is numbered, but the
    // label ends empty; three dots are kept for a point of sale that does not match.
    Sql("UPDATE V_TA_CPTE SET UNEGOCIO = '  77', B_SUC_DEFAULT = 4 WHERE CODIGO = 'NC'");
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* letra;
        const char* puntoVenta;
        const char* etiqueta;
        bool numera;   // the voucher numbered for the point of sale
    } casos[] = {
        {"sin punto de venta", "FC", "", "", "...", false},
        {"FC sin letra usa A", "FC", "", "0002", "Sucursal Norte", true},
        {"TK usa X", "TK", "", "0003", "Casa Central", true},
        {"no es el del tipo", "FC", "", "0005", "...", false},
        {"unidad que no existe", "NC", "B", "0004", "", true},
        {"letra fuera de las siete", "FC", "Z", "0002", "...", false},
        {"un apóstrofo por letra", "FC", "'", "0002", "...", false},
        {"letra vacía de otro tipo", "RM", "", "0001", "...", false},
        {"letra en minúscula", "FC", "a", "0002", "Sucursal Norte", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        EligeTipoDefectos(w, c.tipo);
        // An empty letter counts as A for FC and as X for TK, while RM without a letter finds
        // nothing. Lower case a works like A.
        w.Campo("LETRA")->SetText(c.letra);
        w.LblDescPDV->SetCaption("antes");
        MarcaNumero(w);
        QString pdv = c.puntoVenta;
        // The returned text is empty whether or not the point of sale matched, so the outcome is
        // read from the label and the number.
        EXPECT_EQ(w.CargarDescUnegocio(pdv), "");
        EXPECT_EQ(w.LblDescPDV->Caption(), QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(Numerado(w), c.numera);
        // Letters such as Z or the apostrophe must be turned away without leaving a database error
        // behind.
        EXPECT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0);
    }
}

class ConfirmaCondicionVenta : public ValidadorTest {
protected:
    // The mode is kept per machine, under a key built from this computer's name.
    static void EstacionTPV(bool tpv) { Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), tpv ? "P" : "N"); }
    // The menu answered with its row n (1 to 3), or closed with 0.
    static void Responde(testenv::GtestOperator& op, int fila) {
        // The lambda runs later, when the menu opens and Responde has already returned, so fila is
        // captured by value.
        op.ExpectShowModalWith("Lib_FrmCons3", [fila](QWidget* f) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(f);
            EXPECT_EQ(d.windowTitle(), "CONDICION DE VENTA");
            EXPECT_EQ(d.ListView1().Count(), 3);
            if (fila == 0) {
                d.CmdCancelar_Click();
                return 0;
            }
            d.ListView1().SetSelected(fila);
            d.CmdAceptar_Click();
            return 1;
        });
    }
};

TEST_F(ConfirmaCondicionVenta, ContadoOCuentaCorriente) {
    // Leaves credit conditions of 60 and 30 days to choose from; the account option must take the
    // shorter one, 31.
    Sql("UPDATE V_TA_CPRA_VTA SET CANTIDADDIAS = 60 WHERE IDCOND_CPRA_VTA = '   2'");
    Sql("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS) VALUES ('  31', '30 días', 30)");
    struct Caso {
        const char* nombre;
        bool tpv;
        const char* tipo;
        const char* cuenta;
        int fila;   // -1: no menu
        bool contado;
        const char* condicion;
    } casos[] = {
        {"contado", true, "FC", "3", 1, true, "X"},
        {"cuenta corriente: la de menos días", true, "FC", "3", 2, false, "  31"},
        {"cancelar", true, "FC", "3", 3, true, "X"},
        {"menú cerrado", true, "TKFC", "3", 0, true, "X"},
        {"no es punto de venta", false, "FC", "3", -1, true, "X"},
        {"consumidor final con blancos", true, "FC", " 1 ", -1, true, "X"},
        {"TK", true, "TK", "3", -1, true, "X"},
        {"nota de crédito", true, "NC", "3", -1, true, "X"},
        {"sin cuenta", true, "FC", "", -1, true, "X"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        EstacionTPV(c.tpv);
        FrmMvVentas w;
        EligeTipoDefectos(w, c.tipo);
        w.Campo("CUENTA")->SetText(c.cuenta);
        w.Campo("IDCOND_CPRA_VTA")->SetText("X");
        // Starts as cash, so only the account option can turn it off; a cancelled or closed menu
        // leaves both this and the X as they were.
        w.mVentaContado = true;
        // No answer is queued where no menu may open: outside point-of-sale mode, for the final
        // consumer, without an account, and for TK and NC.
        if (c.fila >= 0) Responde(op, c.fila);
        w.ConfirmaCondicionVenta();
        EXPECT_EQ(w.mVentaContado, c.contado);
        EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), c.condicion);
    }
}

TEST_F(ConfirmaCondicionVenta, SinCondicionDeCredito) {
    testenv::GtestOperator op;
    // With no condition above 0 days there is nothing to assign: the sale still stops being cash,
    // and the box keeps its X.
    Sql("DELETE FROM V_TA_CPRA_VTA WHERE CANTIDADDIAS > 0");
    Sql("UPDATE TA_CONFIGURACION SET Valor = 'CF' WHERE Clave = 'CuentaConsunmidorFinal'");
    EstacionTPV(true);
    FrmMvVentas w;
    EligeTipoDefectos(w, "eFC");
    w.Campo("CUENTA")->SetText("1");   // not the final consumer any more
    w.Campo("IDCOND_CPRA_VTA")->SetText("X");
    w.mVentaContado = true;
    Responde(op, 2);
    w.ConfirmaCondicionVenta();
    EXPECT_FALSE(w.mVentaContado);
    EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), "X");
}

}  // namespace
