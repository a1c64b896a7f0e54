// Shared pieces of the numbering procedures (see ast_Numeracion.h), and the numbers a save takes.
#include "accounting/ast_Numeracion.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace ast::numeracion {

// Blanks around the letter and its case do not matter, so " a" passes if A is in kLetras. The
// length test rejects empty text and anything longer than one character.
bool EsLetraValida(const QString& letra) {
    const QString l = vb::Trim(letra).toUpper();
    static const QStringList letras = kLetras.split(QLatin1Char(','));
    return l.size() == 1 && letras.contains(l);
}

namespace {

// The letter becomes part of a column name, so an unknown one is stopped here with 3265, the ADO
// number for an item not found, before any statement or field lookup uses it.
QString LetraDeColumna(const QString& letra) {
    if (!EsLetraValida(letra))
        throw vb::VbError(3265,
                          QStringLiteral("La letra \"%1\" no tiene columnas en la tabla de comprobantes").arg(letra),
                          QStringLiteral("ast"));
    return vb::Trim(letra).toUpper();
}

}  // namespace

QString Columna(const QString& letra, const QString& sufijo) { return LetraDeColumna(letra) + sufijo; }

QString ColumnaVence(const QString& letra) { return QStringLiteral("Vence") + LetraDeColumna(letra); }

// Escapes after filling to width 4, so doubled apostrophes do not count towards the width. The
// result is ready to go between quotes and must not be escaped again.
QString Codigo4(const QString& tc) { return ModGlobal::Apostrofos(UtilTexto().Rellena(vb::Trim(tc), 4)); }

vb::Currency Valor(const QString& texto) { return UtilTexto().TextoACurrency(texto); }

// Whole-number division drops the decimals without rounding: 7.90 gives "7".
QString Entero(vb::Currency valor) { return QString::number(valor.Raw() / vb::Currency::Scale); }

QString Entero(const QString& texto) { return Entero(Valor(texto)); }

// Decimals are dropped, then zeros are added up to eight digits: 123 gives "00000123". A longer
// number keeps all its digits.
QString Ocho(vb::Currency valor) {
    return vb::Format(vb::Currency::FromInt(valor.Raw() / vb::Currency::Scale), QStringLiteral("00000000"));
}

// The state is tested first, so a recordset that never opened answers false without being asked
// for its end.
bool HayFila(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

QString Texto(ado::Recordset& rs, const QString& columna) { return UtilTexto().TextoCampo(rs.Fields(columna).Value); }

vb::Currency Monto(ado::Recordset& rs, const QString& columna) { return Valor(Texto(rs, columna)); }

bool EsNulo(ado::Recordset& rs, const QString& columna) { return vb::IsNull(rs.Fields(columna).Value); }

bool Si(ado::Recordset& rs, const QString& columna) {
    return ModGlobal::ValorBooleano(Texto(rs, columna), vb::Variant(true));
}

// The routine name is captured by value because the handler is used after this call has returned.
std::function<int(const vb::VbError&)> Trampa(const QString& rutina) {
    return [rutina](const vb::VbError& e) { return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, rutina); };
}

// Loads the type's rows on first use and keeps them for the life of the object, so later changes
// in the table are not seen. The flag is set only at the end; if the query fails, the next call
// tries again.
void TalonariosCpte::Lee() const {
    if (leidos_) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = '") + Codigo4(codigo_) +
                  QStringLiteral("' ORDER BY TALONARIO");
    db.AbrirRecordset(sql, rs);
    for (; HayFila(rs); rs.MoveNext()) {
        const int n = rs.FieldCount();
        // Names and types are taken while standing on the first row. With no rows nombres_ stays
        // empty, and Indice would then throw for any column.
        if (nombres_.isEmpty())
            for (int i = 0; i < n; ++i) {
                nombres_ << rs.Fields(i).Name;
                tipos_ << rs.Fields(i).Type;
            }
        QVector<vb::Variant> fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i) fila << rs.Fields(i).Value;
        filas_ << std::move(fila);
    }
    db.CierraRecordset(rs);
    leidos_ = true;
}

