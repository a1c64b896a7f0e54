// The tree lookup window: the family and prefix builders over the query rows, positioning while
// typing, the F5 description filter, check marks passed down the tree, and the choice confirmed
// against the table the returned field belongs to.
#include "lookup/Lib_FrmCons3Tree.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNiveles = 6;   // how far down a tick travels
// Each tree item stores under this role the 1-based number of its node in mArbol, which is how the
// widget's signals find their way back to the node.
constexpr int kRolNodo = Qt::UserRole + 1;

// The error routine of a handler or builder, as a trap answer.
Lib_FrmCons3Tree::Trampa TrampaDe(const QString& rutina) {
    // rutina is captured by value because the returned trap is called after this function has
    // ended. Any answer other than retry or ignore counts as abort.
    return [rutina](const vb::VbError& e) {
        const int respuesta = ModGlobal::ProcesaError(e, std::nullopt, rutina);
        if (respuesta == ui::vbRetry) return static_cast<int>(vb::TrapRetry);
        if (respuesta == ui::vbIgnore) return static_cast<int>(vb::TrapIgnore);
        return static_cast<int>(vb::TrapAbort);
    };
}

// Adds each row through `agrega` with the builder's trap: retry repeats the row, ignore skips it.
bool AgregaFilas(const std::vector<Lib_FrmCons3Tree::Fila>& filas, const Lib_FrmCons3Tree::Trampa& trampa,
                 const std::function<void(const Lib_FrmCons3Tree::Fila&)>& agrega) {
    for (const Lib_FrmCons3Tree::Fila& fila : filas) {
        // The inner loop is what makes a retry possible: continue calls agrega again for the same
        // row, while break leaves this loop alone and moves on to the next row. On abort the
        // function returns false and the rows added so far stay in the tree.
        for (;;) {
            try {
                agrega(fila);
                break;
            } catch (const vb::VbError& e) {
                const int respuesta = trampa ? trampa(e) : static_cast<int>(vb::TrapAbort);
                if (respuesta == vb::TrapRetry) continue;
                if (respuesta == vb::TrapIgnore) break;
                return false;
            }
        }
    }
    return true;
}

// NodoBuscado splits this text again at its first hyphen, so the separator here and the split
// there have to change together.
QString TextoNodo(const Lib_FrmCons3Tree::Fila& fila) { return fila.Codigo + QStringLiteral(" - ") + fila.Descripcion; }

}  // namespace

// ---- pure tree building ----

void Lib_FrmCons3Tree::PreparaRaiz(LookupTree& arbol) {
    // The root's key is a bare "A" and every other key is "A" plus a code. The root is therefore a
    // prefix of all of them and serves as the parent of last resort in both builders.
    arbol.Clear();
    const int raiz = arbol.Add(QString(), QStringLiteral("A"), QStringLiteral("Consulta..."));
    arbol.SetExpanded(raiz, true);
}

bool Lib_FrmCons3Tree::AgregaFamilias(LookupTree& arbol, const std::vector<Fila>& filas, const Trampa& trampa) {
    return AgregaFilas(filas, trampa, [&arbol](const Fila& fila) {
        // A null Relativo hangs the row from the root "A"; a Relativo of 01 gives the parent key
        // "A01". ConsultaFamilias sorts by IdFamilia and picks a relative that sorts lower, so a
        // parent's row comes before those of its children.
        const QString padre = fila.Relativo.isNull() ? QStringLiteral("A")
                                                     : QStringLiteral("A") + UtilTexto().TextoCampo(fila.Relativo);
        arbol.Add(padre, QStringLiteral("A") + fila.Codigo, TextoNodo(fila));
    });
}

// Returns the node with the longest key that clave starts with, ignoring case, or 0 if there is
// none. With keys "A", "A1" and "A11", the clave "A112" matches all three and gets the node of
// "A11". Among keys of equal length the first one found stays.
int Lib_FrmCons3Tree::PadrePorPrefijo(const LookupTree& arbol, const QString& clave) {
    int padre = 0;
    int largo = -1;
    for (int i = 1; i <= arbol.Count(); ++i) {
        const QString& k = arbol.At(i).Key;
        if (k.size() > largo && clave.startsWith(k, Qt::CaseInsensitive)) {
            padre = i;
            largo = static_cast<int>(k.size());
        }
    }
    return padre;
}

