// The serial and lot dialog: the grid of one line's units (entry mode) or of the deposit's lots
// and serials (stock mode), its cell editor, the automatic spread of the line quantity and the
// accept that builds the pipe lists.
#include "stock/FrmCargaLotesySeries.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include "stock/CmnCptesStock.h"
#include <QCoreApplication>
#include <cmath>

namespace {

// Clave joins lot and serial with this character, so a grid row can be compared directly with an
// item of a stock pipe list.
const QChar kSep = CmnCptesStock::kSeparadorSerie;

// Columns of the stock-mode grid.
constexpr int kColLote = 0;
// Lot and serial are the two fixed columns in stock mode. In entry mode these names do not apply:
// column 1 holds whatever is typed, be it serial, lot or size code.
constexpr int kColSerie = 1;
// Holds the deposit's stock less what VerificaExistenciasEnGrilla discounts for other lines, so
// the limit checked in CampoValida is what is left for this line.
constexpr int kColStock = 2;
constexpr int kColCantidad = 3;

}  // namespace

// The order of the two button texts matters: Toolbar1_ButtonClick receives 1 for the fill and 2
// for the emptying.
FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent)
    : FrmGrillaLotes(QStringLiteral("FrmCargaLotesySeries"), QStringLiteral("Numeros de Serie"),
                     {QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"),
                      QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada")},
                     QStringLiteral("F2 &Aceptar"), parent) {
    // Read once per dialog, so a change of the setting counts from the next dialog built. Blanks
    // around the value and letter case are ignored.
    mAsterisco = ModGlobal::Cfg(QStringLiteral("ART_FormatoSerieAsterisco")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// ---- preparing ----

void FrmCargaLotesySeries::CargaDatos() {
    // Derived from the two flags the caller has set, so those must be in place before CargaDatos
    // runs; a value the caller gave EsSerieYLote is overwritten.
    EsSerieYLote = EsSerie && EsLote;
    const QString dep = QStringLiteral("(Deposito: ") + Deposito + QStringLiteral(")");
    if (EsTalle) {
        setWindowTitle(QStringLiteral("Talles, Colores, Sexo ") + dep);
        if (EsSerie && EsLote) {
            // A size code is one value, not a lot plus a serial. With EsLote dropped and EsSerie
            // kept, entry mode returns the codes in Series.
            EsLote = false;
            EsSerieYLote = false;
        }
    } else if (EsSerie && EsLote) {
        setWindowTitle(QStringLiteral("Números de Lote y Serie ") + dep);
    } else if (EsSerie) {
        setWindowTitle(QStringLiteral("Números de Serie ") + dep);
    } else if (EsLote) {
        setWindowTitle(QStringLiteral("Números de Lote ") + dep);
    }
    lblArticulo->SetCaption(Capitaliza(ArticuloDescripcion));
    // The order of these calls matters: the grid gets its shape, then the stock rows and earlier
    // quantities, then the discount for other lines. The automatic spread comes last, inside
    // VerificaExistenciasEnGrilla, so it works on the reduced stock.
    InicializaGrid();
    VerificaAnteriores();
    VerificaExistenciasEnGrilla();
    AutoAjustaColumnas();
    // Keyboard first: the grid has the focus on row 1 of the column the operator types in.
    ui::GridModel& g = *MSFlexGrid1;
    // With the heading row alone there is no cell to select, so the current cell is left as it is.
    if (g.Rows() > 1) g.SetCurrentCell(1, EsConsultaDeSerieLote ? kColCantidad : 1);
    VistaGrid1->setFocus();
}

void FrmCargaLotesySeries::InicializaGrid() {
    ui::GridModel& g = *MSFlexGrid1;
    if (EsConsultaDeSerieLote) {
        g.Clear();
        g.SetCols(4);
        // Drops back to the heading row; VerificaAnteriores then appends one row per stock record.
        g.SetRows(1);
        g.SetFixedCols(2);
        g.SetTextMatrix(0, kColLote, EsTalle ? QStringLiteral("TALLE-COLOR-SEXO") : QStringLiteral("LOTE"));
        g.SetTextMatrix(0, kColSerie, QStringLiteral("SERIE"));
        g.SetTextMatrix(0, kColStock, QStringLiteral("CANT. STOCK"));
        g.SetTextMatrix(0, kColCantidad, QStringLiteral("CANT. "));
        g.SetColAlignment(kColLote, ui::flexAlignCenterTop);
        g.SetColAlignment(kColSerie, ui::flexAlignCenterTop);
        return;
    }
    // One row per unit: Cantidad + 1 rounded half to even.
    g.SetRows(std::max(1, static_cast<int>(std::nearbyint(Cantidad + 1))));
    if (EsSerie) g.SetTextMatrix(0, 1, QStringLiteral("Número de Serie"));
    // Column 0 has no use in entry mode and is hidden, which leaves column 1 as the one typed in
    // and read back by ArmaLista.
    g.SetColWidth(0, 0);
}

// Restores what the line held before. Entry mode writes the earlier items down column 1; stock
// mode loads the deposit's rows, appends earlier lots that are gone from it, and then puts the
// earlier quantities back.
void FrmCargaLotesySeries::VerificaAnteriores() {
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    if (!EsConsultaDeSerieLote) {
        // An accept in entry mode fills one of the two lists and clears the other, so after such
        // an accept the joined text is simply the filled one.
        QString texto = SeriesAnteriores + LotesAnteriores;
        if (util.QuitaCaracteres(texto, QStringLiteral("|")).trimmed().isEmpty()) return;
        texto = texto.trimmed();
        if (texto.startsWith(QLatin1Char('|'))) texto.remove(0, 1);
        // A second bar appears when one list is a bare "|": "|" joined to "|L-1|" gives "||L-1|",
        // which must become "L-1|" for L-1 to land on row 1.
        if (texto.startsWith(QLatin1Char('|'))) texto.remove(0, 1);
        int fila = 1;
        // Stops at the last row of the grid, so a quantity lowered since the last accept cuts the
        // list: "S-1|S-2|" with one unit restores S-1 alone.
        while (!texto.trimmed().isEmpty() && fila < g.Rows()) {
            const int fin = texto.indexOf(QLatin1Char('|'));
            if (fin < 0) break;
            g.SetTextMatrix(fila++, 1, texto.left(fin));
            texto = texto.mid(fin + 1);
        }
        return;
    }
    // The order by lot and serial sets the row order of the grid, and with it the order in which a
    // top-down fill uses up the lots.
    QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") +
                        ModGlobal::LiteralSQL(util.Rellena(Articulo, 25)) + QStringLiteral(" AND IDDEPOSITO = ") +
                        ModGlobal::LiteralSQL(Deposito) +
                        QStringLiteral(" AND CANTIDAD > 0 ORDER BY NROLOTE, NROSERIE");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() != ado::adStateOpen) return;
    bool leyo = false;
    while (!rs.EOF_()) {
        leyo = true;
        const QString lote = util.TextoCampo(rs.Fields(QStringLiteral("NroLote")).Value).trimmed();
        const QString serie = util.TextoCampo(rs.Fields(QStringLiteral("NroSerie")).Value).trimmed();
        const int fila = g.Rows();
        g.SetRows(fila + 1);
        if (EsSerie) {
            g.SetTextMatrix(fila, kColSerie, serie);
        } else {
            g.SetTextMatrix(fila, kColLote, lote);
            g.SetTextMatrix(fila, kColSerie, serie);
            g.SetTextMatrix(fila, kColStock, util.TextoCampo(rs.Fields(QStringLiteral("Cantidad")).Value));
        }
        rs.MoveNext();
    }
    ModGlobal::gDB->CierraRecordset(rs);
    // Taken before rows are appended, so the search below looks through the rows read from stock
    // and not through those added by this loop.
    const int filasLeidas = g.Rows();
    // Earlier items that the stock no longer holds come back with stock 0.
    QStringList anteriores;
    CmnCptesStock::DescomponeSerieLote(Lotes, anteriores);
    // DescomponeSerieLote closes its result with one empty element, hence the bound that leaves
    // the last one out.
    for (int i = 0; i + 1 < anteriores.size(); ++i) {
        const QString item = anteriores.at(i);
        // A separator alone is what ArmaLista writes for the closing blank row of an earlier
        // accept; it names no lot and must not come back as a row.
        if (item == QString(kSep)) continue;
        bool esta = false;
        for (int f = 1; f < filasLeidas && !esta; ++f) esta = Clave(f).compare(item, Qt::CaseInsensitive) == 0;
        if (esta) continue;
        const int fila = g.Rows();
        g.SetRows(fila + 1);
        g.SetTextMatrix(fila, kColLote, QString(item).remove(kSep));
        g.SetTextMatrix(fila, kColStock, QStringLiteral("0"));
        g.SetTextMatrix(fila, kColCantidad, QStringLiteral("0"));
    }
    if (!leyo) return;
    g.SetRows(g.Rows() + 1);   // the closing blank row
    if (Lotes.isEmpty()) return;
    for (int f = 1; f < g.Rows(); ++f) {
        // Lotes and Series are parallel here, Series holding quantities. With Lotes
        // "|L-77ÿ|L-78ÿS-5|" and Series "|2|1|", the row L-78 / S-5 is item 2 and gets 1. A row
        // missing from the list gives position 3, past the end, where ExtraeSerieLote returns the
        // empty text.
        const int posicion = CmnCptesStock::Busca_Lotes_Series(Lotes, Clave(f));
        if (posicion != 0)
            g.SetTextMatrix(f, kColCantidad, Texto(Numero(CmnCptesStock::ExtraeSerieLote(Series, posicion).trimmed())));
    }
}

// Lowers the stock shown by what other lines already take, then spreads the line quantity if the
// line had no list of its own.
void FrmCargaLotesySeries::VerificaExistenciasEnGrilla() {
    if (!EsConsultaDeSerieLote) return;
    ui::GridModel& g = *MSFlexGrid1;
    if (!LotesExistentes.isEmpty()) {
        QStringList lotes, cantidades;
        CmnCptesStock::DescomponeSerieLote(LotesExistentes, lotes);
        CmnCptesStock::DescomponeSerieLote(SeriesExistentes, cantidades);
        // The two lists run in parallel: item k of one is the quantity of item k of the other. A
        // lot listed twice is discounted twice, so 10 in stock with items of 4 and 3 leaves 3.
        for (int k = 0; k + 1 < lotes.size(); ++k) {
            for (int f = 1; f < g.Rows(); ++f) {
                if ((g.TextMatrix(f, kColLote).trimmed() + kSep).compare(lotes.at(k), Qt::CaseInsensitive) != 0) continue;
                g.SetTextMatrix(f, kColStock, Texto(Numero(g.TextMatrix(f, kColStock)) - Numero(cantidades.value(k))));
                break;
            }
        }
    }
    // A line that already had lots keeps the quantities VerificaAnteriores restored; spreading
    // again would overwrite the operator's choice.
    if (Lotes.isEmpty()) {
        for (int f = 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
        DistribuyeCantidad();
    }
}

void FrmCargaLotesySeries::DistribuyeCantidad() { Reparte(Cantidad, kColCantidad, kColStock); }

// Fills from the top down, taking from each row its stock or the rest, whichever is less: 7
// against stocks of 5 and 4 gives 5 and 2. A row whose stock reads as 0 takes the whole rest. Rows
// after the quantity runs out are not touched.
void FrmCargaLotesySeries::CompletaCantidades() {
    ui::GridModel& g = *MSFlexGrid1;
    double resto = Cantidad;
    for (int f = 1; f < g.Rows() && resto > 0; ++f) {
        const double stock = Numero(g.TextMatrix(f, kColStock));
        const double tomado = stock == 0 ? resto : std::min(stock, resto);
        g.SetTextMatrix(f, kColCantidad, Texto(tomado));
        resto -= tomado;
    }
}

// Copies row 1 into the blank cells of column 1 and leaves typed ones alone: "S-1", "", "S-3"
// becomes "S-1", "S-1", "S-3". When row 1 is blank too, the blanks stay.
void FrmCargaLotesySeries::CompletaTodoIgual() {
    ui::GridModel& g = *MSFlexGrid1;
    if (g.Rows() < 2) return;
    const QString primero = g.TextMatrix(1, 1).trimmed();
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, 1).trimmed().isEmpty()) g.SetTextMatrix(f, 1, primero);
}

// ---- editing ----

void FrmCargaLotesySeries::Text_Propiedades(ui::TextBox* Texto, int col) {
    // The text box is set up again for the cell being opened, so nothing from the previous cell
    // lingers. The data field is what CampoValida later reads to choose its rule.
    Texto->SetDataField(QString());
    Texto->SetMaxLength(25);
    Texto->SetTag(QString());
    if (EsConsultaDeSerieLote && (col == kColStock || col == kColCantidad)) {
        Texto->SetDataField(QStringLiteral("Cantidad"));
        Texto->SetMaxLength(0);
    }
}

void FrmCargaLotesySeries::MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *MsFlexGrid;
    // Without a data row there is no cell to edit.
    if (g.Rows() <= g.FixedRows()) return;
    Text_Propiedades(Edt, g.Col());
    if (EsConsultaDeSerieLote && g.Col() == kColStock) return;   // the stock is never edited
    AbreEditor(Edt, KeyAscii);
}

