// The load-filter dialog "Filtros de Carga" in its least form. Normal mode: the codes of families,
// brands, suppliers, categories and articles (each box a comma-separated list) and the loan
// exclusion, kept as lists; CondicionFiltrosCarga writes them as a condition, every code a
// literal, so typed text never becomes SQL. Special mode: one box of whole numbers (the
// order-taking sheets), refused unless every item is one.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QKeyEvent;
class QLabel;
class QPushButton;
class QFrame;
namespace ui {
class CheckBox;
class TextBox;
}  // namespace ui

// What the operator typed in the normal mode.
struct FiltrosCarga {
    QStringList Familias, Marcas, Proveedores, Rubros, Articulos;
    bool SinComodato = false;   // leave out the articles on loan
};

// The filters as clauses joined by " and " ("" when none): families on idfamilia, brands on IdTipo,
// suppliers on CUENTAPROVEEDOR, categories on the column named (IdRubro, or RUBRO in the price-list
// view), articles on IdArticulo, each an IN list of literals; brands, categories and articles in
// their stored width. The loan exclusion reads EnComodato 0 or null.
QString CondicionFiltrosCarga(const FiltrosCarga& filtros, const QString& columnaCategoria);
// The items of a comma-separated list, trimmed, empty ones left out.
QStringList ListaDeCodigos(const QString& texto);

class FrmFiltrosCarga : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltrosCarga(QWidget* parent = nullptr);

    // ---- inputs ----
    bool SinComodato = false;      // normal mode: the exclusion of loaned articles, proposed
    bool FiltrosFamilias = false;  // normal mode: offer "&Proponer Familias"; output: closed with it
    bool FiltroEspecial = false;   // special mode; cleared on cancel
    QString EspecialName;          // special mode: the column of the condition
    // ---- outputs ----
    bool Cancelar = false;
    QString Where;                 // " where " + the clauses, or the special " where X in (…) "; "" when none
    FiltrosCarga Filtros;          // normal mode: what was typed
    QList<qint64> Numeros;         // special mode: the whole numbers accepted

    // Boxes by data field: Familias, Marcas, Proveedores, Rubros, Articulos.
    std::array<ui::TextBox*, 5> TxtFields{};
    ui::CheckBox* chkSinComodato = nullptr;
    QFrame* FrmEspecial = nullptr;
    QLabel* lblEspecial = nullptr;
    ui::TextBox* TxtEspecial = nullptr;   // data field "Especial"; its Tag names the table F5 lists
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdProponer = nullptr;

    // Lays the dialog out for its mode; the caller sets the inputs first.
    void Form_Load();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdProponer_Click();
    // F5 in the special box: the sheets listed with check boxes, the chosen numbers joined by ",".
    void TxtEspecial_KeyDown(int& KeyCode, int Shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;   // Esc cancels

private:
    QFrame* FrmNormal = nullptr;
    bool Acepta();
};
