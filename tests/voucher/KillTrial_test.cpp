// Kill trial: a process saves invoices paid in cash in a loop and is killed (SIGKILL) at random
// moments, then started again, on each engine. Every voucher it reported stored must be there
// whole (its header, its balanced sales entry, its receipt with a balanced collection entry), no
// voucher may be partial, numbers stay unique per type, point of sale and letter, the database
// passes its integrity check and the save after each restart goes through. The seed is printed;
// KR_KILL_SEED repeats a run and KR_KILL_TRIALS asks for more kills (25 by default). The same with
// electronic invoices against the tax-agency simulator, whose every CAE must end with its record.
#include "GrabacionFixture.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "support/SimuladorAfip.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include "platform/db/AdoImpl.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/SchemaFixture.h"
#include "support/Slices.h"
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <csignal>

namespace {

// The saving process's environment: this one's, with the connection text.
class TrialEngineTest : public SchemaEngineTest {
protected:
    TrialEngineTest() { precarga = Precarga::EsquemaYDemo; }
    QProcessEnvironment Entorno() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_TRIAL_CONNECTION", ConnText());
        return env;
    }
};

class KillTrialTest : public TrialEngineTest {
protected:
    // The saving process saves invoices paid in cash.
    QProcessEnvironment EntornoVenta() const {
        QProcessEnvironment env = Entorno();
        env.insert("KR_TRIAL_VENTA", "1");
        return env;
    }
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn->Execute(testdb::SinComprobantesElectronicos() + testdb::SinReglasDeCorreo() + testdb::SinDescuentosAutorizados() +
                    "DELETE FROM V_MV_CPTE WHERE TC IN ('RM  ', 'FC  ', 'CBCT') DELETE FROM MV_ASIENTOS");
    }
};