void FrmCargaLotesySeries::EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int) {
    ui::GridModel& g = *MsFlexGrid;
    // The column at which Enter goes down a row. The tests below run in order and the last match
    // wins, so a grid of two columns ends at column 1 whatever the flags say.
    int ultima = 0;
    if (g.objectName().trimmed().compare(QLatin1String("msflexgrid1"), Qt::CaseInsensitive) == 0) {
        ultima = 2;
        if (EsSerieYLote) ultima = 3;
        if (EsConsultaDeSerieLote) ultima = 3;
        if (EsSerie) ultima = 2;
        if (g.Cols() == 2) ultima = 1;
    }
    // Row first, then column; a value the grid refuses is skipped.
    const auto mueve = [&](int fila, int col) {
        if (fila < g.Rows() && fila != g.Row()) g.SetRow(fila);
        if (col < g.Cols() && col != g.Col()) g.SetCol(col);
    };
    // Closes the edit and lets pending events run. The callers read the current row and column
    // after this, since handling those events can change them.
    const auto confirma = [&] {
        DevuelveEditor();
        VistaGrid1->setFocus();
        QCoreApplication::processEvents();
    };
    switch (KeyCode) {
    case ui::vbKeyReturn: {
        confirma();
        int fila = g.Row(), col = g.Col();
        // On the last row there is nowhere to go down to, so Enter stays on that row and just the
        // column is set again.
        if (col == ultima) {
            if (fila != g.Rows() - 1) ++fila; else col = 1;
            if (EsSerieYLote) col = 2;
            if (EsConsultaDeSerieLote) col = kColCantidad;
        } else {
            if (EsSerieYLote && col != g.Cols() - 1) ++col;
            if (EsConsultaDeSerieLote) col = kColCantidad;
        }
        mueve(fila, col);
        break;
    }
    // Escape skips confirma, so the typed text is not handed back through DevuelveEditor.
    case ui::vbKeyEscape:
        Edt->hide();
        VistaGrid1->setFocus();
        break;
    case ui::vbKeyUp:
        confirma();
        if (g.Row() > g.FixedRows()) mueve(g.Row() - 1, g.Col());
        break;
    case ui::vbKeyDown:
        confirma();
        if (g.Row() != g.Rows() - 1) mueve(g.Row() + 1, g.Col());
        break;
    default: break;
    }
    g.ShowCell(g.Row(), g.Col());
}

