// The notice that shows beside the task bar while files go out: a caption, a title line, a detail
// line and a progress bar, on top of the other windows without taking the focus. It has no
// behaviour of its own: ModNotificacion places, shows and closes it.
#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

class FrmNotificacionRecepcioon : public QWidget {
public:
    explicit FrmNotificacionRecepcioon(QWidget* parent = nullptr);

    QLabel* LblTitulo = nullptr;
    QLabel* LblInfo = nullptr;
    QProgressBar* pb = nullptr;

    // Sets a label's text and repaints it at once (the caller is busy and runs no event loop).
    static void Texto(QLabel* etiqueta, const QString& texto);

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The program's one notice window, loaded hidden by its first use; nullptr once unloaded until
// the next use loads it again.
FrmNotificacionRecepcioon& Notificacion();
FrmNotificacionRecepcioon* NotificacionCargada();
// Unloads it (the next Notificacion() loads a new one).
void DescargaNotificacion();
