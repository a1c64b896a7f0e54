// The main module's statement builders: the one way to write a text literal by hand, the shared
// (column, value) list that writers fill one field at a time, the INSERT and UPDATE texts built
// from it, the case-blind search in a list of texts, and the reduced Oracle translation of TOP
// and LEN.
#pragma once
#include "common/ModGlobal_CampoSQL.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace ModGlobal {

// Text for between apostrophes in SQL built by hand: every apostrophe doubled.
QString Apostrofos(const QString& Texto);
// The reverse: the text a literal's inside stands for, each doubled apostrophe undone.
QString SinApostrofosDobles(const QString& Texto);
// The same between apostrophes: the whole text literal.
QString LiteralSQL(const QString& Texto);
// LiteralSQL(Texto) appended to Sentencia.
void AnexaLiteralSQL(QString& Sentencia, QStringView Texto);
// For an empty text or one of plain digits (an optional leading minus, at most fourteen digits
// before the regional decimal separator and four after it) on a workstation whose separator is
// "," or ".":
// appends the number literal SQLValue(Texto, "@") gives and answers true. Any other text appends
// nothing and answers false (SQLValue's full reading takes it).
bool AnexaNumeroLlano(QString& Sentencia, QStringView Texto);

// The pairs the writers fill in turn; empty until the first AgregaCampoSQL that initialises it.
extern std::vector<CampoSQL> gCamposSQL;

// Adds one pair to gCamposSQL (Inicializar: the list starts again with it). Apostrophes are
// removed from Valor (the caller's variable too); the word "null" in any case becomes Null,
// anything else the literal SQLValue makes of it with Tipo. Error 9 when the list does not
// exist and Inicializar is false.
void AgregaCampoSQL(const QString& Campo, QString& Valor, const QString& Tipo, bool Inicializar);
// The pair AgregaCampoSQL adds, without touching gCamposSQL (its apostrophe and Null rule).
CampoSQL CampoSinApostrofos(const QString& Campo, QString& Valor, const QString& Tipo);
// Appends an INSERT (or an UPDATE with CondicionWhere, which gains " WHERE " when it has none)
// and then one empty entry to Sentencias. Without ConservarCampos the pairs become one empty pair.
void ArmaSQL(std::vector<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate,
             QString& CondicionWhere, bool ConservarCampos);
// One column of an INSERT written as a table of pairs: its name, its value text and the type
// AgregaCampoSQL takes ("'" text, "@" number).
struct ParSQL {
    const char* campo;
    QString valor;
    const char* tipo;
};
// The INSERT into Tabla of the pairs in their order, through AgregaCampoSQL and ArmaSQL (so with
// their rules, gCamposSQL left as ArmaSQL leaves it), appended to Sentencias.
void AgregaInsert(std::vector<ParSQL> Pares, const QString& Tabla, QStringList& Sentencias);
// Stores Texto in the last element of a statement list (which always ends with one empty
// element) and adds a new empty one; a list that does not end empty keeps its last statement.
void AgregaSentencia(QStringList& Lista, const QString& Texto);
// Appends "(columns) VALUES (values)" to Sentencia; LimpiarCampos empties the pairs.
void ArmaValoresInsert(QString& Sentencia, std::vector<CampoSQL>& Campos, bool LimpiarCampos);
// Index of the first element from Desde on equal to Buscado, letter case ignored; -1 when none.
int16_t BuscaEnVector(const QStringList& Vector, const QString& Buscado, int16_t Desde);

// TOP n and LEN in their Oracle forms when the main connection is an Oracle one.
QString ConvierteSQLOracle(const QString& Texto);

}  // namespace ModGlobal