// Checks the editor's text by the kind of cell. Quantities must be whole, not negative and, for
// lots without serials, within the stock shown; other text is accepted, and on row 1 it also fills
// the blank rows below.
void FrmCargaLotesySeries::CampoValida(ui::TextBox* Texto) {
    mValidacion = false;
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    const QString texto = Texto->Text().trimmed();
    const QString campo = Texto->DataField().trimmed();
    const auto rechaza = [&](const QString& mensaje) { Rechaza(mensaje); };
    if (campo.compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) == 0) {
        if (!EsConsultaDeSerieLote) return;
        const double valor = util.TextoADouble(texto);
        if (valor < 0) return rechaza(QStringLiteral("La Cantidad no puede ser Menor a Cero"));
        if (valor != std::nearbyint(valor)) return rechaza(QStringLiteral("No Puede Informase Cantidades que no Sean Enteras"));
        // A row without a lot, such as the closing blank one, has no stock to be measured against
        // and skips this limit. The comparison is made at four decimals: 5 against a stock of 4 is
        // refused, 4 against 4 passes.
        if (EsLote && !EsSerie && !g.TextMatrix(g.Row(), kColLote).isEmpty() &&
            vb::Currency::FromDouble(valor) > util.TextoACurrency(g.TextMatrix(g.Row(), kColStock)))
            return rechaza(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
        return;
    }
    if (g.Row() == 1) {
        // CompletaTodoIgual reads row 1 from the grid and not from the editor, so the text must be
        // stored first.
        g.SetTextMatrix(1, g.Col(), texto);
        CompletaTodoIgual();
    }
}

