// The voucher window on a test database: the voucher-type list per work mode and settings, the
// user's rights, the station work mode, and whole start-ups offscreen.
#include "VoucherFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "support/Shots.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/inicio/frmModoTrabajo.h"
#include "cpte/ColumnasGrillas.h"
#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

using vouchertest::InicioVentanaTest;
using vouchertest::VoucherDbTest;

namespace {

// Reads the codes back in list order and keeps repeats, so a comparison also checks the sequence
// and the second FC entry.
QStringList Codigos(const FrmMvVentas& w) {
    QStringList codigos;
    for (int i = 0; i < w.CmbTC->ListCount(); ++i) codigos << voucher::CodigoEntrada(w.CmbTC->List(i));
    return codigos;
}

// Sets the program name the behaviours switch on, for one scope.
class NombrePrograma {
public:
    // The previous name is saved before the new one is set; swapping the two steps would lose it.
    explicit NombrePrograma(const QString& nombre) : anterior_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(nombre);
    }
    // Restoring here puts the name back at the end of the scope, also when a failed assertion
    // leaves it early.
    ~NombrePrograma() { QCoreApplication::setApplicationName(anterior_); }

private:
    QString anterior_;
};

}  // namespace

class TiposCpteTest : public VoucherDbTest {
protected:
    // Runs the fixture's tear-down and set-up by hand to get fresh data in the middle of a test.
    // The framework's own final TearDown then pairs with the last SetUp made here.
    void NuevaBase() {
        TearDown();
        SetUp();
    }
};