qsizetype TalonariosCpte::Indice(const QString& columna) const {
    for (qsizetype i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(columna, Qt::CaseInsensitive) == 0) return i;
    // Uses the number SQL Server gives for an invalid column name, as if the column had been named
    // in a query.
    throw vb::VbError(207, QStringLiteral("El nombre de columna '") + columna + QStringLiteral("' no es válido."));
}

// Each question is answered once and its recordset kept under the key. Repeating it returns the
// same object moved to its first row, so two callers with the same question share one cursor.
ado::RecordsetPtr TalonariosCpte::Respuesta(const QString& pregunta,
                                            const std::function<QVector<QVector<vb::Variant>>()>& filas) const {
    Lee();
    if (const auto it = respuestas_.constFind(pregunta); it != respuestas_.constEnd()) {
        (*it)->MoveFirst();
        return *it;
    }
    // With no rows the selection is not run, because it would look up a column among names that
    // were never loaded.
    ado::RecordsetPtr rs = ado::Recordset::FromRows(nombres_, tipos_, filas_.isEmpty() ? filas_ : filas());
    respuestas_.insert(pregunta, rs);
    return rs;
}

ado::RecordsetPtr TalonariosCpte::Todas() const {
    return Respuesta(QStringLiteral("*"), [this] { return filas_; });
}

// Null when the type has no rows. The pointer leads into the stored rows, so it must not outlive
// this object.
const vb::Variant* TalonariosCpte::DeLaPrimera(const QString& columna) const {
    Lee();
    return filas_.isEmpty() ? nullptr : &filas_.front()[Indice(columna)];
}

// Rows of the unit come first, then those with a blank unit, then those with NULL; rows of other
// units are left out. For unit 1, rows with units 2, NULL, blank and 1 come back as 1, blank,
// NULL. Within each group the TALONARIO order is kept.
ado::RecordsetPtr TalonariosCpte::DeUnidad(const QString& UNegocio) const {
    return Respuesta(QStringLiteral("U|") + UNegocio, [&] {
        const qsizetype k = Indice(QStringLiteral("UNEGOCIO"));
        const QString unidad = vb::RTrim(UtilTexto().Rellena(vb::Trim(UNegocio), 4));
        QVector<QVector<vb::Variant>> deLaUnidad, enBlanco, nulas;
        for (const QVector<vb::Variant>& fila : filas_) {
            const vb::Variant& v = fila[k];
            if (vb::IsNull(v)) {
                nulas << fila;
                continue;
            }
            const QString texto = vb::RTrim(UtilTexto().TextoCampo(v));
            if (texto.isEmpty()) enBlanco << fila;
            else if (texto.compare(unidad, Qt::CaseInsensitive) == 0) deLaUnidad << fila;
        }
        return deLaUnidad + enBlanco + nulas;
    });
}

// Compares as amounts, not as text, and NULL does not match even when the value sought is zero.
// The key holds the column in upper case because Indice ignores case, so both spellings share one
// answer.
ado::RecordsetPtr TalonariosCpte::Donde(const QString& columna, const vb::Currency& valor) const {
    return Respuesta(QStringLiteral("D|") + columna.toUpper() + QLatin1Char('|') + QString::number(valor.Raw()), [&] {
        const qsizetype k = Indice(columna);
        QVector<QVector<vb::Variant>> elegidas;
        for (const QVector<vb::Variant>& fila : filas_) {
            const vb::Variant& v = fila[k];
            if (!vb::IsNull(v) && Valor(UtilTexto().TextoCampo(v)) == valor) elegidas << fila;
        }
        return elegidas;
    });
}

}  // namespace ast::numeracion

