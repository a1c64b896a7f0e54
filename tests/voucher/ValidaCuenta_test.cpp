// The customer account and branch boxes on the demo shop: what a typed text finds (code,
// optional code, branch, general master, document number, final consumer) and what refuses it;
// the header filled from the account's record; and what follows an accepted or emptied box.
#include "MarcasVentana.h"
#include "ValidadorFixture.h"
#include "customers/FrmCliEventual.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include "support/ServiciosDePrueba.h"
#include <algorithm>
#include <functional>
#include <optional>

using vouchertest::MarcaTotal;
using vouchertest::Repreciado;
using vouchertest::Totalizado;
using vouchertest::ValidadorTest;

namespace {

// The window as the program makes it.
using VentanaCuenta = FrmMvVentas;

// Expected text of two refusals, an unknown account on revalidation and the customers' title
// account. It is compared exactly, with a lone \r as line break, unlike the \r\n in other messages
// of this window.
const char* const kNoValida =
    "Atención, para que la cuenta sea valida se debe cumplir que:\r\r* La CUENTA existe\r* La CUENTA es un "
    "CLIENTE\r* La cuenta tiene datos adicionales\r\rVerifique los datos y vuelva a intentarlo!!!";

// Fixture for the account tests. The table-driven tests call SetUp and TearDown again for each
// row, on top of the calls gtest makes around the whole test, so both must bear being repeated.
// The inserts and the added columns are not guarded against a second run either: they count on the
// base SetUp giving back the tables without them.
class CuentaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        // These globals outlive the windows, and the refusal cases change the first two, so each
        // case has to start from known values.
        ModGlobal::gTituloClientes.clear();
        ModGlobal::gBloqueoActivo = false;
        ModGlobal::gDtoMaximoVendedor = vb::Currency();
        // A ledger account with additional data, not in the customer view, and a blocked one.
        Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BLOQUEO, DADA_DE_BAJA, TIPOVISTA) VALUES "
            "('2.9.01', 'Anticipos de clientes', 0, 0, 'CO')\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BLOQUEO, DADA_DE_BAJA, TIPOVISTA) VALUES "
            "('7.1.01', 'Deudores varios', 1, 0, 'CO')\n"
            "INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, IDLISTA, IVA) VALUES ('2.9.01', '   2', '   1', '   5')\n"
            "INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, IDLISTA, IVA) VALUES ('7.1.01', '   1', '   1', '   5')");
        // The branch row's columns of the other header parts, when the database lacks them.
        bool falta = false;
        // A missing column can show up in two ways, as an exception or as an entry in the
        // connection's error list, so both are checked. This one column stands for the three added
        // below.
        try {
            ModGlobal::gDB->gCnn.Execute("SELECT DADA_DE_BAJA FROM MA_CUENTASSUC");
            falta = ModGlobal::gDB->gCnn.ErrorsList().Count() > 0;
        } catch (const vb::VbError&) {
            falta = true;
        }
        if (falta) {
            // The failed probe may have left its error in the list, so it is emptied before more
            // statements run on the same connection.
            ModGlobal::gDB->gCnn.ErrorsList().Clear();
            Sql("ALTER TABLE MA_CUENTASSUC ADD DADA_DE_BAJA bit NULL DEFAULT (0), IDLISTA char(4) NULL, "
                "IDLISTARMTRF char(4) NULL");
        }
        // The columns of the customer's record that the header fill reads, on the branch row too.
        Sql("ALTER TABLE MA_CUENTASSUC ADD CALLE varchar(100) NULL, NUMERO varchar(10) NULL, CPOSTAL varchar(10) NULL, "
            "PROVINCIA char(4) NULL, DOCUMENTO_TIPO char(4) NULL, NUMERO_DOCUMENTO varchar(20) NULL, "
            "IDMOTIVOVTA char(4) NULL, CLASE int NULL, IDCOND_CPRA_VTA char(4) NULL, OBSERVACIONES varchar(255) NULL, "
            "RETIBR_IDRETENCION char(4) NULL, RETIVA_IDRETENCION char(4) NULL, ZONA char(4) NULL, MONEDA char(4) NULL, "
            "CLASIFICACION varchar(50) NULL");
        // This only updates: branch 2 of account 3 must already be in the demo data. The street
        // number goes into CALLE and NUMERO stays null.
        Sql("UPDATE MA_CUENTASSUC SET CALLE = 'Deán Funes 320', CPOSTAL = '5000', PROVINCIA = '   3', "
            "DOCUMENTO_TIPO = '  80', NUMERO_DOCUMENTO = '20234567897', IDCOND_CPRA_VTA = '   1', CLASE = 1 "
            "WHERE CODIGO = '3' AND SUCURSAL = 2");
    }
    // One case turns the account reservation on, so it is switched off before the base class tears
    // down.
    void TearDown() override {
        ModGlobal::gBloqueoActivo = false;
        ValidadorTest::TearDown();
    }
    static QString Caja(FrmMvVentas& w, const char* campo) { return w.Campo(QLatin1String(campo))->Text(); }
};

}  // namespace