// Work modes narrow the list, while settings and the fiscal printer widen it. The expected lists
// fix the order as well as the contents, so a new type must be placed where the window really adds
// it.
TEST_F(TiposCpteTest, ListaPorModoYConfiguracion) {
    struct Caso {
        const char* nombre;
        // Extra statements run on the fresh database; empty means the fixture's data is used as it
        // is.
        QString sql;
        // Sets the mode flags by hand on a window that has not gone through Form_Load.
        std::function<void(FrmMvVentas&)> modo;
        bool fiscal;
        const char* programa;
        QStringList esperado;
    };
    const auto ninguno = [](FrmMvVentas&) {};
    // The list for the fixture's own settings, to which other rows append. FC appears first and
    // again last. Deleting the FC row from the database removes both, along with FC-C and FC-R.
    const QStringList completa = {"FC", "FC-C", "FC-R", "NC", "ND", "RM", "RM-O", "NP", "PR", "FC"};
    // In the last row the database's own types close the list: AB comes before XY although it is
    // inserted later. ZZ is left out as it belongs to COMPRAS, QQ because its DEBEHABER is neither
    // D nor H, and cb although its system and sign match those of AB. USAFCELECTRONICA accepts
    // "Si" but not " SI" with a leading blank.
    const Caso casos[] = {
        {"completa", "", ninguno, false, "KR_V_MV_VENTAS", completa},
        {"con impresora fiscal", "", ninguno, true, "KR_V_MV_VENTAS", completa + QStringList{"TK", "TKFC"}},
        {"V_MV_VENTAS sin tickets", "", ninguno, true, "v_mv_ventas", completa},
        {"solo remitos", "", [](FrmMvVentas& w) { w.mSoloRemitos = true; }, true, "KR_V_MV_VENTAS", {"RM"}},
        {"solo remitos de transporte sin RM en la base",
         "UPDATE TA_CONFIGURACION SET Valor = 'si' WHERE Clave = 'USAREMITOTRANSPORTE'\n"
         "DELETE FROM V_TA_CPTE WHERE CODIGO = 'RM'",
         [](FrmMvVentas& w) { w.mSoloRemitos = true; }, false, "KR_V_MV_VENTAS", {"RM-T"}},
        {"solo pedidos", "", [](FrmMvVentas& w) { w.mSoloNotasPedido = true; }, true, "KR_V_MV_VENTAS", {"NP"}},
        {"solo pedidos sin letras", "UPDATE V_TA_CPTE SET LETRAS = '  ' WHERE CODIGO = 'NP'",
         [](FrmMvVentas& w) { w.mSoloNotasPedido = true; }, false, "KR_V_MV_VENTAS", {}},
        {"pedidos al centro de distribución",
         "UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'USAFCELECTRONICA'",
         [](FrmMvVentas& w) { w.mSoloNotasPedidoCD = true; }, true, "KR_V_MV_VENTAS", {"NP", "TK", "TKFC"}},
        {"remito de transferencia", "", [](FrmMvVentas& w) { w.mRemitoTransferencia = true; }, true,
         "KR_V_MV_VENTAS", {"RM"}},
        {"débitos a proveedores electrónicos",
         "UPDATE TA_CONFIGURACION SET Valor = 'Si' WHERE Clave = 'USAFCELECTRONICA'",
         [](FrmMvVentas& w) { w.mDebitosProveedores = true; }, true, "KR_V_MV_VENTAS", {"ND", "END"}},
        {"electrónicos con crédito MiPyME",
         "UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'USAFCELECTRONICA'\n" +
             testdb::Configuracion("PV_EFACTURACREDITO", "0005"),
         ninguno, false, "KR_V_MV_VENTAS", completa + QStringList{"EFC", "END", "ENC", "EFCE", "ENDE", "ENCE"}},
        {"electrónicos con valor ' SI' no cuentan",
         "UPDATE TA_CONFIGURACION SET Valor = ' SI' WHERE Clave = 'USAFCELECTRONICA'", ninguno, false,
         "KR_V_MV_VENTAS", completa},
        {"sin FC en la base, factura y remito de maderera", "DELETE FROM V_TA_CPTE WHERE CODIGO = 'FC'",
         [](FrmMvVentas&) { ModGlobal::gMaderera = true; }, false, "KR_V_MV_VENTAS",
         {"RM-F", "NC", "ND", "RM", "RM-O", "NP", "PR"}},
        {"proformas, transporte y tipos propios de la base",
         "UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'USAREMITOTRANSPORTE'\n" +
             testdb::Configuracion("USAFACTURAPROFORMACONTADO", "SI") +
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('FP  ', 1, 'Proforma', 'X', 'VENTAS', 'D')\n"
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('cb  ', 1, 'Cobranza', 'X', 'ventas', 'H')\n"
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('XY  ', 1, 'Vale de consumo', 'X', 'ventas', 'D')\n"
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('AB  ', 1, 'Anticipo especial', 'X', 'ventas', 'H')\n"
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('ZZ  ', 1, 'Orden de compra', 'X', 'COMPRAS', 'D')\n"
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
         "VALUES ('QQ  ', 1, 'Sin signo', 'X', 'ventas', 'X')",
         [](FrmMvVentas&) { ModGlobal::gUsaFacturaProforma = true; }, false, "KR_V_MV_VENTAS",
         {"FC", "FC-C", "FC-R", "NC", "ND", "RM-T", "RM-O", "NP", "PR", "FP", "FP-C", "FC", "AB", "XY"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Must come before the row's statements: some rows delete types such as RM or FC, which
        // later rows expect to find again.
        NuevaBase();
        if (!c.sql.isEmpty()) Sql(c.sql);
        // Declared before the window, so the name is already set while the window is built and is
        // restored only after the window is destroyed.
        NombrePrograma programa(QLatin1String(c.programa));
        FrmMvVentas w;
        c.modo(w);
        // The mode and the printer flag have to be set before the two fill calls, which build the
        // list from them.
        w.mImpresoraFiscal = c.fiscal;
        w.LlenaTiposCpte();
        // Adds to the list already filled, so TK and TKFC come at the end. With a fiscal printer
        // the order-to-distribution-centre mode gets them after NP, but the delivery-note mode
        // does not.
        w.LlenaTiposCpteTicket();
        EXPECT_EQ(Codigos(w), c.esperado);
    }
}

// An entry is the description, thirty blanks and the code. The wide gap keeps the code at the end
// of the text, where CodigoEntrada finds it again.
TEST_F(TiposCpteTest, FormatoDeLasEntradas) {
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
        "VALUES ('XY  ', 1, '  Vale de consumo ', 'X', 'ventas', 'D')");
    FrmMvVentas w;
    w.LlenaTiposCpte();
    EXPECT_EQ(w.CmbTC->List(0), "Factura" + QString(30, ' ') + "FC");
    // For a type taken from the database the description is trimmed but the code keeps its
    // padding, "XY  ", unlike the built-in "FC". Code that compares such entries has to allow for
    // the blanks.
    EXPECT_EQ(w.CmbTC->List(w.CmbTC->ListCount() - 1), "Vale de consumo" + QString(30, ' ') + "XY  ");
    EXPECT_EQ(voucher::CodigoEntrada(voucher::EntradaTC("Recepción de Equipo", "REC")), "REC");
    // A blank code counts as missing, while the next check shows that outer blanks and letter case
    // do not matter for a real one.
    EXPECT_FALSE(w.existeCpteTabla("   "));
    EXPECT_TRUE(w.existeCpteTabla(" fc "));

    FrmMvVentas transferencia;
    transferencia.mRemitoTransferencia = true;
    transferencia.LlenaTiposCpte();
    // Filling the list has a side effect: in transfer mode it also turns on the flag for orders to
    // the distribution centre, which the caller never set.
    EXPECT_TRUE(transferencia.mSoloNotasPedidoCD);
}

// Suffixes such as "-C" and "-O" are dropped, and electronic codes lead back to their plain type:
// EFCE gives FC and ENC gives NC. NCFP and TKFC are types of their own and stay whole, while "XY
// " only loses its padding.
TEST_F(TiposCpteTest, FNTCDaElCodigoBase) {
    FrmMvVentas w;
    const char* casos[][2] = {{"FC-C", "FC"}, {"EFCE", "FC"}, {"RM-O", "RM"}, {"FP-C", "FP"}, {"ENC", "NC"},
                              {"ENDE", "ND"}, {"NCFP", "NCFP"}, {"TKFC", "TKFC"}, {"XY  ", "XY"}};
    // The list is filled by hand in the order of the table, so a list index is also the index of
    // its row in casos.
    for (auto& c : casos) w.CmbTC->AddItem(voucher::EntradaTC("x", QLatin1String(c[0])));
    for (int i = 0; i < w.CmbTC->ListCount(); ++i) {
        w.CmbTC->SetListIndex(i);
        EXPECT_EQ(w.FNTC(), QLatin1String(casos[i][1])) << casos[i][0];
        // Index 2 is RM-O. The flag is recomputed for each entry, so it goes off again when FP-C
        // is chosen next.
        EXPECT_EQ(w.mRemitoTR, i == 2);
    }
    // Unlike mRemitoTR, this flag stays on through the six entries chosen after RM-O.
    EXPECT_TRUE(w.mSoloRemitos);  // the transport delivery note turned it on
}

class DatosUsuarioTest : public VoucherDbTest {};

// A user name without a row loses the rights checked here, but the cash register, the deposit and
// the grid flag keep the values they had before the call.
TEST_F(DatosUsuarioTest, UsuarioSinFila) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    ModGlobal::gUsuarioLogeado = "fantasma";
    ModGlobal::gCaja = "   7";
    // Preset to true so that the later check proves the right was withdrawn and was not merely
    // false from the start.
    w.mPermiteRecargos = true;
    w.mHabilitaGridTPV = false;
    w.Campo("IDDEPOSITO")->SetText("9");
    w.DatosUsuario();
    EXPECT_FALSE(w.mPermiteModificarPrecio);
    EXPECT_FALSE(w.mPermiteCantidadNegativa);
    EXPECT_FALSE(w.mPermiteDescuentos);
    EXPECT_FALSE(w.mPermiteRecargos);
    EXPECT_FALSE(w.Campo("PorcRecargo")->isEnabled());
    EXPECT_FALSE(w.BotonesImp[3]->isEnabled());
    // The message button doubles as a notice: it is disabled, and its tooltip names the user and
    // marks it as nonexistent.
    EXPECT_EQ(w.BotonesImp[3]->toolTip(), "Usuario: fantasma(Inexistente)");
    EXPECT_EQ(ModGlobal::gCaja, "   7");
    EXPECT_FALSE(w.mHabilitaGridTPV);
    EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "9");
    QString nombre = "fantasma";
    EXPECT_FALSE(w.PermisoModificaListaPrecios(nombre));
    EXPECT_FALSE(w.PermisoCondicionVenta(nombre));
}

