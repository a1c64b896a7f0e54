// "Detalle de Saldos": what lies behind one account's balance, the vouchers still unpaid (one row
// per voucher, those in another currency in red) and the credits and advances still pending,
// their totals and the balance. A right click on either list offers to print the voucher again
// on screen: a receipt through its own print data, any other voucher through the print data the
// caller hands in (the print library is above this one), then the print driver the caller hands in.
#pragma once
#include "lookup/LookupList.h"
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPushButton;

namespace ui {
class GridModel;
class GridView;
class Label;
}  // namespace ui

class FrmDetalleSaldoAnterior : public QDialog {
    Q_OBJECT
public:
    explicit FrmDetalleSaldoAnterior(QWidget* parent = nullptr);
    ~FrmDetalleSaldoAnterior() override;

    QString pCuenta;               // the account whose detail is shown
    bool pEsProveedores = false;   // the purchase side's views instead of the sales side's

    // The printing services, with the print data's and the print driver's arguments; set by the
    // caller before the window is shown. Unset: nothing is printed.
    std::function<void(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                       const QString& LetraDesde, const QString& ComplementoDesde, const int16_t& LineasSeparacion,
                       const QString& SucursalHasta, const QString& NumeroHasta, const QString& LetraHasta,
                       const QString& ComplementoHasta, const QString& ListaIds, const QString& ListaComprobantes,
                       const QString& IdTarea, const bool& ConservarFilas)>
        GeneraAuxiliarComprobantes;
    std::function<void(const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                       const QString& Reporte, QStringList& Orden, QString& Seleccion,
                       const QStringList& FormulasAdicionales, int16_t& Destino, bool SinFiltroComprobante,
                       const QString& FechaAsiento, const QString& Formulario, bool& EsContable, bool UnaCopia)>
        ImprimirComprobante;

    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* LblPendientes = nullptr;
    ui::Label* lblCreditosPendientes = nullptr;
    ui::Label* LblSaldo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    LookupList& LvwPendientes() { return *mPendientes; }
    LookupList& LvwCreditos() { return *mCreditos; }
    ui::GridView* LvwPendientesView() const { return mVistaPendientes; }
    ui::GridView* LvwCreditosView() const { return mVistaCreditos; }

    // Fills both lists for pCuenta (the window does it when it is first shown).
    void Form_Load();
    // The unpaid vouchers of the account, their total and its label.
    void CargaLvwPendientes(const QString& Cuenta);
    // The pending credits, their total and the balance (after CargaLvwPendientes).
    void CargaLvwCreditos(const QString& Cuenta);
    // Button: 1 left, 2 right. The right button offers to print the selected voucher again.
    void LvwPendientes_MouseDown(int Button);
    void LvwCreditos_MouseDown(int Button);
    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MouseDown(LookupList& Lista, int Button, const QString& Rutina);
    void Reimprime(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);

    std::unique_ptr<ui::GridModel> mGrillaPendientes, mGrillaCreditos;
    std::unique_ptr<LookupList> mPendientes, mCreditos;
    ui::GridView* mVistaPendientes = nullptr;
    ui::GridView* mVistaCreditos = nullptr;
    vb::Currency mTotalPendientes;   // read by the credits load for the balance
    bool mCargado = false;
};
