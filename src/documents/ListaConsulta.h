// The report list the voucher and bonus-book query windows share: a LookupList on a grid, the
// window's image list of painted 16 x 16 badges with their tags, column widths from a run of
// capital X in the window's font, one sort order toggled by every header click, Enter and double
// click accepting, and the filling a page at a time as the operator reaches the end of the rows.
// What a page holds and how it is read is the window's.
#pragma once
#include "lookup/LookupList.h"
#include <QImage>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QWidget;
namespace ui {
class GridModel;
class GridView;
}  // namespace ui

class ListaConsulta : public QObject {
    Q_OBJECT
public:
    // Reads the next page into `filas`; true when rows remain after it.
    using LeePagina = std::function<bool(std::vector<LookupList::Item>& filas)>;

    // The list's view and the label under it are widgets of `ventana`, which owns this object
    // (and must outlive it); `etiquetas` are the tags of the image list, in order.
    ListaConsulta(QWidget* ventana, const QStringList& etiquetas);
    ~ListaConsulta() override;

    LookupList& Lista() { return *lista_; }
    const LookupList& Lista() const { return *lista_; }
    ui::GridModel& Grilla() const { return *grilla_; }
    ui::GridView* Vista() const { return vista_; }
    QLabel* Cartel() const { return cartel_; }

    // ---- image list ----
    const QStringList& Etiquetas() const { return etiquetas_; }
    // 1-based position of the first tag that, trimmed, equals the trimmed text without regard to
    // case; the position of "Generico" when none does.
    int16_t ObtieneIndiceImagen(const QString& texto) const;

    // ---- columns ----
    // Adds a column whose width is that of `equis` capital X in the window's font.
    void AgregaColumna(const QString& titulo, int equis);
    // A header click: that column becomes the sort key and the order flips.
    void ColumnClick(int columna);

    // ---- a page at a time ----
    // Empties the list and reads the first page with `lee`, which later pages use as well.
    void Empieza(LeePagina lee);
    // Reads the next page when rows remain (nothing while a page is being read).
    void Sigue();
    bool HayMas() const { return hayMas_; }

signals:
    // Enter in the list or a double click on a row.
    void Acepta();

private:
    void LeeUnaPagina();
    void AlcanzaElFinal();
    void ActualizaCartel();

    QWidget* ventana_;
    QStringList etiquetas_;
    LookupList::Icons iconos_;   // by label, the items' Icon keys
    std::unique_ptr<ui::GridModel> grilla_;
    std::unique_ptr<LookupList> lista_;
    ui::GridView* vista_ = nullptr;
    QLabel* cartel_ = nullptr;
    LeePagina lee_;
    bool hayMas_ = false;
    bool leyendo_ = false;
};
