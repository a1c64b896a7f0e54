// A disk that refuses the embedded engine as a test asks, also for a test running as root (where
// file modes stop no write): while it lives it is the engine's default file system, passing
// everything to the real one but what the test set. Files opened before it keep the real one.
#pragma once
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>
#include <cerrno>

namespace testenv {

// Stands between SQLite and its real VFS. Its own VFS is registered as the default and forwards
// each call, and a file opened through it carries a small header that leads to the real file and
// back to this object. The setters only change shared state: two canonical paths, an engine code
// and a system error, which the open, access, write and last-error callbacks read on each call. A
// change therefore reaches writes on files already open, while the read-only rule for the database
// acts when it is opened. Connections opened through it must be closed before it goes, since their
// files point into it.
class DiscoDePrueba {
public:
    DiscoDePrueba() {
        real_ = sqlite3_vfs_find(nullptr);
        // Version 2 is what makes SQLite look at xCurrentTimeInt64, set below.
        vfs_.iVersion = 2;
        // SQLite allocates szOsFile bytes for each file, so the size covers the header and the
        // real VFS's own structure behind it. With a 24-byte header and a real file of 120 bytes,
        // it allocates 144 and the real file starts at byte 24.
        vfs_.szOsFile = static_cast<int>(sizeof(Archivo)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "kr_disco_de_prueba";
        // The callbacks are plain C function pointers and capture nothing; Yo() finds the object
        // again through this pointer.
        vfs_.pAppData = this;
        vfs_.xOpen = &DiscoDePrueba::Abre;
        // The real callback gets the real VFS rather than `v`, because it may read its own data
        // from that argument.
        vfs_.xDelete = [](sqlite3_vfs* v, const char* n, int s) { return Real(v)->xDelete(Real(v), n, s); };
        vfs_.xAccess = &DiscoDePrueba::Acceso;
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int k, char* o) { return Real(v)->xFullPathname(Real(v), n, k, o); };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); };
        vfs_.xDlError = [](sqlite3_vfs* v, int k, char* o) { Real(v)->xDlError(Real(v), k, o); };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* s) { return Real(v)->xDlSym(Real(v), h, s); };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int k, char* o) { return Real(v)->xRandomness(Real(v), k, o); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return Real(v)->xCurrentTime(Real(v), t); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int k, char* o) {
            // A simulated error hides the real one for as long as errno_ is set, including the
            // EACCES left by a refused creation; Sana() clears it.
            const int os = Yo(v)->errno_;
            return os != 0 ? os : Real(v)->xGetLastError(Real(v), k, o);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) { return Real(v)->xCurrentTimeInt64(Real(v), t); };
        // The 1 makes it the default, so connections that name no VFS use it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DiscoDePrueba() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the real VFS again with 1 makes it the default once more, whatever others
        // are registered.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData that of the object, so neither may be copied.
    DiscoDePrueba(const DiscoDePrueba&) = delete;
    DiscoDePrueba& operator=(const DiscoDePrueba&) = delete;

    // The database file opens read-only, as one the account may not write does.
    void ArchivoSoloLectura(const QString& archivo) { archivo_ = QFileInfo(archivo).canonicalFilePath(); }
    // No file can be made in the folder, nor is it writable to whoever asks.
    void CarpetaSoloLectura(const QString& carpeta) { carpeta_ = QFileInfo(carpeta).canonicalFilePath(); }
    // Every write fails with the engine's `code`, the system's error being `os`.
    void EscriturasFallan(int code, int os) {
        falla_ = code;
        errno_ = os;
    }
    // The disk as it was.
    void Sana() {
        archivo_.clear();
        carpeta_.clear();
        falla_ = 0;
        errno_ = 0;
    }

