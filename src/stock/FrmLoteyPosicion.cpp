// The lot and position dialog: balances by position and lot from AC_SALDOSLAYOUT, the deposit
// row, the restore or the proposal of the line quantity, the availability check and the lists.
#include "stock/FrmLoteyPosicion.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Variant.h"
#include "stock/CmnCptesStock.h"
#include "stock/Stock.h"
#include <QCoreApplication>
#include <QPushButton>

namespace {

// The columns keep these places in every mode. Without lots, column 1 stays in the grid at width
// 0, so the quantity is column 4 either way.
constexpr int kColPosicion = 0;
constexpr int kColLotePosicion = 1;
constexpr int kColUnidad = 2;
constexpr int kColDisponible = 3;
constexpr int kColCantidadPosicion = 4;

}  // namespace

// The order of the three descriptions fixes the Index values 1 to 3 that Toolbar1_ButtonClick
// tests; moving one changes what its button does.
FrmLoteyPosicion::FrmLoteyPosicion(QWidget* parent)
    : FrmGrillaLotes(QStringLiteral("FrmLoteyPosicion"), QStringLiteral("Posiciones"),
                     {QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"),
                      QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"),
                      QStringLiteral("Proponer Automaticamente")},
                     QStringLiteral("&Aceptar"), parent) {}

// Loads the dialog from its public fields, so the deposit, article, unit, quantity and mode flags
// must be set before the call. The order matters: the combined flag decides the title, the columns
// and the query, and InicializaGrid clears the grid before VerificaAnteriores adds the rows.
void FrmLoteyPosicion::CargaDatos() {
    EsPosicionYLote = EsPosicion && EsLote;
    const QString dep = QStringLiteral("(Deposito: ") + Deposito + QStringLiteral(")");
    if (EsPosicionYLote)
        setWindowTitle(QStringLiteral("Posiciones y Lotes ") + dep);
    else if (EsPosicion)
        setWindowTitle(QStringLiteral("Posiciones ") + dep);
    else if (EsLote)
        setWindowTitle(QStringLiteral("Números de Lote ") + dep);
    lblArticulo->SetCaption(Capitaliza(ArticuloDescripcion));
    InicializaGrid();
    VerificaAnteriores();
    ui::GridModel& g = *MSFlexGrid1;
    // Starts on the last row's quantity. With no data rows this is the heading row, which
    // MsflexGridEdt refuses to edit.
    g.SetCurrentCell(g.Rows() - 1, kColCantidadPosicion);
    // Widths come from the texts, so this follows the loading of the rows.
    AutoAjustaColumnas();
    VistaGrid1->setFocus();
}

// Prepares headings and leaves no data rows. The lot heading is written only when lots are shown,
// since AutoAjustaColumnas would widen a column that has text and bring the hidden one back.
void FrmLoteyPosicion::InicializaGrid() {
    ui::GridModel& g = *MSFlexGrid1;
    g.Clear();
    g.SetCols(5);
    if (!EsPosicion) return;   // lot only: the design grid, without texts
    g.SetTextMatrix(0, kColPosicion, QStringLiteral("POSICION"));
    if (EsPosicionYLote) g.SetTextMatrix(0, kColLotePosicion, QStringLiteral("LOTE"));
    g.SetTextMatrix(0, kColUnidad, QStringLiteral("UNIDAD"));
    g.SetTextMatrix(0, kColDisponible, QStringLiteral("DISPONIBLE"));
    g.SetTextMatrix(0, kColCantidadPosicion, QStringLiteral("CANT."));
    // Only the heading row remains; the loaders append at Rows(), so the first data row is 1.
    g.SetRows(1);
    g.SetColAlignment(kColPosicion, ui::flexAlignCenterTop);
    g.SetColAlignment(kColLotePosicion, ui::flexAlignCenterTop);
    if (!EsPosicionYLote) g.SetColWidth(kColLotePosicion, 0);
}

