// Header fields per voucher type: the layout worked out in the order of its rules (a later rule
// overrides an earlier one), then DetalleOn, which puts it on the window's controls.
#include "voucher/encabezado/FrmMvVentas_DetalleOn.h"
#include "common/UtilTexto.h"
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/DB_Dll.h"
#include "common/ModGlobal_Objetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include <QAction>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolBar>

namespace voucher {

namespace {

// The ten boxes a locked header still lets the operator correct.
const char* const kSiempreAbiertos[] = {"Fecha",     "IDCOND_CPRA_VTA", "Nombre",   "DOMICILIO",    "IDPROVINCIA",
                                        "CODIGOPOSTAL", "LOCALIDAD",    "TELEFONO", "CONDICIONIVA", "DOCUMENTONUMERO"};

}  // namespace

// Works out the header layout as a plain value and then puts it on the controls. DetalleOn gathers
// the conditions from the window, CalculaDetalle turns them into an EstadoDetalle without touching
// a control, and DetalleOn applies the result. The header boxes are tied together by position:
// CamposEncabezado lists their data fields in TxtFields order, so Campos[i] belongs to
// TxtFields[i]. The rules run in sequence over the same value, so moving a block changes which
// rule wins.
EstadoDetalle CalculaDetalle(const CondicionesDetalle& c, const QStringList& campos, const ModoTrabajo& modo,
                             const ConfiguracionInicio& inicio, const OpcionesVentana& opciones,
                             const DerechosUsuario& derechos, const CpteEnPantalla& cpte) {
    EstadoDetalle e;
    // Matches the data field without regard to case and sets each box that carries it; a name no
    // box has changes nothing. Campos must already have its full size, which is why both branches
    // below assign it before the first use.
    auto abre = [&](const char* campo, bool on) {
        for (qsizetype i = 0; i < campos.size(); ++i)
            if (campos[i].compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) e.Campos[static_cast<size_t>(i)] = on;
    };
    // Buttons are numbered from 1 and the array from 0, so boton(5, ...) writes Botones[4].
    auto boton = [&](int n, bool visible) { e.Botones[static_cast<size_t>(n - 1)] = visible; };
    const QString& tipo = c.Tipo;

    // Header boxes and main toolbar first.
    if (c.Off) {
        e.Barra.push_back({ui::kEstado6803000D, true});
        e.Campos.assign(static_cast<size_t>(campos.size()), !cpte.mEncabezadoBloqueado);
        e.Barra.insert(e.Barra.end(), {{ui::kEstado68030011, false},
                                       {ui::kEstado6803000C, true},
                                       {ui::kEstado68030010, false},
                                       {ui::kGrabarVisible, true},
                                       {ui::kEstado6803000A, false}});
        // On an unlocked header this changes nothing, as the boxes are already open; on a locked
        // one it reopens the listed ones. IDCOND_CPRA_VTA is decided again by the rights at the
        // end.
        for (const char* campo : kSiempreAbiertos) abre(campo, true);
    } else {
        e.Campos.assign(static_cast<size_t>(campos.size()), false);
        e.FrmEnc = true;
        // The first box is the one opened here while the account is awaited; the rules further
        // down can still open others, such as CONCEPTO.
        if (!e.Campos.empty()) e.Campos[0] = true;
        e.Barra.insert(e.Barra.end(), {{ui::kEstado68030011, true},
                                       {ui::kEstado68030010, false},
                                       {ui::kGrabarVisible, false},
                                       {ui::kEstado6803000C, false},
                                       {ui::kEstado6803000A, true}});
    }
    // Then the type list, except in the loan modes.
    if (!inicio.mModoComodato) e.CmbTC = true;
    // Toolbars.
    e.CargaHabilitada = c.Off;
    e.ImpHabilitada = c.Off;
    e.Barra.push_back({ui::kReporteVisible, false});
    // Applied voucher.
    const bool aplica = !MismoTexto(tipo, "FC") && !modo.mModificacionFacturas;
    // These three override the block above both ways: an FC closes them on an open header, and an
    // NC opens them even while the account is awaited, unless invoices are being modified.
    abre("AP_SUCURSAL", aplica);
    abre("AP_NUMERO", aplica);
    abre("AP_LETRA", aplica);
    // Loading toolbar for the types that load from pending documents.
    if (!c.ModoTPV)
        e.CargaVisible = MismoTexto(tipo, "FC") || MismoTexto(tipo, "NP") || MismoTexto(tipo, "TKFC") || MismoTexto(tipo, "RM") || MismoTexto(tipo, "FP");
    // Loading buttons.
    boton(5, false);
    boton(6, false);
    if (MismoTexto(tipo, "RM")) {
        // Buttons without a value keep the visibility they had, here 1 and 4.
        boton(2, false);
        boton(3, false);
    } else if (MismoTexto(tipo, "FC")) {
        // For any other account button 4 gets no value, so it stays as it was.
        if (c.CuentaCtroDist) boton(4, false);
        boton(5, true);
        boton(6, true);
    } else if (MismoTexto(tipo, "NP")) {
        boton(2, false);
        boton(3, false);
        boton(4, false);
    } else {
        boton(3, true);
        boton(4, true);
    }
    // Supplier debits load from the supplier's pending credits.
    if (modo.mDebitosProveedores) {
        // Comes after the type rules to override them: the toolbar is enabled even when Off is
        // false, and an FC ends with 5 and 6 shown and 1 to 4 hidden.
        e.CargaVisible = true;
        e.CargaHabilitada = true;
        boton(5, true);
        for (int n : {4, 3, 2, 1}) boton(n, false);
    }
    // Detail and observations; the observation box always open.
    e.Detalle = c.Off;
    e.Observaciones = c.Off;
    abre("CONCEPTO", true);
    // Pro-formas start VAT-exempt unless their VAT is kept.
    if (MismoTexto(tipo, "NCFP") || MismoTexto(tipo, "FP")) e.Exentos = opciones.mRobaIvaProforma ? 0 : 1;
    // Tabs: an advance invoice carries only other concepts.
    if (cpte.mEsFacturaAnticipo) {
        // Also overrides the toolbar shown for supplier debits.
        e.CargaVisible = false;
        e.Solapas = {false, false, true};
    } else {
        e.Solapas = {opciones.mUsaServicios, opciones.mUsaArticulos, opciones.mUsaOtrosConceptos};
    }
    // Rights.
    abre("PorcRecargo", derechos.mPermiteRecargos);
    abre("CLASEPR", c.ModificaClasePrecio);
    // A supplier return opens the price list even without the right to change it.
    abre("IDLISTA", modo.mDevolucionProveedores || derechos.mModificaListaPrecios);
    // Has the last word on the sale condition, even though the locked-header list opened it
    // earlier.
    abre("IDCOND_CPRA_VTA", c.PermisoCondicionVenta);
    return e;
}

}  // namespace voucher

