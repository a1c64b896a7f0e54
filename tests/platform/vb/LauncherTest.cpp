// The launcher starts existing programs detached and reports missing ones without trying.
#include "support/TestEnv.h"
#include "platform/vb/Launcher.h"
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include "QtPrint.h"
#include <gtest/gtest.h>

using namespace vb;

TEST(Launcher, StartsAnExistingProgram) {
    LaunchResult r = StartProgram("/bin/true", {"uno", "dos con blancos"});
    EXPECT_TRUE(r.Started);
    EXPECT_FALSE(r.NotInstalled);
    EXPECT_GT(r.Pid, 0);
    EXPECT_TRUE(r.Error.isEmpty());
}

TEST(Launcher, FindsAProgramByName) {
    LaunchResult r = StartProgram("true", {});
    EXPECT_TRUE(r.Started);
}

TEST(Launcher, PassesArgumentsWithoutAShell) {
    QString folder = testenv::TempFolder("launcher");
    QString out = folder + "/out.txt";
    // The argument holds shell syntax; it must reach the program untouched.
    LaunchResult r = StartProgram("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", "a;b $(x) 'c'", out}, folder);
    ASSERT_TRUE(r.Started);
    for (int i = 0; i < 100 && !QFileInfo(out).exists(); ++i) QThread::msleep(20);
    QThread::msleep(50);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "a;b $(x) 'c'");
}

TEST(Launcher, MissingProgramIsNotInstalled) {
    LaunchResult r = StartProgram("/no/such/program", {});
    EXPECT_FALSE(r.Started);
    EXPECT_TRUE(r.NotInstalled);
    EXPECT_FALSE(r.Error.isEmpty());
    r = StartProgram("kr-no-such-program-anywhere", {});
    EXPECT_TRUE(r.NotInstalled);
    r = StartProgram("", {});
    EXPECT_TRUE(r.NotInstalled);
}

TEST(Launcher, NotExecutableIsNotInstalled) {
    QString folder = testenv::TempFolder("launcher");
    QString path = folder + "/plain.txt";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    LaunchResult r = StartProgram(path, {});
    EXPECT_TRUE(r.NotInstalled);
    EXPECT_FALSE(r.Started);
    r = StartProgram(folder, {});   // a folder is no program
    EXPECT_TRUE(r.NotInstalled);
}

TEST(Launcher, OpenWithDesktopWithoutXdgOpen) {
    QByteArray path = qgetenv("PATH");
    qputenv("PATH", testenv::TempFolder("emptypath").toLocal8Bit());
    LaunchResult r = OpenWithDesktop("/tmp/x.pdf");
    qputenv("PATH", path);
    EXPECT_TRUE(r.NotInstalled);
    EXPECT_FALSE(r.Started);
}
