#include "articles/FrmImgNew.h"

#include "articles/ImagenEscalada.h"
#include "articles/Rt_ImgThumbs.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Imagen"));
    imagen_ = new QLabel(this);
    imagen_->setMinimumSize(200, 150);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(imagen_);
    resize(900, 700);
}

void FrmImgNew::Pinta() {
    ImagenEscalada::Escalar_Imagen(QPixmap::fromImage(Rt_ImgThumbs::LeeImagen(pImagen)), imagen_);
}

void FrmImgNew::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Pinta();
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Pinta();
}
