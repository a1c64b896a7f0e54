// Pieces shared by the two halves of cFormulas: separator rewriting, number reading, the
// library-function names, the failure texts and the nesting guard of every evaluation step.
#pragma once
#include "cFormulas.h"
#include "platform/vb/VbError.h"
#include <QStringList>

namespace cformulas_detail {

// Limits that keep self-referencing variables and functions from running away.
constexpr int kMaxDepth = 150;
constexpr int kMaxSteps = 20000;
constexpr long kErrTooDeep = 28;   // VB's "out of stack space" number

bool ContainsAny(const QString& s, const QString& chars);
// The rewriting of ConvDecimal: the number text in the regional notation.
QString ConvertSeparators(const QString& strNum, QString& sDecimal, QString& sDecimalNo);
// A whole text read as one number ("," or "." as separator, optional exponent); false otherwise.
bool ReadLocaleNumber(const QString& text, double& value);

inline const QStringList& LibraryNames() {
    static const QStringList names = {"Int", "Fix", "Abs", "Sgn", "Sqr", "Cos", "Sin", "Tan", "Atn", "Exp", "Log",
                                      "Ln", "Log10", "Round", "Hex", "Dec2Hex", "Oct", "Dec2Oct", "Bin2Dec",
                                      "Hex2Dec", "Oct2Dec"};
    return names;
}

}  // namespace cformulas_detail

template <class Body> QString cFormulas::Guarded(Body&& body) {
    using namespace cformulas_detail;
    if (depth_ == 0) steps_ = 0;
    if (depth_ >= kMaxDepth || ++steps_ > kMaxSteps)
        throw vb::VbError(kErrTooDeep, QStringLiteral("Fórmula demasiado anidada o recursiva"));
    ++depth_;
    try {
        QString result = body();
        --depth_;
        return result;
    } catch (const vb::VbError& e) {
        --depth_;
        if (depth_ > 0) throw;
        return QStringLiteral("Error: ") + e.Description;
    }
}
