// The header layout per voucher type as a value: the summary by type in both states, the
// header lock, the work modes, the distribution centre's account and the point-of-sale mode;
// then the layout put on the window's controls.
#include "VoucherFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_DetalleOn.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QAction>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <set>

using voucher::CalculaDetalle;
using voucher::CondicionesDetalle;
using voucher::EstadoDetalle;

namespace {

// The window's state structs, with every right granted unless a case says otherwise.
struct Estado {
    // The members up to cpte are the state structs that CalculaDetalle takes one by one, and c
    // holds the conditions worked out beforehand. A case changes the few it is about and hands the
    // whole to Calcula.
    voucher::ModoTrabajo modo;
    voucher::ConfiguracionInicio inicio;
    voucher::OpcionesVentana opciones;
    voucher::DerechosUsuario derechos;
    voucher::CpteEnPantalla cpte;
    CondicionesDetalle c;
    Estado(const char* tipo, bool off) {
        // The rights are granted here so that a box found shut in a case is shut by the type or
        // mode under test and not by a missing permission.
        derechos.mPermiteRecargos = true;
        derechos.mModificaListaPrecios = true;
        c.Tipo = QLatin1String(tipo);
        c.Off = off;
        c.PermisoCondicionVenta = true;
        c.ModificaClasePrecio = true;
    }
};

QStringList Campos() {
    // The names come from a real window, built once on the first call and kept. That call happens
    // inside a test, not while the program loads, so the fixture is already set up.
    static const QStringList campos = [] {
        FrmMvVentas w;
        return w.CamposEncabezado();
    }();
    return campos;
}

EstadoDetalle Calcula(const Estado& e) {
    return CalculaDetalle(e.c, Campos(), e.modo, e.inicio, e.opciones, e.derechos, e.cpte);
}

// The data fields of the boxes left open.
std::set<QString> Abiertos(const EstadoDetalle& e) {
    std::set<QString> abiertos;
    for (size_t i = 0; i < e.Campos.size(); ++i)
        if (e.Campos[i]) abiertos.insert(Campos()[static_cast<qsizetype>(i)]);
    return abiertos;
}

// Loading buttons 1..8 as one text: '-' untouched, 'v' shown, 'o' hidden.
std::string Botones(const EstadoDetalle& e) {
    std::string s;
    // An empty optional means that the layout leaves the button as it was, which is not the same
    // as hiding it, so the three states get three letters.
    for (const auto& b : e.Botones) s += !b ? '-' : *b ? 'v' : 'o';
    return s;
}

bool Barra(const EstadoDetalle& e, unsigned id) {
    // An id missing from the list reads as false, and if an id is listed twice the last entry
    // wins.
    bool valor = false;
    for (const auto& [i, on] : e.Barra)
        if (i == id) valor = on;
    return valor;
}

}  // namespace

class DetalleOnTest : public vouchertest::VoucherDbTest {};