bool Lib_FrmCons3Tree::AgregaPorPrefijo(LookupTree& arbol, const std::vector<Fila>& filas, const Trampa& trampa) {
    return AgregaFilas(filas, trampa, [&arbol](const Fila& fila) {
        const QString clave = QStringLiteral("A") + fila.Codigo;
        // The parent is looked for among the rows already added, so shorter codes must come first.
        // In the order 1, 11, 112 each row hangs from the one before; if 112 came ahead of 11, it
        // would hang from 1.
        const int padre = PadrePorPrefijo(arbol, clave);
        arbol.Add(padre == 0 ? QString() : arbol.At(padre).Key, clave, TextoNodo(fila));
    });
}

// Returns the first node, in tree order, whose code or description begins with texto, or 0. For
// "0102 - Tornillos" both "01" and "Tor" are found. An empty texto makes n 0, so at node 1 the
// comparison is already empty against empty.
int Lib_FrmCons3Tree::NodoBuscado(const LookupTree& arbol, const QString& texto) {
    const int n = static_cast<int>(texto.size());
    for (int i = 1; i <= arbol.Count(); ++i) {
        const QString& t = arbol.At(i).Text;
        const int guion = t.indexOf(u'-');
        // A text without a hyphen, such as the root's "Consulta...", has no code and is compared
        // whole as a description.
        const QString codigo = guion < 0 ? QString() : vb::Trim(t.left(guion));
        const QString descripcion = guion < 0 ? vb::Trim(t) : vb::Trim(t.mid(guion + 1));
        if (MismoTexto(codigo.left(n), texto) || MismoTexto(descripcion.left(n), texto)) return i;
    }
    return 0;
}

// Copies the node's own mark to its descendants one level at a time: nivel holds the parents of
// the current round and siguiente the children just marked. It stops after kNiveles levels or when
// a level has no children. Ancestors are not touched, and the widget is left for MuestraMarcas to
// update.
void Lib_FrmCons3Tree::PropagaMarca(LookupTree& arbol, int nodo) {
    const bool marca = arbol.At(nodo).Checked;
    std::vector<int> nivel{nodo};
    for (int profundidad = 1; profundidad <= kNiveles && !nivel.empty(); ++profundidad) {
        std::vector<int> siguiente;
        for (int padre : nivel)
            for (int hijo : arbol.Children(padre)) {
                arbol.SetChecked(hijo, marca);
                siguiente.push_back(hijo);
            }
        nivel.swap(siguiente);
    }
}

// Puts the condition between the body of the query and its order clause. With texto "tor", "select
// * from T order by Codigo" becomes "select * from T  where Descripcion like '%tor%' order by
// Codigo". If the query already has a where, the condition is joined with and. The two halves are
// also handed back through SqlBase and SqlOrden.
QString Lib_FrmCons3Tree::ConsultaFiltrada(const QString& sql, const QString& texto, QString& SqlBase,
                                           QString& SqlOrden) {
    const int orden = sql.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    SqlBase = orden < 0 ? sql : sql.left(orden);
    SqlOrden = orden < 0 ? QString() : sql.mid(orden);
    const QString union_ =
        sql.contains(QStringLiteral("where"), Qt::CaseInsensitive) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return SqlBase + union_ + QStringLiteral("Descripcion like '%") + ModGlobal::Apostrofos(texto) +
           QStringLiteral("%'") + QStringLiteral(" ") + SqlOrden;
}

// For each family, relative is the highest IdFamilia that sorts below it and has a shorter code.
// With 01, 0101, 02 and 0201, family 0201 can choose between 01 and 02 and takes 02, while 01
// finds none and gets NULL, which puts it under the root. LeeFilas reads the columns by position,
// so their order matters.
QString Lib_FrmCons3Tree::ConsultaFamilias() {
    return QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
           QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
           QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                          "Len(LTrim(RTrim(b.IdFamilia)))) ") +
           QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER "
                          "BY IdFamilia");
}

