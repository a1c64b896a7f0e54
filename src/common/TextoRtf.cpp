// Rich text in RTF form to and from a Qt document (see TextoRtf.h).
#include "common/TextoRtf.h"
#include "platform/vb/Cp1252.h"
#include <QColor>
#include <QFont>
#include <QMap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QVector>

namespace TextoRtf {
namespace {

// Character format at one point of the text. The reader keeps the current one here and the writer
// the last one it wrote out, to find what changed. The default values are the state that \plain
// restores.
struct Caracter {
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    int fuente = -1;  // -1: the document's default font
    int medios = 0;   // size in half points; 0: the default size
    int color = 0;    // index in the colour table; 0: automatic
};

// What the text of the current group is for: document text, nothing (Saltar), font names, colour
// entries, the ready-made text of a bullet, or the definition of a bullet, whose control words are
// read but whose text is dropped.
enum class Destino { Texto, Saltar, Fuentes, Colores, TextoVineta, Vineta };

// The state that an opening brace saves and the closing brace brings back. Paragraph properties
// are not part of it, so an alignment or bullet set inside a group still holds after it.
struct Grupo {
    Caracter c;
    int uc = 1;
    Destino destino = Destino::Texto;
    // Set between "\*" and the control word after it.
    bool estrella = false;
};

// Properties of the paragraph being read. They reach the receiver when the paragraph ends and hold
// for the following ones until \pard resets them.
struct Parrafo {
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool vineta = false;
};

// What the reader hands over as it goes.
class Receptor {
public:
    virtual ~Receptor() = default;
    virtual void Texto(const QString& t, const Caracter& c) = 0;
    // Called at the end of a paragraph, with the properties that paragraph turned out to have.
    virtual void FinParrafo(const Parrafo& p) = 0;
    virtual void Salto() = 0;
    // Called once, after all the input, for the last paragraph, which need not end with \par.
    virtual void Fin(const Parrafo& p) = 0;
    // Whether a bullet's own text (\pntext) is text or is left to the list.
    virtual bool TextoDeVinetas() const = 0;
    // The reader fills these tables as it meets them, so they must come before the text that
    // refers to them.
    QMap<int, QString> fuentes;
    QVector<QColor> colores;
    int fuenteBase = 0;
};

// Destinations whose text is not the document's.
const QSet<QString>& DestinosSaltados() {
    // One of these words silences the rest of its group; the closing brace restores the former
    // destination.
    static const QSet<QString> s = {
        "stylesheet", "info",      "pict",     "object",     "header",   "headerl",   "headerr",  "headerf",
        "footer",     "footerl",   "footerr",  "footerf",    "footnote", "listtable", "listoverridetable",
        "rsidtbl",    "generator", "xmlnstbl", "themedata",  "colorschememapping", "latentstyles", "datastore",
        "filetbl",    "revtbl",    "pgdsctbl", "falt",       "panose",   "fldinst",   "bkmkstart", "bkmkend",
        "annotation", "atnid",     "atnauthor", "comment",   "author",   "title",     "subject",  "operator",
        "keywords",   "doccomm",   "company",  "template",   "mmathPr",  "userprops", "txe",      "nonshppict",
        "shppict",    "field_type_none"};
    return s;
}

// A null character means that the word names no symbol.
QChar Simbolo(const QString& palabra) {
    if (palabra == QLatin1String("bullet")) return QChar(0x2022);
    if (palabra == QLatin1String("lquote")) return QChar(0x2018);
    if (palabra == QLatin1String("rquote")) return QChar(0x2019);
    if (palabra == QLatin1String("ldblquote")) return QChar(0x201C);
    if (palabra == QLatin1String("rdblquote")) return QChar(0x201D);
    if (palabra == QLatin1String("emdash")) return QChar(0x2014);
    if (palabra == QLatin1String("endash")) return QChar(0x2013);
    return QChar();
}

// Reads the text in one pass, with g as the current state and pila as the states of the enclosing
// groups. Malformed input is tolerated: surplus closing braces are ignored and groups left open
// simply end with the text.
void Lee(const QString& rtf, Receptor& r) {
    const qsizetype n = rtf.size();
    QVector<Grupo> pila;
    Grupo g;
    Parrafo p;
    bool trasTexto = false;  // the last thing read was text (a line end there is a line break)
    int fallback = 0;        // characters of a \uN's stand-in still to skip
    QString nombreFuente;
    int numeroFuente = 0;
    // -1 marks a component that the current colour entry has not given.
    int rojo = -1, verde = -1, azul = -1;

    const auto emite = [&](const QString& t) {
        if (fallback > 0) {
            --fallback;
            return;
        }
        switch (g.destino) {
        case Destino::Texto:
            r.Texto(t, g.c);
            break;
        case Destino::TextoVineta:
            if (r.TextoDeVinetas()) r.Texto(t, g.c);
            break;
        case Destino::Fuentes:
            for (const QChar ch : t) {
                // A semicolon ends a font name: "{\f0\fnil Arial;}" stores "Arial" under 0.
                if (ch == QLatin1Char(';')) {
                    r.fuentes[numeroFuente] = nombreFuente.trimmed();
                    nombreFuente.clear();
                } else {
                    nombreFuente += ch;
                }
            }
            break;
        case Destino::Colores:
            for (const QChar ch : t) {
                if (ch != QLatin1Char(';')) continue;
                // An entry without components becomes an invalid colour, which stands for
                // automatic. "{\colortbl ;\red255\green0\blue0;}" gives that entry at 0 and red at
                // 1, so \cf1 is red.
                r.colores.push_back(rojo < 0 && verde < 0 && azul < 0
                                        ? QColor()
                                        : QColor(qMax(rojo, 0), qMax(verde, 0), qMax(azul, 0)));
                rojo = verde = azul = -1;
            }
            break;
        default:
            break;
        }
        trasTexto = true;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // The new group starts with a copy of the whole state; only the pending star is not
            // inherited.
            pila.push_back(g);
            g.estrella = false;
            fallback = 0;
            trasTexto = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (!pila.isEmpty()) g = pila.takeLast();
            fallback = 0;
            trasTexto = false;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair is a single line end.
            const qsizetype largo = (c == QLatin1Char('\r') && i + 1 < n && rtf[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            // A line end after a control word or brace is mere layout of the file, but right after
            // text it ends the paragraph. So "uno\par" with a line end gives one break, not two,
            // and "uno" and "dos" on separate lines become two paragraphs.
            if (trasTexto && g.destino == Destino::Texto) {
                r.FinParrafo(p);
                // Stays set so that a second line end in a row yields an empty paragraph.
                trasTexto = true;
            }
            i += largo;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            emite(QString(c));
            ++i;
            continue;
        }
        if (i + 1 >= n) break;
        const QChar s = rtf[i + 1];
        if (s == QLatin1Char('\'')) {
            bool ok = false;
            // Two hexadecimal digits name a byte of code page 1252: \'e9 is "é". Without valid
            // digits only the backslash and apostrophe are skipped and the rest is read as text.
            const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) emite(vb::FromCp1252(QByteArray(1, static_cast<char>(byte))));
            i += ok ? 4 : 2;
            continue;
        }
        if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
            emite(QString(s));
            i += 2;
            continue;
        }
        // A control symbol is one non-letter and takes neither number nor delimiting blank. Those
        // not handled here are dropped.
        if (!(s.unicode() < 128 && s.isLetter())) {
            i += 2;
            if (s == QLatin1Char('*')) {
                g.estrella = true;
                // "\*" marks a group that readers may ignore, so it is skipped unless the next
                // word turns out to be known.
                g.destino = Destino::Saltar;
            } else if (s == QLatin1Char('~')) {
                // The plain text gets an ordinary blank and the document a no-break space;
                // TextoDeVinetas tells the two receivers apart.
                emite(r.TextoDeVinetas() ? QStringLiteral(" ") : QString(QChar(0xA0)));
            } else if (s == QLatin1Char('_')) {
                emite(QStringLiteral("-"));
            } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
                if (g.destino == Destino::Texto) r.FinParrafo(p);
                // With a CR LF after the backslash only the CR has been consumed; clearing this
                // keeps the LF from ending another paragraph.
                trasTexto = false;
            }
            continue;
        }
        // A control word, its optional number and its delimiting blank.
        qsizetype j = i + 1;
        while (j < n && rtf[j].unicode() < 128 && rtf[j].isLetter()) ++j;
        const QString palabra = rtf.mid(i + 1, j - i - 1);
        bool conNumero = false;
        int numero = 0;
        if (j < n && (rtf[j] == QLatin1Char('-') || rtf[j].isDigit())) {
            const qsizetype k = j;
            ++j;
            while (j < n && rtf[j].isDigit()) ++j;
            numero = rtf.mid(k, j - k).toInt(&conNumero);
        }
        // One blank belongs to the control word; a second one is text.
        if (j < n && rtf[j] == QLatin1Char(' ')) ++j;
        i = j;
        trasTexto = false;
        // Raw data follows and is jumped over whole, as it may contain braces. This comes before
        // the test for skipped groups because such data usually sits inside a skipped picture.
        if (palabra == QLatin1String("bin") && conNumero && numero > 0) {
            i += numero;
            continue;
        }
        if (palabra == QLatin1String("u") && conNumero) {
            const int cp = numero < 0 ? numero + 65536 : numero;
            fallback = 0;
            emite(QString(QChar(static_cast<char16_t>(cp))));
            fallback = g.uc;
            continue;
        }
        fallback = 0;
        if (g.destino == Destino::Saltar) {
            // Only "\*\pn" opens a group that is read (the bullet of the paragraph).
            if (g.estrella && palabra == QLatin1String("pn")) g.destino = Destino::Vineta;
            // The star covers only the first word after it; a later \pn does not reopen the group.
            g.estrella = false;
            continue;
        }
        if (palabra == QLatin1String("fonttbl")) {
            g.destino = Destino::Fuentes;
            continue;
        }
        if (palabra == QLatin1String("colortbl")) {
            g.destino = Destino::Colores;
            continue;
        }
        if (palabra == QLatin1String("pn")) {
            g.destino = Destino::Vineta;
            continue;
        }
        if (palabra == QLatin1String("pntext")) {
            g.destino = Destino::TextoVineta;
            continue;
        }
        if (DestinosSaltados().contains(palabra)) {
            g.destino = Destino::Saltar;
            continue;
        }
        // The continue statements act on the reading loop, so words inside these tables never
        // reach the formatting below; the \f0 of a font entry must not change the font of the
        // text.
        switch (g.destino) {
        case Destino::Vineta:
            // The mark goes to the paragraph, not to the group, so it outlives the closing brace
            // of the bullet definition.
            if (palabra == QLatin1String("pnlvlblt")) p.vineta = true;
            continue;
        case Destino::Fuentes:
            if (palabra == QLatin1String("f")) {
                numeroFuente = numero;
                nombreFuente.clear();
            }
            continue;
        case Destino::Colores:
            if (palabra == QLatin1String("red")) rojo = numero;
            if (palabra == QLatin1String("green")) verde = numero;
            if (palabra == QLatin1String("blue")) azul = numero;
            continue;
        default:
            break;
        }
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool activo = !conNumero || numero != 0;
        if (palabra == QLatin1String("par")) {
            if (g.destino == Destino::Texto) r.FinParrafo(p);
        } else if (palabra == QLatin1String("line")) {
            if (g.destino == Destino::Texto) r.Salto();
        } else if (palabra == QLatin1String("tab")) {
            emite(QStringLiteral("\t"));
            // emite has just set this; a line end after \tab is layout, as after other control
            // words.
            trasTexto = false;
        } else if (palabra == QLatin1String("b")) {
            g.c.negrita = activo;
        } else if (palabra == QLatin1String("i")) {
            g.c.cursiva = activo;
        } else if (palabra == QLatin1String("ulnone")) {
            // Must be tested before the prefix below, which it also matches. The remaining words
            // beginning with "ul" all give the same plain underline.
            g.c.subrayado = false;
        } else if (palabra.startsWith(QLatin1String("ul"))) {
            g.c.subrayado = activo;
        } else if (palabra == QLatin1String("plain")) {
            g.c = Caracter();
        } else if (palabra == QLatin1String("f")) {
            g.c.fuente = numero;
        } else if (palabra == QLatin1String("fs")) {
            g.c.medios = numero;
        } else if (palabra == QLatin1String("cf")) {
            g.c.color = numero;
        } else if (palabra == QLatin1String("uc")) {
            g.uc = qMax(0, numero);
        } else if (palabra == QLatin1String("deff")) {
            r.fuenteBase = numero;
        } else if (palabra == QLatin1String("pard")) {
            // Clears the bullet as well as the alignment; \par alone keeps both for the next
            // paragraph.
            p = Parrafo();
        } else if (palabra == QLatin1String("ql")) {
            p.alineacion = Qt::AlignLeft;
        } else if (palabra == QLatin1String("qc")) {
            p.alineacion = Qt::AlignHCenter;
        } else if (palabra == QLatin1String("qr")) {
            p.alineacion = Qt::AlignRight;
        } else if (palabra == QLatin1String("qj")) {
            p.alineacion = Qt::AlignJustify;
        } else if (const QChar simbolo = Simbolo(palabra); !simbolo.isNull()) {
            emite(QString(simbolo));
        }
    }
    r.Fin(p);
}

