/*
 * Turns script text into a Program tree by recursive descent. parse() charges the source to the
 * memory meter, tokenizes it and hands both tokens and charge to a Parser, whose run() reads
 * procedures and statements until the End token. Statement methods call block() for nested bodies
 * and expression() for values, and the expression methods call each other from the loosest
 * operator down to a name or literal. They share one cursor, the memory charge, and counters for
 * nesting, operator chains and enclosing loops. Errors leave as a ScriptException placed at the
 * current token, and parse() marks it as a compile error.
 */
#include "platform/script/Parser.h"

#include "platform/script/Lexer.h"
#include "platform/script/ScriptError.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace script {

// Rebuilds the dotted name an error can quote. Arguments are dropped, so `a.b(1).c` gives `a.b.c`,
// and an expression that is no name, member or call gives an empty text.
Text Expr::display() const
{
    switch (kind) {
    case ExprKind::Name: return name;
    case ExprKind::Member: return (left ? left->display() : Text()) + u"." + name;
    case ExprKind::Call: return left ? left->display() : Text();
    default: return Text();
    }
}

namespace {

// Words that cannot name a variable or procedure.
constexpr std::array<std::u16string_view, 46> kReserved{
    u"and",   u"byref",   u"byval",    u"call",   u"case",    u"class", u"const", u"dim",
    u"do",    u"each",    u"else",     u"elseif", u"empty",   u"end",   u"eqv",   u"exit",
    u"false", u"for",     u"function", u"if",     u"imp",     u"in",    u"is",    u"loop",
    u"mod",   u"new",     u"next",     u"not",    u"nothing", u"null",  u"on",    u"option",
    u"or",    u"private", u"public",   u"redim",  u"select",  u"set",   u"sub",   u"then",
    u"to",    u"true",    u"until",    u"wend",   u"while",   u"with"};

// Needs the folded key, since the words are held in lower case and compared exactly.
bool isReserved(const Text& key)
{
    for (const auto word : kReserved)
        if (word == key) return true;
    return key == u"xor" || key == u"let";
}

// What a part of the program holds beside its own record: its place in the list that holds
// it, and the smaller records (declarations, If arms, Case clauses) counted alike.
constexpr std::size_t kSlot = 2 * sizeof(void*);

// One parser reads one token list once: run() moves the memory charge out at the end. The list
// must not be empty and must end with an End token, because the loops stop on that token and the
// cursor never moves past the last entry.
class Parser {
public:
    Parser(std::vector<Token> tokens, MeterCharge held)
        : t_(std::move(tokens)), held_(std::move(held))
    {
    }

    Program run()
    {
        Program program;
        skipSeparators();
        // Option Explicit is recognised only here, ahead of everything but separators. Later on,
        // `Option` reaches statement() as a reserved word and raises 1024.
        if (isWord(u"option")) {
            next();
            expectWord(u"explicit", u"'Explicit'");
            program.optionExplicit = true;
            endStatement();
        }
        for (;;) {
            skipSeparators();
            if (peek().kind == TokenKind::End) break;
            if (isWord(u"public") || isWord(u"private")) {
                // Looks one token past Public or Private: before Sub or Function the word is
                // skipped, otherwise it stays for statement() to read as a declaration. The index
                // relies on the End token standing behind any word.
                const Token& after = t_[pos_ + 1];
                if (after.kind == TokenKind::Name &&
                    (after.key == u"sub" || after.key == u"function")) {
                    next();
                }
            }
            if (isWord(u"sub") || isWord(u"function")) {
                // No endStatement() is needed after this, since procedure() checks what follows
                // its own End line.
                program.procedures.push_back(procedure());
                continue;
            }
            program.statements.push_back(statement());
            endStatement();
        }
        // The charge moves into the program so that the memory stays counted for as long as the
        // program keeps it.
        program.held = std::move(held_);
        return program;
    }

private:
    // --- tokens -------------------------------------------------------------------------

    const Token& peek(std::size_t ahead = 0) const
    {
        // Looking past the end yields the last token again, so lookahead needs no bounds check by
        // its callers.
        const std::size_t i = pos_ + ahead;
        return i < t_.size() ? t_[i] : t_.back();
    }
    // Returns the token that was passed over. The reference stays valid because the token list
    // isn't changed after construction, which lets callers hold a token while they read on. On the
    // last token the cursor stays put and nothing is charged.
    const Token& next()
    {
        const Token& t = peek();
        if (pos_ < t_.size() - 1) {
            ++pos_;
            // Its text may be copied into the program, as a name and its folded key.
            counted(kSlot + 2 * (t.text.size() + t.key.size()) * sizeof(char16_t));
        }
        return t;
    }