// Each type is computed in both states. What the table lists, such as loading buttons, exempt mark
// and tabs, is the same in the two; the boxes and frames change with the state.
TEST_F(DetalleOnTest, ResumenPorTipo) {
    struct Caso {
        const char* tipo;
        bool anticipo;
        bool aplicaAbierta;
        // Whether the loading bar is shown. It is hidden for an advance invoice and for the credit
        // notes, NCFP and nc.
        std::optional<bool> carga;
        // One character per loading button, in the letters of Botones: "----vv--" shows the fifth
        // and sixth and leaves the other six untouched.
        const char* botones;
        std::optional<int> exentos;
        std::array<bool, 3> solapas;
    } casos[] = {
        {"FC", false, false, true, "----vv--", std::nullopt, {true, true, true}},
        {"FC", true, false, false, "----vv--", std::nullopt, {false, false, true}},
        {"NP", false, true, true, "-ooooo--", std::nullopt, {true, true, true}},
        {"RM", false, true, true, "-oo-oo--", std::nullopt, {true, true, true}},
        {"TKFC", false, true, true, "--vvoo--", std::nullopt, {true, true, true}},
        {"FP", false, true, true, "--vvoo--", 1, {true, true, true}},
        {"NCFP", false, true, false, "--vvoo--", 1, {true, true, true}},
        {"nc", false, true, false, "--vvoo--", std::nullopt, {true, true, true}},
    };
    const std::set<QString> aplicada = {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"};
    const std::set<QString> derechos = {"PorcRecargo", "CLASEPR", "IDLISTA", "IDCOND_CPRA_VTA"};
    for (const Caso& caso : casos) {
        // Despite its name, Off set to true is the state for entering the voucher, with detail and
        // saving on; false is the waiting state, with little more than the account, the concept
        // and the applied voucher open.
        for (bool off : {true, false}) {
            SCOPED_TRACE(std::string(caso.tipo) + (caso.anticipo ? " anticipo" : "") + (off ? " Off" : " espera"));
            Estado est(caso.tipo, off);
            est.cpte.mEsFacturaAnticipo = caso.anticipo;
            const EstadoDetalle e = Calcula(est);
            std::set<QString> esperados;
            if (off) {
                // While entering, all the boxes are open, except the three of the applied voucher
                // on a plain FC.
                for (const QString& c : Campos()) esperados.insert(c);
                if (!caso.aplicaAbierta)
                    for (const QString& c : aplicada) esperados.erase(c);
            } else {
                // While waiting, the four boxes that depend on a right are open because Estado
                // grants them all.
                esperados = derechos;
                esperados.insert({"CUENTA", "CONCEPTO"});
                if (caso.aplicaAbierta) esperados.insert(aplicada.begin(), aplicada.end());
            }
            EXPECT_EQ(Abiertos(e), esperados);
            EXPECT_EQ(e.CargaVisible, caso.carga);
            EXPECT_EQ(Botones(e), caso.botones);
            EXPECT_EQ(e.Exentos, caso.exentos);
            EXPECT_EQ(e.Solapas, caso.solapas);
            EXPECT_EQ(e.CargaHabilitada, off);
            EXPECT_EQ(e.ImpHabilitada, off);
            EXPECT_EQ(e.Detalle, off);
            EXPECT_EQ(e.Observaciones, off);
            // When entering, the header frame is left as it was and not switched on, hence the
            // empty optional.
            EXPECT_EQ(e.FrmEnc, off ? std::nullopt : std::optional<bool>(true));
            EXPECT_EQ(e.CmbTC, std::optional<bool>(true));
            // The toolbar entries move in opposition: saving and kEstado6803000C follow the
            // entering state, the next two the waiting one.
            EXPECT_EQ(Barra(e, ui::kGrabarVisible), off);
            EXPECT_EQ(Barra(e, ui::kEstado6803000A), !off);
            EXPECT_EQ(Barra(e, ui::kEstado68030011), !off);
            EXPECT_EQ(Barra(e, ui::kEstado6803000C), off);
            EXPECT_FALSE(Barra(e, ui::kReporteVisible));
        }
    }
}

TEST_F(DetalleOnTest, CasosDeBorde) {
    {
        SCOPED_TRACE("encabezado bloqueado");
        Estado est("NC", true);
        // The lock shuts the account, the voucher number, the seller and the deposit, but the
        // customer's data, the applied voucher and the price boxes stay open.
        est.cpte.mEncabezadoBloqueado = true;
        est.derechos.mPermiteRecargos = false;
        const std::set<QString> abiertos = Abiertos(Calcula(est));
        for (const char* c : {"Fecha", "IDCOND_CPRA_VTA", "Nombre", "DOMICILIO", "IDPROVINCIA", "CODIGOPOSTAL",
                              "LOCALIDAD", "TELEFONO", "CONDICIONIVA", "DOCUMENTONUMERO", "AP_SUCURSAL", "AP_NUMERO",
                              "AP_LETRA", "CONCEPTO", "CLASEPR", "IDLISTA"})
            EXPECT_TRUE(abiertos.count(c)) << c;
        for (const char* c : {"CUENTA", "SUCURSAL", "NUMERO", "LETRA", "IdVendedor", "IDDEPOSITO", "PorcRecargo"})
            EXPECT_FALSE(abiertos.count(c)) << c;
    }
    // A plain FC already has these three boxes shut, as the table above shows; NC has them open,
    // so it is the case that proves the effect of the mode.
    for (const char* tipo : {"FC", "NC"}) {
        SCOPED_TRACE(std::string("modificación de facturas ") + tipo);
        Estado est(tipo, true);
        est.modo.mModificacionFacturas = true;
        const std::set<QString> abiertos = Abiertos(Calcula(est));
        for (const char* c : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) EXPECT_FALSE(abiertos.count(c)) << c;
    }
    {
        SCOPED_TRACE("factura al centro de distribución y con la cuenta vacía");
        Estado est("FC", true);
        est.c.CuentaCtroDist = true;  // an empty box equals an empty setting too
        // Against the "----vv--" of a plain FC, the distribution centre's account hides the fourth
        // button as well.
        EXPECT_EQ(Botones(Calcula(est)), "---ovv--");
    }
    {
        SCOPED_TRACE("débitos a proveedores con factura de anticipo");
        Estado est("FC", false);
        est.modo.mDebitosProveedores = true;
        est.cpte.mEsFacturaAnticipo = true;
        const EstadoDetalle e = Calcula(est);
        EXPECT_EQ(e.CargaVisible, std::optional<bool>(false));  // shown by the mode, hidden again
        // In the other cases this follows Off, which is false here; the supplier debit mode turns
        // it on regardless. It also hides the first four buttons.
        EXPECT_TRUE(e.CargaHabilitada);
        EXPECT_EQ(Botones(e), "oooovv--");
    }
    {
        SCOPED_TRACE("punto de venta");
        Estado est("NP", true);
        est.c.ModoTPV = true;
        const EstadoDetalle e = Calcula(est);
        // For NP the bar would be shown; at the point of sale it is left as it was, though an
        // advance invoice still hides it, as the last check of this block shows.
        EXPECT_EQ(e.CargaVisible, std::nullopt);
        EXPECT_EQ(Botones(e), "-ooooo--");
        est.cpte.mEsFacturaAnticipo = true;
        EXPECT_EQ(Calcula(est).CargaVisible, std::optional<bool>(false));
    }
    {
        SCOPED_TRACE("comodato, proformas con IVA, derechos y solapas");
        Estado est("FP", false);
        // Settings that touch different parts of the layout are tried together: the loan mode
        // leaves CmbTC alone, and the pro-forma with tax sets the exempt mark to 0 where a plain
        // FP has 1.
        est.inicio.mModoComodato = true;
        est.opciones.mRobaIvaProforma = true;
        est.opciones.mUsaServicios = false;
        est.derechos = {};
        est.c.PermisoCondicionVenta = false;
        est.c.ModificaClasePrecio = false;
        est.modo.mDevolucionProveedores = true;
        const EstadoDetalle e = Calcula(est);
        EXPECT_EQ(e.CmbTC, std::nullopt);
        EXPECT_EQ(e.Exentos, std::optional<int>(0));
        EXPECT_EQ(e.Solapas, (std::array<bool, 3>{false, true, true}));
        // With the rights back at their defaults, the surcharge, price class and sale condition
        // close, while IDLISTA stays open.
        EXPECT_EQ(Abiertos(e), (std::set<QString>{"CUENTA", "CONCEPTO", "AP_SUCURSAL", "AP_NUMERO", "AP_LETRA", "IDLISTA"}));
    }
}

TEST_F(DetalleOnTest, ElEstadoLlegaALosControles) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    // The window takes the voucher type from this list, so FP has to be added and selected before
    // the layout is applied.
    w.CmbTC->AddItem(voucher::EntradaTC("Factura Proforma", "FP"));
    w.CmbTC->SetListIndex(0);
    ModGlobal::gDB->gUsuario = "cajero";  // no right to change the sale condition
    w.mPermiteRecargos = true;
    w.mUsaArticulos = false;
    w.DetalleOn(false);
    // The boxes keep their own state inside the frames that are off.
    EXPECT_FALSE(w.FrmDetalle->isEnabled());
    EXPECT_TRUE(w.Campo("CONCEPTO")->Enabled());
    EXPECT_TRUE(w.Campo("CUENTA")->Enabled());
    EXPECT_TRUE(w.Campo("AP_NUMERO")->Enabled());
    EXPECT_TRUE(w.Campo("PorcRecargo")->Enabled());
    // The surcharge box is open and this one is not, though both belong to the header: the right
    // to change the sale condition is looked up for the user set above.
    EXPECT_FALSE(w.Campo("IDCOND_CPRA_VTA")->Enabled());
    EXPECT_FALSE(w.Campo("Fecha")->Enabled());
    EXPECT_FALSE(w.TbrCargaCpte->isEnabled());
    EXPECT_FALSE(w.UtilVq1->Estado(ui::kGrabarVisible));
    // The computed 1 for a pro-forma arrives as a checked box.
    EXPECT_EQ(w.ChkInsumosExentos->Value(), ui::vbChecked);
    // Tab 1 goes because articles were switched off in the window before the call.
    EXPECT_FALSE(w.SSTab1->isTabVisible(1));
    EXPECT_FALSE(w.BotonesCarga[4]->isVisible());

    // The same window goes to the entering state, which shows that the layout opens again what the
    // first call had shut.
    w.DetalleOn(true);
    EXPECT_TRUE(w.FrmDetalle->isEnabled());
    EXPECT_TRUE(w.Campo("Fecha")->Enabled());
    EXPECT_TRUE(w.Campo("IDDEPOSITO")->Enabled());
    EXPECT_TRUE(w.UtilVq1->Estado(ui::kGrabarVisible));
    EXPECT_TRUE(w.TbarImp->isEnabled());
}
