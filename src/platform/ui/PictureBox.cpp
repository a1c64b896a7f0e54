/*
 * Paints a box in two layers, the picture first and the drawing over it; the setters and Cls only
 * replace a stored pixmap and schedule the repaint through update().
 */
#include "PictureBox.h"
#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void PictureBox::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::SetDibujo(const QPixmap& drawing) {
    drawing_ = drawing;
    update();
}

void PictureBox::Cls() {
    drawing_ = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
    if (!drawing_.isNull()) p.drawPixmap(0, 0, drawing_);
}

}  // namespace ui
