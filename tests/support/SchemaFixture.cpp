// Template databases built once per test run (support/Almacen.h) and copied for each test;
// statements run through the data layer so that the files hold what the program itself would write.
#include "SchemaFixture.h"
#include "Almacen.h"
#include "TestEnv.h"
#include "app/KrDbPasos.h"
#include "app/KrDbTool.h"
#include "data/ModGlobal_SQL.h"
#include "data/VersionEsquema.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

namespace testdb {

namespace {

// A connection for building and seeding: it may create the file and checks no login.
void AbreMantenimiento(ado::Connection& c, const QString& archivo) {
    // Must be set before AbreSinLogin, which opens the connection at once.
    c.CreateDatabase = true;
    AbreSinLogin(c, archivo);
}

// Runs a batch; false, and a test failure naming `contexto`, when it raised or left errors.
bool EjecutaLote(ado::Connection& c, const QString& sql, const QString& contexto) {
    // A batch can fail in two ways, by raising VbError or by leaving entries in the error list;
    // both are checked, so one batch may report two failures.
    bool ok = true;
    try {
        c.Execute(sql);
    } catch (const vb::VbError& e) {
        ADD_FAILURE() << contexto.toStdString() << ": " << e.what();
        ok = false;
    }
    if (c.ErrorsList().Count() > 0) {
        QString errores;
        for (const ado::Error& e : c.ErrorsList()) errores += e.Description + "\n";
        ADD_FAILURE() << contexto.toStdString() << ": " << errores.toStdString();
        ok = false;
    }
    // Emptied so that the next batch on this connection isn't blamed for these errors.
    c.ErrorsList().Clear();
    return ok;
}

// Runs files in order; `sinInstalacion` leaves out the 9xx ones.
bool EjecutaArchivos(ado::Connection& c, const QStringList& archivos, bool sinInstalacion) {
    // An empty list counts as a failure; otherwise a wrong folder would give a database without
    // tables and no message.
    if (archivos.isEmpty()) {
        ADD_FAILURE() << "no hay archivos SQL";
        return false;
    }
    bool ok = true;
    for (const QString& archivo : archivos) {
        // Looks at the file's name without its folder: db/910_x.sql is left out, db/010_x.sql
        // runs.
        if (sinInstalacion && QFileInfo(archivo).fileName().startsWith('9')) continue;
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no se puede leer " << f.fileName().toStdString();
            return false;
        }
        // The batch stands before `&& ok` so that it runs even after an earlier one failed, and
        // all the failing files get reported. An unreadable file, by contrast, ends the loop.
        ok = EjecutaLote(c, QString::fromUtf8(f.readAll()), f.fileName()) && ok;
    }
    return ok;
}

// Takes in the chosen folders, the program's version and almacen::HuellaDb(), so that a base made
// from other inputs is looked up under another key.
QByteArray ClaveBase(unsigned contenido) {
    return almacen::Clave({"testdb::Base", QByteArray::number(contenido), QByteArray::number(esquema::kVersionPrograma),
                           almacen::HuellaDb()})
        .toLatin1();
}

// The database of the chosen folders alone, built once per combination. The main database gets
// the files kr-db init runs, in its order, and is recorded at the program's version.
QString Base(unsigned contenido) {
    // Remembers each result for the life of the process, an empty path included, so a base that
    // failed isn't tried again.
    static std::map<unsigned, QString> hechas;
    const auto it = hechas.find(contenido);
    if (it != hechas.end()) return it->second;
    return hechas[contenido] = almacen::Archivo(QString::fromLatin1(ClaveBase(contenido)), [contenido](const QString& carpeta) {
        const QString archivo = carpeta + "/base.db";
        const QString db = testenv::SourceDir() + "/db";
        bool ok = true;
        try {
            ado::Connection c;
            AbreMantenimiento(c, archivo);
            const bool sin = contenido & SinInstalacion;
            // Read only inside the schema branch: Demo without Esquema adds nothing.
            const bool demo = contenido & Demo;
            if (contenido & Esquema) {
                QString error;
                const std::optional<krdb::Pasos> pasos = krdb::LeePasos(db, &error);
                // The order matters: without steps nothing is dereferenced, and the version is
                // recorded only after every file has run, so a half-built schema never bears it.
                ok = pasos && EjecutaArchivos(c, krdb::ArchivosBaseNueva(db, *pasos, demo), sin) &&
                     esquema::GrabaVersion(c, {esquema::kVersionPrograma, demo}, &error);
                if (!error.isEmpty()) ADD_FAILURE() << error.toStdString();
            }
            // Runs even when the schema failed, to report its own errors too; `ok` stays false.
            if (contenido & Estadisticas) ok = EjecutaArchivos(c, krdb::SqlFiles(db + "/estadisticas"), sin) && ok;
            c.Close();
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << e.what();
            ok = false;
        }
        // An empty path stands for failure, and Hace() and Copia() test for it.
        return ok ? archivo : QString();
    });
}

// The template `nombre` from the base of `contenido` and the statements `extra` makes, told apart
// from every other by `receta`.
QString Hace(const QString& nombre, unsigned contenido, const QByteArray& receta,
             const std::function<QString(ado::Connection&)>& extra) {
    // Looked up by name alone: a second call with the same name gets the first template, whatever
    // its contents or statements.
    static std::map<QString, QString> hechas;
    const auto it = hechas.find(nombre);
    if (it != hechas.end()) return it->second;
    // Entered empty before the work starts, so a failure is remembered as an empty path.
    // References into a std::map survive later insertions, so `extra` may itself ask for other
    // templates.
    QString& resultado = hechas[nombre];
    const QString base = Base(contenido);
    if (base.isEmpty()) return resultado;
    // Includes the base's key, so a change in the base also renews the templates made from it.
    const QString clave = almacen::Clave({"testdb::Plantilla", ClaveBase(contenido), receta});
    resultado = almacen::Archivo(clave, [&](const QString& carpeta) {
        const QString archivo = carpeta + "/ventas.db";
        if (!QFile::copy(base, archivo)) {
            ADD_FAILURE() << "no se puede copiar la base " << base.toStdString();
            return QString();
        }
        // QFile::copy carries over the permissions of the source, and the statements below need a
        // writable file.
        QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner);
        bool ok = true;
        try {
            ado::Connection c;
            AbreMantenimiento(c, archivo);
            if (extra) {
                // `extra` may work directly on the open connection, return SQL to run, or both;
                // blank text runs nothing.
                const QString sql = extra(c);
                if (!sql.trimmed().isEmpty()) ok = EjecutaLote(c, sql, nombre);
            }
            c.Close();
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << nombre.toStdString() << ": " << e.what();
            ok = false;
        }
        return ok ? archivo : QString();
    });
    return resultado;
}

}  // namespace

