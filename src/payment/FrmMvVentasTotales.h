// The totals and payment window: its public variables (inputs set before it is shown, results
// read after the operator accepts), the totals boxes by data field, the payment tab with its grid
// and quick buttons, the load that runs once per use, the computation of every total, the box
// validation and the default payment. The state its procedures share is public.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QGroupBox;
class VentanaCpte;
class QPushButton;

namespace ui {
class GridModel;
class GridView;
}  // namespace ui

// The window's tab strip. Changing a tab's visibility is a use of the window's controls, so it
// loads the window first, as the caller's protocol expects.
class SSTabTotales : public QTabWidget {
public:
    explicit SSTabTotales(QWidget* parent = nullptr) : QTabWidget(parent) {}
    std::function<void()> AlUsar;   // runs the window's load when it is not loaded
    void setTabVisible(int index, bool visible) {
        if (AlUsar) AlUsar();
        QTabWidget::setTabVisible(index, visible);
    }
};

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

    // The voucher window, handed over by the totals object before the window is shown (the card
    // surcharge becomes a line of the voucher through it); none: no surcharge line.
    VentanaCpte* Ventana = nullptr;

    // ---- controls ----
    SSTabTotales* SSTab1 = nullptr;            // tab 0 "&Totales", tab 1 "Carga de &Medios de pago"
    // The totals boxes, by index 0-37; found by data field.
    std::vector<ui::TextBox*> TxtFields;
    QGroupBox* FrameTot = nullptr;
    ui::CheckBox* ChkNoPasarACosto = nullptr;
    ui::Label* lbldescServicios = nullptr;
    ui::Label* lbldescArticulos = nullptr;
    ui::Label* LblOtrosConceptos = nullptr;
    std::array<ui::Label*, 3> lblPorcDto{};
    // Captions of the totals lines by index; 2 is the subtotal's, 21 and 22 the additional rates'.
    std::vector<ui::Label*> lblTotales;
    QPushButton* CmdCargaPercepciones = nullptr;
    QGroupBox* Frame1 = nullptr;               // cascading discounts
    ui::Label* Label1 = nullptr;
    ui::Label* lblTotalDescontado = nullptr;
    ui::Label* lblLineaDtos = nullptr;

    ui::Label* LBLTOTAL = nullptr;
    ui::Label* lblVuelto = nullptr;
    ui::TextBox* TxtAux1 = nullptr;
    ui::Label* LblDescAux = nullptr;
    ui::TextBox* TxtAux2 = nullptr;
    std::array<ui::Label*, 10> ImgMP{};        // Tag: the button's account code
    std::array<ui::Label*, 10> LblCod{};
    std::array<ui::Label*, 10> LblMPDesc{};
    ui::Label* Label2 = nullptr;
    ui::GridModel* MSFlexGrid2 = nullptr;      // the payments; the save reads it after the window hides
    ui::GridView* VistaMSFlexGrid2 = nullptr;
    ui::TextBox* txtEdit2 = nullptr;
    QGroupBox* FrmTotales = nullptr;
    ui::TextBox* TxtTot_Debitos = nullptr;
    ui::TextBox* TxtTot_Cobrado = nullptr;
    ui::TextBox* TxtTot_Creditos = nullptr;
    ui::TextBox* TxtTot_Descuentos = nullptr;
    ui::TextBox* TxtAnticipo = nullptr;
    ui::TextBox* TxtImporteRecargo = nullptr;
    ui::CheckBox* ChkImprimeCobranza = nullptr;
    QGroupBox* Frame2 = nullptr;
    ui::TextBox* TxtTot_RetGan2 = nullptr;
    ui::TextBox* TxtTot_RetIB2 = nullptr;
    ui::TextBox* TxtTot_RetIVA2 = nullptr;

    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsulta = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The voucher's other-concept grid, handed over by the totals object with the inputs (the
    // card surcharge line is read from it); none: no surcharge.
    ui::GridModel* MSFlexGrid3 = nullptr;

    // The totals box bound to the data field (letter case ignored), or nullptr.
    ui::TextBox* Campo(const QString& DataField) const;

    // ---- state shared by the window's procedures ----
    bool mCampoInvalido = false;
    bool mAceptando = false;
    int mIntentosAceptar = 0;
    int mUltimoCampo = 0;
    ui::TextBox* mControlActivo = nullptr;
    QString mMedioPagoContado;
    bool mUsaMultiplesDescuentos = false;
    bool mUsaDescuentoPorSolapa = false;
    bool mRecalcIVA = false;
    bool mRecalcIVARec = false;
    bool mRecalcIVA2 = false;
    bool mRecalcIVA3 = false;
    vb::Currency mBaseParcial;
    vb::Currency mBaseNetoGravado;
    vb::Currency mBaseNetoGravado1;
    vb::Currency mBaseNetoGravado2;
    vb::Currency mBaseNetoGravado3;
    vb::Currency mBaseNetoNoGravado;
    vb::Currency mBaseServicios;
    vb::Currency mBaseArticulos;
    vb::Currency mBaseOtrosConceptos;
    QString mAntPorcentDescuento;
    QString mAntPorcentDescuento1;
    QString mAntPorcentDescuento2;
    QString mAntPorcentDescuento3;
    QString mAntAlicIva;
    QString mAntAlicIvaRec;
    QString mAntAlicIva2;
    QString mAntAlicIva3;
    QString mAntImporteIVA;
    QString mAntImpIVARec;
    QString mAntImpIVA2;
    QString mAntImpIVA3;
    QString mAntImpuestoInt;
    QString mAntPercepIVA;
    QString mAntPercepIB;
    vb::Currency mRecargoTarjeta;
    vb::Currency mRecargoTarjetaSinIVA;
    int16_t mCuotasTarjeta = 0;
    vb::Currency mImporteTarjeta;
    // The change line the window proposed itself (row and amount; row -1: none): the duplicate
    // rule of the payment totals leaves it alone while it keeps that amount.
    int mFilaVuelto = -1;
    vb::Currency mImporteVuelto;
    // The card surcharge last added to the vouchers' amount box and the text written there.
    vb::Currency mRecargoSumado;
    QString mDebitosConRecargo;
    bool mEntrandoCodigo = false;   // a code of the quick-entry bar is being entered

    // ---- load and life (FrmMvVentasTotales.cpp) ----
    bool Cargado() const { return mCargado; }
    // Runs the load when the window is not loaded.
    void AseguraCarga();
    void Form_Load();
    void Form_Activate();
    // The caller's release: the next use loads the window again.
    void Unload();
    void Form_KeyDown(int& KeyCode, int Shift);
    void SSTab1_Click(int PreviousTab);
    void CmdCargaPercepciones_Click();
    void CmdConsulta_Click();
    void TxtAux1_GotFocus();
    void TxtFields_GotFocus(int Index);
    void txtEdit2_LostFocus();
    void MSFlexGrid2_EnterCell();
    void CargaBotonesPago();
    void CmdCancelar_Click();
    void TxtFields_Validate(int Index, bool& Cancel);

    // ---- computation (FrmMvVentasTotales_Calculo.cpp) ----
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto);
    vb::Currency ImportePorcentajeDto(vb::Currency Importe, double PorcDto) const;
    vb::Currency ImporteMenosPorcDto(vb::Currency Importe, double PorcDto) const;
    void InicializaGrids();
    // The payments grid's columns up to the amount fitted into the grid as shown.
    void AjustaColumnasPagos();

    // ---- validation (FrmMvVentasTotales_Validacion.cpp) ----
    void CampoValida(ui::TextBox* Texto);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);

    // ---- payment cells of the validator (FrmMvVentasTotales_CeldasPago.cpp) ----
    static bool EsCeldaPago(const QString& DataField);
    // The payment cell's case: the line of the grid's current row written, or Mensaje and the
    // refusal flag set.
    void ValidaCeldaPago(const QString& DataField, const QString& v, QString& Mensaje);
    // The clearing, series, number, bank and due-date cells.
    void ValidaCeldaCheque(const QString& DataField, const QString& v, QString& Mensaje);

    // ---- default payment and payment buttons (FrmMvVentasTotales_Pagos.cpp) ----
    void MediosPagoDefault();
    void MuestraVuelto();
    void PintarImportes();
    bool PagoCpteMPDuplicado(const QString& Tco, const QString& Banco, const QString& Cheque, int& Enfila) const;
    void ImgMP_Click(int Index);
    void LblCod_Click(int Index);
    void LblMPDesc_Click(int Index);

    // ---- payment totals and small lookups (FrmMvVentasTotales_TotalesPago.cpp) ----
    // The payment lines added up into the summary boxes; lerror becomes true only when a
    // negative line equals the voucher total. Every step runs even when one fails.
    void ObtieneTotales(bool& lerror);
    void Tot_Retenciones();
    // A payment line removed (the only one: emptied), then the totals again.
    void PagoCpteMPVaciaLinea(int Enfila);
    QString FNTC() const;
    void BlanqueaFila(ui::GridModel& MsFlexGrid, int Fila, int Desde) const;
    QString ObtieneEQCpteCont(const QString& TC) const;
    QString ObtieneTipoRegCont() const;
    QString NumerarEnBaseA(const QString& TC) const;

    // ---- payment grid editing (FrmMvVentasTotales_GrillaPagos.cpp) ----
    // Opens the editor over the current cell when the line's kind lets it (the start text: the
    // key typed, or the cell's text for a control key, a space or a double click).
    void MsflexGridEdt(ui::GridModel& MsFlexGrid, ui::TextBox* Edt, int& KeyAscii);
    // The move after a key in the editor: Enter to the line's next cell, Up, Down, Escape.
    void EditKeyCode(ui::GridModel& MsFlexGrid, ui::TextBox* Edt, int& KeyCode, int Shift);
    // Delete takes the current line out, Insert adds an empty one below.
    void MsflexKey(ui::GridModel& MsFlexGrid, int& KeyCode);
    // The next line, a new one after the last; column 0.
    void SiguienteLineaPago(ui::GridModel& MsFlexGrid);
    // Whether the current cell may be edited; a foreign-currency amount moves to the next line.
    bool CeldaPagoEditable(ui::GridModel& MsFlexGrid);
    void MSFlexGrid2_KeyPress(int& KeyAscii);
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid2_GotFocus();
    void MSFlexGrid2_LeaveCell();
    void txtEdit2_GotFocus();
    void txtEdit2_KeyPress(int& KeyAscii);
    void txtEdit2_KeyDown(int& KeyCode, int Shift);

    // ---- F5 lookup and cheques (FrmMvVentasTotales_Cheques.cpp) ----
    // The lookup of the active edit control, by its Tag; the grid editor then confirms the value.
    void CmdConsultar();
    // The current line filled from the portfolio cheque of the bank and "series-number"; a line
    // already holding that cheque is taken out.
    void AgregaCheque(const QString& CodBanco, const QString& NroCheque);
    // True when a payment line names an account.
    bool CargoMediosDePago();

    void TextPropiedades(ui::TextBox* Editor, int Columna);

    // ---- perceptions after a global discount (FrmMvVentasTotales_Percepciones.cpp) ----
    void RecalculaPercepcion(bool ForzarRecalcular);

    // ---- acceptance (FrmMvVentasTotales_Aceptar.cpp) ----
    void CmdAceptar_Click();
    void Aceptar();
    // True when every totals box and every payment line passes the validator.
    bool DatosValidos();
    void CargarValores();
    bool ValidaAlicuotasIVA();
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    // The amount in the totals box of that data field (0 when there is none).
    vb::Currency MontoCampo(const char* DataField) const;

    // ---- highlighting and manual totals (FrmMvVentasTotales_Resalta.cpp) ----
    void Resalta(int lIndex, bool Resaltado);
    void TxtFields_LostFocus(int Index);
    // The caption label a totals box lights; nullptr for the boxes without one.
    ui::Label* EtiquetaDeCaja(int lIndex) const;
    // Whether the account is a fixed asset, and its two depreciation accounts.
    bool EsBiendeUso(const QString& QueCuenta, QString& CDAcum, QString& CdEjer);

    // ---- instalments and quick entry (FrmMvVentasTotales_Cuotas.cpp) ----
    // The instalments of a card account with a surcharge asked in the instalments window; a
    // cancel or an account without surcharge keeps every output. SaldoPagar is capped at pTotal.
    void VerCuotas(const QString& pCuenta, int16_t& Cuotas, vb::Currency& ImporteTJT, vb::Currency& ImporteRecargoTJT,
                   vb::Currency& SaldoPagar, QString& lSocio, QString& lCupon, QString& lAutorizo);
    // The amount the change label reads as still missing ("Faltante: ..."); 0 otherwise.
    vb::Currency ImporteFaltante() const;
    // What is still to be paid: the vouchers and the card surcharge billed so far less the
    // payments and discounts (negative when more was paid).
    vb::Currency ImportePendiente() const;
    void TxtAux1_KeyPress(int& KeyAscii);
    void TxtAux1_KeyDown(int& KeyCode, int Shift);
    void TxtAux1_LostFocus();
    void TxtAux1_Validate(bool& Cancel);
    void TxtAux2_GotFocus();
    void TxtAux2_KeyPress(int& KeyAscii);
    void TxtAux2_LostFocus();
    void TxtAux2_Validate(bool& Cancel);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    void reject() override;   // Esc and the frame's close cancel through CmdCancelar_Click

private:
    void ArmaVentana();
    void ConectaGrillaPagos();
    bool mCargado = false;
    bool mCancelando = false;
};