// NULL is not a refusal: the rights to change prices, enter negative quantities and give discounts
// or surcharges come out granted. The exception is the price list right, where NULL means no.
// Compare the previous test, where a missing row denies them all.
TEST_F(DatosUsuarioTest, DerechosNulosYCajaVacia) {
    Sql("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = NULL, V_CANTIDADNEGATIVA = NULL, V_DESCUENTOS = NULL, "
        "V_RECARGOS = NULL, V_MODIFICAARTLUEGODECARGADO = NULL, V_ABRIRCAJON = NULL, MODIFICALISTAPRECIOS = NULL, "
        "CONDICIONVENTA = NULL, IDCAJA = NULL, IDDEPOSITO = NULL, IDVENDEDOR = NULL WHERE NOMBRE = 'cajero'");
    testenv::GtestOperator op;
    FrmMvVentas w;
    // This and the values below are set to something other than the defaults, so the checks can
    // tell what DatosUsuario overwrites from what it leaves alone.
    w.mHabilitaGridTPV = false;
    w.MnuComprobante6->setEnabled(false);
    w.Campo("IDDEPOSITO")->SetText("9");
    w.mVendedorUsuario = "   3";
    ModGlobal::gCaja = "   7";
    w.DatosUsuario();
    EXPECT_TRUE(w.mPermiteModificarPrecio);
    EXPECT_TRUE(w.mPermiteCantidadNegativa);
    EXPECT_TRUE(w.mPermiteDescuentos);
    EXPECT_TRUE(w.mPermiteRecargos);
    EXPECT_TRUE(w.Campo("PorcRecargo")->isEnabled());
    EXPECT_TRUE(w.mHabilitaGridTPV);
    // NULL leaves this menu entry as it was, disabled here, instead of turning it on.
    EXPECT_FALSE(w.MnuComprobante6->isEnabled());
    // A NULL deposit keeps the "9" already in the field, whereas a NULL salesperson, checked next,
    // clears the earlier "   3".
    EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "9");
    EXPECT_EQ(w.mVendedorUsuario, "");
    // Without a register of its own, the user does not keep the previous "   7" but falls back to
    // "   1", padded to four characters.
    EXPECT_EQ(ModGlobal::gCaja, "   1");
    EXPECT_TRUE(w.BotonesImp[3]->isEnabled());
    EXPECT_EQ(w.BotonesImp[3]->toolTip(), "Usuario: cajero");
    // The signed-on name is handed to the database object as well, not just shown on the button.
    EXPECT_EQ(ModGlobal::gDB->gUsuario, "cajero");
    QString nombre = "cajero";
    EXPECT_FALSE(w.PermisoModificaListaPrecios(nombre));
    EXPECT_TRUE(w.PermisoCondicionVenta(nombre));
}