    // What the program holds grows by `bytes`; a program that would pass the meter's bound
    // is refused as it is read, before it takes the memory.
    void counted(std::size_t bytes)
    {
        // The charge grows before the test, so callers must count first and allocate afterwards.
        held_.grow(bytes);
        if (held_.overBound()) fail(err::OutOfMemory, errorMessage(err::OutOfMemory));
    }
    ExprPtr newExpr()
    {
        counted(sizeof(Expr) + kSlot);
        return std::make_unique<Expr>();
    }
    bool isWord(std::u16string_view key, std::size_t ahead = 0) const
    {
        // Comparing the folded key makes keywords match in any letter case; symbols are compared
        // by their text instead.
        const Token& t = peek(ahead);
        return t.kind == TokenKind::Name && t.key == key;
    }
    bool isSymbol(std::u16string_view text) const
    {
        return peek().kind == TokenKind::Symbol && peek().text == text;
    }
    bool acceptWord(std::u16string_view key)
    {
        if (!isWord(key)) return false;
        next();
        return true;
    }
    bool acceptSymbol(std::u16string_view text)
    {
        if (!isSymbol(text)) return false;
        next();
        return true;
    }

    [[noreturn]] void fail(std::int32_t number, std::u16string_view description) const
    {
        // The position is that of the current token, so a check that should point at the offending
        // token has to fail before next() moves on.
        throw ScriptException{number, Text(description), {}, false, peek().line,
                              true,   peek().column};
    }
    [[noreturn]] void expected(std::u16string_view what) const
    {
        // The same string picks the number and words the message, so `'Then'` with its quotes
        // gives 1017 and "Expected 'Then'".
        fail(numberFor(what), u"Expected " + Text(what));
    }
    static std::int32_t numberFor(std::u16string_view what)
    {
        constexpr std::array<std::pair<std::u16string_view, std::int32_t>, 15> kNumbers{{
            {u"'('", 1005},
            {u"')'", 1006},
            {u"identifier", 1010},
            {u"'='", 1011},
            {u"'If'", 1012},
            {u"'To'", 1013},
            {u"'Then'", 1017},
            {u"'Wend'", 1018},
            {u"'Loop'", 1019},
            {u"'Next'", 1020},
            {u"'Case'", 1021},
            {u"expression", 1023},
            {u"statement", 1024},
            {u"end of statement", 1025},
            {u"'In'", 1046},
        }};
        // The match is exact, quotes included. A text that isn't in the table falls through to
        // 1014, so a new expected() text needs a row here unless that number suits it.
        for (const auto& [text, number] : kNumbers)
            if (text == what) return number;
        return 1014; // Expected 'End ...'
    }

    void expectWord(std::u16string_view key, std::u16string_view shown)
    {
        if (!acceptWord(key)) expected(shown);
    }
    void expectSymbol(std::u16string_view text)
    {
        if (!acceptSymbol(text)) expected(u"'" + Text(text) + u"'");
    }

    bool atStatementEnd() const
    {
        // Nothing is consumed. Within a one-line If, `Else` ends a statement too; without that,
        // `If c Then Foo Else Bar` would take Else as the first argument of Foo.
        const TokenKind k = peek().kind;
        return k == TokenKind::Newline || k == TokenKind::Colon || k == TokenKind::End ||
               (inlineIf_ > 0 && isWord(u"else"));
    }
    void endStatement()
    {
        // Only checks: the separator itself is left for skipSeparators() or inlineStatements() to
        // consume.
        if (!atStatementEnd()) expected(u"end of statement");
    }
    void skipSeparators()
    {
        while (peek().kind == TokenKind::Newline || peek().kind == TokenKind::Colon)
            next();
    }

    Text identifier()
    {
        // Words such as `step`, `preserve`, `error` and `explicit` aren't reserved, so they pass
        // here as names and act as keywords only where a statement looks for them. The check comes
        // before next() so that the error points at the bad token.
        const Token& t = peek();
        if (t.kind != TokenKind::Name || isReserved(t.key)) expected(u"identifier");
        next();
        return t.text;
    }

    // Counts one operator applied to the result of another, until the statement or the
    // parenthesis it stands in ends.
    void chained()
    {
        // A chain like `a + b + c` is read by a loop, so Nest doesn't see it, yet each operator
        // puts the tree one level deeper, and destroying or walking that tree recurses through the
        // levels. This limit bounds that depth.
        if (++links_ > kMaxChainedOperators)
            fail(err::OutOfStackSpace, errorMessage(err::OutOfStackSpace));
    }

    // Keeps the operators counted inside it from counting after it.
    class Links {
    public:
        // The old count comes back in the destructor, also when an exception passes. In `a + b +
        // (c + d)` the parenthesis starts at 2, its own plus makes 3, and after it the count is 2
        // again.
        Links(Parser& p, int start) : p_(p), saved_(std::exchange(p.links_, start)) {}
        ~Links() { p_.links_ = saved_; }
        Links(const Links&) = delete;
        Links& operator=(const Links&) = delete;

