// Test environment: every test runs with pinned regional settings, a private data and
// configuration folder, and (for forms) Qt's offscreen platform.
#pragma once
#include <QString>

namespace testenv {

// A fresh empty folder under the test run's temporary root.
QString TempFolder(const QString& name);
// Folder of the source tree (for db/schema and other fixtures).
QString SourceDir();

}  // namespace testenv