TEST_F(DatosUsuarioTest, CajaEnBlancoYDerechosDeLaFila) {
    // The register is four blanks, not NULL, and must be treated the same way. The second
    // statement doubles the quote in O'Neill so that the stored name contains a single one.
    Sql("UPDATE TA_USUARIOS SET IDCAJA = '    ', IDDEPOSITO = '   2' WHERE NOMBRE = 'cajero'\n"
        "INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, MODIFICALISTAPRECIOS, CONDICIONVENTA) "
        "VALUES ('O''Neill', 'CAJEROS', 0, 'ZM000PR', 1, 0)");
    testenv::GtestOperator op;
    FrmMvVentas w;
    ModGlobal::gCaja = "   7";
    w.DatosUsuario();
    EXPECT_EQ(ModGlobal::gCaja, "   1");
    // The deposit is stored as "   2" but shown without padding, while the salesperson below keeps
    // the padded form "   1".
    EXPECT_EQ(w.Campo("IDDEPOSITO")->Text(), "2");
    EXPECT_EQ(w.mVendedorUsuario, "   1");
    EXPECT_FALSE(w.mPermiteModificarPrecio);
    EXPECT_FALSE(w.mPermiteRecargos);
    EXPECT_FALSE(w.Campo("PorcRecargo")->isEnabled());
    EXPECT_TRUE(w.MnuComprobante6->isEnabled());
    QString oneill = "O'Neill";
    // A name with an apostrophe must still find its row; put unescaped into a quoted SQL text, it
    // would end the text early.
    EXPECT_TRUE(w.PermisoModificaListaPrecios(oneill));
    EXPECT_FALSE(w.PermisoCondicionVenta(oneill));
}

