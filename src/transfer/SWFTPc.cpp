#include "transfer/SWFTPc.h"

#include "common/UtilIni.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include "transfer/FrmNotificacionRecepcioon.h"
#include "transfer/ModNotificacion.h"
#include "transfer/cFTP.h"
#include "transfer/frmMainFTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextStream>
#include <sys/stat.h>

namespace SWFTPc {

namespace {

void Cede() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// What the "Atencion" box shows of the job: never the password nor the command string.
struct Contexto {
    QString archivo, destino, imagen, dirWeb;
};

enum class Sigue { Si, Abandona };

// Runs one step; a run-time error inside it asks the operator: Retry runs it again, Ignore goes
// on with the next step, Abort leaves the job.
Sigue Paso(const Contexto& c, const std::function<void()>& paso) {
    for (;;) {
        try {
            paso();
            return Sigue::Si;
        } catch (const vb::VbError& e) {
            const QString texto = QStringLiteral("Error ") + e.Description + QStringLiteral("\r\nArchivo:") + c.archivo
                                  + QStringLiteral("\r\nDest: ") + c.destino + QStringLiteral("\r\nimagen: ") + c.imagen
                                  + QStringLiteral("\r\nDirWeb ") + c.dirWeb;
            const int r = ui::MsgBox(texto, ui::vbAbortRetryIgnore, QStringLiteral("Atencion"));
            if (r == ui::vbRetry) continue;
            if (r == ui::vbIgnore) return Sigue::Si;
            return Sigue::Abandona;
        }
    }
}

void MuestraAviso() {
    ModNotificacion::MuestraNotificacion(Notificacion(), 0, 220, 5, 6375, 2190);
    if (AlMostrarAviso()) AlMostrarAviso()(Notificacion());
}

void CierraAviso() { ModNotificacion::MuestraNotificacion(Notificacion(), 1, 220, 5, 6375, 2190); }

void Aviso(const QString& caption, const QString& titulo, const QString& info) {
    FrmNotificacionRecepcioon& n = Notificacion();
    if (!caption.isNull()) n.setWindowTitle(caption);
    if (!titulo.isNull()) FrmNotificacionRecepcioon::Texto(n.LblTitulo, titulo);
    if (!info.isNull()) FrmNotificacionRecepcioon::Texto(n.LblInfo, info);
}

// A name that stays inside its folder on both sides: not blank, no separator, no "..".
bool NombreSeguro(const QString& nombre) {
    const QString t = nombre.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')) || t.contains(QLatin1String(".."))) {
        errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                              errorlog::Linea(QStringLiteral(" - EjecutaComandosFTP"),
                                              QStringLiteral("Nombre de archivo no permitido, no se transfiere: ") + nombre, 0));
        return false;
    }
    return true;
}

}  // namespace

std::function<void(const FrmNotificacionRecepcioon&)>& AlMostrarAviso() {
    static std::function<void(const FrmNotificacionRecepcioon&)> f;
    return f;
}

std::function<void(const TrabajoFTP&)>& AlLeerTrabajo() {
    static std::function<void(const TrabajoFTP&)> f;
    return f;
}

