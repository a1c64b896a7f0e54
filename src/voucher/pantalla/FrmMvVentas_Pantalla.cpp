// What the operator sees of the window's arrangement: the header tab order from the Sec_
// settings, the reduced screen of the point-of-sale mode, the coloured status text in the
// middle of the window, the window placed on its screen and the top bars kept whole. The minimum
// size and the layouts are set where the window is built.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/WindowLayout.h"
#include "platform/vb/Conversions.h"
#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

// The Sec_ settings in the order their positions are applied (seven keys carry one trailing
// blank; the settings reader trims them). The last three place the detail grids.
const char* const kClavesSecuencia[24] = {
    "Sec_Cpte",         "Sec_CUENTA",          "Sec_SUCURSALCUENTA", "Sec_SUCURSAL",
    "Sec_NUMERO",       "Sec_LETRA",           "Sec_AP_SUCURSAL",    "Sec_AP_NUMERO ",
    "Sec_AP_LETRA",     "Sec_Fecha ",          "Sec_IDCOND_CPRA_VTA", "Sec_PorcRecargo",
    "Sec_IdMotivoVta",  "Sec_CLASEPR",         "Sec_Devoluciones",   "Sec_IDLISTA ",
    "Sec_NroComprobanteAsociado", "Sec_IDDEPOSITO ", "Sec_IdVendedor ", "Sec_CodigoImputacion",
    "Sec_IdReparto",    "Sec_Servicios ",      "Sec_Articulos",      "Sec_Otros ",
};
// Header boxes placed by the first twenty settings after the type list.
const char* const kCamposSecuencia[19] = {
    "CUENTA",      "SucursalCuenta",   "SUCURSAL",    "NUMERO",         "LETRA",
    "AP_SUCURSAL", "AP_NUMERO",        "AP_LETRA",    "Fecha",          "IDCOND_CPRA_VTA",
    "PorcRecargo", "IdMotivoVta",      "CLASEPR",     "Devoluciones",   "IDLISTA",
    "NroComprobanteAsociado", "IDDEPOSITO", "IdVendedor", "CodigoImputacion",
};
constexpr size_t kReparto = 20;
constexpr size_t kServicios = 21;
constexpr size_t kColumnasArticulos = 22;
constexpr size_t kOtros = 23;

// Runs one statement under ignore-and-go-on.
template <class F>
void IntentaPaso(F&& sentencia) {
    try {
        sentencia();
    } catch (const vb::VbError&) {
    }
}

}  // namespace

void FrmMvVentas::ObtieneTabIndex(bool Leer) {
    auto& posicion = mPosicionesTab;
    if (Leer) {
        // Read in the apply order, except that the delivery route comes last.
        std::vector<size_t> lectura;
        for (size_t i = 0; i < posicion.size(); ++i)
            if (i != kReparto) lectura.push_back(i);
        lectura.push_back(kReparto);
        // The leading number, rounded half to even; out of range it keeps the stored position.
        for (size_t i : lectura)
            IntentaPaso([&] { posicion[i] = vb::CInt(vb::Variant(vb::Val(ModGlobal::Cfg(QLatin1String(kClavesSecuencia[i]))))); });
    }
    std::array<QWidget*, 24> controles{};
    controles[0] = CmbTC;
    for (size_t i = 0; i < std::size(kCamposSecuencia); ++i) controles[i + 1] = Campo(QLatin1String(kCamposSecuencia[i]));
    controles[kReparto] = txtReparto;
    controles[kServicios] = VistaGrid1;
    controles[kColumnasArticulos] = VistaGrid2;
    controles[kOtros] = VistaGrid3;
    // Header controls first, then the grids.
    for (size_t i = 0; i < controles.size(); ++i)
        if (posicion[i] > 0) IntentaPaso([&] { mSecuencia.SetTabIndex(controles[i], posicion[i] - 1); });
    // A grid without a position goes last from the next time on.
    if (posicion[kServicios] == 0) posicion[kServicios] = 97;
    if (posicion[kColumnasArticulos] == 0) posicion[kColumnasArticulos] = 98;
    if (posicion[kOtros] == 0) posicion[kOtros] = 98;
    // The tab of the grid placed first comes to the front (a tie changes nothing); a hidden tab
    // never becomes current.
    const int16_t s = posicion[kServicios], a = posicion[kColumnasArticulos], o = posicion[kOtros];
    int frente = -1;
    if (s < a && s < o)
        frente = 0;
    else if (a < s && a < o)
        frente = 1;
    else if (o < s && o < a)
        frente = 2;
    if (frente >= 0 && SSTab1->isTabVisible(frente)) IntentaPaso([&] { SSTab1->setCurrentIndex(frente); });
}

void FrmMvVentas::LimpioPantalla() {
    TbrCargaCpte->setVisible(false);
    TBPedidos->setVisible(false);
    ChkUltimosDiez->SetVisible(false);
    chkDatosImg->SetVisible(false);
    TBarTipoConsulta->setVisible(false);
    CmdPesar->setVisible(false);
    BotonesImp[1]->setVisible(false);
    BotonesImp[2]->setVisible(false);
}

void FrmMvVentas::MensajeMedio(const QString& Mensaje) {
    lblquelan->SetCaption(QString());
    lblquelan->SetVisible(false);
    if (!mFacturacionPedidosQuelan) return;
    lblquelan->SetVisible(true);
    lblquelan->SetCaption(QStringLiteral(" FACTURACION ") + Mensaje);
    lblquelan->SetBackColor(ui::RGB(0, 0, 255));
    lblquelan->SetForeColor(ui::vbWhite);
    if (ModGlobal::gParametroAdicional.contains(QLatin1String("FacturaElectronica"), Qt::CaseInsensitive)) {
        lblquelan->SetCaption(QStringLiteral(" ELECTRONICA ") + Mensaje);
        lblquelan->SetBackColor(ui::RGB(0, 255, 0));
        lblquelan->SetForeColor(ui::vbBlack);
    }
    if (ModGlobal::gParametroAdicional.contains(QLatin1String("FP"), Qt::CaseInsensitive)) {
        lblquelan->SetCaption(QStringLiteral(" PROFORMA ") + Mensaje);
        lblquelan->SetBackColor(ui::vbBlack);
        lblquelan->SetForeColor(ui::vbWhite);
    }
}

void FrmMvVentas::MuestraEnPantalla() { ui::ShowOnScreen(this, sizeHint().expandedTo(minimumSize())); }

void FrmMvVentas::AcomodaBarras() {
    // The top bars share one row while they fit in the window's width; otherwise the print,
    // lookup and order bars go to a second row, so that no button is left out of sight.
    if (!TbarImp) return;   // a resize while the window is being built
    int ancho = 0;
    for (QToolBar* barra : {TbrCargaCpte, TbarImp, TBarTipoConsulta, TBPedidos})
        if (!barra->isHidden()) ancho += barra->sizeHint().width();
    const bool dosFilas = ancho > width();
    if (dosFilas == toolBarBreak(TbarImp)) return;
    if (dosFilas)
        insertToolBarBreak(TbarImp);
    else
        removeToolBarBreak(TbarImp);
}