// Appends one grid row per positive balance that has a position; the join with ma_posiciones
// leaves out balances whose position is null, which AgregaFilaDeposito handles. The sort by lot,
// entry order and position is also the order in which Reparte uses up the stock.
void FrmLoteyPosicion::LlenaPorPosicion(bool conLote) {
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    QString sql = (conLote ? QStringLiteral("SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.nrolote,AC_SALDOSLAYOUT.idunidadbase, ")
                           : QStringLiteral("SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.idunidadbase, ")) +
                  QStringLiteral("isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  "
                                 "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
                                 "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO=") +
                  ModGlobal::LiteralSQL(util.Rellena(Deposito, 4)) + QStringLiteral(" and ac_saldoslayout.idarticulo=") +
                  ModGlobal::LiteralSQL(util.Rellena(Articulo, 25)) +
                  QStringLiteral(" and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,"
                                 "ma_posiciones.ordeningreso,ac_saldoslayout.idposicion  ");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // When the query could not be opened, the grid simply gets no position rows.
    if (rs.State() != ado::adStateOpen) return;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const int fila = g.Rows();
        g.SetRows(fila + 1);
        g.SetTextMatrix(fila, kColPosicion, util.TextoCampo(rs.Fields(QStringLiteral("idposicion")).Value).trimmed());
        if (conLote) g.SetTextMatrix(fila, kColLotePosicion, util.TextoCampo(rs.Fields(QStringLiteral("nrolote")).Value).trimmed());
        g.SetTextMatrix(fila, kColUnidad, IUNIDAD);
        // A local copy, because the conversion takes the origin unit by reference and may write to
        // it.
        QString base = util.Rellena(util.TextoCampo(rs.Fields(QStringLiteral("idunidadbase")).Value), 4);
        const double disponible = util.TextoADouble(util.TextoCampo(rs.Fields(QStringLiteral("disponible")).Value));
        // The balance is kept in the base unit and shown in IUNIDAD, so that it can be compared
        // with the quantities typed. With a coefficient of 12 from base unit to IUNIDAD, a balance
        // of 24 shows as 2.
        g.SetTextMatrix(fila, kColDisponible, Texto(Stock::ConvierteCantidadUnidadInversa(Articulo, base, disponible, IUNIDAD)));
        // Without lots the cell stays empty, which counts as 0 in the sums and is skipped by the
        // accept.
        if (conLote) g.SetTextMatrix(fila, kColCantidadPosicion, QStringLiteral("0"));
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Runs after LlenaPorPosicion, so this row is the last one and a proposal draws on it only when
// the positions are used up. Its "DEPOSITO ..." text is just a label: other methods recognise the
// row by mFilaDeposito, never by that text.
void FrmLoteyPosicion::AgregaFilaDeposito() {
    ui::GridModel& g = *MSFlexGrid1;
    const UtilTexto util;
    QString sql = QStringLiteral("SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO=") +
                  ModGlobal::LiteralSQL(util.Rellena(Deposito, 4)) + QStringLiteral(" AND IDARTICULO=") +
                  ModGlobal::LiteralSQL(util.Rellena(Articulo, 25)) + QStringLiteral(" and idposicion is null");
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() != ado::adStateOpen) return;
    if (!rs.EOF_()) {
        mFilaDeposito = g.Rows();
        g.SetRows(mFilaDeposito + 1);
        g.SetTextMatrix(mFilaDeposito, kColPosicion, QStringLiteral("DEPOSITO ") + Deposito);
        g.SetTextMatrix(mFilaDeposito, kColDisponible, util.TextoCampo(rs.Fields(QStringLiteral("SALDO")).Value));
        g.SetTextMatrix(mFilaDeposito, kColCantidadPosicion, QStringLiteral("0"));
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

// Either proposes the line quantity over the fresh rows or, for a consultation, puts the
// quantities of the earlier lists back. In both cases the rows must be loaded first, since
// quantities are only written into existing rows.
void FrmLoteyPosicion::VerificaAnteriores() {
    ui::GridModel& g = *MSFlexGrid1;
    if (!EsConsultaDePosicionLote) {
        if (!EsPosicion) return;
        LlenaPorPosicion(EsPosicionYLote);
        AgregaFilaDeposito();
        ProponeCantidades();
        return;
    }
    QStringList posiciones, cantidades, lotes;
    CmnCptesStock::DescomponePosicionCantidadLote(PosicionesAnteriores, LotesAnteriores, posiciones, cantidades, lotes);
    LlenaPorPosicion(EsPosicionYLote);
    AgregaFilaDeposito();
    // The bound leaves out the last element; the lists that the accept builds end in a bar.
    for (int i = 0; i + 1 < posiciones.size(); ++i) {
        const QString posicion = posiciones.at(i);
        int destino = -1;
        for (int f = 1; f < g.Rows() && destino < 0; ++f) {
            // The deposit row's label is not a position code, so it must not take part in the
            // match.
            if (f == mFilaDeposito) continue;
            // With lots, the same position can appear once per lot, so both texts must agree.
            // value(i) gives an empty lot when the lot list is shorter.
            const bool igual = g.TextMatrix(f, kColPosicion).compare(posicion, Qt::CaseInsensitive) == 0 &&
                               (!EsPosicionYLote || g.TextMatrix(f, kColLotePosicion).compare(lotes.value(i), Qt::CaseInsensitive) == 0);
            if (igual) destino = f;
        }
        // Without a position the item is the deposit's; with none, it is dropped.
        if (destino < 0 && posicion.isEmpty()) destino = mFilaDeposito;
        // Row 0 is the heading and -1 means no match, so an item whose position is no longer
        // listed changes nothing.
        if (destino > 0) g.SetTextMatrix(destino, kColCantidadPosicion, cantidades.value(i));
    }
}

// Expects the quantity column at 0 or empty, because Reparte adds to it.
void FrmLoteyPosicion::ProponeCantidades() {
    ui::GridModel& g = *MSFlexGrid1;
    double resto = Cantidad1;
    // Two rows are the heading and a single data row. That row takes the whole quantity without
    // regard to what is available.
    if (g.Rows() == 2) {
        g.SetTextMatrix(1, kColCantidadPosicion, Texto(resto));
        return;
    }
    Reparte(Cantidad1, kColCantidadPosicion, kColDisponible);
}

// Copies the unit of the first data row into rows that have none, such as the deposit row; units
// already present stay.
void FrmLoteyPosicion::CompletaTodoIgual() {
    ui::GridModel& g = *MSFlexGrid1;
    if (g.Rows() < 2) return;
    const QString unidad = g.TextMatrix(1, kColUnidad).trimmed();
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, kColUnidad).trimmed().isEmpty()) g.SetTextMatrix(f, kColUnidad, unidad);
}

