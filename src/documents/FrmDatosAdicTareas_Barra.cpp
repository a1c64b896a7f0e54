// The notes' toolbar of the work-order data dialog: clipboard, spelling check, bold, italic,
// underline, alignment, font, colour and bullets.
#include "common/TextoRtf.h"
#include "documents/FrmDatosAdicTareas.h"
#include "documents/Ortografia.h"
#include "platform/ui/Operator.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <vector>

namespace {
// Cut and copy store the RTF under this type and paste looks for the same one, so the two sides
// must agree.
const QString kMimeRtf = QStringLiteral("text/rtf");
}

void FrmDatosAdicTareas::ArmaBarra() {
    struct Boton {
        // The action's object name and the key given to tbToolBar_ButtonClick. A key with no
        // branch there opens the font dialog.
        const char* clave;
        const char* texto;
        const char* ayuda;
        // Puts a separator after this button, closing its group.
        bool separa;
    };
    static const Boton botones[] = {
        {"Cut", "Cortar", "Cortar", false},
        {"Copy", "Copiar", "Copiar", false},
        {"Paste", "Pegar", "Pegar", true},
        {"Spell Check", "Ortografía", "Corrector ortografico", true},
        {"Bold", "N", "Bold", false},
        {"Italic", "K", "Italic", false},
        {"Underline", "S", "Underline", true},
        {"Align Left", "Izq.", "Alinear Izquierda", false},
        {"Center", "Centro", "Centrar", false},
        {"Align Right", "Der.", "Alinear Derecha", true},
        {"Font", "Fuente", "Fuente", false},
        {"Font Color", "Color", "Color", true},
        {"Bullets", "Viñetas", "Insertar Viñetas", false},
    };
    for (const Boton& b : botones) {
        // The captions hold accented letters and are read as UTF-8; the keys are plain ASCII, so
        // Latin-1 is enough for them.
        QAction* a = tbToolBar->addAction(QString::fromUtf8(b.texto));
        const QString clave = QString::fromLatin1(b.clave);
        a->setObjectName(clave);
        a->setToolTip(QString::fromUtf8(b.ayuda));
        // Each letter button shows its own effect: N in bold, K in italic, S underlined.
        QFont f = tbToolBar->font();
        f.setBold(clave == QLatin1String("Bold"));
        f.setItalic(clave == QLatin1String("Italic"));
        f.setUnderline(clave == QLatin1String("Underline"));
        a->setFont(f);
        // The key is captured by value, since the local string is gone when the button is pressed.
        connect(a, &QAction::triggered, this, [this, clave] { tbToolBar_ButtonClick(clave); });
        if (b.separa) tbToolBar->addSeparator();
    }
}

// Decides which way the bold, italic and underline buttons turn. One character without the
// property makes the answer false, so a mixed selection is first made uniform and loses the
// property at the next press.
bool FrmDatosAdicTareas::SeleccionTiene(const std::function<bool(const QTextCharFormat&)>& tiene) const {
    const QTextCursor c = txtRtf->textCursor();
    if (!c.hasSelection()) return tiene(c.charFormat());
    QTextCursor uno(txtRtf->document());
    for (int pos = c.selectionStart(); pos < c.selectionEnd(); ++pos) {
        // A cursor's charFormat describes the character before it, so character pos is read from
        // pos + 1. A selection from 3 to 5 covers characters 3 and 4 and is read at positions 4
        // and 5.
        uno.setPosition(pos + 1);
        // A paragraph's end has no character of its own.
        if (txtRtf->document()->characterAt(pos) == QChar::ParagraphSeparator) continue;
        if (!tiene(uno.charFormat())) return false;
    }
    return true;
}

// Takes the bullets off when every paragraph touched has a list; otherwise it gives them to all,
// including those that already had one.
void FrmDatosAdicTareas::AlternaVinetas() {
    QTextCursor c = txtRtf->textCursor();
    QTextDocument* doc = txtRtf->document();
    std::vector<QTextBlock> bloques;
    // Without a selection, start and end fall in the same paragraph and the loop below collects
    // just that one. A selection that ends at the very start of a paragraph counts it too.
    const QTextBlock ultimo = doc->findBlock(c.selectionEnd());
    for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        bloques.push_back(b);
        if (b == ultimo) break;
    }
    bool todos = true;
    for (const QTextBlock& b : bloques) todos = todos && b.textList() != nullptr;
    // Groups the changes of all the paragraphs into a single undo step.
    c.beginEditBlock();
    if (todos) {
        for (const QTextBlock& b : bloques) {
            if (QTextList* l = b.textList()) l->remove(b);
            // Read after the removal, so that writing the format back does not tie the paragraph
            // to its list again. The indent is zeroed because leaving a list keeps the list's
            // indentation.
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            QTextCursor(b).setBlockFormat(bf);
        }
    } else {
        // Works on the cursor's whole selection, putting its paragraphs into one new list.
        c.createList(QTextListFormat::ListDisc);
    }
    c.endEditBlock();
}

