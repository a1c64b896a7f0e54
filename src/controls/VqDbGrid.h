// The data grid control: shows one query of the shop's database a page at a time in a flex
// grid, with a filter bar (page size, search field), a command bar (page buttons, page list,
// sort controls, column chooser), a status bar with a progress bar and a hidden editor box a host
// edits cells with. Every query runs through the program's main connection gDB; the control
// never reads more than the page it shows. A host sets the properties (or loads them from its
// store), sets its events object and calls LoadVqDBGrid.
#pragma once
#include "controls/ConsultaPaginada.h"
#include "platform/vb/Variant.h"
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace ui {
class ComboBox;
class GridModel;
class GridView;
class Label;
class TextBox;
}  // namespace ui

// The control's events. Arguments a host may change are references; the control reads back
// PaginaCargada's page number and MSFlexGridKeyDown's KeyCode.
class VqDbGridEventos {
public:
    virtual ~VqDbGridEventos() = default;
    virtual void PaginaCargada(int32_t& PageNumber) {}
    virtual void ColumnasAjustadas() {}
    virtual void MsFlexGridClick() {}
    virtual void MsFlexGridDblClick() {}
    virtual void MsFlexGridGotFocus() {}
    virtual void MsFlexGridLostFocus() {}
    virtual void MsFlexGridEnterCell() {}
    virtual void MSFlexGridKeyDown(int& KeyCode, int& Shift) {}
    virtual void MSFlexGridKeyPress(int& KeyAscii) {}
    virtual void MSFlexGridLeaveCell() {}
    virtual void MSFlexGridMouseDown(int& Button, int& Shift, float& X, float& Y) {}
    virtual void MSFlexGridRowColChange() {}
    virtual void MSFlexGridKeyUp(int& KeyCode, int& Shift) {}
    virtual void txtEditChange() {}
    virtual void txtEditClick() {}
    virtual void txtEditDblClick() {}
    virtual void txtEditGotFocus() {}
    virtual void txtEditLostFocus() {}
    virtual void txtEditKeyDown(int& KeyCode, int& Shift) {}
    virtual void txtEditKeyPress(int& KeyAscii) {}
    virtual void txtEditMouseDown(int& Button, int& Shift, float& X, float& Y) {}
};

class VqDbGrid : public QWidget {
    Q_OBJECT
public:
    explicit VqDbGrid(QWidget* parent = nullptr);
    ~VqDbGrid() override;

    // ---- public variables ----
    ui::GridModel* MsFlexGrid = nullptr;
    ui::TextBox* txtEdit = nullptr;
    QString pConnString;
    bool pColorIntercalado = false;
    bool pPintaFilaSel = false;

    // ---- methods ----
    void LoadVqDBGrid();
    QString EquiCampo(const QString& Campo, bool Equivalencia) const;
    void inicializa();
    void CargarGrid();
    void AsignarOrdinal();
    void AjustarColumnas();
    void CargarPagina(int32_t Cual);
    void CargarPaginas();
    void CargarCampos();

    // ---- properties ----
    QString ConString() const { return pConnString; }
    void SetConString(const QString& valor);
    QString sql() const { return mSql; }
    void Setsql(const QString& valor);
    QString PrimaryKey() const { return mPrimaryKey; }
    void SetPrimaryKey(const QString& valor);
    int16_t Find() const { return mFind; }
    void SetFind(int16_t valor);
    int16_t Order() const { return mOrder; }
    void SetOrder(int16_t valor);
    long AlignCommandBar() const { return mAlignCommandBar; }
    void SetAlignCommandBar(long valor);
    long AlignFilterBar() const { return mAlignFilterBar; }
    void SetAlignFilterBar(long valor);
    long PageSize() const { return mPageSize; }
    void SetPageSize(long valor);
    bool AnchoColFijo() const { return mAnchoColFijo; }
    void SetAnchoColFijo(bool valor);
    QString CamposSel() const { return mCamposSel; }
    void SetCamposSel(const QString& valor);
    QString Campos() const { return mCampos; }
    void SetCampos(const QString& valor);
    QString OrdinalSel() const { return mOrdinalSel; }
    void SetOrdinalSel(const QString& valor);
    bool Columnas() const { return mColumnas; }
    void SetColumnas(bool valor);
    bool OcultarOrdenar() const { return mOcultarOrdenar; }
    void SetOcultarOrdenar(bool valor);
    QString OrderBy() const { return mOrderBy; }
    void SetOrderBy(const QString& valor);
    int16_t OrdenSent() const { return mOrdenSent; }
    void SetOrdenSent(int16_t valor);
    int32_t PaginaActual() const { return mPaginaActual; }
    int32_t UltimaPagina() const { return mUltimaPagina; }
    int16_t FormatDate() const { return mFormatDate; }
    void SetFormatDate(int16_t valor);

