#include "data/ModGlobal_Columnas.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"

namespace ModGlobal {

QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QStringList& Excluidos, bool Corchetes,
                       QString& Tipos) {
    QString lista;
    Tipos.clear();
    QVector<ado::Connection::ColumnInfo> columnas;
    const bool leidas = vb::RunTrapped({[&] { columnas = Conexion.gCnn.Columns(Tabla); }}, [](const vb::VbError& e) {
        return ProcesaError(e, std::nullopt, QStringLiteral("VerificaCampos"));
    });
    if (!leidas) return QString();
    for (const auto& c : columnas) {
        if (Excluidos.contains(c.Name, Qt::CaseInsensitive)) continue;
        if (!lista.isEmpty()) lista += QLatin1Char(',');
        lista += Corchetes ? QLatin1Char('[') + c.Name + QLatin1Char(']') : c.Name;
        if (!Tipos.isEmpty()) Tipos += QLatin1Char(',');
        Tipos += QString::number(c.Type);
    }
    return lista;
}

}  // namespace ModGlobal