class ModoEstacionTest : public VoucherDbTest {};

// Repeats part of the ModoTPV truth table through the database, adding the cases a plain value
// cannot show: a station row or a general row that does not exist.
TEST_F(ModoEstacionTest, EsModoTrabajoTPVLeeLaEstacionYLaConfiguracionGeneral) {
    const QString clave = "ModoTpv_" + UtilSistema().NombreEquipo().trimmed().toUpper();
    struct Caso {
        const char* estacion;  // nullptr: no row
        const char* general;   // nullptr: no row
        bool tpv;
    } casos[] = {{"n", "SI", false}, {"  ", "si", true}, {"X", "SI", true}, {"P", nullptr, true},
                 {nullptr, nullptr, false}, {nullptr, "SI", true}, {"X", "NO", false}};
    // One window serves all the rows, so the mode has to be read from the settings at each call; a
    // remembered value would fail when the row changes.
    FrmMvVentas w;
    for (const Caso& c : casos) {
        // Both keys are removed first, since a nullptr in the table means no row and a leftover
        // from the previous case would be read instead.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('" + clave.toUpper() + "', 'MODOTPVCONSFINAL')");
        if (c.estacion) Config(clave, c.estacion);
        if (c.general) Config("ModoTPVConsFinal", c.general);
        EXPECT_EQ(w.EsModoTrabajoTPV(), c.tpv) << (c.estacion ? c.estacion : "-") << " " << (c.general ? c.general : "-");
    }
}


TEST_F(InicioVentanaTest, SoloRemitosOfreceSoloElRemito) {
    // A rate stored with a decimal comma has to load as 10.5, checked further down.
    SqlDirecto("UPDATE TA_CONFIGURACION SET Valor = '10,5' WHERE Clave = 'PIVAREC'");
    testenv::GtestOperator op;
    // The command line has to be in place before Form_Load, which reads the launch word from it.
    // The word is in lower case to show that case does not matter here either.
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=soloremitos;"));
    FrmMvVentas w;
    w.Form_Load();
    // Stops the test if the start-up ended the program, because the checks below need a fully
    // loaded window.
    ASSERT_FALSE(terminado);
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_TRUE(w.mSoloRemitos);
    ASSERT_EQ(w.CmbTC->ListCount(), 1);
    EXPECT_EQ(w.CmbTC->Text(), "Remito" + QString(30, ' ') + "RM");
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes de Ventas");
    EXPECT_EQ(w.mTablaActiva, "V_MV_CPTE");
    // The header laid out for the delivery note the load selects looks customers up in VT_Clientes.
    EXPECT_EQ(w.mVistaCuentas, "VT_Clientes");
    EXPECT_EQ(w.mVigenciaPresupuestos, 15);
    EXPECT_EQ(ModGlobal::gLenDescripcion, 100);
    EXPECT_DOUBLE_EQ(w.mPIVA, 21);
    EXPECT_DOUBLE_EQ(w.mPIVAREC, 10.5);
    EXPECT_TRUE(w.mHabilitaGridTPV);
    EXPECT_TRUE(w.mOTSinDescargaStock);
    EXPECT_EQ(w.mRutaImagenes, "imagenes");
    EXPECT_EQ(w.LblEmpresa[0]->Caption(), "Almacén La Esquina S.R.L.");
    // In this mode the toolbar's new, delete and report buttons must stay hidden.
    EXPECT_FALSE(w.UtilVq1->NuevoVisible());
    EXPECT_FALSE(w.UtilVq1->BorrarVisible());
    EXPECT_FALSE(w.UtilVq1->ReporteVisible());
}