// Trims and lower-cases the key before comparing, so "Spell Check" arrives as "spell check"; the
// comparisons below must be written in lower case.
void FrmDatosAdicTareas::tbToolBar_ButtonClick(const QString& Key) {
    const QString k = Key.trimmed().toLower();
    QClipboard* portapapeles = QApplication::clipboard();
    try {
        // textCursor gives a copy. The cut and paste branches hand it back with setTextCursor, so
        // that the visible caret follows the edit.
        QTextCursor c = txtRtf->textCursor();
        if (k == QLatin1String("cut") || k == QLatin1String("copy")) {
            portapapeles->clear();
            const QTextDocumentFragment seleccion = c.selection();
            auto* datos = new QMimeData;
            // Offers the selection twice, as RTF and as plain text, so that a program without RTF
            // can still paste it. Latin-1 makes one byte of each character, and the paste branch
            // decodes it the same way.
            datos->setData(kMimeRtf, TextoRtf::Escribe(seleccion).toLatin1());
            datos->setText(seleccion.toPlainText());
            // The clipboard takes ownership of datos, so it must not be deleted here.
            portapapeles->setMimeData(datos);
            if (k == QLatin1String("cut")) {
                c.removeSelectedText();
                txtRtf->setTextCursor(c);
            }
        } else if (k == QLatin1String("paste")) {
            const QMimeData* datos = portapapeles->mimeData();
            if (!datos) return;
            // Pasting keeps the words and drops their formatting: RTF is reduced to plain text,
            // which then takes the format at the caret and replaces any selection.
            const QString texto = datos->hasFormat(kMimeRtf)
                                      ? TextoRtf::TextoPlano(QString::fromLatin1(datos->data(kMimeRtf)))
                                      : datos->text();
            c.insertText(texto);
            txtRtf->setTextCursor(c);
        } else if (k == QLatin1String("spell check")) {
            Ortografia::Revisa(txtRtf);
        } else if (k == QLatin1String("bold")) {
            QTextCharFormat f;
            // Any weight above Normal counts as bold, so a selection in a medium weight goes to
            // Normal and not to Bold.
            f.setFontWeight(SeleccionTiene([](const QTextCharFormat& x) { return x.fontWeight() > QFont::Normal; })
                                ? QFont::Normal
                                : QFont::Bold);
            // Merging changes just the properties set in f, so colour, size and the rest survive.
            // With no selection it sets the format of what is typed next.
            txtRtf->mergeCurrentCharFormat(f);
        } else if (k == QLatin1String("italic")) {
            QTextCharFormat f;
            f.setFontItalic(!SeleccionTiene([](const QTextCharFormat& x) { return x.fontItalic(); }));
            txtRtf->mergeCurrentCharFormat(f);
        } else if (k == QLatin1String("underline")) {
            QTextCharFormat f;
            f.setFontUnderline(!SeleccionTiene([](const QTextCharFormat& x) { return x.fontUnderline(); }));
            txtRtf->mergeCurrentCharFormat(f);
        } else if (k == QLatin1String("align left")) {
            txtRtf->setAlignment(Qt::AlignLeft);
        } else if (k == QLatin1String("center")) {
            txtRtf->setAlignment(Qt::AlignHCenter);
        } else if (k == QLatin1String("align right")) {
            txtRtf->setAlignment(Qt::AlignRight);
        } else if (k == QLatin1String("bullets")) {
            AlternaVinetas();
        } else if (k == QLatin1String("font color")) {
            QColorDialog dialogo(txtRtf->textColor(), this);
            dialogo.setObjectName(QStringLiteral("QColorDialog"));
            // A cancelled dialog returns before any format is touched.
            if (ui::Op().ShowModal(QStringLiteral("QColorDialog"), &dialogo, [&dialogo] { return dialogo.exec(); }) !=
                QDialog::Accepted)
                return;
            QTextCharFormat f;
            f.setForeground(dialogo.selectedColor());
            txtRtf->mergeCurrentCharFormat(f);
        } else {
            QFontDialog dialogo(txtRtf->currentFont(), this);
            dialogo.setObjectName(QStringLiteral("QFontDialog"));
            if (ui::Op().ShowModal(QStringLiteral("QFontDialog"), &dialogo, [&dialogo] { return dialogo.exec(); }) !=
                QDialog::Accepted)
                return;
            const QFont fuente = dialogo.selectedFont();
            QTextCharFormat f;
            f.setFontFamilies(QStringList{fuente.family()});
            // A font sized in pixels reports -1 points; the text then keeps its present size.
            if (fuente.pointSizeF() > 0) f.setFontPointSize(fuente.pointSizeF());
            // Reduces the chosen weight to the two that the Bold button switches between.
            f.setFontWeight(fuente.bold() ? QFont::Bold : QFont::Normal);
            f.setFontItalic(fuente.italic());
            f.setFontUnderline(fuente.underline());
            txtRtf->mergeCurrentCharFormat(f);
        }
    } catch (...) {
        // The toolbar's actions ignore their errors.
    }
    // Reached after an action that completes and after one that throws; a cancelled colour or font
    // dialog has already returned.
    txtRtf->setFocus();
}