    private:
        Parser& p_;
        int saved_;
    };

    // Counts nesting for the blocks and expressions it guards.
    class Nest {
    public:
        explicit Nest(Parser& p) : p_(p)
        {
            // One depth is shared by blocks and expressions, because both use the same call stack:
            // an expression inside ten nested blocks starts from their count.
            if (++p_.depth_ > kMaxNesting)
                p_.fail(err::OutOfStackSpace, errorMessage(err::OutOfStackSpace));
        }
        ~Nest() { --p_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Parser& p_;
    };

    // --- procedures and blocks ----------------------------------------------------------

    std::shared_ptr<const Procedure> procedure()
    {
        // Called from run() alone, as block() refuses a nested Sub or Function. That is why the
        // procedure state below can be set and cleared without saving earlier values.
        counted(sizeof(Procedure) + kSlot);
        auto proc = std::make_shared<Procedure>();
        proc->isFunction = next().key == u"function";
        proc->line = peek().line;
        proc->name = identifier();
        proc->key = foldName(proc->name);
        if (acceptSymbol(u"(")) {
            if (!isSymbol(u")")) {
                do {
                    Parameter p;
                    // ByRef is merely consumed, so a parameter with no keyword is treated the same
                    // as one marked ByRef.
                    if (acceptWord(u"byval"))
                        p.byRef = false;
                    else
                        acceptWord(u"byref");
                    p.name = identifier();
                    p.key = foldName(p.name);
                    // Empty parentheses after a parameter name are accepted and leave no trace in
                    // the parameter.
                    if (acceptSymbol(u"(")) expectSymbol(u")");
                    proc->params.push_back(std::move(p));
                } while (acceptSymbol(u","));
            }
            expectSymbol(u")");
        }
        endStatement();
        const std::u16string_view word = proc->isFunction ? u"function" : u"sub";
        const std::u16string_view shown = proc->isFunction ? u"'End Function'" : u"'End Sub'";
        inFunction_ = proc->isFunction;
        inProcedure_ = true;
        // dim() adds names through this pointer while the body is read. It points into `proc` and
        // is cleared below, so that a Dim at script level isn't recorded in a procedure.
        declared_ = &proc->declared;
        proc->body = block([&] { return isWord(u"end") && isWord(word, 1); }, shown);
        // The stop test only looks ahead, so the two words of `End Sub` or `End Function` are
        // consumed here.
        next();
        next();
        inProcedure_ = false;
        declared_ = nullptr;
        endStatement();
        return proc;
    }

    // Statements up to the one `stop` recognises; a missing end names `shown`.
    template <class Stop> Block block(Stop stop, std::u16string_view shown)
    {
        Nest nest(*this);
        Block body;
        for (;;) {
            // Separators go first, so blank lines and repeated colons are allowed before the
            // closing words as well as between statements.
            skipSeparators();
            if (peek().kind == TokenKind::End) expected(shown);
            // The closing words stay unread for the caller, which may have to tell several apart,
            // such as ElseIf, Else and End If. This test must precede the check on `end` below, or
            // a block's own end would be refused.
            if (stop()) return body;
            // An End, Sub or Function that closes something else means this block's end
            // is missing.
            if (isWord(u"end") || isWord(u"sub") || isWord(u"function")) expected(shown);
            body.push_back(statement());
            endStatement();
        }
    }

    // --- statements -----------------------------------------------------------------------

    StmtPtr make(StmtKind kind)
    {
        counted(sizeof(Stmt) + kSlot);
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        // The line is taken from the token now current, so a caller that wants the line of its
        // keyword makes the record before calling next().
        s->line = peek().line;
        return s;
    }

    StmtPtr statement()
    {
        // Each statement counts its operators from zero, and a statement nested in another's body
        // gives the outer count back when it ends.
        const Links fresh(*this, 0);
        const Token& t = peek();
        if (t.kind != TokenKind::Name) {
            if (t.kind == TokenKind::Symbol && t.text == u".") fail(1024, u"Expected statement");
            expected(u"statement");
        }
        const Text& k = t.key;
        // Inside a procedure, Public and Private aren't declarations; they fall through to the
        // reserved-word check and raise 1024.
        if (k == u"dim" || ((k == u"public" || k == u"private") && !inProcedure_)) return dim();
        if (k == u"redim") return redim();
        if (k == u"const") return constant();
        if (k == u"set") return assignment(true);
        if (k == u"let") {
            next();
            return assignment(false);
        }
        if (k == u"call") return callStatement();
        if (k == u"if") return ifStatement();
        if (k == u"for") return forStatement();
        if (k == u"do") return doStatement();
        if (k == u"while") return whileStatement();
        if (k == u"select") return selectStatement();
        if (k == u"exit") return exitStatement();
        if (k == u"on") return onError();
        // Catches reserved words that can't begin a statement, such as a stray `Loop` or `Wend`.
        // What remains starts with an ordinary name and is either an assignment or a call.
        if (isReserved(k)) expected(u"statement");
        return assignment(false);
    }