TEST_F(InicioVentanaTest, BaseDesactualizadaTerminaConNo) {
    // Dropping one column the program needs makes the start-up see an outdated database.
    SqlDirecto("ALTER TABLE V_MA_ARTICULOS DROP COLUMN StockOferta");
    testenv::GtestOperator op;
    // The answer has to be queued before Form_Load, because the question comes up during the call.
    // No ends the start-up before the type list is filled, hence the zero entries below.
    op.ExpectMsgBox(ui::vbNo, "Base de datos desactualizada");
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=SoloRemitos;"));
    FrmMvVentas w;
    w.Form_Load();
    EXPECT_TRUE(terminado);
    EXPECT_TRUE(w.mFinPrograma);
    EXPECT_EQ(w.CmbTC->ListCount(), 0);
}

TEST_F(InicioVentanaTest, ClaveSinCierreVaAlErrorDelInicioEIgnorarSigue) {
    testenv::GtestOperator op;
    // The key @Cliente lacks its closing bar, which raises an error during start-up. The dialog
    // must name the key, and Ignore lets the loading go on.
    op.ExpectErrorDialog(ui::vbIgnore, "@Cliente");
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=DebitosProveedores; @TC=PR|@Cliente=12"));
    FrmMvVentas w;
    w.Form_Load();
    EXPECT_FALSE(terminado);
    // The launch word still takes effect although the voucher keys after it failed, so the
    // supplier side, the title and the ND-only list are those of a normal debit start.
    EXPECT_TRUE(w.mDebitosProveedores);
    EXPECT_EQ(w.mTipoLista, "C");
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes - DEBITOS A PROVEEDORES");
    EXPECT_EQ(w.BotonesCarga[4]->toolTip(), "Notas de Credito Pendiente");
    ASSERT_EQ(w.CmbTC->ListCount(), 1);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "ND");
}

TEST_F(InicioVentanaTest, FotoDeLaVentana) {
    testenv::GtestOperator op;
    ModGlobal::SetLineaDeComandos(Comando(QString()));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    // Without a launch word the list holds the same number of types as the full list in
    // ListaPorModoYConfiguracion.
    EXPECT_EQ(w.CmbTC->ListCount(), 10);
    w.resize(1280, 800);
    w.show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas", false));
}

TEST_F(InicioVentanaTest, GrillasDispuestasParaElTipo) {
    namespace A = ColArticulos;
    testenv::GtestOperator op;
    ModGlobal::SetLineaDeComandos(Comando(QString()));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    // The layout has to be complete before the window is shown; these checks run while it is still
    // hidden.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.MSFlexGrid1->Cols(), 24);
    EXPECT_EQ(w.MSFlexGrid2->Cols(), 105);
    EXPECT_EQ(w.MSFlexGrid3->Cols(), 7);
    EXPECT_EQ(w.MSFlexGrid4->Cols(), 3);
    EXPECT_EQ(w.MSFlexGrid2->FixedCols(), 0);
    EXPECT_EQ(w.MSFlexGrid2->FixedRows(), 1);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, A::IdArticulo), "Código");
    // The demo shows line discounts: the code column gives one X to the discount column.
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(A::IdArticulo), ui::TextWidth(&w, QString(15, 'X')) - ui::TextWidth(&w, "X"));
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(A::PorcDto), ui::TextWidth(&w, QString(5, 'X')));
    // A width of zero hides a column without removing it, so it can still hold data and the column
    // numbers stay valid.
    for (int col : {A::Exento, A::ImporteSinIva, A::PideSerie, A::RestoPorAplicar, A::StockDisponible, A::Costo,
                    A::AlicIvaRec, A::CantidadBase, A::CodigoPercepcion})
        EXPECT_EQ(w.MSFlexGrid2->ColWidth(col), 0) << col;
    // The view gave its model its width before the layout, though its tab is not in front.
    EXPECT_GT(w.MSFlexGrid2->Width(), ui::TextWidth(&w, QString(29, 'X')));
    // A column wider than the grid could not be seen whole, so the grid's own width is the upper
    // limit.
    for (int col = 0; col < A::Columnas; ++col) EXPECT_LE(w.MSFlexGrid2->ColWidth(col), w.MSFlexGrid2->Width()) << col;
}

