// Template databases shared by every test process of a run: each is built once, by the first
// process that asks for it, and the others copy it. They live in the folder KR_TEST_TEMPLATES
// names (kr_test() gives every shard one folder of the build tree, emptied as a ctest run starts),
// or, for a binary run by hand, in a folder of that process alone. A template's key hashes what
// it is made of and the day, so two different templates never share one, a change of db/ gives a
// new one and the demo's dates relative to today hold;
// it is built under an exclusive lock on "<key>.lock" and appears under its name only once
// complete, so nobody reads half a template and a failed build leaves none.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace almacen {

// The key of a template made of `partes` in this run (hexadecimal, 32 digits).
QString Clave(const QList<QByteArray>& partes);
// The names and contents of every file under the source tree's db/.
QByteArray HuellaDb();
// This test binary (its file, size and modification time): a part of the key of a template whose
// statements its own code makes.
QByteArray HuellaPrograma();

// SQLite: the template file of `clave`. When missing, `arma` builds it in the fresh folder it is
// given and answers the finished database file, closed (empty when the build failed: the current
// test has failed and nothing is kept). The file is read-only: tests work on copies.
QString Archivo(const QString& clave, const std::function<QString(const QString& carpeta)>& arma);
// The open database `origen` as its committed transactions left it, copied page by page into a
// new file `destino` without closing it (a closing connection of the data layer writes statistics).
bool Instantanea(const QString& origen, const QString& destino);

// PostgreSQL (the server of KR_PG_HOST): the template database of `clave`. When missing, `arma`
// fills the fresh database named as it is given and answers whether it did; every connection on
// it must be closed by then. Nobody may connect to the template afterwards: each test's database
// is made with CREATE DATABASE ... TEMPLATE. Empty, with a test failure, when the build failed.
QString BasePg(const QString& clave, const std::function<bool(const QString& base)>& arma);
// A statement on the server's database `base` through a connection of its own; the error text in
// `error` when it fails.
bool AdminPg(const QString& sql, const QByteArray& base = "postgres", QString* error = nullptr);
// The password of the test server (KR_PG_PASSWORD, or the file KR_PG_PASSWORD_FILE names).
QString PasswordPg();

// How many failed results the running test has recorded so far.
int Fallas();

}  // namespace almacen
