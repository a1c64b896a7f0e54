// The voucher on screen as the save reads it: one value taken by the reader (LecturaCpte.cpp)
// when the save reads the screen, and not changed after. The save's builders read it instead of
// the controls; a step after which the screen may have changed takes a fresh one.
#pragma once
#include "cpte/FilasGrilla.h"
#include <QHash>
#include <QString>

class clsTotales;

namespace voucher {

struct CpteAGrabar {
    // Header box texts by data field (trimmed and case-folded); the first box of a field counts,
    // as the window's own lookup finds it.
    QHash<QString, QString> Cajas;
    QString TipoAplicado;     // the caption of lblTC
    bool Reparto = false;     // ChkReparto ticked
    QString TextoTipo;        // the text of CmbTC (the voucher-type entry)
    bool HayMoneda = false;   // the currency list exists
    int IndiceMoneda = -1;    // its list index
    bool HayVencimiento = false;   // the due-date caption exists
    QString Vencimiento;           // its text
    int InsumosExentos = 0;        // the value of ChkInsumosExentos (0 when there is none)

    // The task, article and other-concept grids (MSFlexGrid1 to 3), their cells by the column
    // names of ColumnasGrillas.h; the save reads them once, after it drops their blank lines.
    grillas::Grilla Tareas, Articulos, OtrosConceptos;

    // ---- the checks, the header row, the entries and the steps after the commit ----
    // (ChkInsumosExentos is InsumosExentos above.)
    QString DestinoDefault;          // the caption of LblDestinoDefault (where the voucher prints)
    int ServiciosExentos = 0;        // the value of ChkServiciosExentos (0 when there is none)
    bool OtrosExentos = false;       // ChkOtrosExentos ticked (non-zero)
    bool MonedaVisible = false;      // the currency list (CmbMoneda) exists and is shown
    bool Impreso = false;            // the first print button (BotonesImp[0]) is pressed
    bool EnviaMail = false;          // the fifth print button (BotonesImp[4], the e-mail) is pressed
    QString TextoReparto;            // the text of txtReparto (the route box), "" when there is none
    bool MiPymeRechazado = false;    // ChkMiPymeRechazado ticked (a MiPyME note on a rejected invoice)
    // The payment rows of the totals window (its MSFlexGrid2), by the columns of ColMediosPago;
    // read by the collection step (LeeMediosPago), empty before it.
    grillas::Grilla MediosPago;

    // The text of a header box by data field ("" when there is none).
    QString Caja(const QString& DataField) const;
    // Point of sale, number and letter of the voucher, and of the applied one, trimmed.
    QString SucNroLetra() const;
    QString AP_SucNroLetra() const;
    // The applied voucher given by other means than its boxes (its type in TipoAplicado).
    void PoneAplicado(const QString& TC, const QString& SucNroLetra);
};

// The totals window's payment rows into the snapshot's MediosPago (none without a totals form).
void LeeMediosPago(const clsTotales& totales, CpteAGrabar& cpte);

// The invoice an electronic note cancels, as the operator typed it in the applied-invoice dialog.
struct FacturaAnulada {
    QString IdComprobante;   // point of sale, number and letter, each trimmed
    QString TC;
};
// Shows the applied-invoice dialog (the program answers it empty) and reads its boxes.
FacturaAnulada PideFacturaAnulada();

}  // namespace voucher
