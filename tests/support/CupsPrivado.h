// A private CUPS server for the length of a test: a fresh folder written by
// scripts/cups-privado.sh (its own cupsd.conf and cups-files.conf, the backend `archivo`), cupsd
// started on a free port of 127.0.0.1 as a child process and stopped by its process id. Queues
// made here copy every job into Salida(); lpadmin, cupsreject and cupsdisable reach the server
// through Ordena().
#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace testenv {

class CupsPrivado {
public:
    CupsPrivado();
    ~CupsPrivado();
    CupsPrivado(const CupsPrivado&) = delete;
    CupsPrivado& operator=(const CupsPrivado&) = delete;

    // Writes the folder and starts the server; false with why (cupsd not installed, did not start).
    bool Inicia(QString* error = nullptr);
    // "127.0.0.1:<port>", as CUPS_SERVER takes it.
    QString Servidor() const;
    // The folder the queues' jobs land in.
    QString Salida() const { return carpeta_ + "/salida"; }
    // A queue of the backend, accepting jobs; its description when given.
    bool CreaCola(const QString& nombre, const QString& descripcion = QString());
    // Runs a CUPS administration command (lpadmin, cupsreject, cupsdisable…) against the server.
    bool Ordena(const QString& programa, const QStringList& argumentos, QString* salida = nullptr);
    // Stops the server (it stays stopped; the folder stays until the end).
    void Detiene();
    // Holds the server's process (it accepts connections and answers nothing) or lets it go on.
    void Suspende(bool suspendido);
    // The job files that arrived, oldest first; waits up to `milisegundos` for at least `cuantos`.
    QStringList Trabajos(int cuantos = 0, int milisegundos = 0) const;

private:
    QString carpeta_;
    int puerto_ = 0;
    std::unique_ptr<QProcess> cupsd_;
};

}  // namespace testenv
