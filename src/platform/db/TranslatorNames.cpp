// Names the translator resolves before the other steps: three-part names of a database of the
// server, and the shop database's own functions.
#include "Translator.h"
#include "SqlErrors.h"
#include "TranslatorSteps.h"

namespace ado::sql {

using namespace steps;

namespace {

// The shop database's own functions, each with its parameters and its body in SQL Server's text:
// a call is written out as the body with the arguments in place of the parameters, and then
// translated for each engine as the statement around it, so no engine needs the function created
// in the database. The next one goes here.
struct ShopFunction {
    const char* name;
    std::vector<const char*> parameters;
    const char* body;   // the parameters stand where a function's arguments go (no precedence to keep)
};

const std::vector<ShopFunction>& Functions() {
    static const std::vector<ShopFunction> f = {
        // The date part of a date and time: midnight of its day.
        {"FN_SOLO_FECHA", {"@FECHA"}, "DATEADD(dd, DATEDIFF(dd, 0, @FECHA), 0)"},
    };
    return f;
}

const ShopFunction* FindFunction(const QString& name) {
    for (const auto& f : Functions())
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

bool IsOwner(const Token& t) { return t.IsNameLike() && t.text.compare("dbo", Qt::CaseInsensitive) == 0; }

}  // namespace

void Translator::DatabaseNames(Tokens& t, Compiled& out) {
    Tokens result;
    result.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        // db..table or db.dbo.table, not itself after a "." (dbo.table.column is two parts and a column).
        size_t table = 0;
        if (t[i].IsNameLike() && !IsKeyword(t[i]) && !IsOwner(t[i]) && (result.empty() || !result.back().IsOp(".")) &&
            i + 3 < t.size() && t[i + 1].IsOp(".")) {
            if (t[i + 2].IsOp(".") && t[i + 3].IsNameLike()) table = i + 3;
            else if (IsOwner(t[i + 2]) && i + 4 < t.size() && t[i + 3].IsOp(".") && t[i + 4].IsNameLike()) table = i + 4;
        }
        if (!table) {
            result.push_back(t[i]);
            continue;
        }
        const QString& database = t[i].text;
        if (database.compare(database_, Qt::CaseInsensitive) == 0) {
            result.push_back(t[table]);
            result.back().space = t[i].space;
        } else {
            if (!out.databases.contains(database, Qt::CaseInsensitive)) out.databases << database;
            result.push_back(RawTok(d_.QuoteName(database) + "." + d_.QuoteName(t[table].text), t[i].space));
        }
        i = table;
    }
    t = std::move(result);
}

bool Translator::ShopFunctions(Tokens& t, Compiled& out) {
    const auto fail = [&out](long native, const QString& text) {
        out.errorNative = native;
        out.errorText = text;
        return false;
    };
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Tok::Word || !t[i + 1].IsOp("(") || (i > 0 && t[i - 1].IsOp("."))) continue;
        const ShopFunction* f = FindFunction(t[i].text);
        if (!f) continue;
        const size_t close = Close(t, i + 1);
        if (close >= t.size()) return true;   // unbalanced: the later steps report it
        const auto arguments = close == i + 2 ? std::vector<std::pair<size_t, size_t>>{} : SplitCommas(t, i + 2, close);
        if (arguments.size() != f->parameters.size()) {
            const QString name = "dbo." + QString::fromLatin1(f->name);
            return arguments.size() < f->parameters.size()
                       ? fail(313, QString("An insufficient number of arguments were supplied for the procedure or function %1.").arg(name))
                       : fail(8144, QString("Procedure or function %1 has too many arguments specified.").arg(name));
        }
        Tokens body = Tokenize(QString::fromLatin1(f->body)).tokens;
        Tokens call;
        for (Token& b : body) {
            b.literal = -1;   // the body's numbers are its own text, no values of the batch
            int p = -1;
            for (size_t k = 0; k < f->parameters.size(); ++k)
                if (b.kind == Tok::Variable && b.text.compare(QLatin1String(f->parameters[k]), Qt::CaseInsensitive) == 0)
                    p = static_cast<int>(k);
            if (p < 0) { call.push_back(b); continue; }
            const auto [from, to] = arguments[static_cast<size_t>(p)];
            call.insert(call.end(), t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to));
        }
        if (!call.empty()) call.front().space = t[i].space;
        // Calls inside the arguments are written out as the scan goes on over the body.
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(close) + 1);
        t.insert(t.begin() + static_cast<long>(i), call.begin(), call.end());
    }
    return true;
}

}  // namespace ado::sql