QStringList FrmMvVentas::CamposEncabezado() const {
    QStringList campos;
    for (const ui::TextBox* caja : TxtFields) campos << caja->DataField();
    return campos;
}

// Can be called again at each change of state, since the layout is computed afresh from the
// current type, account box and rights.
void FrmMvVentas::DetalleOn(bool Off) {
    voucher::CondicionesDetalle c;
    c.Tipo = FNTC();
    c.Off = Off;
    c.ModoTPV = EsModoTrabajoTPV();
    c.CuentaCtroDist = Campo(QStringLiteral("CUENTA"))->Text().compare(mCuentaCtroDist, Qt::CaseInsensitive) == 0;
    QString usuario = ModGlobal::gDB->gUsuario;
    c.PermisoCondicionVenta = PermisoCondicionVenta(usuario);
    c.ModificaClasePrecio = ModGlobal::gVModificaCPrecio;
    // The window itself is passed as each of the five state structs, so the rules see those
    // structs and not the controls.
    const voucher::EstadoDetalle e = voucher::CalculaDetalle(c, CamposEncabezado(), *this, *this, *this, *this, *this);

    // Applied in the order the rules pushed them.
    for (const auto& [id, on] : e.Barra) UtilVq1->SetEstado(id, on);
    if (e.FrmEnc) FrmEnc->setEnabled(*e.FrmEnc);
    for (size_t i = 0; i < TxtFields.size() && i < e.Campos.size(); ++i) TxtFields[i]->SetEnabled(e.Campos[i]);
    if (e.CmbTC) CmbTC->SetEnabled(*e.CmbTC);
    TbrCargaCpte->setEnabled(e.CargaHabilitada);
    TbarImp->setEnabled(e.ImpHabilitada);
    if (e.CargaVisible) TbrCargaCpte->setVisible(*e.CargaVisible);
    // An empty optional is skipped, which is how a button keeps its present visibility.
    for (size_t i = 0; i < e.Botones.size() && i < BotonesCarga.size(); ++i)
        if (e.Botones[i]) BotonesCarga[i]->setVisible(*e.Botones[i]);
    FrmDetalle->setEnabled(e.Detalle);
    FrmObserv->setEnabled(e.Observaciones);
    if (e.Exentos)
        for (ui::CheckBox* chk : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) chk->SetValue(*e.Exentos);
    for (int i = 0; i < 3; ++i) SSTab1->setTabVisible(i, e.Solapas[static_cast<size_t>(i)]);
}
