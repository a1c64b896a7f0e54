#include "Almacen.h"
#include "TestEnv.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace almacen {

namespace {

struct Lugar {
    QString carpeta;
    bool propia = false;   // this process's alone: its PostgreSQL templates go when it ends
};

const Lugar& Donde() {
    static const Lugar lugar = [] {
        Lugar l;
        l.carpeta = qEnvironmentVariable("KR_TEST_TEMPLATES");
        if (l.carpeta.isEmpty()) {
            l.carpeta = testenv::TempFolder("plantillas");
            l.propia = true;
        } else {
            QDir().mkpath(l.carpeta);
        }
        return l;
    }();
    return lugar;
}

// An exclusive lock on a file of the store, held while it lives; released by the kernel when the
// process dies, so a killed build blocks nobody.
class Cerrojo {
public:
    explicit Cerrojo(const QString& archivo) {
        fd_ = ::open(QFile::encodeName(archivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~Cerrojo() {
        if (fd_ >= 0) ::close(fd_);
    }
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A statement on the server; the first column of the rows it answered in `filas`.
bool Pg(const QString& sql, const QByteArray& base, QString* error, QStringList* filas) {
    const QByteArray host = qEnvironmentVariable("KR_PG_HOST").toUtf8(), port = qEnvironmentVariable("KR_PG_PORT", "5432").toUtf8(),
                     user = qEnvironmentVariable("KR_PG_USER").toUtf8(), pwd = PasswordPg().toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.constData(), port.constData(), base.constData(), user.constData(), pwd.constData(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok && error) *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        for (int i = 0; ok && filas && i < PQntuples(r); ++i) *filas << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
    } else if (error) {
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    }
    PQfinish(c);
    return ok;
}

bool ExistePg(const QString& base, QString* error) {
    QStringList filas;
    return Pg("SELECT 1 FROM pg_database WHERE datname = '" + base + "'", "postgres", error, &filas) && !filas.isEmpty();
}

// What the names of a store's PostgreSQL templates start with after "kr_tpl_": one server may
// serve the runs of several build trees.
const QString& Sello() {
    static const QString sello = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(Donde().carpeta).canonicalFilePath()), QCryptographicHash::Sha256)
            .toHex()
            .left(8));
    return sello;
}

// The templates earlier runs of this store left on the server, which this run never uses.
void BorraCorridasAnteriores() {
    QStringList viejas;
    if (qEnvironmentVariable("KR_PG_HOST").isEmpty() ||
        !Pg("SELECT datname FROM pg_database WHERE datname LIKE 'kr\\_tp_\\_" + Sello() + "\\_%'", "postgres", nullptr, &viejas))
        return;
    for (const QString& b : viejas) AdminPg("DROP DATABASE IF EXISTS " + b + " WITH (FORCE)");
}

// The run a store belongs to: a token written once in its folder (which the run starts empty), so
// that the templates a PostgreSQL server keeps from an earlier run are never taken for this one's.
const QByteArray& Corrida() {
    static const QByteArray corrida = []() -> QByteArray {
        const QByteArray nueva = QUuid::createUuid().toByteArray(QUuid::Id128);
        if (Donde().propia) return nueva;
        const QString archivo = Donde().carpeta + "/corrida";
        Cerrojo cerrojo(archivo + ".lock");
        if (!cerrojo) return nueva;   // every key of this process is then its own
        QFile leida(archivo);
        if (leida.open(QIODevice::ReadOnly)) return leida.readAll();
        const QString temporal = archivo + "." + QString::number(getpid());
        QFile escrita(temporal);
        if (!escrita.open(QIODevice::WriteOnly) || escrita.write(nueva) != nueva.size() || !escrita.flush()) return nueva;
        escrita.close();
        ::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(archivo).constData());
        BorraCorridasAnteriores();
        return nueva;
    }();
    return corrida;
}

QString Ruta(const QString& clave, const QString& resto) { return Donde().carpeta + "/" + clave + resto; }

// The templates of a store of this process alone, dropped as it ends.
void BorraAlSalir(const QString& base) {
    static std::vector<QString> propias;
    if (propias.empty())
        std::atexit([] {
            for (const QString& b : propias) AdminPg("DROP DATABASE IF EXISTS " + b);
        });
    propias.push_back(base);
}

}  // namespace

QString Clave(const QList<QByteArray>& partes) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayLiteral("kr-plantilla\n"));
    h.addData(Corrida());
    // The demo's rows are dated from the day they are loaded ("today's" exchange rate, a voucher
    // of 60 days ago): a test never starts from a template of another day.
    h.addData(QDate::currentDate().toString(Qt::ISODate).toLatin1());
    for (const QByteArray& p : partes) {
        h.addData("\n" + QByteArray::number(p.size()) + "\n");
        h.addData(p);
    }
    return QString::fromLatin1(h.result().toHex().left(32));
}

QByteArray HuellaDb() {
    static const QByteArray huella = [] {
        const QString raiz = testenv::SourceDir() + "/db";
        QStringList archivos;
        for (QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            archivos << QDir(raiz).relativeFilePath(it.next());
        std::sort(archivos.begin(), archivos.end());
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& a : archivos) {
            QFile f(raiz + "/" + a);
            const QByteArray contenido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("(unreadable)");
            h.addData(a.toUtf8() + "\n" + QByteArray::number(contenido.size()) + "\n");
            h.addData(contenido);
        }
        return h.result().toHex();
    }();
    return huella;
}

