// Rich text in RTF form, as task notes are stored, to and from a Qt document. The reader knows
// what the notes window writes (plain text, bold, italic, underline, paragraph alignment, bullets,
// font name and size, colour, \'xx in Windows-1252 and \uN) and skips any other control word or
// destination group (font and colour tables, style sheets, document information, pictures,
// \* groups) of text written by other programs, keeping its plain text. A text that does not begin
// with "{\rtf" is plain text. Literal line ends right after text are line breaks (the print data
// glues a task's description and its notes that way); after a control word or a brace they are
// the writer's own line wrapping and ignored. The writer puts every character beyond ASCII as \uN,
// so what it writes holds no apostrophe of its own.
#pragma once
#include <QString>

class QTextDocument;
class QTextDocumentFragment;

namespace TextoRtf {

// The plain text: paragraphs and line breaks as "\n", tabs as "\t", a bullet's own text kept.
QString TextoPlano(const QString& rtf);
// Replaces the document's content with the rich text (or the plain text).
void LeeEnDocumento(const QString& rtf, QTextDocument& doc);
// The document as RTF.
QString Escribe(const QTextDocument& doc);
// A piece of a document (a selection) as RTF.
QString Escribe(const QTextDocumentFragment& fragmento);

}  // namespace TextoRtf
