/*
 * Runs FTP operations through one net::ClienteFtp and turns each failure into a text that
 * RegistraError builds from that client's last state. The current remote folder lives only here,
 * in actual_: SetFTPDirectory checks that a folder exists and stores its path, and RutaRemota
 * makes names absolute before they reach the client. OpenConnection comes first, since it reads
 * the station's settings and puts the folder back to the root. The two chunked transfers run
 * inside the client's callbacks, where they cut the data, let the event loop turn and report
 * progress through Avance.
 */
#include "transfer/cFTP.h"

#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "transfer/FrmNotificacionRecepcioon.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QProgressBar>

namespace {

// The step of the progress events in both chunked transfers: a file of 600 bytes reports 255, 510
// and 600.
constexpr qint64 kTrozo = 255;

// One turn of the event loop between chunks: repaints and timers, nothing the operator does.
void Cede() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString AjusteEnvios(const char* clave, const QString& defecto = QString()) {
    return UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QLatin1String(clave), defecto).trimmed();
}

QProgressBar* Barra() { return Notificacion().pb; }

}  // namespace

void cDirList::Add(unsigned lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename) {
    for (const cDirItem& i : items_)
        if (i.Filename.compare(sFilename, Qt::CaseInsensitive) == 0) return;
    cDirItem d;
    // The bits are the Windows file attribute values, so 0x11 gives ReadOnly and Directory.
    // GetDirectoryListing passes only 0x1, 0x10 and 0x80.
    d.ReadOnly = lAttrib & 0x1;
    d.Hidden = lAttrib & 0x2;
    d.System = lAttrib & 0x4;
    d.Directory = lAttrib & 0x10;
    d.Archive = lAttrib & 0x20;
    d.Normal = lAttrib & 0x80;
    d.Temporary = lAttrib & 0x100;
    d.Compressed = lAttrib & 0x800;
    d.Offline = lAttrib & 0x1000;
    d.CreationTime = dtCreationTime;
    d.LastAccessTime = dtLastAccessTime;
    d.LastWriteTime = dtLastWriteTime;
    d.FileSize = lFileSize;
    d.Filename = sFilename;
    items_.append(d);
}

