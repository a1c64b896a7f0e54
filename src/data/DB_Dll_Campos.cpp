// Schema upkeep of the data-access object: adding a column (with an optional named default)
// through the object's own statement runner, and adding it only when it is missing.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"

namespace dbdll {

// Adds columns to tables, either outright or only when missing. VerCampoDB asks the catalogue
// first and hands over to AddField, which has SentenciaAddField build the ALTER TABLE and passes
// it to EjecutaConsultaSQL. Errors that leave a step of AddField go to TratamientoErrores.
QString SentenciaAddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                          const vb::Variant& ValorDefault) {
    QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + QStringLiteral(" ") +
                  Tipo + (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    // The default goes between the parentheses as it is, so a text default must bring its own
    // quotes. Table T, column C, type int, no nulls and default 0 end in "C int Not Null
    // CONSTRAINT DF_T_C DEFAULT (0)".
    if (ValorDefault.isValid())
        sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") + Campo.trimmed() +
               QStringLiteral(" DEFAULT (") + TextoNulo(ValorDefault) + QStringLiteral(")");
    return sql;
}

}  // namespace dbdll

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const vb::Variant& ValorDefault) {
    // Declared outside the steps because the second one runs the text the first one built.
    QString sql;
    vb::RunTrapped(
        {
            [&] { sql = dbdll::SentenciaAddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault); },
            [&] { EjecutaConsultaSQL(sql); },
        },
        [&](const vb::VbError& e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("errAddField")); });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const vb::Variant& ValorDefault) {
    // With an Oracle provider ExisteCampoDB answers true unread, so nothing is added there.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
