// The list window of the generic lookup: one search box per column over a report-style list.
// Typing in a box positions the list, F5 narrows it by a new query, the operator marks or picks
// rows and the window hands the choice back through its public variables. Loading and layout are
// in Lib_FrmCons3_Carga.cpp, search/keys/choice in Lib_FrmCons3_Busqueda.cpp, widths in _Anchos.
#pragma once
#include "lookup/LookupList.h"
#include "platform/db/Ado.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Variant.h"
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QFrame;
namespace ui {
class ComboBox;
class GridModel;
class GridView;
class Label;
}  // namespace ui

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- public variables (set by the lookup class before the load) ----
    vb::Variant StkNivel1;
    vb::Variant StkNivel2;
    vb::Variant StkNivel3;
    vb::Variant StkNivel4;
    QString MuestraStock;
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
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // ---- loading and filling ----
    void Form_Load();
    bool Cargado() const { return mCargado; }
    void Encolumnar();
    void Leer(long Cdesde, int Cuantas);
    bool existeEnImage(const QString& clave) const;
    void CalcularAncho();
    void Form_Resize();
    void Form_Unload();

    // ---- search and choice ----
    int IndiceColumna(const QString& Columna) const;
    long Busqueda(int Clave, const QString& QueValor) const;
    // The query F5 builds from box `indice` and its text (the box text may change: "*" to "%").
    QString ConsultaFiltrada(int indice, QString& texto);

    // ---- event handlers ----
    void CmbSearch_Change(int indice);
    void CmbSearch_GotFocus(int indice);
    void CmbSearch_LostFocus(int indice);
    void CmbSearch_KeyDown(int indice, int& KeyCode, int Shift);
    void ListView1_KeyDown(int& KeyCode, int Shift);
    void ListView1_ColumnClick(int columna);
    void ListView1_DblClick();
    void ListView1_ItemClick();
    void Form_KeyDown(int& KeyCode, int Shift);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmdNuevo_Click();
    void CmdTodos_Click();

    // ---- controls and private state, reachable for the callers and tests ----
    LookupList& ListView1() { return *mLista; }
    const LookupList& ListView1() const { return *mLista; }
    ui::GridView* ListView1View() const { return mVista; }
    int CmbSearchCount() const { return static_cast<int>(mCajas.size()); }
    ui::ComboBox* CmbSearch(int indice) const;
    QPushButton* CmdAceptar() const { return mAceptar; }
    QPushButton* CmdCancelar() const { return mCancelar; }
    QPushButton* CmdNueva() const { return mNueva; }
    QPushButton* CmdNuevo() const { return mNuevo; }
    QPushButton* CmdTodos() const { return mTodos; }
    ui::Label* Label1() const { return mTitulo; }
    ui::GridModel* MSFlexGrid1() const { return mSimilares.get(); }
    QString SqlInicial() const { return mSqlInicial; }
    QString SqlBase() const { return mSqlBase; }
    QString SqlOrden() const { return mSqlOrden; }
    QString TablaConsulta() const { return mTablaConsulta; }
    bool EsConsultaArticulos() const { return mEsConsultaArticulos; }
    bool ConImagen() const { return mConImagen; }
    QString SufijoMiniaturas() const { return mSufijoMiniaturas; }
    int IndiceBusqueda() const { return mIndiceBusqueda; }
    // Window width CalcularAncho chose, in twips.
    int AnchoCalculado() const { return mAnchoCalculado; }

    // Window width for columns totalling `total` twips on a screen `pantalla` twips wide.
    static int AnchoVentana(double total, int pantalla);
    // The word after the first "from" of a query.
    static QString TablaDeConsulta(const QString& consulta);
    // A row's stock colour by reorder point and stock: 1 to 4.
    static int NivelStock(double puntoPedido, double stock);

protected:
    void reject() override;   // Esc and the window's close box: Cancelar
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreaControles();
    ui::ComboBox* CreaCaja(int indice);
    void LeeAnchoColumnas();
    void GrabaAnchoColumnas();
    void UbicaCajas();
    // The item's cell of the column with that header (empty when no column has it).
    QString CeldaDeColumna(int item, const QString& columna) const;
    void CambiaCantidad(int modo);
    void InformaFaltante();
    // The similar-articles panel's place (shown next to the selected article row).
    void VerificaArticulosSimilares();
    QString ColorDeFila(ado::Recordset& rs) const;
    int AnchoPantallaTwips() const;

    // controls
    QPushButton* mNuevo = nullptr;
    ui::Label* mTitulo = nullptr;
    QPushButton* mTodos = nullptr;
    QScrollArea* mDesplazamiento = nullptr;   // its horizontal bar is HScroll1
    QWidget* mPicFields = nullptr;
    QWidget* mFranjaCajas = nullptr;
    std::vector<ui::ComboBox*> mCajas;
    std::unique_ptr<ui::GridModel> mGrilla;
    ui::GridView* mVista = nullptr;
    std::unique_ptr<LookupList> mLista;
    std::unique_ptr<ui::GridModel> mSimilares;
    ui::GridView* mVistaSimilares = nullptr;
    QFrame* mFrame1 = nullptr;
    QPushButton* mAceptar = nullptr;
    QPushButton* mCancelar = nullptr;
    QPushButton* mNueva = nullptr;
    QHash<QString, QPixmap> mImagenes;   // ImageArticulos, keys upper-cased

    // private state
    QString mSqlInicial;
    QString mSqlBase;
    QString mSqlOrden;
    QString mTablaConsulta;
    bool mEsConsultaArticulos = false;
    bool mConImagen = false;
    QString mSufijoMiniaturas;
    int mIndiceBusqueda = 0;
    // By search box, the text the list was last narrowed by as the box still shows it (none: the
    // list as loaded): Enter on that same text takes the highlighted row.
    QHash<int, QString> mTextosBuscados;
    bool mCargado = false;
    bool mDescargado = false;
    int mAnchoCalculado = 0;
    std::unique_ptr<ado::Recordset> mRs;   // RsConsulta, open only inside the load
};
