// The row writer's pairs and statements; see FilasSQL.h.
#include "cpte/FilasSQL.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"

namespace filas {

ModGlobal::CampoSQL Par(const QString& columna, Clase clase, const Valor& v) {
    if (clase == Clase::TextoSinApostrofos && !v.nulo) {
        QString texto = v.texto;
        return ModGlobal::CampoSinApostrofos(columna, texto, QStringLiteral("'"));
    }
    QString sql = QStringLiteral("NULL");
    if (clase == Clase::TextoConservado && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("'"));
    else if (clase == Clase::Numero && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("@"));
    else if (clase == Clase::Literal && !v.nulo) sql = v.texto;
    return {columna, sql};
}

QString Insert(const QString& encabezado, Pares pares) {
    QString sentencia = encabezado;
    ModGlobal::ArmaValoresInsert(sentencia, pares, false);
    return sentencia;
}

void AppendInsert(QStringList& lista, const QString& tabla, Pares pares) {
    QString sinCondicion;
    ModGlobal::ArmaSQL(pares, lista, tabla, false, sinCondicion, true);
}

QStringList Columnas(const Pares& campos) {
    QStringList out;
    for (const ModGlobal::CampoSQL& c : campos) out << c.Campo;
    return out;
}

}  // namespace filas
