// Grid services of the voucher windows: the column layout of the four detail grids, the
// cell-editor properties per column, the printed-line limit, item counts and status-bar detail,
// row painting and duplicate checks, the voucher action record and the links between vouchers.
// It keeps no grid, window or connection: grids, boxes and status bars come as arguments and the
// database is the main connection. Construction reads three settings, so a holder creates it
// once the main connection is open.
#pragma once
#include "platform/vb/Currency.h"
#include "stock/CmnCptesStock.h"
#include "platform/vb/Variant.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct ArticulosContados;
class BarraEstado;
class FrmCtrlCargosReales;
namespace ado {
class Recordset;
}
class QTabWidget;
class QWidget;

namespace ado {
class Recordset;
}

namespace ui {
class GridModel;
class TextBox;
}  // namespace ui

namespace copiacpte {
struct Estado;
void FinLinea(Estado& s);
}  // namespace copiacpte

class ClsCmnCptes {
public:
    // Reads "PIVA", "AsientosXStock" and "LenDescripcion", in this order.
    ClsCmnCptes();

    // ---- public state ----
    bool DebitoProveedor = false;   // the voucher being saved is a debit to a supplier
    int16_t gLenDesc = 100;         // longest article description written into stock rows
    QString NPP_Cliente;            // account of an order whose lines did not all fit
    QString NPP_IDCpte;             // that order's point of sale, number and letter
    bool esElectronica = false;     // the voucher on screen is electronic: no printed-line limit

    // ---- cell editors and layout ----
    // Data field, lookup tag and maximum length of the box for a column, by the box's name.
    void TextPropiedades(ui::TextBox& Texto, int32_t Columna);
    // Lays out the task, article, other-concept and item-count grids for the voucher type: every
    // line is discarded. Any grid may be null (skipped); `obj` measures the widths (n capital
    // "X" in its font; null: the application font).
    void InicializaGrids(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                         ui::TextBox* txtEdit, ui::TextBox* txtEdit2, ui::TextBox* txtEdit3, QWidget* obj,
                         const QString& TC, ui::GridModel* MSFlexGrid4);

