// String builder: chunked buffer with overlap-safe moves of the pieces.
#include "cStringBuilder.h"
#include "platform/vb/VbError.h"
#include <cstring>

namespace {

constexpr qint64 kMaxCapacity = 0x3FFFFFFF;   // QString's practical limit in characters

[[noreturn]] void SubscriptOutOfRange() {
    throw vb::VbError(9, QStringLiteral("El subíndice está fuera del intervalo"), QStringLiteral("cStringBuilder"));
}

}  // namespace

void cStringBuilder::ChunkSize(int iChunkSize) {
    if (iChunkSize > 0) chunk_ = iChunkSize;
}

QString cStringBuilder::toString() const {
    if (length_ == 0) return QString();
    return QString(buffer_.constData(), length_);
}

void cStringBuilder::EnsureCapacity(qint64 needed) {
    if (needed <= capacity_) return;
    // Growth is in whole chunks: needing 10000 characters from an empty buffer with a step of 8192
    // gives (10000 + 8191) / 8192 = 2 chunks, so 16384. The limit is checked before buffer_ or
    // capacity_ changes, so the content survives VbError 7.
    const qint64 chunks = (needed - capacity_ + chunk_ - 1) / chunk_;
    const qint64 grown = capacity_ + chunks * chunk_;
    if (grown > kMaxCapacity)
        throw vb::VbError(7, QStringLiteral("Memoria insuficiente"), QStringLiteral("cStringBuilder"));
    buffer_.resize(static_cast<qsizetype>(grown), QLatin1Char(' '));
    capacity_ = static_cast<int>(grown);
}

void cStringBuilder::TheString(const QString& sThis) {
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    const QString piece = sThis;   // keeps the text alive should it share our buffer
    EnsureCapacity(piece.size());
    std::memmove(buffer_.data(), piece.constData(), static_cast<size_t>(piece.size()) * sizeof(QChar));
    length_ = static_cast<int>(piece.size());
}

void cStringBuilder::Clear() {
    // Unlike setting just length_ to 0, this also lets go of the buffer; the chunk size stays as
    // it was set.
    buffer_ = QString();
    length_ = 0;
    capacity_ = 0;
}

void cStringBuilder::AppendNL(const QString& sThis) {
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& sThis) {
    if (sThis.isEmpty()) return;
    const QString piece = sThis;
    EnsureCapacity(static_cast<qint64>(length_) + piece.size());
    std::memmove(buffer_.data() + length_, piece.constData(), static_cast<size_t>(piece.size()) * sizeof(QChar));
    length_ += static_cast<int>(piece.size());
}

void cStringBuilder::Insert(int iIndex, const QString& sThis) {
    // An index equal to length_ is accepted and inserts at the end.
    if (iIndex < 0 || iIndex > length_) SubscriptOutOfRange();
    if (sThis.isEmpty()) return;
    const QString piece = sThis;
    const int n = static_cast<int>(piece.size());
    EnsureCapacity(static_cast<qint64>(length_) + n);
    // Taken after EnsureCapacity, because growing may move the buffer and leave an earlier pointer
    // dangling.
    QChar* base = buffer_.data();
    // The tail moves first to open the gap. Inserting "cd" at 2 in "abef" moves "ef" from 2 to 4,
    // then writes "cd" at 2; the other order would overwrite "ef".
    std::memmove(base + iIndex + n, base + iIndex, static_cast<size_t>(length_ - iIndex) * sizeof(QChar));
    std::memmove(base + iIndex, piece.constData(), static_cast<size_t>(n) * sizeof(QChar));
    length_ += n;
}

void cStringBuilder::Remove(int iIndex, int lLen) {
    // The sum is 64-bit so that a large lLen cannot wrap around; a negative lLen shows up as end
    // below iIndex.
    const qint64 end = static_cast<qint64>(iIndex) + lLen;
    if (iIndex < 0 || end < iIndex || end > length_) SubscriptOutOfRange();
    if (lLen == 0) return;
    QChar* base = buffer_.data();
    std::memmove(base + iIndex, base + end, static_cast<size_t>(length_ - end) * sizeof(QChar));
    length_ -= lLen;
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, vb::Compare compare) const {
    if (sToFind.isEmpty() || length_ == 0) return 0;
    // A start position of 3, counted from 1, becomes offset 2.
    const int from = lStartIndex <= 0 ? 0 : lStartIndex - 1;
    if (from >= length_) return 0;
    // Only the content counts, never the spare room behind it.
    const QStringView content(buffer_.constData(), length_);
    const auto cs = compare == vb::Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype at = content.indexOf(sToFind, from, cs);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

void cStringBuilder::HeapMinimize() {
    const int spare = capacity_ - length_;
    if (spare <= chunk_) return;
    // Whole chunks come off until the spare room is at most one chunk.
    const int chunks = (spare - chunk_ + chunk_ - 1) / chunk_;
    // With capacity 40960, length 5000 and step 8192, spare is 35960 and chunks is 4, which leaves
    // 8192. The amount taken off is always below spare, so the content is not cut.
    capacity_ -= chunks * chunk_;
    buffer_.resize(capacity_);
    buffer_.squeeze();
}
