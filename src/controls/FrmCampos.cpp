// The column chooser; see FrmCampos.h.
#include "controls/FrmCampos.h"
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lets the user pick and order the columns of a query in a modal dialog without a frame. Form_Load
// turns the public texts into a list of ticked and unticked entries and takes the key off its end
// into mClave; CmdAplica_Click later turns the list back into texts and puts the key at the end
// again. Form_Load must therefore run before an apply. Mueve reorders one entry for both arrows,
// and closing with the image leaves the texts as they were.
QString SinCorchetes(QString texto) { return texto.remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed(); }

// The pieces of a text up to each separator (what follows the last one is not a piece).
QStringList Piezas(const QString& texto, QChar separador) {
    // Splitting "1|2|" gives 1, 2 and an empty piece; dropping the last leaves two, and an empty
    // text gives none. A text without its closing separator would lose its last piece.
    QStringList piezas = texto.split(separador);
    piezas.removeLast();
    return piezas;
}

}  // namespace

FrmCampos::FrmCampos(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmCampos"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QGridLayout;
    auto* Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    QFont cursiva = Label1->font();
    cursiva.setItalic(true);
    Label1->setFont(cursiva);
    Label1->setAlignment(Qt::AlignCenter);
    // Shape1 shares a grid cell with ImgCancelar and is created before it, so it is drawn
    // underneath.
    Shape1 = new QFrame(this);
    Shape1->setAutoFillBackground(true);
    Shape1->setFixedSize(26, 26);
    Shape1->hide();
    ImgCancelar = new QToolButton(this);
    ImgCancelar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setAutoRaise(true);
    ImgCancelar->setCursor(Qt::PointingHandCursor);
    ImgCancelar->installEventFilter(this);
    Label1->installEventFilter(this);
    arriba->addWidget(Label1, 0, 0);
    arriba->addWidget(Shape1, 0, 1, Qt::AlignRight);
    arriba->addWidget(ImgCancelar, 0, 1, Qt::AlignRight);
    capa->addLayout(arriba);
    auto* Label2 = new QLabel(QStringLiteral("Control o Mayúscula para selección Múltiple"), this);
    Label2->setAlignment(Qt::AlignCenter);
    capa->addWidget(Label2);
    LstLista = new QListWidget(this);
    capa->addWidget(LstLista, 1);
    auto* abajo = new QHBoxLayout;
    auto* ImgSube = new QToolButton(this);
    ImgSube->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ImgSube->setCursor(Qt::PointingHandCursor);
    auto* ImgBaja = new QToolButton(this);
    ImgBaja->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ImgBaja->setCursor(Qt::PointingHandCursor);
    auto* CmdAll = new QPushButton(QStringLiteral("Todos"), this);
    auto* CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
    abajo->addWidget(ImgSube);
    abajo->addWidget(ImgBaja);
    abajo->addStretch(1);
    abajo->addWidget(CmdAll);
    abajo->addWidget(CmdAplica);
    capa->addLayout(abajo);
    connect(ImgSube, &QToolButton::clicked, this, [this] { ImgSube_Click(); });
    connect(ImgBaja, &QToolButton::clicked, this, [this] { ImgBaja_Click(); });
    connect(CmdAll, &QPushButton::clicked, this, [this] { CmdAll_Click(); });
    connect(CmdAplica, &QPushButton::clicked, this, [this] { CmdAplica_Click(); });
    connect(ImgCancelar, &QToolButton::clicked, this, [this] { ImgCancelar_Click(); });
    installEventFilter(this);
    // Without tracking, moves over the dialog would arrive only with a button pressed, and
    // eventFilter uses them to hide Shape1 again.
    setMouseTracking(true);
    resize(243, 421);   // 3645 x 6315 twips at 96 dots an inch
}

bool FrmCampos::eventFilter(QObject* objeto, QEvent* evento) {
    // The square behind the close image shows while the mouse is on the image.
    if (evento->type() == QEvent::Enter && objeto == ImgCancelar) Shape1->show();
    else if ((evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) && objeto != ImgCancelar) Shape1->hide();
    return QDialog::eventFilter(objeto, evento);
}

