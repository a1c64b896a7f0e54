// Kill trial of the article query's cart: a process fills the cart in a loop and is killed
// (SIGKILL) at random moments; the window then opened as a new run and answered Sí gives back
// every article reported inserted, in order and with its quantity, plus at most the one in
// progress, never a partial row. The seed is printed; KR_KILL_SEED repeats a run and
// KR_KILL_TRIALS asks for more kills (4 on each engine by default).
#include "support/DemoEngineFixture.h"
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class KillBorradorTest : public DemoEngineTest {
protected:
    QStringList Corre(const QStringList& args, int matarTrasMs, const QString& prefijo) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_TRIAL_CONNECTION", ConnText());
        p.setProcessEnvironment(env);
        p.start(KR_KILL_BORRADOR, args);
        EXPECT_TRUE(p.waitForStarted(10000));
        if (matarTrasMs >= 0) {
            p.waitForFinished(matarTrasMs);
            if (p.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        }
        p.waitForFinished(60000);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_FALSE(err.contains("PROMPT")) << err.toStdString();
        QStringList lineas;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            if (l.startsWith(prefijo)) lineas << l.mid(prefijo.size()).trimmed();
        return lineas;
    }
};

}  // namespace

TEST_P(KillBorradorTest, EveryReportedArticleComesBackAfterAKill) {
    const quint32 seed = qEnvironmentVariableIsSet("KR_KILL_SEED") ? qEnvironmentVariable("KR_KILL_SEED").toUInt()
                                                                   : QRandomGenerator::global()->generate();
    const int kills = qEnvironmentVariableIntValue("KR_KILL_TRIALS") > 0 ? qEnvironmentVariableIntValue("KR_KILL_TRIALS") : 4;
    std::printf("cart kill trial on %s: seed %u, %d kills\n", GetParam() ? "PostgreSQL" : "SQLite", seed, kills);
    QRandomGenerator rnd(seed);
    int reportados = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE(i);
        // "n code": the article inserted with quantity n.
        const QStringList informadas = Corre({}, 3000 + static_cast<int>(rnd.bounded(3000u)), "BORRADOR ");
        const QStringList recuperadas = Corre({"recupera"}, -1, "FILA ");
        reportados += static_cast<int>(informadas.size());
        ASSERT_GE(recuperadas.size(), informadas.size()) << recuperadas.join(" | ").toStdString();
        ASSERT_LE(recuperadas.size(), informadas.size() + 1) << recuperadas.join(" | ").toStdString();
        for (qsizetype k = 0; k < informadas.size(); ++k) {
            const QStringList inf = informadas[k].split(' ');
            EXPECT_EQ(recuperadas[k].toStdString(), (inf.value(1) + " " + inf.value(0)).toStdString());
        }
        // The one in progress, when its row was written, is whole: its quantity is the next one.
        if (recuperadas.size() > informadas.size()) {
            EXPECT_TRUE(recuperadas.last().endsWith(" " + QString::number(informadas.size() + 1)))
                << recuperadas.last().toStdString();
        }
    }
    EXPECT_GT(reportados, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, KillBorradorTest, ::testing::Bool(), testdb::NombreMotor);
