// The orders toolbar TBPedidos and F6: the insertion of articles by filters or replenishment, and
// the lines of the order-taking sheets chosen in the load-filter dialog, entered through the
// shared walk all or nothing, the local suppliers' articles left out and named.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "documents/FrmFiltrosCarga.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"
#include "voucher/menus/ImportacionLineas.h"
#include "voucher/menus/InstantaneaGrillaArticulos.h"
#include <QLabel>
#include <QTabWidget>

namespace A = ColArticulos;

// Stores 1 in the shared button field and runs the toolbar handler with it, so the menu does
// whatever the first toolbar button's object name selects, by the same path as a click.
void FrmMvVentas::MnuInsertar_Click() {
    mBotonPedidos = 1;
    TBPedidos_ButtonClick(mBotonPedidos);
}

void FrmMvVentas::TBPedidos_ButtonClick(int Index) {
    // The index counts from 1 while the vector counts from 0: index 1 reads element 0, and 0 or a
    // value above the size does nothing.
    if (Index < 1 || Index > static_cast<int>(BotonesPedidos.size())) return;
    const QString clave = BotonesPedidos[static_cast<size_t>(Index - 1)]->objectName();
    // Each statement goes on past an error of the one before.
    vb::RunIgnoringErrors({
        [&] { SSTab1->setCurrentIndex(1); },
        [&] {
            // This return leaves only its own step, so the next one still compares the name with
            // "TomaPedido". The names, not the positions, decide the action, and letter case does
            // not matter.
            if (clave.compare(QLatin1String("Reposicion"), Qt::CaseInsensitive) != 0) return;
            mCargaCancelada = false;
            FormateaGrillaReposicion();
            InsertaArticulosFiltros();
        },
        [&] {
            if (clave.compare(QLatin1String("TomaPedido"), Qt::CaseInsensitive) == 0) EligeTomaPedidos();
        },
    });
}

void FrmMvVentas::EligeTomaPedidos() {
    FrmFiltrosCarga f(this);
    // The special filter's fields are filled in before Form_Load, so the form already has its
    // caption, view and column name when it loads.
    f.FiltroEspecial = true;
    f.lblEspecial->setText(QStringLiteral("IdForm Toma de Pedidos"));
    f.TxtEspecial->SetTag(QStringLiteral("V_MV_FORMPEDIDOS"));
    f.EspecialName = QStringLiteral("IdFormPedido");
    f.Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmFiltrosCarga"), &f, [&f] { return f.exec(); });
    const QList<qint64> numeros = f.Numeros;
    // Both a filter text and at least one sheet number are needed; otherwise the voucher stays as
    // it was.
    if (f.Where.trimmed().isEmpty() || numeros.isEmpty()) return;
    TomaPedidos(numeros);
}

