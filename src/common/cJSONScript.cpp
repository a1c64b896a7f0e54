// JSON command interpreter: each command's output is gathered in a string builder of its own.
#include "cJSONScript.h"
#include "JSON.h"
#include "cStringBuilder.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Collection.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

// Runs a JSON script in which each key names a command and its value holds the parameters, and
// returns the joined output as one text. Eval parses the script and passes its objects to
// ExecCommand, which walks lists and objects and gives each key to RunCommand. RunCommand reads
// parameters through Param, which leads back to ExecCommand, so such a parameter can itself be a
// command. nDepth limits this recursion, and dVariables carries values from "set" to "get", also
// from one Eval to the next. Values of the wrong kind are thrown as errors.
constexpr int kMaxProfundidad = 40;   // ExecCommand runs while the depth is at most this, so 41 levels

[[noreturn]] void WrongKind(const QString& what) {
    throw vb::VbError(13, QStringLiteral("No coinciden los tipos: ") + what, QStringLiteral("cJSONScript"));
}

// Boolean is left out on purpose, because ScalarText writes it as a word. Currency is not a
// built-in Qt type with a constant id, so it is compared by type instead of in a case label.
bool IsNumber(const vb::Variant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::SChar:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<vb::Currency>();
    }
}

// The text of a value that is not a container: null, text, Boolean, number or empty.
bool ScalarText(const vb::Variant& v, QString& out) {
    // An empty value succeeds with an empty text. In the number branch a decimal comma from CStr
    // becomes a point, so 1,5 is written "1.5" whatever the regional notation.
    if (vb::IsEmpty(v)) out.clear();
    else if (vb::IsNull(v)) out = QStringLiteral("null");
    else if (v.metaType() == QMetaType::fromType<QString>()) out = v.toString();
    else if (v.metaType() == QMetaType::fromType<bool>()) out = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else if (IsNumber(v)) out = vb::CStr(v).replace(QLatin1Char(','), QLatin1Char('.'));
    else return false;
    return true;
}

// A parameter read without evaluating it: an object there is of the wrong kind.
QString PlainText(const vb::Variant& v, const QString& what) {
    QString text;
    if (!ScalarText(v, text)) WrongKind(what);
    return text;
}

}  // namespace

// Parse errors are read straight after parsing, and a failed parse shows them in a message box and
// returns an empty text. Errors raised while commands run are not caught here and reach the
// caller.
QString cJSONScript::Eval(const QString& sJSON) {
    const vb::Variant script = JSON::ParseText(sJSON);
    const QString errors = JSON::ParseErrors();
    if (!errors.isEmpty() || !script.isValid()) {
        ui::MsgBox(errors, ui::vbExclamation, QStringLiteral("Parser Error"));
        return QString();
    }
    // A script that is one object runs as that object's commands.
    if (vb::AsDictionary(script)) return ExecCommand(script);
    cStringBuilder out;
    for (const vb::Variant& item : *vb::AsCollection(script)) {
        // In the outermost list, texts and nulls go to the output as they are, and a bare number
        // or Boolean is an error. Lists further in are handled by ExecCommand, which accepts those
        // as text.
        if (vb::IsNull(item)) out.Append(QStringLiteral("null"));
        else if (item.metaType() == QMetaType::fromType<QString>()) out.Append(item.toString());
        else if (vb::AsDictionary(item) || vb::AsCollection(item)) out.Append(ExecCommand(item));
        else throw vb::VbError(424, QStringLiteral("Se requiere un objeto"), QStringLiteral("cJSONScript"));
    }
    return out.toString();
}

// A list joins the results of its items, an object runs its keys as commands in the order Keys
// gives them, and a plain value yields its own text. That last case is what lets Param treat fixed
// values and nested commands alike.
QString cJSONScript::ExecCommand(const vb::Variant& obj) {
    // The refusal is returned as text, not thrown, so it becomes part of the calling command's
    // output and the script goes on.
    if (nDepth > kMaxProfundidad) return QStringLiteral("ERROR: Nesting level exceeded.");
    // The depth is restored on every way out, errors included, so one bad script does not
    // leave the instance unable to run the next.
    struct Level { int& d; explicit Level(int& depth) : d(depth) { ++d; } ~Level() { --d; } } level(nDepth);

    cStringBuilder out;
    QString text;
    if (auto list = vb::AsCollection(obj)) {
        for (const vb::Variant& item : *list) out.Append(ExecCommand(item));
    } else if (auto dict = vb::AsDictionary(obj)) {
        const QStringList keys = dict->Keys();
        for (const QString& key : keys) out.Append(RunCommand(key, dict->Lookup(key)));
    } else if (ScalarText(obj, text)) {
        out.Append(text);
    }
    return out.toString();
}

// Evaluating a parameter runs the commands inside it, message boxes and "set" included. The order
// of the Param calls in RunCommand is therefore visible to the user and to the variables.
QString cJSONScript::Param(const vb::DictionaryPtr& params, const QString& name) {
    return ExecCommand(params->Lookup(name));
}