    // ---- vouchers ----
    // The action row of a saved voucher ("A" added, "M" modified, "B" deleted): handed back in
    // SentenciaSQL when GeneraSentencia, otherwise run at once. Never reports a failure.
    void ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool lEsAlta,
                         bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL,
                         const vb::Variant& NroAsiento);
    // The operator picks a stored voucher of the type in the voucher query dialog; Respuesta is
    // empty when nothing was chosen.
    void ConsultaComprobante(const QString& TC, QString& Respuesta, const QString& filtro, QString& IdComplemento,
                             QString& Proveedor);
    // Another voucher names this one (with this complement) as its origin; annulled ones count
    // only with TenerEnCuentaAnulados.
    bool EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra, const QString& Complemento,
                                         bool TenerEnCuentaAnulados);
    // Sum of the amounts of the vouchers not annulled that name this one as their origin.
    vb::Currency ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra);
    // A stored voucher's article lines appended to the article grid (the grids are never
    // cleared): what is still pending of each, priced for the voucher being built, CpteDestino,
    // its letter LetraDestino ("A" when empty and an order becomes an invoice or pro-forma).
    // LrcsCpte, when given, is left open on the stored header; IdRepartoRM (-98 in: every
    // quantity negated) comes back as the stored route. Every step runs under one error trap
    // ("AsignarDatosComprobante"): abort keeps the lines copied so far.
    void AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                 bool Inicializar, ado::Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                 int16_t& IdRepartoRM, bool ConvertirMoneda, const QString& WhrTareas,
                                 const QString& CpteDestino, QString& LetraDestino, bool esModificacion,
                                 const QString& WhrInsumos);
    // What of the article on the stored voucher is not yet delivered (never below 0); the
    // delivered quantity comes back in Aplicado. Failures reach the caller.
    double CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo, double& Aplicado);

    // ---- line counts and status bar ----
    // The used lines of the three grids plus Agragarle fit into the printed voucher's limit (from
    // TA_CONFIG_IMP_CPTE unless LineasAnteriores; 0 = none).
    bool ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, ui::GridModel* MSFlexGrid1,
                                  ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3, int16_t& CantLineas,
                                  int16_t& CantLineasUsadas, int32_t Agragarle, bool LineasAnteriores);
    // The statement that reads that limit.
    static QString SentenciaLimiteLineas(const QString& TC, const QString& Letra);
    // Used rows per grid and the article quantities added with four decimals; answers the total.
    int32_t CuentaItems(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                        int32_t& CantTareas, int32_t& CantArticulos, int32_t& CantOtrosConceptos,
                        double& TotUnidades);
    void MuestraDetalleTareas(ui::GridModel& MSFlexGrid1, BarraEstado& StatB);
    void MuestraDetalleArticulos(ui::GridModel& MSFlexGrid2, BarraEstado& StatB, int32_t Columna);
    void MuestraDetalleOtrosConceptos(ui::GridModel& MSFlexGrid3, BarraEstado& StatB);
    // The text into panel number Columna (from 1); another number raises error 9.
    void MuestraDetalle(const QString& Detalle, BarraEstado& StatB, int32_t Columna);

    // ---- rows ----
    // Colours are VB values, red in the low byte.
    void PintarFila(int32_t Fila, ui::GridModel& MsFlexGrid, int32_t Color);
    // Rebuilds the item-count grid: one row per visible detail grid (lines, and the tasks' time
    // or the articles' quantity), and under the articles one row per rubro or article type.
    void TotalizadorControl(ui::GridModel& MSFlexGrid1, ui::GridModel& MSFlexGrid2, ui::GridModel& MSFlexGrid3,
                            ui::GridModel& MSFlexGrid4, const QTabWidget& SSTab1, bool AbiertoPorRubro,
                            bool AbiertoPorTipo);
    bool ExisteEnGrid(ui::GridModel& MsFlexGrid, const QString& idArt);
    // Rows FilaDesde to FilaHasta of a column (-1: the first row, the last row).
    void PintarColuma(int32_t Columna, ui::GridModel& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta,
                      int32_t Color);
    bool TareaRepetida(ui::GridModel& MSFlexGrid1, const QString& Tarea, int32_t FilaIgnorar,
                       int32_t& FilaEncontrada);
    bool ArticuloRepetido(ui::GridModel& MSFlexGrid2, const QString& Articulo, int32_t FilaIgnorar,
                          int32_t& FilaEncontrada);
    bool OtrosConceptosRepetidos(ui::GridModel& MSFlexGrid3, const QString& OtroConcepto, int32_t FilaIgnorar,
                                 int32_t& FilaEncontrada);
    bool NumeroEsFraccion(const vb::Variant& Numero);

    // ---- real charges of an account ----
    // Open balance of the charges applied to the account (0 when it has none).
    vb::Currency ImporteCargosReales(const QString& Cuenta);
    // Shows the real-charges dialog for the customer and registration.
    void ControlDeCargosReales(FrmCtrlCargosReales* FrmCtrlCargosReales, const QString& Cliente,
                               const QString& Matricula);

    // ---- stock balances ----
    // The article's balance restricted by each argument neither blank nor "Ignorar" (letter case
    // ignored), from the lot-and-serial balances; with lot and serial both "Ignorar", the unit
    // balance, a deposit or unit given as "Ignorar" being replaced by the default deposit or the
    // article's unit. Errors go to the data object's error routine ("ObtieneStock").
    double ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                        const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad);
    // The balance of the lot in the deposit; an empty lot counts the rows without lot.
    double ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote);
    // The balance in UdBase and the same converted into udEquivBuscada (0 when that is empty).
    void ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, QString& UdBase,
                            const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv);


    // ---- what the stock library's posting and stock-cost entry read (stock/CmnCptesStock.h) ----
    // The VAT rate, description length, entry switch and supplier-debit flag of the class.
    CmnCptesStock::EstadoCptes EstadoStock() const;
    // The entry number the stock-cost entry took last (0 until the first).
    int32_t mNroAsientoStock() const { return mAsientoStock.mNroAsientoStock; }
    CmnCptesStock::NroAsientoStock mAsientoStock;   // the last stock entry number handed out

private:
    friend void copiacpte::FinLinea(copiacpte::Estado& s);
    // The timber line just copied (the grid's last row) merged into the first earlier row of the
    // same article, unit, thickness, width and price per price unit: quantities, equivalent
    // quantities and totals added, length, prices, cost and taxes per unit averaged by quantity,
    // and the last row removed. Answers the row that took the line, 0 when none did (quantities
    // that cancel are never merged).
    int32_t AgrupaLineaRepetida(ui::GridModel& MSFlexGrid2);

    double gAlicIVA = 0;              // VAT rate written into stock rows
    bool gAsientosXStock = false;     // stock movements produce accounting entries
    // What CuentaItems read from each article row, kept while the row's texts stay (shared by copies).
    std::shared_ptr<ArticulosContados> mArticulosContados;
};
