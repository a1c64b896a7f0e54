// "Diferencias Pendientes": the entry of the credit note a supplier still owes the shop ("NCPE",
// "NC Pendiente") after a return. The voucher window fills it from the return's amounts
// (GenerarNDPRoNCPE), shows it modally and reads back the entry's statements (SqlTemp) with the
// key and entry number they carry; the voucher's save puts the final numbers in place of the
// placeholders "@NNNNNN@" and "'@AAAAAA@'" and runs them in its own transaction. A stored entry
// can be reopened instead (CargarParaModificar).
//
// The boxes are TxtFields found by data field: header "SUCURSAL", "NUMERO", "LETRA", "FECHA",
// "CONCEPTO"; line n (1 to 12) the account "n", the debit "nD" and the credit "nH", its
// description in LblFields; the motive "Motivo" in a frame that is never shown. Their order in
// TxtFields is the order DatosValidos checks them in (the letter first, the motive last).
#pragma once
#include "documents/DialogoCarga.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <array>

class QCheckBox;
class QFrame;
namespace ui {
class ComboBox;
class Label;
class UtilVqToolbar;
}  // namespace ui

class FrmAsientoNDPRoNCPE : public DialogoCarga {
    Q_OBJECT
public:
    explicit FrmAsientoNDPRoNCPE(QWidget* parent = nullptr);

    // Public variables (texts).
    QString TC, Suc, Nro, Letra, Asiento, Mes, Periodo, SqlTemp;
    QString Tc_O, Cpte_O, AstNumero, TasaIVA, CondIVA, FechaFac, UnegFac;

    ui::ComboBox* CmbTC = nullptr;
    ui::ComboBox* dpdEstadoNuevo = nullptr;
    ui::Label* LblTotalDebe = nullptr;
    ui::Label* LblTotalHaber = nullptr;
    ui::Label* lblDif = nullptr;
    ui::Label* lblMot = nullptr;
    std::array<ui::Label*, 12> LblFields{};
    QCheckBox* chkImprimir = nullptr;
    QFrame* frmMotivo = nullptr;
    ui::UtilVqToolbar* UtilVq1 = nullptr;

    // Fills the window for one pending difference (loading it the first time); NDPR true puts the
    // supplier on the credit side. It does not show it.
    void GenerarNDPRoNCPE(bool NDPR, const vb::Currency& ImporteFCC, const vb::Currency& ImporteOC,
                          const QString& Proveedor, const QString& concepto);
    // Shown modally through the operator; the display ends when the window hides.
    int Mostrar();
    void Form_Load();
    // The defaults of the mode (also CANCELAR): boxes emptied, the settings' accounts.
    void inicializa();
    void DetalleOn(bool Off);
    bool DatosValidos();
    void CmdConsultar();
    void UtilVq1_click(const QString& Boton);
    void CampoValida(ui::TextBox* Texto) override;
    // The save: the statements into SqlTemp, the key, month, period and entry number.
    void ActualizarDatos();
    // Reopens the stored entry of the type and 13-character key.
    void CargarParaModificar(const QString& TComp, const QString& IdCpte);

    bool EsModificacion() const { return mEsModificacion; }
    const QString& DebeHaber() const { return mDebeHaber; }
    // The totals, GRABAR's availability and the difference, as any change of a box leaves them.
    void Totales();
    // The automatic VAT line, as leaving any box runs it.
    void LineaIva();
    // The amount guard: true when a key typed into the box is to be dropped.
    bool ImporteBloqueado(ui::TextBox* Caja) const;

    void Consultar() override { CmdConsultar(); }
    void CmdAceptar_Click() override { UtilVq1_click(QStringLiteral("GRABAR")); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ui::TextBox* Cuenta(int linea) const;
    ui::TextBox* Debe(int linea) const;
    ui::TextBox* Haber(int linea) const;
    QString TextoDe(const QString& campo) const;
    void HabilitaLinea1();
    void ValidaCuenta(ui::TextBox* caja, int linea, QString& texto);
    QString SentenciasAsiento(QStringList& lista, bool& sinTipo);
    QString SentenciaAplicacion(QStringList& lista, const vb::Currency& importeProveedor);

    bool mCargado = false;
    bool mGrabando = false;
    bool mEsModificacion = false;
    QString mDebeHaber;
    QString mCodProveedor;
    QString mFechaElegida;
};
