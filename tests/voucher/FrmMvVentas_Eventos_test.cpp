// The voucher window's seams, without a database and without showing it: Enter in a header box
// (validation, focus move and the cases that keep the focus), the way from a Qt key to the
// handler, the keys the menus keep from the toolbar, and the validator's dispatch.
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "support/CpteDePrueba.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_Teclas.h"
#include <QAction>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using testenv::CpteDePrueba;

namespace {

// The window with its validator watched: each box validated is recorded, and it refuses on
// request, as a failing section would. The company's VAT condition is set, as the settings do.
class VentanaEspia : public FrmMvVentas {
public:
    VentanaEspia() { mCondIvaEmpresa = "1"; }
    void CampoValida(ui::TextBox* Texto) override {
        // The account and date boxes' sections read the database, which these tests have not:
        // the call only starts clean there.
        if (Texto == Campo("CUENTA") || Texto == Campo("Fecha"))
            mCampoConError = false;
        else
            FrmMvVentas::CampoValida(Texto);
        validadas.push_back(Texto);
        if (rechaza) mCampoConError = true;
    }
    std::vector<ui::TextBox*> validadas;
    bool rechaza = false;
};

}  // namespace

TEST(EncabezadoEnter, ValidaLaCajaYPasaALaSiguiente) {
    VentanaEspia w;
    ASSERT_FALSE(w.isVisible());
    CpteDePrueba().Encabezado("CUENTA", "  12").Aplica(w);
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->setFocus();
    w.mCampoConError = true;  // left by an earlier validation: the call starts clean
    int tecla = ui::vbKeyReturn;
    w.TxtFields_KeyDown(w.IndiceCampo("cuenta"), tecla, 0);
    EXPECT_EQ(w.validadas, std::vector<ui::TextBox*>{cuenta});
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_FALSE(cuenta->CausesValidation());  // leaving the box does not validate it again
    EXPECT_EQ(w.focusWidget(), w.Campo("Nombre"));
    EXPECT_EQ(tecla, 0);
}

