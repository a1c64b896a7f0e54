// Copies the start-up settings into globals with each one's conversion and default, and the two
// small readers beside it (currency list, configured VAT rates). Storage of the globals too.
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Cfg.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <cstdlib>
#include <limits>

namespace ModGlobal {

// Keeps settings in plain globals so that later code can read a variable instead of querying
// again. CargaConfiguracion fills them in a fixed sequence of steps: the small readers fetch a
// setting through Cfg and convert it, then the user's row in ta_usuarios adjusts two values.
// CargaComboMonedas depends on gUsaMultiplesMonedas, so it must run after that load.
// CargaAlicuotasIva keeps nothing and reads its rates again at each call.
QString gParametroAdicional;
QString gMenu;
QString gDSN;
// Black on white stands until the load, and stays when a stored colour does not fit in 32 bits.
long gColorLetra = ui::vbBlack;
long gColorFondo = ui::vbWhite;

QString gTablaConfiguracion;
bool gMostrarStockEnConsultas = false;
QString gTituloClientes;
QString gTituloProveedores;
bool gExigeClaveConsultaLike = false;
bool gUsaConsultaLike = false;
bool gUsaMultiplesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaStkStockUDKG = false;
QString gUnidadM3;
QString gUnidadBL;
QString gUnidadKG;
int16_t gPeriodo = 0;
bool gRazonSocialPorUneg = false;
bool gVModificaCPrecio = false;
bool gMaderera = false;
QString gMadTiras;
QString gMadP2;
QString gMadML;
QString gMadM2;
QString gMadHojas;
QString gMadMLP2;
QString gMadM2P2;
QString gMadMLM2;
vb::Currency gMaxDto;
vb::Currency gMaxDtoProforma;
// CargaConfiguracion loads gMaxDto and gMaxDtoProforma but leaves this cap and the seller's
// untouched.
vb::Currency gDtoMaximoCondicion;
vb::Currency gDtoMaximoVendedor;
bool gPideClaveStockNeg = false;
bool gPideClaveMarkUpBase = false;
bool gPideClaveLimiteCredito = false;
bool gBloqueoActivo = false;
bool gUtilizarFechaDia = false;
bool gAsignacionAutomaticaDeLoteING = false;
bool gAsignacionAutomaticaDeLoteINGOP = false;
int16_t gCondIvaEmpresa = 0;
QString gTopDefault;

int32_t gIdControlAcceso = 0;

// Starts at the same 90 seconds that ConectaBaseEstadistica falls back to, so commands run before
// that connection have a usable time-out.
int16_t gTimeOut = 90;
QString gGrServer;
QString gGrDbName;
QString gGrUser;
QString gGrPass;

namespace {

QString LeeConfiguracion(const QString& clave) { return Cfg(clave); }

// Tests the value exactly as stored; LeeSITrim removes the surrounding spaces first. Which one a
// setting uses therefore matters when its value was saved with padding.
bool LeeSI(const QString& clave) { return EsSI(LeeConfiguracion(clave)); }
bool LeeSITrim(const QString& clave) { return EsSI(LeeConfiguracion(clave).trimmed()); }
// False for a blank value or "NO"; any other word counts as yes (" NO " included).
bool LeeSiSalvoNO(const QString& clave) {
    const QString valor = LeeConfiguracion(clave);
    if (valor.trimmed().isEmpty()) return false;
    // Case is ignored, so "no" and "No" give false just as "NO" does.
    return valor.compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
}
QString LeeTexto(const QString& clave) { return LeeConfiguracion(clave).trimmed(); }

// The leading number as a 16-bit integer; false (global untouched) when it does not fit.
bool Entero16(const QString& texto, int16_t& destino) {
    // Val yields 0 for blank or non-numeric text, so such a setting counts as converted and writes
    // 0 to the global.
    const double valor = vb::Val(texto);
    try {
        // The conversion raises before the assignment takes place, which is what leaves destino
        // untouched. For example "40000" is above 32767, so the result is false and the old value
        // stays.
        destino = vb::CInt(vb::Variant(valor));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// The text as an amount and then as a colour; false when it does not fit in 32 bits.
bool Color(const QString& texto, long& destino) {
    // An amount can hold far larger numbers than a 32-bit colour, hence the second conversion and
    // its trap.
    const vb::Currency importe = UtilTexto().TextoACurrency(texto);
    try {
        destino = vb::CLng(vb::Variant(importe.ToDouble()));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

}  // namespace

// Compares the whole name without regard to case: "v_mv_ventas" matches, while "V_MV_VENTAS2" does
// not.
bool EsEjecutableVentas(const QString& ejecutable) {
    static const char* const kVentas[] = {"V_MV_VENTAS",     "KR_V_MV_VENTAS", "KR_V_MV_VENTASH",
                                          "KR_V_MV_COMANDA", "KR_V_MV_COMANDAH", "Z_UD_IDOZIROVE",
                                          "V_MV_PR",         "V_MV_OT",        "VU_VAZEZADO"};
    for (const char* nombre : kVentas)
        if (ejecutable.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Each setting is a step of its own, so an error in one reaches the ignoring handler without
// taking the other settings with it; the global concerned keeps its earlier value. The order
// matters in three places: the general decimals come before the sales ones, the pro forma setting
// before the user's row, and that row before the default business unit.
void CargaConfiguracion() {
    const UtilTexto util;
    auto ignora = [](const vb::VbError&) { return vb::TrapIgnore; };
    vb::RunTrapped(
        {
            [] { std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch())); },
            [] { gTablaConfiguracion = QStringLiteral("ta_configuracion"); },
            [] { gMostrarStockEnConsultas = LeeSI(QStringLiteral("MostrarStockenConsultas")); },
            [] { gTituloClientes = LeeTexto(QStringLiteral("TituloClientes")); },
            [] { gTituloProveedores = LeeTexto(QStringLiteral("TituloProveedores")); },
            [] { gExigeClaveConsultaLike = LeeSI(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS")); },
            [] { gUsaConsultaLike = LeeSI(QStringLiteral("UsaConsultaLike")); },
            [] { gCantidadDecimales = LeeConfiguracion(QStringLiteral("CantidadDecimales")); },
            [] {
                // Other executables leave here and keep the general CantidadDecimales read in the
                // previous step.
                if (!EsEjecutableVentas(QCoreApplication::applicationName())) return;
                const QString ventas = LeeConfiguracion(QStringLiteral("CantidadDecimalesVentas"));
                // A blank, zero or non-numeric sales value does not override. With "2" in general
                // and "3" for sales the result is "3"; with "2" and "0" it remains "2".
                if (vb::Val(ventas) > 0) gCantidadDecimales = ventas;
            },
            [] { gUsaMultiplesMonedas = LeeSI(QStringLiteral("UsaMultilesMonedas")); },
            [] { gUsaFacturaProforma = LeeSI(QStringLiteral("UsaFacturaProforma")); },
            [] { gUsaStkStockUDKG = LeeSI(QStringLiteral("USA_STK_STOCK_UDKG")); },
            [&] {
                // Without an open database the user's row is skipped, and the next step still
                // supplies a business unit if there is none.
                if (!gDB->gOpenFlag) return;
                // The row is found by gUsuarioLogeado as it stands at this moment, so the login
                // must be in that global before the load.
                QString sql = QStringLiteral("Select UNegocio, verproforma from ta_usuarios  with(nolock)  where Nombre = '") +
                              Apostrofos(gUsuarioLogeado) +
                              QStringLiteral("'");
                ado::Recordset rs;
                gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
                // Closes the recordset on every way out of the step, including the early return
                // below and an exception while reading a field.
                auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
                // A login without a row changes neither the business unit nor the pro forma
                // setting.
                if (rs.State() != ado::adStateOpen || rs.EOF_()) return;
                gUNegocio = util.TextoCampo(rs.Fields(QStringLiteral("UNegocio")).Value);
                // A Null column leaves the setting as it was.
                if (gUsaFacturaProforma) {
                    // Looked at only when the general setting is on, so the user's row can switch
                    // pro forma invoices off but cannot switch them on.
                    const vb::Variant ver = rs.Fields(QStringLiteral("verproforma")).Value;
                    if (!vb::IsNull(ver)) gUsaFacturaProforma = vb::CBool(ver);
                }
            },
            [] {
                // Applies only when the unit is still empty after the user's row. The default is
                // four characters wide, the digit preceded by three spaces, and the spaces are
                // part of the value.
                if (gUNegocio.isEmpty()) gUNegocio = QStringLiteral("   1");
            },
            [] { gUnidadM3 = LeeTexto(QStringLiteral("UNIDADDEMEDIDA_M3")); },
            [] { gUnidadBL = LeeTexto(QStringLiteral("UNIDADDEMEDIDA_BL")); },
            [] { gUnidadKG = LeeTexto(QStringLiteral("UNIDADDEMEDIDA_KG")); },
            [] { Entero16(LeeConfiguracion(QStringLiteral("PERIODO")), gPeriodo); },
            [] { gRazonSocialPorUneg = LeeSITrim(QStringLiteral("RazonSocialPorUneg")); },
            [] {
                // A converted 0, which is black, becomes cyan, so highlighted cells are not filled
                // in black. A value that fails to convert skips the test and keeps the colour
                // already there. The text colour has no such replacement, and 0 is valid for it.
                if (Color(LeeConfiguracion(QStringLiteral("CFondo")), gColorFondo) && gColorFondo == 0) gColorFondo = ui::vbCyan;
            },
            [] { Color(LeeConfiguracion(QStringLiteral("CLetra")), gColorLetra); },
            [] { gVModificaCPrecio = LeeSiSalvoNO(QStringLiteral("V_ModificaCPrecio")); },
            [] { gMaderera = LeeSiSalvoNO(QStringLiteral("MADERERA")); },
            [] { gMadTiras = LeeTexto(QStringLiteral("MAD_TIRAS")); },
            [] { gMadP2 = LeeTexto(QStringLiteral("MAD_P2")); },
            [] { gMadML = LeeTexto(QStringLiteral("MAD_ML")); },
            [] { gMadM2 = LeeTexto(QStringLiteral("MAD_M2")); },
            [] { gMadHojas = LeeTexto(QStringLiteral("MAD_HOJAS")); },
            [] { gMadMLP2 = LeeTexto(QStringLiteral("MAD_ML_P2")); },
            [] { gMadM2P2 = LeeTexto(QStringLiteral("MAD_M2_P2")); },
            [] { gMadMLM2 = LeeTexto(QStringLiteral("MAD_ML_M2")); },
            [&] { gMaxDto = util.TextoACurrency(LeeConfiguracion(QStringLiteral("MaxDto")).trimmed()); },
            [&] { gMaxDtoProforma = util.TextoACurrency(LeeConfiguracion(QStringLiteral("MaxDtoProforma")).trimmed()); },
            [] { gPideClaveStockNeg = LeeSiSalvoNO(QStringLiteral("PideClave_StockNeg")); },
            [] { gPideClaveMarkUpBase = LeeSiSalvoNO(QStringLiteral("PideClave_MarkUpBase")); },
            [] { gPideClaveLimiteCredito = LeeSiSalvoNO(QStringLiteral("PideClave_LimiteCredito")); },
            [] { gBloqueoActivo = LeeSI(QStringLiteral("SS_BloqueoActivo")); },
            [] { gUtilizarFechaDia = LeeSI(QStringLiteral("UTILIZARFECHADIA")); },
            [] { gAsignacionAutomaticaDeLoteING = LeeSI(QStringLiteral("AsignacionAutomaticaDeLoteING")); },
            [] { gAsignacionAutomaticaDeLoteINGOP = LeeSI(QStringLiteral("AsignacionAutomaticaDeLoteINGOP")); },
            [] {
                int16_t condicion = 0;
                Entero16(LeeConfiguracion(QStringLiteral("CONDIVAEMPRESA")), condicion);
                // The second key is a fallback, read only when the first gives 0 or does not fit
                // in 16 bits. With CONDIVAEMPRESA blank and CONDIVA "3" the result is 3; when both
                // give 0 it is 1.
                if (condicion == 0) Entero16(LeeConfiguracion(QStringLiteral("CONDIVA")), condicion);
                gCondIvaEmpresa = condicion == 0 ? int16_t(1) : condicion;
            },
            [] {
                gTopDefault = LeeConfiguracion(QStringLiteral("Top_Default"));
                // Spaces alone also count as blank. Other text is kept as stored, neither trimmed
                // nor checked to be a number.
                if (gTopDefault.trimmed().isEmpty()) gTopDefault = QStringLiteral("1000");
            },
        },
        ignora);
}

void CargaComboMonedas(ui::ComboBox& Combo) {
    Combo.setVisible(gUsaMultiplesMonedas);
    // Emptied even when currencies are not in use, so a repeated call neither duplicates entries
    // nor leaves old ones behind.
    Combo.Clear();
    if (gUsaMultiplesMonedas) {
        QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO");
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        auto cierra = qScopeGuard([&] { gDB->CierraRecordset(rs); });
        const UtilTexto util;
        bool hayFilas = false;
        // The state test comes first so that a recordset that did not open is not asked for its
        // end; the list then simply stays empty.
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            Combo.AddItem(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed().toUpper());
            hayFilas = true;
        }
        // Index 0 exists only if a row was added. The rows come ordered by CODIGO, so the currency
        // with the lowest code is preselected.
        if (hayFilas) {
            Combo.SetListIndex(0);
            Combo.SetText(Combo.List(0));
        }
    }
    Combo.setVisible(gUsaMultiplesMonedas);
}

bool CargaAlicuotasIva(float Alicuota) {
    const UtilTexto util;
    // Both sides are compared as amounts with four decimals, because a float rarely holds a
    // decimal rate exactly: 2.7 arrives as about 2.70000005 and becomes 2.7000, equal to a setting
    // of 2.7.
    const vb::Currency tasa = vb::Currency::FromDouble(Alicuota);
    // The settings are read one at a time and the search ends at the first match.
    for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"})
        if (util.TextoACurrency(LeeConfiguracion(QLatin1String(clave))) == tasa) return true;
    return false;
}

}  // namespace ModGlobal
