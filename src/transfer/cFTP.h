// The program's FTP client: at most one connection at a time, the transfer type and the
// connection mode, the current remote folder, listings into a cDirList, uploads and downloads
// in chunks of 255 bytes with a progress event, the creation of a remote path level by level, and
// one error protocol: an operation answers true or false and a failure leaves a readable text in
// GetLastErrorMessage. The connection itself is net::ClienteFtp's; FTPS and the waits follow
// [Envios] of the station's ZM000pr.INI (FTP_TLS, FTP_CA, FTP_TIEMPO_ESPERA).
#pragma once
#include "platform/net/ClienteFtp.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One entry of a listing.
struct cDirItem {
    bool ReadOnly = false, Hidden = false, System = false, Directory = false, Archive = false, Normal = false,
         Temporary = false, Compressed = false, Offline = false;
    QDateTime CreationTime, LastAccessTime, LastWriteTime;
    qint64 FileSize = 0;
    QString Filename;
};

// The entries of one listing in the order they came, keyed by name without regard to case.
class cDirList {
public:
    // A name already there (without regard to case) is not added again: the first entry stays.
    void Add(unsigned lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
             const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFilename);
    // 1-based; an index or a name that is not there throws vb::VbError 5.
    const cDirItem& Item(int indice) const;
    const cDirItem& Item(const QString& nombre) const;
    int Count() const { return int(items_.size()); }
    QList<cDirItem>::const_iterator begin() const { return items_.begin(); }
    QList<cDirItem>::const_iterator end() const { return items_.end(); }

private:
    QList<cDirItem> items_;
};

namespace modFTP {
// The time a listing gives ("Mmm dd hh:mm" of the current year, or "Mmm dd yyyy") as a date; the
// zero date (30/12/1899) when it cannot be read. `hoy` is the date whose year the first form takes.
QDateTime FileTimeAFecha(const QString& texto, const QDate& hoy = QDate::currentDate());
}  // namespace modFTP

class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    QVariant pProxyName, pProxyPass;   // kept; no proxy is ever used
    bool OcultarMsg = false;           // uploads and downloads drive the notice window's bar

    // The last listing's entries (an empty list before any).
    cDirList& Directory();
    QString GetLastErrorMessage() const { return ultimoError_; }

    void CloseConnection();
    // The port is a number from 1 to 65535; any other text throws vb::VbError 13.
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort);
    bool Conectado() const;

    bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
    bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
    bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
    bool CreateFTPDirectory(const QString& sDirectory);
    bool RemoveFTPDirectory(const QString& sDirectory);
    bool DeleteFTPFile(const QString& sRemote);
    // Both names lose their blanks around them, in the caller's variables too.
    bool FTPUploadFile(QString& sLocal, QString& sRemote);
    bool FTPDownloadFile(QString& sLocal, QString& sRemote);
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString& sDir);
    void FtpCreaArbolDirectorios(const QString& sDir);
    // -1 when the server says there is no such file; -2 on any other failure.
    qint64 GetFTPFileSize(const QString& sFile);
    // The filled Directory, or nullptr (a failure, or a folder without entries).
    cDirList* GetDirectoryListing(const QString& sFilter);
    void SetTransferASCII();
    void SetTransferBinary();
    void SetModeActive();
    void SetModePassive();

    // A name made absolute against the current folder ("..", "." resolved, never above the root).
    QString RutaRemota(const QString& nombre) const;

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    void RegistraError(const QString& rutina);
    void Avance(qint64 actual, qint64 total);

    net::ClienteFtp cliente_;
    std::unique_ptr<cDirList> directorio_;
    QString ultimoError_;
    QString actual_ = QStringLiteral("/");
    bool pasivo_ = false;           // for the next connection
    bool pasivoConexion_ = false;   // the connection's
    bool ascii_ = true;
};
