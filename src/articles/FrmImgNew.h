// The full view of one picture file: the picture fitted into the window and centred; Esc or the
// close box close it. Shown modally.
#pragma once
#include <QDialog>

class QLabel;

class FrmImgNew : public QDialog {
public:
    explicit FrmImgNew(QWidget* parent = nullptr);
    QString pImagen;   // the picture file shown

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Pinta();
    QLabel* imagen_;
};
