// Articles inserted in one run: the option menu, the load-filter road (with the family proposal,
// which in a deposit with stock limits evaluates what to reorder), the run over the rows with its
// progress window and cancel, the insertion of one article through the field validator, and the
// closing count. The replenishment road and the evaluation are in FrmMvVentas_Reposicion.cpp.
#include "voucher/FrmMvVentas.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmFiltroReposicion.h"
#include "documents/FrmFiltrosCarga.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucher/menus/CargaFiltros.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

namespace A = ColArticulos;

namespace voucher {

// Builds the query for what is below its reorder level, in four forms: with or without deposit
// limits, and with or without a price list. Each form ends inside its WHERE and with a space, so
// callers can append further " and " conditions.
QString SentenciaFamiliasReposicion(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites) {
    // LiteralSQL has to supply the quotes as well, because the statements below put none around
    // these values.
    const QString dep = ModGlobal::LiteralSQL(deposito);
    const QString lis = ModGlobal::LiteralSQL(lista);
    const QString tip = ModGlobal::LiteralSQL(tipo);
    // With limits, the level is the MINIMO that the view gives for the deposit. The comparison is
    // strict, so a stock equal to the minimum is not listed.
    if (conLimites) {
        if (lista.trimmed().isEmpty())
            return QStringLiteral("SELECT * FROM STK_MA_ARTICULOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + dep +
                   QStringLiteral(" AND (STOCK < MINIMO) ");
        return QStringLiteral("SELECT * FROM STK_MA_PRECIOS_DEPOSITOS_MM WHERE IDDEPOSITO = ") + dep +
               QStringLiteral(" AND (STOCK < MINIMO) AND IDLISTA = ") + lis + QStringLiteral(" AND TIPOLISTA = ") + tip +
               QStringLiteral(" ");
    }
    // Without limits, the level is the article's own PUNTOPEDIDO, and stock rows with a blank
    // deposit count too. The sum above 0 leaves out articles with neither point set. With a point
    // of 5 and a maximum of 20, a stock of 3 is listed and a stock of 5 is not.
    if (lista.trimmed().isEmpty())
        return QStringLiteral(
                   " SELECT V_MA_ARTICULOS.IDARTICULO,V_MA_ARTICULOS.idfamilia,V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS."
                   "IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS.COSTO,V_MA_ARTICULOS."
                   "PUNTOMAXIMO, Stk_ma_articulos.sTOCK AS Stock  FROM V_MA_ARTICULOS INNER JOIN STK_MA_ARTICULOS ON "
                   "V_MA_ARTICULOS.IDARTICULO = STK_MA_ARTICULOS.IDARTICULO  WHERE  (Stk_ma_articulos.Deposito  = ") +
               dep +
               QStringLiteral(" OR Stk_ma_articulos.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS."
                              "PUNTOMAXIMO) > 0 AND (STK_MA_ARTICULOS.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO )  ");
    // Same conditions as the form above, but the stock rows are first narrowed to articles that
    // have a price in the given list and list type.
    return QStringLiteral(" SELECT V_MA_ARTICULOS.IDARTICULO, V_MA_ARTICULOS.idfamilia ,V_MA_ARTICULOS.DESCRIPCION,"
                          "V_MA_ARTICULOS.IDUNIDAD,V_MA_ARTICULOS.CUENTAPROVEEDOR,V_MA_ARTICULOS.PUNTOPEDIDO,V_MA_ARTICULOS."
                          "COSTO,V_MA_ARTICULOS.PUNTOMAXIMO, Stk.sTOCK AS Stock  FROM V_MA_ARTICULOS INNER JOIN  (SELECT "
                          "STK_MA_ARTICULOS.* FROM STK_MA_ARTICULOS INNER JOIN V_MA_PRECIOS ON STK_MA_ARTICULOS.IDARTICULO "
                          "= V_MA_PRECIOS.IDARTICULO WHERE V_MA_PRECIOS.TIPOLISTA = ") +
           tip + QStringLiteral(" AND V_MA_PRECIOS.IDLISTA = ") + lis +
           QStringLiteral(") AS STK ON V_MA_ARTICULOS.IDARTICULO = STK.IDARTICULO   WHERE  (Stk.Deposito  = ") + dep +
           QStringLiteral(" OR Stk.Deposito = '') AND (V_MA_ARTICULOS.PUNTOPEDIDO+V_MA_ARTICULOS.PUNTOMAXIMO) > 0 AND "
                          "(STK.STOCK < V_MA_ARTICULOS.PUNTOPEDIDO ) ");
}

// Builds the statement that RecorreCorrida goes through: the source is chosen first, then the
// operator's filters are added, then the order by family and article.
QString SentenciaCargaFiltros(const QString& deposito, const QString& lista, const QString& tipo, bool conLimites,
                              bool evalua, const QString& clausulaFamilia, const FiltrosCarga& filtros) {
    QString sql;
    // Remembers that the price view was chosen, because the filter on the category needs a
    // different column name there.
    bool precios = false;
    if (conLimites && evalua) {
        sql = SentenciaFamiliasReposicion(deposito, lista, tipo, true) + clausulaFamilia;
    } else if (conLimites && !lista.trimmed().isEmpty()) {
        // The family clause is not used on this road. CargaPorFiltros only fills it after the
        // family proposal, and with limits that proposal also sets evalua, which takes the branch
        // above.
        sql = QStringLiteral("SELECT * FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = ") + ModGlobal::LiteralSQL(lista) +
              QStringLiteral(" AND TIPOLISTA = ") + ModGlobal::LiteralSQL(tipo) + QStringLiteral(" ");
        precios = true;
    } else {
        // Reached without limits, whether or not there is a list, and with limits when the list is
        // blank. Suspended articles are left out, and the family clause is added only without
        // limits.
        sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ") + (conLimites ? QString() : clausulaFamilia);
    }
    const QString condicion = CondicionFiltrosCarga(filtros, precios ? QStringLiteral("RUBRO") : QStringLiteral("IdRubro"));
    // The check avoids a dangling "and" before ORDER BY when no filter was given.
    if (!condicion.isEmpty()) sql += QStringLiteral(" and ") + condicion;
    // Without limits the source is V_MA_ARTICULOS in every case, so its name can qualify the
    // columns. With limits the source varies, and the names must stay bare.
    sql += conLimites ? QStringLiteral(" ORDER BY IDFAMILIA,IDARTICULO")
                      : QStringLiteral(" ORDER BY V_MA_ARTICULOS.IdFamilia,V_MA_ARTICULOS.IdArticulo");
    return sql;
}

// Matches by prefix, so family "01" also brings "0101" and "0102". The leading " and " means it
// can only follow a statement that already has a WHERE.
QString ClausulaFamilia(const QString& familia) {
    return QStringLiteral(" and IDFAMILIA like ") + ModGlobal::LiteralSQL(familia.trimmed() + QLatin1Char('%'));
}

QString MensajeArticulosEncontrados(int32_t encontrados) {
    if (encontrados == 0) return QStringLiteral("No se han encontrado artículos que necesiten reposición.");
    return QStringLiteral("Se encontraron ") + QString::number(encontrados) +
           (encontrados == 1 ? QStringLiteral(" artículo que necesita reposición.")
                             : QStringLiteral(" artículos que necesitan reposición."));
}

}  // namespace voucher

namespace {

// These texts are both what the menu shows and what the answer is compared with, so a change of
// wording must be made here and not in the menu call.
const QString kOpcionFiltros = QStringLiteral("UTILIZAR FILTROS PARA INSERTAR ARTICULOS");
const QString kOpcionReposicion = QStringLiteral("UTILIZAR REPOSICION AUTOMATICA SEGUN VENTA DIA ANTERIOR");

}  // namespace

void FrmMvVentas::InsertaArticulosFiltros() {
    // The setting only changes which option is listed first; both are offered either way.
    QVariantList opciones = mNPReposicionFiltro ? QVariantList{kOpcionFiltros, kOpcionReposicion}
                                                : QVariantList{kOpcionReposicion, kOpcionFiltros};
    const QString respuesta = gConsulta().MenuOpciones(QStringLiteral("SELECCIONE UNA OPCION"), opciones);
    if (respuesta.compare(kOpcionFiltros, Qt::CaseInsensitive) == 0) CargaPorFiltros();
    else CargaReposicion();
}

// Gathers from the voucher header what both the statement and the evaluation need, so the run
// works on values taken once at the start.
voucher::CorridaCarga FrmMvVentas::PreparaCorrida() {
    voucher::CorridaCarga c;
    const UtilTexto util;
    // Brings the article page to the front, since the lines are inserted into its grid.
    SSTab1->setCurrentIndex(1);
    c.fechaTexto = TextoEncabezado(QStringLiteral("FECHA"));
    c.deposito = util.Rellena(TextoEncabezado(QStringLiteral("IDDEPOSITO")), 4);
    const QString lista = TextoEncabezado(QStringLiteral("IDLISTA"));
    // A blank list stays empty and is not padded, because the statement builders take a blank list
    // to mean that there is none.
    c.lista = lista.trimmed().isEmpty() ? QString() : util.Rellena(lista, 4);
    c.tipo = mTipoLista;
    // A deposit has limits when it appears in V_TA_DEPOSITO_MM. This one answer decides the source
    // of the articles and whether the run can evaluate.
    c.conLimites = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_TA_DEPOSITO_MM"), c.deposito, QStringLiteral("IDDEPOSITO"));
    return c;
}

// Turns the header's date text into a date, testing it first so that a bad text ends in a message
// and not in a conversion error. On false, c.fecha has not been touched and the caller must give
// up the run.
bool FrmMvVentas::FechaCorrida(voucher::CorridaCarga& c) {
    const QDate fecha = vb::IsDate(vb::Variant(c.fechaTexto.trimmed())) ? vb::CDate(vb::Variant(c.fechaTexto.trimmed())).date()
                                                                        : QDate();
    if (!fecha.isValid()) {
        ui::MsgBox(QStringLiteral("La fecha del comprobante no es válida."), ui::vbExclamation,
                   QStringLiteral("Aviso al Usuario"));
        return false;
    }
    c.fecha = fecha;
    return true;
}

// Filters first, then the optional family proposal, then the statement and the run. Leaving either
// dialog without accepting ends it before any article is inserted.
void FrmMvVentas::CargaPorFiltros() {
    voucher::CorridaCarga c = PreparaCorrida();
    FiltrosCarga filtros;
    bool proponer = false;
    {
        // The block destroys the filter window before the next dialog opens, so its answers are
        // copied out first.
        FrmFiltrosCarga f(this);
        f.SinComodato = !(mModoComodato || mDevolucionComodato);
        // Goes in as true and is read back after the dialog as the operator's choice to have
        // families proposed.
        f.FiltrosFamilias = true;
        f.Form_Load();
        ui::Op().ShowModal(QStringLiteral("FrmFiltrosCarga"), &f, [&f] { return f.exec(); });
        if (f.Cancelar) return;
        filtros = f.Filtros;
        proponer = f.FiltrosFamilias;
    }
    QString clausula;
    if (proponer) {
        // Created on first use and then kept, so what it shows has to be set again on every run.
        if (!mFrmFiltroReposicion) mFrmFiltroReposicion = new FrmFiltroReposicion(this);
        FrmFiltroReposicion& d = *mFrmFiltroReposicion;
        d.sql = voucher::SentenciaFamiliasReposicion(c.deposito, c.lista, c.tipo, c.conLimites);
        d.sIndex = mUltimaFamiliaRepuesta;
        // The kept dialog may still hold the acceptance of an earlier run, which would pass for an
        // answer to this one.
        d.OK = false;
        d.CargarFamilias();
        ui::Op().ShowModal(QStringLiteral("FrmFiltroReposicion"), &d, [&d] { return d.exec(); });
        // With limits the family position is remembered even if the dialog is cancelled; without
        // limits, only once it is accepted.
        if (c.conLimites) mUltimaFamiliaRepuesta = d.sIndex;
        if (!d.OK) return;
        mUltimaFamiliaRepuesta = d.sIndex;
        // With all families chosen the clause stays empty and the statement is not narrowed.
        if (!d.ReponerTodas) clausula = voucher::ClausulaFamilia(d.FamiliaSeleccionada);
        c.evalua = c.conLimites;
        // The date is required only when the run evaluates, so a plain insertion goes ahead even
        // if the voucher's date is not valid.
        if (c.evalua && !FechaCorrida(c)) return;
    }
    c.sql = voucher::SentenciaCargaFiltros(c.deposito, c.lista, c.tipo, c.conLimites, c.evalua, clausula, filtros);
    RecorreCorrida(c);
}

// Opens the statement and handles one article per record, under a progress window that can cancel.
// Lines inserted before a cancel stay in the grid, and the closing count is still shown.
void FrmMvVentas::RecorreCorrida(voucher::CorridaCarga& c) {
    Dll_Display& cartel = ModGlobal::gCartel();
    DB_Dll& db = *ModGlobal::gDB;
    const UtilTexto util;
    ado::Recordset rs;
    const auto cierra = [&] {
        cartel.CartelCerrar();
        if (rs.State() != ado::adStateClosed) db.CierraRecordset(rs);
    };
    // Retry runs the step again; ignore goes on; any other answer gives it up (false).
    const auto paso = [&](const std::function<void()>& f) {
        for (;;) {
            try {
                f();
                return true;
            } catch (const vb::VbError& e) {
                // InsertaArticuloCorrida sets this flag around the validator and an exception
                // skips its reset, so it is cleared here before the error is handled.
                mCargaAutomatica = false;
                const int r = db.TratamientoErrores(e);
                if (r == vb::TrapRetry) continue;
                return r == vb::TrapIgnore;
            }
        }
    };
    // Giving up here ends the run without the closing message. Ignoring the error passes as
    // success with the recordset possibly still closed, which is why its state is tested before
    // EOF_.
    if (!paso([&] {
            // Each attempt starts from a fresh copy, so a retry does not depend on what the
            // opening did to the text.
            QString sql = c.sql;
            db.AbrirRecordset(sql, rs);
        })) {
        cierra();
        return;
    }
    if (rs.State() != ado::adStateClosed && !rs.EOF_()) {
        cartel.Ventana().setWindowModality(Qt::ApplicationModal);
        cartel.CartelInicio(QStringLiteral("Analizando Datos"), true);
        while (!rs.EOF_()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // The flag is looked at again after the events are processed, and once more after
            // CartelMostrar, which receives it and can set it.
            if (mCargaCancelada) break;
            const QString codigo = util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value).trimmed();
            QString linea2 = codigo;
            if (c.reposicion)
                linea2 += QStringLiteral("-") + util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed();
            // The progress window may have been closed since the last record, so it is started
            // again before it is written to.
            if (!cartel.VentanaCargada()) cartel.CartelInicio(QStringLiteral("Analizando Datos"), true);
            cartel.CartelMostrar(mCargaCancelada, vb::Variant(QStringLiteral("Espere un Momento Por Favor")),
                                 vb::Variant(linea2));
            if (mCargaCancelada) break;
            // The result is not used: an article given up after an error is passed over and the
            // run goes on. The count rises after the insertion, so an article whose insertion
            // threw is not counted.
            paso([&] {
                if (!c.evalua) {
                    InsertaArticuloCorrida(codigo, QStringLiteral("0"));
                    ++c.encontrados;
                } else {
                    EvaluaReposicion(c, rs);
                }
            });
            // Kept outside the step, so that a retry works on the same record and a failed article
            // cannot hold the loop in place.
            rs.MoveNext();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    cierra();
    CierraCorrida(c.encontrados);
}

// Writes the code and quantity straight into the cells and then calls the validator, without
// opening the cell editor or sending Enter as EntraLineaArticuloCon does.
void FrmMvVentas::InsertaArticuloCorrida(const QString& Codigo, const QString& Cantidad) {
    ui::GridModel& g = *MSFlexGrid2;
    if (g.Rows() <= g.FixedRows()) g.SetRows(g.FixedRows() + 1);
    // A last row holding an accepted line (typed, or entered by an import) gets a new row after it;
    // a refused one is written over.
    if (!g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty() && !mCampoConError) g.SetRows(g.Rows() + 1);
    // Read after the grid may have grown, so it points at the new row or at the refused line to be
    // written over.
    const int fila = g.Rows() - 1;
    g.SetTextMatrix(fila, A::IdArticulo, Codigo.trimmed());
    // The quantity is in place before the validation, so the validator works on a row that already
    // has both values.
    g.SetTextMatrix(fila, A::Cantidad, Cantidad);
    g.SetCurrentCell(fila, A::IdArticulo);
    mCmnCptes->TextPropiedades(*txtEdit2, A::IdArticulo);
    // CampoValida gets only the control, so the editor has to carry the field name and the code as
    // if it were open over the cell.
    txtEdit2->SetDataField(QStringLiteral("IDARTICULO"));
    txtEdit2->SetText(Codigo.trimmed());
    mCampoActual = txtEdit2;
    mCargaAutomatica = true;
    CampoValida(txtEdit2);
    mCargaAutomatica = false;
    // An accepted line leaves an empty row ready for the next article. After a refusal none is
    // added, and the next article takes the same row.
    if (!mCampoConError) g.SetRows(g.Rows() + 1);
}

// Closes a run whatever its result, and with nothing found it only refreshes the counts and says
// so.
void FrmMvVentas::CierraCorrida(int32_t Encontrados) {
    ModGlobal::gCartel().CartelCerrar();
    if (Encontrados > 0) {
        ui::GridModel& g = *MSFlexGrid2;
        // Takes away the empty row left by the last insertion, but never the only line row. With
        // one fixed row and two articles inserted the grid has 4 rows and goes back to 3.
        if (g.Rows() > g.FixedRows() + 1 && g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty())
            g.SetRows(g.Rows() - 1);
    }
    MuestraCuentaLineas();
    // The same wording closes a plain filter run, where the number is that of the articles handled
    // and no reorder level was evaluated.
    ui::MsgBox(voucher::MensajeArticulosEncontrados(Encontrados), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    if (Encontrados > 0) cmdAbrirInfoRep->setVisible(true);
}
