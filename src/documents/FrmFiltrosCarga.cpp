// The load-filter dialog (see FrmFiltrosCarga.h).
#include "documents/FrmFiltrosCarga.h"
#include "common/ModGlobal_Formulario.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Turns typed, comma-separated filters into an SQL condition and looks their codes up. The caller
// sets the inputs and runs Form_Load, which picks one of two frames; ArmaWhere then reads the
// boxes of that mode into Where and Filtros or Numeros. Accepting and proposing families both end
// in Cierra, which closes only if ArmaWhere succeeds. The lookup works on the box remembered in
// mTxtActivo and writes the ticked codes back as a list. For example, "A1, ,B2," is read as A1 and
// B2, with order and duplicates kept.
QStringList ListaDeCodigos(const QString& texto) {
    QStringList codigos;
    for (const QString& c : texto.split(QLatin1Char(','))) {
        const QString t = c.trimmed();
        if (!t.isEmpty()) codigos << t;
    }
    return codigos;
}

// Each filter that is not empty gives one clause, and all of them must hold. Two families and the
// loan exclusion give idfamilia in (the two literals) and (EnComodato = 0 or EnComodato is null).
// columnaCategoria goes into the text as it is, so it must be a column name chosen by the code,
// not typed text.
QString CondicionFiltrosCarga(const FiltrosCarga& filtros, const QString& columnaCategoria) {
    const UtilTexto util;
    QStringList clausulas;
    // ancho 0: the code as typed; otherwise its stored form.
    const auto lista = [&](const QString& columna, const QStringList& codigos, int ancho) {
        // An empty list adds no clause: it means no restriction, and "in ()" would not be valid
        // SQL.
        if (codigos.isEmpty()) return;
        QStringList literales;
        for (const QString& c : codigos) literales << ModGlobal::LiteralSQL(ancho ? util.Rellena(c, ancho) : c);
        clausulas << columna + QStringLiteral(" in (") + literales.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    lista(QStringLiteral("idfamilia"), filtros.Familias, 0);
    lista(QStringLiteral("IdTipo"), filtros.Marcas, 4);
    lista(QStringLiteral("CUENTAPROVEEDOR"), filtros.Proveedores, 0);
    lista(columnaCategoria, filtros.Rubros, 4);
    lista(QStringLiteral("IdArticulo"), filtros.Articulos, 25);
    // The parentheses keep the "or" inside this clause; without them the "and" of the other
    // clauses would bind first.
    if (filtros.SinComodato) clausulas << QStringLiteral("(EnComodato = 0 or EnComodato is null)");
    return clausulas.join(QStringLiteral(" and "));
}

namespace {

// These are positions in TxtFields and in the constructor's parallel arrays of fields, tags and
// titles, so the order must be the same in all of them.
enum { Familias, Marcas, Proveedores, Rubros, Articulos };

// What F5 lists for a box's tag: the statement, the column handed back, the tree.
struct Busqueda {
    // Either a full SELECT or just the name of a table or view; an empty text means the tag has no
    // lookup.
    QString sql;
    QString campo;
    bool arbol = false;
};

}  // namespace

// Both frames are built once, and Form_Load later shows the one needed. TxtEspecial gets no tag
// here: until the caller sets one, its lookup does nothing.
FrmFiltrosCarga::FrmFiltrosCarga(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltrosCarga"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    FrmNormal = new QFrame(this);
    auto* normal = new QFormLayout(FrmNormal);
    const char* campos[] = {"Familias", "Marcas", "Proveedores", "Rubros", "Articulos"};
    const char* tags[] = {"FAMILIAS", "MARCAS", "PROVEEDORES", "RUBROS", "ARTICULOS"};
    const char* titulos[] = {" Familia:", " Marca:", " Proveedor:", " Rubro:", " Artículos:"};
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        auto* t = new ui::TextBox(FrmNormal);
        t->SetDataField(QString::fromLatin1(campos[i]));
        t->SetTag(QString::fromLatin1(tags[i]));
        t->setToolTip(QStringLiteral("Códigos separados por comas; F5 los lista"));
        TxtFields[i] = t;
        // The titles are read as UTF-8 because "Artículos" has an accent; the field names and tags
        // are plain ASCII.
        auto* etiqueta = new QLabel(QString::fromUtf8(titulos[i]), FrmNormal);
        if (i == Articulos) lblArt = etiqueta;
        normal->addRow(etiqueta, t);
    }
    chkSinComodato = new ui::CheckBox(FrmNormal);
    chkSinComodato->SetCaption(QStringLiteral("Sin comodato"));
    normal->addRow(QString(), chkSinComodato);
    FrmEspecial = new QFrame(this);
    auto* especial = new QFormLayout(FrmEspecial);
    lblEspecial = new QLabel(QStringLiteral("IdForm Toma de Stock:"), FrmEspecial);
    TxtEspecial = new ui::TextBox(FrmEspecial);
    TxtEspecial->SetDataField(QStringLiteral("Especial"));
    TxtEspecial->setToolTip(QStringLiteral("Números separados por comas; F5 los lista"));
    especial->addRow(lblEspecial, TxtEspecial);
    for (ui::TextBox* t : {TxtFields[0], TxtFields[1], TxtFields[2], TxtFields[3], TxtFields[4], TxtEspecial}) {
        // The box is captured by value, so each connection keeps its own. Remembering the last
        // focused box lets F5 or the button act on it even when the focus is on something else.
        connect(t, &ui::TextBox::GotFocus, this, [this, t] { mTxtActivo = t; });
        connect(t, &ui::TextBox::KeyDown, this, [this, t](int& k, int) { TxtFields_KeyDown(t, k); });
    }
    QDialogButtonBox* botones = FilaBotones(this,
                                            {{&cmdFiltrosFlias, QStringLiteral("&Proponer Familias"), QString()},
                                             {&cmdAceptar, QStringLiteral("&Aceptar"), QString(), true},
                                             {&cmdConsultar, QStringLiteral("&Consultar"), QString()},
                                             {&cmdCancelar, QStringLiteral("&Cancelar"), QString()}},
                                            true);
    // The lookup keeps the box it acts on.
    cmdConsultar->setFocusPolicy(Qt::NoFocus);
    auto* v = new QVBoxLayout(this);
    v->addWidget(FrmEspecial);
    v->addWidget(FrmNormal);
    v->addWidget(botones);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdFiltrosFlias, &QPushButton::clicked, this, [this] { cmdFiltrosFlias_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    FrmEspecial->hide();
    cmdFiltrosFlias->hide();
}

void FrmFiltrosCarga::Form_Load() {
    ModGlobal::ConfiguraFormulario(this);
    Cancelar = false;
    Where.clear();
    Numeros.clear();
    // Forgetting the box of the last use keeps a lookup from acting on one that this mode hides;
    // TxtActivo falls back to the first box shown.
    mTxtActivo = nullptr;
    mFamiliasPropuestas = false;
    // The special frame stands over the four filter rows: one mode at a time.
    FrmEspecial->setVisible(FiltroEspecial);
    FrmNormal->setVisible(!FiltroEspecial);
    cmdFiltrosFlias->setVisible(!FiltroEspecial && FiltrosFamilias);
    lblArt->setVisible(FiltroArticulos);
    TxtFields[Articulos]->setVisible(FiltroArticulos);
    chkSinComodato->SetValue(SinComodato ? 1 : 0);
    (FiltroEspecial ? TxtEspecial : TxtFields[Familias])->setFocus(Qt::OtherFocusReason);
}

ui::TextBox* FrmFiltrosCarga::TxtActivo() const {
    if (mTxtActivo) return mTxtActivo;
    return FiltroEspecial ? TxtEspecial : TxtFields[Familias];
}

// Outputs are emptied first, so a refused list leaves no condition from an earlier call. The
// special mode does not touch Filtros, which keeps its last content.
bool FrmFiltrosCarga::ArmaWhere(bool IncluirArticulos) {
    Cancelar = false;
    Where.clear();
    Numeros.clear();
    if (FiltroEspecial) {
        // Eighteen digits at most always fit in a qint64, so the conversion below cannot overflow.
        // Signs, decimals and inner blanks are refused.
        static const QRegularExpression entero(QStringLiteral("^\\d{1,18}$"));
        QStringList numeros;
        for (const QString& item : TxtEspecial->Text().split(QLatin1Char(','))) {
            const QString t = item.trimmed();
            if (!entero.match(t).hasMatch()) {
                // An empty box splits into one empty item and means no filter, which is accepted.
                // An empty item in a list that has text, as in "12,,15", is refused.
                if (t.isEmpty() && TxtEspecial->Text().trimmed().isEmpty()) break;
                ui::MsgBox(QStringLiteral("Ingrese números de toma de pedidos enteros, separados por comas."),
                           ui::vbExclamation, QStringLiteral("Filtros de Carga"));
                Numeros.clear();
                return false;
            }
            Numeros << t.toLongLong();
            // The condition is written from the parsed number, not from the typed text: "007, 12"
            // gives in (7,12).
            numeros << QString::number(Numeros.back());
        }
        if (!Numeros.isEmpty())
            Where = QStringLiteral(" where ") + EspecialName + QStringLiteral(" in (") + numeros.join(QLatin1Char(',')) +
                    QStringLiteral(") ");
        return true;
    }
    Filtros = FiltrosCarga{};
    FiltrosCarga& f = Filtros;
    f.Familias = ListaDeCodigos(TxtFields[Familias]->Text());
    // The families box shows the list as it is read.
    if (!TxtFields[Familias]->Text().trimmed().isEmpty())
        TxtFields[Familias]->SetText(QString(TxtFields[Familias]->Text()).remove(QLatin1Char(' ')));
    f.Marcas = ListaDeCodigos(TxtFields[Marcas]->Text());
    f.Proveedores = ListaDeCodigos(TxtFields[Proveedores]->Text());
    f.Rubros = ListaDeCodigos(TxtFields[Rubros]->Text());
    // The article lookup passes false here, since its list would otherwise be cut down to the
    // articles already typed.
    if (IncluirArticulos && FiltroArticulos) f.Articulos = ListaDeCodigos(TxtFields[Articulos]->Text());
    f.SinComodato = chkSinComodato->Value() != 0;
    const QString condicion = CondicionFiltrosCarga(f, QStringLiteral("IdRubro"));
    if (!condicion.isEmpty()) Where = QStringLiteral(" where ") + condicion;
    // From here on FiltrosFamilias is an output: it stays true only when the dialog was closed by
    // the button that proposes families. The button's visibility was settled in Form_Load and does
    // not change.
    if (!mFamiliasPropuestas) FiltrosFamilias = false;
    return true;
}

void FrmFiltrosCarga::Cierra(bool proponer) {
    // Both flags must be set before ArmaWhere, which clears FiltrosFamilias when no proposal was
    // made.
    if (proponer) FiltrosFamilias = mFamiliasPropuestas = true;
    // A refused number list leaves the dialog open, with the message already given, for the
    // operator to correct.
    if (!ArmaWhere(true)) return;
    hide();
    accept();
}

void FrmFiltrosCarga::cmdAceptar_Click() { Cierra(false); }

void FrmFiltrosCarga::cmdFiltrosFlias_Click() { Cierra(true); }

// Besides emptying the condition, this resets FiltroEspecial and FiltrosFamilias, so a caller that
// shows the dialog again must set them again. Filtros keeps its last content; Cancelar tells that
// it is not to be used.
void FrmFiltrosCarga::cmdCancelar_Click() {
    Cancelar = true;
    Where.clear();
    Numeros.clear();
    FiltrosFamilias = false;
    FiltroEspecial = false;
    mFamiliasPropuestas = false;
    hide();
    reject();
}

// The tag decides what is listed and which column comes back. An unknown tag skips the lookup but
// still moves on from the box.
void FrmFiltrosCarga::cmdConsultar_Click() {
    ui::TextBox* caja = TxtActivo();
    const QString tag = caja->Tag().trimmed().toUpper();
    if (tag.isEmpty()) return;
    Busqueda b;
    if (tag == QLatin1String("FAMILIAS")) {
        b = {QStringLiteral("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"),
             QStringLiteral("IDFAMILIA"), true};
    } else if (tag == QLatin1String("MARCAS")) {
        b = {QStringLiteral("V_TA_TIPOARTICULO"), QStringLiteral("IdTipo")};
    } else if (tag == QLatin1String("PROVEEDORES")) {
        b = {QStringLiteral("VT_PROVEEDORES"), QStringLiteral("CODIGO")};
    } else if (tag == QLatin1String("RUBROS")) {
        b = {QStringLiteral("V_TA_RUBROS"), QStringLiteral("IdRubro")};
    } else if (tag == QLatin1String("V_MV_FORMPEDIDOS")) {
        b = {QStringLiteral("SELECT IdFormPedido, FechaCarga, DepositoLocal, DepositoCD, Observaciones, "
                            "TituloPrimerFiltro AS [Tipo Filtro], PrimerFiltro AS Filtro FROM v_mv_formPedidos "
                            "GROUP BY IdFormPedido, FechaCarga, DepositoLocal, DepositoCD, Observaciones, "
                            "TituloPrimerFiltro, PrimerFiltro ORDER BY IdFormPedido"),
             QStringLiteral("IDFORMPEDIDO")};
    } else if (tag == QLatin1String("ARTICULOS")) {
        // The list honours the other filters.
        ArmaWhere(false);
        b = {QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS") + Where, QStringLiteral("IdArticulo")};
    }
    if (!b.sql.isEmpty()) {
        Lib_ClsCons3& consulta = gConsulta();
        // The lookup object comes from a shared accessor, so the tick marks are turned on for this
        // call and off again after it.
        consulta.Checks = true;
        consulta.CampoDevuelto = b.campo;
        vb::CollectionPtr devueltos;
        QString busqueda, condicion;
        consulta.ConsultaSearch(b.sql, devueltos, QString(), busqueda, condicion, QString(), b.arbol, caja->Text());
        consulta.Checks = false;
        // Without a collection of values the box keeps what was typed; otherwise the chosen codes
        // replace the whole text.
        if (const vb::CollectionPtr valores = consulta.Valores) {
            const UtilTexto util;
            QStringList elegidos;
            // The collection counts from 1, not from 0.
            for (int i = 1; i <= valores->Count(); ++i) elegidos << util.TextoCampo(valores->Item(i)).trimmed();
            caja->SetText(elegidos.join(QLatin1Char(',')));
        }
    }
    caja->setFocus(Qt::OtherFocusReason);
    mTxtActivo = caja;
    // An Enter is passed through the box's own key handler, so after a lookup the focus moves on
    // as if the operator had pressed it. It needs a variable because the handler takes the key by
    // reference.
    int enter = ui::vbKeyReturn;
    TxtFields_KeyDown(caja, enter);
}

void FrmFiltrosCarga::TxtFields_KeyDown(ui::TextBox* caja, int& KeyCode) {
    if (KeyCode == ui::vbKeyF5) {
        // Zeroing the key marks it as used. The lookup calls this handler back with Enter, not F5,
        // so the two do not loop.
        KeyCode = 0;
        cmdConsultar_Click();
        return;
    }
    if (UtilControles::EsTeclaAceptar(KeyCode)) UtilControles::SiguienteCampo(KeyCode, caja);
}

void FrmFiltrosCarga::keyPressEvent(QKeyEvent* e) {
    // Handled here because QDialog's own Escape would only reject, without setting Cancelar or
    // emptying the outputs.
    if (e->key() == Qt::Key_Escape) {
        cmdCancelar_Click();
        return;
    }
    if (e->key() == Qt::Key_F5) {
        cmdConsultar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmFiltrosCarga::closeEvent(QCloseEvent* e) {
    // The close is refused and the cancel path hides the dialog instead, so the outputs are reset
    // this way too.
    e->ignore();
    cmdCancelar_Click();
}
