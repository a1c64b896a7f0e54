// The main module's file and list tests: whether a file can be read, copying a file, and
// whether a value is one of a list. None of them raises an error.
#pragma once
#include "platform/vb/Variant.h"
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ModGlobal {

// True when `Ruta` (double quotes removed) names a file that can be opened for reading;
// false for a folder, an empty path, a name with wildcards or an unreadable file.
bool ExisteArchivo(const QString& Ruta);

// Copies `Origen` over `Destino` byte for byte; true when `Destino` now holds the copy. A missing
// source leaves `Destino` untouched; sources of 512 MiB or more are refused.
bool CopiaArchivo(const QString& Origen, const QString& Destino);

// True when `Valor` equals an element of the list, compared as text without regard to case.
bool ValorEnLista(const QString& Valor, const QStringList& Lista);
inline bool ValorEnLista(const QString& Valor) { return false; }
template <typename... Rest>
bool ValorEnLista(const QString& Valor, const QString& Primero, const Rest&... Resto) {
    return ValorEnLista(Valor, QStringList{Primero, QString(Resto)...});
}

// True when `Valor` equals an element of `Vector`, both read as text without regard to case;
// false otherwise, also when a value has no text (Null).
bool VectorCargado(const vb::Variant& Valor, const QVariantList& Vector);

}  // namespace ModGlobal