// The mark must stand at the very start; with a blank before it the text is treated as plain.
bool EsRtf(const QString& texto) { return texto.startsWith(QLatin1String("{\\rtf")); }

// Gathers the characters alone; paragraph ends and line breaks both become a line feed, and
// bullets keep their own text.
class ReceptorPlano : public Receptor {
public:
    QString texto;
    void Texto(const QString& t, const Caracter&) override { texto += t; }
    void FinParrafo(const Parrafo&) override { texto += QLatin1Char('\n'); }
    void Salto() override { texto += QLatin1Char('\n'); }
    void Fin(const Parrafo&) override {}
    bool TextoDeVinetas() const override { return true; }
};

// Builds the document at a cursor that moves along with the inserted text. Paragraph properties
// are set on the current block once the paragraph is complete.
class ReceptorDocumento : public Receptor {
public:
    explicit ReceptorDocumento(QTextDocument& doc) : mCursor(&doc) {}
    void Texto(const QString& t, const Caracter& c) override { mCursor.insertText(t, Formato(c)); }
    void FinParrafo(const Parrafo& p) override {
        // Must come before the new block is inserted, or the properties would land on the
        // following paragraph. That block starts with an empty format, so it inherits neither
        // alignment nor list.
        AplicaParrafo(p);
        mCursor.insertBlock(QTextBlockFormat(), mCursor.charFormat());
    }
    void Salto() override { mCursor.insertText(QString(QChar::LineSeparator)); }
    void Fin(const Parrafo& p) override { AplicaParrafo(p); }
    bool TextoDeVinetas() const override { return false; }

private:
    QTextCharFormat Formato(const Caracter& c) const {
        QTextCharFormat f;
        f.setFontWeight(c.negrita ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.cursiva);
        f.setFontUnderline(c.subrayado);
        const int numero = c.fuente < 0 ? fuenteBase : c.fuente;
        // Text without an explicit \f, or with a number that the table lacks, gets no family and
        // so shows the document's default font.
        if (c.fuente >= 0 && fuentes.contains(numero) && !fuentes.value(numero).isEmpty())
            f.setFontFamilies(QStringList{fuentes.value(numero)});
        // 17 half points are 8.5 points.
        if (c.medios > 0) f.setFontPointSize(c.medios / 2.0);
        // Index 0, an index outside the table and an entry without components all leave the text
        // colour automatic.
        if (c.color > 0 && c.color < colores.size() && colores[c.color].isValid())
            f.setForeground(colores[c.color]);
        return f;
    }
    void AplicaParrafo(const Parrafo& p) {
        // Starts from the block's present format, so that only the alignment changes.
        QTextBlockFormat bf = mCursor.blockFormat();
        bf.setAlignment(p.alineacion);
        mCursor.setBlockFormat(bf);
        // A paragraph without a bullet closes the list; consecutive bulleted ones share one list,
        // and the next bullet after a gap begins another.
        if (!p.vineta) {
            mLista = nullptr;
            return;
        }
        if (mLista)
            mLista->add(mCursor.block());
        else
            mLista = mCursor.createList(QTextListFormat::ListDisc);
    }
    QTextCursor mCursor;
    // The list belongs to the document; this only points to the one still being extended, or is
    // null.
    QTextList* mLista = nullptr;
};

