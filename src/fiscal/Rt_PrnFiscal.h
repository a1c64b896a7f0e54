// The fiscal printer as the voucher window and the cash routines ask it: the next number of a
// type and letter, the fiscal date, the connection at start-up, a voucher left open cancelled,
// the largest total it takes, the X and Z reports and the issue of a stored voucher. The driver
// is chosen once from the station's Printers.Fis model (fiscal::CreaImpresora) and connected on
// first use; a station without a record has no printer.
#pragma once
#include "fiscal/ImpresoraFiscal.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>
#include <memory>

class clsTotales;

namespace fiscal {
// Puts a driver of the library's own tests in place of the station's (nullptr: the station's
// again). The program never calls it.
void UsaImpresora(std::unique_ptr<ImpresoraFiscal> Impresora);
}  // namespace fiscal

namespace Rt_PrnFiscal {

// The station's driver, connected; nullptr when the station has no printer or the connection
// failed (Mensaje then says why).
fiscal::ImpresoraFiscal* ImpresoraConectada(QString& Mensaje);
// The station's driver, connected or not; nullptr without a printer.
fiscal::ImpresoraFiscal* Impresora();

// Connects the station's printer on the port ("COMn", "USB"); "" or the driver's reason.
QString Conecta(const QString& Puerto);
// Cancels a voucher left open on the printer; every error is passed over.
void CancelaAbierto();

// The next number of the voucher type and letter on the printer, "0#######"; PuntoVenta becomes
// the printer's, four digits. A kind the printer does not issue: its message, and an empty
// number. No connection: an empty number and no message (a model this version cannot drive
// tells why).
QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero);

// The printer's date as "yymmdd"; today's without a printer or when it does not answer.
QString FechaFiscal();

// The largest total the printer takes for a voucher type by its model's rules; 0: no limit.
vb::Currency ImporteMaximoCpteFiscal(const QString& TC);

bool InformeX(fiscal::InformeFiscal& Informe, QString& Mensaje);
bool CierreZ(fiscal::InformeFiscal& Informe, QString& Mensaje);
bool Estado(fiscal::EstadoFiscal& Estado, QString& Mensaje);

// Issues a stored voucher on the fiscal printer. HayError becomes true when nothing was issued
// (the reason shown, a voucher opened on the printer cancelled). When the printer's amounts
// differ from the stored ones by 0.02 or more, Accion becomes "AJUSTARIMPORTES", the voucher's
// header row gets the printer's amounts and so does Totales.
void ImprimeCpteFiscal(bool& HayError, const QString& TC, const QString& Sucursal, const QString& Numero,
                       const QString& Letra, const QString& Complemento, clsTotales& Totales, bool& Cancelar,
                       int Modo, const QString& Rango1, const QString& Rango2, const QString& Rango3,
                       const QString& Rango4, const QString& Rango5, const QString& Rango6,
                       const vb::Currency& Efectivo, const vb::Currency& Cheques, const vb::Currency& Tarjetas,
                       const vb::Currency& Descuento, QString& Accion, const QString& FacturaAplicada,
                       const QString& DescripcionTarjeta, const QString& TextoEfectivo);

// One issue as the printer receives it, answered through the references.
struct PedidoImpresion {
    bool& HayError;
    QString TC, Sucursal, Numero, Letra, Complemento;
    clsTotales& Totales;
    bool& Cancelar;
    int Modo;
    QStringList Rangos;   // the six range and list texts
    vb::Currency Efectivo, Cheques, Tarjetas, Descuento;
    QString& Accion;
    QString FacturaAplicada, DescripcionTarjeta, TextoEfectivo;
};

}  // namespace Rt_PrnFiscal