// The file's path takes the place of the database name: /tmp/a.db gives
// "PROVIDER=SQLOLEDB;Server=(local);Database =/tmp/a.db;".
QString Conexion(const QString& archivo) { return "PROVIDER=SQLOLEDB;Server=(local);Database =" + archivo + ";"; }

void AbreSinLogin(ado::Connection& conexion, const QString& archivo) {
    conexion.CheckLogin = false;
    conexion.Open(Conexion(archivo));
}

// The first 200 characters of the SQL name the batch in a failure message.
bool Ejecuta(ado::Connection& conexion, const QString& sql) { return EjecutaLote(conexion, sql, sql.left(200)); }

bool Ejecuta(const QString& archivo, const QString& sql) {
    try {
        ado::Connection c;
        // Opens in maintenance mode, with CreateDatabase set. A VbError on opening or closing
        // becomes a test failure and false.
        AbreMantenimiento(c, archivo);
        const bool ok = EjecutaLote(c, sql, sql.left(200));
        c.Close();
        return ok;
    } catch (const vb::VbError& e) {
        ADD_FAILURE() << archivo.toStdString() << ": " << e.what();
        return false;
    }
}

// Statements made by code are told apart by the binary that makes them and the template's name
// (unique in a binary); written statements by their text.
QString Plantilla(const QString& nombre, unsigned contenido, const std::function<QString(ado::Connection&)>& extra) {
    return Hace(nombre, contenido, "code " + almacen::HuellaPrograma() + " " + nombre.toUtf8(), extra);
}

QString Plantilla(const QString& nombre, unsigned contenido, const std::function<QString()>& extra) {
    // Wraps the function in one that ignores the connection; an empty `extra` yields no SQL and
    // leaves a plain copy of the base.
    return Hace(nombre, contenido, "code " + almacen::HuellaPrograma() + " " + nombre.toUtf8(),
                [extra](ado::Connection&) { return extra ? extra() : QString(); });
}

QString Plantilla(const QString& nombre, unsigned contenido, const QString& extra) {
    // The text itself is the recipe, so rebuilding the binary keeps the key and editing the
    // statements changes it. The "text" and "code" prefixes keep the two kinds apart.
    return Hace(nombre, contenido, "text " + extra.toUtf8(), [extra](ado::Connection&) { return extra; });
}

