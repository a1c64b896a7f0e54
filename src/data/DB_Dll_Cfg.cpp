// The settings reader of a data-access object: a settings table read whole on the object's own
// connection and kept while nothing was written through it; one key of it, a single blank when
// the key has no row. The main module's readers share its steps.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"
#include "platform/vb/Strings.h"
#include <algorithm>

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
    long long contador = -1;
    if (const auto it = mConfiguracion.find(nombre);
        it != mConfiguracion.end() && it->second.cambios == gCnn.ChangeCount(Tabla)) {
        if (!it->second.porConfirmar) return &it->second;
        // Nobody changed the table since it was read while its counter stayed the same.
        contador = ContadorConfiguracion(nombre);
        if (contador >= 0 && contador == it->second.contador) {
            it->second.porConfirmar = false;
            return &it->second;
        }
    } else {
        contador = ContadorConfiguracion(nombre);
    }
    std::vector<FilaConfiguracion> filas;
    QString sql = QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM ") + Tabla + QStringLiteral(" with(nolock) ");
    ado::Recordset rs;
    bool fallo = false;
    const bool completo = vb::RunTrapped(
        {
            [&] { AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                // The columns in the order the statement names them.
                for (; !rs.EOF_(); rs.MoveNext())
                    filas.push_back({dbdll::TextoNulo(rs.Fields(0).Value), dbdll::TextoNulo(rs.Fields(1).Value),
                                     dbdll::TextoNulo(rs.Fields(2).Value)});
            },
            [&] { CierraRecordset(rs); },
        },
        [&](const vb::VbError& e) {
            fallo = true;
            // Only Ignore goes on; every other answer leaves without the table.
            return respuesta(e) == vb::TrapIgnore ? vb::TrapIgnore : vb::TrapAbort;
        });
    // Looked up after the read: the error routine may have read settings meanwhile.
    const auto guardada = mConfiguracion.find(nombre);
    if (!completo) {
        CierraRecordset(rs);
        if (guardada != mConfiguracion.end()) mConfiguracion.erase(guardada);
        return nullptr;
    }
    // A read that met an error answers this once: it is never current for the next.
    const long long cambios = fallo ? -1 : gCnn.ChangeCount(Tabla);
    if (fallo) contador = -1;
    const auto igual = [](const FilaConfiguracion& a, const FilaConfiguracion& b) {
        return a.Clave == b.Clave && a.Valor == b.Valor && a.ValorAux == b.ValorAux;
    };
    // Rows read again just as they were keep the table and its index.
    if (guardada != mConfiguracion.end() && !fallo &&
        std::equal(filas.begin(), filas.end(), guardada->second.Filas.begin(), guardada->second.Filas.end(), igual)) {
        guardada->second.cambios = cambios;
        guardada->second.contador = contador;
        guardada->second.porConfirmar = false;
        return &guardada->second;
    }
    TablaConfiguracion tabla;
    tabla.Filas = std::move(filas);
    for (size_t i = 0; i < tabla.Filas.size(); ++i) {
        const QString clave = ClaveComparada(tabla.Filas[i].Clave);
        if (!tabla.indice.contains(clave)) tabla.indice.insert(clave, i);
    }
    tabla.cambios = cambios;
    tabla.contador = contador;
    return &mConfiguracion.insert_or_assign(nombre, std::move(tabla)).first->second;
}

long long DB_Dll::ContadorConfiguracion(const QString& nombre) {
    static const QString kContadores = QStringLiteral("TA_CAMBIOS_CONFIGURACION");
    // Read quietly: without an answer the table is read whole, and that read reports.
    const ado::Errors antes = gCnn.ErrorsList();
    try {
        if (gCnn.State() != ado::adStateOpen || gCnn.Columns(kContadores).isEmpty()) return -1;
        const ado::RecordsetPtr rs =
            gCnn.Execute(QStringLiteral("SELECT CAMBIOS FROM ") + kContadores + QStringLiteral(" with(nolock) WHERE TABLA = '") +
                         QString(nombre).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'"));
        if (!rs || rs->State() != ado::adStateOpen || rs->EOF_()) return -1;
        const vb::Variant valor = rs->Fields(0).Value;
        return vb::IsNull(valor) ? -1 : valor.toLongLong();
    } catch (const vb::VbError&) {
        gCnn.ErrorsList() = antes;
        return -1;
    }
}

void DB_Dll::RefrescaConfiguracion() {
    for (auto& [nombre, tabla] : mConfiguracion) tabla.porConfirmar = true;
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
                           [this](const vb::VbError& e) { return dbdll::DialogoError(*this, e, QStringLiteral("Cfg")); });
}