void FrmCampos::Form_Load() {
    Cancelar = false;
    LstLista->clear();
    auto agrega = [this](const QString& texto, bool marcado) {
        auto* item = new QListWidgetItem(texto, LstLista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    };
    QString resto;
    if (!gCamposSel.trimmed().isEmpty()) {
        resto = gCamposSel;
        // The ordinals are only counted: they tell how many leading names of gCamposSel are
        // choices, and what is left in resto is the key. With "[B], [ID]" and "1|", B is added
        // ticked and resto keeps " [ID]".
        for (int i = 0; i < Piezas(gOrdinalSel, QLatin1Char('|')).size(); ++i) {
            const qsizetype coma = resto.indexOf(QLatin1Char(','));
            const QString item = coma < 0 ? resto : resto.left(coma);
            resto = coma < 0 ? QString() : resto.mid(coma + 1);
            agrega(SinCorchetes(item), true);
        }
    }
    if (gOrdinalSel.trimmed().isEmpty() && !gCamposSel.trimmed().isEmpty())
        for (const QString& pieza : Piezas(gCamposSel, QLatin1Char('|'))) agrega(SinCorchetes(pieza), true);
    // Continuing with gCampos "[A]|[B]|[C]|[ID]|", A and C are added unticked, B is skipped as
    // already chosen, and ID gets in because it equals resto, so that it ends up last. The
    // brackets make contains compare whole names.
    for (const QString& item : Piezas(gCampos, QLatin1Char('|')))
        if (item.trimmed() == resto.trimmed() || !gCamposSel.contains(item)) agrega(SinCorchetes(item), false);
    // The key closes the list: remembered, not shown.
    if (LstLista->count() > 0) {
        QListWidgetItem* ultimo = LstLista->takeItem(LstLista->count() - 1);
        mClave = ultimo->text();
        delete ultimo;
    }
}

void FrmCampos::Mueve(int paso) {
    const int fila = LstLista->currentRow();
    if (fila < 0 || fila + paso < 0 || fila + paso >= LstLista->count()) return;
    // The copy that takes the entry's new place has the text only: it is left unticked.
    QListWidgetItem* viejo = LstLista->takeItem(fila);
    auto* copia = new QListWidgetItem(viejo->text());
    copia->setFlags(copia->flags() | Qt::ItemIsUserCheckable);
    copia->setCheckState(Qt::Unchecked);
    // takeItem hands the entry over to the caller, so it must be deleted here.
    delete viejo;
    // With the old entry already out, the index is the final one: moving B down in A, B, C inserts
    // at 2 of A, C.
    LstLista->insertItem(fila + paso, copia);
    LstLista->setCurrentItem(copia);
}

void FrmCampos::ImgSube_Click() { Mueve(-1); }
void FrmCampos::ImgBaja_Click() { Mueve(1); }

void FrmCampos::CmdAll_Click() {
    for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
    CmdAplica_Click();
}

void FrmCampos::CmdAplica_Click() {
    Cancelar = false;
    gCamposSel.clear();
    gOrdinalSel.clear();
    gCamposOrden.clear();
    // With B ticked, A not, C ticked and the key ID, the loop and the lines after it give
    // gCamposSel "[B], [C], [ID]", gOrdinalSel "1|3|" and gCamposOrden "[B], [A], [C], [ID]".
    for (int i = 0; i < LstLista->count(); ++i) {
        const QString nombre = QLatin1Char('[') + LstLista->item(i)->text() + QLatin1Char(']');
        if (LstLista->item(i)->checkState() == Qt::Checked) {
            gCamposSel += (gCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
            gOrdinalSel += (gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(i + 1);
        }
        gCamposOrden += (gCamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + nombre;
    }
    const QString clave = QLatin1Char('[') + mClave + QLatin1Char(']');
    // With nothing ticked gCamposSel stays empty rather than holding the key alone, and Form_Load
    // reads that as no choice made.
    if (!gCamposSel.trimmed().isEmpty()) gCamposSel += QStringLiteral(", ") + clave;
    gCamposOrden += (gCamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    // Piezas discards what follows the last separator, so the closing bar keeps the last ordinal.
    if (!gOrdinalSel.isEmpty()) gOrdinalSel += QLatin1Char('|');
    accept();
}

void FrmCampos::ImgCancelar_Click() {
    Cancelar = true;
    reject();
}
