// The request of a voucher's CAE to the tax agency's electronic-voucher service. The save asks
// it, through the window's services, while its transaction is open: granted, the answer carries
// the statements that store the authorisation; refused, the reason. Until the service is
// configured on the station every request is refused, so no electronic voucher is stored without
// its CAE.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>

namespace einvoice {

// What one request names: the voucher and its totals; for notes the invoice they cancel. An
// empty request (all blank) asks the service's state.
struct SolicitudCAE {
    QString TC;
    QString IdComprobante;
    QString Letra;
    vb::Currency Total;
    vb::Currency NetoGravado;
    vb::Currency NetoNoGravado;
    vb::Currency ImporteIVA;
    QString CpteAsociado;   // gCpteAsociadoFE
    QString TCAsociado;     // gTCAsociadoFE ("FC" when that is empty)
    bool Vacia() const { return TC.isEmpty() && IdComprobante.isEmpty(); }
};

struct RespuestaCAE {
    bool otorgado = false;
    QString sentencias;    // granted: the statements that store the CAE
    QString motivo;        // refused: why ("ERROR EN LA NUMERACION ..." when the number is not the expected one)
    QStringList mensajes;  // what the service said, for the display window
};

// The program's answer while no service is configured on the station.
extern const QString kServicioNoConfigurado;

// Asks the service; its messages are kept for the display window. An empty request runs the
// service check (ModFacturacionElectronica::ConsultaEstadoFE) and answers its lines.
RespuestaCAE SolicitaCAE(const SolicitudCAE& solicitud);
// The messages of the last request or service check; emptied, or one line added, by the check.
QStringList UltimosMensajes();
void LimpiaMensajes();
void AgregaMensaje(const QString& linea);

}  // namespace einvoice
