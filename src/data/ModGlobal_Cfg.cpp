// Readers and writers of the settings table on the main and statistics databases, over the
// data-access object's reads and its updatable recordsets.
#include "ModGlobal_Cfg.h"
#include "DB_Dll_Comun.h"
#include "ModGlobal_Conexiones.h"
#include "ModGlobal_Configuracion.h"
#include "ModGlobal_Errores.h"
#include "common/ModGlobal_Objetos.h"
#include "platform/vb/Conversions.h"

namespace ModGlobal {

namespace {

// A blank name is replaced in the global itself, so other users of gTablaConfiguracion then see
// the default too; the result refers to that global and is no copy.
const QString& NombreTabla() {
    if (gTablaConfiguracion.trimmed().isEmpty()) gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    return gTablaConfiguracion;
}

// rutina is what ProcesaError receives when the read fails, which tells a failed CfgVQ from a
// failed Cfg.
QString Lee(DB_Dll& db, const QString& Clave, QString& ValorAux, const QString& rutina) {
    return dbdll::LeeClave(db, NombreTabla(), Clave, ValorAux,
                           [&](const vb::VbError& e) { return ProcesaError(e, std::nullopt, rutina); });
}

void Graba(DB_Dll& db, const QString& Clave, const vb::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
           const QString& Grupo, bool Trim) {
    // A closed connection leaves the setting unwritten without a word.
    if (!db.gOpenFlag) return;
    QString sql;
    ado::Recordset rs;
    // Each step is trapped by itself and its error ignored, so a column that refuses its value
    // does not keep Update from being tried.
    vb::RunTrapped(
        {
            [&] {
                // Keys are stored trimmed, so the search uses the stored form: a key written with
                // blanks around it finds its row instead of adding a second one.
                sql = QStringLiteral("SELECT * FROM ") + NombreTabla() +
                      QStringLiteral(" with(nolock)  WHERE CLAVE = '") + Apostrofos(Clave.trimmed()) +
                      QStringLiteral("'");
            },
            [&] { db.AbrirRecordset(sql, rs, &db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true); },
            [&] {
                // When several rows match the key, only the first one is written.
                if (rs.BOF() || rs.EOF_()) rs.AddNew();
                else rs.MoveFirst();
            },
            [&] { rs.SetValue(QStringLiteral("Grupo"), Grupo); },
            [&] { rs.SetValue(QStringLiteral("Clave"), Clave.trimmed().toUpper()); },
            [&] {
                const QString valor = dbdll::TextoNulo(Valor);
                rs.SetValue(QStringLiteral("Valor"), Trim ? valor.trimmed() : valor);
            },
            [&] { rs.SetValue(QStringLiteral("PoliticaNegocio"), PoliticaNegocio); },
            [&] {
                // An empty ValorAux keeps the stored one. A text of blanks passes this test and is
                // stored trimmed, as the empty text, so a caller can clear the column that way.
                if (!ValorAux.isEmpty()) rs.SetValue(QStringLiteral("ValorAux"), ValorAux.trimmed());
            },
            [&] { rs.Update(); },
            [&] { db.CierraRecordset(rs); },
        },
        [](const vb::VbError&) { return vb::TrapIgnore; });
    // Runs whatever became of the steps, so that the next read on this connection does not answer
    // from the table cached before the write.
    db.RefrescaConfiguracion();
}

}  // namespace

QString Cfg(const QString& Clave, QString& ValorAux) {
    if (!gDB->gOpenFlag) return QString();
    return Lee(*gDB, Clave, ValorAux, QStringLiteral("Cfg"));
}

QString Cfg(const QString& Clave) {
    QString aux;
    return Cfg(Clave, aux);
}

// The table belongs to the connection's cache: callers only read it, and ask for it again after a
// write or RefrescaCfg instead of keeping the pointer.
const DB_Dll::TablaConfiguracion* TablaCfg() {
    if (!gDB->gOpenFlag) return nullptr;
    return gDB->LeeConfiguracion(NombreTabla(),
                                 [](const vb::VbError& e) { return ProcesaError(e, std::nullopt, QStringLiteral("Cfg")); });
}

const DB_Dll::FilaConfiguracion* FilaCfg(const QString& Clave) {
    const DB_Dll::TablaConfiguracion* tabla = TablaCfg();
    return tabla ? tabla->Busca(Clave) : nullptr;
}

void RefrescaCfg() {
    // Only connection objects that already exist are refreshed; one not yet created has no cached
    // table to renew.
    for (AutoNew<DB_Dll>* db : {&gDB, &gDBMetricas})
        if (db->Exists()) (*db)->RefrescaConfiguracion();
}

// Unlike Cfg, this does not test gOpenFlag, so a caller that may run while the statistics database
// is closed tests it first, as LeeEstadistica does.
QString CfgVQ(const QString& Clave, QString& ValorAux) { return Lee(*gDBMetricas, Clave, ValorAux, QStringLiteral("CfgVQ")); }

QString CfgVQ(const QString& Clave) {
    QString aux;
    return CfgVQ(Clave, aux);
}

void GrabaCfg(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
              const QString& Grupo, bool Trim) {
    Graba(*gDB, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Trim);
}

void GrabaCfgVQ(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool Trim) {
    Graba(*gDBMetricas, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Trim);
}

bool EsSI(const QString& Valor) { return Valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }

bool CfgEsSI(const QString& Clave) { return EsSI(Cfg(Clave)); }

bool CfgEsNO(const QString& Clave) { return Cfg(Clave).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0; }

// The default chooses which word list is searched, so a text in neither list gives the default
// back: "2" or the empty text is True with a True default and False with a False one. Blanks are
// not trimmed, so "NO " with a True default is True.
bool ValorBooleano(const QString& Texto, const vb::Variant& PorDefecto) {
    bool porDefecto = false;
    if (PorDefecto.isValid() && !vb::IsNull(PorDefecto)) {
        try {
            porDefecto = vb::CBool(PorDefecto);
        } catch (const vb::VbError&) {
            // A default that cannot be converted to a Boolean counts as False, like a Null one.
            porDefecto = false;
        }
    }
    const QString texto = Texto.toUpper();
    if (porDefecto) {
        static const QStringList no = {"FALSE", "FALSO", "0", "NO", "N"};
        return !no.contains(texto);
    }
    static const QStringList si = {"TRUE", "VERDADERO", "1", "SI", "S"};
    return si.contains(texto);
}

}  // namespace ModGlobal
