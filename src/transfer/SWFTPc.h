// One FTP job: the upload or download of one file, of every file of a folder, the deletion of
// one remote file, or the upload of every file named in the command file ComandosI.txt, with the
// notice beside the task bar while files go out. A job comes as a structure; a caller that only
// has a command string of KEY=value; pairs has it read into one. Nothing of a job is logged, and
// the password is never shown.
#pragma once
#include <QString>
#include <functional>

class FrmNotificacionRecepcioon;

struct TrabajoFTP {
    QString Download;     // "SI" download, "NO" upload, "BORRAR" delete (not read in command-file mode)
    QString Server, Usuario, Password;
    QString Puerto;       // empty or blanks: "21"
    QString Archivo;      // a file name, "TODOS", or "ComandosI.txt" (command-file mode)
    QString DirWeb;       // the remote folder; "/" when blank, with a leading "/" added
    QString DirDestino;   // the local folder, a plain prefix of the local names
    QString Proxy, ProxyPass;
};

namespace SWFTPc {

// Reads the command string (each key's first occurrence, without regard to case; the character
// after it skipped; the value up to the next ";") and runs the job it describes. A blank string
// opens the interactive FTP window instead. `Fallo` is true unless a listed file of the command
// file reached the server.
void EjecutaComandosFTP(const QString& Comando, bool& Fallo);
void EjecutaTrabajoFTP(const TrabajoFTP& Trabajo, bool& Fallo);

// The value of one key as EjecutaComandosFTP reads it; throws vb::VbError 5 when no ";" follows.
QString LeeValor(const QString& Comando, const QString& Clave);

// Called right after each show of the notice, with the notice window (tests read its labels).
std::function<void(const FrmNotificacionRecepcioon&)>& AlMostrarAviso();
// Called instead of running a job read from a string (tests look at the job read).
std::function<void(const TrabajoFTP&)>& AlLeerTrabajo();

}  // namespace SWFTPc
