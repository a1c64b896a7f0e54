// The statement splitter: a walk over the tokens that knows which words begin a statement and the
// few places where such a word continues the current one (INSERT … SELECT, UNION SELECT,
// CREATE VIEW … AS SELECT, CREATE TRIGGER … AS, UPDATE … SET, ON DELETE, ALTER TABLE … DROP, CASE … ELSE … END).
#include "SqlBatch.h"

namespace ado::sql {

namespace {
// Turns a token list into statement trees and gives each statement a key under which equal texts
// can share a translation. All() skips separators and calls One(), which guards the nesting depth
// and passes on to OneAt(), where the first word picks a reader. Plain statements end where
// EndOf() says, while blocks, IFs and triggers call One() again for what they hold. The readers
// share the cursor i_ and leave it just after what they took. Syntax errors become Invalid
// statements in the result; only too deep nesting replaces the whole result. AssignKey() runs
// last, over the finished trees.
const char* kStarts[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "IF", "ELSE", "BEGIN", "COMMIT", "ROLLBACK",
                         "SAVE", "EXEC", "EXECUTE", "CREATE", "ALTER", "DROP", "TRUNCATE", "SET", "DECLARE",
                         "PRINT", "GRANT", "REVOKE", "USE", "GO", "WHILE", "RETURN", "END"};

// Only tokens of kind Word count, so a string whose text is SELECT never ends a statement.
bool IsStartWord(const Token& t) {
    if (t.kind != Tok::Word) return false;
    for (const char* w : kStarts) if (t.Is(w)) return true;
    return false;
}

QString Near(const Token& t) {
    return QString("Incorrect syntax near '%1'.").arg(t.kind == Tok::String ? QuoteLiteral(t.text) : t.text);
}

class Splitter {
public:
    explicit Splitter(const Tokens& t) : t_(t) {}

    std::vector<Statement> All() {
        std::vector<Statement> out;
        while (SkipSeparators(), i_ < t_.size()) out.push_back(One());
        if (tooDeep_) {
            // The server reads the whole batch first: none of it runs.
            Statement bad;
            bad.kind = StmtKind::Invalid;
            bad.errorNative = kNestedTooDeeply;
            bad.errorText = kNestedTooDeeplyText;
            out.assign(1, bad);
        }
        return out;
    }

private:
    // Held by reference: the token list must outlive the splitter. Statements copy the tokens they
    // take.
    const Tokens& t_;
    size_t i_ = 0;
    int depth_ = 0;   // blocks and IFs open
    bool tooDeep_ = false;

    void SkipSeparators() {
        while (i_ < t_.size() && (t_[i_].IsOp(";") || t_[i_].Is("GO"))) ++i_;
    }

