// The article query window's cart edited in place: the cell editor laid over a cart cell, its
// decimal separator, the confirmation and the moves (Enter, Escape, Up, Down), the write back,
// the stock each edit refreshes, the cart's totals, and the cart's articles set aside across a
// draft choice and put back after the draft's lines, each with its own quantity and unit.
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_SeparadorDecimal.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCoreApplication>
#include <QKeyEvent>

namespace A = ColArticulos;

namespace {

// Lets the operator edit the cart with a single text box, txtEdit2, that is moved over the current
// cell. MsflexGridEdt opens it, txtEdit2_KeyDown checks the text, EditKeyCode moves on and
// DevuelveEditor writes the text back and saves the cart. The write goes to whichever cell is
// current, so it has to happen before the row or column changes. The editor's visibility is the
// shared state: a hidden editor has nothing left to write, which makes repeated calls harmless.
// ObtieneArt uses mArticulosGuardados and mBorradorCargado to carry articles over a draft choice.
bool EsCarrito(const ui::GridModel* g, const ui::GridModel* carrito) { return g == carrito; }

}  // namespace

// KeyAscii is the key that opened the editor and goes to AbreEditorConTecla together with the
// cell's text; a double click passes 32, a space.
void FrmConsArticulos::MsflexGridEdt(ui::GridModel* Grilla, ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *Grilla;
    const int col = g.Col(), fila = g.Row();
    if (fila < g.FixedRows()) return;
    if (EsCarrito(Grilla, MSFlexGrid2)) {
        // These cart columns can't be typed into, so the editor doesn't open on them.
        if (col == A::Descripcion || col == 11 || col == A::Importe || col == A::Total || col == A::Impuestos) return;
        // A quantity needs an article, so a line without a code refuses the editor in that column.
        if (col == A::Cantidad && g.TextMatrix(fila, A::IdArticulo).trimmed().isEmpty()) return;
    }
    vb::RunIgnoringErrors({
        [&] {
            ui::AbreEditorConTecla(*Edt, g.Text(), KeyAscii);
        },
        [&] {
            const QRect r = VistaBorrador->CurrentCellRect();
            QWidget* padre = Edt->parentWidget() ? Edt->parentWidget() : VistaBorrador;
            // CurrentCellRect is in the grid view's coordinates while move() works in those of the
            // editor's parent, hence the mapping.
            Edt->move(VistaBorrador->mapTo(padre, r.topLeft()));
            Edt->setFixedSize(r.width(), r.height());
        },
        [&] {
            Edt->show();
            Edt->raise();
        },
        [&] { mCmnCptes->TextPropiedades(*Edt, col); },
        [&] {
            // Stock is read again each time an editor opens, so the line shows the balance at that
            // moment and not the one from when the article was added.
            const double saldo = Stock::ControlStock(g.TextMatrix(fila, A::IdDeposito), g.TextMatrix(fila, A::IdArticulo),
                                                     g.TextMatrix(fila, A::IdUnidad).trimmed());
            g.SetTextMatrix(fila, A::StockDisponible, vb::CStr(vb::Variant(saldo)));
        },
        [&] {
            // Scrolls one row when the cell's bottom edge passes the grid's. With height 3000,
            // cell top 2900 and cell height 240, 3140 exceeds 3000 and the top row advances by
            // one.
            if (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
        },
        [&] {
            // From here on F5 works for the cell being edited.
            mCampoActual = Edt;
            Edt->setFocus();
        },
    });
}

// Both the grid's focus and its cell change lead here, often for the same edit. Hiding the editor
// after the write makes the second call return at the first line.
void FrmConsArticulos::DevuelveEditor() {
    if (!txtEdit2->Visible()) return;
    MSFlexGrid2->SetText(txtEdit2->Text());
    txtEdit2->hide();
    GuardaBorradorEnCurso();
}

void FrmConsArticulos::EditKeyCode(ui::GridModel* Grilla, ui::TextBox* Edt, int KeyCode, int) {
    ui::GridModel& g = *Grilla;
    const bool carrito = EsCarrito(Grilla, MSFlexGrid2);
    // The write back happens at once: the grid taking the focus would do the same.
    const auto aLaGrilla = [&] {
        if (carrito && Edt == txtEdit2) DevuelveEditor();
        VistaBorrador->setFocus();
        // Lets pending focus events run while the old cell is still current; their handlers write
        // through that cell.
        QCoreApplication::processEvents();
    };
    // Moves to the first column of the next line. On the last line it adds one: with 5 rows and
    // row 4 current, the grid grows to 6 rows and row 5 becomes current.
    const auto lineaSiguiente = [&] {
        if (g.Row() < g.Rows() - 1) {
            g.SetRow(g.Row() + 1);
        } else {
            g.SetRows(g.Rows() + 1);
            g.SetRow(g.Rows() - 1);
            if (carrito) GuardaBorradorEnCurso();
        }
        g.SetCol(0);
    };
    vb::RunTrapped(
        {[&] {
             switch (KeyCode) {
             case ui::vbKeyReturn: {
                 aLaGrilla();
                 const int col = g.Col();
                 if (!carrito) {
                     if (col == 0) lineaSiguiente();
                 } else if (col == A::Cantidad || col == A::Total || col >= g.Cols() - 1) {
                     // Tested before the general step to the right, so a finished quantity opens
                     // the next line and col + 1 can't pass the last column. Entry thus runs from
                     // code to quantity and on to the next line.
                     lineaSiguiente();
                 } else if (col == A::IdArticulo) {
                     g.SetCol(A::Cantidad);
                 } else {
                     g.SetCol(col + 1);
                 }
                 break;
             }
             case ui::vbKeyEscape:
                 // The editor is hidden before the grid takes the focus. In the other order the
                 // grid's focus handler would find it visible and write the dropped text.
                 Edt->hide();
                 VistaBorrador->setFocus();
                 break;
             case ui::vbKeyUp:
                 aLaGrilla();
                 // Stops at the first row below the headings and keeps the column, whereas Down
                 // goes to column 0.
                 if (g.Row() > g.FixedRows()) g.SetRow(g.Row() - 1);
                 break;
             case ui::vbKeyDown:
                 aLaGrilla();
                 if (g.Row() < g.Rows() - 1) {
                     g.SetRow(g.Row() + 1);
                     g.SetCol(0);
                 }
                 break;
             default: break;
             }
         },
         [&] {
             if (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight()) g.SetTopRow(g.TopRow() + 1);
         }},
        [](const vb::VbError& e) {
            // Error 5, Visual Basic's invalid procedure call, is passed over; other errors go to
            // the operator, who may abort, retry or ignore.
            if (e.Number == 5) return static_cast<int>(vb::TrapIgnore);
            return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("EditKeyCode"));
        });
}