// Works in phases: read the sheet rows, check them all, then change the header and enter the
// lines. True also covers having nothing to load (no numbers, or no rows found); false means the
// query did not open, a row names an unknown article, or the shared walk refused the lines.
bool FrmMvVentas::TomaPedidos(const QList<qint64>& Numeros) {
    if (Numeros.isEmpty()) return true;
    QStringList lista;
    for (qint64 n : Numeros) lista << QString::number(n);
    // The list is built from 64-bit integers, so it holds only numbers and commas: 12 and 15 give
    // "in (12,15)".
    QString sql = QStringLiteral("SELECT * FROM V_MV_FORMPEDIDOS ") + QStringLiteral(" where IdFormPedido in (") +
                  lista.join(QLatin1Char(',')) + QStringLiteral(") ");
    DB_Dll& db = *ModGlobal::gDB;
    const UtilTexto util;
    struct Fila {
        int numero;
        QString articulo;
        QString cantidad;
    };
    // The rows are copied to memory so the recordset can be closed before the lookups made for
    // each row.
    std::vector<Fila> filas;
    QString deposito, listaPrecios;
    {
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateClosed) return false;
        if (rs.EOF_()) {
            db.CierraRecordset(rs);
            return true;
        }
        // The deposit and price list come from the first row returned and serve the whole load,
        // even when several sheets were chosen.
        deposito = util.TextoCampo(rs.Fields(QStringLiteral("depositolocal")).Value).trimmed();
        listaPrecios = util.TextoCampo(rs.Fields(QStringLiteral("IdLista")).Value).trimmed();
        // The number counts every row read, including those skipped later: if row 2 has quantity
        // 0, an error in the next row is still reported as row 3.
        for (int n = 1; !rs.EOF_(); ++n, rs.MoveNext())
            filas.push_back({n, util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value).trimmed(),
                             util.TextoCampo(rs.Fields(QStringLiteral("Cantidad")).Value)});
        db.CierraRecordset(rs);
    }
    // Every row checked before the voucher changes: the rows to load, those left out.
    std::vector<voucher::LineaConError> errores;
    std::vector<voucher::LineaAEntrar> lineas;
    QStringList locales;
    for (const Fila& f : filas) {
        const vb::Currency cantidad = util.TextoACurrency(f.cantidad);
        // Rows with a zero or negative quantity drop out before the article check, so an unknown
        // article on such a row does not stop the load.
        if (cantidad <= vb::Currency()) continue;
        if (!db.ExisteEnTabla(QStringLiteral("v_ma_articulos"), util.Rellena(f.articulo, 25), QStringLiteral("idarticulo"))) {
            errores.push_back({f.numero, voucher::MotivoArticuloInexistente(f.articulo)});
            continue;
        }
        const QString proveedor = db.DatosTabla(QStringLiteral("v_ma_articulos"), util.Rellena(f.articulo, 25),
                                                QStringLiteral("cuentaproveedor"), QStringLiteral("idarticulo"));
        // The flag is reached in two steps, article to supplier account and account to flag. An
        // article without a supplier account skips the test and is loaded.
        if (!proveedor.trimmed().isEmpty()) {
            const QString local = db.DatosTabla(QStringLiteral("ma_cuentasadic"), proveedor.trimmed(),
                                                QStringLiteral("ProveedorLocal"), QStringLiteral("codigo"));
            // A flag that is empty, missing or unrecognised counts as local.
            if (ModGlobal::ValorBooleano(local.trimmed(), vb::Variant(true))) {
                // A local supplier's article is not an error: the other rows still load, and its
                // code is kept for the closing notice, once per row.
                locales << f.articulo;
                continue;
            }
        }
        const QString texto = f.cantidad;
        // The quantity is given as a function of the grid row because both units are read from
        // that row's cells, which must be filled before it runs. The text is captured by copy, so
        // it outlives this loop pass.
        lineas.push_back({f.numero, f.articulo, [this, texto](int fila) {
                              ui::GridModel& g = *MSFlexGrid2;
                              const QString ud = g.TextMatrix(fila, A::IdUnidad).trimmed();
                              QString base = g.TextMatrix(fila, A::IdUnidadBase).trimmed();
                              // With equal units the sheet's text goes in unchanged, without a
                              // trip through a double.
                              if (ud.compare(base, Qt::CaseInsensitive) == 0) return texto;
                              // The sheet counts in the article's base unit; the line takes its own.
                              const double convertida = Stock::ConvierteCantidadUnidad(
                                  g.TextMatrix(fila, A::IdArticulo).trimmed(), base, UtilTexto().TextoADouble(texto), ud);
                              return vb::CStr(vb::Variant(convertida));
                          }});
    }
    // One bad row stops the whole import here, while the grid and header are still untouched, so
    // there is nothing to undo.
    if (!errores.empty()) {
        ui::MsgBox(voucher::MensajeLineasConError(errores), ui::vbExclamation, QStringLiteral("Importación de artículos"));
        return false;
    }
    ui::TextBox* cajaDeposito = Campo(QStringLiteral("iddeposito"));
    ui::TextBox* cajaLista = Campo(QStringLiteral("idlista"));
    // Taken before the two boxes below are written, so it holds the voucher's earlier deposit and
    // list; taken after them, it would hold the sheet's values.
    const voucher::InstantaneaGrillaArticulos antes(*MSFlexGrid2, {cajaDeposito, cajaLista});
    // Only the texts change: the header validation does not run for them.
    if (cajaDeposito) cajaDeposito->SetText(deposito);
    if (cajaLista) cajaLista->SetText(listaPrecios);
    if (!EntraLineasTodoONada(lineas, QStringLiteral("Importando artículos"), antes)) return false;
    // Reached only once the walk has succeeded, so a refused import does not show this notice. It
    // also appears when every row was left out as local and no line was entered.
    if (!locales.isEmpty()) {
        const QString texto = locales.size() == 1
                                  ? QStringLiteral("No se cargó 1 artículo de un proveedor local o sin ese dato en la "
                                                   "cuenta del proveedor: %1.")
                                        .arg(locales.front())
                                  : QStringLiteral("No se cargaron %1 artículos de proveedores locales o sin ese dato en "
                                                   "la cuenta del proveedor: %2.")
                                        .arg(locales.size())
                                        .arg(locales.join(QStringLiteral(", ")));
        ui::MsgBox(texto, ui::vbInformation, QStringLiteral("Toma de pedidos"));
    }
    return true;
}