    // Finds where a statement that began at `from` ends.
    size_t EndOf(size_t from, StmtKind kind) {
        // ELSE and END are start words too, so caseDepth tells those of a CASE from those of an IF
        // or block. In SELECT CASE WHEN a = 1 THEN 2 ELSE 3 END FROM t, CASE raises it to 1, ELSE
        // is passed over and END brings it back to 0; a further END would end the statement.
        int depth = 0, caseDepth = 0;
        bool insertSource = false, updateSet = false;
        // Starting one past `from` means a statement takes at least its first token, so the
        // callers' loops advance, and t_[j - 1] below exists.
        for (size_t j = from + 1; j < t_.size(); ++j) {
            const Token& tk = t_[j];
            if (tk.IsOp("(")) { ++depth; continue; }
            if (tk.IsOp(")")) { if (depth > 0) --depth; continue; }
            // Subqueries stay with their statement: in IF EXISTS (SELECT 1 FROM t) the SELECT is
            // never tested as a start word.
            if (depth > 0) continue;
            if (tk.IsOp(";")) return j;
            if (tk.kind != Tok::Word) continue;
            if (tk.Is("CASE")) { ++caseDepth; continue; }
            if (tk.Is("END") && caseDepth > 0) { --caseDepth; continue; }
            if (tk.Is("ELSE") && caseDepth > 0) continue;
            if (kind == StmtKind::Insert && (tk.Is("VALUES") || tk.Is("DEFAULT"))) { insertSource = true; continue; }
            if (!IsStartWord(tk)) continue;
            const Token& prev = t_[j - 1];
            if (tk.Is("SELECT")) {
                if (prev.Is("UNION") || prev.Is("ALL") || prev.Is("EXCEPT") || prev.Is("INTERSECT")) continue;
                // An INSERT has one source. In INSERT INTO t SELECT a FROM u SELECT 1 the first
                // SELECT sets insertSource and goes on, the second ends the statement; after
                // VALUES the very first SELECT ends it.
                if (kind == StmtKind::Insert && !insertSource) { insertSource = true; continue; }
                if (kind == StmtKind::CreateView && prev.Is("AS")) continue;
            }
            if (tk.Is("EXEC") || tk.Is("EXECUTE")) {
                if (kind == StmtKind::Insert && !insertSource) { insertSource = true; continue; }
            }
            if ((tk.Is("DELETE") || tk.Is("UPDATE")) && prev.Is("ON")) continue;
            if (tk.Is("SET")) {
                // Only the first SET belongs to the UPDATE; in UPDATE t SET a = 1 SET NOCOUNT ON
                // the second one starts a new statement.
                if (kind == StmtKind::Update && !updateSet) { updateSet = true; continue; }
                // The SET of ON DELETE SET NULL, when the constraint stands outside parentheses.
                if ((prev.Is("DELETE") || prev.Is("UPDATE")) && j >= 2 && t_[j - 2].Is("ON")) continue;
            }
            // ALTER TABLE t DROP COLUMN / ALTER COLUMN / DROP CONSTRAINT go on; another ALTER or
            // DROP starts the next statement, as on the server.
            if (kind == StmtKind::Alter && (tk.Is("DROP") || tk.Is("ALTER")) && j + 1 < t_.size() &&
                (t_[j + 1].Is("COLUMN") || t_[j + 1].Is("CONSTRAINT")))
                continue;
            // DROP TABLE IF EXISTS t: this IF is part of the DROP and opens no condition.
            if (tk.Is("IF") && (prev.Is("TABLE") || prev.Is("VIEW") || prev.Is("INDEX"))) continue;
            return j;
        }
        return t_.size();
    }

    Statement Simple(StmtKind kind) {
        size_t end = EndOf(i_, kind);
        Statement s;
        s.kind = kind;
        s.tokens.assign(t_.begin() + static_cast<long>(i_), t_.begin() + static_cast<long>(end));
        i_ = end;
        return s;
    }

    // Swallows the tokens up to the next statement word, so the rest of a bad statement is not
    // read as more errors. `at` is the token the message names, not always the first one.
    Statement Invalid(const Token& at) {
        Statement s = Simple(StmtKind::Invalid);
        s.errorNative = 102;
        s.errorText = Near(at);
        return s;
    }

    Statement One() {
        // depth_ counts every statement being read, a trigger's body included, which bounds the
        // recursion. At the limit the cursor jumps to the end so that all the open loops finish,
        // and All() then drops what they built.
        if (depth_ >= kMaxNesting || tooDeep_) {
            tooDeep_ = true;
            i_ = t_.size();
            return Statement{};
        }
        ++depth_;
        Statement s = OneAt();
        --depth_;
        return s;
    }

