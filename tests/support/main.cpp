// Test main: Qt application on the offscreen platform, Argentine regional settings, and private
// data (KR_HOME) and configuration (XDG_CONFIG_HOME) folders so no test touches the user's files,
// and a scripted operator that fails the test on any prompt.
#include "TestEnv.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString home = testenv::TempFolder("home");
    qputenv("KR_HOME", (home + "/data").toLocal8Bit());
    QDir().mkpath(home + "/data");  // an installed program's data folder always exists
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/share").toLocal8Bit());
    qputenv("KR_PASSWORD_ITERATIONS", "1000");
    QApplication app(argc, argv);
    vb::SetRegional(vb::RegionalSettings::Argentina());
    // No test ever waits for a person: a prompt no test asked for fails the running test.
    ui::ScriptedOperator unexpected;
    unexpected.SetFailureHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    ui::SetOperator(&unexpected);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
