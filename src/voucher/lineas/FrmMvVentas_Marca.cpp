// Entry by brand and supplier code: in the green frame FrmMarca the operator types a brand (the
// description of an article type), picks it from a text-search list, types the supplier's code
// and a quantity, and Agregar puts the article whose type and supplier code they are on a new last
// line of the article grid through the field validator, as if its code had been typed into the
// quick-entry box. While the frame is on, the article grid's cells show their article's brand and
// supplier code in it.
#include "voucher/FrmMvVentas.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Rt_BusquedaTextual.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {

namespace A = ColArticulos;

// Marks the box that has the focus with the configured colours; TxtMarca_LostFocus puts back black
// on white.
void ResaltaMarca(ui::TextBox* caja) {
    caja->SetBackColor(ModGlobal::gColorFondo);
    caja->SetForeColor(ModGlobal::gColorLetra);
}

// The brand of a list item: its display part, trimmed.
QString MarcaDeItem(const QString& item) { return item.left(Rt_BusquedaTextual::kAnchoTexto).trimmed(); }

}  // namespace

// Fills the already created FrmMarca. The boxes, label and button are its children, but the result
// list is a child of central, because a child of the frame would be clipped at the frame's edge.
void FrmMvVentas::ConstruyeMarca(QWidget* central) {
    FrmMarca->setAutoFillBackground(true);
    QPalette verde = FrmMarca->palette();
    verde.setColor(QPalette::Window, QColor(0x80, 0xC0, 0x80));
    FrmMarca->setPalette(verde);
    auto* l = new QGridLayout(FrmMarca);
    l->setContentsMargins(4, 2, 4, 2);
    // The last argument is a width in characters, measured as that many W's in the box's own font,
    // so 18 leaves room for 18 of the widest letters. An empty help text sets no tooltip.
    const auto caja = [this](const char* nombre, const char* campo, const char* tag, const char* ayuda, int ancho) {
        auto* t = new ui::TextBox(FrmMarca);
        t->setObjectName(QLatin1String(nombre));
        t->SetDataField(QLatin1String(campo));
        t->SetTag(QLatin1String(tag));
        if (*ayuda) t->setToolTip(QLatin1String(ayuda));
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('W')) * ancho);
        return t;
    };
    TxtMarca_Nombre = caja("TxtMarca_Nombre", "DESCRIPCION", "Marca", "Ingrese la Marca buscada", 18);
    TxtMarca_CodArtProv = caja("TxtMarca_CodArtProv", "CodArtProveedor", "ArticuloMarca",
                               "Ingrese el codigo de articulo del proveedor segun la marca", 12);
    TxtMarca_Cantidad = caja("TxtMarca_Cantidad", "Cantidad", "", "", 6);
    TxtMarca_Cantidad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDescArticulo = new ui::Label(FrmMarca);
    LblDescArticulo->setObjectName(QStringLiteral("LblDescArticulo"));
    CmdAceptarMarca = new QPushButton(QStringLiteral("Agregar"), FrmMarca);
    CmdAceptarMarca->setObjectName(QStringLiteral("CmdAceptarMarca"));
    const char* titulos[] = {"Marca", "Cód. art. proveedor", "Cantidad", "Descripción"};
    for (int i = 0; i < 4; ++i) l->addWidget(new QLabel(QString::fromUtf8(titulos[i]), FrmMarca), 0, i);
    l->addWidget(TxtMarca_Nombre, 1, 0);
    l->addWidget(TxtMarca_CodArtProv, 1, 1);
    l->addWidget(TxtMarca_Cantidad, 1, 2);
    l->addWidget(LblDescArticulo, 1, 3);
    l->addWidget(CmdAceptarMarca, 1, 4);
    // Column 3, the article description, takes the spare width; the boxes keep their fixed widths.
    l->setColumnStretch(3, 1);

    // Floats over the detail area under the brand box while a search shows its results.
    ListBuscaTextual = new ui::ListBox(central);
    ListBuscaTextual->setObjectName(QStringLiteral("ListBuscaTextual"));
    ListBuscaTextual->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);   // the items are padded to 225 characters
    ListBuscaTextual->resize(TxtMarca_Nombre->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 30, 160);
    ListBuscaTextual->hide();
}

// ---- brand box ----

