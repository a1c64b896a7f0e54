// The header layout per voucher type as a plain value: which header boxes are open, whether the
// detail area is, which loading buttons and detail tabs are shown, the VAT-exempt boxes and the
// main toolbar's states, worked out from the type, the state (waiting for the account or voucher
// being entered), the work mode, the settings and the rights. The window applies it.
#pragma once
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace voucher {

// What the layout depends on besides the window's state structs.
struct CondicionesDetalle {
    QString Tipo;                        // base code of the chosen type
    bool Off = false;                    // true: voucher being entered; false: waiting for the account
    bool ModoTPV = false;                // the station works in point-of-sale mode
    bool CuentaCtroDist = false;         // the CUENTA box holds the distribution centre's account
    bool PermisoCondicionVenta = false;  // the user may change the sale condition
    bool ModificaClasePrecio = false;    // the price class may be changed
};

// The layout; an empty optional leaves that control as it is.
struct EstadoDetalle {
    std::vector<bool> Campos;                     // Enabled of each header box, by index
    std::optional<bool> FrmEnc;                   // the header frame
    std::optional<bool> CmbTC;                    // the voucher-type list
    bool CargaHabilitada = false;                 // loading toolbar TbrCargaCpte
    bool ImpHabilitada = false;                   // print toolbar TbarImp
    std::optional<bool> CargaVisible;             // the loading toolbar shown
    std::array<std::optional<bool>, 8> Botones;   // loading buttons 1..8 shown
    bool Detalle = false;                         // detail frame FrmDetalle
    bool Observaciones = false;                   // observations frame FrmObserv
    std::optional<int> Exentos;                   // value of the three VAT-exempt boxes
    std::array<bool, 3> Solapas{};                // detail tabs 0..2 shown
    std::vector<std::pair<unsigned, bool>> Barra; // main toolbar states, in the order set
};

// The layout for the header boxes named by `campos` (their data fields, by index).
EstadoDetalle CalculaDetalle(const CondicionesDetalle& c, const QStringList& campos, const ModoTrabajo& modo,
                             const ConfiguracionInicio& inicio, const OpcionesVentana& opciones,
                             const DerechosUsuario& derechos, const CpteEnPantalla& cpte);

}  // namespace voucher