    Statement OneAt() {
        const Token& first = t_[i_];
        if (first.kind != Tok::Word) return Invalid(first);
        if (first.Is("SELECT")) return Simple(StmtKind::Select);
        if (first.Is("INSERT")) return Simple(StmtKind::Insert);
        if (first.Is("UPDATE")) return Simple(StmtKind::Update);
        if (first.Is("DELETE")) return Simple(StmtKind::Delete);
        if (first.Is("ALTER")) return Simple(StmtKind::Alter);
        if (first.Is("DROP")) return Simple(StmtKind::Drop);
        if (first.Is("TRUNCATE")) return Simple(StmtKind::Truncate);
        if (first.Is("SET")) return Simple(StmtKind::Set);
        if (first.Is("EXEC") || first.Is("EXECUTE")) return Simple(StmtKind::Exec);
        if (first.Is("CREATE")) {
            size_t k = i_ + 1;
            // Steps over the qualifiers to the object's kind: in CREATE UNIQUE CLUSTERED INDEX, k
            // goes from UNIQUE to INDEX.
            while (k < t_.size() && (t_[k].Is("UNIQUE") || t_[k].Is("CLUSTERED") || t_[k].Is("NONCLUSTERED") ||
                                     t_[k].Is("FULLTEXT")))
                ++k;
            if (k < t_.size() && t_[k].Is("TABLE")) return Simple(StmtKind::CreateTable);
            if (k < t_.size() && t_[k].Is("INDEX")) return Simple(StmtKind::CreateIndex);
            if (k < t_.size() && t_[k].Is("VIEW")) return Simple(StmtKind::CreateView);
            if (k < t_.size() && t_[k].Is("TRIGGER")) return Trigger();
            return Invalid(k < t_.size() ? t_[k] : first);
        }
        if (first.Is("COMMIT") || first.Is("ROLLBACK")) return Transaction(first.Is("COMMIT") ? StmtKind::Commit : StmtKind::Rollback);
        if (first.Is("BEGIN")) {
            // BEGIN opens both a transaction and a block; only the word after it tells which.
            if (i_ + 1 < t_.size() && (t_[i_ + 1].Is("TRAN") || t_[i_ + 1].Is("TRANSACTION") || t_[i_ + 1].Is("DISTRIBUTED")))
                return Transaction(StmtKind::Begin);
            return Block();
        }
        if (first.Is("IF")) return If();
        // Start words without a reader, such as PRINT or DECLARE, end the statement before them
        // and become Invalid here, as does a stray END or ELSE.
        return Invalid(first);
    }

    // BEGIN TRAN[SACTION] [name], COMMIT [TRAN[SACTION]|WORK] [name], ROLLBACK … likewise.
    Statement Transaction(StmtKind kind) {
        Statement s;
        s.kind = kind;
        size_t start = i_++;
        if (i_ < t_.size() && t_[i_].Is("DISTRIBUTED")) ++i_;
        if (i_ < t_.size() && (t_[i_].Is("TRAN") || t_[i_].Is("TRANSACTION") || t_[i_].Is("WORK"))) ++i_;
        // The name is optional and nothing marks its absence, so a start word is left for the next
        // statement: COMMIT SELECT 1 is two statements.
        if (i_ < t_.size() && t_[i_].IsNameLike() && !IsStartWord(t_[i_])) {
            if (kind == StmtKind::Rollback) {   // rolling back to a save point is not supported
                s.kind = StmtKind::Invalid;
                s.errorNative = 102;
                s.errorText = Near(t_[i_]);
            }
            ++i_;
        }
        s.tokens.assign(t_.begin() + static_cast<long>(start), t_.begin() + static_cast<long>(i_));
        return s;
    }

    // CREATE TRIGGER … AS and its body: one statement or a BEGIN … END block, split again by
    // the translator.
    Statement Trigger() {
        // Looks for AS directly instead of using EndOf(), because the header's own INSERT, UPDATE
        // or DELETE would end the statement there.
        const size_t start = i_;
        size_t as = i_;
        while (as < t_.size() && !t_[as].Is("AS")) ++as;
        // t_[i_ + 1] exists, since OneAt() came here after finding TRIGGER beyond the CREATE.
        if (as + 1 >= t_.size()) return Invalid(t_[i_ + 1]);
        i_ = as + 1;
        const Statement body = One();
        Statement s;
        if (body.kind == StmtKind::Invalid) return body;
        s.kind = StmtKind::CreateTrigger;
        s.tokens.assign(t_.begin() + static_cast<long>(start), t_.begin() + static_cast<long>(i_));
        return s;
    }