// ---- the window ----

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    CreaControles();
    resize(ui::TwipsToPixelsX(5910, this), ui::TwipsToPixelsY(4755, this));
}

// Nothing has to be released by hand: the controls are children of the window, and the pointers in
// mItems belong to mVista.
Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    mBuscar = new ui::ComboBox(this);
    mBuscar->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    raiz->addWidget(mBuscar);

    mVista = new QTreeWidget(this);
    mVista->setHeaderHidden(true);
    mVista->setColumnCount(1);
    mVista->setRootIsDecorated(true);   // lines and signs at the root
    // Spares the view from measuring every row, which holds because each node is a single line of
    // text.
    mVista->setUniformRowHeights(true);
    mVista->header()->setStretchLastSection(true);
    raiz->addWidget(mVista, 1);

    auto* abajo = new QHBoxLayout;
    mAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    mCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    mNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), this);
    for (QPushButton* b : {mAceptar, mCancelar, mNueva}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(ui::TwipsToPixelsY(375, this));
        b->setMinimumWidth(ui::TwipsToPixelsX(1215, this));
    }
    mAceptar->setDefault(true);
    abajo->addWidget(mAceptar);
    abajo->addWidget(mCancelar);
    abajo->addStretch(1);
    abajo->addWidget(mNueva);
    raiz->addLayout(abajo);

    connect(mBuscar, &ui::ComboBox::Change, this, [this] { CmbSearch_Change(); });
    connect(mBuscar, &ui::ComboBox::Click, this, [this] { CmbSearch_Change(); });
    connect(mBuscar, &ui::ComboBox::KeyDown, this, [this](int& KeyCode, int Shift) { CmbSearch_KeyDown(KeyCode, Shift); });
    connect(mAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(mCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(mNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    // The first press of the double click has already made the item current, so CmdAceptar_Click
    // finds it as the selected node in mArbol.
    connect(mVista, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(mVista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* actual) {
        // While Muestra rebuilds the widget, current-item changes come from the code and not from
        // the operator, and must not overwrite the selection kept in mArbol.
        if (mSincronizando) return;
        mArbol.SetSelected(actual ? actual->data(0, kRolNodo).toInt() : 0);
    });
    connect(mVista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (mSincronizando || !CheckBoxes) return;
        const int nodo = item->data(0, kRolNodo).toInt();
        const bool marca = item->checkState(0) == Qt::Checked;
        // itemChanged fires for any change to an item, so a change that leaves the mark as mArbol
        // has it is dropped here. The new mark is then stored before TreeV_NodeCheck, because
        // PropagaMarca reads it from mArbol.
        if (nodo < 1 || nodo > mArbol.Count() || mArbol.At(nodo).Checked == marca) return;
        mArbol.SetChecked(nodo, marca);
        TreeV_NodeCheck(nodo);
    });
}

// Rebuilds the widget from mArbol, which holds the real state. mItems[i - 1] is the item of node
// i, and a child is created on its parent's entry, so a parent must have a lower number than its
// children. Clearing the widget deletes its items, hence mItems is emptied with it.
void Lib_FrmCons3Tree::Muestra() {
    mSincronizando = true;
    mVista->setUpdatesEnabled(false);
    mVista->clear();
    mItems.clear();
    mItems.reserve(static_cast<size_t>(mArbol.Count()));
    for (int i = 1; i <= mArbol.Count(); ++i) {
        const LookupTree::Node& n = mArbol.At(i);
        auto* item = n.Parent == 0 ? new QTreeWidgetItem(mVista) : new QTreeWidgetItem(mItems[static_cast<size_t>(n.Parent - 1)]);
        item->setText(0, n.Text);
        item->setData(0, kRolNodo, i);
        if (CheckBoxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Giving an item a check state is what makes Qt draw its box, so with CheckBoxes off
            // the tree shows none.
            item->setCheckState(0, n.Checked ? Qt::Checked : Qt::Unchecked);
        }
        mItems.push_back(item);
    }
    // Expansion waits for a second pass, when every item already has its children.
    for (int i = 1; i <= mArbol.Count(); ++i)
        if (mArbol.At(i).Expanded) mItems[static_cast<size_t>(i - 1)]->setExpanded(true);
    if (mArbol.Selected() != 0) mVista->setCurrentItem(mItems[static_cast<size_t>(mArbol.Selected() - 1)]);
    mVista->setUpdatesEnabled(true);
    mSincronizando = false;
}

// Updates the marks in place, so the operator keeps the scroll position and open branches that a
// full Muestra would lose. The flag is needed because setCheckState fires itemChanged, which would
// otherwise start another round of marking.
void Lib_FrmCons3Tree::MuestraMarcas() {
    if (!CheckBoxes) return;
    mSincronizando = true;
    for (int i = 1; i <= mArbol.Count() && i <= static_cast<int>(mItems.size()); ++i)
        mItems[static_cast<size_t>(i - 1)]->setCheckState(0, mArbol.At(i).Checked ? Qt::Checked : Qt::Unchecked);
    mSincronizando = false;
}

// A number outside the list, 0 included, clears the selection in both the widget and mArbol.
void Lib_FrmCons3Tree::SeleccionaNodo(int nodo) {
    if (nodo < 1 || nodo > static_cast<int>(mItems.size())) {
        mVista->setCurrentItem(nullptr);
        mArbol.SetSelected(0);
        return;
    }
    QTreeWidgetItem* item = mItems[static_cast<size_t>(nodo - 1)];
    mVista->setCurrentItem(item);
    mVista->scrollToItem(item);
    // Set here as well because Qt sends no currentItemChanged when the item was already the
    // current one.
    mArbol.SetSelected(nodo);
}

// Changes the widget's item and not mArbol: the itemChanged handler then stores the mark and
// passes it down, exactly as if the operator had clicked the box.
void Lib_FrmCons3Tree::MarcaNodo(int nodo, bool on) {
    if (nodo < 1 || nodo > static_cast<int>(mItems.size())) return;
    mItems[static_cast<size_t>(nodo - 1)]->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

bool Lib_FrmCons3Tree::LeeFilas(const QString& sentencia, bool conRelativo, std::vector<Fila>& filas) {
    filas.clear();
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    // The recordset is opened with a copy, so the caller's query, which may be the sql member
    // itself, stays as it was.
    QString texto = sentencia;
    db.AbrirRecordset(texto, rs, &db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A recordset that did not open gives false and an empty filas, which lets the builders tell a
    // failed read from a query without rows.
    if (rs.State() != ado::adStateOpen) return false;
    const UtilTexto util;
    const int relativo = conRelativo ? 2 : -1;
    while (!rs.EOF_()) {
        Fila f;
        f.Codigo = util.TextoCampo(rs.Fields(0).Value);
        f.Descripcion = rs.FieldCount() > 1 ? util.TextoCampo(rs.Fields(1).Value) : QString();
        // Kept as the raw value, not turned into text like the other two, so that AgregaFamilias
        // can still recognise a NULL parent.
        if (relativo >= 0 && rs.FieldCount() > relativo) f.Relativo = rs.Fields(relativo).Value;
        filas.push_back(std::move(f));
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return true;
}

// Needs sql and CheckBoxes set beforehand. Each load, including the one F5 triggers, starts with a
// new Valores and shows an empty tree before reading, so old rows do not stay on screen if the
// query fails.
void Lib_FrmCons3Tree::Form_Load() {
    vb::RunTrapped(
        {
            [&] { Valores = vb::Collection::New(); },
            [&] {
                mArbol.Clear();
                Muestra();
            },
            [&] {
                // A query that mentions v_ta_familias takes its parents from the relative column;
                // any other gets them from code prefixes.
                if (sql.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive))
                    ArmarTreeVFamilias();
                else
                    ArmarTreeVAutomatico();
            },
        },
        TrampaDe(QStringLiteral("FORM_LOAD")));
}

// sql is replaced by the fixed families query, so on this path the text it held serves just to
// choose the builder. The same trap covers the steps and the single rows added inside
// AgregaFamilias.
void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    std::vector<Fila> filas;
    bool leidas = false;
    const Trampa trampa = TrampaDe(QStringLiteral("ArmarTreeVFamilias"));
    vb::RunTrapped(
        {
            [&] { PreparaRaiz(mArbol); },
            [&] { sql = ConsultaFamilias(); },
            [&] { leidas = LeeFilas(sql, true, filas); },
            [&] {
                if (leidas) AgregaFamilias(mArbol, filas, trampa);
            },
        },
        trampa);
    // Drawn whether or not rows were read: if the recordset did not open, the window shows the
    // "Consulta..." root alone.
    Muestra();
}

// Reads sql as it stands, and the result needs the code in the first column and the description in
// the second. Rows should come sorted by code, since AgregaPorPrefijo finds parents among earlier
// rows.
void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    std::vector<Fila> filas;
    bool leidas = false;
    const Trampa trampa = TrampaDe(QStringLiteral("ArmarTreeVAutomatico"));
    vb::RunTrapped(
        {
            [&] { PreparaRaiz(mArbol); },
            [&] { leidas = LeeFilas(sql, false, filas); },
            [&] {
                if (leidas) AgregaPorPrefijo(mArbol, filas, trampa);
            },
        },
        trampa);
    Muestra();
}

void Lib_FrmCons3Tree::CmbSearch_Change() {
    try {
        const int nodo = NodoBuscado(mArbol, mBuscar->Text());
        // Without a match the selection stays where it was. Moving it does not take the focus, so
        // the operator can go on typing in the box.
        if (nodo != 0) SeleccionaNodo(nodo);
    } catch (const vb::VbError&) {
        // positioning is a convenience: a failure leaves the selection alone
    }
}

void Lib_FrmCons3Tree::CmbSearch_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF5) {
        // Marks the key as taken, so F5 gets no further handling.
        KeyCode = 0;
        const QString nueva = ConsultaFiltrada(sql, mBuscar->Text(), mSqlBase, mSqlOrden);
        // The narrowed query becomes the new sql, so with the prefix builder a second F5 narrows
        // the first result further: "tor" adds a where and a following "3" adds an and.
        sql = nueva;
        {
            // Emptying the box must not reach CmbSearch_Change and move the selection. The block
            // ends before Form_Load, so signals work again by then.
            const QSignalBlocker quieto(mBuscar);
            mBuscar->SetText(QString());
        }
        mSqlBase = nueva;
        Form_Load();
        return;
    }
    // The arrow and page keys pass the focus from the box to the tree, where the next presses move
    // through the nodes.
    if (KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageDown ||
        KeyCode == ui::vbKeyPageUp)
        mVista->setFocus();
}

