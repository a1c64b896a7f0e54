// What the numbering procedures of the accounting module share: the booklet columns named after
// a letter (only for the seven letters the booklets have columns for), codes and numbers as they
// go into the statements, field values read as numbers, and the error routine of a procedure.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>

namespace ast::numeracion {

// The seven letters V_TA_CPTE has columns for, as the messages list them.
inline const QString kLetras = QStringLiteral("A,B,C,E,R,X,M");

// True when the trimmed text is exactly one of the seven letters (case ignored).
bool EsLetraValida(const QString& letra);
// Letra + sufijo ("_SUC_DEFAULT", "_ULTIMO_NRO", "_NRO_DESDE", "_NRO_HASTA") and "Vence" + Letra,
// the letter trimmed and upper-cased. Any other letter raises error 3265 before a column is named.
QString Columna(const QString& letra, const QString& sufijo);
QString ColumnaVence(const QString& letra);

// The trimmed type code in its stored four-character form, ready for between apostrophes.
QString Codigo4(const QString& tc);
// A number text's value through the regional text-to-money conversion (no number: 0).
vb::Currency Valor(const QString& texto);
// A value written as a bare number for SQL: its integer part ("0001" and "1,7" give 1).
QString Entero(vb::Currency valor);
QString Entero(const QString& texto);
// The eight-digit number text ("00000124"); a longer value keeps all its digits.
QString Ocho(vb::Currency valor);

// The recordset is open and stands on a row.
bool HayFila(ado::Recordset& rs);
// A field's null-safe text.
QString Texto(ado::Recordset& rs, const QString& columna);
// A field's value as money: NULL and texts that are no number give 0.
vb::Currency Monto(ado::Recordset& rs, const QString& columna);
bool EsNulo(ado::Recordset& rs, const QString& columna);
// A yes/no field read with the default "yes" (NULL and blank: yes; 0, "NO", "N"…: no).
bool Si(ado::Recordset& rs, const QString& columna);

// The data object's error routine under the routine name of a procedure.
std::function<int(const vb::VbError&)> Trampa(const QString& rutina);

// The booklets of one voucher type (its V_TA_CPTE rows, by booklet), read in one statement when
// first asked, for a procedure that asks about them in several ways; each question is answered
// from these rows as its own read would answer it. Never kept beyond that procedure: other
// stations move booklets.
class TalonariosCpte {
public:
    explicit TalonariosCpte(const QString& Codigo) : codigo_(Codigo) {}
    const QString& Codigo() const { return codigo_; }
    // Every row, in booklet order (the key's: a TOP 1 of the code without ORDER BY finds the first).
    ado::RecordsetPtr Todas() const;
    // The rows whose numeric column equals the whole number (a NULL never does), in booklet order.
    ado::RecordsetPtr Donde(const QString& columna, const vb::Currency& valor) const;
    // The booklets of the business unit, then those of none (blank, then NULL), each group in
    // booklet order: what `… AND (UNEGOCIO = u OR (UNEGOCIO = '' OR UNEGOCIO is null)) ORDER BY
    // UNEGOCIO DESC, TALONARIO` reads (texts compared as the engine compares them: case and
    // trailing blanks aside).
    ado::RecordsetPtr DeUnidad(const QString& UNegocio) const;
    // A question asked again answers the recordset of its first asking, back on its first row.

    // The first booklet's value of the column; null when the type has no booklet.
    const vb::Variant* DeLaPrimera(const QString& columna) const;

private:
    void Lee() const;
    ado::RecordsetPtr Respuesta(const QString& pregunta, const std::function<QVector<QVector<vb::Variant>>()>& filas) const;
    // The column's place (letter case aside); a column the view lacks fails as its read would (207).
    qsizetype Indice(const QString& columna) const;
    QString codigo_;
    mutable bool leidos_ = false;
    mutable QStringList nombres_;
    mutable QVector<int> tipos_;
    mutable QVector<QVector<vb::Variant>> filas_;
    mutable QHash<QString, ado::RecordsetPtr> respuestas_;
};

}  // namespace ast::numeracion

namespace ast {
// ValidaNumeracionCpte over booklets already read.
bool ValidaNumeracionCpte(const numeracion::TalonariosCpte& Talonarios, const QString& Codigo, const QString& Sucursal,
                          const QString& Numero, QString& Letra, QString& Mensaje, const QString& Fecha);
}  // namespace ast
