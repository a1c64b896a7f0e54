// What the cost-centre class asks of its window: the split proposed for an entry line (earlier
// statements, then a named distribution table, the account's table, its split per business
// unit, its own split), whether the operator must confirm it, and the statements of the grid.
#include "accounting/ClsCCosto.h"
#include "accounting/FrmConfirmaCCosto.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <vector>

namespace {

using ModGlobal::Apostrofos;

// One row of a split, whichever table it came from. The percentage stays a variant so that a null
// reaches the caller, which counts it as 0; the last three texts serve to find the table's entry
// in the combo.
struct FilaLeida {
    QString ccosto;
    vb::Variant porcentaje;
    QString codigo, nombre, concepto;
};

// The rows of a split statement, in the order read.
std::vector<FilaLeida> LeeFilas(const QString& consulta) {
    std::vector<FilaLeida> filas;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = consulta;
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    if (rs.State() != 0) {
        // Looks a column up by name, ignoring case, and gives "" when the statement has no such
        // column, so one reader serves tables with different columns. PORCENTAJE is read directly
        // below and has to exist in each of them.
        const auto texto = [&](const char* c) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                if (rs.Fields(i).Name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                    return util.TextoCampo(rs.Fields(i).Value);
            return QString();
        };
        for (; !rs.EOF_(); rs.MoveNext())
            filas.push_back({vb::Trim(texto("CCOSTO")), rs.Fields(QStringLiteral("PORCENTAJE")).Value, texto("CODIGO"),
                             texto("NOMBRE"), texto("CONCEPTO")});
    }
    db.CierraRecordset(rs);
    return filas;
}

// The first row's CC_DIST of the account, null-safe, not trimmed ("" when none).
QString TablaDeCuenta(const QString& cuenta) {
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO='") + Apostrofos(cuenta) + "'";
    db.AbrirRecordset(sql, rs);
    QString codigo;
    if (rs.State() != 0 && !rs.EOF_()) codigo = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("CC_DIST")).Value);
    db.CierraRecordset(rs);
    // A code of blanks counts as no table; any other goes back exactly as stored, since it is
    // compared with CODIGO in the next query.
    return vb::Trim(codigo).isEmpty() ? QString() : codigo;
}

// Both texts end inside an open quote: the caller appends the code through Apostrofos and then the
// closing apostrophe.
const QString kTablaDist = QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO = '");
const QString kPropia = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO  with(nolock)  WHERE CODIGO = '");

}  // namespace

void FrmConfirmaCCosto::PoneEtiquetas(const QString& Cuenta, vb::Currency Importe) {
    lblCuenta->SetCaption(Cuenta + " " +
                          ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("Descripcion"),
                                                     QStringLiteral("Codigo")));
    lblImporte->SetCaption(vb::CStr(Importe));
}