// The kills are shared out among the slices by their number, each slice on a database of its own;
// the delays come from the seed in the kills' order, so a seed repeats every slice's kills.
KR_SLICED_TEST(KillTrialTest, EveryReportedVoucherSurvivesAKill, 5) {
    const quint32 seed = qEnvironmentVariableIsSet("KR_KILL_SEED") ? qEnvironmentVariable("KR_KILL_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    const int kills = qEnvironmentVariableIntValue("KR_KILL_TRIALS") > 0 ? qEnvironmentVariableIntValue("KR_KILL_TRIALS") : 25;
    QRandomGenerator rnd(seed);
    QList<int> delays;   // this slice's kills, the milliseconds before each
    for (int i = 0; i < kills; ++i) {
        const int delay = 1500 + static_cast<int>(rnd.bounded(2500u));
        if (slice.Holds(i)) delays << delay;
    }
    const int trials = static_cast<int>(delays.size());
    std::printf("kill trial on %s: seed %u, %d of %d kills (slice %d of %d)\n", Pg() ? "PostgreSQL" : "SQLite", seed, trials,
                kills, slice.index + 1, slice.count);
    QSet<QString> reported;
    // One start of the saving process: killed `killAfterMs` after it began, though not before its
    // first save was reported stored, or left to save `count` vouchers when negative; how many it
    // reported stored.
    const auto run = [&](int count, int killAfterMs) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setProcessEnvironment(EntornoVenta());
        p.start(KR_KILL_TRIAL, {QString::number(count)});
        EXPECT_TRUE(p.waitForStarted(10000));
        QString out;
        if (killAfterMs >= 0) {
            p.waitForFinished(killAfterMs);
            out += QString::fromUtf8(p.readAllStandardOutput());
            const QDeadlineTimer plazo(60000);
            while (!out.contains("STORED ") && p.state() != QProcess::NotRunning && !plazo.hasExpired()) {
                p.waitForReadyRead(static_cast<int>(plazo.remainingTime()));
                out += QString::fromUtf8(p.readAllStandardOutput());
            }
            if (p.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        }
        p.waitForFinished(60000);
        out += QString::fromUtf8(p.readAllStandardOutput());
        int stored = 0;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("STORED ")) reported.insert(line.mid(7).trimmed()), ++stored;
        return stored;
    };
    // The save after each restart goes through: the first save of the next trial's start, and
    // after the last kill that of one more start.
    cn.reset();   // nothing of this process holds the database while the trial runs
    for (int i = 0; i < trials; ++i) {
        const int guardados = run(1000000, delays[i]);
        if (i == 0) {
            EXPECT_GE(guardados, 1) << "first start";
        } else {
            EXPECT_GE(guardados, 1) << "after kill " << slice.index + (i - 1) * slice.count;
        }
    }
    if (trials > 0) {
        EXPECT_EQ(run(1, -1), 1) << "after kill " << slice.index + (trials - 1) * slice.count;
    }
    cn = std::make_unique<ado::Connection>();
    cn->CheckLogin = false;
    cn->Open(ConnText());
    // Every key reported stored is there; numbers are unique per type, point of sale and letter.
    QSet<QString> stored;
    QSet<QString> numeros;
    ado::RecordsetPtr rs = cn->Execute("SELECT IdComprobante, Nombre, SUCURSAL, NUMERO, LETRA FROM V_MV_CPTE WHERE TC = 'FC  '");
    for (; !rs->EOF_(); rs->MoveNext()) {
        stored.insert(rs->Fields(0).Value.toString());
        const QString numero = rs->Fields(2).Value.toString() + rs->Fields(3).Value.toString() + rs->Fields(4).Value.toString();
        EXPECT_FALSE(numeros.contains(numero)) << numero.toStdString();
        numeros.insert(numero);
        // Whole: the header holds what the save wrote, and its sales entry stands beside it.
        EXPECT_EQ(rs->Fields(1).Value.toString(), "O'Brien Juan");
        EXPECT_EQ(grabaciontest::LadosAsiento(*cn, "FC  ", rs->Fields(3).Value.toString()),
                  (QStringList{"D|1000.5", "H|1000.5"}))
            << numero.toStdString();
    }
    // Each stored invoice has its sales entry and one receipt with its collection entry and its
    // header; no entry of any stored voucher is off balance.
    for (const QString& k : stored) {
        const QString numero = k.mid(4, 8);
        EXPECT_EQ(grabaciontest::LadosAsiento(*cn, "FC  ", numero).size(), 2) << k.toStdString();
        const QStringList recibo = grabaciontest::Filas(
            *cn, "SELECT NUMERO FROM MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL <> '0099' AND NUMERO_ORIGEN = '" + numero +
                     "'");
        ASSERT_EQ(recibo.size(), 1) << k.toStdString();
        EXPECT_EQ(grabaciontest::LadosAsiento(*cn, "CBCT", recibo[0]).size(), 2) << k.toStdString();
        EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND NUMERO = '" + recibo[0] + "'"),
                  QStringList{"1"});
    }
    EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT'"),
              QStringList{QString::number(stored.size())});
    EXPECT_EQ(grabaciontest::AsientosDesbalanceados(*cn), QStringList());
    // No entry without its voucher: one sales entry per stored invoice, one collection entry per receipt.
    EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT TC, COUNT(DISTINCT Numero) FROM MV_ASIENTOS GROUP BY TC ORDER BY TC"),
              (QStringList{"CBCT|" + QString::number(stored.size()), "FC  |" + QString::number(stored.size())}));
    for (const QString& k : reported) EXPECT_TRUE(stored.contains(k)) << k.toStdString();
    EXPECT_GE(reported.size(), trials);
    std::printf("%lld vouchers reported stored, %lld stored\n", static_cast<long long>(reported.size()),
                static_cast<long long>(stored.size()));
    if (!Pg()) {
        ado::sql::RunResult r = cn->impl()->backend->Run("PRAGMA integrity_check", {}, true);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.rows.rows.at(0)[0].toString(), "ok");
    }
}

