// Loyalty coupons of a saved sale: the first running campaign the voucher qualifies for gives it
// its coupons, each registered with a barcode of its own (and, for a raffle, the next number of
// the campaign's counter), printed on the campaign's coupon form and recorded as one action row
// of the voucher. Nothing happens unless USA_CUPONES_DESCUENTO is "SI".
#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace ado {
class Connection;
}

namespace ModPuntos {

// The campaign a voucher qualifies for, as the evaluation finds it.
struct Campania {
    qint64 Id = 0;
    int Cantidad = 0;       // coupons the voucher earned (capped by the raffle's last number)
    QString Reporte;        // the coupon form
    int Opcion = 0;         // 2: raffle coupons, numbered
    QString Impresora;      // "name|second part", or a printer's name
};

// The coupons of a stored voucher (type and 13-character number): evaluated, registered,
// printed and recorded. The voucher itself is left as stored.
void ImprimeCuponesPuntos(const QString& TC, const QString& IdComprobante);

// The first campaign (lowest ID) the voucher qualifies for; false when none does, when the
// voucher is not stored, or when a raffle campaign has no number left.
bool EvaluaCampaniasPuntos(const QString& TC, const QString& IdComprobante, Campania& c);

// The result of registering one printed coupon.
struct Registro {
    qint64 Id = 0;          // the coupon's identity; 0 when none was registered
    bool Agotada = false;   // a raffle campaign with no number left: nothing registered
    QString Motivo;         // the database's reason when the registration was refused
};
// Registers one printed coupon in one transaction of the main connection: the raffle number
// taken from the campaign's counter, the coupon's row, its identity and its barcode. Refused or
// run out: everything rolled back, the counter as it was.
Registro RegistraCuponImpreso(qint64 IdCampania, const QString& Sucursal, int Opcion);
// The same on another station's connection.
Registro RegistraCuponImpreso(qint64 IdCampania, const QString& Sucursal, int Opcion, ado::Connection& cn);
// The print row of the logged-in user: the coupon's identity and barcode, for the coupon form.
void CargaAuxCupones(qint64 IdCupon, qint64 IdCampania);
// The company logo file (TA_LOGOS "LOGOEMPRESA") into the campaign's LOGO.
void CargaLogoCupon(qint64 IdCampania);
// The voucher's action row of its coupons (type "CUPO"): the campaign and the count.
void RegistraAccionCupon(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         const QString& Accion, const QString& IdCampania, const QString& Cantidad);

// The barcode text of a coupon: its identity, the point of sale's number and the control number
// joined as digits, at least 13 characters, left-filled with "0".
QString CodigoBarras(qint64 IdCupon, const QString& Sucursal, quint32 NumeroControl);

// The control number of the next coupon, 1 to 100000000 from the system's random source; a test
// may give its own.
std::function<quint32()>& FuenteNumeroControl();

}  // namespace ModPuntos
