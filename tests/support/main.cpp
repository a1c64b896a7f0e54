// Test main: Qt application on the offscreen platform, Argentine regional settings, and private
// data (KR_HOME) and configuration (XDG_CONFIG_HOME) folders so no test touches the user's files.
#include "TestEnv.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString home = testenv::TempFolder("home");
    qputenv("KR_HOME", (home + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/share").toLocal8Bit());
    QApplication app(argc, argv);
    vb::SetRegional(vb::RegionalSettings::Argentina());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