    StmtPtr dim()
    {
        auto s = make(StmtKind::Dim);
        next();
        do {
            Declaration d;
            d.name = identifier();
            d.key = foldName(d.name);
            if (acceptSymbol(u"(")) {
                d.isArray = true;
                if (!isSymbol(u")")) {
                    do
                        d.bounds.push_back(expression());
                    while (acceptSymbol(u","));
                }
                expectSymbol(u")");
            }
            // Only names without bounds are recorded: `Dim x, a(), b(3)` adds x as a plain
            // variable and a as an array, but not b. This must come before `d` is moved into the
            // statement.
            if (declared_ && d.bounds.empty()) declared_->emplace_back(d.key, d.isArray);
            s->declarations.push_back(std::move(d));
        } while (acceptSymbol(u","));
        return s;
    }

    StmtPtr redim()
    {
        auto s = make(StmtKind::ReDim);
        next();
        // `preserve` directly after ReDim is taken as the modifier, so an array of that name can't
        // be resized without it: `ReDim preserve(3)` fails with 1010 at the parenthesis.
        s->preserve = acceptWord(u"preserve");
        do {
            Declaration d;
            d.name = identifier();
            d.key = foldName(d.name);
            d.isArray = true;
            expectSymbol(u"(");
            // Unlike Dim, at least one bound is required; `ReDim a()` raises 1023 at the closing
            // parenthesis.
            do
                d.bounds.push_back(expression());
            while (acceptSymbol(u","));
            expectSymbol(u")");
            s->declarations.push_back(std::move(d));
        } while (acceptSymbol(u","));
        return s;
    }

    StmtPtr constant()
    {
        auto s = make(StmtKind::Const);
        next();
        do {
            Declaration d;
            d.name = identifier();
            d.key = foldName(d.name);
            expectSymbol(u"=");
            // The value is stored as an expression tree and isn't evaluated during parsing.
            d.value = expression();
            s->declarations.push_back(std::move(d));
        } while (acceptSymbol(u","));
        return s;
    }

    // [Set] target = value, or a call statement.
    StmtPtr assignment(bool isSet)
    {
        auto s = make(isSet ? StmtKind::Set : StmtKind::Assign);
        if (isSet) next();
        // The target is read by postfix(), not expression(), which would take the `=` as a
        // comparison. So `a = b = c` assigns to a the result of comparing b with c.
        ExprPtr target = postfix();
        if (acceptSymbol(u"=")) {
            s->target = std::move(target);
            s->value = expression();
            return s;
        }
        if (isSet) expected(u"'='");
        s->kind = StmtKind::Call;
        // `Foo (x)` without Call: the parentheses belong to the argument.
        if (target->kind == ExprKind::Call && target->args.size() == 1)
            target->args[0]->parenthesized = true;
        s->target = callArguments(std::move(target));
        return s;
    }

    // The arguments of a call statement written without parentheses: `Foo a, , b`.
    ExprPtr callArguments(ExprPtr target)
    {
        if (target->kind != ExprKind::Name && target->kind != ExprKind::Member &&
            target->kind != ExprKind::Call)
            expected(u"statement");
        // A call without arguments keeps its bare name or member as the target and gets no Call
        // node around it.
        if (atStatementEnd()) return target;
        auto call = newExpr();
        call->kind = ExprKind::Call;
        call->line = target->line;
        if (target->kind == ExprKind::Call && isSymbol(u",")) {
            // `Foo (a), b`: the parenthesised first argument was read as a call.
            if (target->args.size() != 1) expected(u"end of statement");
            call->left = std::move(target->left);
            call->args.push_back(std::move(target->args[0]));
        } else {
            call->left = std::move(target);
            call->args.push_back(argument());
        }
        // `Foo a, , b` ends up with three arguments: a, an Omitted node and b. Keeping the gap as
        // a node preserves the positions of the later arguments.
        while (acceptSymbol(u","))
            call->args.push_back(argument());
        endStatement();
        return call;
    }

    ExprPtr argument()
    {
        // A gap is recognised without consuming the token that ends it, so a trailing comma as in
        // `F(a,)` adds one Omitted argument.
        if (isSymbol(u",") || isSymbol(u")") || atStatementEnd()) {
            auto omitted = newExpr();
            omitted->kind = ExprKind::Omitted;
            omitted->line = peek().line;
            return omitted;
        }
        return expression();
    }

