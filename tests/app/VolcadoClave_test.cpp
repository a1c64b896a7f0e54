// The memory of the program logged in, read as a core dump holds it, has no copy of the password,
// in UTF-8 or UTF-16, as typed or upper-cased: typed into the connection dialog or given protected
// on the command text, on both engines. The logged-in process is a child (tests/volcado) that the
// test reads through /proc (what gcore does, without writing a core: under the sanitizers one is
// terabytes of reserved space); KR_TEST_DUMPABLE=1 keeps it readable, and without it the
// start-up's request leaves it unreadable.
#include "KrDbFixture.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <optional>
#include <unistd.h>
#include <vector>

using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

class VolcadoTest : public KrDbTest {
protected:
    void SetUp() override {
        KrDbTest::SetUp();
        if (IsSkipped()) return;
    }

    // The logged-in child, started with the tool's private folders; "LISTO" read, or a failure.
    struct Hijo {
        std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
        QString salida;
    };
    Hijo Inicia(const QStringList& args, const QString& entrada, bool volcable) {
        Hijo h;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_HOME", carpeta + "/data");
        env.insert("XDG_CONFIG_HOME", carpeta + "/config");
        env.insert("XDG_DATA_HOME", carpeta + "/share");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (volcable) env.insert("KR_TEST_DUMPABLE", "1");
        else env.remove("KR_TEST_DUMPABLE");
        h.p->setProcessEnvironment(env);
        h.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        h.p->start(KR_LOGIN_VOLCADO, args);
        if (!h.p->waitForStarted(10000)) {
            ADD_FAILURE() << "the child did not start";
            return h;
        }
        h.p->write(entrada.toUtf8());
        while (!h.salida.contains("LISTO") && !h.salida.contains("FALLO") && h.p->state() == QProcess::Running &&
               h.p->waitForReadyRead(60000))
            h.salida += QString::fromUtf8(h.p->readAllStandardOutput());
        return h;
    }
    static void Termina(Hijo& h) {
        h.p->closeWriteChannel();
        if (!h.p->waitForFinished(30000)) {
            h.p->kill();
            h.p->waitForFinished();
        }
    }

    // Reads the process's memory as a core dump would hold it, through /proc/PID/mem (what gcore
    // reads): every readable mapping the kernel would dump (not marked "dd"), in chunks, and
    // answers how many times each text occurs; nullopt when the memory cannot be read.
    static std::optional<std::vector<int>> Halla(qint64 pid, const std::vector<QByteArray>& textos) {
        const QString raiz = "/proc/" + QString::number(pid);
        QFile smaps(raiz + "/smaps");
        QFile mem(raiz + "/mem");
        if (!smaps.open(QIODevice::ReadOnly) || !mem.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return std::nullopt;
        struct Zona { quint64 desde, hasta; bool leer; };
        std::vector<Zona> zonas;
        for (const QByteArray& linea : smaps.readAll().split('\n')) {
            const QList<QByteArray> campos = linea.split(' ');
            if (campos.size() >= 2 && campos[0].contains('-') && campos[1].size() == 4) {
                const QList<QByteArray> rango = campos[0].split('-');
                zonas.push_back({rango[0].toULongLong(nullptr, 16), rango[1].toULongLong(nullptr, 16), campos[1][0] == 'r'});
            } else if (linea.startsWith("VmFlags:") && !zonas.empty() && linea.contains(" dd")) {
                zonas.back().leer = false;
            }
        }
        qsizetype solape = 0;
        for (const QByteArray& t : textos) solape = std::max(solape, t.size());
        std::vector<int> hallado(textos.size(), 0);
        bool leyoAlgo = false;
        constexpr quint64 kTrozo = 1 << 20;
        QByteArray trozo;
        for (const Zona& z : zonas) {
            if (!z.leer) continue;
            QByteArray cola;
            for (quint64 at = z.desde; at < z.hasta; at += kTrozo) {
                if (!mem.seek(static_cast<qint64>(at))) break;
                trozo = mem.read(static_cast<qint64>(std::min(kTrozo, z.hasta - at)));
                if (trozo.isEmpty()) break;   // a mapping the kernel does not read (vvar and the like)
                leyoAlgo = true;
                const QByteArray ventana = cola + trozo;
                // An occurrence wholly inside the tail was counted with the chunk before.
                for (size_t i = 0; i < textos.size(); ++i)
                    for (qsizetype en = ventana.indexOf(textos[i]); en >= 0; en = ventana.indexOf(textos[i], en + 1))
                        if (en + textos[i].size() > cola.size()) ++hallado[i];
                cola = trozo.right(solape);
            }
        }
        if (!leyoAlgo) return std::nullopt;
        return hallado;
    }

    QString base, caja, clave, protegida;
    // A cashier with a password no fixture holds, mixed case so that its upper-case form differs.
    void Cajero() {
        base = Base("volcado");
        const QString jefe = Login("jefe");
        caja = Login("caja");
        clave = "Vq" + QString::number(QRandomGenerator::global()->generate64(), 36) + "zK";
        ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), "jefe-1", ClaveDe("", "")).codigo, 0);
        Salida s = Kr(QStringList{"exec"} + Conexion(base, jefe),
                      QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, ADMINISTRADOR) VALUES ('%1', 'CAJEROS', 0, 0)").arg(caja),
                      "jefe-1");
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        const QString dueno = Pg() ? QString() : jefe;
        s = Kr(QStringList{"passwd", caja} + Conexion(base, dueno), clave + "\n", ClaveDe(dueno, "jefe-1"));
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        s = Kr({"protect"}, clave + "\n");
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        protegida = s.out.trimmed();
    }
    // The child's server and database arguments.
    QStringList Destino() const {
        const QStringList c = Conexion(base);
        return {Pg() ? c[1] : QStringLiteral("(local)"), Pg() ? c[3] : c[1]};
    }
};