private:
    struct Archivo {
        // It must stay the first member: SQLite hands over a sqlite3_file pointer that is cast to
        // Archivo.
        sqlite3_file base;
        sqlite3_file* real;
        DiscoDePrueba* disco;
    };
    static DiscoDePrueba* Yo(sqlite3_vfs* v) { return static_cast<DiscoDePrueba*>(v->pAppData); }
    static sqlite3_vfs* Real(sqlite3_vfs* v) { return Yo(v)->real_; }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }
    bool EnCarpeta(const QString& nombre) const {
        // Resolves the parent folder, not the file, because a file about to be created has no
        // canonical path. Only direct children match: with /a/b set, /a/b/x.db does and
        // /a/b/c/x.db does not.
        return !carpeta_.isEmpty() && QFileInfo(QFileInfo(nombre).absolutePath()).canonicalFilePath() == carpeta_;
    }

    static int Abre(sqlite3_vfs* v, const char* nombre, sqlite3_file* f, int flags, int* salida) {
        DiscoDePrueba* yo = Yo(v);
        auto* a = reinterpret_cast<Archivo*>(f);
        // The real file lives right behind the header, in the extra room szOsFile asked for.
        a->real = reinterpret_cast<sqlite3_file*>(a + 1);
        a->disco = yo;
        // SQLite calls xClose only when pMethods is set, so it stays null until the real open has
        // succeeded.
        f->pMethods = nullptr;
        const QString n = nombre ? QString::fromUtf8(nombre) : QString();
        // Only the creation of a missing file is refused; one that already exists opens even with
        // the CREATE flag. A null name, as temporary files have, skips both rules.
        if (nombre && yo->EnCarpeta(n) && (flags & SQLITE_OPEN_CREATE) && !QFileInfo::exists(n)) {
            yo->errno_ = EACCES;
            return flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL) ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
        }
        const bool soloLectura = nombre && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE) &&
                                 !yo->archivo_.isEmpty() && QFileInfo(n).canonicalFilePath() == yo->archivo_;
        // CREATE goes along with READWRITE, as SQLite allows it only together with that flag. The
        // real open reports through `salida` the mode it was given, and so the engine learns that
        // the database is read-only.
        if (soloLectura) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = yo->real_->xOpen(yo->real_, nombre, a->real, flags, salida);
        if (rc != SQLITE_OK) return rc;
        f->pMethods = &kMetodos;
        return rc;
    }
    static int Acceso(sqlite3_vfs* v, const char* nombre, int flags, int* res) {
        DiscoDePrueba* yo = Yo(v);
        const QString n = QFileInfo(QString::fromUtf8(nombre)).canonicalFilePath();
        // canonicalFilePath() is empty for a missing path, and an unset rule is empty too; without
        // the isEmpty() test the two would match. Questions about mere existence go to the real
        // VFS.
        if (flags == SQLITE_ACCESS_READWRITE && !n.isEmpty() && (n == yo->carpeta_ || n == yo->archivo_)) {
            *res = 0;
            return SQLITE_OK;
        }
        return yo->real_->xAccess(yo->real_, nombre, flags, res);
    }
    static int Escribe(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        DiscoDePrueba* yo = reinterpret_cast<Archivo*>(f)->disco;
        // The code is returned before anything reaches the real file, so its contents stay as they
        // were. Truncating and syncing still go through.
        if (yo->falla_ != 0) return yo->falla_;
        return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    }
    static int Cierra(sqlite3_file* f) {
        const int rc = Real(f)->pMethods->xClose(Real(f));
        f->pMethods = nullptr;
        return rc;
    }

    // The entries are positional, in the order of sqlite3_io_methods; version 3 covers the
    // shared-memory calls and xFetch/xUnfetch. Only closing and writing have functions of their
    // own.
    static constexpr sqlite3_io_methods kMetodos = {
        3,
        &DiscoDePrueba::Cierra,
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); },
        &DiscoDePrueba::Escribe,
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        [](sqlite3_file* f, int k) { return Real(f)->pMethods->xSync(Real(f), k); },
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int k) { return Real(f)->pMethods->xLock(Real(f), k); },
        [](sqlite3_file* f, int k) { return Real(f)->pMethods->xUnlock(Real(f), k); },
        [](sqlite3_file* f, int* k) { return Real(f)->pMethods->xCheckReservedLock(Real(f), k); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int i, int sz, int k, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, sz, k, p); },
        [](sqlite3_file* f, int at, int n, int k) { return Real(f)->pMethods->xShmLock(Real(f), at, n, k); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int k) { return Real(f)->pMethods->xShmUnmap(Real(f), k); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), at, n, p); },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
    };

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    // Canonical paths; empty means that the rule is off.
    QString archivo_, carpeta_;
    // The engine code each write returns; 0 lets writes through.
    int falla_ = 0;
    int errno_ = 0;
};

}  // namespace testenv