// The data field "Cantidad" is what switches on the number filter in TxtEdit_KeyPress and the
// check in CampoValida. The properties are reset first because one editor serves every cell.
void FrmLoteyPosicion::Text_Propiedades(ui::TextBox* Texto, int col) {
    Texto->SetDataField(QString());
    Texto->SetMaxLength(25);
    Texto->SetTag(QString());
    if (col == kColCantidadPosicion) {
        Texto->SetDataField(QStringLiteral("Cantidad"));
        Texto->SetMaxLength(0);
    }
}

void FrmLoteyPosicion::MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *MsFlexGrid;
    if (g.Rows() <= g.FixedRows() || g.Col() != kColCantidadPosicion) return;   // only the quantity is edited
    // Must come before AbreEditor, which already filters the first key by the data field.
    Text_Propiedades(Edt, g.Col());
    AbreEditor(Edt, KeyAscii);
}

// Expects a text that has passed CampoValida, except for Escape. Enter, Up and Down store it and
// then move; Escape drops it and stays on the cell.
void FrmLoteyPosicion::EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int) {
    ui::GridModel& g = *MsFlexGrid;
    // Stores the text while its cell is still current, then lets pending focus events run before
    // the caller moves the row.
    const auto confirma = [&] {
        DevuelveEditor();
        VistaGrid1->setFocus();
        QCoreApplication::processEvents();
    };
    switch (KeyCode) {
    case ui::vbKeyReturn: {
        confirma();
        // The base class names its grid MSFlexGrid1, so for it the quantity column is 4.
        const int colCantidad =
            g.objectName().trimmed().compare(QLatin1String("msflexgrid1"), Qt::CaseInsensitive) == 0 ? kColCantidadPosicion : 0;
        if (g.Col() == colCantidad) {
            // Enter walks down the quantities; on the last row it goes to Aceptar, so a further
            // key press can finish the dialog.
            if (g.Row() < g.Rows() - 1)
                g.SetRow(g.Row() + 1);
            else
                CmdAceptar->setFocus();
            if (EsPosicionYLote) g.SetCol(kColCantidadPosicion);
        } else if (EsPosicionYLote && g.Col() + 1 < g.Cols()) {
            g.SetCol(g.Col() + 1);
        }
        break;
    }
    case ui::vbKeyEscape:
        // Hidden before the grid gets the focus: the grid's GotFocus calls DevuelveEditor, which
        // would otherwise store the dropped text.
        Edt->hide();
        VistaGrid1->setFocus();
        break;
    case ui::vbKeyUp:
        confirma();
        if (g.Row() > g.FixedRows()) g.SetRow(g.Row() - 1);
        break;
    case ui::vbKeyDown:
        confirma();
        if (g.Row() < g.Rows() - 1) g.SetCurrentCell(g.Row() + 1, 0);
        break;
    default: break;
    }
    g.ShowCell(g.Row(), g.Col());
}

