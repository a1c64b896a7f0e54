// The load of one stored origin voucher (a quotation, work order, delivery note or order) into the
// three detail grids of the voucher window, appended after what they hold: its task lines, its
// article lines with what is still pending of them, and its order observations as other-concept
// lines. It sees the window only through VentanaCpte and its ClsCmnCptes; the choice of which
// vouchers to load and the header are the window's.
#pragma once
#include "platform/db/Ado.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

class ClsCmnCptes;
class VentanaCpte;
namespace ui {
class GridModel;
}

namespace voucher {

class CargaCpteOrigen {
public:
    // What the load reads of the window's state.
    struct DatosVentana {
        bool DevolucionComodato = false;             // the loan-return work mode
        bool AsignacionAutomaticaDeLoteING = false;  // lots assigned on receipts
        QString CondIvaEmpresa;                      // the setting "CONDIVA"
    };

    CargaCpteOrigen(VentanaCpte& Ventana, ClsCmnCptes& Cmn, DatosVentana Datos);

    // Appends the origin's rows to the grids (a grid passed as null is skipped). LrcsCpte, when
    // given, gets the origin's header recordset, left open; IdRepartoRM comes in as -98 for the
    // loan-return mode and goes out as the header's delivery route (an origin of the purchase
    // system leaves it). A database or conversion error asks retry, ignore or abort
    // ("AsignarDatosPresupuesto"); an abort keeps what was loaded and hands nothing back.
    void AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                 bool CargaMedidas, ado::Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                 int16_t& IdRepartoRM, bool ConvertirMoneda);

private:
    // Thrown when the operator aborts a step.
    struct Abandono {};
    // Runs the steps under the load's trap: retry runs the failing step again, ignore goes on
    // with the next, abort throws Abandono.
    void Pasos(std::initializer_list<std::function<void()>> pasos) const;

    // The loop every block shares: the first record into the grid's last row, a new row before
    // each later one, one empty row after the last; no record leaves the grid untouched.
    void Recorre(ado::Recordset& rs, ui::GridModel& g, const std::function<void(int)>& fila) const;
    void CargaTareas(ui::GridModel& g);
    void CargaArticulos(ui::GridModel& g);
    void CargaOtrosConceptos(ui::GridModel& g);

    // One article row (CargaCpteOrigen_Articulos.cpp): its identity, quantities, prices and the
    // master's flags; its units, amounts, lots and measures; its merge into an earlier equal row.
    void FilaArticulo(ui::GridModel& g);
    void CantidadesFila();
    void DatosMaestro(ui::GridModel& g, int L);
    void ImportesFila(ui::GridModel& g, int L);
    void MedidasFila(ui::GridModel& g, int L);
    // The row absorbing the last one (which is then removed), or 0 when none does.
    int AgrupaFilaIgual(ui::GridModel& g) const;

    // A field of the current header record as text; empty when the origin has no header.
    QString Cabecera(const char* campo) const;
    // A field's text times the header's exchange rate (an empty or non-numeric text is an error).
    double PorCotizacion(ado::Recordset& rs, const char* campo) const;
    double IdRepartoCabecera() const;

    VentanaCpte& mVentana;
    ClsCmnCptes& mCmn;
    DatosVentana mDatos;

    // ---- the call ----
    QString mTC;
    QString mSucNroLetra;
    bool mCargaMedidas = false;
    bool mCompras = false;
    bool mConvertirMoneda = false;
    bool mEsDevolucion = false;
    bool mEntregaParcialRemito = true;
    bool mEsOrigenCompras = false;
    ado::Recordset* mRsCpte = nullptr;
    ado::Recordset mRsCptePropio;
    ado::Recordset mRsTareas;
    ado::Recordset mRsInsumos;
    ado::Recordset mRsObserv;

    // ---- the article row ----
    double mCantPend = 0;
    double mCantAplicada = 0;
};

}  // namespace voucher