TEST(EncabezadoEnter, CasosQueDejanElFoco) {
    struct Caso {
        const char* nombre;
        const char* campo;
        const char* texto;
        int tecla;
        bool rechaza;
        bool valida;
        const char* siguiente;  // nullptr: the focus stays
    } casos[] = {
        {"otra tecla", "CUENTA", "12", ui::vbKeyTab, false, false, nullptr},
        {"valor rechazado", "Fecha", "31/02/2024", ui::vbKeyReturn, true, true, nullptr},
        {"cuenta vacía", "CUENTA", "", ui::vbKeyReturn, false, true, nullptr},
        {"cuenta en blanco sigue", "CUENTA", " ", ui::vbKeyReturn, false, true, "Nombre"},
        {"fecha a la cuenta", "Fecha", "01/03/2024", ui::vbKeyReturn, false, true, "CUENTA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaEspia w;
        w.rechaza = c.rechaza;
        CpteDePrueba().Encabezado(c.campo, QString::fromUtf8(c.texto)).Aplica(w);
        ui::TextBox* caja = w.Campo(c.campo);
        caja->setFocus();
        int tecla = c.tecla;
        w.TxtFields_KeyDown(w.IndiceCampo(c.campo), tecla, 0);
        EXPECT_EQ(w.validadas.size(), c.valida ? 1u : 0u);
        EXPECT_EQ(w.mCampoConError, c.rechaza);
        EXPECT_EQ(w.focusWidget(), c.siguiente ? w.Campo(c.siguiente) : caja);
    }
}

TEST(EncabezadoEnter, SaltaLasCajasOcultasODeshabilitadas) {
    VentanaEspia w;
    w.Campo("Nombre")->SetVisible(false);
    w.Campo("DOMICILIO")->SetEnabled(false);
    CpteDePrueba().Encabezado("CUENTA", "12").Aplica(w);
    int tecla = ui::vbKeyReturn;
    w.TxtFields_KeyDown(w.IndiceCampo("CUENTA"), tecla, 0);
    EXPECT_EQ(w.focusWidget(), w.Campo("LOCALIDAD"));
}

TEST(EncabezadoEnter, LoEscritoVaALaCajaSiguiente) {
    // The operator's keys reach the handlers through Qt: text, Enter, more text.
    VentanaEspia w;
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->setFocus();
    QTest::keyClicks(cuenta, "12");
    QTest::keyClick(cuenta, Qt::Key_Return);
    ASSERT_EQ(w.focusWidget(), w.Campo("Nombre"));
    QTest::keyClicks(w.focusWidget(), "Juan");
    EXPECT_EQ(cuenta->Text(), "12");
    EXPECT_EQ(w.Campo("Nombre")->Text(), "Juan");
    EXPECT_EQ(w.validadas, std::vector<ui::TextBox*>{cuenta});
}

TEST(TeclasVentana, LasDeLosMenusNoVanALaBarra) {
    using namespace ui;
    struct Caso {
        int tecla, shift;
        bool barra;
    } casos[] = {
        {vbKeyF2, 0, false},           {vbKeyF2, vbCtrlMask, false},  {vbKeyF6, 0, false},
        {vbKeyF7, vbAltMask, false},   {vbKeyF8, vbCtrlMask, false},  {vbKeyF9, vbShiftMask, false},
        {vbKeyF12, 0, false},          {vbKeyF11, 0, false},          {vbKeyF11, vbShiftMask, false},
        {vbKeyF11, vbCtrlMask, true},  {vbKeyF11, vbShiftMask | vbCtrlMask, true},
        {vbKeyF5, 0, true},            {vbKeyF3, 0, true},            {vbKeyF10, 0, true},
        {vbKeyReturn, 0, true},        {vbKeyA, vbCtrlMask, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::TeclaParaLaBarra(c.tecla, c.shift), c.barra) << c.tecla << " " << c.shift;

    FrmMvVentas w;
    int tecla = vbKeyF5;
    w.Form_KeyDown(tecla, 0);
    EXPECT_EQ(tecla, 0);  // the toolbar pressed CONSULTAR
    tecla = vbKeyF2;
    w.Form_KeyDown(tecla, 0);
    EXPECT_EQ(tecla, vbKeyF2);  // left to the menu entry "Grabar"
    const std::pair<QAction*, QKeySequence> menus[] = {
        {w.MnuGrabar, QKeySequence(Qt::Key_F2)},
        {w.MnuInsertar, QKeySequence(Qt::Key_F6)},
        {w.MnuOrdenesdeTrabajo, QKeySequence(Qt::Key_F7)},
        {w.MnuOperRemitosPendientes, QKeySequence(Qt::Key_F8)},
        {w.MnuOperRemitosPendientesContado, QKeySequence(Qt::CTRL | Qt::Key_F8)},
        {w.MnuNotasdePedido, QKeySequence(Qt::Key_F9)},
        {w.Mnu_LeerBalanza, QKeySequence(Qt::Key_F11)},
        {w.MnuProforma, QKeySequence(Qt::SHIFT | Qt::Key_F11)},
        {w.MnuPresupuestos, QKeySequence(Qt::Key_F12)},
    };
    for (const auto& [accion, tecla] : menus) EXPECT_EQ(accion->shortcut(), tecla) << accion->text().toStdString();
}

TEST(Validador, DespachoPorCampo) {
    using F = FrmMvVentas;
    const std::pair<const char*, F::SeccionValidacion> casos[] = {
        {"CodigoPostal", &F::ValidaCodigoPostal}, {"IDREPARTO", &F::ValidaReparto},
        {" fecha ", &F::ValidaFecha},             {"CUENTA", &F::ValidaCuenta},
        {"sucursalcuenta", &F::ValidaCuenta},      {"SUCURSAL", &F::ValidaSucursal},
        {"LETRA", &F::ValidaLetra},                {"idlista", &F::ValidaLista},
        {"IdListaPrecioArticulo", &F::ValidaListaArticulo}, {"AP_NUMERO", &F::ValidaApNumero},
        {"IDARTICULO", &F::ValidaArticulo},        {"idarticulo", &F::ValidaArticulo},        {"Cantidad", &F::ValidaCantidad},
        {"Espesor", &F::ValidaEspesor},            {"IDTAREA", &F::ValidaTarea},
        {"OCIMPORTESINIVA", &F::ValidaOCImporteSinIva}, {"ocimporte", &F::ValidaOCImporte},
        {"IdVendedor", nullptr},                   {"Nombre", nullptr},
        {"", nullptr},                             {"CUENTAS", nullptr},
    };
    for (const auto& [campo, seccion] : casos) EXPECT_TRUE(F::SeccionDe(campo) == seccion) << campo;
}

TEST(CpteDePrueba, EncabezadoYLineas) {
    FrmMvVentas w;
    CpteDePrueba()
        .Encabezado("cuenta", "1")
        .Encabezado("Fecha", "01/03/2024")
        .Linea(GrillaCpte::Articulos, {{0, "1001"}, {4, "2"}})
        .Linea(GrillaCpte::Articulos, {{1, "Tornillo"}})
        .Aplica(w);
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "1");
    EXPECT_EQ(w.ClaveEnPantalla().TC, "");
    ui::GridModel* g = w.Grilla(GrillaCpte::Articulos);
    EXPECT_EQ(g, w.MSFlexGrid2);
    ASSERT_EQ(g->Rows(), g->FixedRows() + 2);
    EXPECT_GE(g->Cols(), 5);
    EXPECT_EQ(g->TextMatrix(g->FixedRows(), 0), "1001");
    EXPECT_EQ(g->TextMatrix(g->FixedRows(), 4), "2");
    EXPECT_EQ(g->TextMatrix(g->FixedRows() + 1, 0), "");
    EXPECT_EQ(g->TextMatrix(g->FixedRows() + 1, 1), "Tornillo");
}