    StmtPtr callStatement()
    {
        auto s = make(StmtKind::Call);
        next();
        // With Call, arguments are taken only in parentheses, as part of the postfix chain. In
        // `Call Foo a` the `a` stays unread and the next endStatement() raises 1025.
        s->target = postfix();
        if (s->target->kind != ExprKind::Name && s->target->kind != ExprKind::Member &&
            s->target->kind != ExprKind::Call)
            expected(u"identifier");
        return s;
    }

    StmtPtr ifStatement()
    {
        auto s = make(StmtKind::If);
        next();
        IfArm first;
        first.condition = expression();
        expectWord(u"then", u"'Then'");
        // The token after Then picks the form: a line end starts a block If, and anything else,
        // even a colon, makes it a one-line If that needs no End If.
        if (peek().kind != TokenKind::Newline && peek().kind != TokenKind::End) {
            // One line: If c Then a : b Else d : e
            ++inlineIf_;
            first.body = inlineStatements();
            s->arms.push_back(std::move(first));
            // The innermost one-line If gets the Else: in `If a Then If b Then c Else d`, the If
            // on b consumes it before the outer one looks. An arm with no condition set is the
            // Else arm.
            if (acceptWord(u"else")) {
                IfArm otherwise;
                otherwise.body = inlineStatements();
                s->arms.push_back(std::move(otherwise));
            }
            --inlineIf_;
            return s;
        }
        const auto armEnd = [&] {
            return isWord(u"elseif") || isWord(u"else") || (isWord(u"end") && isWord(u"if", 1));
        };
        first.body = block(armEnd, u"'End If'");
        s->arms.push_back(std::move(first));
        while (acceptWord(u"elseif")) {
            IfArm arm;
            arm.condition = expression();
            expectWord(u"then", u"'Then'");
            arm.body = block(armEnd, u"'End If'");
            s->arms.push_back(std::move(arm));
        }
        if (acceptWord(u"else")) {
            IfArm otherwise;
            // After Else only End If closes the block, so a second Else or an ElseIf reaches
            // statement() as a reserved word and raises 1024.
            otherwise.body = block([&] { return isWord(u"end") && isWord(u"if", 1); }, u"'End If'");
            s->arms.push_back(std::move(otherwise));
        }
        // Each path to this point has stopped at `End If`, whose two words are consumed here.
        next();
        next();
        return s;
    }

    Block inlineStatements()
    {
        Nest nest(*this);
        Block body;
        for (;;) {
            while (acceptSymbolColon()) {
            }
            // This also allows an empty arm, as in `If c Then Else d`, which yields a first body
            // with no statements.
            if (atStatementEnd()) break;
            body.push_back(statement());
            // Only a colon continues the line. Whatever else follows is left to the caller, whose
            // endStatement() reports it if it doesn't belong there.
            if (peek().kind != TokenKind::Colon) break;
        }
        return body;
    }
    bool acceptSymbolColon()
    {
        // Colons have a token kind of their own, so acceptSymbol() would not match them.
        if (peek().kind != TokenKind::Colon) return false;
        next();
        return true;
    }

    StmtPtr forStatement()
    {
        next();
        if (acceptWord(u"each")) {
            auto s = make(StmtKind::ForEach);
            s->target = nameExpr();
            expectWord(u"in", u"'In'");
            s->value = expression();
            loopBody(*s);
            return s;
        }
        auto s = make(StmtKind::For);
        s->target = nameExpr();
        expectSymbol(u"=");
        s->value = expression();
        expectWord(u"to", u"'To'");
        s->limit = expression();
        // Without a Step clause `step` stays unset, which lets whoever runs the loop tell an
        // absent step from a written one.
        if (acceptWord(u"step")) s->step = expression();
        loopBody(*s);
        return s;
    }

    void loopBody(Stmt& s)
    {
        endStatement();
        // Counts enclosing For loops so that exitStatement() can accept Exit For; other block
        // kinds in between leave the count alone.
        ++forDepth_;
        s.body = block([&] { return isWord(u"next"); }, u"'Next'");
        --forDepth_;
        next();
        // A name after Next is read but not compared with the loop variable. The end test keeps
        // the Else of a one-line If from being taken for that name.
        if (peek().kind == TokenKind::Name && !atStatementEnd()) identifier();
    }

    ExprPtr nameExpr()
    {
        auto e = newExpr();
        e->kind = ExprKind::Name;
        e->line = peek().line;
        e->name = identifier();
        e->key = foldName(e->name);
        return e;
    }

