// JSON command interpreter: texts and commands joined in order, named values kept between
// runs, comparisons, placeholders for unknown commands, the nesting limit, the parser-error box
// and run-time errors for values of the wrong kind.
#include "common/cJSONScript.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

namespace {

class JSONScriptTest : public ::testing::Test {
protected:
    JSONScriptTest() : scope_(op_) {
        op_.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    ~JSONScriptTest() override { op_.CheckAllConsumed(); }

    ui::ScriptedOperator op_;
    ui::ScopedOperator scope_;
    cJSONScript script_;
};

// A "get" whose default is another "get", `levels` deep, with a text at the bottom.
QString NestedGets(int levels) {
    QString s = "'leaf'";
    for (int i = 0; i < levels; ++i) s = "{'get': {'name': 'none', 'default': " + s + "}}";
    return "[" + s + "]";
}

}  // namespace

TEST_F(JSONScriptTest, TextsNullsAndCommandsJoinInOrder) {
    const struct { const char* script; const char* output; } cases[] = {
        {"[null, 'x']", "nullx"},
        {"[]", ""},
        {"['a', 'b', ['c', ['d']]]", "abcd"},
        {"[{'return': 'r'}, {'RETURN': 'R'}]", "rR"},
        {"[{'return': 'a', 'Return': 'b'}]", "ab"},
        {"[{'total': {'a': '1', 'b': '2'}}]", "<%TOTAL(1,2)%>"},
        {"[{'print': 'hi'}]", "<%PRINT(hi)%>"},
        {"[{'Mixed': {'n': 1.5, 'b': true, 'z': null}}]", "<%MIXED(1.5,true,null)%>"},
        {"[{'list': [1, 2]}]", "<%LIST()%>"},
        {"[{'if': {'value1': 'B', 'value2': 'a', 'type': 'gt', 'true': 'T', 'false': 'F'}}]", "F"},
        {"[{'if': {'value1': 'A', 'value2': 'a', 'type': 'eq', 'true': 'T', 'false': 'F'}}]", "T"},
        {"[{'if': {'value1': 'a', 'value2': 'B', 'type': 'GT', 'true': 'T', 'false': 'F'}}]", "T"},
        {"[{'if': {'value1': 'a', 'value2': 'a', 'type': 'gte', 'true': 'T', 'false': 'F'}}]", "T"},
        {"[{'if': {'value1': 'a', 'value2': 'a', 'type': 'lt', 'true': 'T', 'false': 'F'}}]", "F"},
        {"[{'if': {'value1': 'a', 'value2': 'b', 'type': 'lte', 'true': 'T', 'false': 'F'}}]", "T"},
        {"[{'if': {'value1': 'a', 'value2': 'a', 'type': 'ne', 'true': 'T', 'false': 'F'}}]", "F"},
        {"[{'if': {'value1': 1.5, 'value2': '1.5', 'type': 'eq', 'true': 'T'}}]", "T"},
        {"[{'if': {'value1': 'x', 'value2': 'y', 'type': 'eq', 'true': 'T'}}]", ""},
        {"[{'switch': {'case': 'X', 'default': 'none', 'items': [{'case': 'x', 'return': 'found'}]}}]", "found"},
        {"[{'switch': {'case': 'Y', 'default': 'none', 'items': [{'case': 'x', 'return': 'found'}]}}]", "none"},
        {"[{'switch': {'case': {'return': 'b'}, 'items': [{'case': 'a', 'return': 1}, {'case': 'B', 'return': 2},"
         " {'case': 'b', 'return': 3}]}}]", "2"},
        {"[{'switch': {'case': 'q', 'default': 'd'}}]", "d"},
        {"[{'switch': {'case': '1.5', 'items': [{'case': 1.5, 'return': 'n'}]}}]", "n"},
        // a script that is one object runs that object's commands
        {"{'return': 'solo'}", "solo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(script_.Eval(c.script), QString::fromUtf8(c.output));
    }
}

TEST_F(JSONScriptTest, NamedValuesLastForTheInstance) {
    const QString hello = "['Hello ', {'get': {'name': 'user', 'default': 'guest'}}]";
    EXPECT_EQ(script_.Eval(hello), "Hello guest");
    EXPECT_EQ(script_.Eval("[{'set': {'name': 'user', 'value': 'Ana'}}]"), "");
    EXPECT_EQ(script_.Eval(hello), "Hello Ana");
    // names compare exactly; the value is evaluated, a later set replaces it
    EXPECT_EQ(script_.Eval("[{'get': {'name': 'User', 'default': '-'}}]"), "-");
    script_.Eval("[{'set': {'name': 'user', 'value': {'return': 'Bea'}}}]");
    EXPECT_EQ(script_.Eval(hello), "Hello Bea");
    // an empty value falls back to the default
    script_.Eval("[{'set': {'name': 'user', 'value': ''}}]");
    EXPECT_EQ(script_.Eval(hello), "Hello guest");

    cJSONScript other;
    EXPECT_EQ(other.Eval("[{'get': {'name': 'user'}}]"), "");
}

TEST_F(JSONScriptTest, AlertAndInputTalkToTheOperator) {
    op_.ExpectMsgBox(ui::vbOK, "Hola Ana");
    EXPECT_EQ(script_.Eval("[{'alert': {'message': ['Hola ', 'Ana'], 'title': 'Aviso'}}, 'after']"), "after");
    EXPECT_EQ(op_.LastSeen().style, ui::vbInformation);
    EXPECT_EQ(op_.LastSeen().title, "Aviso");

    op_.ExpectInputBox("Juan", "Nombre");
    EXPECT_EQ(script_.Eval("['<', {'input': {'prompt': 'Nombre', 'title': 'T', 'default': 'x'}}, '>']"), "<Juan>");
    EXPECT_EQ(op_.LastSeen().title, "T");

    op_.ExpectInputBox("", "Nombre");   // cancelled
    EXPECT_EQ(script_.Eval("[{'input': {'prompt': 'Nombre'}}]"), "");
}

TEST_F(JSONScriptTest, ScriptThatDoesNotParseShowsTheErrors) {
    op_.ExpectMsgBox(ui::vbOK, "Missing ']'");
    EXPECT_EQ(script_.Eval("['a', 'b'"), "");
    EXPECT_EQ(op_.LastSeen().style, ui::vbExclamation);
    EXPECT_EQ(op_.LastSeen().title, "Parser Error");

    op_.ExpectMsgBox(ui::vbOK, "Invalid JSON");
    EXPECT_EQ(script_.Eval("'just text'"), "");
}

TEST_F(JSONScriptTest, NestingStopsAfterFortyOneLevels) {
    EXPECT_EQ(script_.Eval(NestedGets(40)), "leaf");
    EXPECT_EQ(script_.Eval(NestedGets(41)), "ERROR: Nesting level exceeded.");
    EXPECT_EQ(script_.Eval(NestedGets(200)), "ERROR: Nesting level exceeded.");
    EXPECT_EQ(script_.Eval(NestedGets(40)), "leaf");   // the depth is back at rest
}

TEST_F(JSONScriptTest, ValuesOfTheWrongKindRaiseAndLeaveTheInstanceUsable) {
    // A number or Boolean as a script item.
    EXPECT_THROW(script_.Eval("[5]"), vb::VbError);
    EXPECT_THROW(script_.Eval("['a', true]"), vb::VbError);
    const char* badCommands[] = {
        "{'alert': 5}",                                   // neither text nor object
        "{'alert': 'text instead of parameters'}",
        "{'set': {'name': {'x': 'y'}, 'value': 'v'}}",    // an object where a text is expected
        "{'switch': {'case': 'a', 'items': 'no list'}}",
        "{'switch': {'case': 'a', 'items': ['no object']}}",
        "{'total': {'a': {'b': 'c'}}}",
        "{'return': {'a': 'b'}}",
    };
    for (const char* command : badCommands) {
        SCOPED_TRACE(command);
        EXPECT_THROW(script_.Eval("[" + QString(command) + "]"), vb::VbError);
        // Raised from deep inside: a depth left raised would show in the last check.
        EXPECT_THROW(script_.Eval(NestedGets(30).replace("'leaf'", command)), vb::VbError);
    }
    EXPECT_EQ(script_.Eval(NestedGets(40)), "leaf");
}

TEST_F(JSONScriptTest, ExecCommandGivesTheTextOfAnyValue) {
    EXPECT_EQ(script_.ExecCommand(vb::Null()), "null");
    EXPECT_EQ(script_.ExecCommand(vb::Variant()), "");
    EXPECT_EQ(script_.ExecCommand(true), "true");
    EXPECT_EQ(script_.ExecCommand(false), "false");
    EXPECT_EQ(script_.ExecCommand(2.25), "2.25");           // decimal comma becomes a point
    EXPECT_EQ(script_.ExecCommand(qlonglong(-7)), "-7");
    EXPECT_EQ(script_.ExecCommand(QString("t")), "t");
}
