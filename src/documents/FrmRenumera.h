// The renumbering window "Renumeración de Comprobantes": the origin and destination keys, a run
// of numbers, a date range and the pro-forma to invoice shortcut; each voucher is moved by the
// RenumeraCpte service with the boxes as its inputs. It is the first window of the renumbering
// program; the sales counter never loads it.
#pragma once
#include "documents/RenumeraCpte.h"
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
namespace ui {
class CheckBox;
class TextBox;
}

class FrmRenumera : public QDialog {
    Q_OBJECT
public:
    explicit FrmRenumera(QWidget* parent = nullptr);
    ~FrmRenumera() override;

    // The boxes by element: 0 TC, 1 SUC, 2 NRO, 3 LETRA, 4 SUC_D, 5 NRO_D, 6 LETRA_D, 7 TC_D,
    // 8 NROHASTA, 9 FH_DESDE, 10 FH_HASTA.
    std::vector<ui::TextBox*> TxtFields;
    ui::CheckBox* ChkElectronica = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* LblMensaje = nullptr;
    bool SinError = false;

    // The move each voucher of a run goes through; tests put a recording stand-in here.
    using Mover = std::function<void(RenumeraCpte& servicio, const QStringList& clave)>;
    void SetMover(Mover m) { mover_ = std::move(m); }

    // Starts the application (the renumbering program only).
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void ChkElectronica_Click();
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void AsignarNumeroComprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                  const QString& Cuenta);

    // The service's operations with the boxes as their inputs.
    void GeneraFacturaEnBaseAOtra(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                                  const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra,
                                  bool SoloDevolverSentencia, QString& SentenciaSQL);
    void ControlaNumeroOC(const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                          const QString& Nvo_Suc, const QString& Nvo_Nro, const QString& Nvo_Letra);
    QString ObtieneEQCpteCont(const QString& TC) const { return RenumeraCpte().ObtieneEQCpteCont(TC); }
    QString ObtieneTipoRegCont(const QString& TC) const { return RenumeraCpte().ObtieneTipoRegCont(TC); }
    void ObtieneCuentaIVACF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const {
        RenumeraCpte().ObtieneCuentaIVACF(CondIVA, CuentaIVA, CuentaIVAREC);
    }
    void ObtieneCuentaIVADF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const {
        RenumeraCpte().ObtieneCuentaIVADF(CondIVA, CuentaIVA, CuentaIVAREC);
    }
    int32_t UltimoNumeroAsiento(const QVariant& Mes, const QVariant& Periodo, const QString& Tipo_Reg) const {
        return RenumeraCpte().UltimoNumeroAsiento(Mes, Periodo, Tipo_Reg);
    }
    void GrabaUltimoCpte(const QString& TC, const QString& Sistema, const QString& Suc, const QString& Nro,
                         const QString& Letra, bool GenerarSQL, QString& SQLCpte) const {
        RenumeraCpte().GrabaUltimoCpte(TC, Sistema, Suc, Nro, Letra, GenerarSQL, SQLCpte);
    }
    static bool nIn(const QVariant& Valor, const QVariantList& Valores) { return RenumeraCpte::nIn(Valor, Valores); }

    // The box of a data field (case ignored); nullptr when none.
    ui::TextBox* Campo(const QString& DataField) const;
    // Whether a run is under way (the boxes and buttons are disabled meanwhile).
    bool Ocupada() const { return ocupada_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RenumeraCpte::Entradas Entradas() const;
    void Habilita(bool si);
    Mover mover_;
    bool ocupada_ = false;
};