// Each row fills both boxes, validates the one named in caja and compares the account box, the
// supplier flag and the document. The account box must end with the code found, not the text
// typed: "MART-01" and "20-23456789-7" both become "3". An unknown text becomes the occasional
// customer "1", and its document keeps the typed text without separators: "27-1111.111/1 2" gives
// "27111111112", while "O'Hara" stays as it is.
TEST_F(CuentaTest, LoQueEncuentraElTextoDeLaCuenta) {
    struct Caso {
        const char* nombre;
        const char* preparacion;   // SQL run first (nullptr: none)
        const char* caja;          // "CUENTA" or "SucursalCuenta"
        const char* cuenta;        // text of the account box
        const char* sucursal;      // text of the branch box
        // Decides what an unknown text leads to: while revalidating it is refused with a message
        // and the account box is emptied, otherwise the customer form opens.
        bool revalidando;
        const char* mensaje;       // nullptr: accepted
        const char* cuentaFinal;   // the account box afterwards
        bool proveedor;            // mCuentaEsProveedor afterwards
        const char* documento;     // DOCUMENTONUMERO afterwards (nullptr: not checked)
        // Serves both as the switch that prepares an answer for the form and as the number of
        // times it must have been shown.
        int afip;                  // registry customer forms
    } casos[] = {
        {"código", nullptr, "CUENTA", "3", "", false, nullptr, "3", false, "20234567897", 0},
        {"código opcional", "UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'MART-01' WHERE CODIGO = '3'", "CUENTA", "MART-01",
         "", false, nullptr, "3", false, nullptr, 0},
        {"sucursal 2", nullptr, "SucursalCuenta", "3", "2", false, nullptr, "3", false, nullptr, 0},
        {"sucursal que falta: maestro general", nullptr, "SucursalCuenta", "3", "7", false, nullptr, "3", false,
         "20234567897", 0},
        {"letras en la sucursal cuentan 0", nullptr, "SucursalCuenta", "3", "x", false, nullptr, "3", false, nullptr, 0},
        // No customer: its sale condition must be one for purchases too.
        {"maestro general con 2",
         "UPDATE V_TA_CPRA_VTA SET HABILITADOPARA = 'VENTAS Y COMPRAS' WHERE IDCOND_CPRA_VTA = '   1'", "CUENTA", "2.9.01", "", false, nullptr, "2.9.01", true, nullptr, 0},
        {"bloqueada en la vista", "UPDATE MA_CUENTAS SET BLOQUEO = 1 WHERE CODIGO = '4'", "CUENTA", "4", "", false,
         "La cuenta 4 se encuentra BLOQUEADA.", "4", false, nullptr, 0},
        {"bloqueada en el maestro", nullptr, "CUENTA", "7.1.01", "", false, "La cuenta 7.1.01 se encuentra BLOQUEADA.",
         "7.1.01", false, nullptr, 0},
        {"CUIT con guiones", nullptr, "CUENTA", "20-23456789-7", "", false, nullptr, "3", false, "20234567897", 0},
        {"texto desconocido", nullptr, "CUENTA", "27-1111.111/1 2", "", false, nullptr, "1", false, "27111111112", 1},
        {"apóstrofo", nullptr, "CUENTA", "O'Hara", "", false, nullptr, "1", false, "O'Hara", 1},
        {"cuarenta dígitos", nullptr, "CUENTA", "1234567890123456789012345678901234567890", "", false, nullptr, "1",
         false, nullptr, 1},
        {"desconocido al revalidar", nullptr, "CUENTA", "XYZ", "", true, kNoValida, "", false, nullptr, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        if (k.preparacion) Sql(k.preparacion);
        testenv::GtestOperator op;
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        // The registry's customer form, taken as an occasional customer.
        if (k.afip)
            op.ExpectShowModalWith("FrmCliEventual", [](QWidget* f) {
                // Presses the occasional-customer button as the operator would; the 1 returned is
                // the result of the modal form.
                qobject_cast<FrmCliEventual*>(f)->CmdEventual_Click();
                return 1;
            });
        // Declared before the window so that it is destroyed after it, since the window is given
        // this object to work with.
        testenv::ServiciosDePrueba servicios;
        VentanaCuenta w;
        w.FijaServicios(servicios);
        Prepara(w);
        w.mRevalidando = k.revalidando;
        // Both boxes are filled before either is validated, because a branch code means something
        // only together with its account.
        w.Campo("SucursalCuenta")->SetText(QString::fromUtf8(k.sucursal));
        w.Campo("CUENTA")->SetText(QString::fromUtf8(k.cuenta));
        const QString texto = w.Campo(k.caja)->Text();
        EXPECT_EQ(ValidaCaja(w, k.caja, texto), k.mensaje == nullptr);
        EXPECT_EQ(Caja(w, "CUENTA"), QString::fromUtf8(k.cuentaFinal));
        // True only for the account accepted from the general master. The blocked 7.1.01 is in
        // that master too, but its refusal leaves the flag false.
        EXPECT_EQ(w.mCuentaEsProveedor, k.proveedor);
        if (k.documento) {
            EXPECT_EQ(Caja(w, "DOCUMENTONUMERO"), QString::fromUtf8(k.documento));
        }
        // Checked for all rows, so a text that finds an account, or is refused, must not open the
        // form at all.
        EXPECT_EQ(std::count_if(op.Seen().begin(), op.Seen().end(),
                                [](const ui::SeenPrompt& p) { return p.prompt == "FrmCliEventual"; }),
                  k.afip);
        // No customer defaults for an account that is no customer; a branch answers from its own row.
        if (k.proveedor) {
            // Account 2.9.01 has seller 2 in its additional data, so an empty box proves that the
            // default was not taken over.
            EXPECT_EQ(Caja(w, "IdVendedor"), "");
        }
        // The row is picked by its text, so renaming the case would silently drop this check.
        if (QLatin1String(k.nombre) == QLatin1String("sucursal 2")) {
            EXPECT_EQ(w.mLugarEntrega, QString::fromUtf8("Deán Funes 320, depósito"));
        }
        TearDown();
    }
}

// Each row sets up one reason for refusal and expects its message. Customer 3 belongs to seller 1,
// so a user tied to seller "   2" is turned away; account 2 is refused just because it is the
// distribution centre's account.
TEST_F(CuentaTest, CuentasQueSeRechazan) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmMvVentas&)> prepara;
        const char* cuenta;
        const char* mensaje;
    } casos[] = {
        {"reservada para otro grupo",
         [](FrmMvVentas&) {
             ModGlobal::gBloqueoActivo = true;
             Sql("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('4', 'ADMINISTRADORES')");
         },
         "4", "La Cuenta: 4 está reservada."},
        {"de otro vendedor", [](FrmMvVentas& w) { w.mVendedorUsuario = QStringLiteral("   2"); }, "3",
         "Atención, La CUENTA 3 pertenece a otro vendedor\r\rVerifique los datos y vuelva a intentarlo!!!"},
        {"del centro de distribución", [](FrmMvVentas& w) { w.mCuentaCtroDist = QStringLiteral("2"); }, "2",
         "Cuenta Reservada para Pedidos de Reposicion y Transferencias"},
        {"título de clientes", [](FrmMvVentas&) { ModGlobal::gTituloClientes = QStringLiteral("1300"); }, "1300",
         kNoValida},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        VentanaCuenta w;
        Prepara(w);
        // Must come after SetUp, which resets the reservation switch and the title account that
        // two of these functions set.
        k.prepara(w);
        EXPECT_FALSE(ValidaCaja(w, "CUENTA", QString::fromUtf8(k.cuenta)));
        // An ASSERT leaves the test at once, which keeps LastSeen from being asked of an empty
        // list. The TearDown below is then skipped, but gtest still runs its own.
        ASSERT_FALSE(op.Seen().empty());
        EXPECT_EQ(op.LastSeen().prompt, QString::fromUtf8(k.mensaje));
        TearDown();
    }
    // The reserved account is kept while an invoice is modified.
    SetUp();
    // The same account 2 as in the refused case, now accepted with no message expected; the only
    // difference is the modification flag. The TearDown for this part is the one gtest runs at the
    // end.
    testenv::GtestOperator op;
    VentanaCuenta w;
    Prepara(w);
    w.mCuentaCtroDist = QStringLiteral("2");
    w.mModificacionFacturas = true;
    EXPECT_TRUE(ValidaCaja(w, "CUENTA", "2"));
    EXPECT_TRUE(w.mEsCuentaCtroDist);
}

