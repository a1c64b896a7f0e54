// VB's picture box: its own picture, shown at natural size from the top-left corner, and a drawing
// painted over it that Cls clears. A hidden box serves as a holder of a picture and its tooltip.
#pragma once
#include <QPixmap>
#include <QWidget>

namespace ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    // The drawing over the picture, the size of the box.
    const QPixmap& Dibujo() const { return drawing_; }
    void SetDibujo(const QPixmap& drawing);
    // Clears the drawing; the picture stays.
    void Cls();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPixmap drawing_;
};

}  // namespace ui
