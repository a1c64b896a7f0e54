// The wait window of the provincial rate query: modal, no buttons, a line of text and a mark
// that moves every 500 ms while a piece of work runs on a worker thread. It closes when the work
// ends or when the time limit has passed, whichever comes first; the operator cannot close it.
#pragma once
#include <QDialog>
#include <functional>

class QProgressBar;
class QTimer;

class FrmEsperaConsultaIIBB : public QDialog {
public:
    // Runs `trabajo` on a worker thread and waits for it: the window shows after `mostrarTrasMs`
    // (0: at once) and closes when the work ends or `limiteMs` after the start. True when the work
    // ended in time; otherwise it goes on alone and must own everything it touches. The work
    // touches neither the database nor a widget.
    static bool Espera(std::function<void()> trabajo, int limiteMs, int mostrarTrasMs = 0);
    // The window while it is shown, else nullptr.
    static FrmEsperaConsultaIIBB* Ventana();

    static constexpr int kTicMs = 500;

    void reject() override {}   // Escape and the title bar do not close it

private:
    explicit FrmEsperaConsultaIIBB(QWidget* parent = nullptr);
    QProgressBar* prgMarca = nullptr;
    QTimer* tmrMarca = nullptr;
};