// Picks one source, first match wins: earlier statements, the table named in Dist, the account's
// table, its split for the current business unit, its own split. A true result does not mean there
// are rows; gHayCCostos tells that, as it is set only when a row is added.
bool FrmConfirmaCCosto::CargarCcostos(const QString& Cuenta, vb::Currency Importe, QString& Dist,
                                      const QString& CCostoActual) {
    // Set before any exit because Pideconfirmacion and SCriptCCosto work on this account later,
    // without receiving it again.
    CuentaCC = Cuenta;
    gHayCCostos = false;
    if (vb::Trim(Cuenta).isEmpty()) return false;
    if (!CCostoActual.isEmpty()) {
        ReproponeDesde(CCostoActual, Importe);
        return true;
    }
    const UtilTexto util;
    const QString cuenta = vb::Trim(Cuenta);
    QString fuente;
    bool conTabla = false;
    if (!Dist.isEmpty()) {
        fuente = kTablaDist + Apostrofos(util.Rellena(Dist, 4)) + "'";
        conTabla = true;
    } else if (const QString tabla = TablaDeCuenta(CuentaCC); !tabla.isEmpty()) {
        fuente = kTablaDist + Apostrofos(tabla) + "'";
        conTabla = true;
    } else {
        const QString propia = kPropia + Apostrofos(cuenta) + "'";
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        QString sql = propia;
        db.AbrirRecordset(sql, rs);
        bool porUnidad = false;
        if (rs.State() != 0 && !rs.EOF_()) {
            const vb::Variant v = rs.Fields(QStringLiteral("VARIABLEPORUD")).Value;
            // A null or empty flag means no split per unit, and is tested first so that CBool gets
            // only a real value. Only the first row's flag counts.
            porUnidad = !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v);
        }
        db.CierraRecordset(rs);
        const QString porUnegocio = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO_UNEG  with(nolock)  WHERE CODIGO = '") +
                                    Apostrofos(cuenta) + QStringLiteral("' AND UNEGOCIO = '") +
                                    Apostrofos(util.Rellena(ModGlobal::gUNegocio, 4)) + "'";
        // The flag alone is not enough: when the current unit has no rows of its own, the
        // account's general split is used instead.
        if (porUnidad) porUnidad = !LeeFilas(porUnegocio).empty();
        fuente = porUnidad ? porUnegocio : propia;
    }
    const std::vector<FilaLeida> filas = LeeFilas(fuente);
    if (filas.empty()) {
        // Without rows, the answer depends on whether the account is marked as using cost centres.
        // If it is, the labels are filled so the operator can enter the split by hand.
        const bool usa = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QStringLiteral("CODIGO"),
                                                       nullptr, ado::adBSTR,
                                                       QStringLiteral("CODIGO='") + Apostrofos(Cuenta) +
                                                           QStringLiteral("' AND USACCOSTOS=1"));
        if (usa) PoneEtiquetas(Cuenta, Importe);
        return usa;
    }
    PoneEtiquetas(Cuenta, Importe);
    if (conTabla) {
        const FilaLeida& f = filas.front();
        // The text has to equal the combo's entry character for character, spaces included, or no
        // table is selected; the grid is filled either way.
        const QString item = f.codigo + QStringLiteral("    - ") + f.nombre + QStringLiteral(" - ") + f.concepto;
        for (int i = 0; i < cboTablasDist->ListCount(); ++i) {
            if (cboTablasDist->List(i) == item) {
                cboTablasDist->SetListIndex(i, true);
                break;
            }
        }
    }
    MSFLEX_InicializaCC();
    const vb::Currency cien = vb::Currency::FromInt(100);
    for (const FilaLeida& f : filas) {
        const vb::Currency p = vb::IsNull(f.porcentaje) ? vb::Currency() : vb::CCur(f.porcentaje);
        // Each amount is worked out from the line amount on its own: 250 at 40 percent gives 250 *
        // 40 / 100 = 100. No row takes up a rounding difference left by the others.
        AgregaFila(f.ccosto, Formato(p), Formato(Importe * p / cien));
        gHayCCostos = true;
    }
    return true;
}

// Rebuilds the grid by parsing the INSERT texts that SCriptCCosto produced. As that text runs from
// last row to first, rows A, B come back as B, A. Amounts are recalculated from the percentage and
// the current Importe, so a changed line amount is spread again.
void FrmConfirmaCCosto::ReproponeDesde(const QString& CCostoActual, vb::Currency Importe) {
    PoneEtiquetas(CuentaCC, Importe);
    MSFLEX_InicializaCC();
    const QStringList piezas = CCostoActual.split(QLatin1Char('\r'));
    const UtilTexto util;
    ui::GridModel& g = *FgCCosto;
    for (int n = 0; n < piezas.size(); ++n) {
        const QString& pieza = piezas.at(n);
        // Statements end in CR LF: the line feed left at the head of a piece is no text.
        if (pieza.trimmed().isEmpty()) continue;
        // The 17 skipped characters are the length of MV_ASIENTOSCCOSTO, the search matching only
        // its first 11. In "INSERT INTO MV_ASIENTOSCCOSTO (" p is 12, so the text is taken from
        // 29, trimmed, and mid(1) drops the parenthesis. The value list is cut the same way after
        // the 6 letters of VALUES.
        const qsizetype p = pieza.indexOf(QLatin1String("MV_ASIENTOS"), 0, Qt::CaseInsensitive);
        const QString columnas = vb::Trim(pieza.mid(std::max<qsizetype>(p, 0) + 17)).mid(1);
        const qsizetype q = columnas.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        const QString valores = vb::Trim(columnas.mid(std::max<qsizetype>(q, 0) + 6)).mid(1);
        const auto valor = [&](const char* nombre) {
            return util.QuitaCaracteres(
                vb::Trim(ccosto::ElementoValores(valores, ccosto::PosicionCampo(columnas, QLatin1String(nombre), ","))),
                QStringLiteral("'"));
        };
        // The grid shows codes trimmed, as the other proposals do; the statements hold the stored form.
        const QString ccosto = vb::Trim(valor("CCosto"));
        const QString porcentaje = valor("Porcentaje");
        // Statements write the percentage with a point.
        const vb::Currency pct = vb::Currency::FromDouble(vb::Val(porcentaje));
        // Row 0 is the heading, so the row count before growing is the index of the new row.
        const int r = g.Rows();
        g.SetRows(r + 1);
        g.SetTextMatrix(r, ColLinea, QString::number(n));
        g.SetTextMatrix(r, ColCCosto, ccosto);
        g.SetTextMatrix(r, ColDescripcion, DescripcionCCosto(ccosto));
        g.SetTextMatrix(r, ColPorcentaje, Formato(pct));
        g.SetTextMatrix(r, ColImporte, Formato(pct * Importe / vb::Currency::FromInt(100)));
        gHayCCostos = true;
    }
}