QString LeeValor(const QString& Comando, const QString& Clave) {
    const qsizetype pos = Comando.indexOf(Clave, 0, Qt::CaseInsensitive);
    if (pos < 0) return QString();
    const qsizetype desde = pos + Clave.size() + 1;
    const qsizetype fin = Comando.indexOf(QLatin1Char(';'), desde);
    if (fin < 0) throw vb::VbError(5, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    return Comando.mid(desde, fin - desde);
}

void EjecutaComandosFTP(const QString& Comando, bool& Fallo) {
    Fallo = true;
    if (Comando.trimmed().isEmpty()) {
        frmMainFTP::Abre();
        return;
    }
    TrabajoFTP t;
    Contexto c;
    const struct {
        const char* clave;
        QString* valor;
    } claves[] = {{"DOWNLOAD", &t.Download}, {"SERVER", &t.Server},     {"USUARIO", &t.Usuario},
                  {"PASSWORD", &t.Password}, {"PUERTO", &t.Puerto},     {"ARCHIVO", &t.Archivo},
                  {"DIRWEB", &t.DirWeb},     {"DIRDESTINO", &t.DirDestino}, {"PROXY", &t.Proxy},
                  {"PROXYPASS", &t.ProxyPass}};
    for (const auto& k : claves) {
        c.archivo = t.Archivo;
        c.destino = t.DirDestino;
        c.dirWeb = t.DirWeb;
        if (Paso(c, [&] { *k.valor = LeeValor(Comando, QLatin1String(k.clave)); }) == Sigue::Abandona) return;
    }
    if (AlLeerTrabajo()) {
        AlLeerTrabajo()(t);
        return;
    }
    EjecutaTrabajoFTP(t, Fallo);
}

void EjecutaTrabajoFTP(const TrabajoFTP& Trabajo, bool& Fallo) {
    Fallo = true;
    TrabajoFTP t = Trabajo;
    Contexto c{t.Archivo, t.DirDestino, QString(), t.DirWeb};
    if (t.Puerto.trimmed().isEmpty()) t.Puerto = QStringLiteral("21");
    const QString alternativo = UtilIni()
                                    .Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"),
                                         QStringLiteral("FTP_SERVIDOR_ALTERNATIVO"))
                                    .trimmed();
    cFTP ftp;
    ftp.pProxyName = t.Proxy;
    ftp.pProxyPass = t.ProxyPass;
    ftp.SetModePassive();
    ftp.SetTransferBinary();

    bool conectado = false;
    const auto conecta = [&]() -> bool {
        conectado = false;
        if (Paso(c, [&] {
                conectado = ftp.OpenConnection(t.Server, t.Usuario, t.Password, t.Puerto);
                if (!conectado && !alternativo.isEmpty()) {
                    t.Server = alternativo;
                    conectado = ftp.OpenConnection(t.Server, t.Usuario, t.Password, t.Puerto);
                }
            }) == Sigue::Abandona)
            throw Sigue::Abandona;
        if (!conectado) {
            // What the server or libcurl said; the job's values stay out of the log.
            errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                                  errorlog::Linea(QStringLiteral(" - EjecutaComandosFTP"),
                                                  QStringLiteral("No se pudo conectar con ") + t.Server + QStringLiteral(": ")
                                                      + ftp.GetLastErrorMessage(),
                                                  0));
            return false;
        }
        if (t.DirWeb.trimmed().isEmpty()) t.DirWeb = QStringLiteral("/");
        if (!t.DirWeb.startsWith(QLatin1Char('/'))) t.DirWeb.prepend(QLatin1Char('/'));
        c.dirWeb = t.DirWeb;
        ftp.FtpCreaArbolDirectorios(t.DirWeb);
        ftp.SetFTPDirectory(t.DirWeb);
        if (!t.DirDestino.isEmpty() && !QFileInfo(t.DirDestino).isDir()) {
            if (Paso(c, [&] {
                    if (!QDir().mkpath(t.DirDestino))
                        throw vb::VbError(76, QStringLiteral("No se encontró la ruta de acceso"));
                    ::chmod(QFile::encodeName(t.DirDestino).constData(), 0700);
                }) == Sigue::Abandona)
                throw Sigue::Abandona;
        }
        return true;
    };

    try {
        if (conecta()) {
            if (Igual(t.Archivo, "TODOS") && Igual(t.Download, "SI")) {
                if (cDirList* lista = ftp.GetDirectoryListing(QStringLiteral("*.*"))) {
                    for (const cDirItem& e : *lista) {
                        if (e.Directory) continue;
                        QString nombre = e.Filename.trimmed();
                        c.archivo = nombre;
                        if (!NombreSeguro(nombre)) continue;
                        QString local = t.DirDestino + nombre;
                        ftp.FTPDownloadFile(local, nombre);
                    }
                }
            } else if (Igual(t.Archivo, "TODOS")) {
                const QStringList archivos =
                    QDir(t.DirDestino).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
                for (const QString& nombre : archivos) {
                    c.archivo = nombre;
                    Aviso(QStringLiteral("||FTP Subiendo||"), QStringLiteral("Subiendo Información"),
                          QStringLiteral("Subiendo ") + nombre);
                    MuestraAviso();
                    Cede();
                    QString local = t.DirDestino + nombre, remoto = nombre;
                    if (!ftp.FTPUploadFile(local, remoto)) {
                        Aviso(QString(), QStringLiteral("Subiendo "), QStringLiteral("** FALLO  ") + nombre);
                        if (conecta()) {
                            QString l2 = t.DirDestino + nombre, r2 = nombre;
                            ftp.FTPUploadFile(l2, r2);
                        }
                        MuestraAviso();
                    }
                    Cede();
                }
            } else if (Igual(t.Archivo, "ComandosI.txt")) {
                QString ruta = errorlog::CarpetaPrograma() + t.Archivo;
                // The name is compared without regard to case, as the folder's file system did.
                if (!QFileInfo::exists(ruta)) {
                    const QStringList igual = QDir(errorlog::CarpetaPrograma()).entryList({t.Archivo}, QDir::Files);
                    if (!igual.isEmpty()) ruta = errorlog::CarpetaPrograma() + igual.first();
                }
                c.archivo = ruta;
                QStringList lineas;
                if (Paso(c, [&] {
                        QFile f(ruta);
                        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                            throw vb::VbError(53, QStringLiteral("No se ha encontrado el archivo"));
                        QTextStream in(&f);
                        lineas.clear();
                        while (!in.atEnd()) lineas << in.readLine();
                    }) == Sigue::Abandona)
                    return;
                const qsizetype total = lineas.size();
                for (qsizetype i = 0; i < total; ++i) {
                    const QString linea = lineas[i];
                    if (linea.isEmpty()) continue;
                    c.imagen = linea;
                    if (!NombreSeguro(linea)) continue;
                    Aviso(QStringLiteral("||FTP Subiendo||"),
                          QStringLiteral("Subiendo ") + QString::number(i + 1) + QStringLiteral(" de ") + QString::number(total),
                          QStringLiteral("Subiendo ") + linea);
                    MuestraAviso();
                    Cede();
                    QString local = t.DirDestino + linea, remoto = linea;
                    if (ftp.FTPUploadFile(local, remoto)) {
                        Fallo = false;
                    } else {
                        Aviso(QString(), QString(), QStringLiteral("** FALLO  ") + linea);
                        if (conecta()) {
                            Aviso(QString(), QString(), QStringLiteral("** REINTENTANDO  ") + linea);
                            QString l2 = t.DirDestino + linea, r2 = linea;
                            if (ftp.FTPUploadFile(l2, r2)) {
                                Fallo = false;
                                Aviso(QString(), QString(), QStringLiteral("** OK  ") + linea);
                            }
                        }
                        MuestraAviso();
                    }
                    Cede();
                }
            } else if (Igual(t.Download, "SI")) {
                Aviso(QStringLiteral("||FTP Descargando||"), QStringLiteral("Descargando Información"),
                      QStringLiteral("Descargando ") + t.Archivo);
                MuestraAviso();
                QString local = t.DirDestino + t.Archivo, remoto = t.Archivo;
                ftp.FTPDownloadFile(local, remoto);
            } else if (Igual(t.Download, "NO")) {
                Aviso(QStringLiteral("||FTP Subiendo||"), QStringLiteral("Subiendo Información"),
                      QStringLiteral("Subiendo ") + t.Archivo);
                MuestraAviso();
                QString local = t.DirDestino + t.Archivo, remoto = t.Archivo;
                ftp.FTPUploadFile(local, remoto);
            } else if (Igual(t.Download, "BORRAR")) {
                ftp.DeleteFTPFile(t.Archivo);
            }
        }
    } catch (Sigue) {
        return;   // aborted: the notice stays until the next job closes it
    }
    CierraAviso();
    frmMainFTP::Cierra();
}

}  // namespace SWFTPc
