// The translator's LIKE: patterns served by the indexes of each engine.
#include "Translator.h"
#include "NumberStep.h"
#include "SqlDates.h"
#include "TranslatorScope.h"
#include "TranslatorSteps.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

namespace ado::sql {
using namespace steps;

// ---------------------------------------------------------------------------------------------
// LIKE served by indexes

namespace {
// Trigram query terms: three letters at every third place of each run of plain characters and
// its last three, once each. Every row holding the run holds them; more terms would find hardly
// fewer rows and cost a list each.
QStringList TrigramTerms(const LikePattern& p) {
    QStringList terms;
    QSet<QString> seen;
    for (const QString& run : p.Runs()) {
        const std::u32string r = run.toStdU32String();
        std::vector<size_t> at;
        for (size_t i = 0; i + 3 <= r.size(); i += 3) at.push_back(i);
        if (!at.empty() && at.back() + 3 < r.size()) at.push_back(r.size() - 3);
        for (size_t i : at) {
            QString key;
            for (size_t k = i; k < i + 3; ++k) key += QString::number(LetterKey(r[k]), 36) + ':';
            if (seen.contains(key)) continue;
            seen.insert(key);
            terms << QString::fromStdU32String(r.substr(i, 3));
        }
    }
    return terms;
}
}  // namespace

std::vector<Translator::LikeSite> Translator::LikeSites(const Tokens& t) {
    std::vector<LikeSite> sites;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (!t[k].Is("LIKE") || t[k + 1].kind != Tok::String || t[k + 1].literal < 0) continue;
        LikeSite site{t[k + 1].literal, -1};
        if (k + 3 < t.size() && t[k + 2].Is("ESCAPE") && t[k + 3].kind == Tok::String) site.escape = t[k + 3].literal;
        sites.push_back(site);
    }
    return sites;
}

char Translator::LikeClass(const QString& pattern, const QString& escape) const {
    const LikePattern p(pattern, escape.isEmpty() ? QChar() : escape[0]);
    if (!p.FixedStart().isEmpty()) return d_.ColumnRangeEnd(p.FixedStart()).isNull() ? 'S' : 'P';
    int runs = 0, shortRuns = 0;
    for (const QString& run : p.Runs()) (run.toStdU32String().size() >= 3 ? runs : shortRuns) += 1;
    if (shortRuns && runs && !d_.ShortRunsFilter().isEmpty()) return runs == 1 ? 'D' : 'N';
    return runs == 0 ? 'O' : runs == 1 ? 'C' : 'M';
}

QString Translator::LikeValue(int derive, const QString& pattern, const QString& escape, const Dialect& dialect) {
    const LikePattern p(pattern, escape.isEmpty() ? QChar() : escape[0]);
    switch (derive) {
    case kLikeStart: return p.FixedStart();
    case kLikeEnd: return dialect.ColumnRangeEnd(p.FixedStart());
    case kLikeTrigrams: {
        QStringList quoted;
        for (QString term : TrigramTerms(p)) quoted << '"' + term.replace('"', "\"\"") + '"';
        return quoted.join(" AND ");
    }
    case kLikeShortRuns: {
        QString joined = "%";
        for (const QString& run : p.Runs())
            if (run.toStdU32String().size() < 3) joined += run + '%';
        return joined;
    }
    default: return pattern;
    }
}

// LIKE: under an accent-insensitive collation (COLLATE …_AI on either side) both sides lose
// their accents before the match, since the engine's LIKE sees no collation; where the engine's
// LIKE cannot match as the server does, the value and the pattern are written in the engine's
// form (see Dialect::LikeForm). A text column matched with a pattern literal is also looked up by
// index: a fixed start as a range of the column (Dialect::ColumnRangeEnd) or of its value form,
// a run of plain characters through the column's trigram index (Dialect::TrigramFilter); the
// LIKE itself stays as the last check, so the answers are the row-by-row ones.
namespace steps {
size_t TrimmedColumn(const Tokens& t, size_t s, size_t e) {
    auto isTrim = [&](size_t k) { return k + 1 < t.size() && (t[k].Is("LTRIM") || t[k].Is("RTRIM")) && t[k + 1].IsOp("("); };
    if (!isTrim(s)) return 0;
    if (e == s + 3 && IsColumnToken(t[s + 2]) && t[e].IsOp(")")) return s + 2;
    // A qualified column (LTRIM(v.col)).
    if (e == s + 5 && t[s + 2].IsNameLike() && t[s + 3].IsOp(".") && IsColumnToken(t[s + 4]) && t[e].IsOp(")")) return s + 4;
    if (e == s + 6 && isTrim(s + 2) && t[s + 2].text.compare(t[s].text, Qt::CaseInsensitive) != 0 && IsColumnToken(t[s + 4]) && t[s + 5].IsOp(")") &&
        t[e].IsOp(")"))
        return s + 4;
    return 0;
}
}  // namespace steps

