/*
 * Runs a piece of work on its own thread while the calling thread waits, first silently and then
 * behind a modal window with a moving mark. The two threads meet only in a shared Trabajo, whose
 * flag the worker raises last and the waiting side polls from a timer, so the window's events keep
 * running. One clock, started on entry, bounds the silent wait, the window and the final check
 * together.
 */
#include "einvoice/FrmEsperaConsultaIIBB.h"

#include "platform/ui/Operator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QPointer<FrmEsperaConsultaIIBB> gVentana;

// What the worker and the waiting thread share; it lives as long as either of them.
struct Trabajo {
    std::function<void()> funcion;
    std::mutex m;
    std::condition_variable cv;
    // Read and written only under m; once true it never goes back.
    bool hecho = false;

    // Waits up to `ms` for the end; true when it came.
    bool EsperaFin(qint64 ms) {
        std::unique_lock<std::mutex> l(m);
        // A negative remainder becomes a zero wait, which just reads the flag. The predicate
        // covers work that ended before the wait began, as well as spurious wake-ups.
        return cv.wait_for(l, std::chrono::milliseconds(std::max<qint64>(0, ms)), [this] { return hecho; });
    }
    bool Hecho() {
        std::lock_guard<std::mutex> l(m);
        return hecho;
    }
};

}  // namespace

FrmEsperaConsultaIIBB::FrmEsperaConsultaIIBB(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEsperaConsultaIIBB"));
    setWindowTitle(QStringLiteral("Percepción de Ingresos Brutos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* texto = new QLabel(QStringLiteral("Consultando la alícuota de percepción de Ingresos Brutos…"), this);
    texto->setObjectName(QStringLiteral("lblMensaje"));
    v->addWidget(texto);
    prgMarca = new QProgressBar(this);
    prgMarca->setObjectName(QStringLiteral("prgMarca"));
    prgMarca->setRange(0, 10);
    prgMarca->setTextVisible(false);
    prgMarca->setValue(0);
    v->addWidget(prgMarca);
    tmrMarca = new QTimer(this);
    tmrMarca->setInterval(kTicMs);
    // The maximum is 10, so the value runs 0 to 10 and then (10 + 1) % 11 brings it back to 0.
    connect(tmrMarca, &QTimer::timeout, this,
            [this] { prgMarca->setValue((prgMarca->value() + 1) % (prgMarca->maximum() + 1)); });
}

FrmEsperaConsultaIIBB* FrmEsperaConsultaIIBB::Ventana() { return gVentana.data(); }

bool FrmEsperaConsultaIIBB::Espera(std::function<void()> trabajo, int limiteMs, int mostrarTrasMs) {
    QElapsedTimer reloj;
    reloj.start();
    // Shared ownership lets a worker that outlasts the limit still find its function, mutex and
    // flag after this call has returned.
    auto t = std::make_shared<Trabajo>();
    t->funcion = std::move(trabajo);
    std::thread hilo([t] {
        try {
            t->funcion();
        } catch (...) {
            // A failing query gives nothing: the caller reads no result.
        }
        {
            // Reached after an exception too, so failed work ends the wait like finished work and
            // Espera returns true for it.
            std::lock_guard<std::mutex> l(t->m);
            t->hecho = true;
        }
        t->cv.notify_all();
    });
    const auto restante = [&] { return limiteMs - reloj.elapsed(); };
    bool hecho = t->EsperaFin(std::min<qint64>(mostrarTrasMs, limiteMs));
    if (!hecho && restante() > 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FrmEsperaConsultaIIBB w(QApplication::activeWindow());
        gVentana = &w;
        QTimer fin;
        fin.setInterval(20);
        // Closes through done(), because reject() is overridden to do nothing.
        QObject::connect(&fin, &QTimer::timeout, &w, [&] {
            if (t->Hecho() || restante() <= 0) w.done(QDialog::Accepted);
        });
        fin.start();
        w.tmrMarca->start();
        ui::Op().ShowModal(QStringLiteral("FrmEsperaConsultaIIBB"), &w, [&w] { return w.exec(); });
        gVentana = nullptr;
    }
    // Without a window this is where the rest of the limit is spent; after one it only reads the
    // final state.
    hecho = t->EsperaFin(restante());
    // The thread must be joined or detached before it goes out of scope, or the program
    // terminates. The join is brief, as the flag is the worker's last real step.
    if (hecho)
        hilo.join();
    else
        hilo.detach();   // ends at its own transfer limit; its result is no longer wanted
    return hecho;
}
