// Runs a small script written as a JSON array and returns the text it produces: texts are
// copied, objects are commands (alert, input, switch, set, get, if, return); any other command
// becomes a "<%NAME(args)%>" placeholder for a later stage to fill in.
#pragma once
#include "platform/vb/Dictionary.h"
#include "platform/vb/Variant.h"
#include <QString>

class cJSONScript {
public:
    // Parses and runs the script; a script that does not parse shows its errors and gives "".
    // A script item of the wrong kind (a number or Boolean) throws VbError.
    QString Eval(const QString& sJSON);
    // The output text of one value. Values of the wrong kind inside commands throw VbError.
    QString ExecCommand(const vb::Variant& obj);

private:
    QString RunCommand(const QString& name, const vb::Variant& argument);
    QString Param(const vb::DictionaryPtr& params, const QString& name);

    vb::DictionaryPtr dVariables;
    int nDepth = 0;
};
