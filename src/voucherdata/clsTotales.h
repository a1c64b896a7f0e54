// The totals object of the voucher windows: line amounts with and without VAT by rate and letter,
// the voucher's totals by VAT rate with surcharge, internal taxes and perceptions, settled with
// the operator through the totals and payment window, the running total and its display. It
// writes nothing to the database; the window it drives is the only interface it has.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>
#include <memory>

class BarraEstado;
class FrmMvVentasTotales;
namespace ui {
class GridModel;
class Label;
}

class VentanaCpte;
struct AportesArticulos;
namespace grillas {
class Grilla;
}

class clsTotales {
public:
    // Reads the settings (the main connection must be open).
    clsTotales();
    ~clsTotales();
    clsTotales(const clsTotales&) = delete;
    clsTotales& operator=(const clsTotales&) = delete;

    // ---- public variables: inputs set before a call, results read after it ----
    QString apTC;
    QString apCpte;
    QString pTC;
    int16_t scCuotas = 0;
    bool esSolicitudCredito = false;
    vb::Currency scImporte;
    vb::Currency mTotalCobrarComanda;
    double mDescuento = 0;
    double mDescuento1 = 0;
    double mDescuento2 = 0;
    double mDescuento3 = 0;
    vb::Currency mImporteFCAnticipo;
    vb::Currency mImporteDescuento;
    vb::Currency mImporteDescuento1;
    vb::Currency mImporteDescuento2;
    vb::Currency mImporteDescuento3;
    vb::Currency mNetoNOGravadoInsumos;
    bool mNoTrasladarDtoACosto = false;
    vb::Currency mSubtotal;
    QString mAlicIVA;
    QString mAlicIVARec;
    QString mAlicIVA2;
    QString mAlicIVA3;
    vb::Currency mImporteIVA;
    vb::Currency mImporteIVARec;
    vb::Currency mImporteIVA2;
    vb::Currency mImporteIVA3;
    vb::Currency mImporteNetoDelIVA;
    vb::Currency mImporteNetoDelIVA1;
    vb::Currency mImporteNetoDelIVA2;
    vb::Currency mImporteNetoDelIVA3;
    vb::Currency mNetoGravado1CDto;
    vb::Currency mNetoGravado2CDto;
    vb::Currency mNetoGravado3CDto;
    vb::Currency mImporteIVAInsumos;
    vb::Currency mImporteIVAOtros;
    QString mCtaPercepcionesOTRAS;
    vb::Currency mPercepcionIVA;
    vb::Currency mPercepcionOTRAS;
    vb::Currency mPercepcionIBrutos;
    vb::Currency mPercepcionGanancias;
    vb::Currency mRetencionGanancias;
    vb::Currency mImpuestoInterno;
    vb::Currency mImpuestoITC;
    vb::Currency mNetoGravado;
    vb::Currency mNetoNoGravado;
    vb::Currency mTotal;
    vb::Currency mServiciosSinIVA;
    vb::Currency mRepuestosSinIVA;
    vb::Currency mOtrosSinIVA;
    // Whether the last totalling took the net out of final prices (a perception included in
    // them): the other-concept lines then share a net smaller than the amounts typed.
    bool mNetoDesdeFinal = false;
    vb::Currency mTotalM3;
    vb::Currency mTotalBL;
    vb::Currency mTotalKG;
    bool Aceptar = false;
    bool NoCalculaDescuentos = false;
    // The totals window: empty between totallings, kept (hidden) when payments were loaded.
    std::unique_ptr<FrmMvVentasTotales> FrmMvVTotales;
    // A totals window built ahead, while the counter waits for the next voucher, so that the
    // first totalling of a voucher does not build its widgets under the operator's key; the next
    // totalling that needs a window takes it. Dropped by the voucher window before it goes.
    static void PreparaVentanaTotales();
    static void DescartaVentanaTotales();
    // The voucher window that owns this object; handed to the totals window before it is shown.
    VentanaCpte* Ventana = nullptr;
    bool mNoMostrarMediosDePago = false;
    bool mEsProveedores = false;
    bool mEsModificacion = false;
    bool mEsFacturaContado = false;
    bool PEnControladorFiscal = false;
    vb::Currency mTotalDebitos;
    vb::Currency mTotalCobrado;
    vb::Currency mTotalCreditos;
    vb::Currency mTotalDescuentos;
    vb::Currency mTotalRetGan;
    vb::Currency mTotalRetIB;
    vb::Currency mTotalRetIVA;
    vb::Currency mTotalRetOTRAS;
    vb::Currency mTotalAnticipo;
    bool mTienePagos = false;
    bool mImprimirRecibo = false;
    vb::Currency mPorcentajeRetGan;
    vb::Currency mPorcentajeRetIB;
    vb::Currency mPorcentajeRetIVA;
    double MPorcRecargo = 0;
    double MPorcMDescuento1 = 0;
    double MPorcMDescuento2 = 0;
    double MPorcMDescuento3 = 0;
    double MPorcMDescuento4 = 0;
    double MPorcMDescuento5 = 0;
    vb::Currency MImpMDescuento1;
    vb::Currency MImpMDescuento2;
    vb::Currency MImpMDescuento3;
    vb::Currency MImpMDescuento4;
    vb::Currency MImpMDescuento5;
    bool mOcultarTotales = false;
    QString mFechaCpte;
    double gAlicIVA = 0;
    double gAlicIvaRec = 0;
    bool gDevolucionProveedor = false;
    QString MpNombreEfectivo;
    QString MpNombreTarjeta;
    vb::Currency mCotizacion;
    QString mProveedor;
    QString mTc;
    QString mSucursal;
    QString mNumero;
    QString mLetra;

