// What the operator does with the filter bar and the sort controls: a text found on the page on
// screen (its cells marked) or over all pages (a condition added to the query, counted again),
// the refresh, the column widths, the export, the scope and mode menus and the three sorts.
#include "controls/VqDbGrid.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "transfer/ModExportarExcel.h"
#include <QMenu>

namespace {

// Turns the operator's actions on the filter bar, toolbar and sort buttons into changes of the
// control's shared state, followed by a reload. Searches add to mFiltro and the refresh empties
// it; both then reset the total, the cancel flag and the page before CargarPaginas. Sorting only
// sets mOrdenSent and goes through CargarGrid. The two menus choose the modes, and mFind decides
// whether a search marks cells or filters the query.
const QString kAviso = QStringLiteral("Aviso al Usuario");

}  // namespace

// An empty box falls back to a prompt. With mFind at 1 the search stays within the loaded cells
// and sends no query; any other value extends mFiltro and reloads.
void VqDbGrid::BuscarTexto() {
    QString texto = txtBuscar->Text().trimmed();
    if (texto.isEmpty())
        texto = ui::Op().InputBox(QStringLiteral("Campo seleccionado: ") + CboFiltroCampo->currentText() + QLatin1Char('\n') +
                                  QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "));
    ui::GridModel& g = *MsFlexGrid;
    const bool todos = CboFiltroCampo->currentIndex() <= 0;
    if (mFind == 1) {
        const long marca = ui::RGB(192, 232, 232);
        auto marcaSi = [&](int r, int c) {
            // An empty search text is contained in every string, so the second test is what keeps
            // blank cells unmarked.
            if (g.TextMatrix(r, c).contains(texto, Qt::CaseInsensitive) && !g.TextMatrix(r, c).isEmpty())
                g.SetCellBackColorAt(r, c, marca);
        };
        if (todos) {
            // Row 0 holds the headings and column 0 the row numbers, so both loops start at 1.
            for (int r = 1; r < g.Rows(); ++r)
                for (int c = 1; c < g.Cols(); ++c) marcaSi(r, c);
        } else {
            for (int c = 1; c < g.Cols(); ++c) {
                if (g.TextMatrix(0, c).compare(CboFiltroCampo->currentText(), Qt::CaseInsensitive) != 0) continue;
                for (int r = 1; r < g.Rows(); ++r) marcaSi(r, c);
                break;
            }
        }
        txtBuscar->SetText(QString());
        return;
    }
    // A blank text adds no condition, but the pages are still reloaded below under the filter
    // already in force.
    if (!texto.trimmed().isEmpty()) {
        const bool fecha = vb::IsDate(texto);
        // A date column is compared for equality; any other is converted to text and matched
        // anywhere inside, so ana on [Nombre] gives CONVERT(NVARCHAR,[Nombre]) LIKE with %ana% as
        // the literal.
        auto condicion = [&](const QString& expresion, bool columnaFecha) {
            // The typed text enters only as a literal: its apostrophes doubled.
            return columnaFecha ? QLatin1Char(' ') + expresion + QStringLiteral(" = ") + ModGlobal::LiteralSQL(texto)
                                : QStringLiteral(" CONVERT(NVARCHAR,") + expresion + QStringLiteral(") LIKE ") +
                                      ModGlobal::LiteralSQL(QLatin1Char('%') + texto + QLatin1Char('%'));
        };
        auto esFecha = [this](int posicion) {
            // The bars on both sides keep position 1 from matching inside |12|.
            return mColumnasFecha.contains(QLatin1Char('|') + QString::number(posicion) + QLatin1Char('|'));
        };
        QString nueva;
        if (!todos) {
            const QString expresion = EquiCampo(QLatin1Char('[') + CboFiltroCampo->currentText() + QLatin1Char(']'), false);
            const bool columnaFecha = esFecha(CboFiltroCampo->currentIndex() - 1);
            if (columnaFecha && !fecha) {
                ui::Op().MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), ui::vbInformation, kAviso);
                // Leaves before mFiltro changes, with the typed text still in the box to be
                // corrected.
                return;
            }
            nueva = condicion(expresion, columnaFecha);
        } else {
            QStringList partes;
            for (int c = 1; c < g.Cols(); ++c) {
                const bool columnaFecha = esFecha(c - 1);
                // Over all columns a date column is passed over rather than ending the search.
                if (columnaFecha && !fecha) continue;
                partes << condicion(EquiCampo(QLatin1Char('[') + g.TextMatrix(0, c) + QLatin1Char(']'), false), columnaFecha);
            }
            if (partes.isEmpty()) {
                // No column can take the text: nothing is asked of the database.
                ui::Op().MsgBox(QStringLiteral("Ninguna columna admite ese texto: las columnas de fecha sólo se buscan con una "
                                               "fecha válida."),
                                ui::vbInformation, kAviso);
                return;
            }
            // The parentheses hold the alternatives together: AND binds tighter than OR, so
            // without them an earlier condition would apply to the first column only.
            nueva = QStringLiteral(" (") + partes.join(QStringLiteral(" or ")) + QStringLiteral(") ");
        }
        // Searches accumulate: a second one narrows the result of the first.
        mFiltro = mFiltro.trimmed().isEmpty() ? nueva : mFiltro + QStringLiteral(" and ") + nueva;
    }
    mTotalRegistros = 0;
    mCancelarCarga = false;
    // The narrower result may have fewer pages than the one on screen, so it starts again at the
    // first.
    mPaginaActual = 1;
    CargarPaginas();
    txtBuscar->SetText(QString());
}