void FrmConsArticulos::txtEdit2_GotFocus() {
    mCampoActual = txtEdit2;
    vb::RunIgnoringErrors({[&] { mCmnCptes->TextPropiedades(*txtEdit2, MSFlexGrid2->Col()); }});
    txtEdit2->SetBackColor(ModGlobal::gColorFondo);
    txtEdit2->SetForeColor(ModGlobal::gColorLetra);
}

void FrmConsArticulos::txtEdit2_KeyDown(int KeyCode, int Shift) {
    if (!UtilControles::EsTeclaFinEdicion(KeyCode)) return;
    // Escape drops the edit: nothing typed is checked or written.
    if (KeyCode != ui::vbKeyEscape) {
        // If the check raises HayError, the editor stays open on the same cell with the text as
        // typed.
        CampoValida(txtEdit2);
        if (HayError) return;
    }
    EditKeyCode(MSFlexGrid2, txtEdit2, KeyCode, Shift);
}

// Serves both the LeaveCell and GotFocus signals. It relies on the cell being left still being
// current, and unlike the key path it doesn't call CampoValida.
void FrmConsArticulos::MSFlexGrid2_LeaveCell() {
    vb::RunIgnoringErrors({[&] { mCmnCptes->TextPropiedades(*txtEdit2, MSFlexGrid2->Col()); }});
    mCampoActual = txtEdit2;
    DevuelveEditor();
}

void FrmConsArticulos::ObtieneImporte(vb::Currency& Importe) const {
    const UtilTexto util;
    Importe = vb::Currency();
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) Importe += util.TextoACurrency(MSFlexGrid2->TextMatrix(r, A::Total));
}

void FrmConsArticulos::ObtieneTotales(vb::Currency& Items, vb::Currency& TotCantidades) const {
    const UtilTexto util;
    Items = vb::Currency();
    TotCantidades = vb::Currency();
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
        const vb::Currency c = util.TextoACurrency(MSFlexGrid2->TextMatrix(r, A::Cantidad));
        TotCantidades += c;
        // Items counts lines with a quantity, not units: quantities 2, 0 and 3.5 give 2 items and
        // a total of 5.5.
        if (c != vb::Currency()) Items += vb::Currency::FromInt(1);
    }
}

