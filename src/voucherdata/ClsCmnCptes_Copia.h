// The state of one copy of a stored voucher into the three detail grids (what
// ClsCmnCptes::AsignarDatosComprobante reads once, its source recordsets and the counters of its
// fills), shared by the frame and the fills, and the trap every step of the copy runs under.
// Private to voucherdata: nothing outside the copy includes it.
#pragma once
#include "ClsCmnCptes.h"
#include "platform/db/Ado.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace ui {
class GridModel;
}

namespace copiacpte {

// Thrown when the operator aborts a step: the copy leaves at once.
struct Abandono {};

struct Estado {
    Estado(ClsCmnCptes& cmn, const QString& tc, const QString& sucNroLetra, const QString& idComplemento,
           ui::GridModel* grillaArticulos, bool compras, const QString& proveedor, bool convertirMoneda,
           const QString& cpteDestino, QString& letraDestino, bool esModificacion)
        : Cmn(cmn), TC(tc), SucNroLetra(sucNroLetra), IdComplemento(idComplemento), MSFlexGrid2(grillaArticulos),
          Compras(compras), Proveedor(proveedor), ConvertirMoneda(convertirMoneda), CpteDestino(cpteDestino),
          LetraDestino(letraDestino), esModificacion(esModificacion) {}

    // Runs the steps under the copy's error trap: retry runs the failing step again, ignore goes
    // on with the next, abort throws Abandono.
    void Pasos(std::initializer_list<std::function<void()>> pasos) const;

    // ---- the call ----
    ClsCmnCptes& Cmn;
    const QString& TC;
    const QString& SucNroLetra;
    const QString& IdComplemento;
    ui::GridModel* MSFlexGrid2;
    bool Compras;
    const QString& Proveedor;
    bool ConvertirMoneda;
    const QString& CpteDestino;
    QString& LetraDestino;
    bool esModificacion;

    // ---- settings and source, read once per call ----
    bool EsFacturaNPPreparadas = false;
    bool EsPreciosFinales = false;
    bool EsDescargaStockRemitos = false;
    bool EsEntregaParcialRemito = true;
    bool EsRepartoRM98 = false;
    int32_t LineasPorHoja = 9999;
    QString PrefijoTabla = QStringLiteral("V_");
    QString FiltroCpte;
    bool EsSistemaCompras = false;
    ado::Recordset* RsCpte = nullptr;   // the caller's header recordset, or RsCptePropio
    ado::Recordset RsCptePropio;
    ado::Recordset RsTareas;
    ado::Recordset RsInsumos;
    ado::RecordsetPtr RsArticulo;
    ado::Recordset RsObserv;
    bool PrimeraFila = true;

    // ---- the article fill ----
    int32_t FilasCargadas = 0;
    int ModoUNegocio = 0;
    QString ArticulosCargados;
    bool EsPideDepositoEnCptes = false;
    double CantidadAplicada = 0;
    double CantidadPendiente = 0;
    bool ArticuloEncontrado = false;     // BuscaArticulo found the current row's article
    ado::Recordset RsListaConIva;        // the VAT-inclusive mark of a line's price list
    QString DescripAbrev;                // the article's short description and origin, kept
    QString Procedencia;                 // for the end of the line (empty: not in the master)

    // ---- the task and other-concept grids (null: not filled) ----
    ui::GridModel* MSFlexGrid1 = nullptr;
    ui::GridModel* MSFlexGrid3 = nullptr;
};

// The header's IdReparto as the rules compare it (an empty value counts as 0).
double IdRepartoCpte(Estado& s);
// A field of the current stored article row, as text (Null gives "").
QString Campo(ado::Recordset& rs, const char* nombre);
// The row's stored value itself (Null stays Null).
vb::Variant Valor(ado::Recordset& rs, const char* nombre);
// The running executable is the one named (letter case ignored).
bool EsEjecutable(const char* nombre);
// A stored number used in a product, quotient or comparison; Null counts as 0.
double D(ado::Recordset& rs, const char* nombre);
// The number's text as a cell holds it: regional form, no grouping.
QString TextoNumero(double numero);
// An amount as a copied cell shows it: the configured decimals, no grouping.
QString Dinero(const QString& importe);
QString Dinero(double importe);
// A voucher type or code, trimmed, is the one named (letter case ignored).
bool Es(const QString& texto, const char* valor);
// A query of the copy on the main connection, forward-only and read-only.
void Abre(QString sql, ado::Recordset& rs);

// The current row is an order line in another unit of an article kept in kilograms, copied
// outside a change of the order: it is loaded in kilograms.
bool EnKilos(Estado& s);

// The article fill: the row loop with its sheet limit and the opening cells of each row.
void CargaArticulos(Estado& s);
// The pending and applied quantities of the current article row.
void CantidadesFila(Estado& s);
// The rest of one article line: quantities, signs, prices, the master's marks, units, amounts,
// lots and series, totals, the source voucher and the end of the line.
void LineaArticulo(Estado& s);
// The lots, series and customs data of the line being loaded.
void LotesFila(Estado& s);
// The end of an article line: in timber mode its measures, price unit and the merge into an
// earlier equal line; then its packages, kilograms and cubic metres, the pro-forma and by-law
// exemption marks, and the recomputation of its unit quantities on the grid's current row.
void FinLinea(Estado& s);

// The task lines and the other-concept lines of the stored voucher.
void CargaTareas(Estado& s);
void CargaOtrosConceptos(Estado& s);

}  // namespace copiacpte