    // The host's property store: the keys, the values taken when a key is missing, and the
    // values left out because they are the defaults.
    void LeePropiedades(const QVariantMap& almacen);
    QVariantMap GrabaPropiedades() const;
    void SetEventos(VqDbGridEventos* eventos) { mEventos = eventos; }

    // ---- the control's own surface: handlers ----
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void cboPagSelect_Click();
    void CboRegistros_Click();
    void CboRegistros_KeyDown(int& KeyCode, int Shift);
    void CboRegistros_KeyPress(int& KeyAscii);
    void CmdCancel_Click();
    void MSFlexGrid1_KeyUp(int& KeyCode, int Shift);
    void MSFlexGrid1_LostFocus();
    void MSFlexGrid1_RowColChange();
    // Search, sort and toolbar.
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();
    void Toolbar1_ButtonClick(const QString& Key);
    void Toolbar1_ButtonMenuClick(int Indice);   // 1 or 2
    void Toolbar2_ButtonMenuClick(int Indice);
    void txtBuscar_KeyDown(int& KeyCode, int Shift);
    // The grid's and the editor box's events.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid1_KeyPress(int& KeyAscii);
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_MouseDown(int Button, int Shift, float X, float Y);
    void txtEdit1_Change();
    void txtEdit1_Click();
    void txtEdit1_DblClick();
    void txtEdit1_GotFocus();
    void txtEdit1_LostFocus();
    void txtEdit1_KeyDown(int& KeyCode, int Shift);
    void txtEdit1_KeyPress(int& KeyAscii);
    void txtEdit1_MouseMove(int Button, int Shift, float X, float Y);
    int16_t ContArriba = 0;
    int16_t ContAbajo = 0;

    // The column chooser and the user's saved layout.
    void cmdColumnas_Click();
    void LeerCampos();
    void GrabaCampos();
    // The saved layout's program key: the program's name and its command line, the password's
    // value left out, fitted to its column.
    static QString ClavePrograma();

    // Places of the bars in twips, as the last resize left them.
    struct Disposicion {
        int GridTop = 480, GridHeight = 4095, GridWidth = 9015, GridLeft = 0;
        int ComandosTop = 4530, ComandosWidth = 8865, ComandosHeight = 600, ComandosLeft = 60;
        int FiltrosTop = -60, FiltrosWidth = 8925, FiltrosHeight = 540, FiltrosLeft = 45;
        int PbarTop = 5175, PbarLeft = 6840, PbarWidth = 1320, PbarHeight = 165;
        int CancelTop = 5130, CancelLeft = 5385, CancelWidth = 1395, CancelHeight = 225;
        int StatusTop = 5115, StatusHeight = 255;
    };
    // The layout for a control of H x W twips with a status bar S high.
    void Distribuye(int H, int W, int S);
    const Disposicion& Lugares() const { return mLugares; }

    // ---- state the control's parts share (public for hosts' tests) ----
    int32_t mPaginaActual = 1;
    int32_t mUltimaPagina = 0;
    int32_t mTotalRegistros = 0;
    QString mFiltro;
    QString mWhere;
    int16_t mColOrden = 0;
    QString mSQLCompleto;
    QString mCamposTodos;
    QString mCamposElegidos;
    QString mColumnasFecha;
    QString mTabla;
    bool mCargandoPaginas = false;
    bool mCancelarCarga = false;
    struct Equivalencia { QString Expresion, Alias; };
    std::vector<Equivalencia> mEquivalencias{Equivalencia{}};

    // Steps the parts share, reachable for a host's tests: the alias table, the page indicator
    // with the page list's selection (which loads the page), and the order clause.
    void ArmaEquivalencias();
    void MuestraPagina();
    void ArmaOrden();

    // The texts last sent: the count and the page read (for tests and the benchmark's plans).
    QString UltimaCuenta() const { return mUltimaCuenta; }
    QString UltimaConsulta() const { return mUltimaConsulta; }
    // How many times a stored procedure source ran since the last load.
    int EjecucionesProcedimiento() const { return mEjecuciones; }