QByteArray HuellaPrograma() {
    static const QByteArray huella = [] {
        const QByteArray exe = QFile::encodeName(QFileInfo("/proc/self/exe").canonicalFilePath());
        struct stat st{};
        if (::stat(exe.constData(), &st) != 0) return exe + " " + QUuid::createUuid().toByteArray();
        return exe + " " + QByteArray::number(static_cast<qlonglong>(st.st_size)) + " " +
               QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec)) + "." +
               QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec));
    }();
    return huella;
}

QString Archivo(const QString& clave, const std::function<QString(const QString&)>& arma) {
    static std::map<QString, QString> hechas;
    const auto it = hechas.find(clave);
    if (it != hechas.end()) return it->second;
    const QString destino = Ruta(clave, ".db");
    Cerrojo cerrojo(Ruta(clave, ".lock"));
    if (!cerrojo) {
        ADD_FAILURE() << "cannot lock the template " << destino.toStdString();
        return QString();
    }
    if (QFileInfo::exists(destino)) return hechas[clave] = destino;
    // What a build killed halfway left.
    for (const QString& resto : QDir(Donde().carpeta).entryList({clave + ".obra-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(Donde().carpeta + "/" + resto).removeRecursively();
    const QString obra = Ruta(clave, ".obra-" + QString::number(getpid()));
    QDir().mkpath(obra);
    const QString hecho = arma(obra);
    bool ok = !hecho.isEmpty();
    if (ok && QFileInfo(hecho + "-wal").size() > 0) {
        ADD_FAILURE() << "the template " << hecho.toStdString() << " was left open (its log is not written back)";
        ok = false;
    }
    if (ok) {
        QFile::setPermissions(hecho, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        ok = ::rename(QFile::encodeName(hecho).constData(), QFile::encodeName(destino).constData()) == 0;
        if (!ok) ADD_FAILURE() << "cannot store the template " << destino.toStdString() << ": " << std::strerror(errno);
    }
    QDir(obra).removeRecursively();
    return ok ? hechas[clave] = destino : QString();
}

bool Instantanea(const QString& origen, const QString& destino) {
    sqlite3* de = nullptr;
    sqlite3* a = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(origen).constData(), &de, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(QFile::encodeName(destino).constData(), &a, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK;
    if (ok) {
        sqlite3_backup* copia = sqlite3_backup_init(a, "main", de, "main");
        ok = copia && sqlite3_backup_step(copia, -1) == SQLITE_DONE;
        ok = copia && sqlite3_backup_finish(copia) == SQLITE_OK && ok;
    }
    if (!ok) ADD_FAILURE() << "cannot copy " << origen.toStdString() << ": " << (a ? sqlite3_errmsg(a) : "no memory");
    sqlite3_close_v2(de);
    sqlite3_close_v2(a);
    return ok;
}

QString BasePg(const QString& clave, const std::function<bool(const QString&)>& arma) {
    // By server: a suite may switch to a server of its own for a while.
    static std::map<QString, QString> hechas;
    const QString donde = qEnvironmentVariable("KR_PG_HOST") + ":" + qEnvironmentVariable("KR_PG_PORT", "5432") + " " + clave;
    const auto it = hechas.find(donde);
    if (it != hechas.end()) return it->second;
    const QString nombre = "kr_tpl_" + Sello() + "_" + clave, obra = "kr_tpb_" + Sello() + "_" + clave;
    Cerrojo cerrojo(Ruta(clave, ".lock"));
    if (!cerrojo) {
        ADD_FAILURE() << "cannot lock the template " << nombre.toStdString();
        return QString();
    }
    QString error;
    if (ExistePg(nombre, &error)) return hechas[donde] = nombre;
    if (!error.isEmpty()) {
        ADD_FAILURE() << "cannot look for the template " << nombre.toStdString() << ": " << error.toStdString();
        return QString();
    }
    AdminPg("DROP DATABASE IF EXISTS " + obra + " WITH (FORCE)");   // what a build killed halfway left
    if (!AdminPg("CREATE DATABASE " + obra, "postgres", &error)) {
        ADD_FAILURE() << "cannot create " << obra.toStdString() << ": " << error.toStdString();
        return QString();
    }
    // No connection once it is built: the server copies a template only while nobody is on it.
    const bool ok = arma(obra) && AdminPg("ALTER DATABASE " + obra + " WITH ALLOW_CONNECTIONS false", "postgres", &error) &&
                    AdminPg("ALTER DATABASE " + obra + " RENAME TO " + nombre, "postgres", &error);
    if (!ok) {
        if (!error.isEmpty()) ADD_FAILURE() << "cannot store the template " << nombre.toStdString() << ": " << error.toStdString();
        AdminPg("DROP DATABASE IF EXISTS " + obra + " WITH (FORCE)");
        return QString();
    }
    if (Donde().propia) BorraAlSalir(nombre);
    return hechas[donde] = nombre;
}

bool AdminPg(const QString& sql, const QByteArray& base, QString* error) { return Pg(sql, base, error, nullptr); }

QString PasswordPg() {
    if (qEnvironmentVariableIsSet("KR_PG_PASSWORD")) return qEnvironmentVariable("KR_PG_PASSWORD");
    QFile f(qEnvironmentVariable("KR_PG_PASSWORD_FILE"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

int Fallas() {
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!prueba) return 0;
    const ::testing::TestResult& r = *prueba->result();
    int n = 0;
    for (int i = 0; i < r.total_part_count(); ++i)
        if (r.GetTestPartResult(i).failed()) ++n;
    return n;
}

}  // namespace almacen