// Clears the flag first, since a refusal of an earlier text would otherwise still block this one.
// The limit is read from the current row: with 4 available, "4" and an empty text pass, while "5"
// and "-1" are refused.
void FrmLoteyPosicion::CampoValida(ui::TextBox* Texto) {
    mValidacion = false;
    const ui::GridModel& g = *MSFlexGrid1;
    const QString texto = Texto->Text().trimmed();
    if (Texto->DataField().trimmed().compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) != 0) return;
    QString mensaje;
    if (Numero(texto) < 0)
        mensaje = QStringLiteral("La Cantidad no puede ser Menor a Cero");
    else if (Numero(texto) > Numero(g.TextMatrix(g.Row(), kColDisponible)))
        mensaje = QStringLiteral("No hay disponible para esa posicion");
    if (!mensaje.isEmpty()) Rechaza(mensaje);
}

double FrmLoteyPosicion::SumaFilas(int MenosCual) { return SumaColumna(kColCantidadPosicion, MenosCual); }

// Rows of 0.1 and 0.2 against an asked 0.3 add up to slightly more than 0.3 as doubles, yet both
// sides become 0.3000 and match.
bool FrmLoteyPosicion::ValidaCantidadCantidadPedida() {
    // At four decimals: an exact comparison of doubles may refuse an equal total.
    return vb::Currency::FromDouble(SumaFilas(-1)) == vb::Currency::FromDouble(Cantidad1);
}

void FrmLoteyPosicion::Toolbar1_ButtonClick(int Index) {
    ui::GridModel& g = *MSFlexGrid1;
    if (Index == 3) {
        // Needed because Reparte adds to the cells; without it a second proposal would count the
        // old quantities too.
        for (int f = 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidadPosicion, QStringLiteral("0"));
        ProponeCantidades();
        g.SetCurrentCell(g.Rows() - 1, kColCantidadPosicion);
        return;
    }
    if (g.Col() != kColCantidadPosicion) return;
    const QString texto = Index == 1 ? g.Text().trimmed() : QStringLiteral("0");
    // Starts below the current row, so the cell the text was copied from is kept.
    for (int f = g.Row() + 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidadPosicion, texto);
}

// Each early return leaves the dialog open with its grid as it was typed, and the result lists are
// not touched.
void FrmLoteyPosicion::CmdAceptar_Click() {
    // An edit still open ends as Enter would, so the typed value counts (or its refusal stops).
    if (!TerminaEdicion()) return;
    const ui::GridModel& g = *MSFlexGrid1;
    // When the operator agrees to adjust, AjustaTotal changes Cantidad1 itself, so the caller
    // finds the new quantity there.
    if (!ValidaCantidadCantidadPedida() &&
        !AjustaTotal(SumaFilas(-1), Cantidad1, MostrarForm,
                     QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada ")))
        return;
    if (EsPosicion) {
        // Both lists get one piece per row taken, which keeps them parallel. A-01 with lot L1 and
        // 5, then 2 from the deposit row, give "|A-01*5|*2|" and "|L1||". With nothing taken, both
        // are "|".
        QString posiciones = QStringLiteral("|"), lotes = QStringLiteral("|");
        for (int f = 1; f < g.Rows(); ++f) {
            const QString q = g.TextMatrix(f, kColCantidadPosicion).trimmed();
            // Untaken rows are left out of both lists at once, so the pieces still match by place.
            if (q.isEmpty() || q == QLatin1String("0")) continue;
            // An empty position marks the deposit's balance; VerificaAnteriores relies on this to
            // find the row again.
            const bool deposito = f == mFilaDeposito;
            posiciones += (deposito ? QString() : g.TextMatrix(f, kColPosicion).trimmed()) + QLatin1Char('*') + q + QLatin1Char('|');
            lotes += (deposito ? QString() : g.TextMatrix(f, kColLotePosicion).trimmed()) + QLatin1Char('|');
        }
        Posiciones = posiciones;
        if (EsPosicionYLote) Lotes = lotes;
    }
    // Last, so the lists are complete when the dialog hides and the caller goes on.
    Termina(true);
}