    // The child controls a host or a test reaches.
    ui::ComboBox* CboRegistros = nullptr;
    ui::ComboBox* CboFiltroCampo = nullptr;
    ui::ComboBox* cboPagSelect = nullptr;
    ui::Label* lblPaginas = nullptr;
    ui::TextBox* txtBuscar = nullptr;
    QPushButton* cmdColumnas = nullptr;
    QPushButton* CmdCancel = nullptr;
    QToolButton* cmdPrimero = nullptr;
    QToolButton* cmdAnterior = nullptr;
    QToolButton* cmdSiguiente = nullptr;
    QToolButton* cmdUltimo = nullptr;
    QToolButton* ImgOrdenAsc = nullptr;
    QToolButton* ImgOrdenDesc = nullptr;
    QToolButton* ImgOrdenN = nullptr;
    QToolButton* Toolbar1Buscar = nullptr;
    QToolButton* Toolbar2Orden = nullptr;
    QMenu* MenuBuscar = nullptr;
    QMenu* MenuOrden = nullptr;
    QProgressBar* Pbar = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* PanelEstado = nullptr;
    ui::GridView* MSFlexGrid1 = nullptr;

signals:
    // A property was assigned: the host saves its store.
    void PropiedadCambiada(const QString& Clave);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A page's rows as read, before they go into the grid.
    struct Filas {
        QStringList Nombres;
        std::vector<int> Tipos;   // ADO type numbers
        std::vector<std::vector<vb::Variant>> Valores;
    };
    // The row at an edge of the page on screen: its order values as literals and the order they
    // belong to.
    struct Borde {
        QStringList Literales;
        bool Valido = false;
    };

    void Construye();
    void ConectaEventos();
    void Resalta(bool encendido);
    void BuscarTexto();
    void MenuElegido(QMenu* menu, int indice, bool busqueda);
    void AplicaLugares();
    void CambioPropiedad(const QString& clave);
    void MarcaMenu(QMenu* menu, int16_t cual);
    void ActualizaControles();
    void ArmaWhere();
    QString AplicaEquivalencias(const QString& lista) const;
    QString TablaPaginada() const;
    bool FuenteDerivada() const;
    bool FuenteProcedimiento() const;
    bool LeeFilas(const QString& sql, Filas& filas, int extras = 0);
    void MuestraFilas(const Filas& filas, int extras);
    void VaciaGrilla(const QStringList& nombres);
    // The page mPaginaActual read into `filas`: by seek from the page on screen, a jump, or a
    // plain offset; false when the read failed.
    bool LeePagina(const QString& lista, Filas& filas, int& extras);
    bool LeePorBusqueda(const QString& lista, const QString& condicion, bool invertido, long filasPagina, Filas& filas);
    QString Literal(const vb::Variant& valor) const;
    QString Sonda() const;
    void ListaCampos(const Filas& campos, const QString& sonda);
    std::vector<bool> NulosPosibles();
    void Progreso(int valor);

    VqDbGridEventos* mEventos = nullptr;
    Disposicion mLugares;
    QFrame* FrmFiltros = nullptr;
    QFrame* FrmComandos = nullptr;
    class ListaPaginas* mListaPaginas = nullptr;

    QString mSql;
    QString mPrimaryKey = QStringLiteral("ID");
    int16_t mFind = 2;
    int16_t mOrder = 1;
    long mAlignCommandBar = 2;
    long mAlignFilterBar = 1;
    long mPageSize = 4000;
    bool mAnchoColFijo = false;
    QString mCamposSel;
    QString mCampos;
    QString mOrdinalSel;
    bool mColumnas = false;
    bool mOcultarOrdenar = false;
    QString mOrderBy;
    int16_t mOrdenSent = 0;
    int16_t mFormatDate = 103;

    // The probe's field names (the header of an empty result) and a procedure's whole result.
    QStringList mNombresCampos;
    Filas mResultadoProcedimiento;
    bool mProcedimientoLeido = false;
    int mEjecuciones = 0;
    // The page on screen and what its edges were read under.
    int32_t mPaginaMostrada = 0;
    QString mFormaMostrada;
    Borde mPrimero, mUltimo;
    std::vector<ConsultaPaginada::ItemOrden> mOrdenTotal;
    std::vector<bool> mNulos;
    QString mFormaNulos;
    QString mUltimaCuenta, mUltimaConsulta;
};
