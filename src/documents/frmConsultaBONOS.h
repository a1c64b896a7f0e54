// The bond-book picker "Consulta de Chequeras de Bonos": the books of a customer of one bond type
// (pending, invoiced or both), each row with its state image and a check box. Accepting hands
// back the ticked books' numbers joined by "," (the selected one when none is ticked, "" when
// no row is selected); cancelling, or closing the window, leaves OUT_NroComprobante as the caller
// set it. The list is read a page at a time, as the voucher query's is.
#pragma once
#include "documents/ListaConsulta.h"
#include "platform/vb/Variant.h"
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

class QPushButton;

class frmConsultaBONOS : public QDialog {
    Q_OBJECT
public:
    explicit frmConsultaBONOS(QWidget* parent = nullptr);
    ~frmConsultaBONOS() override;

    QString IN_Cuenta;
    QString IN_idTipoBONO;
    bool IN_SoloChequerasPendientes = false;
    bool IN_SoloChequerasFacturadas = false;
    QString OUT_NroComprobante;

    // The seven columns of the list.
    void Encolumnar();
    // 1-based position in ImageList1 of the tag (Generico when none matches).
    int16_t ObtieneIndiceImagen(const QString& TC) const;

    // Lists the books (run once, when the window is first shown).
    void Form_Load();
    // The statement of the list for the inputs, from the first book or after `desde`.
    QString SentenciaConsulta(const vb::Variant* desde = nullptr) const;
    void CmdAceptar_Click();
    void ListView1_ColumnClick(int columna) { mLista->ColumnClick(columna); }

    LookupList& ListView1() { return mLista->Lista(); }
    ListaConsulta& Lista() { return *mLista; }
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    static constexpr int kFilasPorPagina = 100;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool LeePagina(std::vector<LookupList::Item>& filas);

    std::unique_ptr<ListaConsulta> mLista;
    bool mCargada = false;
    vb::Variant mUltimo;   // the last book read (IDBONO)
};