// Command names ignore case. The argument must be a text, an object or a list, so a number,
// Boolean or null is refused before any command is chosen.
QString cJSONScript::RunCommand(const QString& name, const vb::Variant& argument) {
    const QString command = vb::LCase(name);
    const bool isText = argument.metaType() == QMetaType::fromType<QString>();
    const vb::DictionaryPtr params = vb::AsDictionary(argument);
    if (!isText && !params && !vb::AsCollection(argument))
        WrongKind(QStringLiteral("el valor de \"%1\" debe ser un texto o un objeto").arg(name));

    // Must be called before params is used, since params is null for a text or a list.
    const auto needParams = [&] {
        if (!params) WrongKind(QStringLiteral("\"%1\" necesita un objeto de parámetros").arg(name));
    };

    if (command == QLatin1String("alert")) {
        needParams();
        const QString message = Param(params, QStringLiteral("message"));
        const QString title = Param(params, QStringLiteral("title"));
        ui::MsgBox(message, ui::vbInformation, title);
        return QString();
    }
    if (command == QLatin1String("input")) {
        needParams();
        const QString prompt = Param(params, QStringLiteral("prompt"));
        const QString title = Param(params, QStringLiteral("title"));
        const QString defaultText = Param(params, QStringLiteral("default"));
        return ui::InputBox(prompt, title, defaultText);
    }
    if (command == QLatin1String("switch")) {
        needParams();
        // The default is evaluated before the comparison, so commands inside it run even when an
        // item matches. Of the items, only the matching one has its "return" evaluated.
        QString result = Param(params, QStringLiteral("default"));
        const QString value = Param(params, QStringLiteral("case"));
        const vb::Variant items = params->Lookup(QStringLiteral("items"));
        if (vb::IsEmpty(items)) return result;
        const vb::CollectionPtr list = vb::AsCollection(items);
        if (!list) WrongKind(QStringLiteral("\"items\" de \"switch\" debe ser una lista"));
        for (const vb::Variant& item : *list) {
            const vb::DictionaryPtr option = vb::AsDictionary(item);
            if (!option) WrongKind(QStringLiteral("cada elemento de \"items\" debe ser un objeto"));
            const QString match = PlainText(option->Lookup(QStringLiteral("case")), QStringLiteral("\"case\" debe ser un texto"));
            // Case is ignored and the first match wins: a value "B" picks the item whose case is
            // "b".
            if (vb::StrComp(value, match, vb::Compare::Text) == 0) {
                result = Param(option, QStringLiteral("return"));
                break;
            }
        }
        return result;
    }
    if (command == QLatin1String("set")) {
        needParams();
        const QString varName = PlainText(params->Lookup(QStringLiteral("name")), QStringLiteral("\"name\" debe ser un texto"));
        // Evaluated now and stored as text, so a later "get" returns the result without running
        // the commands again.
        const QString value = Param(params, QStringLiteral("value"));
        if (!dVariables) dVariables = vb::Dictionary::New();
        dVariables->Item(varName) = value;
        return QString();
    }
    if (command == QLatin1String("get")) {
        needParams();
        const QString varName = PlainText(params->Lookup(QStringLiteral("name")), QStringLiteral("\"name\" debe ser un texto"));
        // Lets a "get" that comes before any "set" find an empty dictionary instead of a null
        // pointer.
        if (!dVariables) dVariables = vb::Dictionary::New();
        const QString value = ExecCommand(dVariables->Item(varName));
        // A variable holding an empty text counts as not set, so the default is used for it too.
        if (!value.isEmpty()) return value;
        return Param(params, QStringLiteral("default"));
    }
    if (command == QLatin1String("if")) {
        needParams();
        const QString value1 = Param(params, QStringLiteral("value1"));
        const QString value2 = Param(params, QStringLiteral("value2"));
        const QString type = vb::LCase(PlainText(params->Lookup(QStringLiteral("type")), QStringLiteral("\"type\" debe ser un texto")));
        // The order is by character code and not by number, so "10" is less than "9". Only "eq"
        // ignores case: "a" and "A" satisfy "eq", yet "gt" holds for them as well.
        const int order = vb::StrComp(value1, value2, vb::Compare::Binary);
        bool holds = false;
        if (type == QLatin1String("eq")) holds = vb::StrComp(value1, value2, vb::Compare::Text) == 0;
        else if (type == QLatin1String("gt")) holds = order > 0;
        else if (type == QLatin1String("lt")) holds = order < 0;
        else if (type == QLatin1String("gte")) holds = order >= 0;
        else if (type == QLatin1String("lte")) holds = order <= 0;
        // Only the chosen branch is evaluated, so commands in the other one do not run. An unknown
        // type leaves holds false and takes the "false" branch.
        return Param(params, holds ? QStringLiteral("true") : QStringLiteral("false"));
    }
    if (command == QLatin1String("return")) {
        if (!isText) WrongKind(QStringLiteral("\"return\" debe ser un texto"));
        return argument.toString();
    }

    // Unknown command: a placeholder for a later stage.
    QString args;
    if (isText) {
        args = argument.toString();
    } else if (params) {
        QStringList texts;
        const QStringList keys = params->Keys();
        for (const QString& key : keys) {
            texts << PlainText(params->Lookup(key), QStringLiteral("los parámetros de \"%1\" deben ser textos").arg(name));
        }
        args = texts.join(QLatin1Char(','));
    }
    // The parameter names are dropped and the values joined in key order: "foo" with a = 1 and b =
    // 2 gives <%FOO(1,2)%>. A list as argument leaves the brackets empty.
    return QStringLiteral("<%") + vb::UCase(name) + QStringLiteral("(") + args + QStringLiteral(")%>");
}
