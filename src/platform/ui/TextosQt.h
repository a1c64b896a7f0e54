// Spanish for the texts Qt's own widgets show the operator (standard dialog buttons, the edit
// menu of text boxes, the scroll-bar menu): a small table of our own installed as a translator,
// so no Qt translation files are needed on the workstation.
#pragma once
#include <QString>

namespace ui {

// Installs the table on the running application; a second call does nothing.
void InstalaTextosQt();
// The Spanish text for a Qt source text of `context`, or the empty text when the table has none.
QString TextoQt(const char* context, const char* sourceText);

}  // namespace ui
