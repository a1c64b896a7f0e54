// The split of an entry line: where it comes from (earlier statements, then a named distribution
// table, the account's table, its split per business unit, its own split), whether the operator
// must confirm it, the row checks and the statements of its rows.
#include "accounting/RepartoCCosto.h"
#include "accounting/ClsCCosto.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace {

using ModGlobal::Apostrofos;

// A row as the database gives it, before any formatting. The percentage stays a Variant because it
// may be NULL; Cargar turns that into zero.
struct FilaLeida {
    QString ccosto;
    vb::Variant porcentaje;
    QString codigo, nombre, concepto;
};

// The rows of a split statement, in the order read.
std::vector<FilaLeida> LeeFilas(const QString& consulta) {
    // A recordset that did not open gives an empty list, the same answer as a query without rows,
    // so callers can test only for emptiness.
    std::vector<FilaLeida> filas;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = consulta;
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    if (rs.State() != 0) {
        // Looks the column up by name and answers an empty text when the result has none, so one
        // reader serves the distribution table, the account's split and the split per business
        // unit. PORCENTAJE is read directly and has no such fallback: each source must have it.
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

// Both query texts stop inside an open quote: whoever uses them appends the code through
// Apostrofos and then the closing quote.
const QString kTablaDist = QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO = '");
const QString kPropia = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO  with(nolock)  WHERE CODIGO = '");
const QString kAvisoReparto = QStringLiteral("Aviso al operador...");

}  // namespace

// The optional tells "not read yet" from "read and empty", so an account without a table is not
// asked for again. The answer holds for the exact text of Cuenta; another account, or the same one
// padded differently, is read anew and replaces it.
const QString& RepartoCCosto::TablaDeCuenta() {
    // The first row's CC_DIST of the account, null-safe, not trimmed ("" when none).
    if (!mTablaCuenta || mCuentaDeTabla != Cuenta) {
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO='") + Apostrofos(Cuenta) + "'";
        db.AbrirRecordset(sql, rs);
        QString codigo;
        if (rs.State() != 0 && !rs.EOF_()) codigo = UtilTexto().TextoCampo(rs.Fields(QStringLiteral("CC_DIST")).Value);
        db.CierraRecordset(rs);
        TablaLeida(Cuenta, codigo);
    }
    return *mTablaCuenta;
}

// The statement has one subquery per account and no FROM of its own, so it gives a single row even
// when no account exists, and column i belongs to Cuentas[i]. The answer keeps that order and
// length, duplicates included.
QStringList RepartoCCosto::TablasDeCuentas(const QStringList& Cuentas) {
    // One column an account: its first row's CC_DIST (NULL when it has none, as when its value is).
    QStringList columnas;
    for (qsizetype i = 0; i < Cuentas.size(); ++i)
        columnas << QStringLiteral("(SELECT TOP 1 CC_DIST FROM MA_CUENTAS WHERE CODIGO='") + Apostrofos(Cuentas[i]) +
                        QStringLiteral("') AS C") + QString::number(i);
    QStringList tablas;
    // Without accounts the SELECT would have no columns and would not be valid SQL.
    if (Cuentas.isEmpty()) return tablas;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", "));
    db.AbrirRecordset(sql, rs);
    const bool fila = rs.State() != 0 && !rs.EOF_();
    for (qsizetype i = 0; i < Cuentas.size(); ++i)
        tablas << (fila ? UtilTexto().TextoCampo(rs.Fields(static_cast<int>(i)).Value) : QString());
    db.CierraRecordset(rs);
    return tablas;
}

// A blank table is kept as an empty text, which Cargar and PideConfirmacion take as "no table";
// any other is kept untrimmed, since it is looked up as stored. The answer serves only while
// Cuenta equals Cuenta_, otherwise TablaDeCuenta reads again.
void RepartoCCosto::TablaLeida(const QString& Cuenta_, const QString& Tabla) {
    mTablaCuenta = vb::Trim(Tabla).isEmpty() ? QString() : Tabla;
    mCuentaDeTabla = Cuenta_;
}