// ---- the writer ----

QString Familia(const QTextCharFormat& f) {
    const QVariant familias = f.property(QTextFormat::FontFamilies);
    if (familias.isValid()) {
        const QStringList l = familias.toStringList();
        if (!l.isEmpty() && !l.first().isEmpty()) return l.first();
    }
    return QString();
}

QString Escapa(const QString& t) {
    QString out;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch == QLatin1Char('\t')) {
            // The blank ends the control word and is consumed on reading, so blanks of the text
            // itself survive.
            out += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || ch == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (u == 0xA0) {
            out += QStringLiteral("\\~");
        } else if (u >= 0x20 && u < 0x80) {
            out += ch;
        } else if (u < 0x20) {
            continue;
        } else {
            // Beyond ASCII as \uN with a "?" stand-in, never \'xx: the save takes apostrophes
            // out of a task's notes, which would break every \'xx escape.
            out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(u));
        }
    }
    return out;
}

}  // namespace

QString TextoPlano(const QString& rtf) {
    QString fuente = rtf;
    // The pairs are replaced first; otherwise each CR LF would turn into two line feeds.
    if (!EsRtf(fuente))
        return fuente.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ReceptorPlano r;
    Lee(fuente, r);
    return r.texto;
}

void LeeEnDocumento(const QString& rtf, QTextDocument& doc) {
    doc.clear();
    if (!EsRtf(rtf)) {
        QString plano = rtf;
        doc.setPlainText(plano.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    ReceptorDocumento r(doc);
    Lee(rtf, r);
}

// The body is composed first, because walking through it fills the font and colour tables; the
// header, which must precede it in the file, is put together at the end.
QString Escribe(const QTextDocument& doc) {
    const QFont base = doc.defaultFont();
    // A font sized in pixels reports no point size; 10 points, or 20 half points, is assumed then.
    const double puntos = base.pointSizeF() > 0 ? base.pointSizeF() : 10.0;
    const int mediosBase = qRound(puntos * 2);
    // Font 0 is the document's default family.
    QStringList fuentes{base.family()};
    QVector<QColor> colores;
    QString cuerpo;

    Caracter actual;
    // Starts as the state that the header's \f0 and \fs set, so text in the default format needs
    // no control words.
    actual.fuente = 0;
    actual.medios = mediosBase;
    // Writes only the differences from the last format written and must be called before the text
    // it applies to.
    const auto cambia = [&](const QTextCharFormat& f) {
        Caracter c;
        // Any weight above normal becomes bold, as \b knows no degrees.
        c.negrita = f.fontWeight() > QFont::Normal;
        c.cursiva = f.fontItalic();
        c.subrayado = f.fontUnderline();
        const QString familia = Familia(f);
        if (familia.isEmpty()) {
            c.fuente = 0;
        } else {
            c.fuente = static_cast<int>(fuentes.indexOf(familia));
            if (c.fuente < 0) {
                fuentes << familia;
                c.fuente = static_cast<int>(fuentes.size() - 1);
            }
        }
        c.medios = f.hasProperty(QTextFormat::FontPointSize) ? qRound(f.fontPointSize() * 2) : mediosBase;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            const QColor color = f.foreground().color();
            int k = static_cast<int>(colores.indexOf(color));
            if (k < 0) {
                colores << color;
                k = static_cast<int>(colores.size() - 1);
            }
            // Numbers start at 1 because the table opens with an empty entry for the automatic
            // colour, to which \cf0 returns.
            c.color = k + 1;
        }
        QString w;
        if (c.negrita != actual.negrita) w += c.negrita ? QStringLiteral("\\b") : QStringLiteral("\\b0");
        if (c.cursiva != actual.cursiva) w += c.cursiva ? QStringLiteral("\\i") : QStringLiteral("\\i0");
        if (c.subrayado != actual.subrayado) w += c.subrayado ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
        if (c.fuente != actual.fuente) w += QStringLiteral("\\f%1").arg(c.fuente);
        if (c.medios != actual.medios) w += QStringLiteral("\\fs%1").arg(c.medios);
        if (c.color != actual.color) w += QStringLiteral("\\cf%1").arg(c.color);
        actual = c;
        // Without the blank the text would run into the word: "\b" and "hola" would read as
        // \bhola.
        if (!w.isEmpty()) cuerpo += w + QLatin1Char(' ');
    };

    bool primero = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // Stands between paragraphs and not after the last one, so reading the result back adds no
        // empty paragraph. The line end after \par is ignored by Lee.
        if (!primero) cuerpo += QStringLiteral("\\par\r\n");
        primero = false;
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Resets the paragraph each time, since alignment and bullet would otherwise carry over.
        // Character formats are untouched by \pard, so actual stays valid across paragraphs.
        QString parrafo = QStringLiteral("\\pard");
        if (a & Qt::AlignHCenter)
            parrafo += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight)
            parrafo += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            parrafo += QStringLiteral("\\qj");
        else
            parrafo += QStringLiteral("\\ql");
        if (b.textList())
            parrafo += QStringLiteral("{\\pntext\\f0\\u183?\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\u183?}}"
                                      "\\fi-360\\li720");
        cuerpo += parrafo + QLatin1Char(' ');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            cambia(frag.charFormat());
            cuerpo += Escapa(frag.text());
        }
    }

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (int k = 0; k < fuentes.size(); ++k)
        rtf += QStringLiteral("{\\f%1\\fnil %2;}").arg(k).arg(Escapa(fuentes[k]));
    rtf += QLatin1Char('}');
    // Without coloured text no table is needed, as no \cf is written.
    if (!colores.isEmpty()) {
        rtf += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : colores)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        rtf += QLatin1Char('}');
    }
    rtf += QStringLiteral("\r\n\\viewkind4\\f0\\fs%1 ").arg(mediosBase) + cuerpo + QLatin1Char('}');
    return rtf;
}

// Goes through a temporary document, so the base font and size written are the defaults of that
// new document.
QString Escribe(const QTextDocumentFragment& fragmento) {
    QTextDocument doc;
    QTextCursor(&doc).insertFragment(fragmento);
    return Escribe(doc);
}

}  // namespace TextoRtf
