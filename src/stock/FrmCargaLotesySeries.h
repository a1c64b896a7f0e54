// The serial and lot dialog of one article line. Entry mode (incoming lines): one row per unit,
// the operator types a serial, lot or size code per row. Stock mode (outgoing lines): the lots and
// serials the deposit holds of the article with their stock, the quantity taken from each typed
// in column 3 (or spread automatically). The caller fills the public variables, calls CargaDatos,
// shows the dialog (or, unseen, calls CmdAceptar_Click) and reads Series, Lotes and Cantidad.
#pragma once
#include "stock/FrmGrillaLotes.h"

class FrmCargaLotesySeries : public FrmGrillaLotes {
    Q_OBJECT
public:
    explicit FrmCargaLotesySeries(QWidget* parent = nullptr);

    QString Deposito;
    bool MostrarForm = false;
    bool EsConsultaDeSerieLote = false;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;
    bool EsTalle = false;
    double Cantidad = 0;
    QString IdDeposito;
    QString Articulo;
    QString ArticuloDescripcion;
    QString SeriesAnteriores;
    QString LotesAnteriores;
    QString Series;
    QString Lotes;
    QString SeriesExistentes;
    QString LotesExistentes;

    void CmdAceptar_Click() override;
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void VerificaExistenciasEnGrilla();
    void CompletaTodoIgual();
    void Text_Propiedades(ui::TextBox* Texto, int col);
    void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int Shift) override;
    void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) override;
    void CompletaCantidades();
    void CampoValida(ui::TextBox* Texto) override;
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    // Button 1 fills the cells below the current one with its text, button 2 empties them.
    void Toolbar1_ButtonClick(int Index) override;

private:
    void DistribuyeCantidad();
    QString Clave(int Fila) const;
    QString ArmaLista(int Columna, bool PorClave) const;

    bool mAsterisco = false;    // "ART_FormatoSerieAsterisco" is "SI"
};