double FrmCargaLotesySeries::SumaFilas(int MenosCual) { return SumaColumna(EsConsultaDeSerieLote ? kColCantidad : 1, MenosCual); }

bool FrmCargaLotesySeries::ValidaCantidadCantidadPedida() {
    // Compared at four decimals: an exact comparison of doubles refuses 0,1 + 0,2 against 0,3.
    return vb::Currency::FromDouble(SumaFilas(-1)) == vb::Currency::FromDouble(Cantidad);
}

// Works from the row below the current one, in the current column, and overwrites cells that
// already hold a value, unlike CompletaTodoIgual.
void FrmCargaLotesySeries::Toolbar1_ButtonClick(int Index) {
    ui::GridModel& g = *MSFlexGrid1;
    const QString texto = g.Text().trimmed();
    for (int f = g.Row() + 1; f < g.Rows(); ++f) g.SetTextMatrix(f, g.Col(), Index == 1 ? texto : QString());
}

// ---- accept and cancel ----

QString FrmCargaLotesySeries::Clave(int Fila) const {
    // Lot "L-77" with serial "S-5" gives "L-77ÿS-5"; without a serial it gives "L-77ÿ", and a
    // blank row gives the separator alone.
    return MSFlexGrid1->TextMatrix(Fila, kColLote).trimmed() + kSep + MSFlexGrid1->TextMatrix(Fila, kColSerie).trimmed();
}