const cDirItem& cDirList::Item(int indice) const {
    if (indice < 1 || indice > items_.size()) throw vb::VbError(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return items_[indice - 1];
}

const cDirItem& cDirList::Item(const QString& nombre) const {
    for (const cDirItem& i : items_)
        if (i.Filename.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    throw vb::VbError(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
}

QDateTime modFTP::FileTimeAFecha(const QString& texto, const QDate& hoy) {
    static const QDateTime cero = vb::MakeDate(1899, 12, 30);
    // Listings pad their columns, so runs of blanks are collapsed first: "Jan  5 2020" still gives
    // three parts.
    const QStringList p = texto.simplified().split(QLatin1Char(' '));
    if (p.size() != 3) return cero;
    static const QStringList meses{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // An unknown month makes indexOf answer -1, hence 0 here, which the check below turns into the
    // zero date.
    const int mes = int(meses.indexOf(p[0].toLower())) + 1;
    bool ok = false;
    const int dia = p[1].toInt(&ok);
    if (mes < 1 || !ok) return cero;
    QDate fecha;
    QTime hora(0, 0);
    if (p[2].contains(QLatin1Char(':'))) {
        hora = QTime::fromString(p[2], QStringLiteral("H:mm"));
        fecha = QDate(hoy.year(), mes, dia);
    } else {
        const int anio = p[2].toInt(&ok);
        if (ok) fecha = QDate(anio, mes, dia);
    }
    // A year that is not a number leaves fecha null, and a time such as 25:00 leaves hora invalid;
    // both end here.
    if (!fecha.isValid() || !hora.isValid()) return cero;
    return vb::MakeDate(fecha.year(), fecha.month(), fecha.day(), hora.hour(), hora.minute());
}

cFTP::cFTP(QObject* parent) : QObject(parent) {
    if (!cliente_.Valido()) RegistraError(QStringLiteral("InternetOpen"));
}

cFTP::~cFTP() = default;

cDirList& cFTP::Directory() {
    // Made on first use, so the reference is valid before any listing. GetDirectoryListing
    // replaces the object, so a reference kept across that call dangles.
    if (!directorio_) directorio_ = std::make_unique<cDirList>();
    return *directorio_;
}

// Call it straight after the failed operation, before anything else uses cliente_, because it
// reads the client's last reply and code. With code 7 and no server refusal, "InternetConnect"
// becomes "InternetConnect error code: 7 Message: ...". A success does not clear the text, so it
// means something only after a failure.
void cFTP::RegistraError(const QString& rutina) {
    // A refusal the server wrote is told in its own words; anything else by libcurl's.
    if (cliente_.RespuestaDeError())
        ultimoError_ = cliente_.UltimaRespuesta();
    else
        ultimoError_ = rutina + QStringLiteral(" error code: ") + QString::number(cliente_.UltimoCodigo())
                       + QStringLiteral(" Message: ") + cliente_.UltimoTexto();
}

void cFTP::CloseConnection() { cliente_.Cierra(); }

bool cFTP::Conectado() const { return cliente_.Conectado(); }

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort) {
    bool ok = false;
    const int puerto = sPort.trimmed().toInt(&ok);
    // Checked before CloseConnection, so a bad port throws and leaves the present connection open.
    if (!ok || puerto < 1 || puerto > 65535) throw vb::VbError(13, QStringLiteral("No coinciden los tipos"));
    CloseConnection();
    net::OpcionesFtp o;
    // Only SI, in any case, asks for TLS; a missing key or any other value means a plain
    // connection.
    o.tls = AjusteEnvios("FTP_TLS", QStringLiteral("NO")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    o.ca = AjusteEnvios("FTP_CA");
    const int espera = AjusteEnvios("FTP_TIEMPO_ESPERA", QStringLiteral("60")).toInt(&ok);
    // A wait that is not a number, or is zero or negative, falls back to 60 seconds.
    o.tiempoEsperaSeg = ok && espera > 0 ? espera : 60;
    o.pasivo = pasivo_;
    o.ascii = ascii_;
    if (!cliente_.Conecta(sServer, puerto, sUser, sPassword, o)) {
        RegistraError(QStringLiteral("InternetConnect"));
        return false;
    }
    // Kept apart from pasivo_, which may change while connected: the SetTransfer methods must hand
    // the client the mode this connection was opened with.
    pasivoConexion_ = pasivo_;
    actual_ = QStringLiteral("/");
    return true;
}

// With actual_ at "/a/b", "../c" gives "/a/c" and "/x//y" gives "/x/y". The doubled slash that
// arises when actual_ is "/" vanishes because empty parts are skipped.
QString cFTP::RutaRemota(const QString& nombre) const {
    const QString camino = nombre.startsWith(QLatin1Char('/')) ? nombre : actual_ + QLatin1Char('/') + nombre;
    QStringList partes;
    for (const QString& p : camino.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty()) partes.removeLast();
            continue;
        }
        partes << p;
    }
    return QLatin1Char('/') + partes.join(QLatin1Char('/'));
}

QString cFTP::GetFTPDirectory() {
    if (!cliente_.Conectado()) {
        ultimoError_ = QStringLiteral("FtpGetCurrentDirectory error code: 0 Message: No hay conexión");
        return QString();
    }
    return actual_;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
    const QString destino = RutaRemota(sDir);
    // actual_ changes only after the client confirms the folder, so a failure leaves the current
    // folder as it was.
    if (!cliente_.ExisteCarpeta(destino)) {
        RegistraError(QStringLiteral("FtpSetCurrentDirectory"));
        return false;
    }
    actual_ = destino;
    return true;
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
    if (cliente_.Comandos({QStringLiteral("MKD ") + RutaRemota(sDirectory)})) return true;
    RegistraError(QStringLiteral("CreateFTPDirectory"));
    return false;
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
    if (cliente_.Comandos({QStringLiteral("RMD ") + RutaRemota(sDirectory)})) return true;
    RegistraError(QStringLiteral("RemoveFTPDirectory"));
    return false;
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
    if (cliente_.Comandos({QStringLiteral("DELE ") + RutaRemota(sRemote)})) return true;
    RegistraError(QStringLiteral("DeleteFTPFile"));
    return false;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
    // Both commands go in one call because RNTO must directly follow RNFR. A relative new name is
    // resolved against the current folder, not against the folder of the existing file.
    if (cliente_.Comandos({QStringLiteral("RNFR ") + RutaRemota(sExisting), QStringLiteral("RNTO ") + RutaRemota(sNewName)}))
        return true;
    RegistraError(QStringLiteral("RenameFTPFile"));
    return false;
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
    QFile f(sLocal);
    // Opened before the server is asked for anything, so an unreadable local file starts no
    // upload.
    if (!f.open(QIODevice::ReadOnly)) {
        ultimoError_ = QStringLiteral("SimpleFtpPutFile error code: 2 Message: No se puede abrir ") + sLocal;
        return false;
    }
    if (cliente_.Sube(RutaRemota(sRemote), [&](char* b, qint64 max) { return f.read(b, max); })) return true;
    RegistraError(QStringLiteral("SimpleFtpPutFile"));
    return false;
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
    QFile f(sLocal);
    bool abierto = false;
    const bool ok = cliente_.Baja(RutaRemota(sRemote), [&](const char* d, qint64 n) {
        // Opened at the first block, so a download refused before any data leaves an existing
        // local file untouched. Answering false stops the transfer.
        if (!abierto && !(abierto = f.open(QIODevice::WriteOnly | QIODevice::Truncate))) return false;
        return f.write(d, n) == n;
    });
    if (ok && !abierto && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;   // an empty file
    if (ok) return true;
    RegistraError(QStringLiteral("SimpleFtpGetFile"));
    return false;
}

qint64 cFTP::GetFTPFileSize(const QString& sFile) {
    const qint64 t = cliente_.Tamanio(RutaRemota(sFile));
    // Only -2 records a text; for -1 GetLastErrorMessage still holds whatever was there before.
    if (t == -2) RegistraError(QStringLiteral("FtpFindFirstFile"));
    return t;
}

void cFTP::Avance(qint64 actual, qint64 total) {
    // The bar counts in int, so both its range and its value stop at INT_MAX; the signal carries
    // the full 64-bit figures.
    if (OcultarMsg) Barra()->setValue(int(std::min<qint64>(actual, INT_MAX)));
    emit FileTransferProgress(actual, total);
}

bool cFTP::FTPUploadFile(QString& sLocal, QString& sRemote) {
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
    QFile f(sLocal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    qint64 total = f.size();
    if (OcultarMsg) {
        Barra()->setRange(0, int(std::min<qint64>(total, INT_MAX)));
        Barra()->setValue(0);
    }
    // The size is fixed here, so bytes added to the file later are not sent. For 600 bytes there
    // are 2 full chunks and a rest of 90: the callback answers 255, 255, 90 and then 0.
    const qint64 llenos = total / kTrozo, resto = total % kTrozo;
    qint64 dados = 0, enviados = 0;
    bool avisoPendiente = false, restoDado = false, fallaLocal = false;
    const bool ok = cliente_.Sube(RutaRemota(sRemote), [&](char* b, qint64 max) -> qint64 {
        // libcurl asks again only when it took the previous chunk: that one is sent.
        if (avisoPendiente) {
            avisoPendiente = false;
            Cede();
            enviados += kTrozo;
            Avance(enviados, total);
        }
        if (dados < llenos) {
            // The comma expression marks the failure as local and answers -1, which aborts the
            // upload. A buffer smaller than one chunk counts as a local failure too.
            if (max < kTrozo || f.read(b, kTrozo) != kTrozo) return fallaLocal = true, -1;
            ++dados;
            avisoPendiente = true;
            return kTrozo;
        }
        // The call after the rest ends the upload. When the size is an exact multiple of 255 the
        // rest is 0, and handing it over already ends it.
        if (restoDado) return 0;
        restoDado = true;
        if (resto && f.read(b, resto) != resto) return fallaLocal = true, -1;
        return resto;
    });
    if (!ok) {
        if (fallaLocal)
            ultimoError_ = QStringLiteral("InternetWriteFile error code: 26 Message: No se pudo leer ") + sLocal;
        else
            RegistraError(dados == 0 && !restoDado ? QStringLiteral("FtpOpenFile:PutFile")
                          : restoDado          ? QStringLiteral("InternetWriteFile2")
                                               : QStringLiteral("InternetWriteFile"));
        return false;
    }
    // The last piece handed over has no later call to report it, so the closing event is sent here
    // with both figures equal.
    enviados = dados * kTrozo + resto;
    total = enviados;
    Avance(enviados, total);
    return true;
}

bool cFTP::FTPDownloadFile(QString& sLocal, QString& sRemote) {
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
    qint64 tamanio = GetFTPFileSize(sRemote);
    // A missing file (-1), a failed query (-2) and an empty file (0) all stop here, before the
    // local file is touched. SimpleFTPGetFile does not ask the size first.
    if (tamanio <= 0) return false;
    if (OcultarMsg) {
        Barra()->setRange(0, int(std::min<qint64>(tamanio, INT_MAX)));
        Barra()->setValue(0);
    }
    QFile f(sLocal);
    bool abierto = false, fallaLocal = false;
    QByteArray trozo;
    qint64 recibidos = 0;
    const bool ok = cliente_.Baja(RutaRemota(sRemote), [&](const char* d, qint64 n) {
        // The local file is made, or emptied, once the server sends the file.
        if (!abierto && !(abierto = f.open(QIODevice::WriteOnly | QIODevice::Truncate))) return !(fallaLocal = true);
        trozo.append(d, n);
        // Blocks from the client come in any size and are recut to 255. Two blocks of 300 write
        // 255 and keep 45, then write 255 of the 345 and keep 90, which is written after the
        // transfer.
        while (trozo.size() >= kTrozo) {
            if (f.write(trozo.constData(), kTrozo) != kTrozo) return !(fallaLocal = true);
            trozo.remove(0, kTrozo);
            Cede();
            recibidos += kTrozo;
            Avance(recibidos, tamanio);
        }
        return true;
    });
    if (ok && !trozo.isEmpty() && f.write(trozo) != trozo.size()) fallaLocal = true;
    // A transfer that breaks midway leaves the part already written in the local file. The flag
    // keeps a disk failure from being told as a server one.
    if (!ok || fallaLocal) {
        if (fallaLocal)
            ultimoError_ = QStringLiteral("InternetReadFile error code: 23 Message: No se pudo escribir ") + sLocal;
        else
            RegistraError(abierto ? QStringLiteral("InternetReadFile") : QStringLiteral("FtpOpenFile:GetFile"));
        return false;
    }
    recibidos += trozo.size();
    // The total becomes what was really received, so the last event shows a finished transfer even
    // if the server announced another size.
    tamanio = recibidos;
    Avance(recibidos, tamanio);
    return true;
}

void cFTP::FtpCreaArbolDirectorios(const QString& sDir) {
    // Asked once, before the loop moves the current folder, because a relative sDir is resolved
    // against it.
    const bool entera = cliente_.ExisteCarpeta(RutaRemota(sDir));
    QStringList parciales;
    QString camino;
    for (const QString& p : sDir.split(QLatin1Char('/'))) {
        const QString t = p.trimmed();
        if (t.isEmpty()) continue;
        // Each level is built from the root: "a/ b//c" gives "/a", "/a/b" and "/a/b/c".
        camino += QLatin1Char('/') + t;
        parciales << camino;
    }
    for (const QString& parcial : parciales) {
        if (entera) {
            SetFTPDirectory(parcial);
            continue;
        }
        // Results are ignored on purpose of the loop going on: creating a level that already
        // exists may fail, and the next SetFTPDirectory still enters it. The method answers
        // nothing, so a caller learns the outcome from GetFTPDirectory.
        SetFTPDirectory(parcial);
        CreateFTPDirectory(parcial);
        SetFTPDirectory(parcial);
    }
}

cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
    // Replaced before the query, so a failed listing leaves Directory empty rather than holding
    // the previous entries.
    directorio_ = std::make_unique<cDirList>();
    // "*.*" is every name, as the filter of a Windows listing reads it.
    QString patron = sFilter.trimmed();
    if (patron.isEmpty() || patron == QLatin1String("*.*")) patron = QStringLiteral("*");
    QList<net::EntradaFtp> entradas;
    if (!cliente_.Lista(actual_, patron, entradas)) {
        RegistraError(QStringLiteral("FtpFindFirstFile"));
        return nullptr;
    }
    for (const net::EntradaFtp& e : entradas) {
        QString nombre = e.nombre;
        const qsizetype nul = nombre.indexOf(QChar(0));
        if (nul >= 0) nombre.truncate(nul);
        if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) continue;
        unsigned atributos = e.carpeta ? 0x10u : 0x80u;
        // Octal 0200 is the owner's write permission: a file with 0444 gets 0x81, Normal and
        // ReadOnly.
        if (!(e.permisos & 0200)) atributos |= 0x1u;
        const QDateTime fecha = modFTP::FileTimeAFecha(e.fecha);
        // The listing gives a single date, so it serves as creation, access and write time alike.
        directorio_->Add(atributos, fecha, fecha, fecha, e.tamanio, nombre);
    }
    // The list stays owned by this object; the pointer is good until the next listing or the end
    // of the cFTP.
    return directorio_->Count() ? directorio_.get() : nullptr;
}

void cFTP::SetTransferASCII() {
    ascii_ = true;
    // Handed to the client at once, and also kept in ascii_ so that the next OpenConnection starts
    // with the same type.
    cliente_.Modo(pasivoConexion_, ascii_);
}

void cFTP::SetTransferBinary() {
    ascii_ = false;
    cliente_.Modo(pasivoConexion_, ascii_);
}

// The mode is taken by the next connection.
void cFTP::SetModeActive() { pasivo_ = false; }
void cFTP::SetModePassive() { pasivo_ = true; }