QString RepartoCCosto::Formato(vb::Currency valor) {
    return ModGlobal::FmtMoneda(vb::CStr(valor), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}

vb::Currency RepartoCCosto::ImporteLinea() const { return UtilTexto().TextoACurrency(TextoImporte); }

// Takes the first source that applies: earlier statements, the table named in Dist, the account's
// own table, then the split kept for the account. When it answers true with Reemplazada false, the
// account takes cost centres but has no rows proposed, and Filas still holds whatever it held
// before the call.
bool RepartoCCosto::Cargar(const QString& Cuenta_, vb::Currency Importe, QString& Dist, const QString& CCostoActual) {
    Cuenta = Cuenta_;
    HayCCostos = false;
    Reemplazada = false;
    ItemTabla.clear();
    if (vb::Trim(Cuenta).isEmpty()) return false;
    // Earlier statements win over every table, and the answer is true even when no row could be
    // read from them.
    if (!CCostoActual.isEmpty()) {
        ReproponeDesde(CCostoActual, Importe);
        return true;
    }
    const UtilTexto util;
    const QString cuenta = vb::Trim(Cuenta);
    QString fuente;
    bool conTabla = false;
    if (!Dist.isEmpty()) {
        // A table named by the caller is brought to its stored form with Rellena; the account's
        // own CC_DIST below comes from the database and is used as it is.
        fuente = kTablaDist + Apostrofos(util.Rellena(Dist, 4)) + "'";
        conTabla = true;
    } else if (const QString tabla = TablaDeCuenta(); !tabla.isEmpty()) {
        fuente = kTablaDist + Apostrofos(tabla) + "'";
        conTabla = true;
    } else {
        const QString propia = kPropia + Apostrofos(cuenta) + "'";
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        QString sql = propia;
        db.AbrirRecordset(sql, rs);
        bool porUnidad = false;
        // Only the first row's VARIABLEPORUD decides whether the split varies by business unit;
        // NULL counts as no.
        if (rs.State() != 0 && !rs.EOF_()) {
            const vb::Variant v = rs.Fields(QStringLiteral("VARIABLEPORUD")).Value;
            porUnidad = !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v);
        }
        db.CierraRecordset(rs);
        const QString porUnegocio = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO_UNEG  with(nolock)  WHERE CODIGO = '") +
                                    Apostrofos(cuenta) + QStringLiteral("' AND UNEGOCIO = '") +
                                    Apostrofos(util.Rellena(ModGlobal::gUNegocio, 4)) + "'";
        // The split per business unit is used only if it has rows for the current one; otherwise
        // the account's general split applies.
        if (porUnidad) porUnidad = !LeeFilas(porUnegocio).empty();
        fuente = porUnidad ? porUnegocio : propia;
    }
    const std::vector<FilaLeida> filas = LeeFilas(fuente);
    // With no rows the account's USACCOSTOS flag decides. The line amount is set only when the
    // account takes cost centres, so a false answer leaves TextoImporte as it was.
    if (filas.empty()) {
        const bool usa = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QStringLiteral("CODIGO"),
                                                       nullptr, ado::adBSTR,
                                                       QStringLiteral("CODIGO='") + Apostrofos(Cuenta) +
                                                           QStringLiteral("' AND USACCOSTOS=1"));
        if (usa) TextoImporte = vb::CStr(Importe);
        return usa;
    }
    TextoImporte = vb::CStr(Importe);
    if (conTabla) {
        const FilaLeida& f = filas.front();
        ItemTabla = f.codigo + QStringLiteral("    - ") + f.nombre + QStringLiteral(" - ") + f.concepto;
    }
    Filas.clear();
    Reemplazada = true;
    const vb::Currency cien = vb::Currency::FromInt(100);
    // Each amount is worked out and formatted by itself, so the rows may miss the line slightly:
    // 100 in three rows of 33.33 % gives 33.33 each, 99.99 in all with two decimals, which
    // Validato accepts. A NULL percentage gives a row of zero, which SCriptCCosto later leaves
    // out.
    for (const FilaLeida& f : filas) {
        const vb::Currency p = vb::IsNull(f.porcentaje) ? vb::Currency() : vb::CCur(f.porcentaje);
        Filas.push_back({QString::number(Filas.size() + 1), f.ccosto, QString(), Formato(p), Formato(Importe * p / cien)});
        HayCCostos = true;
    }
    return true;
}