// Needs the grid and CuentaCC already loaded. It answers false only when the stored flag allows
// it, the percentages total 100, and both ValidaFilas and Validato accept the grid; a missing
// record or flag leaves the answer true.
bool FrmConfirmaCCosto::Pideconfirmacion() {
    bool pide = true;
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ado::Recordset rs;
    // The flag comes from the table set on the account, or from the account's own split, even if
    // the grid was loaded from a table named in Dist.
    const QString tabla = TablaDeCuenta(CuentaCC);
    QString sql = tabla.isEmpty()
                      ? kPropia + Apostrofos(vb::Trim(CuentaCC)) + "'"
                      : QStringLiteral("SELECT PIDECONFIRMACION FROM MA_CUENTAS_CCDIST WHERE CODIGO='") + Apostrofos(tabla) + "'";
    db.AbrirRecordset(sql, rs);
    if (rs.State() != 0 && !rs.EOF_()) {
        const vb::Variant v = rs.Fields(QStringLiteral("PIDECONFIRMACION")).Value;
        // Text is also tested for the distribution table, so an empty string counts as no flag and
        // does not reach CBool.
        const bool hay = tabla.isEmpty() ? !vb::IsNull(v) && !vb::IsEmpty(v) : !util.TextoCampo(v).isEmpty();
        // The flag is used inverted: a stored true lets the grid checks decide, while a stored
        // false makes the operator confirm at once.
        if (hay) pide = !vb::CBool(v);
    }
    db.CierraRecordset(rs);
    if (pide) return true;
    const ui::GridModel& g = *FgCCosto;
    int16_t total = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        const vb::Currency p = util.TextoACurrency(g.TextMatrix(r, ColPorcentaje));
        // Rows count under the same condition as in SCriptCCosto. The running total is rounded to
        // a whole number after each row: 50.4 and 49.6 give 50, then 99.6, which becomes 100;
        // three rows of 33.33 give 33, 66 and 99, so the operator is asked.
        if (p > vb::Currency() && !vb::Trim(g.TextMatrix(r, ColCCosto)).isEmpty())
            total = vb::CInt(vb::Variant::fromValue(vb::Currency::FromInt(total) + p));
    }
    if (total != 100) return true;
    if (!ValidaFilas()) return true;
    vb::Currency porc, importe;
    return !Validato(porc, importe);
}

QString FrmConfirmaCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                                        const QString& TipoReg, const QString& Moneda, const QString& fecha,
                                        const QString& Secuencia) {
    const UtilTexto util;
    const ui::GridModel& g = *FgCCosto;
    QStringList filas;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!(util.TextoACurrency(g.TextMatrix(r, ColPorcentaje)) > vb::Currency()) ||
            vb::Trim(g.TextMatrix(r, ColCCosto)).isEmpty())
            continue;
        // The counter moves only for rows that yield a statement, in grid order, although the text
        // is put together in reverse. At -1 it stays untouched.
        if (gSecuenciaCCosto != -1) ++gSecuenciaCCosto;
        filas << ccosto::FilaCCosto(Periodo, NumeroAsiento, DH, TipoReg, Moneda, fecha, ccosto::MesDeFecha(fecha),
                                    CuentaCC, Secuencia, vb::Trim(g.TextMatrix(r, ColCCosto)),
                                    vb::Variant(g.TextMatrix(r, ColPorcentaje)),
                                    vb::Variant(g.TextMatrix(r, ColImporte)));
    }
    QString resultado;
    // ReproponeDesde relies on the CR to separate statements. With no valid rows the result is "",
    // which CargarCcostos takes as no earlier statements.
    for (auto it = filas.crbegin(); it != filas.crend(); ++it) resultado += *it + QStringLiteral("\r\n");
    return resultado;
}

void FrmConfirmaCCosto::CargarCcostosEdit(ado::Recordset& rs) {
    // A closed or empty recordset leaves the grid as it was. Otherwise reading starts at the
    // current record, with no move back to the first.
    if (rs.State() == 0 || (rs.BOF() && rs.EOF_())) return;
    MSFLEX_InicializaCC();
    const UtilTexto util;
    // The amount is read back from lblImporte, so the labels have to be filled before this call;
    // the percentages are applied to whatever that label shows.
    const vb::Currency linea = ImporteLinea();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant v = rs.Fields(QStringLiteral("PORCENTAJE")).Value;
        const vb::Currency p = vb::IsNull(v) ? vb::Currency() : vb::CCur(v);
        AgregaFila(vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("CCOSTO")).Value)), Formato(p),
                   Formato(linea * p / vb::Currency::FromInt(100)));
    }
}