namespace ast {

// The text is the key under which taken numbers are stored and looked up. Changing its form would
// leave earlier numbers under a series no longer consulted.
QString SerieAsiento(const QString& Periodo, const QString& Mes, const QString& TipoReg) {
    return QStringLiteral("ASIENTO ") + numeracion::Entero(Periodo) + QLatin1Char('/') + numeracion::Entero(Mes) +
           QLatin1Char('/') + vb::Trim(TipoReg);
}

// Normalised so that different spellings meet in one series: "fc", "0001" and "a" give "CPTE
// FC/1/A".
QString SerieComprobante(const QString& TC, const QString& Sucursal, const QString& Letra) {
    return QStringLiteral("CPTE ") + vb::Trim(TC).toUpper() + QLatin1Char('/') + numeracion::Entero(Sucursal) +
           QLatin1Char('/') + vb::Trim(Letra).toUpper();
}

// The parentheses allow the statement to be used as a value inside another one. For a series
// without rows MAX yields NULL, which the enclosing statement has to handle.
QString SentenciaUltimoNumeroTomado(const QString& Serie, bool subconsulta) {
    const QString sql = QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO FROM MV_NUMEROS_TOMADOS WHERE SERIE = '") +
                        ModGlobal::Apostrofos(Serie) + "'";
    return subconsulta ? QStringLiteral("(") + sql + QStringLiteral(")") : sql;
}

// Returns 0 for a series with no numbers yet. It reads on gCnn, so numbers inserted on that
// connection but not yet committed are counted too.
int32_t UltimoNumeroTomado(const QString& Serie) {
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = SentenciaUltimoNumeroTomado(Serie, false);
    db.AbrirRecordset(sql, rs, &db.gCnn);
    const int32_t ultimo = numeracion::HayFila(rs) && !numeracion::EsNulo(rs, QStringLiteral("ULTIMO"))
                               ? vb::CLng(rs.Fields(QStringLiteral("ULTIMO")).Value)
                               : 0;
    db.CierraRecordset(rs);
    return ultimo;
}

// Only builds the text; the caller runs it. Serie must be the same text later given to
// UltimoNumeroTomado, or the number will not be found.
QString SentenciaNumeroTomado(const QString& Serie, int32_t Numero, const QString& TC, const QString& IdComprobante) {
    using ModGlobal::Apostrofos;
    return QStringLiteral("INSERT INTO MV_NUMEROS_TOMADOS (SERIE, NUMERO, TC, IDCOMPROBANTE) VALUES ('") +
           Apostrofos(Serie) + QStringLiteral("', ") + QString::number(Numero) + QStringLiteral(", '") +
           numeracion::Codigo4(TC) + QStringLiteral("', '") + Apostrofos(IdComprobante) + QStringLiteral("')");
}

// Setting TC to itself changes no data; the point is the lock on the row, which lasts until the
// transaction ends and makes other saves wait. It therefore has to run inside a transaction, and
// the row with number 0 must exist, since an update that matches nothing holds nobody back.
QString SentenciaBloqueoNumeracion() {
    return QStringLiteral("UPDATE MV_NUMEROS_TOMADOS SET TC = TC WHERE SERIE = '") + kSerieGrabacion +
           QStringLiteral("' AND NUMERO = 0");
}

// COUNT always returns one row, so the answer rests on the count and not on whether a row came
// back. Unlike ExisteComprobante, it traps no errors and leaves no recordset open.
bool CpteGrabado(const QString& TC, const QString& IdComprobante) {
    using ModGlobal::Apostrofos;
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString sql = QStringLiteral("SELECT COUNT(*) AS CUANTOS FROM V_MV_CPTE WHERE TC = '") + numeracion::Codigo4(TC) +
                  QStringLiteral("' AND IDCOMPROBANTE = '") + Apostrofos(IdComprobante) + "'";
    db.AbrirRecordset(sql, rs, &db.gCnn);
    const bool grabado = numeracion::HayFila(rs) && vb::CLng(rs.Fields(QStringLiteral("CUANTOS")).Value) > 0;
    db.CierraRecordset(rs);
    return grabado;
}

}  // namespace ast