    // ---- object ----
    // Reloads the VAT rates and sets the voucher's amounts to zero for a new voucher.
    void inicializa();

    // ---- amount rules by VAT rate and letter (clsTotales_Importes.cpp) ----
    vb::Currency ImporteConIva(vb::Currency Importe, double Alic) const;
    vb::Currency ImporteSinAlicIva(vb::Currency Importe, double Alic) const;
    double ImporteIVA(vb::Currency Importe, double TasaIVA) const;
    vb::Currency ImporteIVAREC(vb::Currency Importe, vb::Currency AlicuotaIREC);
    vb::Currency ImportePorcentajeDto(vb::Currency Importe, double PorcDto) const;
    vb::Currency ImporteMenosPorcDto(vb::Currency Importe, double PorcDto) const;
    vb::Currency ImporteSinIvaSegunLetra(vb::Currency Importe, QString& Letra, bool Exento, bool ClienteExento,
                                         double Alic);
    vb::Currency ImporteConIvaSegunLetra(vb::Currency Importe, const QString& Letra, bool Exento,
                                         bool ClienteExentoIVA, double Alic) const;

    // ---- voucher totalling (clsTotales_Totalizar.cpp); a null grid skips its pass ----
    void Totalizar(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                   const QString& CondivaCliente, const QString& Letra, bool ExIvaServicios, bool ExIvaArticulos,
                   bool ExIvaOtros, bool MuestraFormTotales, const QString& Proveedor, const QString& CondicionCpra,
                   bool SoloTotalizar, const QString& IDPercIB, const QString& IdPercIVA, bool& Totalmanual,
                   const QString& TcCtrol, const QString& Sucursal, bool TotalizaTarjeta);

    // ---- line totals (clsTotales_Lineas.cpp) ----
    void TotalizaLineaTareas(ui::GridModel& MSFlexGrid1, int32_t Linea, const QString& Letra, const QString& IDTAREA,
                             bool TotalFinal, bool EsExentoDeIvaServicios);
    void TotalizaLineaArticulos(ui::GridModel& MSFlexGrid2, int32_t Linea, QString& Letra, const QString& IdArticulo,
                                bool TotalFinal, bool Compras, bool EsExentoDeIvaArticulos, bool Redondear);
    void TotalizaLineaOtrosConceptos(ui::GridModel& MSFlexGrid3, int32_t Linea, const QString& Letra,
                                     bool TotalFinal, bool Compras, bool ExentoIva);