// Writes one item per data row, including rows with quantity 0, so lists built from the same grid
// stay parallel and item n of each is row n.
QString FrmCargaLotesySeries::ArmaLista(int Columna, bool PorClave) const {
    const ui::GridModel& g = *MSFlexGrid1;
    QString lista = QStringLiteral("|");
    for (int f = 1; f < g.Rows(); ++f) {
        QString valor = PorClave ? Clave(f) : g.TextMatrix(f, Columna).trimmed();
        // An empty cell becomes "-" so that its row keeps a place in the list: "5", "", "2" gives
        // "|5|-|2|".
        if (valor.trimmed().isEmpty()) valor = QStringLiteral("-");
        lista += valor + QLatin1Char('|');
    }
    // Since blanks were replaced by "-", this is reached with nothing but bars only when the grid
    // has no data rows; the list is then the empty text instead of "|".
    if (UtilTexto().QuitaCaracteres(lista, QStringLiteral("|")).trimmed().isEmpty()) return QString();
    return lista;
}

void FrmCargaLotesySeries::CmdAceptar_Click() {
    // An edit still open ends as Enter would, so the typed value counts (or its refusal stops).
    if (!TerminaEdicion()) return;
    ui::GridModel& g = *MSFlexGrid1;
    if (EsConsultaDeSerieLote) {
        // AjustaTotal is asked only when the total differs from the line quantity. If it refuses,
        // the method ends before Lotes and Series change.
        if (!ValidaCantidadCantidadPedida() &&
            !AjustaTotal(SumaFilas(-1), Cantidad, MostrarForm, QStringLiteral("El Stock es Menor a la cantidad solicitada ")))
            return;
        // Both lists come from the same rows in the same order, which is what lets
        // VerificaAnteriores pair them when the line is opened again.
        Lotes = ArmaLista(kColLote, true);
        Series = ArmaLista(kColCantidad, false);
    } else {
        // Runs before the format check, so a blank row is tested with the value it inherits from
        // row 1.
        CompletaTodoIgual();
        if (EsSerie && mAsterisco) {
            for (int f = 1; f < g.Rows(); ++f) {
                const QString t = g.TextMatrix(f, 1).trimmed();
                // With the setting on, "S-1*5" passes and "S-1" is refused. Blank cells are let
                // through; after the fill above they remain only if row 1 is blank.
                if (t.isEmpty() || t.contains(QLatin1Char('*'))) continue;
                ui::MsgBox(QStringLiteral("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n") +
                               QStringLiteral("Verifique la configuracion del sistema - Stock / Otros"),
                           ui::vbOKOnly);
                return;
            }
        }
        // Lots alone go to Lotes; serials, and sizes that came with both flags, go to Series. The
        // other list is emptied so that no earlier content is joined to the new one on reopening.
        if (!EsSerieYLote && EsLote) {
            Lotes = ArmaLista(1, false);
            Series.clear();
        } else {
            Series = ArmaLista(1, false);
            Lotes.clear();
        }
    }
    Termina(true);
}
