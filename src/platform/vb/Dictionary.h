// A keyed dictionary as the program's scripts use it: text keys compared exactly, members kept
// in insertion order, a repeated key refused. It travels inside a Variant as a shared pointer,
// so copies of the Variant refer to the same dictionary (object semantics).
#pragma once
#include "Variant.h"
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <memory>

namespace vb {

class Dictionary;
using DictionaryPtr = std::shared_ptr<Dictionary>;

class Dictionary {
public:
    static DictionaryPtr New() { return std::make_shared<Dictionary>(); }
    static QString TypeName() { return QStringLiteral("Dictionary"); }

    int Count() const { return static_cast<int>(keys_.size()); }
    bool Exists(const QString& key) const { return index_.contains(key); }

    // Throws VbError 457 when the key is already there; the dictionary is unchanged.
    void Add(const QString& key, const Variant& item);

    // The member under `key`; a key that is not there is entered with the empty value first.
    Variant& Item(const QString& key);
    // Read without entering anything: the empty value for a missing key.
    Variant Lookup(const QString& key) const;

    QStringList Keys() const { return keys_; }
    QList<Variant> Items() const { return items_; }

private:
    QStringList keys_;
    QList<Variant> items_;
    QHash<QString, int> index_;
};

// The dictionary a Variant holds, or nullptr when it holds something else.
DictionaryPtr AsDictionary(const Variant& v);
Variant ToVariant(const DictionaryPtr& d);

}  // namespace vb

Q_DECLARE_METATYPE(vb::DictionaryPtr)
