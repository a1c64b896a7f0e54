// The renumbering's own numbering and account routines: the accounting equivalence and register
// type of a voucher type, the VAT accounts by VAT condition, the next entry number and a
// booklet's last number. Every value enters its statement as a literal or a plain number.
#include "documents/RenumeraCpte.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QDateTime>
#include <QRegularExpression>

namespace {

// Turns a text into the quoted literal the data layer builds; the texts the routines below put in
// a WHERE pass through here before being joined to the statement.
QString LiteralRenumera(const QString& valor) { return ModGlobal::gDB->SQLValue(QVariant(valor), QStringLiteral("'")); }

// Runs the routine's steps with its error trap (retry, ignore, or leave with what it holds).
void AtrapaRenumera(std::initializer_list<std::function<void()>> pasos, const QString& rutina) {
    // The dialog's answer tells the trap how to go on. Each routine here hands in a single step,
    // so its query, reading and closing are trapped as one unit, and its result variable lives
    // outside the step to keep its starting value if the step fails early.
    vb::RunTrapped(pasos, [&](const vb::VbError& e) { return UtilTexto().DialogoError(e, -1, rutina); });
}

// Opens a read-only, forward-only read; true when it has a row.
bool LeeFila(const QString& consulta, ado::Recordset& rs) {
    // The state is tested before the end of rows, so a recordset that did not open is never asked
    // for its position. False can also mean an open recordset without rows, which is why callers
    // close it on both outcomes.
    QString sql = consulta;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    return rs.State() == ado::adStateOpen && !rs.EOF_();
}

// Reads one column of the current row as trimmed text; it must follow a LeeFila that returned
// true, since it does not check for a row itself.
QString CampoRecortado(ado::Recordset& rs, const char* nombre) {
    return UtilTexto().TextoCampo(rs.Fields(QString::fromLatin1(nombre)).Value).trimmed();
}

// The VAT accounts of the first TA_CUENTASIVA row for the condition; columns empty for none.
void CuentasIva(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC, const char* const (&columnas)[5][2],
                const QString& rutina) {
    // A condition outside 1 to 5 leaves both accounts as the caller had them, not emptied. The
    // same happens when the table has no row, so callers should start from known values.
    if (CondIVA < 1 || CondIVA > 5) return;
    AtrapaRenumera({[&] {
               ado::Recordset rs;
               if (LeeFila(QStringLiteral("SELECT * FROM TA_CUENTASIVA"), rs)) {
                   // Conditions count from 1 and the array from 0: condition 2 reads columnas[1].
                   // A null column name empties its account, which is different from the untouched
                   // outputs of a condition out of range.
                   const auto& par = columnas[CondIVA - 1];
                   CuentaIVA = par[0] ? CampoRecortado(rs, par[0]) : QString();
                   CuentaIVAREC = par[1] ? CampoRecortado(rs, par[1]) : QString();
               }
               ModGlobal::gDB->CierraRecordset(rs);
           }},
           rutina);
}

}  // namespace

QString RenumeraCpte::ObtieneEQCpteCont(const QString& TC) const {
    static const QStringList tipos = {"FC", "NC", "ND", "FP", "FCC", "NCC", "NDC", "PG", "CB", "CBCT"};
    const QString tc = TC.trimmed();
    // Types outside the list give an empty text without reading the configuration. For a listed
    // one the key is built in capitals, so " FC " looks up "EQU_FC".
    if (!UtilTexto().EstaEnLista(tc, tipos)) return QString();
    return ModGlobal::Cfg(QStringLiteral("EQU_") + tc.toUpper()).trimmed();
}

// Gives the stored register type untrimmed, or four blanks when the voucher type has no row. An
// error before the assignment leaves it empty, so callers that compare the result should trim it
// first.
QString RenumeraCpte::ObtieneTipoRegCont(const QString& TC) const {
    QString tipo;
    AtrapaRenumera({[&] {
               ado::Recordset rs;
               tipo = LeeFila(QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = ") +
                              LiteralRenumera(UtilTexto().Rellena(TC.trimmed())),
                          rs)
                          ? UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Subdiario")).Value)
                          : QStringLiteral("    ");
               ModGlobal::gDB->CierraRecordset(rs);
           }},
           QStringLiteral("ObtieneTipoRegCont$"));
    return tipo;
}

