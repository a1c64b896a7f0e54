// The grid's column chooser: the query's columns with a tick box each, the chosen ones first in
// their order; two arrows move the selected entry, "Todos" ticks every entry and applies,
// "Aplicar" applies, the close image leaves without applying. The grid fills the public texts
// before showing it and reads them after.
#pragma once
#include <QDialog>

class QFrame;
class QListWidget;
class QToolButton;
class QPushButton;

class FrmCampos : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampos(QWidget* parent = nullptr);

    QString gCampos;       // every column, each followed by "|"
    QString gCamposSel;    // the chosen columns, bracketed, the key last
    QString gOrdinalSel;   // the chosen entries' positions from 1, each followed by "|"
    QString gCamposOrden;  // every entry in its final order, bracketed, the key last
    bool Cancelar = false;

    void Form_Load();
    void ImgSube_Click();
    void ImgBaja_Click();
    void CmdAll_Click();
    void CmdAplica_Click();
    void ImgCancelar_Click();

    QListWidget* LstLista = nullptr;
    QFrame* Shape1 = nullptr;
    QToolButton* ImgCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mueve(int paso);
    QString mClave;
};