// Rebuilds the tree directly, without the new Valores that Form_Load would create.
void Lib_FrmCons3Tree::CmdNueva_Click() {
    try {
        if (sql.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive))
            ArmarTreeVFamilias();
        else
            ArmarTreeVAutomatico();
    } catch (const vb::VbError&) {
        // the builders report their own failures
    }
}

// The node's own mark must already be in mArbol, since PropagaMarca copies it from there; the
// widget is brought into line afterwards.
void Lib_FrmCons3Tree::TreeV_NodeCheck(int nodo) {
    PropagaMarca(mArbol, nodo);
    MuestraMarcas();
}

// Looks up codigo in column campo of tabla. On a hit, valor comes from the CampoDevuelto field of
// the row found, so the caller gets the value as the table holds it; on a miss valor is left
// unchanged. The field has to be read before the recordset is closed.
bool Lib_FrmCons3Tree::Confirma(const QString& tabla, const QString& campo, const QString& codigo, QString& valor) {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    const bool hallado = db.ExisteEnTabla(tabla, codigo, campo, &rs, ado::adBSTR, QString(), true);
    if (hallado) valor = UtilTexto().TextoCampo(rs.Fields(CampoDevuelto).Value);
    db.CierraRecordset(rs);
    return hallado;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    QString codigo;
    const bool hecho = vb::RunTrapped(
        {
            [&] {
                if (CheckBoxes) return;
                // Accepting with no node selected raises error 91 on purpose, so it is reported
                // through the same trap as any other failure.
                if (mArbol.Selected() == 0)
                    throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"),
                                      QStringLiteral("TreeView"));
                // Drops the leading "A" of the key: "A0102" gives 0102, and the root gives an
                // empty code.
                codigo = mArbol.At(mArbol.Selected()).Key.mid(1);
            },
            [&] {
                if (CheckBoxes) return;
                QString valor;
                // The field to return decides which table confirms the code. A code that is not
                // found gives an empty ValorDevuelto, while a field outside these three leaves
                // ValorDevuelto as it was.
                if (MismoTexto(CampoDevuelto, QStringLiteral("IDFAMILIA"))) {
                    ValorDevuelto = Confirma(QStringLiteral("@admin_V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"), codigo, valor)
                                        ? valor
                                        : QString();
                } else if (MismoTexto(CampoDevuelto, QStringLiteral("IDPOSICION"))) {
                    ValorDevuelto =
                        Confirma(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), codigo, valor) ? valor : QString();
                } else if (MismoTexto(CampoDevuelto, QStringLiteral("CODIGO"))) {
                    // MA_CUENTAS is consulted just when TA_CCOSTO does not have the code, so a
                    // code present in both is answered by TA_CCOSTO.
                    if (Confirma(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), codigo, valor) ||
                        Confirma(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), codigo, valor))
                        ValorDevuelto = valor;
                    else
                        ValorDevuelto = QString();
                }
            },
            [&] {
                if (!CheckBoxes) return;
                // CmdCancelar_Click drops the collection, so it may be missing if the window is
                // used again without a new load.
                if (!Valores) Valores = vb::Collection::New();
                for (int i = 1; i <= mArbol.Count(); ++i) {
                    const LookupTree::Node& n = mArbol.At(i);
                    if (!n.Checked) continue;
                    const QString propio = n.Key.mid(1);
                    QString valor;
                    // Families and codes are added straight from the key, trimmed, with no query
                    // per node. Positions are confirmed first and added with the value from the
                    // table; those not found are left out.
                    if (MismoTexto(CampoDevuelto, QStringLiteral("IDFAMILIA")) || MismoTexto(CampoDevuelto, QStringLiteral("CODIGO")))
                        Valores->Add(vb::Trim(propio));
                    else if (MismoTexto(CampoDevuelto, QStringLiteral("IDPOSICION")) &&
                             Confirma(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), propio, valor))
                        Valores->Add(valor);
                }
            },
        },
        TrampaDe(QStringLiteral("CmdAceptar_Click")));
    // The window closes as accepted only if the steps above completed; after an abort it stays
    // open with the operator's selection and marks.
    if (hecho) done(QDialog::Accepted);
}

// Empties every result, so the caller finds no choice. It ends with done() because reject() is
// overridden to call this method and would come back here without end.
void Lib_FrmCons3Tree::CmdCancelar_Click() {
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    done(QDialog::Rejected);
}

void Lib_FrmCons3Tree::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3Tree::closeEvent(QCloseEvent* event) {
    // Closing from the title bar leaves the results as they are.
    event->accept();
    // Goes straight to done(): the base closeEvent would call reject(), and through it
    // CmdCancelar_Click, which empties the results.
    QDialog::done(QDialog::Rejected);
}

// Empties mArbol first, so that Muestra has nothing to draw and just clears the widget.
// ValorDevuelto and Valores are not touched and can still be read afterwards. A failure is shown
// in a message, with no option to retry.
void Lib_FrmCons3Tree::Form_Unload() {
    try {
        mArbol.Clear();
        Muestra();
    } catch (const vb::VbError& e) {
        ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbCritical, QStringLiteral("Aviso al Operador"));
    }
}