    // ---- running total and display (clsTotales_Importe.cpp) ----
    vb::Currency ObtieneImporte(ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                const QString& CondivaCliente, const QString& Letra, const QString& IDPercIB,
                                const QString& IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros);
    // Either target may be null.
    void MuestraImporte(const QString& Importe, BarraEstado* StatB, ui::Label* LblBlack) const;
    // The perceptions shared among the lines with a positive amount of the three grids (tasks,
    // articles, other concepts; an absent grid counts none).
    vb::Currency ImporteProporcionalPercep(const ui::GridModel* MSFlexGrid1, const ui::GridModel* MSFlexGrid2,
                                           const ui::GridModel* MSFlexGrid3) const;
    vb::Currency ImporteProporcionalPercep(const grillas::Grilla& Tareas, const grillas::Grilla& Articulos,
                                           const grillas::Grilla& OtrosConceptos) const;
    // Blanks the card-surcharge rows of the other-concept grid it is given.
    void EliminaRecargoTjt(ui::GridModel* MSFlexGrid3) const;

    // ---- article price from the price lists (clsTotales_ImporteLista.cpp) ----
    // The net unit price of an article for a line: from list IdLista (empty: the master) in the
    // price class ClasePR (0 cost, 1 to 8), with dated and quantity offers, currency conversion,
    // internal taxes, VAT separation, the master fallback, the supplier's discounts, the surcharge
    // and the pack division. ClasePR comes back as the class used, CodArticulo as the master
    // search left it, an empty FechaCPte as the server's moment. MsFlexGrid may be null.
    vb::Currency ImporteLista(const QString& IdLista, int32_t& ClasePR, QString& CodArticulo, bool& TieneIVA,
                              vb::Currency& PrecioConIVA, const QString& TipoLista, double TasaIVA, QString& FechaCPte,
                              double MPorcRecargo, const QString& MonedaCpte, QString& CodArtPro,
                              vb::Currency& Precio_Lista, bool esproveedores, ui::GridModel* MsFlexGrid,
                              bool SinMensajeError, double CantidadOferta);
    // The statement ImporteLista reads an article's row of a price list with.
    static QString SentenciaPrecioLista(const QString& CodArticulo, const QString& IdLista, const QString& TipoLista);
    // ---- currency conversion (clsTotales_ImporteMoneda.cpp) ----
    // Importe in Moneda by Cotizacion, or (Cotizacion -1) by the rate stored at exactly `fecha`;
    // without one the operator is told, lHayError is set and the result is 0.
    vb::Currency ImporteMoneda(vb::Currency Importe, bool& lHayError, const QString& Moneda, vb::Currency& Cotizacion,
                               int32_t& IdCotizacion, QString& fecha);

private:
    friend class Totalizacion;     // one call of Totalizar, with its accumulators
    friend struct clsTotalesPrueba;   // the tests read the settings

    void CargaAlicuotasIVA();
    // The window object, created when there is none.
    FrmMvVentasTotales& VentanaTotales();

    // Settings read once at construction.
    int16_t mClasePrecioOferta = 0;
    bool mOfertaCantidadPrecioUnitario = false;
    bool mOfertaPorDescuento = false;
    bool mUsaMultiplesDescuentosCompras = false;
    bool mClase2ConIVA = false;
    bool mMaestroArticuloConIVA = false;
    bool mCompraSoloLoDeLista = false;
    bool mPreciosFinales = false;
    bool mPreciosFinalesPerc = false;
    bool mPreciosFinalesNeto = false;
    bool mCompraImporteListaBruto = false;

    // What each article row added at the last totalling (Totalizar).
    std::unique_ptr<AportesArticulos> mAportesArticulos;
};