// Killed between the commit and the end of the steps after it (the fiscal printer at work):
// every voucher that reached its commit is there whole, and the save after the restart goes
// through.
TEST_P(KillTrialTest, KilledAfterTheCommit) {
    const int trials = 5;
    QSet<QString> committed;
    for (int i = 0; i < trials; ++i) {
        cn.reset();
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment env = Entorno();
        env.insert("KR_TRIAL_FISCAL", "1");
        p.setProcessEnvironment(env);
        p.start(KR_KILL_TRIAL, {"1000"});
        ASSERT_TRUE(p.waitForStarted(10000));
        QString out;
        while (!out.contains("COMMITTED ") && p.waitForReadyRead(30000)) out += QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_TRUE(out.contains("COMMITTED ")) << "kill " << i;
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(60000);
        out += QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("COMMITTED ")) committed.insert(line.mid(10).trimmed());
        // The save after the restart goes through.
        QProcess siguiente;
        siguiente.setProcessEnvironment(Entorno());
        siguiente.start(KR_KILL_TRIAL, {"1"});
        ASSERT_TRUE(siguiente.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(siguiente.readAllStandardOutput()).contains("STORED ")) << "after kill " << i;
        cn = std::make_unique<ado::Connection>();
        cn->CheckLogin = false;
        cn->Open(ConnText());
    }
    QSet<QString> stored;
    ado::RecordsetPtr rs = cn->Execute("SELECT IdComprobante, Nombre FROM V_MV_CPTE WHERE TC = 'RM  '");
    for (; !rs->EOF_(); rs->MoveNext()) {
        stored.insert(rs->Fields(0).Value.toString());
        EXPECT_EQ(rs->Fields(1).Value.toString(), "O'Brien Juan");
    }
    EXPECT_GE(committed.size(), trials);
    for (const QString& k : committed) EXPECT_TRUE(stored.contains(k)) << k.toStdString();
}

// Electronic invoices authorised by the simulator, killed at random moments, right after a CAE
// came back (before the commit) and right after the commit (before the record): after the trial
// and one start that completes the journal, every CAE the simulator granted has its record, every
// stored invoice has its record, and the journal is empty.
KR_SLICED_TEST(KillTrialTest, ElectronicInvoicesKeepEveryCae, 5) {
    const quint32 seed = qEnvironmentVariableIsSet("KR_KILL_SEED") ? qEnvironmentVariable("KR_KILL_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    const int kills = qEnvironmentVariableIntValue("KR_KILL_TRIALS") > 0 ? qEnvironmentVariableIntValue("KR_KILL_TRIALS") : 25;
    QRandomGenerator rnd(seed);
    struct Muerte {
        int demora;          // milliseconds, when no mark is awaited
        const char* marca;   // the line after which the process is killed
    };
    QList<Muerte> muertes;
    const char* const marcas[] = {nullptr, "GRANTED ", "ROWS "};
    for (int i = 0; i < kills; ++i) {
        const Muerte m{1500 + static_cast<int>(rnd.bounded(2500u)), marcas[i % 3]};
        if (slice.Holds(i)) muertes << m;
    }
    std::printf("electronic kill trial on %s: seed %u, %lld of %d kills (slice %d of %d)\n", Pg() ? "PostgreSQL" : "SQLite",
                seed, static_cast<long long>(muertes.size()), kills, slice.index + 1, slice.count);
    cn->Execute(testdb::Configuracion("PV_eFactura", "0005") + "DELETE FROM V_MV_CPTE_ELECTRONICOS");
    QDir(ModFacturacionElectronica::CarpetaPendientes()).removeRecursively();
    testenv::SimuladorAfip sim;
    QString error;
    ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    sim.ApuntaEstacion();
    // The agency's day is the fixture vouchers' (its date window counts from it).
    ASSERT_TRUE(sim.Control(QJsonObject{{"hoy", "20240315"}}));
    QProcessEnvironment env = Entorno();
    env.insert("KR_TRIAL_ELECTRONICA", "1");
    QSet<QString> reported;
    const auto run = [&](int count, const Muerte* m) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setProcessEnvironment(env);
        p.start(KR_KILL_TRIAL, {QString::number(count)});
        EXPECT_TRUE(p.waitForStarted(10000));
        QString out;
        if (m && m->marca) {
            while (!out.contains(m->marca) && p.waitForReadyRead(30000)) out += QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_TRUE(out.contains(m->marca)) << m->marca;
        } else if (m) {
            p.waitForFinished(m->demora);
        }
        if (m && p.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(60000);
        out += QString::fromUtf8(p.readAllStandardOutput());
        int stored = 0;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("STORED ")) reported.insert(line.mid(7).trimmed()), ++stored;
        return stored;
    };
    for (int i = 0; i < muertes.size(); ++i) {
        cn.reset();
        run(1000000, &muertes[i]);
        EXPECT_EQ(run(1, nullptr), 1) << "after kill " << slice.index + i * slice.count;
        cn = std::make_unique<ado::Connection>();
        cn->CheckLogin = false;
        cn->Open(ConnText());
    }
    // One more start: the journal completed as the window's start completes it.
    cn.reset();
    run(0, nullptr);
    cn = std::make_unique<ado::Connection>();
    cn->CheckLogin = false;
    cn->Open(ConnText());
    QMap<int, QString> registros;   // number -> CAE|SIN_COMPROBANTE
    for (const QString& f : grabaciontest::Filas(*cn, "SELECT NUMERO_AFIP, CAE, SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS "
                                                      "WHERE PUNTO_VENTA = 5 AND TIPO_AFIP = 6"))
        registros.insert(f.section('|', 0, 0).toInt(), f.section('|', 1));
    int otorgados = 0;
    for (const QJsonValue v : sim.Caes()) {
        const QJsonObject c = v.toObject();
        if (c.value("ptoVta").toInt() != 5 || c.value("cbteTipo").toInt() != 6) continue;
        ++otorgados;
        const int numero = c.value("cbteNro").toInt();
        EXPECT_TRUE(registros.value(numero).startsWith(c.value("cae").toString() + "|")) << "CAE of number " << numero;
    }
    QSet<QString> stored;
    for (const QString& k : grabaciontest::Filas(*cn, "SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC  ' AND "
                                                      "IdComprobante LIKE '0005%'")) {
        stored.insert(k);
        EXPECT_TRUE(registros.value(k.mid(4, 8).toInt()).endsWith("|false")) << k.toStdString();
    }
    EXPECT_EQ(registros.size(), otorgados);
    for (const QString& k : reported) EXPECT_TRUE(stored.contains(k)) << k.toStdString();
    EXPECT_GE(reported.size(), muertes.size());
    EXPECT_TRUE(ModFacturacionElectronica::LeePendientes().entradas.empty());
    std::printf("%d CAEs granted, %lld invoices stored\n", otorgados, static_cast<long long>(stored.size()));
}

