// Test environment: every test runs with pinned regional settings, a private data and
// configuration folder, and (for forms) Qt's offscreen platform.
#pragma once
#include <QByteArray>
#include <QString>

namespace testenv {

// A fresh empty folder under the test run's temporary root.
QString TempFolder(const QString& name);
// Folder of the source tree (for db/schema and other fixtures).
QString SourceDir();

// While it lives, the temporary folder (TEMP and TMP, where the error log VQERR.LOG goes) is a
// fresh folder of its own, so tests running side by side never share or delete each other's log.
class CarpetaTemporalPropia {
public:
    explicit CarpetaTemporalPropia(const QString& name);
    ~CarpetaTemporalPropia();
    CarpetaTemporalPropia(const CarpetaTemporalPropia&) = delete;
    CarpetaTemporalPropia& operator=(const CarpetaTemporalPropia&) = delete;

private:
    QByteArray temp_, tmp_;
};

}  // namespace testenv
