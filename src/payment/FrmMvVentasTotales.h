// The totals and payment window as the totals object sees it: its public variables (inputs set
// before it is shown, results read after the operator accepts), the totals boxes by data field,
// the tab strip, the check box and the payment-total boxes, and its four methods. The window's
// own layout, loading, computation and payment grid are filled in with the payment subsystem.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <QTabWidget>
#include <cstdint>
#include <vector>

class FrmMvVentasTotales : public QDialog {
    Q_OBJECT
public:
    explicit FrmMvVentasTotales(QWidget* parent = nullptr);

    // ---- the contract: public variables, in their order ----
    QString pCtaPercepcionesOtras;
    bool PEnControladorFiscal = false;
    bool pesModificacion = false;
    QString pIdPercepIVA;
    QString pIdPercepIB;
    bool pNoHabilitarMediosDePago = false;
    bool pEsProveedores = false;
    bool pEsFacturaContado = false;
    vb::Currency pParcial;
    vb::Currency pTotalCobrarComanda;
    vb::Currency pCotizacion;
    QString MpNombreEfectivo;
    QString MpNombreTarjeta;
    QString apTC;
    QString apCpte;
    double pDescuento = 0;
    double pDescuento1 = 0;
    double pDescuento2 = 0;
    double pDescuento3 = 0;
    vb::Currency pImporteFCAnticipo;
    vb::Currency pImporteDescuento;
    vb::Currency pImporteDescuento1;
    vb::Currency pImporteDescuento2;
    vb::Currency pImporteDescuento3;
    vb::Currency pSubtotal;
    QString pAlicIVA;
    QString pAlicIVARec;
    QString pAlicIVA1;
    QString pAlicIVA2;
    QString pAlicIVA3;
    vb::Currency pImporteIVA;
    vb::Currency pImporteIVARec;
    vb::Currency pImporteIVA2;
    vb::Currency pImporteIVA3;
    vb::Currency pPercepcionOTRAS;
    vb::Currency pPercepcionIVA;
    vb::Currency pPercepcionIBrutos;
    vb::Currency pPercepcionGan;
    vb::Currency pImpuestoInterno;
    vb::Currency pimpuestoITC;
    vb::Currency pNetoGravado;
    vb::Currency pNetoGravado1;
    vb::Currency pNetoGravado2;
    vb::Currency pNetoGravado3;
    vb::Currency pNetoNoGravado;
    vb::Currency pTotal;
    vb::Currency pNetoGravado1CDto;
    vb::Currency pNetoGravado2CDto;
    vb::Currency pNetoGravado3CDto;
    QString pCondicionIVA;
    bool pAcepto = false;
    vb::Currency pServiciosSinIVA;
    vb::Currency pRepuestosSinIVA;
    vb::Currency pOtrosSinIVA;
    bool pCargoMediosDePago = false;
    bool pImprimirRecibo = false;
    double PorcMDescuento1 = 0;
    double PorcMDescuento2 = 0;
    double PorcMDescuento3 = 0;
    double PorcMDescuento4 = 0;
    double PorcMDescuento5 = 0;
    vb::Currency ImpMDescuento1;
    vb::Currency ImpMDescuento2;
    vb::Currency ImpMDescuento3;
    vb::Currency ImpMDescuento4;
    vb::Currency ImpMDescuento5;
    vb::Currency mTotalDebitos;
    vb::Currency mTotalCobrado;
    vb::Currency mTotalCreditos;
    vb::Currency mTotalDescuentos;
    vb::Currency mTotalRetGan;
    vb::Currency mTotalRetIB;
    vb::Currency mTotalRetIVA;
    vb::Currency mTotalRetOTRAS;
    vb::Currency mTotalAnticipo;
    vb::Currency pImporteIvaServicios;
    vb::Currency pImporteIvaInsumos;
    vb::Currency pImporteIvaOtrosC;
    vb::Currency pNetoGravadoServicios;
    vb::Currency pNetoGravadoInsumos;
    vb::Currency pNetoGravadoOtrosC;
    vb::Currency pNetoNOGravadoServicios;
    vb::Currency pNetoNOGravadoInsumos;
    vb::Currency pNetoNOGravadoOtrosC;
    QString pFechaCpte;
    bool pTotalManual = false;
    bool pTieneTasaIVADiferencial = false;
    bool YaPaso = false;
    QString TcCtrol;
    int16_t scCuotas = 0;
    bool esSolicitudCredito = false;
    vb::Currency scImporte;

    // ---- controls the totals object touches ----
    QTabWidget* SSTab1 = nullptr;              // tab 0 "&Totales", tab 1 "Carga de &Medios de pago"
    std::vector<ui::TextBox*> TxtFields;       // the totals boxes, by index; found by data field
    ui::CheckBox* ChkNoPasarACosto = nullptr;
    ui::TextBox* TxtTot_Debitos = nullptr;
    ui::TextBox* TxtTot_Cobrado = nullptr;
    ui::TextBox* TxtTot_Creditos = nullptr;
    ui::TextBox* TxtTot_Descuentos = nullptr;
    ui::TextBox* TxtAnticipo = nullptr;

    // The totals box bound to the data field (letter case ignored), or nullptr.
    ui::TextBox* Campo(const QString& DataField) const;

    // ---- methods ----
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto);
    void InicializaGrids();
    void MediosPagoDefault();
    void ObtieneTotales(bool MuestraMensajes);
};
