// The settings reader of a data-access object: a settings table read whole on the object's own
// connection and kept while nothing was written through it; one key of it, a single blank when
// the key has no row. The main module's readers share its steps.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"
#include "platform/vb/Strings.h"

namespace {

// A key as the table's CLAVE compares it: letter case and trailing blanks ignored.
QString ClaveComparada(const QString& clave) { return vb::RTrim(clave).toUpper(); }

}  // namespace

const DB_Dll::FilaConfiguracion* DB_Dll::TablaConfiguracion::Busca(const QString& Clave) const {
    const auto it = indice.constFind(ClaveComparada(Clave.trimmed()));
    return it == indice.constEnd() ? nullptr : &Filas[*it];
}

const DB_Dll::TablaConfiguracion* DB_Dll::LeeConfiguracion(const QString& Tabla,
                                                           const std::function<int(const vb::VbError&)>& respuesta) {
    const QString nombre = Tabla.trimmed().toUpper();
    if (const auto it = mConfiguracion.find(nombre); it != mConfiguracion.end()) {
        if (it->second.cambios == gCnn.ChangeCount(Tabla)) return &it->second;
        mConfiguracion.erase(it);
    }
    TablaConfiguracion tabla;
    QString sql = QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM ") + Tabla + QStringLiteral(" with(nolock) ");
    ado::Recordset rs;
    bool fallo = false;
    const bool completo = vb::RunTrapped(
        {
            [&] { AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                for (; !rs.EOF_(); rs.MoveNext()) {
                    FilaConfiguracion f{dbdll::TextoNulo(rs.Fields(QStringLiteral("Clave")).Value),
                                        dbdll::TextoNulo(rs.Fields(QStringLiteral("Valor")).Value),
                                        dbdll::TextoNulo(rs.Fields(QStringLiteral("ValorAux")).Value)};
                    const QString clave = ClaveComparada(f.Clave);
                    if (!tabla.indice.contains(clave)) tabla.indice.insert(clave, tabla.Filas.size());
                    tabla.Filas.push_back(std::move(f));
                }
            },
            [&] { CierraRecordset(rs); },
        },
        [&](const vb::VbError& e) {
            fallo = true;
            // Only Ignore goes on; every other answer leaves without the table.
            return respuesta(e) == vb::TrapIgnore ? vb::TrapIgnore : vb::TrapAbort;
        });
    if (!completo) {
        CierraRecordset(rs);
        return nullptr;
    }
    // A read that met an error answers this once: it is never current for the next.
    tabla.cambios = fallo ? -1 : gCnn.ChangeCount(Tabla);
    return &mConfiguracion.insert_or_assign(nombre, std::move(tabla)).first->second;
}

namespace dbdll {

QString LeeClave(DB_Dll& db, const QString& Tabla, const QString& Clave, QString& ValorAux,
                 const std::function<int(const vb::VbError&)>& respuesta) {
    const DB_Dll::TablaConfiguracion* tabla = db.LeeConfiguracion(Tabla, respuesta);
    if (!tabla) return QString();
    QString resultado;
    if (const DB_Dll::FilaConfiguracion* f = tabla->Busca(Clave)) {
        resultado = f->Valor;
        ValorAux = f->ValorAux;
    } else {
        resultado = QStringLiteral(" ");
        ValorAux.clear();
    }
    if (Clave.compare(QStringLiteral("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty())
        resultado = QStringLiteral("1");
    return resultado;
}

}  // namespace dbdll

QString DB_Dll::Cfg(const QString& Campo, QString& ValorAux) {
    return dbdll::LeeClave(*this, QStringLiteral("TA_CONFIGURACION"), Campo, ValorAux,
                           [](const vb::VbError& e) { return dbdll::DialogoError(e, QStringLiteral("Cfg")); });
}