void FrmMvVentas::TxtMarca_Nombre_KeyDown(int& KeyCode, int) {
    // Down moves into a visible list, an accepting key closes the list and goes on to the supplier
    // code, and other keys search or close the list according to the text length.
    ui::ListBox& lista = *ListBuscaTextual;
    // The list's own errors are passed over: a failing step is skipped and the next one runs.
    const bool abajo = lista.Visible() && KeyCode == ui::vbKeyDown;
    if (abajo) {
        vb::RunIgnoringErrors({
            [&] { lista.SetListIndex(0); },
            [&] { lista.setFocus(Qt::OtherFocusReason); },
        });
        return;
    }
    if (UtilControles::EsTeclaAceptar(KeyCode)) {
        vb::RunIgnoringErrors({
            [&] { lista.Clear(); },
            [&] { lista.SetVisible(false); },
            [&] { TxtMarca_CodArtProv->setFocus(Qt::OtherFocusReason); },
        });
        return;
    }
    // The text as it stands when the key goes down, before the key's own character is added.
    const QString texto = TxtMarca_Nombre->Text();
    if (texto.size() >= 2) {
        // The tooltip doubles as a marker: ListBuscaTextual_KeyDown copies the chosen item into
        // the brand box only while it reads MARCA.
        vb::RunIgnoringErrors({
            [&] { lista.setToolTip(QStringLiteral("MARCA")); },
            [&] {
                // Both points are converted to the coordinates of the list's parent, since move()
                // works in those: the left edge comes from the brand box, the top from the bottom
                // of the frame. mapTo needs that parent to be an ancestor of the box and of the
                // frame.
                const QPoint esquina = TxtMarca_Nombre->mapTo(lista.parentWidget(), QPoint(0, 0));
                lista.move(esquina.x(), FrmMarca->mapTo(lista.parentWidget(), QPoint(0, FrmMarca->height())).y());
            },
            [&] {
                // Raised because the list overlaps sibling widgets that could otherwise cover it.
                lista.SetVisible(true);
                lista.raise();
            },
            [&] {
                QString sql = QStringLiteral("SELECT Descripcion, idTipo FROM v_ta_tipoarticulo WHERE descripcion LIKE ") +
                              ModGlobal::LiteralSQL(QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')) +
                              QStringLiteral(" ORDER BY descripcion");
                // Opening and loading share one step, so when the query fails the load is skipped
                // with it. mRsMarca is also reopened by ValidaMarca_CodArtProv and
                // MostrarMarcaCodArtProv, so its rows must be used up before either runs.
                ModGlobal::gDB->AbrirRecordset(sql, mRsMarca, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
                Rt_BusquedaTextual::CargaLista(lista, mRsMarca, QStringLiteral("Descripcion"), QStringLiteral("idTipo"));
            },
        });
        return;
    }
    // With fewer than two characters there is no search, and the results of a longer text are
    // taken away.
    vb::RunIgnoringErrors({
        [&] { lista.Clear(); },
        [&] { lista.SetVisible(false); },
    });
}

void FrmMvVentas::TxtMarca_Nombre_GotFocus() {
    ResaltaMarca(TxtMarca_Nombre);
    mCampoActual = TxtMarca_Nombre;
    UtilVq1->SetConsultaHabilitada(true);
}

// Takes the chosen brand on an accepting key; other keys are left to the list for moving through
// its items.
void FrmMvVentas::ListBuscaTextual_KeyDown(int& KeyCode, int) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::ListBox& lista = *ListBuscaTextual;
    if (lista.toolTip() == QLatin1String("MARCA")) {
        // The item is read before the focus moves on, because the supplier code's focus handler
        // clears the list.
        TxtMarca_Nombre->SetText(MarcaDeItem(lista.Text()));
        TxtMarca_Nombre->SetBackColor(ui::vbWhite);
        TxtMarca_CodArtProv->setFocus(Qt::OtherFocusReason);
    }
    lista.SetVisible(false);
}

// ---- supplier code and quantity ----

void FrmMvVentas::TxtMarca_CodArtProv_KeyDown(int& KeyCode, int) {
    if (UtilControles::EsTeclaAceptar(KeyCode)) TxtMarca_Cantidad->setFocus(Qt::OtherFocusReason);
}

void FrmMvVentas::TxtMarca_CodArtProv_GotFocus() {
    ResaltaMarca(TxtMarca_CodArtProv);
    ListBuscaTextual->Clear();
    ListBuscaTextual->SetVisible(false);
    TxtMarca_CodArtProv->SetCausesValidation(true);
    mCampoActual = TxtMarca_CodArtProv;
    UtilVq1->SetConsultaHabilitada(true);
}

// Leaving the supplier code checks nothing. The look-up waits for AgregarMarca, which runs it just
// before the quantity is validated.
void FrmMvVentas::TxtMarca_CodArtProv_Validate(bool&) {}

void FrmMvVentas::TxtMarca_Cantidad_KeyDown(int& KeyCode, int) {
    if (UtilControles::EsTeclaAceptar(KeyCode)) AgregarMarca();
}

// Leaving the quantity box adds the article just as an accepting key in it does, so AgregarMarca
// can run twice for one entry and has to tolerate finding the boxes empty.
void FrmMvVentas::TxtMarca_Cantidad_Validate(bool&) { AgregarMarca(); }

void FrmMvVentas::TxtMarca_Cantidad_GotFocus() {
    ResaltaMarca(TxtMarca_Cantidad);
    UtilVq1->SetConsultaHabilitada(false);
}

// Shared by the boxes of the frame, hence the box as a parameter; undoes ResaltaMarca.
void FrmMvVentas::TxtMarca_LostFocus(ui::TextBox* Caja) {
    Caja->SetBackColor(ui::vbWhite);
    Caja->SetForeColor(ui::vbBlack);
}

void FrmMvVentas::CmdAceptarMarca_Click() { AgregarMarca(); }

// ---- Agregar ----

void FrmMvVentas::AgregarMarca() {
    ListBuscaTextual->Clear();
    ListBuscaTextual->SetVisible(false);
    const QString marca = TxtMarca_Nombre->Text().trimmed();
    const QString codigo = TxtMarca_CodArtProv->Text().trimmed();
    // Nothing typed is not an error: this silent return also ends the repeated calls that follow a
    // successful addition. A brand without a code does get the message below.
    if (marca.isEmpty() && codigo.isEmpty()) return;
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No existe el articulo, verifique los datos ingresados"), ui::vbInformation,
                   QStringLiteral("Atencion"));
        return;
    }
    // Must come before the quantity: when the article is found, this moves the grid to the line
    // that receives it, and the quantity is then validated on that same row.
    ValidaMarca_CodArtProv();
    // The quantity goes to the validator for the grid's current row, found or not.
    ui::GridModel& g = *MSFlexGrid2;
    // The column and mCampoActual are set again because adding the article left them on the
    // article code and TxtAux1.
    g.SetCol(A::Cantidad);
    mCampoActual = TxtMarca_Cantidad;
    TxtMarca_Cantidad->SetDataField(QStringLiteral("Cantidad"));
    CampoValida(TxtMarca_Cantidad);
    // A refusal keeps the boxes filled for the operator to correct.
    if (mCampoConError) return;
    // Leaves an empty last line ready and selected: with 4 rows, the count becomes 5 and row 4 is
    // current. AgregaCodigoMarca reuses that line for the next article instead of adding another.
    g.SetRows(g.Rows() + 1);
    g.SetRow(g.Rows() - 1);
    // Scrolls down one row when the new line ends below the visible area: in a grid 200 high, a
    // cell at 190 with height 20 ends at 210, so the top row advances.
    if (g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
    // Emptied before the focus leaves the quantity box: the Agregar its validation runs then finds
    // nothing to add.
    for (ui::TextBox* caja : {TxtMarca_Nombre, TxtMarca_CodArtProv, TxtMarca_Cantidad, TxtAux1, TxtAux2})
        caja->SetText(QString());
    LblDescArticulo->SetCaption(QString());
    TxtMarca_Nombre->setFocus(Qt::OtherFocusReason);
}