void VqDbGrid::txtBuscar_KeyDown(int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) BuscarTexto();
}

void VqDbGrid::Toolbar1_ButtonClick(const QString& Key) {
    if (Key == QLatin1String("BUSCAR")) {
        BuscarTexto();
    } else if (Key == QLatin1String("ACTUALIZAR")) {
        mFiltro.clear();
        mTotalRegistros = 0;
        mCancelarCarga = false;
        mPaginaActual = 1;
        CargarPaginas();
    } else if (Key == QLatin1String("AJUSTACOL")) {
        AjustarColumnas();
        if (mEventos) mEventos->ColumnasAjustadas();
    } else if (Key == QLatin1String("Excel")) {
        // The whole result last counted (the source with the search conditions), every row.
        ModExportarExcel::ExportarRecordsetExcel(mSQLCompleto, true, QString(), QString(), QString(), nullptr, QString());
    }
}

// Moves the » mark to the chosen item and sets the matching property. Indice counts from 1; one
// out of range, or an item already marked, changes nothing.
void VqDbGrid::MenuElegido(QMenu* menu, int indice, bool busqueda) {
    const QList<QAction*> items = menu->actions();
    if (indice < 1 || indice > items.size()) return;
    QAction* elegido = items[indice - 1];
    if (elegido->text().contains(QStringLiteral("»"))) return;
    elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    // The menu must hold exactly two items: choice 1 unmarks items[1], choice 2 unmarks items[0].
    QAction* otro = items[indice == 1 ? 1 : 0];
    otro->setText(otro->text().replace(QStringLiteral("» "), QStringLiteral("  ")));
    if (busqueda) SetFind(static_cast<int16_t>(indice));
    else SetOrder(static_cast<int16_t>(indice));
}

void VqDbGrid::Toolbar1_ButtonMenuClick(int Indice) { MenuElegido(MenuBuscar, Indice, true); }
void VqDbGrid::Toolbar2_ButtonMenuClick(int Indice) { MenuElegido(MenuOrden, Indice, false); }

// In mOrdenSent 1 is ascending, 2 descending and 0 no chosen sort; the search conditions stay in
// place.
void VqDbGrid::ImgOrdenAsc_Click() {
    mOrdenSent = 1;
    CargarGrid();
}

void VqDbGrid::ImgOrdenDesc_Click() {
    mOrdenSent = 2;
    CargarGrid();
}

void VqDbGrid::ImgOrdenN_Click() {
    mOrdenSent = 0;
    CargarGrid();
}
