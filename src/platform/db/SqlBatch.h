// Splits a batch of SQL Server text into statements. Statements follow each other separated only
// by blanks (or ";"), so a statement ends where the next statement's first word stands at the top
// level; IF … [ELSE …] and BEGIN … END blocks become small trees.
#pragma once
#include "SqlTokenizer.h"
#include <vector>

namespace ado::sql {

// Literals a statement binds as values at most (the engines take some thousands); a statement of
// more is translated with its values written in, afresh each time.
constexpr int kMaxBoundLiterals = 1000;

enum class StmtKind {
    Select, Insert, Update, Delete, CreateTable, CreateIndex, CreateView, CreateTrigger, Alter, Drop, Truncate,
    Begin, Commit, Rollback, Exec, Set, If, Block, Invalid
};

struct Statement {
    StmtKind kind = StmtKind::Invalid;
    Tokens tokens;                     // the statement's tokens; for IF the condition alone
    std::vector<Statement> children;   // IF: then [, else]; block: its statements
    long errorNative = 0;              // Invalid: the error it reports when reached
    QString errorText;
    QString key;                       // the tokens without literal values: equal keys translate alike
    int literalBase = 0;               // index of the statement's first literal in the batch
    int literalCount = 0;              // how many literal values it holds
};

// Splits a batch; every statement (children too) gets its key and literal base.
std::vector<Statement> SplitBatch(const Tokens& tokens);

}  // namespace ado::sql
