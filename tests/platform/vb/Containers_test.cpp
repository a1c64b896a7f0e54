// Keyed dictionary and ordered collection: exact keys in insertion order, a repeated key
// refused, positions from 1, and object semantics when carried in a Variant.
#include "platform/vb/Collection.h"
#include "platform/vb/Dictionary.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

using namespace vb;

TEST(Dictionary, KeepsInsertionOrderAndExactKeys) {
    auto d = Dictionary::New();
    d->Add("b", 1);
    d->Add("a", 2);
    d->Add("A", 3);
    EXPECT_EQ(d->Count(), 3);
    EXPECT_EQ(d->Keys(), QStringList({"b", "a", "A"}));
    EXPECT_EQ(d->Items().at(2).toInt(), 3);
    EXPECT_TRUE(d->Exists("A"));
    EXPECT_FALSE(d->Exists("B"));
    EXPECT_EQ(Dictionary::TypeName(), "Dictionary");
}

TEST(Dictionary, RepeatedKeyIsRefusedAndLeavesItUnchanged) {
    auto d = Dictionary::New();
    d->Add("a", 1);
    try {
        d->Add("a", 2);
        FAIL() << "a repeated key must be refused";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 457);
        EXPECT_FALSE(e.Description.isEmpty());
    }
    EXPECT_EQ(d->Count(), 1);
    EXPECT_EQ(d->Lookup("a").toInt(), 1);
}

TEST(Dictionary, ItemEntersAMissingKeyButLookupDoesNot) {
    auto d = Dictionary::New();
    EXPECT_TRUE(IsEmpty(d->Lookup("x")));
    EXPECT_EQ(d->Count(), 0);
    EXPECT_TRUE(IsEmpty(d->Item("x")));
    EXPECT_EQ(d->Count(), 1);
    d->Item("x") = QString("v");
    EXPECT_EQ(d->Lookup("x").toString(), "v");
    EXPECT_EQ(d->Count(), 1);
}

TEST(Collection, NumbersItemsFromOneAndRefusesOutside) {
    auto c = Collection::New();
    c->Add(QString("x"));
    c->Add(Null());
    EXPECT_EQ(c->Count(), 2);
    EXPECT_EQ(c->Item(1).toString(), "x");
    EXPECT_TRUE(IsNull(c->Item(2)));
    for (int bad : {0, 3, -1}) {
        try {
            c->Item(bad);
            FAIL() << bad;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, 9);
        }
    }
    QStringList seen;
    for (const Variant& v : *c) seen << (IsNull(v) ? "null" : v.toString());
    EXPECT_EQ(seen, QStringList({"x", "null"}));
    EXPECT_EQ(Collection::TypeName(), "Collection");
}

TEST(Containers, VariantCopiesShareTheObject) {
    auto d = Dictionary::New();
    Variant v = ToVariant(d);
    Variant copy = v;
    AsDictionary(copy)->Add("k", 1);
    EXPECT_EQ(d->Count(), 1);
    EXPECT_EQ(AsCollection(v), nullptr);
    EXPECT_EQ(AsDictionary(Variant(QString("text"))), nullptr);
    EXPECT_EQ(AsDictionary(Variant()), nullptr);
    EXPECT_FALSE(IsNull(v));
    EXPECT_FALSE(IsEmpty(v));

    auto c = Collection::New();
    Variant cv = ToVariant(c);
    AsCollection(cv)->Add(1);
    EXPECT_EQ(c->Count(), 1);
    EXPECT_EQ(AsDictionary(cv), nullptr);
}