INSTANTIATE_TEST_SUITE_P(Engines, KillTrialTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace

namespace {

// Several stations save at once on one point of sale, each its own process on the installed
// counter's program name: N stations of M vouchers each (4 on PostgreSQL, 2 on SQLite, whose one
// writer at a time is the path under test; KR_ESTACIONES and KR_POR_ESTACION ask for longer runs).
// A number found taken is renumbered and tried again; a save refused is pressed again with the
// number its number box shows after the refusal. Afterwards every voucher a station reported
// stored is there whole and under its own numbers, and every refusal was followed by a stored save.
class EstacionesTest : public TrialEngineTest {
protected:
    void SetUp() override {
        TrialEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn->Execute(testdb::SinComprobantesElectronicos() + testdb::SinReglasDeCorreo() + testdb::SinDescuentosAutorizados() +
                    "DELETE FROM V_MV_CPTE WHERE TC IN ('RM  ', 'FC  ', 'CBCT') DELETE FROM MV_ASIENTOS");
    }
    int Estaciones() const {
        const int n = qEnvironmentVariableIntValue("KR_ESTACIONES");
        return n > 0 ? n : Pg() ? 4 : 2;
    }
    int PorEstacion() const {
        const int m = qEnvironmentVariableIntValue("KR_POR_ESTACION");
        return m > 0 ? m : Pg() ? 25 : 15;
    }

    // What the stations reported: the key each voucher (station tag and index) was stored under,
    // the prompts each refused save showed, the vouchers given up.
    struct Corrida {
        QMap<QString, QString> guardados;   // key -> label
        QMap<QString, QStringList> avisos;  // label -> prompts, in order
        QStringList rechazos, abandonos;    // labels, once per refused save / voucher given up
        int renumeradas = 0, limites = 0;
    };

    // The first ten lines of a list, for a failure's message.
    static std::string Primeras(const QStringList& l) {
        return (l.mid(0, 10).join("\n") + (l.size() > 10 ? "\n..." : "")).toStdString();
    }

    Corrida Corre(const QString& tipo, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = Entorno();
        env.insert("KR_TRIAL_PROGRAMA", "KR_V_MV_VENTAS");
        for (const QString& k : extra.keys()) env.insert(k, extra.value(k));
        cn.reset();   // the stations alone hold the database while they save (SQLite's one writer)
        std::vector<std::unique_ptr<QProcess>> procesos;
        for (int e = 0; e < Estaciones(); ++e) {
            procesos.push_back(std::make_unique<QProcess>());
            procesos.back()->setProcessEnvironment(env);
            procesos.back()->start(KR_KILL_TRIAL, {QString::number(PorEstacion()), "est" + QString::number(e), tipo});
        }
        Corrida c;
        for (auto& p : procesos) {
            EXPECT_TRUE(p->waitForFinished(600000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            for (const QString& linea : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
                const QStringList partes = linea.split(' ');
                const QString clase = partes.value(0), rotulo = partes.value(1);
                if (clase == "STORED") {
                    EXPECT_FALSE(c.guardados.contains(rotulo)) << "stored twice: " << linea.toStdString();
                    c.guardados.insert(rotulo, partes.value(2));
                } else if (clase == "PROMPT") {
                    c.avisos[rotulo] << linea.section(' ', 2);
                } else if (clase == "REFUSED") {
                    c.rechazos << rotulo;
                } else if (clase == "GAVEUP") {
                    c.abandonos << rotulo;
                } else if (clase == "RENUMBERED") {
                    ++c.renumeradas;
                } else if (clase == "LIMIT") {
                    ++c.limites;
                }
            }
        }
        cn = std::make_unique<ado::Connection>();
        cn->CheckLogin = false;
        cn->Open(ConnText());
        // The prompts seen, each text once (its numbers left out) with how often, for the log.
        static const QRegularExpression cifras("\\d+");
        QMap<QString, int> textos;
        for (const QStringList& l : c.avisos)
            for (const QString& t : l) ++textos[QString(t).replace(cifras, "#").left(160)];
        std::printf("%s on %s: %d stations x %d, %lld stored, %d renumbered, %d six-attempt limits, %lld refused, %lld given up\n",
                    qPrintable(tipo), Pg() ? "PostgreSQL" : "SQLite", Estaciones(), PorEstacion(),
                    static_cast<long long>(c.guardados.size()), c.renumeradas, c.limites,
                    static_cast<long long>(c.rechazos.size()), static_cast<long long>(c.abandonos.size()));
        for (auto it = textos.begin(); it != textos.end(); ++it) std::printf("  %3d x %s\n", it.value(), qPrintable(it.key()));
        return c;
    }

    // Every station stored each of its vouchers once; every refusal was followed by a stored save,
    // and no prompt showed the engine's own English text or called a voucher not stored loaded.
    void ChequeaEstaciones(const Corrida& c) {
        QSet<QString> rotulos;
        for (const QString& r : c.guardados) {
            EXPECT_FALSE(rotulos.contains(r)) << "one voucher stored twice: " << r.toStdString();
            rotulos.insert(r);
        }
        EXPECT_EQ(rotulos.size(), Estaciones() * PorEstacion());
        QStringList sinGuardar;   // refused and never stored (the station gave up on them), with what they were told
        for (const QString& r : QSet<QString>(c.rechazos.begin(), c.rechazos.end()))
            if (!rotulos.contains(r)) sinGuardar << r + ": " + c.avisos.value(r).join(" / ");
        sinGuardar.sort();
        EXPECT_EQ(Primeras(sinGuardar), "") << sinGuardar.size() << " refused and never stored on a later save";
        // The save after a refusal is stored: no voucher is refused twice.
        QMap<QString, int> veces;
        for (const QString& r : c.rechazos) ++veces[r];
        QStringList dosVeces;
        for (auto it = veces.begin(); it != veces.end(); ++it)
            if (it.value() > 1) dosVeces << it.key() + ": " + c.avisos.value(it.key()).join(" / ");
        EXPECT_EQ(Primeras(dosVeces), "") << dosVeces.size() << " vouchers refused again after a refusal";
        EXPECT_EQ(c.abandonos.size(), sinGuardar.size());
        static const QRegularExpression ingles(R"(\b(violation|violates|duplicate key|constraint|primary key|unique)\b)",
                                               QRegularExpression::CaseInsensitiveOption);
        QStringList engine;
        for (auto it = c.avisos.begin(); it != c.avisos.end(); ++it)
            for (const QString& t : it.value())
                if (ingles.match(t).hasMatch()) engine << it.key() + ": " + t;
        EXPECT_EQ(Primeras(engine), "") << engine.size() << " prompts with the engine's English text";
        // A station saves each voucher until it is stored and never after: "already loaded" is
        // always said of a voucher that is not.
        QStringList cargado;
        for (auto it = c.avisos.begin(); it != c.avisos.end(); ++it)
            for (const QString& t : it.value())
                if (t.contains("ya ha Sido Cargado", Qt::CaseInsensitive)) cargado << it.key() + ": " + t;
        EXPECT_EQ(Primeras(cargado), "") << cargado.size() << " prompts saying a voucher not stored was already loaded";
    }

    // Each stored voucher of type `tc` holds its station's label; the numbers of type `tc` are
    // unique and run without gaps from 1.
    void ChequeaCptes(const Corrida& c, const QString& tc) {
        ado::RecordsetPtr rs = cn->Execute("SELECT IdComprobante, Observaciones, NUMERO FROM V_MV_CPTE WHERE TC = '" + tc +
                                           "' ORDER BY NUMERO");
        int esperado = 1;
        for (; !rs->EOF_(); rs->MoveNext(), ++esperado) {
            const QString clave = rs->Fields(0).Value.toString();
            EXPECT_EQ(rs->Fields(2).Value.toString().toInt(), esperado) << clave.toStdString();
            EXPECT_EQ(rs->Fields(1).Value.toString(), c.guardados.value(clave, "(not reported)")) << clave.toStdString();
        }
        EXPECT_EQ(esperado - 1, c.guardados.size());
        for (auto it = c.guardados.begin(); it != c.guardados.end(); ++it)
            EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '" + tc + "' AND IdComprobante = '" +
                                                    it.key() + "'"),
                      QStringList{"1"})
                << it.key().toStdString();
    }

    // No entry number shared by two saves (an entry is its period, month, register type and
    // number), and every entry balances. A sale's cost voucher (CMV, pointing back to the sale)
    // is numbered with its sale's entry in the same save, so it counts as its sale.
    void ChequeaAsientos() {
        const QStringList vouchers = grabaciontest::Filas(
            *cn, "SELECT DISTINCT Periodo, Mes_Operativo, Tipo_Reg, [NUMERO ASIENTO], TC, Sucursal, Numero, Letra, "
                 "COALESCE(Tc_Origen, ''), COALESCE(CPTE_ORIGEN, '') FROM MV_ASIENTOS");
        QMap<QString, QSet<QString>> porAsiento;   // "period|month|type|number" -> the saves booked under it
        for (const QString& f : vouchers) {
            const bool costo = f.section('|', 4, 4).trimmed() == "CMV" && !f.section('|', 9, 9).trimmed().isEmpty();
            const QString guardado = costo ? f.section('|', 8, 8).trimmed() + "|" + f.section('|', 9, 9).trimmed()
                                           : f.section('|', 4, 4).trimmed() + "|" + f.section('|', 5, 7).remove('|');
            porAsiento[f.section('|', 0, 3)] << guardado;
        }
        QStringList compartidos;
        for (auto it = porAsiento.begin(); it != porAsiento.end(); ++it)
            if (it.value().size() > 1) {
                QStringList saves = it.value().values();
                saves.sort();
                compartidos << it.key() + ": " + saves.join(", ");
            }
        compartidos.sort();
        EXPECT_EQ(Primeras(compartidos), "") << compartidos.size() << " entry numbers shared by several vouchers";
        EXPECT_EQ(grabaciontest::AsientosDesbalanceados(*cn).join("\n").toStdString(), "");
    }
};

// Invoices of three lines paid in cash: each with its lines and stock movements, its balanced
// sales entry and one receipt with its header and collection entry; receipt numbers unique.
TEST_P(EstacionesTest, FacturasContadoAlMismoTiempo) {
    constexpr int kLineas = 3;
    QProcessEnvironment venta;
    venta.insert("KR_TRIAL_VENTA", "1");
    venta.insert("KR_TRIAL_LINEAS", QString::number(kLineas));
    const Corrida c = Corre("FC", venta);
    ChequeaEstaciones(c);
    ChequeaCptes(c, "FC  ");
    ChequeaAsientos();
    const QString total = QString::number(1210 * kLineas);
    for (auto it = c.guardados.begin(); it != c.guardados.end(); ++it) {
        const QString k = it.key(), numero = k.mid(4, 8);
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC  ' AND IdComprobante = '" + k + "'"),
                  QStringList{QString::number(kLineas)});
        EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'FC  ' AND IdComprobante = '" + k + "'"),
                  QStringList{QString::number(kLineas)});
        const QStringList asiento = grabaciontest::Filas(*cn, "SELECT [Debe-Haber], SUM(Importe) FROM MV_ASIENTOS WHERE TC = 'FC  ' "
                                                            "AND NUMERO = '" + numero + "' AND CUENTA <> '1.3.01' AND CUENTA <> "
                                                            "'5.1.01' GROUP BY [Debe-Haber] ORDER BY [Debe-Haber]");
        EXPECT_EQ(asiento, (QStringList{"D|" + total, "H|" + total}));
        const QStringList recibo = grabaciontest::Filas(
            *cn, "SELECT NUMERO FROM MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL <> '0099' AND NUMERO_ORIGEN = '" + numero +
                     "'");
        ASSERT_EQ(recibo.size(), 1);
        EXPECT_EQ(grabaciontest::LadosAsiento(*cn, "CBCT", recibo[0]), (QStringList{"D|" + total, "H|" + total}));
        EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND NUMERO = '" + recibo[0] + "'"),
                  QStringList{"1"});
    }
    EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT NUMERO FROM MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL <> '0099' GROUP BY NUMERO "
                                       "HAVING COUNT(*) > 1"),
              QStringList())
        << "receipt numbers applied to several invoices";
    EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND SUCURSAL <> '0099'"),
              QStringList{QString::number(c.guardados.size())});
}