bool Translator::RewriteLike(Tokens& t, const Scope& scope, const TranslateOptions& o, Compiled& out,
                             const TableInfo** walked) {
    const Dialect::LikeForm form = d_.LikeRewrite();
    auto isAi = [&](size_t collate) {
        return collate + 1 < t.size() && t[collate].Is("COLLATE") && t[collate + 1].IsNameLike() &&
               t[collate + 1].text.toUpper().contains("_AI");
    };
    // Start of the primary expression that ends at e (a column, a literal, a call, a group).
    auto primaryStart = [&](size_t e) -> long {
        if (t[e].IsOp(")")) {
            long o = Opening(t, e);
            return o > 0 && t[o - 1].kind == Tok::Word && !IsKeyword(t[o - 1]) ? o - 1 : o;
        }
        if (t[e].kind == Tok::String || t[e].kind == Tok::Number || IsColumnToken(t[e]))
            return e >= 2 && t[e - 1].IsOp(".") && t[e - 2].IsNameLike() ? static_cast<long>(e) - 2 : static_cast<long>(e);
        if (t[e].Is("NULL")) return static_cast<long>(e);
        return -1;
    };
    auto primaryEnd = [&](size_t s) -> size_t {   // one past the primary starting at s; 0 when none
        if (s >= t.size()) return 0;
        if (t[s].Is("NULL")) return s + 1;
        if (t[s].IsOp("(")) { size_t c = Close(t, s); return c < t.size() ? c + 1 : 0; }
        if (t[s].kind == Tok::Word && !IsKeyword(t[s]) && s + 1 < t.size() && t[s + 1].IsOp("(")) {
            size_t c = Close(t, s + 1);
            return c < t.size() ? c + 1 : 0;
        }
        if (t[s].kind == Tok::String || t[s].kind == Tok::Number || IsColumnToken(t[s]))
            return s + 2 < t.size() && t[s + 1].IsOp(".") && t[s + 2].IsNameLike() ? s + 3 : s + 1;
        return 0;
    };
    auto insert = [&](size_t at, std::initializer_list<Token> tokens) {
        t.insert(t.begin() + static_cast<long>(at), tokens);
    };
    auto insertAll = [&](size_t at, const Tokens& tokens) {
        t.insert(t.begin() + static_cast<long>(at), tokens.begin(), tokens.end());
    };
    // The first ORDER BY item of a "SELECT TOP n … ORDER BY …" statement: its tokens and its
    // direction; empty when the statement is of another form.
    struct TopOrder { Tokens item; bool descending = false; };
    const TopOrder topOrder = [&] {
        TopOrder o;
        if (t.size() < 3 || !t[0].Is("SELECT") || !(t[1].Is("TOP") || (t[1].Is("DISTINCT") && t[2].Is("TOP")))) return o;
        int depth = 0;
        for (size_t j = 0; j + 1 < t.size(); ++j) {
            if (t[j].IsOp("(")) ++depth;
            else if (t[j].IsOp(")")) --depth;
            else if (depth == 0 && t[j].Is("ORDER") && t[j + 1].Is("BY")) {
                size_t end = j + 2;
                while (end < t.size() && !t[end].IsOp(",") && !t[end].Is("ASC") && !t[end].Is("DESC")) ++end;
                o.item.assign(t.begin() + static_cast<long>(j) + 2, t.begin() + static_cast<long>(end));
                o.descending = end < t.size() && t[end].Is("DESC");
                return o;
            }
        }
        return o;
    }();
    // Whether that item is these column tokens.
    auto orderedBy = [&](const Tokens& column) {
        if (topOrder.item.size() != column.size()) return false;
        for (size_t c = 0; c < column.size(); ++c)
            if (topOrder.item[c].kind != column[c].kind || topOrder.item[c].text.compare(column[c].text, Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    // The column of that table the item names, when it is one: its order is what a walk follows.
    auto orderColumnOf = [&](const Scope::Item* owner) -> const TableColumn* {
        const Tokens& i = topOrder.item;
        const bool plain = i.size() == 1 && IsColumnToken(i[0]);
        const bool qualified = i.size() == 3 && i[0].IsNameLike() && i[1].IsOp(".") && IsColumnToken(i[2]);
        if (!plain && !qualified) return nullptr;
        const Scope::Item* of = scope.Owner(qualified ? i[0].text : QString(), i.back().text);
        return of == owner ? owner->info->Find(i.back().text) : nullptr;
    };
    int site = -1;   // LIKE sites as LikeSites numbers them
    Tokens unindexedOrder;   // the ORDER BY column to write in the engine's unindexed form, when any
    for (size_t k = 1; k < t.size(); ++k) {
        if (!t[k].Is("LIKE")) continue;
        if (k + 1 < t.size() && t[k + 1].kind == Tok::String && t[k + 1].literal >= 0) ++site;
        const bool negated = t[k - 1].Is("NOT");
        size_t lEnd = negated ? k - 1 : k;   // one past the left side
        if (lEnd == 0) continue;
        bool ai = false, collated = false;
        size_t e = lEnd - 1;
        if (e >= 2 && t[e - 1].Is("COLLATE")) { ai = isAi(e - 1); collated = true; e -= 2; }
        // Left side: primaries joined by "+" (which binds before LIKE).
        long lStart = primaryStart(e);
        while (lStart >= 2 && t[static_cast<size_t>(lStart) - 1].IsOp("+")) {
            long before = primaryStart(static_cast<size_t>(lStart) - 2);
            if (before < 0) break;
            lStart = before;
        }
        // Right side: primaries joined by "+", then an optional COLLATE and ESCAPE.
        size_t r = k + 1, rEnd = primaryEnd(r);
        const size_t patternEnd = rEnd;
        while (rEnd && rEnd + 1 < t.size() && t[rEnd].IsOp("+")) rEnd = primaryEnd(rEnd + 1);
        if (rEnd && rEnd + 1 < t.size() && t[rEnd].Is("COLLATE")) { ai = ai || isAi(rEnd); collated = true; rEnd += 2; }
        size_t escape = 0;   // the ESCAPE literal, 0 when none
        if (rEnd && rEnd + 1 < t.size() && t[rEnd].Is("ESCAPE") && t[rEnd + 1].kind == Tok::String) escape = rEnd + 1;
        const bool engineForm = !form.op.isEmpty();

        // A text column against one pattern literal: which index serves it.
        char served = 'O';
        Tokens column;   // the column reference, copied before the sides change
        QString rowRef, trigramIndex;
        QString folded;   // the column's stored value form, matched in its place (TableColumn::folded)
        bool walk = false;   // read in the ORDER BY column's order (class 'c'), not by the trigram index
        bool shortRuns = false;   // runs under three characters beside the longer ones
        if (!negated && !collated && o.literals && lStart >= 0 && patternEnd == r + 1 && rEnd == patternEnd &&
            t[r].kind == Tok::String && t[r].literal >= 0) {
            const size_t ls = static_cast<size_t>(lStart);
            const bool plain = (e == ls && IsColumnToken(t[ls])) ||
                               (e == ls + 2 && t[ls + 1].IsOp(".") && IsColumnToken(t[e]));
            // A column with its blanks trimmed (LTRIM, RTRIM or both around it): a fixed start is
            // looked up by range of that very expression, which an index on it serves.
            const size_t trimmed = plain ? 0 : TrimmedColumn(t, ls, e);
            const size_t col = plain ? e : trimmed;
            const bool qualified = plain ? e == ls + 2 : trimmed && t[col - 1].IsOp(".");
            const Scope::Item* owner =
                plain || trimmed ? scope.Owner(qualified ? t[col - 2].text : QString(), t[col].text) : nullptr;
            const TableColumn* c = owner ? owner->info->Find(t[col].text) : nullptr;
            if (c && c->type.IsText()) {
                const QString esc = escape ? o.literals->at(static_cast<size_t>(t[escape].literal)) : QString();
                served = o.likeClasses && site < o.likeClasses->size() ? o.likeClasses->at(site).toLatin1()
                                                                      : LikeClass(o.literals->at(static_cast<size_t>(t[r].literal)), esc);
                // Short runs too (Dialect::ShortRunsFilter): looked up as the class without them,
                // with their characters.
                shortRuns = served == 'D' || served == 'N';
                if (shortRuns) served = served == 'D' ? 'C' : 'M';
                if (trimmed && served != 'P' && served != 'S') served = 'O';
                walk = served == 'c';
                if (walk && walked) *walked = owner->info.get();
                if (plain && engineForm) folded = c->folded;
                column.assign(t.begin() + lStart, t.begin() + static_cast<long>(e) + 1);
                column.front().space = false;
                if ((served == 'C' || served == 'M') && !c->trigram.isEmpty()) {
                    trigramIndex = c->trigram;
                    rowRef = d_.QuoteName(owner->written) + "." +
                             (c->trigramRow == QLatin1String("rowid") ? c->trigramRow : d_.QuoteName(c->trigramRow));
                    // Only one run may be common enough for that: rows holding several are few.
                    // A walk in the statement's order, which the probe weighs against the trigram
                    // index: the order of this column, or of another column of its table.
                    const TableColumn* order = served == 'C' ? orderColumnOf(owner) : nullptr;
                    if (order) {
                        out.orderedAlternatives.push_back(
                            {site, trigramIndex, owner->info->name, order->name, c->folded, topOrder.descending});
                        // The trigram index's rows, sorted: the ORDER BY no index serves (Dialect::Unindexed).
                        if (orderedBy(column) && !t[1].Is("DISTINCT")) unindexedOrder = column;
                    }
                    served = 'C';
                } else if (served == 'C' || served == 'M' || served == 'c') {
                    served = 'O';   // the engine's own index serves the LIKE form, or none does, or the scan
                }
            }
        }
        const Dialect::LikeRange valueRange = d_.ValueFormRange();
        if (served == 'S' && valueRange.lowBefore.isEmpty()) served = 'O';
        if (!ai && !engineForm && served == 'O') continue;
        if (lStart < 0 || !rEnd) {
            Fail(out, 102, "Incorrect syntax near 'LIKE': this form of LIKE is not supported.");
            return false;
        }
        const size_t ls = static_cast<size_t>(lStart);
        const size_t before = t.size();
        const size_t after = escape ? escape + 1 : rEnd;   // the first token past the LIKE
        // The index condition goes before the LIKE, both in parentheses: "(index AND LIKE)".
        Tokens lookup;
        auto parameter = [&](uint8_t derive) {
            Token p = t[r];
            p.derive = derive;
            p.escape = escape ? t[escape].literal : -1;
            p.space = false;
            return p;
        };
        if (served == 'P' || served == 'S') {
            // The column itself (P) or its value form (S): <op> opening parameter closing AND
            const bool ofForm = served == 'S';
            auto bound = [&](const char* op, const QString& opening, uint8_t derive, const QString& closing) {
                Tokens valueForm = FormTokens(ofForm ? form.valueBefore : QString(), true);
                valueForm.insert(valueForm.end(), column.begin(), column.end());
                valueForm[valueForm.size() - column.size()].space = valueForm.size() == column.size();
                Tokens tail = FormTokens(ofForm ? form.valueAfter : QString(), false);
                valueForm.insert(valueForm.end(), tail.begin(), tail.end());
                lookup.insert(lookup.end(), valueForm.begin(), valueForm.end());
                lookup.push_back(OpTok(op, true));
                Tokens open = FormTokens(opening, true);
                lookup.insert(lookup.end(), open.begin(), open.end());
                Token p = parameter(derive);
                p.space = open.empty();
                lookup.push_back(p);
                Tokens close = FormTokens(closing, false);
                lookup.insert(lookup.end(), close.begin(), close.end());
                lookup.push_back(RawTok("AND"));
            };
            if (ofForm) {
                bound(">=", valueRange.lowBefore, kLikeStart, valueRange.lowAfter);
                bound("<", valueRange.highBefore, kLikeStart, valueRange.highAfter);
            } else {
                bound(">=", QString(), kLikeStart, QString());
                bound("<", QString(), kLikeEnd, QString());
            }
        } else if (served == 'C' && !d_.TrigramFilter(trigramIndex, rowRef).before.isEmpty()) {
            // (An engine whose planner finds the index by the LIKE itself names no filter.)
            const Dialect::Filter filter = d_.TrigramFilter(trigramIndex, rowRef);
            Tokens open = FormTokens(filter.before, false);
            lookup.insert(lookup.end(), open.begin(), open.end());
            lookup.push_back(parameter(kLikeTrigrams));
            Tokens close = FormTokens(filter.after, false);
            lookup.insert(lookup.end(), close.begin(), close.end());
            lookup.push_back(RawTok("AND"));
        }
        if (shortRuns && served == 'C' && !folded.isEmpty()) {
            // Their characters, held by the folded copy, beside the trigrams the LIKE looks up.
            Tokens filter = FoldedForm(t, d_.ShortRunsFilter(), parameter(kLikeShortRuns), ls, e, escape, folded);
            lookup.insert(lookup.end(), filter.begin(), filter.end());
            lookup.push_back(RawTok("AND"));
        }
        if (!lookup.empty()) {
            insert(after, {OpTok(")")});
            lookup.insert(lookup.begin(), OpTok("(", t[ls].space));
            lookup[1].space = false;
            t[ls].space = true;
        }
        const QString foldedForm = folded.isEmpty() ? QString() : d_.FoldedLike();
        if (!foldedForm.isEmpty()) {
            // The whole LIKE in the engine's form for the stored value form.
            Token pattern = t[r];
            pattern.space = false;
            Tokens like = FoldedForm(t, foldedForm, pattern, ls, e, escape, folded);
            if (walk) like = UnindexedForm(d_.UnindexedCondition(), like);   // the ordered walk, as chosen
            like.front().space = t[ls].space;
            t.erase(t.begin() + static_cast<long>(ls), t.begin() + static_cast<long>(after));
            insertAll(ls, like);
            if (!lookup.empty()) {
                const bool space = lookup.front().space;
                insertAll(ls, lookup);
                t[ls].space = space;
            }
            k = after + (t.size() - before) - 1;
            continue;
        }
        auto unaccent = [&](bool space) {
            Token f = RawTok(d_.Function("$UNACCENT"), space);
            f.date = true;   // a text result
            return f;
        };
        // Insert from the right so earlier positions stay valid.
        if (engineForm) {
            Token esc = escape ? t[escape] : RawTok("NULL", false);
            esc.space = false;
            t.erase(t.begin() + static_cast<long>(rEnd), t.begin() + static_cast<long>(after));
            Tokens tail = FormTokens(form.patternAfter, false);
            tail.insert(tail.end(), {OpTok(","), esc, OpTok(")")});
            insertAll(rEnd, tail);
        }
        if (ai) insert(rEnd, {OpTok(")")});
        // Opens a side at `at`: the engine's form, then the accent remover, then the side itself
        // with no blank before it.
        auto openSide = [&](size_t at, const QString& formText) {
            size_t head = 0;
            if (ai) { insert(at, {unaccent(t[at].space), OpTok("(")}); head += 2; }
            if (engineForm) {
                Tokens opening = FormTokens(formText, t[at].space);
                head += opening.size();
                insertAll(at, opening);
            }
            t[at + head].space = false;
        };
        openSide(r, form.patternBefore);
        if (engineForm) {
            t[k] = RawTok(negated ? form.notOp : form.op, true);
            if (negated) t.erase(t.begin() + static_cast<long>(k) - 1);
        }
        if (!folded.isEmpty()) {
            t[e] = TokenOf(Tok::Name, folded, t[e].space);
        } else {
            if (engineForm) insertAll(lEnd, FormTokens(form.valueAfter, false));
            if (ai) insert(lEnd, {OpTok(")")});
            if (ai || engineForm) openSide(ls, form.valueBefore);
        }
        if (!lookup.empty()) {
            const bool space = lookup.front().space;
            insertAll(ls, lookup);
            t[ls].space = space;
        }
        // Carry on after the pattern.
        k = after + (t.size() - before) - 1;
    }
    if (!unindexedOrder.empty()) WriteOrderUnindexed(t, unindexedOrder);
    return true;
}

// The tokens of a dialect's form on a column's stored folded copy (Dialect::FoldedLike and
// ShortRunsFilter): {F} the copy, in place of the column at t[from..to]; {P} the pattern token in
// the value form; {E} the ESCAPE literal at t[escape], NULL when 0.
Tokens Translator::FoldedForm(const Tokens& t, const QString& text, const Token& pattern, size_t from, size_t to,
                              size_t escape, const QString& folded) const {
    const Dialect::LikeForm form = d_.LikeRewrite();
    Token esc = escape ? t[escape] : RawTok("NULL", false);
    esc.space = false;
    Tokens column = Tokens(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to) + 1);
    column.back() = TokenOf(Tok::Name, folded, column.size() == 1 ? false : column.back().space);
    column.front().space = false;
    Tokens out;
    static const QRegularExpression placeholder("\\{([FPE])\\}");
    qsizetype at = 0;
    for (auto m = placeholder.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        const QString before = text.mid(at, found.capturedStart() - at);
        Tokens piece = FormTokens(before, false);
        for (Token& x : piece)   // a comma before a literal is one, as the later steps read it
            if (x.kind == Tok::Raw && x.text == ",") x = OpTok(",", x.space);
        out.insert(out.end(), piece.begin(), piece.end());
        const QChar which = found.captured(1)[0];
        Tokens value;
        if (which == 'F') {
            value = column;
        } else if (which == 'E') {
            value = {esc};
        } else {
            value = FormTokens(form.valueBefore, false);
            value.push_back(pattern);
            Tokens tail = FormTokens(form.valueAfter, false);
            value.insert(value.end(), tail.begin(), tail.end());
        }
        value.front().space = before.endsWith(' ');
        out.insert(out.end(), value.begin(), value.end());
        at = found.capturedEnd();
    }
    Tokens tail = FormTokens(text.mid(at), false);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// SELECT list FROM table WHERE condition ORDER BY items LIMIT n
//   -> SELECT list FROM table WHERE (keys) IN (SELECT keys FROM table WHERE condition
//                                              ORDER BY items LIMIT n) ORDER BY items LIMIT n
// The subquery's walk reads only what an index holds where it holds the keys, the ORDER BY's
// columns and the condition's (an index-only walk); the outer query reads the n rows by key and
// puts them in order again. The same rows, in the same order.
void Translator::KeysFirst(Tokens& t, const TableInfo& table) const {
    std::vector<const TableColumn*> keys;
    for (const TableColumn& c : table.columns)
        if (c.pk > 0) keys.push_back(&c);
    std::sort(keys.begin(), keys.end(), [](const TableColumn* a, const TableColumn* b) { return a->pk < b->pk; });
    if (keys.empty() || t.empty() || !t[0].Is("SELECT") || (t.size() > 1 && t[1].Is("DISTINCT"))) return;
    // The clauses of the outer SELECT; any other clause or a second table leaves the form alone.
    size_t from = 0, where = 0, order = 0;
    int depth = 0;
    for (size_t k = 1; k < t.size(); ++k) {
        if (t[k].IsOp("(")) { ++depth; continue; }
        if (t[k].IsOp(")")) { --depth; continue; }
        if (depth != 0) continue;
        if (t[k].Is("FROM") && !from) from = k;
        else if (t[k].Is("WHERE") && from && !where) where = k;
        else if (t[k].Is("ORDER") && k + 1 < t.size() && t[k + 1].Is("BY") && where && !order) order = k;
        else if (t[k].Is("JOIN") || t[k].Is("GROUP") || t[k].Is("HAVING") || t[k].Is("UNION") || t[k].Is("EXCEPT") ||
                 t[k].Is("INTERSECT") || t[k].Is("FOR") || t[k].Is("OFFSET") || (from && !where && t[k].IsOp(",")))
            return;
    }
    const size_t limit = t.size() - 1;
    if (!from || !where || !order || order >= limit || t[limit].kind != Tok::Raw || !t[limit].text.startsWith("LIMIT ")) return;
    if (where - from < 2 || where - from > 4) return;   // the table, with its alias
    // An ORDER BY by position or by a name of the select list would order the keys otherwise.
    QSet<QString> aliases;
    for (size_t k = 1; k + 1 < from; ++k)
        if (t[k].Is("AS") && t[k + 1].IsNameLike()) aliases.insert(t[k + 1].text.toUpper());
    for (size_t k = order + 2; k < limit; ++k)
        if (t[k].kind == Tok::Number || (t[k].IsNameLike() && aliases.contains(t[k].text.toUpper()))) return;
    QString keyList;
    for (const TableColumn* c : keys) keyList += (keyList.isEmpty() ? "" : ", ") + d_.QuoteName(c->name);
    const Tokens source(t.begin() + static_cast<long>(from) + 1, t.begin() + static_cast<long>(where));
    const Tokens condition(t.begin() + static_cast<long>(where) + 1, t.begin() + static_cast<long>(order));
    const Tokens ordered(t.begin() + static_cast<long>(order), t.end());
    Tokens inner;
    inner.push_back(RawTok(keys.size() == 1 ? keyList : "(" + keyList + ")"));
    inner.push_back(RawTok("IN"));
    inner.push_back(OpTok("(", true));
    inner.push_back(RawTok("SELECT " + keyList + " FROM", false));
    inner.insert(inner.end(), source.begin(), source.end());
    inner.push_back(RawTok("WHERE"));
    inner.insert(inner.end(), condition.begin(), condition.end());
    inner.insert(inner.end(), ordered.begin(), ordered.end());
    inner.push_back(OpTok(")", false));
    t.erase(t.begin() + static_cast<long>(where) + 1, t.begin() + static_cast<long>(order));
    t.insert(t.begin() + static_cast<long>(where) + 1, inner.begin(), inner.end());
}

// The tokens of a dialect's unindexed form of an expression (Dialect::UnindexedOrder and
// UnindexedCondition); the expression itself where the dialect has none.
Tokens Translator::UnindexedForm(const QString& form, const Tokens& expression) {
    const qsizetype at = form.indexOf("{F}");
    if (at < 0 || expression.empty()) return expression;
    Tokens out = FormTokens(form.left(at), false);
    out.insert(out.end(), expression.begin(), expression.end());
    out[out.size() - expression.size()].space = form.left(at).endsWith(' ');
    Tokens tail = FormTokens(form.mid(at + 3), false);
    out.insert(out.end(), tail.begin(), tail.end());
    out.front().space = expression.front().space;
    return out;
}

// The statement's first ORDER BY item, the column given, in the unindexed form; not where the
// ORDER BY may name a result column instead (an alias of that name, or a UNION's), whose order an
// expression would not take.
void Translator::WriteOrderUnindexed(Tokens& t, const Tokens& column) const {
    int depth = 0;
    for (size_t j = 0; j + 1 < t.size(); ++j) {
        if (t[j].IsOp("(")) ++depth;
        else if (t[j].IsOp(")")) --depth;
        else if (depth == 0 && (t[j].Is("UNION") || t[j].Is("INTERSECT") || t[j].Is("EXCEPT"))) return;
        else if (depth == 0 && t[j].Is("AS") && t[j + 1].text.compare(column.back().text, Qt::CaseInsensitive) == 0) return;
        else if (depth == 0 && t[j].Is("ORDER") && t[j + 1].Is("BY")) {
            const size_t s = j + 2;
            if (s + column.size() > t.size()) return;
            for (size_t c = 0; c < column.size(); ++c)
                if (t[s + c].kind != column[c].kind || t[s + c].text.compare(column[c].text, Qt::CaseInsensitive) != 0) return;
            Tokens item(t.begin() + static_cast<long>(s), t.begin() + static_cast<long>(s + column.size()));
            Tokens form = UnindexedForm(d_.UnindexedOrder(), item);
            form.front().space = t[s].space;
            t.erase(t.begin() + static_cast<long>(s), t.begin() + static_cast<long>(s + column.size()));
            t.insert(t.begin() + static_cast<long>(s), form.begin(), form.end());
            return;
        }
    }
}

}  // namespace ado::sql
