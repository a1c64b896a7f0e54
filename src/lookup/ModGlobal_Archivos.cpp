// File existence and copy over QFile, and the case-blind list membership test.
#include "lookup/ModGlobal_Archivos.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QFile>
#include <QFileInfo>

namespace ModGlobal {

namespace {

// Tests files by opening them, copies them in chunks and compares values as text, reporting
// failure as false. A copy moves the remainder over 32768 bytes first and then blocks of 16384, so
// the two sizes must stay in the ratio of two that CopiaArchivo counts with.
constexpr qint64 kLeadChunk = 32768;
constexpr qint64 kBlock = 16384;
constexpr qint64 kMaxBlocks = 32767;  // the block count is a 16-bit counter

bool SameCanonicalFile(const QString& a, const QString& b) {
    // The canonical path is empty for a file that does not exist, so without the test for empty
    // two missing files would pass for the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool CopyChunk(QFile& from, QFile& to, qint64 size) {
    if (size == 0) return true;
    const QByteArray bytes = from.read(size);
    return bytes.size() == size && to.write(bytes) == size;
}

}  // namespace

bool ExisteArchivo(const QString& Ruta) {
    QString path = Ruta;
    path.remove(u'"');
    if (path.trimmed().isEmpty() || path.contains(u'*') || path.contains(u'?')) return false;
    if (QFileInfo(path).isDir()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    return true;
}

bool CopiaArchivo(const QString& Origen, const QString& Destino) {
    if (!ExisteArchivo(Origen)) return false;
    // Copying a file onto itself would truncate it first: it already holds the copy.
    if (SameCanonicalFile(Origen, Destino)) return true;
    QFile from(Origen);
    if (!from.open(QIODevice::ReadOnly)) return false;
    QFile to(Destino);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qint64 length = from.size();
    // For 100000 bytes this gives 6 blocks, 98304 bytes, and the remainder copied first is 1696.
    const qint64 blocks = 2 * (length / kLeadChunk);
    if (blocks > kMaxBlocks) return false;
    if (!CopyChunk(from, to, length % kLeadChunk)) return false;
    for (qint64 i = 0; i < blocks; ++i)
        if (!CopyChunk(from, to, kBlock)) return false;
    // Writes may still sit in QFile's buffer, so a failure to store them can first show here.
    return to.flush();
}

bool ValorEnLista(const QString& Valor, const QStringList& Lista) {
    for (const QString& item : Lista)
        if (QString::compare(Valor, item, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A value that cannot be converted ends the whole search with false, so elements after it are not
// compared.
bool VectorCargado(const vb::Variant& Valor, const QVariantList& Vector) {
    try {
        const QString valor = vb::CStr(Valor);
        for (const vb::Variant& elemento : Vector)
            if (QString::compare(valor, vb::CStr(elemento), Qt::CaseInsensitive) == 0) return true;
    } catch (const vb::VbError&) {
    }
    return false;
}

}  // namespace ModGlobal
