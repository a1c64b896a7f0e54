// The tree window of the generic lookup: the rows of a query become nested nodes (article
// families by their `relative` column, any other query by code prefix); the operator picks one
// node or ticks several and the window hands back a confirmed value or the list of codes.
#pragma once
#include "lookup/LookupTree.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QDialog>
#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui {
class ComboBox;
}

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- public variables (same names and order as the list window's) ----
    QString sql;
    QString CampoDevuelto;
    vb::CollectionPtr CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    vb::Variant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    vb::CollectionPtr Valores;
    vb::CollectionPtr Cantidades;
    bool UsaCantidades = false;

    // ---- building ----
    void Form_Load();
    void ArmarTreeVFamilias();
    void Form_Unload();

    // One row of the tree's query: code, description and, for families, the parent code.
    struct Fila {
        QString Codigo;
        QString Descripcion;
        vb::Variant Relativo;   // Null: under the root
    };
    // The error routine of a builder, answering as a trap answer (retry, ignore, abort).
    using Trampa = std::function<int(const vb::VbError&)>;
    // Clears the tree and adds the expanded root "A" / "Consulta...".
    static void PreparaRaiz(LookupTree& arbol);
    // Adds family rows under "A" + relative (the root when it is Null). False when aborted.
    static bool AgregaFamilias(LookupTree& arbol, const std::vector<Fila>& filas, const Trampa& trampa);
    // Adds rows under the node whose key is the longest beginning of theirs. False when aborted.
    static bool AgregaPorPrefijo(LookupTree& arbol, const std::vector<Fila>& filas, const Trampa& trampa);
    // The parent of a new key: the longest key that begins it (letter case ignored), first in
    // node order among equals; 0 when none does.
    static int PadrePorPrefijo(const LookupTree& arbol, const QString& clave);
    // The first node, in index order, whose code or description part begins with `texto`.
    static int NodoBuscado(const LookupTree& arbol, const QString& texto);
    // Ticks or clears the descendants of `nodo`, six levels down, as the node is.
    static void PropagaMarca(LookupTree& arbol, int nodo);
    // The statement F5 makes of `sql`: a description filter before its ORDER BY tail.
    static QString ConsultaFiltrada(const QString& sql, const QString& texto, QString& SqlBase, QString& SqlOrden);
    // The family statement (code, description and the parent code `relative`).
    static QString ConsultaFamilias();

    // ---- event handlers ----
    void CmbSearch_Change();
    void CmbSearch_KeyDown(int& KeyCode, int Shift);
    void CmdNueva_Click();
    void TreeV_NodeCheck(int nodo);
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    // ---- controls and private state, reachable for the callers and tests ----
    ui::ComboBox* CmbSearch() const { return mBuscar; }
    QTreeWidget* TreeVView() const { return mVista; }
    LookupTree& TreeV() { return mArbol; }
    const LookupTree& TreeV() const { return mArbol; }
    QPushButton* CmdAceptar() const { return mAceptar; }
    QPushButton* CmdCancelar() const { return mCancelar; }
    QPushButton* CmdNueva() const { return mNueva; }
    QString SqlBase() const { return mSqlBase; }
    QString SqlOrden() const { return mSqlOrden; }
    // Shows the node as selected (as the operator's click does) and on view.
    void SeleccionaNodo(int nodo);
    // Ticks or clears a node as the operator's click on its box does.
    void MarcaNodo(int nodo, bool on);

protected:
    void reject() override;                       // Esc: Cancelar
    void closeEvent(QCloseEvent* event) override; // title bar: no choice

private:
    void CreaControles();
    void ArmarTreeVAutomatico();
    // Reads the rows of `sentencia` over the main connection; false when it did not open.
    bool LeeFilas(const QString& sentencia, bool conRelativo, std::vector<Fila>& filas);
    void Muestra();          // the widget from the nodes
    void MuestraMarcas();    // check marks only
    // Whether `tabla` holds `codigo` in `campo`; `valor` gets the found row's CampoDevuelto field.
    bool Confirma(const QString& tabla, const QString& campo, const QString& codigo, QString& valor);

    ui::ComboBox* mBuscar = nullptr;
    QTreeWidget* mVista = nullptr;
    QPushButton* mAceptar = nullptr;
    QPushButton* mCancelar = nullptr;
    QPushButton* mNueva = nullptr;
    LookupTree mArbol;
    std::vector<QTreeWidgetItem*> mItems;   // widget item of node i at i - 1
    bool mSincronizando = false;
    QString mSqlBase;
    QString mSqlOrden;
};
