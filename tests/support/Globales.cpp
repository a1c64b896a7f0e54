// The globals the guard copies and puts back, as one tuple of references.
#include "Globales.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include <tuple>

namespace testenv {

namespace {

// Saves a fixed list of globals when a guard is built and writes them back when it is destroyed.
// The list exists once, as a tuple of references; the copy and its type both derive from it, so a
// new global needs adding only here.
auto Globales() {
    using namespace ModGlobal;
    return std::tie(gParametroAdicional, gMenu, gDSN, gColorLetra, gColorFondo, gTablaConfiguracion,
                    gMostrarStockEnConsultas, gTituloClientes, gTituloProveedores, gExigeClaveConsultaLike,
                    gUsaConsultaLike, gUsaMultiplesMonedas, gUsaFacturaProforma, gUsaStkStockUDKG, gUnidadM3,
                    gUnidadBL, gUnidadKG, gPeriodo, gRazonSocialPorUneg, gVModificaCPrecio, gMaderera, gMadTiras,
                    gMadP2, gMadML, gMadM2, gMadHojas, gMadMLP2, gMadM2P2, gMadMLM2, gMaxDto, gMaxDtoProforma,
                    gDtoMaximoCondicion, gDtoMaximoVendedor, gPideClaveStockNeg, gPideClaveMarkUpBase,
                    gPideClaveLimiteCredito, gBloqueoActivo, gUtilizarFechaDia, gAsignacionAutomaticaDeLoteING,
                    gAsignacionAutomaticaDeLoteINGOP, gCondIvaEmpresa, gTopDefault, gIdControlAcceso, gTimeOut,
                    gGrServer, gGrDbName, gGrUser, gGrPass, gUsuarioLogeado, gCaja, gUNegocio, gPcUsuario,
                    gFlatToolbars, gModoPrueba, gFechaOperativa, gLenDescripcion, gAutoCptes, gNDAuto,
                    gCantidadDecimales, gTipoEAN, gDecimalesEAN, gEsServidorTpv);
}

// The values of the globals, copied.
auto Copia() {
    // make_tuple stores values where std::tie stores references, so later changes to the globals
    // don't reach the copy.
    return std::apply([](const auto&... g) { return std::make_tuple(g...); }, Globales());
}

}  // namespace

struct GlobalesGuardados::Valores {
    // The type follows the list by itself, whatever globals it holds.
    decltype(Copia()) copia;
};

GlobalesGuardados::GlobalesGuardados() : valores_(new Valores{Copia()}) {}

// Assigning to the temporary tuple writes through its references into the globals. It is defined
// here because unique_ptr needs the complete Valores to delete it.
GlobalesGuardados::~GlobalesGuardados() { Globales() = valores_->copia; }

}  // namespace testenv