// Transport delivery notes with their lines (the milk in lots), task, other concepts, the lines
// reserved for the route, the quotation applied and a delivery trip each: every trip under its
// own number and tied to its delivery note alone.
TEST_P(EstacionesTest, RemitosConViajeAlMismoTiempo) {
    // The demo's own trips stay beside the stations' ones.
    const int demo = grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM MV_VIAJES").value(0).toInt();
    const Corrida c = Corre("RM");
    ChequeaEstaciones(c);
    ChequeaCptes(c, "RM  ");
    ChequeaAsientos();
    QSet<QString> viajes;
    for (auto it = c.guardados.begin(); it != c.guardados.end(); ++it) {
        const QString k = it.key();
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(grabaciontest::FilasDetalle(*cn, "RM  ", k), grabaciontest::FilasDetalleDePrueba());
        const QStringList viaje = grabaciontest::Filas(
            *cn, "SELECT IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ' AND IDCOMPROBANTE = '" + k + "'");
        ASSERT_EQ(viaje.size(), 1);
        EXPECT_FALSE(viajes.contains(viaje[0])) << "trip shared: " << viaje[0].toStdString();
        viajes.insert(viaje[0]);
        EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM MV_VIAJES WHERE IDCOMPROBANTE = '" + viaje[0] + "'"),
                  QStringList{"1"})
            << viaje[0].toStdString();
    }
    EXPECT_EQ(grabaciontest::Filas(*cn, "SELECT COUNT(*) FROM MV_VIAJES"),
              QStringList{QString::number(demo + c.guardados.size())});
}

INSTANTIATE_TEST_SUITE_P(Engines, EstacionesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
