// The load-filter dialog "Filtros de Carga". Normal mode: the codes of families, brands,
// suppliers, categories and (when asked) articles, each box a comma-separated list, and the loan
// exclusion, kept as lists; CondicionFiltrosCarga writes them as a condition, every code a
// literal, so typed text never becomes SQL, and ArmaWhere makes Where of the same clauses. Special
// mode: one box of whole numbers (the order-taking sheets), refused unless every item is one. F5
// or "&Consultar" looks the active box up by its tag, with tick marks.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QCloseEvent;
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
    bool FiltroArticulos = false;  // normal mode: the articles row shown and read
    QString EspecialName;          // special mode: the column of the condition
    // ---- outputs ----
    bool Cancelar = false;
    QString Where;                 // " where " + the clauses, or the special " where X in (…) "; "" when none
    FiltrosCarga Filtros;          // normal mode: what was typed
    QList<qint64> Numeros;         // special mode: the whole numbers accepted

    // Boxes by data field: Familias, Marcas, Proveedores, Rubros, Articulos.
    std::array<ui::TextBox*, 5> TxtFields{};
    QLabel* lblArt = nullptr;
    ui::CheckBox* chkSinComodato = nullptr;
    QFrame* FrmEspecial = nullptr;
    QLabel* lblEspecial = nullptr;
    ui::TextBox* TxtEspecial = nullptr;   // data field "Especial"; its Tag names the table F5 lists
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdFiltrosFlias = nullptr;

    // Lays the dialog out for its mode; the caller sets the inputs first.
    void Form_Load();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdFiltrosFlias_Click();
    // The lookup of the active box (F5 anywhere does the same).
    void cmdConsultar_Click();
    // Where (and Filtros, Numeros) from the boxes shown; false, after the message, when the special
    // list holds an item that is not a whole number. The articles only with IncluirArticulos.
    bool ArmaWhere(bool IncluirArticulos);
    // The box the lookup acts on: the last one that had the focus, else the first one shown.
    ui::TextBox* TxtActivo() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;   // F5 looks up, Esc cancels
    void closeEvent(QCloseEvent* e) override;    // the title bar's close acts as Cancelar

private:
    QFrame* FrmNormal = nullptr;
    ui::TextBox* mTxtActivo = nullptr;
    bool mFamiliasPropuestas = false;
    void Cierra(bool proponer);
    void TxtFields_KeyDown(ui::TextBox* caja, int& KeyCode);
};