QString Copia(const QString& plantilla, const QString& etiqueta, const QString& archivo, const QString& carpeta) {
    if (plantilla.isEmpty()) {
        ADD_FAILURE() << "la base de plantilla no se pudo armar";
        return QString();
    }
    // `etiqueta` counts only when no folder is given. With folder /tmp/x and file ventas.db the
    // copy is /tmp/x/ventas.db, with or without a final slash in the folder.
    QString destino = carpeta.isEmpty() ? testenv::TempFolder(etiqueta) : carpeta;
    if (!destino.endsWith('/')) destino += '/';
    destino += archivo;
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(destino);
    if (!QFile::copy(plantilla, destino)) {
        ADD_FAILURE() << "no se puede copiar " << plantilla.toStdString() << " a " << destino.toStdString();
        return QString();
    }
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

QString Usuario(const QString& nombre, const QString& clave, const QString& grupo, const QString& columnas,
                const QString& valores) {
    // `columnas` and `valores` are appended as written, so each brings its own leading comma, such
    // as ", V_DESCUENTOS" and ", 1", in matching order. Only the password's hash is stored.
    return "INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, Password" + columnas + ") VALUES (" + ModGlobal::LiteralSQL(nombre) + ", '" +
           grupo + "', '" + secrets::HashPassword(clave) + "'" + valores + ")\n";
}

QString Configuracion(const QString& clave, const QVariant& valor, Escritura escritura, const QVariant& aux,
                      const QString& grupo) {
    const auto texto = [](const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : ModGlobal::LiteralSQL(v.toString()); };
    // TalCual keeps the key's case and spaces, writes a null value as NULL, and names neither
    // PoliticaNegocio nor Grupo in the insert.
    if (escritura == Escritura::TalCual) {
        const QString k = ModGlobal::LiteralSQL(clave);
        return "DELETE FROM TA_CONFIGURACION WHERE Clave = " + k + "\n" +
               "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux) VALUES (" + k + ", " + texto(valor) + ", " +
               texto(aux) + ")\n";
    }
    // Here the key is trimmed and put in capitals, " PV_eFactura " becoming PV_EFACTURA, and a
    // null value becomes an empty text. Deleting first keeps a repeated call from adding a second
    // row for the key.
    const QString k = ModGlobal::LiteralSQL(clave.trimmed().toUpper());
    return "DELETE FROM TA_CONFIGURACION WHERE Clave = " + k + "\n" +
           "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES (" + k + ", " +
           ModGlobal::LiteralSQL(valor.toString()) + ", " + ModGlobal::LiteralSQL(aux.toString()) + ", 0, " + ModGlobal::LiteralSQL(grupo) + ")\n";
}

QString SinComprobantesElectronicos() {
    // Only builds the statements; they take effect when the caller runs them.
    return Configuracion(QStringLiteral("USAFCELECTRONICA"), QStringLiteral("NO")) +
           Configuracion(QStringLiteral("PV_eFactura"), QStringLiteral("")) +
           Configuracion(QStringLiteral("PV_eFacturaCredito"), QStringLiteral(""));
}

QString SinReglasDeCorreo() { return QStringLiteral("UPDATE V_MA_EMAIL SET BAJA = 1\n"); }

QString SinDescuentosAutorizados() {
    return QStringLiteral("UPDATE TA_USUARIOS SET V_DESCUENTOS = 0 WHERE NOMBRE IN ('cajero', 'CAJEROS')\n") +
           Configuracion(QStringLiteral("PIDECLAVE_DESCUENTOS"), QStringLiteral("NO"));
}

void Configura(ado::Connection& conexion, const QString& clave, const QVariant& valor, Escritura escritura,
               const QVariant& aux) {
    // The result is dropped: a failure is already noted in the test, which goes on.
    Ejecuta(conexion, Configuracion(clave, valor, escritura, aux));
}

QVariant Valor(ado::Connection& conexion, const QString& sql) {
    try {
        ado::RecordsetPtr rs = conexion.Execute(sql);
        // An error, a statement without rows and an empty result all give an invalid QVariant,
        // with no test failure; the caller has to tell them apart if it matters.
        if (!rs || conexion.ErrorsList().Count() > 0 || rs->State() != ado::adStateOpen || rs->EOF_()) return QVariant();
        return rs->Fields(0).Value;
    } catch (const vb::VbError&) {
        return QVariant();
    }
}

QVariant Valor(DB_Dll& db, const QString& sql) {
    // AbrirRecordset works on a local copy, so the caller's text stays as it was.
    QString consulta = sql;
    ado::Recordset rs;
    db.AbrirRecordset(consulta, rs);
    QVariant valor;
    // The value is taken out before the recordset is closed. Unlike the overload above, this one
    // lets a VbError reach the caller.
    if (rs.State() == ado::adStateOpen && !rs.EOF_()) valor = rs.Fields(0).Value;
    db.CierraRecordset(rs);
    return valor;
}

namespace {
// -1 marks a query that gave no value, distinct from a real count of 0: COUNT(*) over an empty
// table gives 0, a failed statement on an ado::Connection gives -1.
long Numero(const QVariant& v) { return v.isValid() ? static_cast<long>(v.toLongLong()) : -1; }
}  // namespace

long Cuenta(ado::Connection& conexion, const QString& sql) { return Numero(Valor(conexion, sql)); }
long Cuenta(DB_Dll& db, const QString& sql) { return Numero(Valor(db, sql)); }

}  // namespace testdb