// Validates the account box and then looks at the header boxes filled from the customer. The
// refused rows also fix the order of the steps: a wrong CUIT leaves the condition filled and the
// seller empty, while a cancelled account leaves both filled, so the document is checked before
// the seller is set and the cancellation after it.
TEST_F(CuentaTest, EncabezadoDesdeLaCuenta) {
    struct Caso {
        const char* nombre;
        const char* preparacion;
        const char* cuenta;
        bool ticket;                 // the voucher is a ticket
        bool remitoDelCliente;       // applies a delivery note of this customer
        const char* aplicado;        // lblTC of an applied voucher (nullptr: none)
        const char* mensaje;         // nullptr: accepted
        const char* tc;              // FNTC afterwards (nullptr: not checked)
        // Empty where the header is not filled, as with a delivery note of the same customer,
        // which leaves the condition empty too. Applying an order empties only the seller: the
        // condition still comes from the account.
        const char* vendedor;        // IdVendedor afterwards
        const char* condicion;       // IDCOND_CPRA_VTA afterwards
        int exentos;                 // value of the three exemption boxes (-1: not checked)
        const char* lugar;           // mLugarEntrega (nullptr: not checked)
    } casos[] = {
        {"ticket a ticket factura", nullptr, "3", true, false, nullptr, nullptr, "TKFC", "1", "1", 0, nullptr},
        {"ticket con IVA 3", "UPDATE MA_CUENTASADIC SET IVA = '   3' WHERE CODIGO = '3'", "3", true, false, nullptr,
         nullptr, "TK", "1", "1", -1, nullptr},
        {"remito del mismo cliente", nullptr, "3", false, true, "RM", nullptr, nullptr, "", "", -1, nullptr},
        {"aplica un pedido: sin vendedor", nullptr, "3", false, false, "NP", nullptr, nullptr, "", "1", -1, nullptr},
        {"IVA 7",
         "INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION, LETRA, ABREVIATURA) VALUES ('   7', 'Exento', 'B', 'EX')\n"
         "UPDATE MA_CUENTASADIC SET IVA = '   7', EXENTOIVASERVICIOS = 0 WHERE CODIGO = '4'",
         "4", false, false, nullptr, nullptr, nullptr, "1", "2", 1, nullptr},
        {"exento solo de artículos", "UPDATE MA_CUENTASADIC SET EXENTOIVAARTICULOS = 1 WHERE CODIGO = '4'", "4", false,
         false, nullptr, nullptr, nullptr, "1", "2", -1, nullptr},
        // The address box holds street and number, each followed by one blank.
        {"lugar de entrega del domicilio", nullptr, "4", false, false,
         nullptr, nullptr, nullptr, "1", "2", -1, "Rivadavia 55   Río Cuarto"},
        {"lugar de entrega propio", "UPDATE MA_CUENTASADIC SET LUGARENTREGA = 'Galpón 3' WHERE CODIGO = '4'", "4", false,
         false, nullptr, nullptr, nullptr, "1", "2", -1, "Galpón 3"},
        // Refused after the header fill: the customer's sale condition stays in its box.
        {"CUIT incorrecto", "UPDATE MA_CUENTASADIC SET NUMERO_DOCUMENTO = '20234567890' WHERE CODIGO = '3'", "3", false,
         false, nullptr, "Numero de CUIT/CUIL incorrecto!\r\nCorrija estos datos y vuelva a intentarlo", nullptr, "", "1",
         -1, nullptr},
        {"dada de baja", "UPDATE MA_CUENTAS SET DADA_DE_BAJA = 1 WHERE CODIGO = '3'", "3", false, false, nullptr,
         "La cuenta informada se encuentra cancelada o bloqueada!\r\nCorrija estos datos y vuelva a intentarlo", nullptr,
         "1", "1", -1, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        if (k.preparacion) Sql(k.preparacion);
        // The key joins branch, number and letter, "0001" + "00000007" + "R", the same values
        // typed into the AP_ boxes below. If the two differed, the note would not be found as this
        // customer's.
        if (k.remitoDelCliente)
            Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES "
                "('RM  ', '000100000007R', 0, '3')");
        testenv::GtestOperator op;
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        VentanaCuenta w;
        Prepara(w);
        if (k.ticket) {
            // Each entry is a caption, a run of blanks and a four-character code, which is why
            // "TK" carries two blanks. FNTC is expected without them.
            w.CmbTC->AddItem(QStringLiteral("Ticket") + QString(30, QLatin1Char(' ')) + QStringLiteral("TK  "));
            w.CmbTC->AddItem(QStringLiteral("Ticket Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("TKFC"));
            // Starts on the plain ticket, so "TKFC" proves a switch made by the validation, and
            // "TK" for VAT condition 3, the final consumer, proves that none was made.
            w.CmbTC->SetListIndex(0);
        }
        if (k.aplicado) {
            w.lblTC->SetCaption(QLatin1String(k.aplicado));
            w.Campo("AP_SUCURSAL")->SetText("0001");
            w.Campo("AP_NUMERO")->SetText("00000007");
            w.Campo("AP_LETRA")->SetText(k.remitoDelCliente ? "R" : "X");
        }
        EXPECT_EQ(ValidaCaja(w, "CUENTA", QLatin1String(k.cuenta)), k.mensaje == nullptr);
        if (k.tc) {
            EXPECT_EQ(w.FNTC(), QLatin1String(k.tc));
        }
        EXPECT_EQ(Caja(w, "IdVendedor"), QLatin1String(k.vendedor));
        EXPECT_EQ(Caja(w, "IDCOND_CPRA_VTA"), QLatin1String(k.condicion));
        // VAT condition 7 ticks all three boxes although the account's own service exemption is
        // set to 0, so the condition outweighs that flag.
        if (k.exentos >= 0) {
            for (ui::CheckBox* chk : {w.ChkServiciosExentos, w.ChkInsumosExentos, w.ChkOtrosExentos})
                EXPECT_EQ(chk->Value(), k.exentos);
        }
        if (k.lugar) {
            EXPECT_EQ(w.mLugarEntrega, QString::fromUtf8(k.lugar));
        }
        if (QLatin1String(k.nombre) == QLatin1String("exento solo de artículos")) {
            // With only the article exemption set, the supplies box follows it and the services
            // box stays clear.
            EXPECT_EQ(w.ChkInsumosExentos->Value(), 1);
            EXPECT_EQ(w.ChkServiciosExentos->Value(), 0);
        }
        TearDown();
    }
}

// Unlike the tests above, the blocks here share the single SetUp made by gtest, so settings and
// rows changed in one are still there in the next.
TEST_F(CuentaTest, DespuesDeLaCuenta) {
    // Emptying the account box blanks the customer's boxes; emptying the branch box does not.
    {
        testenv::GtestOperator op;
        VentanaCuenta w;
        Prepara(w);
        w.Campo("Nombre")->SetText("Juan Perez");
        w.Campo("DOCUMENTONUMERO")->SetText("20123456786");
        w.TxtCliente->SetText("Juan Perez");
        // The branch goes first: once the account is emptied there would be nothing left to show
        // that the branch spares these boxes.
        EXPECT_TRUE(ValidaCaja(w, "SucursalCuenta", ""));
        EXPECT_EQ(w.Campo("Nombre")->Text(), "Juan Perez");
        EXPECT_EQ(w.TxtCliente->Text(), "Juan Perez");
        EXPECT_TRUE(ValidaCaja(w, "CUENTA", ""));
        EXPECT_EQ(w.Campo("Nombre")->Text(), "");
        EXPECT_EQ(w.Campo("DOCUMENTONUMERO")->Text(), "");
        // The customer caption goes back to three dots, not to an empty text.
        EXPECT_EQ(w.TxtCliente->Text(), "...");
        EXPECT_EQ(w.mCuentaAnterior, "");
    }
    // A change of customer on a voucher with lines asks; No leaves the lines, Yes reprices them.
    // Without a previous account nothing is asked.
    for (std::optional<int> respuesta : {std::optional<int>(ui::vbNo), std::optional<int>(ui::vbYes),
                                         std::optional<int>()}) {
        SCOPED_TRACE(respuesta ? (*respuesta == ui::vbYes ? "sí" : "no") : "sin cuenta anterior");
        testenv::GtestOperator op;
        if (respuesta) op.ExpectMsgBox(*respuesta, QStringLiteral("DESEA QUE EL SISTEMA RECALCULE LOS PRECIOS"));
        VentanaCuenta w;
        Prepara(w);
        // One article in row 1 is enough for the voucher to count as having lines.
        w.MSFlexGrid2->SetTextMatrix(1, ColArticulos::IdArticulo, QStringLiteral("1001"));
        // The previous account must differ from the "3" validated below, or there would be no
        // change of customer to ask about.
        if (respuesta) w.mCuentaAnterior = QStringLiteral("4");
        MarcaTotal(w);
        EXPECT_TRUE(ValidaCaja(w, "CUENTA", "3"));
        const bool reprecia = respuesta && *respuesta == ui::vbYes;
        EXPECT_EQ(Repreciado(w), reprecia);
        EXPECT_EQ(Totalizado(w), reprecia);
        // The new account is remembered whatever the answer, so a No does not bring the same
        // question back for this customer.
        EXPECT_EQ(w.mCuentaAnterior, "3");
        if (respuesta) {
            ASSERT_FALSE(op.Seen().empty());
            // The second button is the default, so pressing Enter answers No and keeps the prices.
            EXPECT_EQ(op.Seen().front().style, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
            EXPECT_EQ(op.Seen().front().title, "AVISO AL OPERADOR");
        }
    }
    // The account box stays editable only when the setting says so.
    for (const char* valor : {"SI", "NO"}) {
        SCOPED_TRACE(valor);
        // Stored before the window is created, so the new value is in place whenever the window
        // reads it.
        Config("ModificaCuentaEnFacturador", valor);
        testenv::GtestOperator op;
        VentanaCuenta w;
        Prepara(w);
        EXPECT_TRUE(ValidaCaja(w, "CUENTA", "3"));
        EXPECT_EQ(w.Campo("CUENTA")->Enabled(), QLatin1String(valor) == QLatin1String("SI"));
    }
}
