// The journal of the CAE requests: one file per request in <data folder>/FacturaElectronica/
// pendientes/, on disk before the request is sent and rewritten with the CAE as soon as it is
// granted, so that a CAE whose record did not reach the database can be completed later.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace einvoice {
struct SolicitudCAE;
}

namespace ModFacturacionElectronica {

extern const QString kPendienteSolicitado;   // "SOLICITADO": sent, no grant known
extern const QString kPendienteOtorgado;     // "OTORGADO": granted, its record maybe not written

// One entry: the voucher (type and key), the agency's point of sale, type and number, the date
// (yyyymmdd), total and buyer's document of the request, its state and, once granted, the CAE,
// its due date (yyyymmdd) and the agency's observations.
struct PendienteCAE {
    QString TC;
    QString IdComprobante;
    int32_t PtoVta = 0;
    int16_t CbteTipo = 0;
    int64_t CbteNro = 0;
    QString CbteFch;
    vb::Currency ImpTotal;
    int16_t DocTipo = 0;
    int64_t DocNro = 0;
    QString Estado;
    QString CAE;
    QString CAEFchVto;
    QString Observaciones;
    bool operator==(const PendienteCAE&) const = default;
};

// The entries read, and the files that could not be read as one (each as "<file>: <why>").
struct Pendientes {
    std::vector<PendienteCAE> entradas;
    QStringList danadas;
};

// The journal's folder.
QString CarpetaPendientes();
// The entry of a request, in state "SOLICITADO".
PendienteCAE PendienteDe(const einvoice::SolicitudCAE& solicitud);
// Writes the entry whole (it replaces the one of the same point of sale, type and number) and
// flushes file and folder to disk; false with the reason in *error.
bool GrabaPendiente(const PendienteCAE& entrada, QString* error);
// Rewrites the entry as granted with its CAE, due date and observations.
bool MarcaOtorgado(PendienteCAE& entrada, const QString& CAE, const QString& Vencimiento,
                   const QString& Observaciones, QString* error);
// Deletes the entry (nothing to do when there is none); false when it stays.
bool BorraPendiente(const PendienteCAE& entrada, QString* error);
// Every entry of the folder, in file-name order.
Pendientes LeePendientes();
// Whether the folder holds any entry file.
bool HayPendientes();

// The entries written by this run of the program: only those may lend their CAE to the same
// voucher saved again (the screen that made the others is gone). OlvidaSesion starts afresh.
void AnotaDeEstaSesion(const PendienteCAE& entrada);
void QuitaDeEstaSesion(const PendienteCAE& entrada);
bool DeEstaSesion(const PendienteCAE& entrada);
void OlvidaSesion();

// The statements that store a granted entry (SqleFC): the row of V_MV_CPTE_ELECTRONICOS with its
// CAE columns, IDREQUERIMIENTO the highest plus one, and the agency's type code on the voucher.
// SinComprobante marks a number the agency authorised whose voucher is not stored.
QString SentenciasCAE(const PendienteCAE& entrada, bool SinComprobante = false);

// Completes the journal against the database and the agency: a granted entry gets its row; a
// requested one is asked of the agency (authorised: as granted; unknown: deleted; no answer:
// kept); an authorised voucher that is not stored gets its row marked SIN_COMPROBANTE, an
// AUX_ERR row and a line in the electronic-voucher window, unless this run wrote it (the
// voucher may be saved again). Runs outside any transaction. Answers the lines it wrote.
QStringList RecuperaPendientes();

}  // namespace ModFacturacionElectronica