void RenumeraCpte::ObtieneCuentaIVACF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const {
    // One row per condition, 1 to 5, each with the main account column and the second one.
    // Condition 2 is the only one here filling both accounts; condition 4 empties both.
    static const char* const columnas[5][2] = {{"CFI_IVARI", nullptr},
                                               {"CFI_IVARI", "CFI_IVARI1"},
                                               {"CFI_IVARI2", nullptr},
                                               {nullptr, nullptr},
                                               {"CFI_IVARI3", nullptr}};
    CuentasIva(CondIVA, CuentaIVA, CuentaIVAREC, columnas, QStringLiteral("CuentaIVACF"));
}

void RenumeraCpte::ObtieneCuentaIVADF(int CondIVA, QString& CuentaIVA, QString& CuentaIVAREC) const {
    // Same layout as the table of ObtieneCuentaIVACF. Conditions 3 and 4 share one column, and
    // only condition 2 has a second account.
    static const char* const columnas[5][2] = {{"DFI_IVARI", nullptr},
                                               {"DFI_IVARNI", "DFI_IVAREC"},
                                               {"DFI_IVACF", nullptr},
                                               {"DFI_IVACF", nullptr},
                                               {"DFI_IVARM", nullptr}};
    CuentasIva(CondIVA, CuentaIVA, CuentaIVAREC, columnas, QStringLiteral("CuentaIVADF"));
}

int32_t RenumeraCpte::UltimoNumeroAsiento(const QVariant& Mes, const QVariant& Periodo, const QString& Tipo_Reg) const {
    // Zero is what comes back if the step fails before a number is worked out; a normal run gives
    // 1 or more on a table whose numbers are not negative.
    int32_t numero = 0;
    AtrapaRenumera({[&] {
               const UtilTexto util;
               // Month and period are turned into numbers before joining the statement, so they go
               // in without quotes and no stray text from the variants can reach it.
               const QString mes = QString::number(util.ValorEntero(Mes.toString()));
               const QString periodo = QString::number(static_cast<int64_t>(vb::Val(Periodo.toString())));
               const QString tipo = Tipo_Reg.trimmed();
               QString sql = QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WHERE "
                                            "MES_OPERATIVO = ") +
                             mes;
               // A blank type is not left out of the filter: it selects the rows with the fixed
               // mark or with a blank register type. The four blanks ObtieneTipoRegCont returns
               // for an unknown type trim to empty and take this path too. The parentheses keep
               // the OR from escaping the month and period conditions.
               if (!tipo.isEmpty())
                   sql += QStringLiteral(" AND RTRIM(LTRIM(TIPO_REG)) = ") + LiteralRenumera(tipo);
               else
                   sql += QStringLiteral(" AND (RTRIM(LTRIM(TIPO_REG)) = ") + LiteralRenumera(QChar(0xFF) + QStringLiteral("RS")) +
                          QStringLiteral(" OR RTRIM(LTRIM(TIPO_REG)) = '')");
               sql += QStringLiteral(" AND RTRIM(LTRIM(PERIODO)) = ") + periodo;
               ado::Recordset rs;
               // MAX without grouping returns a row even when nothing matches, with NULL in it, so
               // the null test is what detects an empty month. That case starts at 1; a highest
               // stored number of 41 gives 42.
               if (!LeeFila(sql, rs) || vb::IsNull(rs.Fields(QStringLiteral("NRO_ASIENTO")).Value))
                   numero = 1;
               else
                   numero = vb::CLng(rs.Fields(QStringLiteral("NRO_ASIENTO")).Value) + 1;
               ModGlobal::gDB->CierraRecordset(rs);
           }},
           QStringLiteral("ValidaTCRegistraciones"));
    return numero;
}

