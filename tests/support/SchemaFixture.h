// Databases for the tests: template files built once per test run through the data layer
// (from the db/ folders and a fixture's own statements), a private copy of one for each test,
// and the few steps every fixture takes on such a copy: run statements, open a DB_Dll on it.
#pragma once
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "support/TestEnv.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace testdb {

// What a template starts from; the folders of db/ run in file-name order, one batch a file.
enum Contenido : unsigned {
    Vacia = 0,            // an empty database: the fixture's statements make everything
    Esquema = 1,          // db/schema with its upgrade steps, as kr-db init runs them, at the program's version
    Demo = 2,             // with Esquema: db/demo too, as kr-db init --demo runs it
    Estadisticas = 4,     // db/estadisticas, the statistics database
    SinInstalacion = 8,   // leaves out each folder's 9xx files (indexes and installation rows)
};

// The template `nombre` (a name unique in a test binary): built on its first use in the test run
// from `contenido`, then `extra` (SQL Server text run through the data layer); later calls answer
// the same file, which only copies may change. Any failing statement fails the current test and
// the answer is empty.
QString Plantilla(const QString& nombre, unsigned contenido, const QString& extra = QString());
// The same with the statements made only when the template is built (hashing passwords is slow).
QString Plantilla(const QString& nombre, unsigned contenido, const std::function<QString()>& extra);
// The same, with statements made from the database as built (for objects that may already exist).
QString Plantilla(const QString& nombre, unsigned contenido, const std::function<QString(ado::Connection&)>& extra);

// A writable copy of a template for one test: `archivo` in `carpeta` (a fresh temporary folder
// named after `etiqueta` when `carpeta` is empty). Empty, and a test failure, when it cannot copy.
QString Copia(const QString& plantilla, const QString& etiqueta = QStringLiteral("base"),
              const QString& archivo = QStringLiteral("ventas.db"), const QString& carpeta = QString());

// The connection text of a database file, without login.
QString Conexion(const QString& archivo);
// Opens a bare connection on the file without checking any login (for raw reads and seeding).
void AbreSinLogin(ado::Connection& conexion, const QString& archivo);
// Runs a batch on the file (no login check) or on an open connection; every error it leaves is
// a test failure, and the connection's error list is cleared after. True when it ran cleanly.
bool Ejecuta(const QString& archivo, const QString& sql);
bool Ejecuta(ado::Connection& conexion, const QString& sql);

// INSERT of a login into TA_USUARIOS with its password hashed; `columnas` and `valores` add
// further pairs, each list starting with ", ".
QString Usuario(const QString& nombre, const QString& clave, const QString& grupo = QStringLiteral("G"),
                const QString& columnas = QString(), const QString& valores = QString());

// How a settings row is written: as the program writes it (the key trimmed and in capitals, an
// empty ValorAux, group DATOS) or exactly as given, for a test of how the program reads a row it
// did not write (the key in its case, blanks kept, a null value or ValorAux written as NULL).
enum class Escritura { ComoElPrograma, TalCual };

// The statements that give a setting its value in TA_CONFIGURACION: any row of the key replaced
// by one with `valor` (and `aux` as ValorAux when given, in the group `grupo` as the program
// writes it); apostrophes doubled. Reads of the setting through ModGlobal::Cfg see it at once
// when it was written through the program's own connection, else after ModGlobal::RefrescaCfg()
// (each save starts with one); the globals that
// ModGlobal::CargaConfiguracion copies at start-up keep their values until it runs again.
QString Configuracion(const QString& clave, const QVariant& valor, Escritura escritura = Escritura::ComoElPrograma,
                      const QVariant& aux = QVariant(), const QString& grupo = QStringLiteral("DATOS"));
// The settings that make the demo's station one that issues no electronic vouchers
// ("USAFCELECTRONICA" "NO", no "PV_eFactura" nor "PV_eFacturaCredito"), for the fixtures whose
// tests are not about them.
QString SinComprobantesElectronicos();
// The demo's mail rules turned off ("BAJA" 1), so that a saved invoice does not open the mail
// form in the fixtures whose tests are not about mail.
QString SinReglasDeCorreo();
// The demo's cashier without discounts and a discount above the maximum refused outright, as the
// shop stood before a supervisor authorised them: the cases written for that shop keep it.
QString SinDescuentosAutorizados();
// The same run on an open connection; a refused statement fails the test.
void Configura(ado::Connection& conexion, const QString& clave, const QVariant& valor,
               Escritura escritura = Escritura::ComoElPrograma, const QVariant& aux = QVariant());

// The first column of a query's first row, on a connection or through the object; an invalid
// QVariant when the query gives no row or fails (the caller's comparison reports it).
QVariant Valor(ado::Connection& conexion, const QString& sql);
QVariant Valor(DB_Dll& db, const QString& sql);
// The same as a whole number (a SELECT COUNT(*)); -1 when the query gives no row or fails.
long Cuenta(ado::Connection& conexion, const QString& sql);
long Cuenta(DB_Dll& db, const QString& sql);

// Opens `db` on the file as the start-up does, without asking for parameters. The caller checks
// gOpenFlag (some tests expect a refusal).
inline void Abre(DB_Dll& db, const QString& archivo, const QString& usuario, const QString& clave,
                 bool validaAdmin = true, bool muestraError = true) {
    db.gServidor = QStringLiteral("(local)");
    db.gDbName = archivo;
    db.gUsuario = usuario;
    db.gCnn.Password().Set(secrets::SecretBuffer::Utf8(clave));
    db.OpenServerADODB(false, ado::adUseClient, QString(), validaAdmin, muestraError);
}

// Closes the object's connection and marks it closed.
inline void Cierra(DB_Dll& db) {
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.gOpenFlag = false;
}

// The rows of a query through the object, as tab-separated texts.
inline QStringList Filas(DB_Dll& db, const QString& query) {
    QString sql = query;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    QStringList filas;
    while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value.toString();
        filas << campos.join('\t');
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return filas;
}

}  // namespace testdb
