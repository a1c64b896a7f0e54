// JSON reader: the lenient forms it accepts, the error lines of each fault and how reading goes
// on after it, and input that must end cleanly (truncated, deeply nested, bad escapes).
#include "common/JSON.h"
#include "platform/vb/Regional.h"
#include <gtest/gtest.h>

using vb::Variant;

namespace {

// A compact picture of a parsed value: {k=v,...}, [v,...], "text", numbers, true/false, null,
// and <empty> for the empty value.
QString Dump(const Variant& v) {
    if (auto d = vb::AsDictionary(v)) {
        QStringList parts;
        for (const QString& k : d->Keys()) parts << k + "=" + Dump(d->Lookup(k));
        return "{" + parts.join(",") + "}";
    }
    if (auto c = vb::AsCollection(v)) {
        QStringList parts;
        for (const Variant& item : *c) parts << Dump(item);
        return "[" + parts.join(",") + "]";
    }
    if (vb::IsEmpty(v)) return "<empty>";
    if (vb::IsNull(v)) return "null";
    if (v.metaType() == QMetaType::fromType<QString>()) return "\"" + v.toString() + "\"";
    if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool() ? "true" : "false";
    return v.toString();
}

QString Parse(const QString& text) { return Dump(JSON::ParseText(text)); }

struct CasoJson {
    const char* text;
    const char* value;
    const char* errors;
};

}  // namespace