    StmtPtr doStatement()
    {
        auto s = make(StmtKind::Do);
        next();
        if (acceptWord(u"while")) {
            s->test = LoopTest::PreWhile;
            // `step` holds the loop condition for a Do, and `test` tells its sense and whether it
            // stands before or after the body.
            s->step = expression();
        } else if (acceptWord(u"until")) {
            s->test = LoopTest::PreUntil;
            s->step = expression();
        }
        endStatement();
        ++doDepth_;
        s->body = block([&] { return isWord(u"loop"); }, u"'Loop'");
        --doDepth_;
        next();
        // Only one condition is read. In `Do While a ... Loop Until b` the `Until` stays unread
        // and raises 1025 at the next endStatement().
        if (s->test == LoopTest::None) {
            if (acceptWord(u"while")) {
                s->test = LoopTest::PostWhile;
                s->step = expression();
            } else if (acceptWord(u"until")) {
                s->test = LoopTest::PostUntil;
                s->step = expression();
            }
        }
        return s;
    }

    // While ... Wend runs as Do While ... Loop, but Exit Do does not leave it.
    StmtPtr whileStatement()
    {
        auto s = make(StmtKind::Do);
        next();
        s->test = LoopTest::PreWhile;
        s->step = expression();
        endStatement();
        // Zero hides any enclosing Do, so Exit Do written directly in a While body raises 1039. A
        // Do nested in the body counts up from zero and allows it again.
        const int saved = std::exchange(doDepth_, 0);
        s->body = block([&] { return isWord(u"wend"); }, u"'Wend'");
        doDepth_ = saved;
        next();
        return s;
    }

    StmtPtr selectStatement()
    {
        auto s = make(StmtKind::Select);
        next();
        expectWord(u"case", u"'Case'");
        s->value = expression();
        endStatement();
        skipSeparators();
        const auto clauseEnd = [&] {
            return isWord(u"case") || (isWord(u"end") && isWord(u"select", 1));
        };
        // The loop may run zero times: a Select with no clauses is accepted as long as End Select
        // follows.
        while (acceptWord(u"case")) {
            CaseClause clause;
            if (!acceptWord(u"else")) {
                do
                    clause.values.push_back(expression());
                while (acceptSymbol(u","));
            }
            clause.body = block(clauseEnd, u"'End Select'");
            // An empty value list is what marks Case Else, as the other form reads at least one
            // expression. It must be the last clause, so a further Case raises an error.
            const bool isElse = clause.values.empty();
            s->cases.push_back(std::move(clause));
            if (isElse && isWord(u"case")) expected(u"'End Select'");
        }
        if (!(isWord(u"end") && isWord(u"select", 1))) expected(u"'End Select'");
        next();
        next();
        return s;
    }

    StmtPtr exitStatement()
    {
        auto s = make(StmtKind::Exit);
        next();
        // Stays false when no known word follows Exit. Otherwise the word has to match what
        // encloses it: Exit Sub inside a Function fails just like Exit For outside a For.
        bool valid = false;
        if (acceptWord(u"sub")) {
            s->exit = ExitKind::Sub;
            valid = inProcedure_ && !inFunction_;
        } else if (acceptWord(u"function")) {
            s->exit = ExitKind::Function;
            valid = inProcedure_ && inFunction_;
        } else if (acceptWord(u"for")) {
            s->exit = ExitKind::For;
            valid = forDepth_ > 0;
        } else if (acceptWord(u"do")) {
            s->exit = ExitKind::Do;
            valid = doDepth_ > 0;
        }
        if (!valid) fail(1039, u"Invalid 'exit' statement");
        return s;
    }

    StmtPtr onError()
    {
        auto s = make(StmtKind::OnErrorResumeNext);
        next();
        expectWord(u"error", u"'Error'");
        if (acceptWord(u"resume")) {
            expectWord(u"next", u"'Next'");
            return s;
        }
        expectWord(u"goto", u"'GoTo'");
        // Only a literal 0 may follow GoTo. A number held as a Double is refused before toLong()
        // could turn it into 0.
        if (peek().kind != TokenKind::Number || peek().value.is(Value::Kind::Double) ||
            toLong(peek().value) != 0)
            fail(err::Syntax, errorMessage(err::Syntax));
        next();
        s->kind = StmtKind::OnErrorGoto0;
        return s;
    }

    // --- expressions ------------------------------------------------------------------------

    ExprPtr node(ExprKind kind, std::int32_t line)
    {
        auto e = newExpr();
        e->kind = kind;
        e->line = line;
        return e;
    }

    ExprPtr binaryNode(BinaryOp op, ExprPtr a, ExprPtr b)
    {
        // The line is read from `a` before it is moved away, and the node thus reports where its
        // left operand starts.
        auto e = node(ExprKind::Binary, a->line);
        e->binaryOp = op;
        e->left = std::move(a);
        e->right = std::move(b);
        return e;
    }

    ExprPtr expression()
    {
        Nest nest(*this);
        // Starting from the current count instead of zero makes operators inside parentheses add
        // to those around them, so splitting a long chain with parentheses can't evade the limit.
        const Links inner(*this, links_);
        return imp();
    }