// Rebuilds the rows from INSERT texts such as SCriptCCosto returns, one statement per piece. Rows
// follow the order of the text, and SCriptCCosto writes the last row first.
void RepartoCCosto::ReproponeDesde(const QString& CCostoActual, vb::Currency Importe) {
    TextoImporte = vb::CStr(Importe);
    Filas.clear();
    Reemplazada = true;
    const QStringList piezas = CCostoActual.split(QLatin1Char('\r'));
    const UtilTexto util;
    for (int n = 0; n < piezas.size(); ++n) {
        const QString& pieza = piezas.at(n);
        // Statements end in CR LF: the line feed left at the head of a piece is no text.
        if (pieza.trimmed().isEmpty()) continue;
        // The 17 skips the 11 characters of MV_ASIENTOS and six more after it; the rest is trimmed
        // and loses one character, the opening parenthesis, so that columnas starts at the first
        // column name. A name not found counts as position 0 instead of -1.
        const qsizetype p = pieza.indexOf(QLatin1String("MV_ASIENTOS"), 0, Qt::CaseInsensitive);
        const QString columnas = vb::Trim(pieza.mid(std::max<qsizetype>(p, 0) + 17)).mid(1);
        const qsizetype q = columnas.indexOf(QLatin1String("VALUES"), 0, Qt::CaseInsensitive);
        const QString valores = vb::Trim(columnas.mid(std::max<qsizetype>(q, 0) + 6)).mid(1);
        // Finds the column's place in the name list and takes the value at the same place, without
        // its quotes, so the order of the columns in the statement does not matter.
        const auto valor = [&](const char* nombre) {
            return util.QuitaCaracteres(
                vb::Trim(ccosto::ElementoValores(valores, ccosto::PosicionCampo(columnas, QLatin1String(nombre), ","))),
                QStringLiteral("'"));
        };
        // The grid shows codes trimmed, as the other proposals do; the statements hold the stored form.
        const QString ccosto = vb::Trim(valor("CCosto"));
        // Statements write the percentage with a point.
        const vb::Currency pct = vb::Currency::FromDouble(vb::Val(valor("Porcentaje")));
        // The amount is worked out from the percentage and the present line amount, not read from
        // the statement: a row of 40 % on a line changed to 300 shows 120, whatever was written
        // before.
        Filas.push_back({QString::number(n), ccosto, QString(), Formato(pct),
                         Formato(pct * Importe / vb::Currency::FromInt(100))});
        HayCCostos = true;
    }
}

