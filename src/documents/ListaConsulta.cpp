// The shared query list: badges painted once per window, the grid's events turned into accepting,
// sorting and the reading of the next page.
#include "documents/ListaConsulta.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <optional>

namespace {

bool MismoTextoRecortado(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The fill is needed because a new QImage holds uninitialised pixels.
QImage Lienzo() {
    QImage imagen(16, 16, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    return imagen;
}

// A coloured badge with the tag's first letters; a red cross, a green tick and a grey sheet for
// the three state tags.
QImage Pinta(const QString& etiqueta) {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The state tags return early, so they never reach the colour table or the lettering below.
    if (MismoTextoRecortado(etiqueta, QStringLiteral("Anulado"))) {
        p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        return imagen;
    }
    if (MismoTextoRecortado(etiqueta, QStringLiteral("Aprobado"))) {
        p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tilde;
        tilde.moveTo(2, 9);
        tilde.lineTo(6, 13);
        tilde.lineTo(14, 3);
        p.drawPath(tilde);
        return imagen;
    }
    if (MismoTextoRecortado(etiqueta, QStringLiteral("Generico"))) {
        p.setPen(QColor(110, 110, 110));
        p.setBrush(QColor(215, 215, 215));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // Draws three text lines on the sheet, at heights 5, 8 and 11.
        for (int y = 5; y <= 11; y += 3) p.drawLine(5, y, 10, y);
        return imagen;
    }
    // Tags are compared whole, so "OC" and "OCG" get different colours although both badges read
    // "OC".
    static const std::pair<const char*, QRgb> kColores[] = {
        {"PR", 0xFF8E44AD}, {"FC", 0xFF1F6FB2}, {"NC", 0xFF2E8B57}, {"ND", 0xFFC0392B}, {"OT", 0xFFD68910},
        {"T3", 0xFF566573}, {"OC", 0xFF117A65}, {"OCG", 0xFFB9770E}, {"BONO", 0xFF7D3C98}};
    // The colour of a tag that isn't in the table.
    QColor fondo(0xFF5D6D7E);
    for (const auto& [tag, color] : kColores)
        if (MismoTextoRecortado(etiqueta, QLatin1String(tag))) fondo = QColor::fromRgba(color);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(0, 1, 16, 14), 3, 3);
    QFont letra = p.font();
    letra.setPixelSize(8);
    letra.setBold(true);
    p.setFont(letra);
    p.setPen(Qt::white);
    // Only two letters fit: "BONO" shows as "BO".
    p.drawText(QRect(0, 1, 16, 14), Qt::AlignCenter, etiqueta.trimmed().left(2).toUpper());
    return imagen;
}

}  // namespace

// The model is created before the view and the list that point to it, and the icons are painted
// before the list receives the address of their map. That map must therefore stay in place as long
// as the list uses it.
ListaConsulta::ListaConsulta(QWidget* ventana, const QStringList& etiquetas)
    : ventana_(ventana), etiquetas_(etiquetas) {
    for (const QString& e : etiquetas_) iconos_[e] = std::make_shared<const QPixmap>(QPixmap::fromImage(Pinta(e)));
    grilla_ = std::make_unique<ui::GridModel>();
    vista_ = new ui::GridView(grilla_.get(), ventana);
    vista_->setIconSize(QSize(16, 16));
    lista_ = std::make_unique<LookupList>(grilla_.get());
    lista_->SetIcons(&iconos_);
    cartel_ = new QLabel(ventana);
    cartel_->setObjectName(QStringLiteral("LblCantidad"));

    connect(vista_, &ui::GridView::KeyDown, this, [this](int& KeyCode, int) {
        // The key is zeroed through the reference before the signal goes out, marking it as
        // consumed. Acepta is emitted without checking for a selected row, so its receiver must
        // cope with an empty list.
        if (KeyCode == ui::vbKeyReturn) {
            KeyCode = 0;
            emit Acepta();
        }
    });
    connect(vista_, &ui::GridView::DblClick, this, [this] {
        // Double clicks on the header or below the last row are ignored.
        if (grilla_->MouseRow() >= 1 && grilla_->MouseRow() <= lista_->Count()) emit Acepta();
    });
    connect(vista_, &ui::GridView::Click, this, [this] {
        const int fila = grilla_->MouseRow();
        const int col = grilla_->MouseCol();
        // Row 0 is the header, where columns from 1 on sort; column 0 of a data row toggles its
        // check mark when the list has check boxes.
        if (fila == 0 && col >= 1)
            ColumnClick(col);
        else if (fila >= 1 && fila <= lista_->Count() && col == 0 && lista_->CheckBoxes())
            lista_->SetChecked(fila, !lista_->Checked(fila));
    });
    // The end of the rows fetched: the selection on the last row, or the list scrolled to its end.
    connect(grilla_.get(), &ui::GridModel::RowColChange, this, [this] { AlcanzaElFinal(); });
    connect(grilla_.get(), &ui::GridModel::Scroll, this, [this] { AlcanzaElFinal(); });
}

// The view goes before the grid it shows.
ListaConsulta::~ListaConsulta() { delete vista_; }

// The index is the tag's position counted from 1. With the tags FC, NC and Generico, "nc " gives 2
// and an unknown text gives 3; without Generico the unknown text gives 0.
int16_t ListaConsulta::ObtieneIndiceImagen(const QString& texto) const {
    for (int i = 0; i < etiquetas_.size(); ++i)
        if (MismoTextoRecortado(etiquetas_.at(i), texto)) return static_cast<int16_t>(i + 1);
    for (int i = 0; i < etiquetas_.size(); ++i)
        if (MismoTextoRecortado(etiquetas_.at(i), QStringLiteral("Generico"))) return static_cast<int16_t>(i + 1);
    return 0;
}

// The width is that of equis letters X, measured for the window.
void ListaConsulta::AgregaColumna(const QString& titulo, int equis) {
    lista_->AddColumn(titulo, ui::TextWidth(ventana_, QString(equis, QLatin1Char('X'))));
}

// Grid columns count from 1 and sort keys from 0. The direction flips at every click, even on
// another column: after an ascending sort, a click on column 2 sorts descending and the next one
// on column 3 ascending.
void ListaConsulta::ColumnClick(int columna) {
    lista_->SetSortKey(columna - 1);
    lista_->SetSortDescending(!lista_->SortDescending());
    lista_->SetSorted(true);
}

// Starts a new query, dropping the rows of the previous one. The reader must be callable, because
// the first page is read at once without the check that Sigue makes.
void ListaConsulta::Empieza(LeePagina lee) {
    lee_ = std::move(lee);
    hayMas_ = true;
    lista_->Clear();
    LeeUnaPagina();
}

// Does nothing before Empieza, after the last page or while a page is being read.
void ListaConsulta::Sigue() {
    if (hayMas_ && !leyendo_ && lee_) LeeUnaPagina();
}

// The reader fills an empty vector and returns whether more pages remain. The selected item is
// copied first, since its position may no longer be valid once rows are added to a sorted list.
void ListaConsulta::LeeUnaPagina() {
    leyendo_ = true;
    const int antes = lista_->Count();
    const int elegida = lista_->Selected();
    const std::optional<LookupList::Item> actual = elegida > 0 ? std::optional(lista_->At(elegida)) : std::nullopt;
    // A page whose every row the window leaves out shows nothing to scroll to: read on.
    do {
        std::vector<LookupList::Item> filas;
        hayMas_ = lee_(filas);
        if (!filas.empty()) {
            // The batch ends with this block, before the loop condition counts the rows again.
            LookupList::Batch lote(*lista_);
            lista_->AddMany(std::move(filas));
        }
    } while (hayMas_ && lista_->Count() == antes);
    if (actual && lista_->Count() > antes) {
        // The operator stays on the row they were on, wherever a sort put it.
        for (int i = 1; i <= lista_->Count(); ++i)
            if (lista_->At(i).Text == actual->Text && lista_->At(i).SubItems == actual->SubItems) {
                lista_->SetSelected(i);
                break;
            }
    }
    // Cleared only after the selection is restored, so that grid events raised by adding or
    // selecting rows can't start another page inside this one.
    leyendo_ = false;
    ActualizaCartel();
}

void ListaConsulta::AlcanzaElFinal() {
    if (!hayMas_ || leyendo_ || lista_->Count() == 0) return;
    // The scroll test also needs the top row to have left its starting place; otherwise a list too
    // short to scroll would count as being at its end. With 50 rows loaded, selecting row 50 reads
    // on even without scrolling.
    if (grilla_->Row() >= lista_->Count() || (grilla_->TopRow() > grilla_->FixedRows() && grilla_->TopRow() >= grilla_->MaxTopRow()))
        Sigue();
}

// The number is that of the rows loaded so far, not the query's total, until the suffix disappears
// with the last page.
void ListaConsulta::ActualizaCartel() {
    cartel_->setText(QString::number(lista_->Count()) +
                     (hayMas_ ? QStringLiteral(" comprobantes (desplácese para ver más)") : QStringLiteral(" comprobantes")));
}