    Statement Block() {
        Statement s;
        s.kind = StmtKind::Block;
        ++i_;
        while (SkipSeparators(), i_ < t_.size() && !t_[i_].Is("END")) s.children.push_back(One());
        // The tokens ran out before END: the children read so far are dropped and the whole block
        // becomes one error.
        if (i_ >= t_.size()) {
            Statement bad;
            bad.kind = StmtKind::Invalid;
            bad.errorNative = 102;
            bad.errorText = "Incorrect syntax near 'BEGIN'.";
            return bad;
        }
        ++i_;   // END
        return s;
    }

    Statement If() {
        Statement s;
        s.kind = StmtKind::If;
        size_t condStart = ++i_;
        // EndOf() begins looking one token after its argument, so it gets the position of the IF
        // itself and the condition's first word is tested too.
        size_t condEnd = EndOf(condStart == 0 ? 0 : condStart - 1, StmtKind::If);
        // The condition runs up to the first top-level statement word.
        s.tokens.assign(t_.begin() + static_cast<long>(condStart), t_.begin() + static_cast<long>(condEnd));
        i_ = condEnd;
        SkipSeparators();
        // An IF needs a condition and a statement after it; ELSE or END cannot be that statement.
        if (s.tokens.empty() || i_ >= t_.size() || t_[i_].Is("ELSE") || t_[i_].Is("END")) {
            Statement bad;
            bad.kind = StmtKind::Invalid;
            bad.errorNative = 102;
            bad.errorText = i_ < t_.size() ? Near(t_[i_]) : QString("Incorrect syntax near 'IF'.");
            if (i_ < t_.size()) ++i_;
            return bad;
        }
        // A nested IF reads its own ELSE inside this call, so an ELSE goes to the nearest IF.
        s.children.push_back(One());
        // ELSE may follow a ";". Without an ELSE the cursor goes back before the separators, which
        // keeps them out of a trigger's tokens, as those run up to i_.
        size_t save = i_;
        SkipSeparators();
        if (i_ < t_.size() && t_[i_].Is("ELSE")) {
            ++i_;
            SkipSeparators();
            if (i_ >= t_.size()) {
                Statement bad;
                bad.kind = StmtKind::Invalid;
                bad.errorNative = 102;
                bad.errorText = "Incorrect syntax near 'ELSE'.";
                // The IF itself stays valid; the error sits in its else branch.
                s.children.push_back(bad);
            } else {
                s.children.push_back(One());
            }
        } else {
            i_ = save;
        }
        return s;
    }
};
}  // namespace

namespace {
// Builds the key from the statement's kind and its tokens, with literals reduced to their type.
// SELECT 5 and SELECT 7 get the same key, SELECT 5.0 another. An IF's key covers its condition
// alone, and children get their own. Meant to run once per statement, since literalCount is added
// to and not reset.
void AssignKey(Statement& s) {
    QString key;
    key.reserve(static_cast<int>(s.tokens.size()) * 6);
    key += QChar('A' + static_cast<int>(s.kind));
    s.literalBase = -1;
    for (const Token& t : s.tokens) {
        // The kind's character also separates the tokens, so "ab" "c" and "a" "bc" do not give the
        // same key.
        key += QChar(0x10 + static_cast<int>(t.kind));
        if (t.literal >= 0) {
            if (s.literalBase < 0) s.literalBase = t.literal;
            ++s.literalCount;
            // Integers and decimals stay apart (a comparison converts text to one or the other).
            // A marker's value is typed by its kind.
            if (t.marker) key.append(QChar(4)).append(QChar(t.marker));
            else if (t.kind == Tok::Number) key += t.text.contains('.') || t.text.contains('e', Qt::CaseInsensitive) ? 'd' : 'i';
            continue;
        }
        key += t.text;
    }
    // -1 only meant that no literal was seen yet; a statement without any reports 0.
    if (s.literalBase < 0) s.literalBase = 0;
    s.key = std::move(key);
    for (auto& c : s.children) AssignKey(c);
}
}  // namespace

std::vector<Statement> SplitBatch(const Tokens& tokens) {
    std::vector<Statement> out = Splitter(tokens).All();
    for (auto& s : out) AssignKey(s);
    return out;
}

}  // namespace ado::sql