    template <class Next>
    ExprPtr leftAssoc(Next operand,
                      std::initializer_list<std::pair<std::u16string_view, BinaryOp>> ops,
                      bool words)
    {
        // Each match wraps the tree so far as the left operand, so `8 - 3 - 2` is (8 - 3) - 2,
        // which is 3. Operators listed together share one level and are applied in written order.
        ExprPtr e = (this->*operand)();
        for (;;) {
            bool matched = false;
            for (const auto& [text, op] : ops) {
                if (words ? acceptWord(text) : acceptSymbol(text)) {
                    chained();
                    // The two arguments may be evaluated in either order, which is fine because
                    // the operand method doesn't touch `e`.
                    e = binaryNode(op, std::move(e), (this->*operand)());
                    matched = true;
                    break;
                }
            }
            if (!matched) return e;
        }
    }

    // Each method passes the next tighter level as its operand, and that alone sets the
    // precedence: Imp binds loosest, then Eqv, Xor, Or, And, Not, the comparisons, and below them
    // the arithmetic levels. Moving a level changes how scripts are read.
    ExprPtr imp() { return leftAssoc(&Parser::eqv, {{u"imp", BinaryOp::Imp}}, true); }
    ExprPtr eqv() { return leftAssoc(&Parser::xorOp, {{u"eqv", BinaryOp::Eqv}}, true); }
    ExprPtr xorOp() { return leftAssoc(&Parser::orOp, {{u"xor", BinaryOp::Xor}}, true); }
    ExprPtr orOp() { return leftAssoc(&Parser::andOp, {{u"or", BinaryOp::Or}}, true); }
    ExprPtr andOp() { return leftAssoc(&Parser::notOp, {{u"and", BinaryOp::And}}, true); }

    ExprPtr notOp()
    {
        if (isWord(u"not")) {
            auto e = node(ExprKind::Not, next().line);
            // `Not Not a` recurses here without going through expression(), so it needs a nesting
            // count of its own.
            Nest nest(*this);
            e->left = notOp();
            return e;
        }
        // Not sits above the comparisons, so `Not a = b` negates the result of a = b.
        return comparison();
    }

    ExprPtr comparison()
    {
        ExprPtr e = concat();
        for (;;) {
            // Is shares one level with the symbol comparisons, and the loop applies them from left
            // to right: `a = b = c` within an expression is (a = b) = c.
            if (acceptWord(u"is")) {
                chained();
                auto is = node(ExprKind::Is, e->line);
                is->left = std::move(e);
                is->right = concat();
                e = std::move(is);
                continue;
            }
            constexpr std::array<std::pair<std::u16string_view, CompareOp>, 6> kOps{{
                {u"=", CompareOp::Eq},
                {u"<>", CompareOp::Ne},
                {u"<", CompareOp::Lt},
                {u">", CompareOp::Gt},
                {u"<=", CompareOp::Le},
                {u">=", CompareOp::Ge},
            }};
            bool matched = false;
            // The order of the table doesn't matter, since a whole token is compared and `<` can't
            // match the start of `<=`.
            for (const auto& [text, op] : kOps) {
                if (acceptSymbol(text)) {
                    chained();
                    auto c = node(ExprKind::Compare, e->line);
                    c->compareOp = op;
                    c->left = std::move(e);
                    c->right = concat();
                    e = std::move(c);
                    matched = true;
                    break;
                }
            }
            if (!matched) return e;
        }
    }

    // Concatenation is looser than addition, so `"a" & 1 + 2` adds first and joins "a" with 3.
    ExprPtr concat() { return leftAssoc(&Parser::additive, {{u"&", BinaryOp::Concat}}, false); }
    ExprPtr additive()
    {
        return leftAssoc(&Parser::modulo, {{u"+", BinaryOp::Add}, {u"-", BinaryOp::Sub}}, false);
    }
    // Mod is looser than the other multiplying operators: `7 Mod 2 * 3` is 7 Mod 6, which is 1.
    ExprPtr modulo() { return leftAssoc(&Parser::intDiv, {{u"mod", BinaryOp::Mod}}, true); }
    ExprPtr intDiv()
    {
        return leftAssoc(&Parser::multiplicative, {{u"\\", BinaryOp::IntDiv}}, false);
    }
    ExprPtr multiplicative()
    {
        return leftAssoc(&Parser::unary, {{u"*", BinaryOp::Mul}, {u"/", BinaryOp::Div}}, false);
    }

    ExprPtr unary()
    {
        if (isSymbol(u"-") || isSymbol(u"+")) {
            const bool minus = next().text == u"-";
            Nest nest(*this);
            // The operand includes any power, so `-2 ^ 2` is -(2 ^ 2), or -4. A plus sign leaves
            // no node behind.
            ExprPtr operand = unary();
            if (!minus) return operand;
            auto e = node(ExprKind::Negate, operand->line);
            e->left = std::move(operand);
            return e;
        }
        return power();
    }

