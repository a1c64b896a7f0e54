// The occasional-customer form: the data of a customer (or supplier) not yet in the chart of
// accounts, filled by the operator or from the tax agency's registry by the CUIT, registered as a
// habitual account with the next free code ([F2]), taken for an occasional customer on the
// generic account ([F3]) or cancelled.
#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {
class TextBox;
}

class FrmCliEventual : public QDialog {
    Q_OBJECT
public:
    explicit FrmCliEventual(QWidget* parent = nullptr);

    bool esCliente = false;   // in, before the load: the form works on a customer
    bool Aceptar = false;     // out: [F2] or [F3] ended the form
    QString gCodigo;          // out: the account [F2] created or found; empty after [F3]

    std::vector<ui::TextBox*> TxtFields;     // found by data field through Campo
    std::array<QLabel*, 4> lblDetalle{};     // 0 document type, 1 province, 3 VAT condition
    QLabel* LblProceso = nullptr;            // the progress label
    QPushButton* CmdAceptar = nullptr;       // "[F2] Cliente Habitual"
    QPushButton* CmdEventual = nullptr;      // "[F3] Cliente Eventual"
    QPushButton* CmdCancelar = nullptr;      // "[ESC] &Cancelar"
    QPushButton* CmdValidaCuit = nullptr;    // "[F7] &Obtener Datos AFIP"
    QPushButton* CmdConstancia = nullptr;    // "Descargar constancia inscripcion"
    QPushButton* cmdConsultar = nullptr;     // "[F5]  Consultar"

    ui::TextBox* Campo(const QString& DataField) const;

    // The load: captions of the mode, "1" in the VAT condition box validated, and the habitual
    // button disabled when the settings allow occasional customers only or the program is one of
    // the four that take no habitual accounts.
    void Form_Load();
    // Every activation: the settings' rule on habitual accounts again.
    void Form_Activate();
    // Shows the form modally through the operator.
    void Mostrar();
    // The box's code checked against its table (province, VAT condition, document type); false
    // when refused, with the reason in the progress label.
    bool CampoValida(ui::TextBox* Texto);
    // F5: the lookup of the box in use, when it has a table.
    void Consultar();
    // [F7]: the CUIT of the document box looked up in the tax agency's registry, the boxes filled
    // with its answer (the province by CodProvincia) and checked.
    void CmdValidaCuit_Click();
    // The TA_ESTADOS code of a province as the registry gives it (its number or its name), as the
    // table holds it ("4", or "04" in a table of two-digit codes); empty when unknown.
    QString CodProvincia(const QString& prov);
    // The tax agency's registration certificate of the CUIT in the document box, in the browser;
    // an invalid number opens nothing.
    void CmdConstancia_Click();
    // The address of that certificate for a number (digits only); empty for an invalid CUIT.
    static QString DireccionConstancia(const QString& Numero);

    // The account of the form's customer (supplier): an existing one with the same document
    // number, or a new one under the ledger title with its additional data, both rows in one
    // transaction; gCodigo gets the code. Generic (true): the final-consumer ("Proveedores
    // Varios") account, sought by its own document number. False when no account resulted
    // (gCodigo empty, the reason in the progress label and told to the operator).
    bool AgregarCliente(bool ConsFinal);
    bool AgregarProveedor(bool ProveedoresVarios);
    // The next account code under the title among customers (suppliers): the greatest code that
    // starts with it plus one, filled with zeros to the chart's account length. Empty when the
    // length cannot hold it (the reason in the progress label).
    QString UltimoClienteProveedor(const QString& Titulo, bool EsProveedor);

    void CmdAceptar_Click();
    void CmdEventual_Click();
    void CmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool AgregarCuenta(bool Proveedor, bool Generica);
    // The code after `Numero` under the title, or empty (the reason in the progress label).
    QString CodigoSiguiente(const QString& Titulo, int Largo, long long Numero);
    // The account of the view with this document number, as typed or in the other CUIT form.
    QString CuentaPorDocumento(const QString& Vista, const QString& Numero);
    // Enter in a box: checked, then the focus moves on unless the check failed.
    void AceptaCaja(ui::TextBox* caja);
    void Informa(const QString& Mensaje);

    ui::TextBox* mCajaActual = nullptr;
    bool mFallaValidacion = false;
    int mLargoCodigo = 0;   // the account length UltimoClienteProveedor found
};
