// The cash record of a box and operating day (V_MV_CIERRECAJA): its lookup, its opening, the
// day's balances and the close that writes them; and the Z and X summaries that close the day and
// print its money by account and its accumulated sales. Printing goes through the report engine
// interface; the fiscal printer, when the caller gives one, through InformesFiscales.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>

class InformesFiscales;

namespace CierreAperturaCaja {

// The number of the current cash record; 0 at start.
extern int IdCierreActual;

// The thirteen amounts of a close, in the order of the close's UPDATE.
struct SaldosCaja {
    vb::Currency TotalVenta, TotalProforma, TotalCob, TotalCobP, TotalOtrosIngresos, TotalGastos, TotalTarjetas,
        TotalEfectivo, TotalEfectivoInformado, TotalOtros, CambioInicial, CambioFinal, DifCaja;
};

// The day as the statements carry it: "dd/MM/yyyy" of a date text, the text itself when it is none.
QString DiaOperativo(const QString& Fecha);

// The record's number for the box and day, 0 when there is none (also kept in IdCierreActual).
int ObtieneIdCierre(const QString& IdCaja, const QString& FechaOperativa);
// Creates the record when the box and day have none; IdCierre gets its number. False (with the
// error shown) when no record could be stored.
bool AbreCaja(const QString& IdCaja, const QString& FechaOperativa, int& IdCierre);
// Computes the balances and writes them with the closing stamp in one statement. False, with
// nothing written, when there is no record, a balance could not be computed or the write failed.
bool CierraCaja(const QString& IdCaja, const QString& FechaOperativa, int& IdCierre);
// The day's balances of the box (IdCaja comes back in its four-character form). False with the
// database's description in Error when a query failed.
bool CalculaSaldosCaja(QString& IdCaja, const QString& FechaOperativa, SaldosCaja& Saldos, QString& Error);
vb::Currency ObtieneCambioInicial(const QString& IdCaja, const QString& FechaOperativa);
vb::Currency ObtieneEfectivoInformado(const QString& IdCaja, const QString& FechaOperativa);

// The cash the cashier counted in the drawer and the change the box started the day with, as
// the Z window takes them; the close computes the difference against them.
struct ArqueoCaja {
    vb::Currency EfectivoInformado, CambioInicial;
};
// Writes the counted cash and the initial change into the box's record of the day. False (with
// the error shown) when the write failed.
bool InformaArqueo(const QString& IdCaja, const QString& FechaOperativa, const ArqueoCaja& Arqueo);

// True when the box may no longer sell on the day: its own Z is done (its record closed) or the
// whole day is closed (then DiaCerrado, when given, is set too).
bool CajaCerrada(const QString& IdCaja, const QString& FechaOperativa, bool* DiaCerrado = nullptr);
// The boxes (four-character codes) with movements on the day that have had no Z of their own;
// the day is closed only when none is left.
QStringList CajasSinCierre(const QString& FechaOperativa);

// The Z (EsCierreZ) or X summary of the station's box for the day: the Z closes the box's record
// (with the counted cash of Arqueo when given) and, once no other box of the day is left without
// its Z, the day. With Fiscal, the fiscal printer's X report, or (after the question) its Z, is
// asked too and its lines printed under the summary. IdCaja comes back as the station's box.
void ImprimeCierreZ(bool EsCierreZ, QString& IdCaja, const QString& FechaOperativa, bool PorPantalla,
                    InformesFiscales* Fiscal = nullptr, const ArqueoCaja* Arqueo = nullptr);

}  // namespace CierreAperturaCaja