TEST_F(InicioVentanaTest, ArrancaEnUnaFacturaVaciaYElTecladoEligeOtroTipo) {
    testenv::GtestOperator op;
    ModGlobal::SetLineaDeComandos(Comando(QString()));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "FC");
    // Only the start is compared, which leaves room for a time after the date. The date comes from
    // the server, not from the station's clock.
    EXPECT_TRUE(w.Campo("FECHA")->Text().startsWith(ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy")));
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "");
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    // focusWidget gives the window's own focus child, so this holds even though the window is not
    // yet shown or active.
    EXPECT_EQ(w.focusWidget(), w.CmbTC);
    // The fields for the applied voucher are closed for an invoice and must open once the credit
    // note is chosen below.
    EXPECT_FALSE(w.Campo("AP_NUMERO")->Enabled());
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-nuevo", false));

    // The operator goes down the list to the credit note.
    QApplication::setActiveWindow(&w);
    w.CmbTC->setFocus();
    // Goes down one entry per key press, as an operator would, so the window's own reaction to a
    // change of type runs. The index limit ends the loop if NC is not in the list, and the check
    // after it then fails instead of the test hanging.
    while (voucher::CodigoEntrada(w.CmbTC->Text()) != "NC" && w.CmbTC->ListIndex() < w.CmbTC->ListCount() - 1)
        QTest::keyClick(w.CmbTC, Qt::Key_Down);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "NC");
    EXPECT_EQ(w.windowTitle(), "Carga de Comprobantes" + QString(25, ' ') + QString::fromUtf8("NOTA DE CRÉDITO"));
    EXPECT_TRUE(w.Campo("AP_SUCURSAL")->Enabled());
    EXPECT_TRUE(w.Campo("AP_NUMERO")->Enabled());
    EXPECT_TRUE(w.Campo("AP_LETRA")->Enabled());
    EXPECT_TRUE(w.TbrCargaCpte->isHidden());
    // Enter moves on along the tab sequence.
    QTest::keyClick(w.CmbTC, Qt::Key_Return);
    EXPECT_NE(w.focusWidget(), w.CmbTC);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-nota-credito", false));
}

class ListaPreciosTest : public VoucherDbTest {};

TEST_F(ListaPreciosTest, ValidaArticuloEnLista) {
    // Article 9001 is put in list 2 only, so the checks against list 1 must reject it. Codes are
    // stored right-aligned with leading blanks, while the calls below pass them unpadded.
    Sql("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   2', 'V', 'Mayorista')\n"
        "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE) "
        "VALUES ('   2', 'V', '                     9001', 'Mayorista')");
    FrmMvVentas w;
    // Form_Load is not run here, so the type list is filled by hand: index 0 is the invoice and
    // index 1 the delivery note.
    w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
    w.CmbTC->AddItem(voucher::EntradaTC("Remito", "RM"));
    w.CmbTC->SetListIndex(0);
    QString mensaje;
    w.Campo("IDLISTA")->SetText("  ");
    EXPECT_TRUE(w.ValidaArticuloEnLista("9001", false, mensaje));  // no list: no lookup

    w.Campo("IDLISTA")->SetText("1");
    EXPECT_TRUE(w.ValidaArticuloEnLista(" 1001 ", false, mensaje));
    w.txtEdit2->SetText("9001");
    // A rejection does more than return false: it builds the message with article and list, raises
    // the error flag and clears the edit box so the code has to be typed again.
    EXPECT_FALSE(w.ValidaArticuloEnLista("9001", false, mensaje));
    EXPECT_EQ(mensaje, "El Artículo (9001) informado no existe en la lista de precios (1) especificada");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(w.txtEdit2->Text(), "");
    // The quote in the code must end in an ordinary not-found result, not in a database error.
    EXPECT_FALSE(w.ValidaArticuloEnLista("90'01", false, mensaje));

    // A user allowed to change the list skips the check outside invoices and notes.
    w.mModificaListaPrecios = true;
    // The right alone is not enough: with the invoice selected the article is still rejected, and
    // only the change to the delivery note lets it pass.
    EXPECT_FALSE(w.ValidaArticuloEnLista("9001", false, mensaje));
    w.CmbTC->SetListIndex(1);
    EXPECT_TRUE(w.ValidaArticuloEnLista("9001", false, mensaje));
}


