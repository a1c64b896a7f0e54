// Test main: Qt application on the offscreen platform, Argentine regional settings, and private
// data (KR_HOME) and configuration (XDG_CONFIG_HOME) folders so no test touches the user's files,
// a scripted operator that fails the test on any prompt, and the ModGlobal globals and the
// station's INI put back after every test.
#include "Globales.h"
#include "TestEnv.h"
#include "common/UtilIni.h"
#include "platform/net/ClienteHttp.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds a guard of the ModGlobal globals from each test's start to its end. At the end it also
// clears the application's quit mark: a test whose window ended the program (the voucher
// window's close calls QCoreApplication::exit) would otherwise leave it set, and every modal
// loop a later test of the process opens would return at once. The application's own loop, run
// for one turn, clears the mark.
class GuardaGlobales : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        guarda_ = std::make_unique<testenv::GlobalesGuardados>();
        QFile f(Ini());
        habiaIni_ = f.open(QIODevice::ReadOnly);
        ini_ = habiaIni_ ? f.readAll() : QByteArray();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        guarda_.reset();
        // The station's INI as the test found it: a key one test writes (the lookup type, a
        // switch) would otherwise steer the windows of every later test of the process.
        if (habiaIni_) {
            QFile f(Ini());
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ini_);
        } else {
            QFile::remove(Ini());
        }
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    static QString Ini() { return UtilIni().RutaArchivo(QStringLiteral("ZM000pr.INI")); }
    std::unique_ptr<testenv::GlobalesGuardados> guarda_;
    bool habiaIni_ = false;
    QByteArray ini_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString home = testenv::TempFolder("home");
    qputenv("KR_HOME", (home + "/data").toLocal8Bit());
    QDir().mkpath(home + "/data");  // an installed program's data folder always exists
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/share").toLocal8Bit());
    qputenv("KR_PASSWORD_ITERATIONS", "1000");
    QApplication app(argc, argv);
    net::InicializaGlobal();
    vb::SetRegional(vb::RegionalSettings::Argentina());
    // No test ever waits for a person: a prompt no test asked for fails the running test.
    ui::ScriptedOperator unexpected;
    unexpected.SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ui::SetOperator(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuardaGlobales);
    return RUN_ALL_TESTS();
}
