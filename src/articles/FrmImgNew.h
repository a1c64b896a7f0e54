// The enlarged picture viewer "Ver imagen": one picture, named by `pImagen`, drawn as large as the
// window allows with its proportions kept, centred, never beyond its own size, and drawn again on
// every resize. A load step that fails goes to the error dialog; the window still opens.
#pragma once
#include <QDialog>
#include <QPixmap>
#include <QString>

class QResizeEvent;
namespace ui {
class PictureBox;
}

class FrmImgNew : public QDialog {
    Q_OBJECT
public:
    explicit FrmImgNew(QWidget* parent = nullptr);

    // Opens a fresh viewer on the path, modally ("FrmImgNew"); an empty path opens nothing.
    static void Muestra(const QString& Ruta, QWidget* parent = nullptr);

    QString pImagen;   // the picture's path (relative ones under the program folder); the caption
    void Form_Load();

    ui::PictureBox* Picture1 = nullptr;   // the drawing surface, the window's client area
    QPixmap Image1;                       // the loaded picture

protected:
    void resizeEvent(QResizeEvent* e) override;
};
