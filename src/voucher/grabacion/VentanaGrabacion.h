// The voucher window as its save sees it: the window interface of the libraries below it, the
// window's state, and the window procedures the save calls (checks that ask the operator, the
// status captions the save writes, printing). The window implements it; the save class reaches
// the window only through it and through the snapshot of the screen. Pure virtual members only.
#pragma once
#include "cpte/VentanaCpte.h"
#include "platform/vb/Currency.h"
#include <QString>

namespace ado {
class Recordset;
}
namespace grillas {
class FilaGrilla;
class Grilla;
}

namespace voucher {

struct CpteAGrabar;
struct EstadoVentana;
class GrabacionCpte;
class ServiciosVentana;

// The pending supplier credit note of a return, as the save gives it to the differences window
// and reads it back.
struct DiferenciasNCPE {
    // Inputs: the return's VAT rate, date and business unit (an SQL literal or Null), its amount
    // without VAT, the supplier, the concept, and the returned voucher's type and key.
    QString TasaIVA, FechaFac, UnegFac;
    vb::Currency ImporteSinIVA;
    QString Proveedor, Concepto, Tc_O, Cpte_O;
    // Outputs: the statements of the credit note's entry (empty when dropped), its key and entry.
    QString SqlTemp, Suc, Nro, Letra, Asiento;
};

class VentanaGrabacion : public VentanaCpte {
public:
    // The window's state: modes, settings, the voucher on screen, its validation flags and the
    // objects the window holds.
    virtual EstadoVentana& Estado() = 0;

    // The services the window was given: the database server, the fiscal printer, the CAE,
    // printing, mail, the central server.
    virtual ServiciosVentana& Servicios() = 0;

    // The reader of the screen: the voucher on screen as the save reads it, and the three grids
    // into it.
    virtual CpteAGrabar LeeCpteAGrabar() const = 0;
    // The voucher's number boxes from the numbering of its type (a free number when Reasignar).
    virtual void AsignarNumeroComprobante(bool Reasignar) = 0;
    virtual void LeeGrillasCpte(CpteAGrabar& cpte) const = 0;
    // One header box read again into the snapshot, after the save wrote it.
    virtual void LeeCajaCpte(CpteAGrabar& cpte, const QString& DataField) const = 0;

    // What the save writes on the screen: a header box's text (nothing when there is none) and
    // the due-date caption.
    virtual void PoneTextoCaja(const QString& DataField, const QString& Texto) = 0;
    virtual void PoneVencimiento(const QString& Texto) = 0;

    // The window procedures the save calls: the credit-limit question, the applied invoice's
    // check, the blank lines dropped, a line's stored amounts, the delivery-route and
    // electronic-record lookups.
    virtual bool FiltroCreditoExcedido(QString& SqlCreditoExcedido) = 0;
    virtual void ValidacionesFactura(QString& Mensaje, const QString& AP_Sucursal, const QString& AP_Numero,
                                     const QString& AP_Letra, ado::Recordset& LRCSTEMP, bool SoloValida) = 0;
    virtual void LimpiarGrid() = 0;
    virtual vb::Currency ObtieneTotalFinalLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) = 0;
    virtual vb::Currency ObtieneImporteLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) = 0;
    virtual bool RepartoPorRemito() = 0;
    virtual bool FEExisteCpte(const QString& TC, const QString& SucNroLetra) = 0;

    // ---- the checks of the save and what it gathers after the header row ----
    // The supervisor's approval of the voucher at save (false: not approved).
    virtual bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) = 0;
    // The saved voucher's mail through the window's services, its mail form window-modal to the window.
    virtual void VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                               bool ForzarEnvio) = 0;
    // The pending-differences window of a return to a supplier, shown modally: it takes the
    // inputs of d and gives back its outputs.
    virtual void MuestraDiferenciasNCPE(DiferenciasNCPE& d) = 0;

    // What the sales entry and the steps after the commit call of the window: whether an account
    // is among the other concepts' rows, an order replayed on the point-of-sale server, and the
    // status captions the fiscal issue (LblMsj) and the print (LBLDetalle, when there is one) write.
    virtual bool ExisteCuentaEnConceptos(const grillas::Grilla& Otros, const QString& Cuenta) const = 0;
    virtual void GrabaEnServerRemoto(QString& SqlOrig) = 0;
    virtual void PoneMensajeEstado(const QString& Texto) = 0;
    virtual void PoneDetalleEstado(const QString& Texto) = 0;

protected:
    VentanaGrabacion() = default;
    VentanaGrabacion(const VentanaGrabacion&) = default;
    VentanaGrabacion& operator=(const VentanaGrabacion&) = default;
};

}  // namespace voucher
