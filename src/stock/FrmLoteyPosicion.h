// The lot and position dialog of one article line: the positions (and lots) of the deposit that
// hold the article, then the deposit's balance kept without position; the line quantity is
// restored from the line's lists or proposed, the operator types the quantity taken from each
// row (column 4), and the accept builds the position list ("|A-01*5|") and its parallel lot list.
#pragma once
#include "stock/FrmGrillaLotes.h"

class FrmLoteyPosicion : public FrmGrillaLotes {
    Q_OBJECT
public:
    explicit FrmLoteyPosicion(QWidget* parent = nullptr);

    QString Deposito;
    QString IUNIDAD;
    bool MostrarForm = false;
    bool EsConsultaDePosicionLote = false;
    bool EsPosicion = false;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsPosicionYLote = false;
    double Cantidad1 = 0;
    QString IdDeposito;
    QString Articulo;
    QString ArticuloDescripcion;
    QString PosicionesAnteriores;
    QString LotesAnteriores;
    QString Posiciones;
    QString Lotes;

    void CmdAceptar_Click() override;
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void CompletaTodoIgual();
    void Text_Propiedades(ui::TextBox* Texto, int col);
    void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int Shift) override;
    void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) override;
    void CampoValida(ui::TextBox* Texto) override;
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    // 1 fills column 4 below the current row with its text, 2 sets it to "0", 3 proposes again.
    void Toolbar1_ButtonClick(int Index) override;

private:
    void ProponeCantidades();
    void LlenaPorPosicion(bool conLote);
    void AgregaFilaDeposito();

    int mFilaDeposito = -1;   // the row of the balance without position; -1 when there is none
};
