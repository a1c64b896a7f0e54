// The electronic-voucher module: the process-wide flags of the voucher type in hand that the
// voucher-type decoder sets and the windows read. The tax-agency services land here too.
#pragma once
#include <QString>
#include <cstdint>

namespace ModFacturacionElectronica {

extern bool gEsElectronica;          // the chosen voucher type is an electronic voucher
extern bool gEsCreditoElectronico;   // ... an electronic credit invoice (or a note on one)
// The invoice an electronic credit or debit note cancels (13-character key) and its type ("FC"
// when empty), handed by the save to the CAE request.
extern QString gCpteAsociadoFE;
extern QString gTCAsociadoFE;

// The tax agency's voucher code of a type and letter ("FC", "A": 1); the MiPyME credit invoices'
// codes are 200 above the common ones ("M" letters excepted). 0 for a pair the agency has no code for.
int16_t ObtieneTipoCpteAFIP(const QString& TC, const QString& Letra, bool EsMiPyme);
// The tax agency's document code of a document type: the program's old fixed codes, or the
// description of the type's TA_TIPODOCUMENTO row read as a document name; 99 when it names none.
int16_t ObtieneTipoDocAFIP(const QString& Codigo);

// The sales booklet of the type and letter at the point of sale moved forward to Siguiente (the
// next number to issue); never back.
void AdelantaTalonario(const QString& TC, const QString& Letra, int PuntoVenta, int64_t Siguiente);

// Whether the point of sale is one of the station's electronic ones (the credit invoices' included).
bool EsPuntoElectronico(int PuntoVenta);

// Completes the journal of CAE requests, checks the electronic-voucher service and brings the electronic points of sale's booklets up
// to the last numbers the agency authorised; every line goes to the electronic-voucher window.
void ConsultaEstadoFE();

}  // namespace ModFacturacionElectronica
