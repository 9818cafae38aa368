#pragma once
// Runs parsed scripts: module-level variables and procedures that persist across runs,
// the objects the host lends, and the limits that stop a runaway script.
#include "platform/script/Ast.h"
#include "platform/script/Builtins.h"
#include "platform/script/ErrObject.h"
#include "platform/script/ScriptLimits.h"

#include <unordered_map>

namespace script {

class Interpreter final : public BuiltinContext {
public:
    explicit Interpreter(const ScriptLimits& limits);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // All of these raise ScriptException.
    void addObject(const Text& name, com::ComPtr<com::IDispatch> object);
    // Parses the code, adds its procedures and runs its module-level statements.
    void addCode(std::u16string_view code);
    // Runs a procedure with the given arguments (passed by value); a run started while
    // another is under way (from an event it fired) shares that run's steps.
    Value run(const Text& name, std::vector<Value> args);
    bool hasProcedure(const Text& name) const;

    void setUi(ScriptUi* ui) { ui_ = ui; }

    void charge(std::size_t units) override;
    void checkText(std::size_t length) override;
    void checkArray(std::size_t elements) override;
    void checkNesting(std::uint32_t nesting) override;
    ScriptUi* ui() override { return ui_; }

private:
    struct Var {
        Value own;
        Value* ref = nullptr; // a ByRef parameter: the caller's variable
        bool isConst = false;
        bool fixed = false; // an array declared with its size
        Value& get() { return ref ? *ref : own; }
    };
    using Scope = std::unordered_map<Text, Var>;
    struct Frame {
        Scope locals;
        const Procedure* procedure = nullptr; // null for module-level code
        bool resumeNext = false;
    };
    enum class Flow { Normal, ExitSub, ExitFunction, ExitFor, ExitDo };
    class FrameScope;
    class RunScope;

    void step();
    Flow exec(const Block& block);
    Flow execStatement(const Stmt& s);
    void declare(const Stmt& s);
    void redim(const Stmt& s);
    void assign(const Expr& target, const Expr& valueExpr, bool isSet);
    Flow forLoop(const Stmt& s);
    Flow forEachLoop(const Stmt& s);
    Flow doLoop(const Stmt& s);
    void callStatement(const Expr& target);

    Value eval(const Expr& e);
    // A value about to be read as a number, a truth value or a Case to match: a string is
    // read whole, so its length is charged as where an operator or a function takes it.
    Value operand(const Expr& e);
    Value evalName(const Expr& e);
    Value evalCall(const Expr& e);
    Value callNamed(const Expr& name, const std::vector<ExprPtr>& args);
    Value callProcedure(const Procedure& p, const std::vector<ExprPtr>* argExprs,
                        std::vector<Value>* argValues);
    Value callBuiltin(const Builtin& b, const std::vector<ExprPtr>& args);
    Value callObject(com::IDispatch* object, com::DISPID id, std::u16string_view display,
                     const std::vector<ExprPtr>& args, com::WORD flags, const Value* putValue);
    Value objectMember(const Expr& member, const std::vector<ExprPtr>& args, com::WORD flags,
                       const Value* putValue);
    Value index(const Value& array, const std::vector<ExprPtr>& args);
    Value& element(Value& array, const std::vector<ExprPtr>& args);

    Scope& currentScope(); // where declarations go: the module's or the procedure's
    Var* findVar(const Text& key);
    Var* argumentVar(const Expr& a);     // the variable an argument passes by reference, if any
    Var& variableFor(const Expr& name);  // for writing: creates it unless Option Explicit
    Value checked(Value v);              // enforces the size limits on a new value
    void chargeOutgoing(const Value& v); // a value handed to an object costs as one returned
    [[noreturn]] void undefined(const Expr& name);

    ScriptLimits limits_;
    std::shared_ptr<MemoryMeter> meter_;
    std::vector<Program> programs_; // owns the parsed code the procedures point into
    Scope globals_;
    std::unordered_map<Text, std::shared_ptr<const Procedure>> procedures_;
    std::unordered_map<Text, com::ComPtr<com::IDispatch>> objects_;
    com::ComPtr<ErrObject> err_;
    bool optionExplicit_ = false;
    Frame module_;
    Frame* frame_ = &module_;
    std::uint64_t steps_ = 0;
    std::size_t pendingUnits_ = 0;
    int callDepth_ = 0;
    int evalDepth_ = 0;
    int runDepth_ = 0;
    ScriptUi* ui_ = nullptr;
};

} // namespace script
