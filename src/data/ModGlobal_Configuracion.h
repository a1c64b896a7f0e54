// Settings the program copies into globals at start-up, so that windows read variables instead
// of the settings table; the start-up, access-record and side-connection globals live here too.
// The session globals (user, cash box, unit, station) are in common/ModGlobal_Globales.h.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>

namespace ui {
class ComboBox;
}

namespace ModGlobal {

// ---- start-up ----
extern QString gParametroAdicional;   // work-mode words of the command text
extern QString gMenu;
extern QString gDSN;                  // report-engine connection text; memory only, never logged
extern long gColorLetra;              // text colour of highlighted grid cells
extern long gColorFondo;              // fill colour of highlighted grid cells

// ---- settings ----
extern QString gTablaConfiguracion;   // name of the settings table the readers use
extern bool gMostrarStockEnConsultas;
extern QString gTituloClientes;
extern QString gTituloProveedores;
extern bool gExigeClaveConsultaLike;
extern bool gUsaConsultaLike;
extern bool gUsaMultiplesMonedas;
extern bool gUsaFacturaProforma;
extern bool gUsaStkStockUDKG;
extern QString gUnidadM3;
extern QString gUnidadBL;
extern QString gUnidadKG;
extern int16_t gPeriodo;
extern bool gRazonSocialPorUneg;
extern bool gVModificaCPrecio;
extern bool gMaderera;
extern QString gMadTiras;
extern QString gMadP2;
extern QString gMadML;
extern QString gMadM2;
extern QString gMadHojas;
extern QString gMadMLP2;
extern QString gMadM2P2;
extern QString gMadMLM2;
extern vb::Currency gMaxDto;
extern vb::Currency gMaxDtoProforma;
// The caps of the sale condition and of the seller that narrow gMaxDto.
extern vb::Currency gDtoMaximoCondicion;
extern vb::Currency gDtoMaximoVendedor;
extern bool gPideClaveStockNeg;
extern bool gPideClaveMarkUpBase;
extern bool gPideClaveLimiteCredito;
extern bool gBloqueoActivo;
extern bool gUtilizarFechaDia;
extern bool gAsignacionAutomaticaDeLoteING;
extern bool gAsignacionAutomaticaDeLoteINGOP;
extern int16_t gCondIvaEmpresa;
extern QString gTopDefault;

// ---- access record ----
extern int32_t gIdControlAcceso;      // ID of this run's Control_Acceso row; 0 until written

// ---- side connections ----
extern int16_t gTimeOut;              // command time-out in seconds
extern QString gGrServer;             // central-server values that last connected
extern QString gGrDbName;
extern QString gGrUser;
extern QString gGrPass;

// Copies the settings and the user's row into the globals above. Never stops its caller.
void CargaConfiguracion();
// Fills the currency box and shows it only when several currencies are in use.
void CargaComboMonedas(ui::ComboBox& Combo);
// True when the rate equals one of the configured VAT rates.
bool CargaAlicuotasIva(float Alicuota);

// The executables that take "CantidadDecimalesVentas" as their amount decimals.
bool EsEjecutableVentas(const QString& ejecutable);

}  // namespace ModGlobal