void RenumeraCpte::GrabaUltimoCpte(const QString& TC, const QString& Sistema, const QString& Suc, const QString& Nro,
                                   const QString& Letra, bool GenerarSQL, QString& SQLCpte) const {
    // The column is named from the list, never from the argument; the number must be whole.
    static const QStringList letras = {"A", "B", "C", "E", "M", "R", "X"};
    // Digits only, with blanks allowed around them: " 00000123 " passes, while an empty text, "-5"
    // or "12A" is refused before any statement is built.
    static const QRegularExpression entero(QStringLiteral("^\\s*\\d+\\s*$"));
    const qsizetype i = letras.indexOf(Letra.trimmed().toUpper());
    if (i < 0 || !entero.match(Nro).hasMatch()) {
        ui::MsgBox(QStringLiteral("La letra o el número informado no es válido: no se registra el último número."),
                   ui::vbCritical, QStringLiteral("ATENCION"));
        return;
    }
    const QString letra = letras[i];
    // Going through a number drops blanks and leading zeros, so "00000123" is written as 123,
    // without quotes.
    const QString numero = QString::number(Nro.trimmed().toLongLong());
    const UtilTexto util;
    // The same condition serves the reading and the UPDATE, so the point of sale checked belongs
    // to the row that gets written.
    const QString donde = QStringLiteral(" WHERE CODIGO = ") + LiteralRenumera(util.Rellena(TC.trimmed(), 4)) +
                          QStringLiteral(" AND SISTEMA = ") + LiteralRenumera(Sistema.trimmed());
    AtrapaRenumera({[&] {
               ado::Recordset rs;
               if (!LeeFila(QStringLiteral("SELECT * FROM V_TA_CPTE") + donde, rs)) {
                   ModGlobal::gDB->CierraRecordset(rs);
                   ui::MsgBox(QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante "
                                             "configurado"),
                              ui::vbCritical, QStringLiteral("ATENCION"));
                   return;
               }
               const QString defecto = util.TextoCampo(rs.Fields(letra + QStringLiteral("_SUC_DEFAULT")).Value);
               ModGlobal::gDB->CierraRecordset(rs);
               // Points of sale are compared as whole numbers, so differing zero padding does not
               // matter. A different one ends the routine silently, with nothing written and
               // SQLCpte untouched; a caller asking for the statement should therefore pass it in
               // empty.
               if (util.ValorEntero(defecto) != util.ValorEntero(Suc)) return;
               const QString update = QStringLiteral(" UPDATE V_TA_CPTE SET ") + letra +
                                      QStringLiteral("_ULTIMO_NRO = ") + numero + QStringLiteral(", FechaHora_Modificacion = ") +
                                      ModGlobal::gDB->SQLValue(QVariant(QDateTime::currentDateTime()), QStringLiteral("'")) +
                                      donde;
               if (GenerarSQL) {
                   SQLCpte = QStringLiteral(" UPDATE V_TA_CPTE SET ") + letra + QStringLiteral("_ULTIMO_NRO = ") + numero +
                             donde;
                   return;
               }
               ModGlobal::gDB->gCnn.Execute(update);
           }},
           QStringLiteral("ConsultaComprobante"));
}

// Two numeric values compare as doubles, so 1 equals 1.0; any other pair compares as text, so the
// number 5 equals the text "5", and a null value equals an empty text. An empty list gives false.
bool RenumeraCpte::nIn(const QVariant& Valor, const QVariantList& Valores) {
    // A list given as its first element stands for itself.
    const QVariantList lista = Valores.size() == 1 && Valores.front().metaType().id() == QMetaType::QVariantList
                                   ? Valores.front().toList()
                                   : Valores;
    // Booleans are not counted as numbers: true compares as the text "true" and so does not match
    // 1.
    const auto esNumero = [](const QVariant& v) {
        const int id = v.metaType().id();
        return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double || id == QMetaType::UInt ||
               id == QMetaType::ULongLong || id == QMetaType::Short || id == QMetaType::Long;
    };
    for (const QVariant& v : lista) {
        if (esNumero(Valor) && esNumero(v)) {
            if (Valor.toDouble() == v.toDouble()) return true;
        } else if (Valor.toString().compare(v.toString(), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}
