// The spelling check of the task notes (see Ortografia.h).
#include "documents/Ortografia.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Operator.h"
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <hunspell/hunspell.h>

namespace {

// Holds the fixed path for the whole run, built on first use. The constructor reads it through
// RutaDiccionario, so a new path reaches only correctors created afterwards.
QString& RutaFijada() {
    static QString ruta;
    return ruta;
}

// A path counts only when both files are there, since the constructor hands both to Hunspell.
bool Existe(const QString& ruta) {
    return QFileInfo::exists(ruta + QStringLiteral(".aff")) && QFileInfo::exists(ruta + QStringLiteral(".dic"));
}

}  // namespace

// A null handle means there is no dictionary, and the methods that call Hunspell test it first.
struct Ortografia::Impl {
    Hunhandle* h = nullptr;
    // Words go to Hunspell and suggestions come back in the dictionary's encoding; one that is not
    // UTF-8 is handled as Latin-1.
    bool utf8 = true;
    QByteArray Codifica(const QString& t) const { return utf8 ? t.toUtf8() : t.toLatin1(); }
    QString Decodifica(const char* t) const { return utf8 ? QString::fromUtf8(t) : QString::fromLatin1(t); }
};

void Ortografia::FijaDiccionario(const QString& ruta) { RutaFijada() = ruta; }

QString Ortografia::RutaDiccionario() {
    // A fixed path that lacks either file gives an empty result; it does not fall back to the
    // system dictionaries.
    if (!RutaFijada().isEmpty()) return Existe(RutaFijada()) ? RutaFijada() : QString();
    for (const char* nombre : {"es_AR", "es_ES"}) {
        const QString ruta = QStringLiteral("/usr/share/hunspell/") + QLatin1String(nombre);
        if (Existe(ruta)) return ruta;
    }
    return QString();
}

Ortografia::Ortografia() : d(std::make_unique<Impl>()) {
    const QString ruta = RutaDiccionario();
    if (ruta.isEmpty()) return;
    // The encodeName temporaries live until the whole statement ends, so both pointers stay valid
    // during the call.
    d->h = Hunspell_create(QFile::encodeName(ruta + QStringLiteral(".aff")).constData(),
                           QFile::encodeName(ruta + QStringLiteral(".dic")).constData());
    if (!d->h) return;
    // For example, "UTF-8" sets utf8, "ISO8859-1" clears it, and an empty name counts as UTF-8.
    const QString codificacion = QString::fromLatin1(Hunspell_get_dic_encoding(d->h)).toUpper();
    d->utf8 = codificacion.contains(QLatin1String("UTF")) || codificacion.isEmpty();
}

Ortografia::~Ortografia() {
    if (d->h) Hunspell_destroy(d->h);
}

bool Ortografia::Disponible() const { return d->h != nullptr; }

bool Ortografia::Correcta(const QString& palabra) const {
    // Without a dictionary every word passes, so none is reported as unknown.
    if (!d->h) return true;
    return Hunspell_spell(d->h, d->Codifica(palabra).constData()) != 0;
}

QStringList Ortografia::Sugerencias(const QString& palabra) const {
    QStringList out;
    if (!d->h) return out;
    char** lista = nullptr;
    // Hunspell allocates the array; each entry is copied into a QString before the array is freed
    // through the same handle.
    const int n = Hunspell_suggest(d->h, &lista, d->Codifica(palabra).constData());
    for (int i = 0; i < n; ++i) out << d->Decodifica(lista[i]);
    if (lista) Hunspell_free_list(d->h, &lista, n);
    return out;
}