// Looks the article up by brand and supplier code and hands its code over in TxtAux1, which
// AgregaCodigoMarca then adds to the grid.
void FrmMvVentas::ValidaMarca_CodArtProv() {
    // An empty TxtAux1 is the sign for "no article": AgregaCodigoMarca returns at once on it, so a
    // code left from an earlier look-up cannot be added again.
    const auto vacia = [this] {
        LblDescArticulo->SetCaption(QString());
        TxtAux1->SetText(QString());
        CmdAceptarMarca->setToolTip(QString());
    };
    const QString codigo = TxtMarca_CodArtProv->Text().trimmed();
    if (TxtMarca_Nombre->Text().trimmed().isEmpty() || codigo.isEmpty()) {
        vacia();
        return;
    }
    // The brand as typed; the supplier code in its stored width.
    QString sql = QStringLiteral("SELECT v_ma_articulos.Descripcion, v_ma_articulos.idarticulo FROM v_ma_articulos "
                                 "INNER JOIN V_TA_TipoArticulo ON v_ma_articulos.IDTIPO = V_TA_TipoArticulo.IdTipo "
                                 "WHERE V_TA_TipoArticulo.descripcion = ") +
                  ModGlobal::LiteralSQL(TxtMarca_Nombre->Text()) +
                  QStringLiteral(" AND v_ma_articulos.CodigoArtProveedor = ") +
                  ModGlobal::LiteralSQL(UtilTexto().Rellena(codigo, 25));
    ModGlobal::gDB->AbrirRecordset(sql, mRsMarca, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // The state is tested first because ADO raises an error when EOF is asked of a closed
    // recordset. Of several matching articles only the first row is used, and the query sets no
    // order among them.
    if (mRsMarca.State() == ado::adStateClosed || mRsMarca.EOF_()) {
        vacia();
    } else {
        const UtilTexto util;
        const QString articulo = util.TextoCampo(mRsMarca.Fields(QStringLiteral("idarticulo")).Value);
        LblDescArticulo->SetCaption(util.TextoCampo(mRsMarca.Fields(QStringLiteral("Descripcion")).Value));
        TxtAux1->SetText(articulo);
        CmdAceptarMarca->setToolTip(articulo);
    }
    AgregaCodigoMarca();
}

// Puts the article code in TxtAux1 on the last line, wherever the grid's cursor was, and has
// CampoValida process it. mActualizandoGrilla stays raised while the row changes and the validator
// runs.
void FrmMvVentas::AgregaCodigoMarca() {
    if (TxtAux1->Text().trimmed().isEmpty()) return;
    mActualizandoGrilla = true;
    ui::GridModel& g = *MSFlexGrid2;
    g.SetRow(g.Rows() - 1);
    g.SetCol(A::IdArticulo);
    // A last line without an article code is reused; otherwise one is added. With 4 rows and row 3
    // taken, the count becomes 5 and the article goes to row 4.
    if (!g.TextMatrix(g.Row(), A::IdArticulo).trimmed().isEmpty()) {
        g.SetRows(g.Rows() + 1);
        g.SetRow(g.Rows() - 1);
    }
    // The box is prepared for the article column before it is validated, the same order
    // campovalida3 follows with txtEdit2 for the quantity.
    mCmnCptes->TextPropiedades(*TxtAux1, A::IdArticulo);
    mCampoActual = TxtAux1;
    CampoValida(TxtAux1);
    mActualizandoGrilla = false;
}

// The reverse look-up, from an article code to its brand and supplier code. It leaves TxtAux1 and
// the quantity alone, and since the brand search hangs on key presses, filling the boxes here does
// not start one.
void FrmMvVentas::MostrarMarcaCodArtProv(const QString& IdArticulo) {
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT v_ma_articulos.CodigoArtProveedor, v_ma_articulos.Descripcion, "
                                 "v_ta_tipoarticulo.Descripcion AS DescripcionMarca FROM v_ma_articulos INNER JOIN "
                                 "v_ta_tipoarticulo ON v_ma_articulos.idtipo = v_ta_tipoarticulo.idtipo WHERE "
                                 "v_ma_articulos.idarticulo = ") +
                  ModGlobal::LiteralSQL(util.Rellena(IdArticulo.trimmed(), 25));
    ModGlobal::gDB->AbrirRecordset(sql, mRsMarca, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // The inner join also returns no row for an article whose type is missing from the type table,
    // so the boxes are emptied then too, rather than keeping the previous article's data.
    if (mRsMarca.State() == ado::adStateClosed || mRsMarca.EOF_()) {
        TxtMarca_Nombre->SetText(QString());
        TxtMarca_CodArtProv->SetText(QString());
        LblDescArticulo->SetCaption(QString());
        return;
    }
    // Both tables have a Descripcion column, so the query names the type's one DescripcionMarca;
    // plain Descripcion is the article's.
    const auto texto = [&](const char* campo) { return util.TextoCampo(mRsMarca.Fields(QLatin1String(campo)).Value); };
    TxtMarca_Nombre->SetText(texto("DescripcionMarca"));
    TxtMarca_CodArtProv->SetText(texto("CodigoArtProveedor"));
    LblDescArticulo->SetCaption(texto("Descripcion"));
}
