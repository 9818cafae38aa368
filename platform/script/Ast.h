#pragma once
// The parsed script: expressions, statements and procedures. Names keep the script's
// spelling for messages and a case-folded key for lookups.
#include "platform/script/Coerce.h"

#include <memory>
#include <vector>

namespace script {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

enum class ExprKind {
    Literal,
    Name,   // name
    Member, // object.name
    Call,   // callee(args): a call, an array index or an object's default member
    Binary,
    Compare,
    Is,
    Negate,
    Not,
    Omitted, // an argument left out: f(, x)
    New,     // New ClassName: refused when run, as every object creation is
};

struct Expr {
    ExprKind kind = ExprKind::Literal;
    std::int32_t line = 0;
    Value literal;
    Text name;
    Text key;
    BinaryOp binaryOp = BinaryOp::Add;
    CompareOp compareOp = CompareOp::Eq;
    ExprPtr left;  // operand; the object of a member; the callee of a call
    ExprPtr right; // second operand
    std::vector<ExprPtr> args;
    // Written in parentheses of its own: `Foo (x)` passes x by value.
    bool parenthesized = false;

    // The script's text of a name or member chain, for messages ("match.Profile").
    Text display() const;
};

enum class StmtKind {
    Assign, // target = value
    Set,    // Set target = value
    Call,   // a procedure or method called as a statement
    Dim,    // declarations (with array bounds)
    ReDim,
    Const,
    If,
    For,
    ForEach,
    Do,
    Select,
    Exit,
    OnErrorResumeNext,
    OnErrorGoto0,
};

enum class ExitKind { Sub, Function, For, Do };
enum class LoopTest { None, PreWhile, PreUntil, PostWhile, PostUntil };

struct Declaration {
    Text name;
    Text key;
    bool isArray = false;
    std::vector<ExprPtr> bounds; // upper bounds; empty for a dynamic array
    ExprPtr value;               // Const
};

struct CaseClause {
    std::vector<ExprPtr> values; // empty for Case Else
    Block body;
};

struct IfArm {
    ExprPtr condition; // null for Else
    Block body;
};

struct Stmt {
    StmtKind kind = StmtKind::Call;
    std::int32_t line = 0;
    ExprPtr target; // Assign, Set, Call; the loop variable of For
    ExprPtr value;  // Assign, Set; the start of For; the collection of For Each; the Select subject
    ExprPtr limit;  // For: To
    ExprPtr step;   // For: Step; Do: the condition
    LoopTest test = LoopTest::None;
    ExitKind exit = ExitKind::Sub;
    bool preserve = false; // ReDim Preserve
    std::vector<Declaration> declarations;
    std::vector<IfArm> arms;
    std::vector<CaseClause> cases;
    Block body;
};

struct Parameter {
    Text name;
    Text key;
    bool byRef = true; // the language passes by reference unless told ByVal
};

struct Procedure {
    Text name;
    Text key;
    bool isFunction = false;
    std::int32_t line = 0;
    std::vector<Parameter> params;
    // Variables its Dim statements declare without a size (key, is a dynamic array):
    // they exist from the start of the call, wherever the Dim stands.
    std::vector<std::pair<Text, bool>> declared;
    Block body;
};

struct Program {
    // The script's text and what was parsed from it, counted against the meter of the run
    // that added them for as long as the program is held: a script is the server's to size.
    MeterCharge held;
    bool optionExplicit = false;
    std::vector<std::shared_ptr<const Procedure>> procedures;
    Block statements; // module-level code, run when the code is added
};

} // namespace script