void Ortografia::Revisa(QTextEdit* caja) {
    if (!caja) return;
    const Ortografia corrector;
    if (!corrector.Disponible()) {
        ui::MsgBox(QStringLiteral("No hay un diccionario de español instalado: no se puede revisar la ortografía."),
                   ui::vbExclamation, QStringLiteral("Corrector ortográfico"));
        return;
    }
    QTextDocument* doc = caja->document();
    // A word is a run of letters and combining marks, so digits, hyphens and apostrophes split it:
    // "abc-def" is checked as two words.
    static const QRegularExpression palabras(QStringLiteral("[\\p{L}\\p{M}]+"));
    // Compared with regard to case and kept for this run only: skipping all "Iva" still asks about
    // "IVA".
    QSet<QString> omitidas;
    int desde = 0;
    for (;;) {
        // The plain text keeps the document's positions (a paragraph's end is one "\n").
        const QString texto = doc->toPlainText();
        const QRegularExpressionMatch m = palabras.match(texto, desde);
        if (!m.hasMatch()) break;
        const QString palabra = m.captured();
        const int inicio = static_cast<int>(m.capturedStart());
        const int fin = static_cast<int>(m.capturedEnd());
        // Moves past the word before anything is decided, so each "continue" below goes on with
        // the next one.
        desde = fin;
        if (omitidas.contains(palabra) || corrector.Correcta(palabra)) continue;

        const QTextBlock bloque = doc->findBlock(inicio);
        // Turns the document position into an offset in the paragraph: a word at 25 in a block
        // that starts at 20 begins at 5.
        const int enBloque = inicio - bloque.position();
        const QString linea = bloque.text();
        // The label shows rich text, so the note's own text is escaped and only the added tags
        // count as markup.
        const QString oracion = linea.left(enBloque).toHtmlEscaped() + QStringLiteral("<b>") +
                                palabra.toHtmlEscaped() + QStringLiteral("</b>") +
                                linea.mid(enBloque + palabra.size()).toHtmlEscaped();
        QTextCursor marca(doc);
        marca.setPosition(inicio);
        marca.setPosition(fin, QTextCursor::KeepAnchor);
        caja->setTextCursor(marca);

        FrmCorrector dialogo(palabra, oracion, corrector.Sugerencias(palabra), caja);
        const int r = ui::Op().ShowModal(QStringLiteral("FrmCorrector"), &dialogo, [&dialogo] { return dialogo.exec(); });
        if (r == FrmCorrector::Omitir) continue;
        if (r == FrmCorrector::OmitirTodas) {
            omitidas.insert(palabra);
            continue;
        }
        // Cerrar ends the check and the changes already made stay. QDialog's own rejection code is
        // 0, the value of Cerrar, so Escape ends it too.
        if (r != FrmCorrector::Cambiar) break;
        const QString nueva = dialogo.Reemplazo();
        if (nueva.isEmpty() || nueva == palabra) continue;
        // The word takes the new text in the format of its first letter.
        QTextCursor c(doc);
        // A cursor reports the format of the character before it, so it stands one past the start
        // to read the first letter's.
        c.setPosition(inicio + 1);
        const QTextCharFormat formato = c.charFormat();
        c.setPosition(inicio);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.insertText(nueva, formato);
        // Resumes after the new text, which is not checked itself: six letters put at 10 continue
        // at 16, whatever the old word's length.
        desde = inicio + static_cast<int>(nueva.size());
    }
    QTextCursor final(doc);
    final.movePosition(QTextCursor::End);
    caja->setTextCursor(final);
}

FrmCorrector::FrmCorrector(const QString& palabra, const QString& oracion, const QStringList& sugerencias,
                           QWidget* parent)
    : QDialog(parent), mPalabra(palabra) {
    setObjectName(QStringLiteral("FrmCorrector"));
    setWindowTitle(QStringLiteral("Corrector ortográfico"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("No está en el diccionario:"), this));
    LblOracion = new QLabel(oracion, this);
    LblOracion->setObjectName(QStringLiteral("LblOracion"));
    LblOracion->setTextFormat(Qt::RichText);
    LblOracion->setWordWrap(true);
    v->addWidget(LblOracion);
    v->addWidget(new QLabel(QStringLiteral("Cambiar por:"), this));
    // Without suggestions the box starts with the word itself, which Revisa takes as no change.
    TxtCambiarPor = new QLineEdit(sugerencias.isEmpty() ? palabra : sugerencias.first(), this);
    TxtCambiarPor->setObjectName(QStringLiteral("TxtCambiarPor"));
    v->addWidget(TxtCambiarPor);
    v->addWidget(new QLabel(QStringLiteral("Sugerencias:"), this));
    LstSugerencias = new QListWidget(this);
    LstSugerencias->setObjectName(QStringLiteral("LstSugerencias"));
    LstSugerencias->addItems(sugerencias);
    if (!sugerencias.isEmpty()) LstSugerencias->setCurrentRow(0);
    v->addWidget(LstSugerencias);
    // Making another row current overwrites the box. The answer is read from the box, so text
    // typed there afterwards wins.
    connect(LstSugerencias, &QListWidget::currentTextChanged, TxtCambiarPor, &QLineEdit::setText);
    connect(LstSugerencias, &QListWidget::itemDoubleClicked, this, [this] { done(Cambiar); });

    QPushButton *cambiar = nullptr, *omitir = nullptr, *todas = nullptr, *cerrar = nullptr;
    v->addWidget(FilaBotones(this,
                             {{&cambiar, QStringLiteral("C&ambiar"), QStringLiteral("CmdCambiar"), true},
                              {&omitir, QStringLiteral("&Omitir"), QStringLiteral("CmdOmitir")},
                              {&todas, QStringLiteral("Omitir &todas"), QStringLiteral("CmdOmitirTodas")},
                              {&cerrar, QStringLiteral("&Cerrar"), QStringLiteral("CmdCerrar")}},
                             false));
    // The argument of done becomes the result of exec, which Revisa compares with the Respuesta
    // values.
    connect(cambiar, &QPushButton::clicked, this, [this] { done(Cambiar); });
    connect(omitir, &QPushButton::clicked, this, [this] { done(Omitir); });
    connect(todas, &QPushButton::clicked, this, [this] { done(OmitirTodas); });
    connect(cerrar, &QPushButton::clicked, this, [this] { done(Cerrar); });
}

QString FrmCorrector::Reemplazo() const { return TxtCambiarPor->text(); }

void FrmCorrector::FijaReemplazo(const QString& texto) { TxtCambiarPor->setText(texto); }