TEST_F(ModoEstacionTest, DialogoModoTrabajoGuardaLaEstacion) {
    // Not trimmed here, because the keys are built in two ways: _TAVE_CPTE_PC takes the name as it
    // is, the others the trimmed one. They differ only if the name has outer blanks.
    const QString equipo = UtilSistema().NombreEquipo().toUpper();
    // X is neither P nor N, so the dialog must open with the option that follows the general
    // setting, which is SI here.
    Config("ModoTpv_" + equipo.trimmed(), "X");
    Config("ModoTPVConsFinal", "SI");
    // A known value for the form path shows whether accepting the dialog overwrites it.
    Config(equipo.trimmed() + "_RUTA_FORMULARIOS_EFACTURA", "previa");
    testenv::GtestOperator op;
    FrmMvVentas w;
    // The function plays the operator: it runs when the dialog is shown modally, so it must be
    // registered before the menu call.
    op.ExpectShowModalWith("frmModoTrabajo", [](QWidget* form) {
        auto* d = static_cast<frmModoTrabajo*>(form);
        EXPECT_TRUE(d->optmodo[2]->isChecked());
        EXPECT_TRUE(d->OptPersonalizado->isChecked());  // blank format is first written as PERSONALIZADO
        EXPECT_EQ(d->lblcfggral->Caption(), "Configuración General Modo : PUNTO DE VENTA");
        d->optmodo[1]->setChecked(true);
        d->OptTC2[2]->click();
        d->CmdAceptar_Click();
        return 0;
    });
    w.MnuModoTrabajo_Click();
    // The general setting is still SI, so false proves that the station's own choice was saved and
    // takes precedence.
    EXPECT_FALSE(w.EsModoTrabajoTPV());
    EXPECT_EQ(ModGlobal::Cfg(equipo + "_TAVE_CPTE_PC"), "eFC");
    EXPECT_EQ(ModGlobal::Cfg("FormatoImpresionEfactura"), "PERSONALIZADO");
    // Accepting with the customised format leaves the path as it was; the 80 mm choice below
    // replaces it.
    EXPECT_EQ(ModGlobal::Cfg(equipo.trimmed() + "_RUTA_FORMULARIOS_EFACTURA"), "previa");

    op.ExpectShowModalWith("frmModoTrabajo", [](QWidget* form) {
        auto* d = static_cast<frmModoTrabajo*>(form);
        // The second dialog reads the saved values again, so the first choice must come back
        // ticked.
        EXPECT_TRUE(d->optmodo[1]->isChecked());  // shown again as it was left
        d->optmodo[2]->setChecked(true);
        d->Opt80->setChecked(true);
        d->CmdAceptar_Click();
        return 0;
    });
    w.MnuModoTrabajo_Click();
    EXPECT_TRUE(w.EsModoTrabajoTPV());  // general setting again
    // Only the end of the path is checked, since the folder before it depends on where the program
    // is installed.
    EXPECT_TRUE(ModGlobal::Cfg(equipo.trimmed() + "_RUTA_FORMULARIOS_EFACTURA").endsWith("RPTS_EFACTURA80MM/"));
}