// The checks run in order: blank, unknown, title, repeated. Descripcion is set as soon as the code
// is found, so it is filled even when a later check refuses it. valor must come trimmed, because
// the search for repeats trims only the other rows. A `fila` past the end is accepted when valor
// is blank.
QString RepartoCCosto::RechazoCCosto(const std::vector<FilaReparto>& filas, size_t fila, const QString& valor,
                                     std::optional<QString>& Descripcion) {
    if (valor.isEmpty()) {
        if (fila < filas.size() && !vb::Trim(filas[fila].Importe).isEmpty())
            return QStringLiteral("Debe ingresar un Centro de Costo.");
        return QString();
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ado::Recordset rs;
    // ExisteEnTabla leaves the row found in rs for the reads below, so both paths have to close
    // it.
    if (!db.ExisteEnTabla(QStringLiteral("TA_CCOSTO"), valor, QStringLiteral("CODIGO"), &rs)) {
        db.CierraRecordset(rs);
        return QStringLiteral("El Centro de Costo ingresado es inexistente.");
    }
    Descripcion = util.TextoCampo(rs.Fields(QStringLiteral("DESCRIPCION")).Value);
    const QString titulo = util.TextoCampo(rs.Fields(QStringLiteral("Titulo")).Value);
    db.CierraRecordset(rs);
    if (!vb::Trim(titulo).isEmpty() && vb::CBool(vb::Variant(titulo)))
        return QStringLiteral("El centro de Costos es Titulo, seleccione otro!");
    // The row under check is skipped, or it would repeat itself. Rows are told apart by index;
    // Linea serves only for the message.
    for (size_t r = 0; r < filas.size(); ++r) {
        if (r == fila) continue;
        if (vb::Trim(filas[r].CCosto).compare(valor, Qt::CaseInsensitive) == 0)
            return QStringLiteral("El Centro de Costo se repite en la línea ") + filas[r].Linea;
    }
    return QString();
}

bool RepartoCCosto::ValidaFilas() {
    for (size_t r = 0; r < Filas.size(); ++r) {
        QString motivo;
        std::optional<QString> descripcion;
        // An error raised by the check goes to TratamientoErrores. If the check still does not
        // complete, the split counts as not valid and no refusal is shown here.
        const bool completo = vb::RunTrapped(
            {[&] { motivo = RechazoCCosto(Filas, r, vb::Trim(Filas[r].CCosto), descripcion); }},
            [](const vb::VbError& e) { return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CAMPO_VALIDA")); });
        if (descripcion) Filas[r].Descripcion = *descripcion;
        if (!completo) return false;
        if (!motivo.isEmpty()) {
            ui::MsgBox(motivo, ui::vbCritical, kAvisoReparto);
            return false;
        }
    }
    return true;
}

// Adds onto both arguments, so the caller passes them at zero. Only the amounts decide; the
// percentage total is just handed back.
bool RepartoCCosto::Validato(vb::Currency& Porc, vb::Currency& Importe) const {
    const UtilTexto util;
    for (const FilaReparto& f : Filas) {
        Porc += util.TextoACurrency(f.Porcentaje);
        Importe += util.TextoACurrency(f.Importe);
    }
    // The line goes through the same format as the rows, so both sides carry the same rounding. A
    // raw 5000 is 0.5, and the limit is strict: against a line of 100.00, rows adding up to 99.51
    // pass and 99.50 do not.
    const vb::Currency linea = util.TextoACurrency(Formato(ImporteLinea()));
    vb::Currency diferencia = Importe - linea;
    if (diferencia < vb::Currency()) diferencia = -diferencia;
    return diferencia < vb::Currency::FromRaw(5000);
}

// Starts from "ask" and keeps it when there is no row or no value. The tests on the rows run only
// when the setting waives the question, with ValidaFilas after the percentage total because it may
// open message boxes.
bool RepartoCCosto::PideConfirmacion() {
    bool pide = true;
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ado::Recordset rs;
    const QString tabla = TablaDeCuenta();
    // The same texts Cargar read its rows with: within a save the answer it read serves again.
    QString sql = tabla.isEmpty() ? kPropia + Apostrofos(vb::Trim(Cuenta)) + "'" : kTablaDist + Apostrofos(tabla) + "'";
    db.AbrirRecordset(sql, rs);
    if (rs.State() != 0 && !rs.EOF_()) {
        const vb::Variant v = rs.Fields(QStringLiteral("PIDECONFIRMACION")).Value;
        const bool hay = tabla.isEmpty() ? !vb::IsNull(v) && !vb::IsEmpty(v) : !util.TextoCampo(v).isEmpty();
        if (hay) pide = !vb::CBool(v);
    }
    db.CierraRecordset(rs);
    if (pide) return true;
    // The total is rounded to a whole number after every row, not once at the end: 33.33, 33.33
    // and 33.34 give 33, 66 and 99, so that split is shown, while 50 and 50 give 100 and go on to
    // the next checks.
    int16_t total = 0;
    for (const FilaReparto& f : Filas) {
        const vb::Currency p = util.TextoACurrency(f.Porcentaje);
        if (p > vb::Currency() && !vb::Trim(f.CCosto).isEmpty())
            total = vb::CInt(vb::Variant::fromValue(vb::Currency::FromInt(total) + p));
    }
    if (total != 100) return true;
    if (!ValidaFilas()) return true;
    vb::Currency porc, importe;
    return !Validato(porc, importe);
}

// Leaves out the same rows PideConfirmacion does not count. Although const, it advances the global
// gSecuenciaCCosto, once for each row written and before its statement is built, so calling it
// twice counts the rows twice.
QString RepartoCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                                    const QString& TipoReg, const QString& Moneda, const QString& fecha,
                                    const QString& Secuencia) const {
    const UtilTexto util;
    QStringList filas;
    QString mes;   // the date's month, worked out at the first row that needs it
    for (const FilaReparto& f : Filas) {
        if (!(util.TextoACurrency(f.Porcentaje) > vb::Currency()) || vb::Trim(f.CCosto).isEmpty()) continue;
        if (gSecuenciaCCosto != -1) ++gSecuenciaCCosto;
        if (mes.isEmpty()) mes = ccosto::MesDeFecha(fecha);
        filas << ccosto::FilaCCosto(Periodo, NumeroAsiento, DH, TipoReg, Moneda, fecha, mes,
                                    Cuenta, Secuencia, vb::Trim(f.CCosto), vb::Variant(f.Porcentaje),
                                    vb::Variant(f.Importe));
    }
    QString resultado;
    for (auto it = filas.crbegin(); it != filas.crend(); ++it) resultado += *it + QStringLiteral("\r\n");
    return resultado;
}
