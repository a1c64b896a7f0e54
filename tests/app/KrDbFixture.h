// The database tool run as an operator runs it: a kr-db process with a private data and
// configuration folder, on an embedded database or (when KR_PG_HOST is set) on a database of its
// own on that PostgreSQL server; and the catalogue of a database read from the engine itself, to
// compare two databases.
#pragma once
#include "platform/db/DbFixture.h"
#include <QProcess>
#include <QStringList>
#include <functional>
#include <optional>

namespace krdbtest {

// The administrator's password the tool's tests give.
inline const QString kClave = "Cl4ve;=\"1";

struct Salida {
    int codigo = -1;
    QString out, err;
};

// What PostgreSQL tests need of the data-layer fixture: its password and maintenance statements.
struct Servidor : DbTest {
    using DbTest::Admin;
    using DbTest::PgPassword;
    // Rows of a query on a database of the server, each as its columns joined by " | ".
    static QStringList Filas(const QString& base, const QString& sql);
    // The same for several queries on one connection.
    class Conexion {
    public:
        explicit Conexion(const QString& base);
        ~Conexion();
        Conexion(const Conexion&) = delete;
        Conexion& operator=(const Conexion&) = delete;
        QStringList Filas(const QString& sql);

    private:
        PGconn* c_ = nullptr;
    };
};

class KrDbTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool Pg() const { return GetParam(); }

    // Runs kr-db with the arguments, standard input and KR_DB_PASSWORD; the db folder is `db`
    // (the project's when empty).
    Salida Kr(const QStringList& args, const QString& entrada = QString(), const QString& clave = QString(),
              const QString& db = QString());
    // The connection arguments of database `nombre` as `usuario` (on the server, empty means the
    // server's owner login).
    QStringList Conexion(const QString& nombre, const QString& usuario = QString()) const;
    // The password the connection of `usuario` needs: the owner's on the server when empty.
    QString ClaveDe(const QString& usuario, const QString& clave) const;
    // A login name, and a database name, that no other test of the server uses (on SQLite the
    // name itself; each test has its own data folder).
    QString Login(const QString& nombre);
    QString Base(const QString& nombre);
    // A copy of a db folder (the project's when `de` is empty) with the upgrade steps above
    // `hasta` left out (all kept when negative), in which the test may add steps.
    QString CopiaDb(int hasta = -1, const QString& de = QString());
    // Adds a step file to a db folder copy.
    static void Paso(const QString& db, const QString& carpeta, const QString& archivo, const QString& sql);
    // The catalogue of the database (tables, columns, keys, indexes, views, declared names) with
    // the row count of each table, one sorted line per item.
    QStringList Catalogo(const QString& nombre);
    // The database's recorded schema version (0 when it cannot be read).
    int Version(const QString& nombre);
    // Rows of a statement run by the engine itself on the database, as Servidor::Filas gives them.
    QStringList FilasDelMotor(const QString& nombre, const QString& sql);
    // Lines every test process of the run that asks with the same `etiqueta` and `partes` gets
    // from one making: the first to ask runs `hace` under a lock (the others wait for it) and
    // keeps its answer in a file beside the test program; nothing is kept when `hace` answers
    // nullopt or the test failed meanwhile. The kr-db executable and this one (their sizes and
    // times) and the engine (on a server, which one and its version) are part of the key, so a
    // rebuilt tool or test or another server never reads an answer made before.
    std::optional<QStringList> Compartido(const QString& etiqueta, const QStringList& partes,
                                          const std::function<std::optional<QStringList>()>& hace);
    // What the files of a db folder hold: each one's path in it and its contents, hashed.
    static QString Huella(const QString& db);

    QString carpeta;
    QStringList bases, logins;   // what the test made on the server
};

std::string Texto(const Salida& s);

}  // namespace krdbtest
