// Builds a long text from many pieces: a buffer larger than the text that grows by a fixed
// chunk, so each piece is copied into place instead of copying the whole text every time.
#pragma once
#include "platform/vb/Strings.h"
#include <QString>

class cStringBuilder {
public:
    int Length() const { return length_; }        // characters in use
    int Capacity() const { return capacity_; }    // characters of buffer
    int ChunkSize() const { return chunk_; }      // growth step in characters
    // A step of 0 or less is refused (growth by it would never reach the size needed).
    void ChunkSize(int iChunkSize);

    QString toString() const;
    void TheString(const QString& sThis);
    void Clear();

    void AppendNL(const QString& sThis);
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Before character iIndex counted from 0; VbError 9 when iIndex is outside 0..Length.
    void Insert(int iIndex, const QString& sThis);
    void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
    // lLen characters from character iIndex counted from 0; VbError 9 outside the content.
    void Remove(int iIndex, int lLen);
    // Position from 1 of sToFind in the content, searching from character lStartIndex (from 1;
    // 0 or less means from the first); 0 when not found or when sToFind is empty.
    int Find(const QString& sToFind, int lStartIndex = 0, vb::Compare compare = vb::Compare::Binary) const;
    // Gives back spare room beyond one chunk.
    void HeapMinimize();

private:
    void EnsureCapacity(qint64 needed);

    QString buffer_;     // first length_ characters are the content, the rest spare room
    int length_ = 0;
    int capacity_ = 0;
    int chunk_ = 8192;
};