    ExprPtr power()
    {
        ExprPtr e = primary();
        // Powers group from the left: `2 ^ 3 ^ 2` is 8 ^ 2, which is 64.
        while (acceptSymbol(u"^")) {
            chained();
            ExprPtr exponent;
            if (isSymbol(u"-") || isSymbol(u"+")) {
                // 2 ^ -1: the exponent may carry a sign.
                Nest nest(*this);
                // unary() reads on through later powers, so `2 ^ -3 ^ 2` becomes 2 ^ -(3 ^ 2),
                // unlike the unsigned case.
                exponent = unary();
            } else {
                exponent = primary();
            }
            e = binaryNode(BinaryOp::Pow, std::move(e), std::move(exponent));
        }
        return e;
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String: {
            auto e = node(ExprKind::Literal, t.line);
            e->literal = next().value;
            return e;
        }
        case TokenKind::Symbol:
            if (t.text == u"(") {
                next();
                ExprPtr e = expression();
                expectSymbol(u")");
                // Parentheses get no node; the flag on the inner expression is the only record of
                // them.
                e->parenthesized = true;
                return e;
            }
            expected(u"expression");
        case TokenKind::Name: break;
        default: expected(u"expression");
        }
        const Text& k = t.key;
        // Literal words have to be tested before postfix(), where identifier() would refuse them
        // as reserved.
        if (k == u"true" || k == u"false") {
            auto e = node(ExprKind::Literal, t.line);
            e->literal = Value(k == u"true");
            next();
            return e;
        }
        if (k == u"nothing" || k == u"empty" || k == u"null") {
            auto e = node(ExprKind::Literal, t.line);
            e->literal =
                k == u"nothing" ? Value::nothing() : (k == u"null" ? Value::null() : Value());
            next();
            return e;
        }
        if (k == u"new") {
            next();
            auto e = node(ExprKind::New, t.line);
            // Only a single name is read after New, and it is kept as written, with no folded key.
            e->name = identifier();
            return e;
        }
        return postfix();
    }

    // name, then any number of .member and (arguments).
    ExprPtr postfix()
    {
        if (peek().kind != TokenKind::Name) expected(u"identifier");
        ExprPtr e = nameExpr();
        for (;;) {
            // A dot with a space before it isn't taken as member access and ends the chain.
            if (isSymbol(u".") && !peek().spaceBefore) {
                next();
                chained();
                // Member names skip the reserved-word check, so `x.Next` and `x.End` are accepted.
                const Token& m = peek();
                if (m.kind != TokenKind::Name) expected(u"identifier");
                next();
                auto member = node(ExprKind::Member, m.line);
                member->name = m.text;
                member->key = m.key;
                member->left = std::move(e);
                e = std::move(member);
            } else if (isSymbol(u"(")) {
                next();
                chained();
                Nest nest(*this);
                // Indexing an array and calling a function give the same node, as the syntax
                // doesn't tell them apart. `a.b(1)(2)` becomes a call on the result of a call on
                // the member.
                auto call = node(ExprKind::Call, e->line);
                call->left = std::move(e);
                // Tested first so that `f()` has no arguments at all, while `f(,)` has two omitted
                // ones.
                if (!isSymbol(u")")) {
                    do
                        call->args.push_back(argument());
                    while (acceptSymbol(u","));
                }
                expectSymbol(u")");
                e = std::move(call);
            } else {
                return e;
            }
        }
    }

    std::vector<Token> t_;
    MeterCharge held_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int links_ = 0;
    // Above zero while the statements of a one-line If are read; atStatementEnd() uses it to let
    // Else end a statement.
    int inlineIf_ = 0;
    int forDepth_ = 0;
    int doDepth_ = 0;
    bool inProcedure_ = false;
    bool inFunction_ = false;
    // Not owned: it points at the `declared` list of the procedure being read and is null at
    // script level.
    std::vector<std::pair<Text, bool>>* declared_ = nullptr;
};

} // namespace

Program parse(std::u16string_view source, std::size_t stringLength)
{
    try {
        // The host holds the script's text as long as its program: both count, and a text
        // that alone passes the bound is refused before it is read.
        MeterCharge held(source.size() * sizeof(char16_t));
        if (held.overBound()) raise(err::OutOfMemory);
        // Tokens are charged apart from `held`, so their cost doesn't travel into the program.
        MeterCharge tokensHeld(0);
        std::vector<Token> tokens = tokenize(source, tokensHeld, stringLength);
        return Parser(std::move(tokens), std::move(held)).run();
    } catch (ScriptException& e) {
        // The exception is caught by reference and rethrown with a bare `throw`, so the flag set
        // here reaches the caller on the same object. Errors from the lexer and the size check get
        // it as well as those from the parser.
        e.compile = true;
        throw;
    }
}

} // namespace script