TEST(JSON, ParseTable) {
    const CasoJson cases[] = {
        // plain and lenient forms
        {R"({"a":1,"b":[true,null,"x"]})", R"({a=1,b=[true,null,"x"]})", ""},
        {"{}", "{}", ""},
        {"[]", "[]", ""},
        {"{a:1}", "{a=1}", ""},
        {"{'a':'x'}", R"({a="x"})", ""},
        {R"({"a":1 "b":2})", "{a=1,b=2}", ""},
        {"[1 2,3]", "[1,2,3]", ""},
        {"{first name:1}", "{firstname=1}", ""},
        {R"({"A":1,"a":2})", "{A=1,a=2}", ""},
        {R"({"a:b":1})", "{a:b=1}", ""},
        {R"({'a':'say "hi"'})", R"({a="say "hi""})", ""},
        {R"({"a" : { "b" : [ ] } })", "{a={b=[]}}", ""},
        {"/* note */ {\"a\":1} // end", "{a=1}", ""},
        {"({\"a\":1})", "{a=1}", ""},
        {"{\"a\": /* c */ 1, // see a/b *x\n \"b\":2}", "{a=1,b=2}", ""},
        {"/** x*y/ z **/[1]", "[1]", ""},
        {"{\"a\":1} trailing garbage", "{a=1}", ""},
        // strings and escapes
        {R"(["\u00e9","\q","\"\\\/\'"])", R"(["é","q",""\/'"])", ""},
        {R"(["a\tb\nc\rd\be\ff"])", "[\"a\tb\nc\rd\be\ff\"]", ""},
        {R"(['\u0041\u00E9x'])", R"(["Aéx"])", ""},
        // numbers
        {R"({"x":1.5})", "{x=1.5}", ""},
        {R"({"x":-2e3})", "{x=-2000}", ""},
        {"[0,-0,+7,.5,1.,1.25E+2,12e-1]", "[0,0,7,0.5,1,125,1.2]", ""},
        {"[79228162514264337593543950335]", "[7.922816251426434e+28]", ""},
        {"[1e-30,-1.5e1,2.50]", "[0,-15,2.5]", ""},
        // faults: the container ends and keeps what it read
        {R"({"a":1,"a":2})", "{a=1}", "Esta clave ya está asociada a un elemento de esta colección: a\r\n"},
        {"[x]", "[]", "Valor no válido: x]\r\n"},
        {"[1,]", "[1]", "Valor no válido: ]\r\n"},
        {"[1-2,3]", "[]", "Valor no válido: ,3]\r\n"},
        {"[79228162514264337593543950336]", "[]", "Desbordamiento: ]\r\n"},
        {"[1e999]", "[]", "Desbordamiento: ]\r\n"},
        {"[1e,2]", "[]", "Valor no válido: ,2]\r\n"},
        {"[--1]", "[]", "Valor no válido: ]\r\n"},
        {R"({"a":}, "b":1)", "{}", "Valor no válido: a\r\n"},
        // faults that do not end the container
        {R"({"a":nul,"b":2})", R"({a=<empty>,nul,b=2})", R"(Invalid null value at position 6 : nul,"b":2})" "\r\n"},
        {R"({"a":fals})", "{a=false,fals}=<empty>}",
         "Invalid Boolean at position 6 : fals}\r\nMissing '}': {\"a\":fals}\r\n"},
        {R"({"a" 1})", "{a=1}", "Invalid Key at position 6 : a\r\n"},
        // an invalid true/false/null ends an array (it would be read again without end)
        {"[true,nul,3]", "[true]", "Invalid null value at position 7 : nul,3]\r\n"},
        {"[tru]", "[]", "Invalid Boolean at position 2 : tru]\r\n"},
        // truncated text
        {R"({"a":1)", "{a=<empty>}", R"(Missing '}': {"a":1)" "\r\n"},
        {R"({"a":"abc)", R"({a="abc"})", R"(Missing '}': {"a":"abc)" "\r\n"},
        {R"({"key":"value","other)", R"({key="value",other=<empty>})", R"(Missing '}': "key":"value","other)" "\r\n"},
        {"[1,2", "[1,<empty>]", "Missing ']': [1,2\r\n"},
        {"[", "[]", "Missing ']': [\r\n"},
        {R"(["a\)", R"(["a"])", "Missing ']': [\"a\\\r\n"},
        // bad \u sequences are kept as written and noted
        {R"(["\u00zz"])", R"(["u00zz"])", "Secuencia \\u no válida en la posición 3 : \\u00zz\r\n"},
        {R"(["\u12)", R"(["u12"])", "Secuencia \\u no válida en la posición 3 : \\u12\r\nMissing ']': [\"\\u12\r\n"},
        // neither an object nor an array
        {"42", "<empty>", "Invalid JSON"},
        {R"("text")", "<empty>", "Invalid JSON"},
        {"", "<empty>", "Invalid JSON"},
        {"  // only a comment", "<empty>", "Invalid JSON"},
    };
    for (const CasoJson& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(QString::fromUtf8(c.text)), QString::fromUtf8(c.value));
        EXPECT_EQ(JSON::ParseErrors(), QString::fromUtf8(c.errors));
    }
}

TEST(JSON, InnerFaultEndsOnlyTheInnerContainer) {
    // The inner array ends at "x"; the object goes on reading from there, which makes "x" a key.
    EXPECT_EQ(Parse(R"({"a":[1,x],"b":2})"), R"({a=[1],x],b=2})");
    EXPECT_EQ(JSON::ParseErrors(), "Valor no válido: x],\"b\":2}\r\n");
}

TEST(JSON, ErrorTextIsClearedByEachParse) {
    JSON::ParseText("[x]");
    EXPECT_FALSE(JSON::ParseErrors().isEmpty());
    JSON::ParseText("[1]");
    EXPECT_EQ(JSON::ParseErrors(), "");
}

TEST(JSON, NumbersDoNotDependOnTheRegionalSettings) {
    for (const auto& settings : {vb::RegionalSettings::Argentina(), vb::RegionalSettings::PointDecimal()}) {
        vb::SetRegional(settings);
        const Variant v = JSON::ParseText(R"({"x":1.5,"y":-2e3,"z":12345678901234})");
        auto d = vb::AsDictionary(v);
        ASSERT_TRUE(d);
        EXPECT_DOUBLE_EQ(d->Lookup("x").toDouble(), 1.5);
        EXPECT_EQ(d->Lookup("y").metaType(), QMetaType::fromType<qlonglong>());
        EXPECT_EQ(d->Lookup("y").toLongLong(), -2000);
        EXPECT_EQ(d->Lookup("z").toLongLong(), 12345678901234LL);
    }
    vb::SetRegional(vb::RegionalSettings::Argentina());
}

TEST(JSON, ResultIsReadByKeyAndPosition) {
    // As the article window reads a web-service reply after stripping its brackets.
    const Variant v = JSON::ParseText(R"({"descripcion":"Tornillo 3/8","descRubro":"Ferretería","stock":12})");
    auto d = vb::AsDictionary(v);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Count(), 3);
    EXPECT_EQ(d->Keys(), QStringList({"descripcion", "descRubro", "stock"}));
    EXPECT_TRUE(d->Exists("descRubro"));
    EXPECT_FALSE(d->Exists("descrubro"));
    EXPECT_EQ(d->Item("descripcion").toString(), "Tornillo 3/8");

    auto c = vb::AsCollection(JSON::ParseText("[10,[20]]"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Item(1).toInt(), 10);
    EXPECT_EQ(vb::AsCollection(c->Item(2))->Item(1).toInt(), 20);
}

TEST(JSON, DeepNestingEndsWithOneErrorLine) {
    const QString ok = QString(JSON::kMaxNesting, '[') + QString(JSON::kMaxNesting, ']');
    EXPECT_TRUE(vb::AsCollection(JSON::ParseText(ok)));
    EXPECT_EQ(JSON::ParseErrors(), "");

    for (const QChar open : {QChar('['), QChar('{')}) {
        const QString deep = open == '[' ? QString(200000, '[') : QString(200000, '{').replace("{", "{a:");
        const Variant v = JSON::ParseText(deep);
        EXPECT_TRUE(v.isValid());
        const QString errors = JSON::ParseErrors();
        EXPECT_TRUE(errors.startsWith("Anidamiento de más de 512 niveles")) << errors.left(200).toStdString();
        EXPECT_EQ(errors.count("\r\n"), 1);
    }
}

TEST(JSON, ManyFaultsStopReadingWithALastLine) {
    QString text = "{";
    for (int i = 0; i < 5000; ++i) text += QString("k%1:nul ").arg(i);
    text += "}";
    JSON::ParseText(text);
    const QString errors = JSON::ParseErrors();
    EXPECT_LE(errors.size(), JSON::kMaxErrorChars + text.size() + 200);
    EXPECT_TRUE(errors.endsWith("Demasiados errores: se deja de leer el texto\r\n"));
}

TEST(JSON, LongStringsAndControlCharactersSurvive) {
    const QString body = QString(100000, 'x') + QChar(0) + QString::fromUtf8("ñ");
    auto c = vb::AsCollection(JSON::ParseText("[\"" + body + "\"]"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Item(1).toString(), body);
    EXPECT_EQ(JSON::ParseErrors(), "");
}
