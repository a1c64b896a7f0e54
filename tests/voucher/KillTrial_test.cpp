// Kill trial: a process saves invoices paid in cash in a loop and is killed (SIGKILL) at random
// moments, then started again, on each engine. Every voucher it reported stored must be there
// whole (its header, its balanced sales entry, its receipt with a balanced collection entry), no
// voucher may be partial, numbers stay unique per type, point of sale and letter, the database
// passes its integrity check and the save after each restart goes through. The seed is printed;
// KR_KILL_SEED repeats a run and KR_KILL_TRIALS asks for more kills (25 by default).
#include "GrabacionFixture.h"
#include "platform/db/AdoImpl.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/SchemaFixture.h"
#include "support/Slices.h"
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>

namespace {

// The saving process's environment: this one's, with the connection text.
class TrialEngineTest : public SchemaEngineTest {
protected:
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
        RunSchemaAndDemo();
        cn->Execute("DELETE FROM V_MV_CPTE WHERE TC IN ('RM  ', 'FC  ', 'CBCT') DELETE FROM MV_ASIENTOS");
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
    const auto run = [&](int count, int killAfterMs) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setProcessEnvironment(EntornoVenta());
        p.start(KR_KILL_TRIAL, {QString::number(count)});
        EXPECT_TRUE(p.waitForStarted(10000));
        if (killAfterMs >= 0) {
            p.waitForFinished(killAfterMs);
            if (p.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        }
        p.waitForFinished(60000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        int stored = 0;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            if (line.startsWith("STORED ")) reported.insert(line.mid(7).trimmed()), ++stored;
        return stored;
    };
    for (int i = 0; i < trials; ++i) {
        cn.reset();   // nothing of this process holds the database while the trial runs
        run(1000000, delays[i]);
        // The save after each restart goes through.
        EXPECT_EQ(run(1, -1), 1) << "after kill " << slice.index + i * slice.count;
        cn = std::make_unique<ado::Connection>();
        cn->CheckLogin = false;
        cn->Open(ConnText());
    }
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
            *cn, "SELECT NUMERO FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO_ORIGEN = '" + numero + "'");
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

INSTANTIATE_TEST_SUITE_P(Engines, KillTrialTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace

namespace {

// Four stations on PostgreSQL save 25 delivery notes each on one point of sale and letter at the
// same time, a number found taken renumbered and tried again, the save pressed again after six
// attempts: exactly 100 stored, numbers unique and without gaps, none stored twice.
class EstacionesTest : public TrialEngineTest {
protected:
    void SetUp() override {
        TrialEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!Pg()) GTEST_SKIP() << "several stations need the PostgreSQL server";
        RunSchemaAndDemo();
        cn->Execute("DELETE FROM V_MV_CPTE WHERE TC = 'RM  '");
    }
};

TEST_P(EstacionesTest, CuatroEstacionesGrabanAlMismoTiempo) {
    constexpr int kEstaciones = 4, kCada = 25;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int e = 0; e < kEstaciones; ++e) {
        procesos.push_back(std::make_unique<QProcess>());
        procesos.back()->setProcessEnvironment(Entorno());
        procesos.back()->start(KR_KILL_TRIAL, {QString::number(kCada), "est" + QString::number(e)});
    }
    int renumeradas = 0, limites = 0;
    for (auto& p : procesos) {
        ASSERT_TRUE(p->waitForFinished(600000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        renumeradas += static_cast<int>(out.count("RENUMBERED"));
        limites += static_cast<int>(out.count("LIMIT"));
    }
    std::printf("%d attempts renumbered, %d saves reached the six-attempt limit\n", renumeradas, limites);
    ado::RecordsetPtr rs = cn->Execute("SELECT NUMERO, Observaciones FROM V_MV_CPTE WHERE TC = 'RM  ' ORDER BY NUMERO");
    QStringList numeros;
    QSet<QString> etiquetas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        numeros << rs->Fields(0).Value.toString();
        const QString etiqueta = rs->Fields(1).Value.toString();
        EXPECT_FALSE(etiquetas.contains(etiqueta)) << etiqueta.toStdString();
        etiquetas.insert(etiqueta);
    }
    EXPECT_EQ(numeros.size(), kEstaciones * kCada);
    for (int i = 0; i < numeros.size(); ++i) EXPECT_EQ(numeros[i].toInt(), i + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EstacionesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
