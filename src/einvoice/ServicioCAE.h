// The request of a voucher's CAE to the tax agency's electronic-voucher service. The save asks
// it, through the window's services, while its transaction is open: granted, the answer carries
// the statements that store the authorisation; refused, the reason. Every request is in the
// journal on disk before it leaves, so that a CAE granted is never lost with its reply.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace einvoice {

// One VAT rate of the request: the agency's rate code, the taxed base and the VAT.
struct AlicuotaIVA {
    int16_t Id = 0;
    vb::Currency BaseImp;
    vb::Currency Importe;
    bool operator==(const AlicuotaIVA&) const = default;
};
// One other tax: the agency's tax code, its base, rate and amount.
struct TributoCAE {
    int16_t Id = 0;
    QString Desc;
    vb::Currency BaseImp;
    double Alic = 0;
    vb::Currency Importe;
    bool operator==(const TributoCAE&) const = default;
};
// The voucher a note cancels, as the agency knows it.
struct CpteAsociadoCAE {
    int16_t Tipo = 0;
    int32_t PtoVta = 0;
    int64_t Nro = 0;
    QString Cuit;
    QString CbteFch;   // yyyymmdd; empty when the voucher is not stored here
    bool operator==(const CpteAsociadoCAE&) const = default;
};
// An optional datum (the MiPyME ones: 2101 the CBU, 27 the transmission system, 22 rejected).
struct OpcionalCAE {
    QString Id;
    QString Valor;
    bool operator==(const OpcionalCAE&) const = default;
};

// What one request names: the voucher as this system keeps it (type, 13-character key, letter,
// and for notes the invoice they cancel), and the agency's header and detail of the request. An
// empty request (all blank) asks the service's state.
struct SolicitudCAE {
    QString TC;
    QString IdComprobante;
    QString Letra;
    QString CpteAsociado;   // gCpteAsociadoFE
    QString TCAsociado;     // gTCAsociadoFE ("FC" when that is empty)

    // The header.
    int CantReg = 1;
    int32_t PtoVta = 0;
    int16_t CbteTipo = 0;
    // The detail: concept (1 goods, 2 services, 3 both), buyer's document, number and date
    // (yyyymmdd), the service period and payment due date (services and MiPyME invoices).
    int16_t Concepto = 1;
    int16_t DocTipo = 99;
    int64_t DocNro = 0;
    int64_t CbteDesde = 0;
    int64_t CbteHasta = 0;
    QString CbteFch;
    QString FchServDesde;
    QString FchServHasta;
    QString FchVtoPago;
    // Amounts, two decimals: total, untaxed net, taxed net, exempt, other taxes, VAT.
    vb::Currency ImpTotal;
    vb::Currency ImpTotConc;
    vb::Currency ImpNeto;
    vb::Currency ImpOpEx;
    vb::Currency ImpTrib;
    vb::Currency ImpIVA;
    QString MonId;
    double MonCotiz = 1;
    // Foreign currency only: "S" when the voucher is paid in that same currency, else "N".
    QString CanMisMonExt;
    int16_t CondicionIVAReceptorId = 0;
    std::vector<AlicuotaIVA> Iva;
    std::vector<TributoCAE> Tributos;
    std::vector<CpteAsociadoCAE> CbtesAsoc;
    std::vector<OpcionalCAE> Opcionales;

    bool Vacia() const { return TC.isEmpty() && IdComprobante.isEmpty(); }
};

struct RespuestaCAE {
    bool otorgado = false;
    QString sentencias;    // granted: the statements that store the CAE
    QString motivo;        // refused: why ("ERROR EN LA NUMERACION ..." when the number is not the expected one)
    QStringList mensajes;  // what the service said, for the display window
};

// The start of "ERROR EN LA NUMERACION: AFIP espera el número …" (the save renumbers).
extern const QString kErrorNumeracion;

// Before a save that asks a CAE, outside any transaction: the journal completed
// (ModFacturacionElectronica::RecuperaPendientes) and a login ticket valid ten more minutes
// cached. Empty, or why no CAE can be asked (its line is in the messages).
QString PreparaCAE();
// Asks the service; its messages are kept for the display window. Never throws and writes
// nothing to the database. A granted entry of the journal made by this run for the same number,
// total, document and date lends its CAE instead of a second request. An empty request runs the
// service check (ModFacturacionElectronica::ConsultaEstadoFE) and answers its lines.
RespuestaCAE SolicitaCAE(const SolicitudCAE& solicitud);
// The record of a granted request stored: its journal entry goes.
void CAERegistrado(const SolicitudCAE& solicitud);
// The messages of the last request or service check; emptied, or one line added, by the check.
QStringList UltimosMensajes();
void LimpiaMensajes();
void AgregaMensaje(const QString& linea);

}  // namespace einvoice
