// Error classes of the native numbers.
#include "SqlErrors.h"
#include "Ado.h"

namespace ado::sql {

// Gives the wording for native number 911 (kNoSuchDatabase); change the two together.
QString NoSuchDatabaseText(const QString& name) {
    return QString("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(name);
}

// The name is marked %1 twice in this text, and a single arg() fills both, because Qt replaces
// every occurrence of the lowest-numbered marker.
QString OtherDatabaseText(const QString& name) {
    return QString("La base de datos '%1' está en el mismo servidor, pero este motor no lee otra base de datos "
                   "en la misma instrucción: léala con una conexión a '%1'.").arg(name);
}

// The four read-only kinds share 3906, so the number alone can't tell a file from a folder or a
// disk. Only DiskFaultText makes that difference.
long DiskFaultNative(DiskFault fault) {
    switch (fault) {
    case DiskFault::Full: return kDiskFull;
    case DiskFault::Io: return kDiskIo;
    default: return kReadOnlyDatabase;
    }
}

QString DiskFaultText(DiskFault fault, const QString& path, int osError) {
    const QString lead = QStringLiteral("La base de datos no puede grabar: ");
    switch (fault) {
    case DiskFault::ReadOnlyFile:
        return lead + QString("el archivo \"%1\" es de solo lectura. Dé permiso de escritura sobre el archivo y "
                              "vuelva a intentarlo.").arg(path);
    case DiskFault::ReadOnlyFolder:
        return lead + QString("la carpeta \"%1\" es de solo lectura (la base de datos crea allí sus archivos de "
                              "trabajo). Dé permiso de escritura sobre la carpeta y vuelva a intentarlo.").arg(path);
    case DiskFault::ReadOnlyDisk:
        return lead + QString("el disco de \"%1\" está montado solo para lectura. Vuelva a montarlo con escritura y "
                              "vuelva a intentarlo.").arg(path);
    case DiskFault::OpenedReadOnly:
        return lead + QString("el archivo \"%1\" quedó abierto solo para lectura en este programa. Cierre el programa "
                              "y vuelva a abrirlo.").arg(path);
    case DiskFault::Full:
        return lead + QString("el disco de \"%1\" está lleno. Libere espacio en el disco y vuelva a intentarlo.")
                          .arg(path);
    case DiskFault::Io:
        // Both values go in through one arg() call, so a percent sign followed by a digit in the
        // path isn't taken for the %2 marker. With no system error number, %2 becomes an empty
        // text and the sentence still reads whole.
        return lead + QString("el disco de \"%1\" falló al leer o escribir%2. Revise el disco y vuelva a "
                              "intentarlo; si se repite, avise al servicio técnico.")
                          .arg(path, osError > 0 ? QString(" (error del sistema %1)").arg(osError) : QString());
    }
    // Each enumerator has returned above; this line answers a value cast from outside the enum.
    return lead + path;
}

// Must list the same numbers that DiskFaultNative can return; a new number there has to be added
// here too.
bool IsDiskFault(long native) { return native == kReadOnlyDatabase || native == kDiskFull || native == kDiskIo; }

long HResultFor(long native) {
    switch (native) {
    case 2627: case 2601: case 547: case 515: return DB_E_INTEGRITYVIOLATION;
    case 8152: case 8115: case 220: case 232: case 234: return DB_E_DATAOVERFLOW;
    case 208: case 911: return DB_E_NOTABLE;
    case 241: case 245: case 235: case 8114: return DB_E_CANTCONVERTVALUE;
    // Zero means that no native number came with the failure, so it gets the general E_FAIL
    // instead of a command error.
    case 0: return E_FAIL;
    default: return DB_E_ERRORSINCOMMAND;
    }
}

// An unlisted number stops the batch, so a new error that should end only its own statement has to
// be added to the list.
bool StopsBatch(long native) {
    switch (native) {
    // Constraint, truncation and arithmetic errors end their statement alone.
    case 2627: case 2601: case 547: case 515: case 8152: case 3902: case 3903:
    case 8134: case 8115: case 220: case 232: case 234: return false;
    default: return true;
    }
}

}  // namespace ado::sql