QByteArray Utf16(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

TEST_P(VolcadoTest, ElNucleoNoGuardaLaClave) {
    Cajero();
    if (HasFatalFailure()) return;
    const QString marca = "Testigo" + QString::number(QRandomGenerator::global()->generate64(), 36);
    const struct {
        const char* modo;
        QStringList extra;
        QString entrada;
    } casos[] = {
        {"dialogo", {}, clave + "\n"},
        {"linea", {protegida}, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        Hijo h = Inicia(QStringList{c.modo} + Destino() + QStringList{caja, marca} + c.extra, c.entrada, true);
        ASSERT_TRUE(h.salida.contains("DUMPABLE 1")) << h.salida.toStdString();
        ASSERT_TRUE(h.salida.contains("LISTO")) << h.salida.toStdString();
        std::vector<QByteArray> textos{Utf16(marca)};
        for (const QString& forma : {clave, clave.toUpper()}) textos.insert(textos.end(), {forma.toUtf8(), Utf16(forma)});
        const auto hallado = Halla(h.p->processId(), textos);
        Termina(h);
        ASSERT_TRUE(hallado.has_value()) << "the child's memory could not be read";
        // What the memory holds is seen: the mark the child keeps as text is there.
        EXPECT_GE((*hallado)[0], 1);
        // libpq's SCRAM exchange keeps its own copy of the password, as given, until the
        // connection is finished; its API offers no way to it. Nothing else holds one.
        const int libpq = Pg() ? 1 : 0;
        const char* formas[] = {"UTF-8", "UTF-16", "UTF-8 upper case", "UTF-16 upper case"};
        for (size_t i = 1; i < textos.size(); ++i) EXPECT_EQ((*hallado)[i], i == 1 ? libpq : 0) << formas[i - 1];
    }
}

// Started as the program starts, the process may not be dumped nor read by another.
TEST_P(VolcadoTest, ElProgramaNoSeDejaVolcar) {
    if (Pg()) GTEST_SKIP() << "the engine plays no part";
    Cajero();
    if (HasFatalFailure()) return;
    Hijo h = Inicia(QStringList{"linea"} + Destino() + QStringList{caja, "x", protegida}, QString(), false);
    EXPECT_TRUE(h.salida.contains("DUMPABLE 0")) << h.salida.toStdString();
    ASSERT_TRUE(h.salida.contains("LISTO")) << h.salida.toStdString();
    // Only a process with the right to trace any other (root here, often) reads it still.
    if (::geteuid() != 0) {
        EXPECT_FALSE(Halla(h.p->processId(), {QByteArray("x")}).has_value());
    }
    Termina(h);
}

INSTANTIATE_TEST_SUITE_P(Engines, VolcadoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