// Called in pairs around a draft choice: with true it copies the cart's articles aside, with false
// it adds them after the draft's lines.
void FrmConsArticulos::ObtieneArt(ui::GridModel* Grilla, bool Obtiene) {
    ui::GridModel& g = *Grilla;
    if (Obtiene) {
        mArticulosGuardados.clear();
        // Cleared here so that only a draft loaded after this point allows the articles to be put
        // back.
        mBorradorCargado = false;
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            const QString codigo = g.TextMatrix(r, A::IdArticulo).trimmed();
            if (codigo.isEmpty()) continue;
            mArticulosGuardados.push_back({codigo, g.TextMatrix(r, A::Cantidad), g.TextMatrix(r, A::IdUnidad)});
        }
        return;
    }
    // The swap empties the member whatever happens next, so a later call can't add the same
    // articles again.
    std::vector<ArticuloApartado> apartados;
    apartados.swap(mArticulosGuardados);
    // Without a draft loaded the articles never left the cart: nothing goes in twice.
    const bool cargado = mBorradorCargado;
    mBorradorCargado = false;
    if (apartados.empty() || !cargado) return;
    for (const ArticuloApartado& a : apartados) {
        const int filas = g.Rows();
        vb::RunIgnoringErrors({[&] { Insertar(a.Codigo, false); }});
        // Success is judged by growth: if Insertar added no row, the article was not taken and its
        // quantity must not land on another line.
        if (g.Rows() <= filas) continue;
        // The new article sits above the blank last line. Going from 4 rows to 5, it is in row 3
        // and row 4 is the blank one.
        const int r = g.Rows() - 2;
        g.SetTextMatrix(r, A::Cantidad, a.Cantidad);
        g.SetTextMatrix(r, A::IdUnidad, a.Unidad);
    }
    GuardaBorradorEnCurso();
}

void FrmConsArticulos::ConectaEdicion() {
    connect(VistaBorrador, &ui::GridView::Click, this,
            [this] { vb::RunIgnoringErrors({[&] { MuestraDatosArticulo(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 0)); }}); });
    connect(VistaBorrador, &ui::GridView::EnterCell, this,
            [this] { vb::RunIgnoringErrors({[&] { MuestraDatosArticulo(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 0)); }}); });
    connect(VistaBorrador, &ui::GridView::DblClick, this, [this] { MsflexGridEdt(MSFlexGrid2, txtEdit2, 32); });
    connect(VistaBorrador, &ui::GridView::KeyPress, this, [this](int& KeyAscii) {
        const int k = KeyAscii;
        // KeyAscii is a reference: zeroing it takes the key from the grid, and the copy goes to
        // the editor.
        KeyAscii = 0;
        MsflexGridEdt(MSFlexGrid2, txtEdit2, k);
    });
    connect(VistaBorrador, &ui::GridView::GotFocus, this, [this] { MSFlexGrid2_LeaveCell(); });
    connect(VistaBorrador, &ui::GridView::LeaveCell, this, [this] { MSFlexGrid2_LeaveCell(); });
    connect(txtEdit2, &ui::TextBox::GotFocus, this, [this] { txtEdit2_GotFocus(); });
    for (ui::TextBox* caja : txtFields) {
        if (!caja) continue;
        connect(caja, &ui::TextBox::GotFocus, this, [this, caja] { txtFields_GotFocus(caja); });
        connect(caja, &ui::TextBox::LostFocus, this, [this, caja] { txtFields_LostFocus(caja); });
        // Only records the box for F5; the flag is left untouched, so this handler never holds the
        // focus back.
        connect(caja, &ui::TextBox::Validate, this, [this, caja](bool&) { mCampoActual = caja; });
    }
}

// The cell editor's own keys, before the window's: the keys that end an edit, and a comma or
// point outside the code column, which becomes the decimal separator (once).
bool FrmConsArticulos::TeclaEditor(QKeyEvent* k) {
    const int codigo = ui::VbKeyCode(k);
    if (UtilControles::EsTeclaFinEdicion(codigo) && ui::VbShift(k) == 0) {
        txtEdit2_KeyDown(codigo, 0);
        return true;
    }
    const QString t = k->text();
    if (MSFlexGrid2->Col() != A::IdArticulo && (t == QLatin1String(",") || t == QLatin1String("."))) {
        const QString separador = ModGlobal::SeparadorDecimal();
        // With a comma as separator, typing "." after 12 gives "12,". A second one is swallowed,
        // since the key is consumed whether or not it was inserted.
        if (!txtEdit2->Text().trimmed().contains(separador)) txtEdit2->insert(separador);
        return true;
    }
    return false;
}
