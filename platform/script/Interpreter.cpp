/*
 * Runs scripts by walking their syntax trees. The host adds objects and code, then calls
 * procedures by name; addCode and run each open a RunScope, and exec takes a block's statements in
 * turn, passing expressions to eval. Names resolve through the current frame's locals, then the
 * globals, procedures, objects and built-ins. Calls to outside objects gather in callObject, which
 * converts arguments and copies changed variables back. Steps, memory and nesting are counted
 * along the way, and passing a limit raises a fatal error that On Error Resume Next does not trap.
 */
#include "platform/script/Interpreter.h"

#include "platform/com/EnumVariant.h"
#include "platform/script/Lexer.h"
#include "platform/script/ObjectCall.h"
#include "platform/script/Parser.h"

namespace script {

using K = Value::Kind;

namespace {

// Both flags go together because the script's syntax does not tell a method call from a property
// read: `x.Item(1)` may be either.
constexpr com::WORD kGet = com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET;

// Lets a bare name or member take the same path as a call with arguments.
const std::vector<ExprPtr> kNoArgs;

// A negative number such as -5 is parsed as Negate over a literal, and it has to count as a
// literal too for compare and equalValues to convert it like 5.
bool isLiteral(const Expr& e)
{
    return e.kind == ExprKind::Literal ||
           (e.kind == ExprKind::Negate && e.left->kind == ExprKind::Literal);
}

// An argument that can go by reference: a bare variable name.
bool isVariable(const Expr& e)
{
    return e.kind == ExprKind::Name && !e.parenthesized;
}

// Null counts as false here, where toBool alone would raise 94. An object is first read through
// its value property, so that a Null found there is covered as well.
bool truthy(const Value& v)
{
    const Value s = scalar(v);
    return !s.is(K::Null) && toBool(s);
}

// One expression evaluated inside another, for the length of its evaluation.
class EvalDepth {
public:
    explicit EvalDepth(int& depth) : depth_(depth)
    {
        // The limit is tested before the count goes up: a constructor that throws gets no
        // destructor call, so counting first would leave the depth one too high.
        if (depth_ >= kMaxEvalDepth) raiseFatal(err::OutOfStackSpace);
        ++depth_;
    }
    ~EvalDepth() { --depth_; }
    EvalDepth(const EvalDepth&) = delete;
    EvalDepth& operator=(const EvalDepth&) = delete;

private:
    int& depth_;
};

} // namespace

// Enters a procedure's frame for the length of its call.
class Interpreter::FrameScope {
public:
    // The new frame must be complete when this is built, because name lookups use it from here on.
    // The destructor puts the caller's frame back on an exception too, which lets exec consult the
    // right frame's resumeNext.
    FrameScope(Interpreter& in, Frame& frame) : in_(in), saved_(in.frame_)
    {
        if (in_.callDepth_ >= in_.limits_.callDepth) raiseFatal(err::OutOfStackSpace);
        ++in_.callDepth_;
        in_.frame_ = &frame;
    }
    ~FrameScope()
    {
        in_.frame_ = saved_;
        --in_.callDepth_;
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Interpreter& in_;
    Frame* saved_;
};

// One top-level run, or one run entered from an event fired while another is under way;
// only a top-level run starts a fresh count of steps.
class Interpreter::RunScope {
public:
    explicit RunScope(Interpreter& in) : in_(in), saved_(in.frame_), meter_(in.meter_)
    {
        if (in_.runDepth_ >= in_.limits_.runDepth) raiseFatal(err::OutOfStackSpace);
        // A nested run goes on with the outer run's count, so a script cannot gain steps by
        // causing events that call back into it.
        if (in_.runDepth_ == 0) {
            in_.steps_ = 0;
            in_.pendingUnits_ = 0;
        }
        ++in_.runDepth_;
    }
    ~RunScope()
    {
        --in_.runDepth_;
        // Undoes the switch to the module frame that addCode makes, so an interrupted procedure
        // finds its own locals again.
        in_.frame_ = saved_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Interpreter& in_;
    Frame* saved_;
    MemoryMeter::Scope meter_; // what the run makes counts against this interpreter
};

Interpreter::Interpreter(const ScriptLimits& limits)
    : limits_(limits), meter_(std::make_shared<MemoryMeter>(limits.memoryBytes)),
      err_(com::makeObject<ErrObject>())
{
}

Interpreter::~Interpreter() = default;

// --- host entry points ---------------------------------------------------------------------

void Interpreter::addObject(const Text& name, com::ComPtr<com::IDispatch> object)
{
    const Text key = foldName(name);
    if (!object) raise(err::ObjectRequired, name);
    // Objects, procedures and global variables share one set of names. Keys are folded first, so
    // two names that differ in case alone collide.
    if (objects_.contains(key) || procedures_.contains(key) || globals_.contains(key))
        raise(err::NameRedefined, name);
    objects_.emplace(key, std::move(object));
}

void Interpreter::addCode(std::u16string_view code)
{
    RunScope run(*this);
    Program program = parse(code, limits_.stringLength);
    // Every procedure name is checked before the first is registered, so a clash leaves the
    // procedure table untouched. The seen map catches two procedures of one name within the same
    // text, which procedures_ does not hold yet.
    std::unordered_map<Text, bool> seen;
    for (const auto& p : program.procedures) {
        if (!seen.emplace(p->key, true).second || procedures_.contains(p->key) ||
            objects_.contains(p->key) || globals_.contains(p->key)) {
            // The line is set here because exec, which fills it in for a failing statement, is not
            // running yet.
            ScriptException e{
                err::NameRedefined, errorMessage(err::NameRedefined), {}, false, p->line, true};
            throw e;
        }
    }
    // Once one piece of code asks for Option Explicit, it holds for all code in this interpreter,
    // including code added earlier.
    optionExplicit_ = optionExplicit_ || program.optionExplicit;
    // Registration comes before the module's statements run, so they can call procedures that
    // stand further down in the text.
    for (const auto& p : program.procedures)
        procedures_.emplace(p->key, p);
    programs_.push_back(std::move(program));
    frame_ = &module_;
    // The module frame outlives each run, so an On Error Resume Next from code added earlier is
    // switched off before the new statements start.
    module_.resumeNext = false;
    exec(programs_.back().statements);
}

bool Interpreter::hasProcedure(const Text& name) const
{
    return procedures_.contains(foldName(name));
}

Value Interpreter::run(const Text& name, std::vector<Value> args)
{
    RunScope run(*this);
    const auto found = procedures_.find(foldName(name));
    if (found == procedures_.end()) raise(err::NotDefined, name);
    // This reference keeps the procedure alive for the whole call, whatever happens to the table
    // meanwhile.
    const std::shared_ptr<const Procedure> procedure = found->second;
    // The host's arguments go in as values, so a procedure that changes a by-reference parameter
    // changes its own local alone.
    return callProcedure(*procedure, nullptr, &args);
}

// --- limits --------------------------------------------------------------------------------

void Interpreter::step()
{
    // The limit itself is still allowed: with a limit of 1000, the 1000th step runs and the 1001st
    // stops the script.
    if (++steps_ > limits_.steps) raiseFatal(err::StepLimit);
    // Checked here rather than where memory is taken: a value may be made where nothing
    // may throw, and no single step takes more than the largest string or array.
    if (meter_->exceeded()) raiseFatal(err::OutOfMemory);
}

void Interpreter::charge(std::size_t units)
{
    // Units short of a whole step are carried over to the next charge, so many small pieces of
    // work cost as much as one large one. With kUnitsPerStep - 1 units pending, a charge of 1 adds
    // one step and leaves nothing pending.
    pendingUnits_ += units;
    steps_ += pendingUnits_ / kUnitsPerStep;
    pendingUnits_ %= kUnitsPerStep;
    if (steps_ > limits_.steps) raiseFatal(err::StepLimit);
    if (meter_->exceeded()) raiseFatal(err::OutOfMemory);
}

void Interpreter::checkText(std::size_t length)
{
    if (length > limits_.stringLength) raiseFatal(err::OutOfStringSpace);
}

void Interpreter::checkArray(std::size_t elements)
{
    if (elements > limits_.arrayElements) raiseFatal(err::OutOfMemory);
}

void Interpreter::checkNesting(std::uint32_t nesting)
{
    // The qualifier picks the free function; without it this method would call itself.
    script::checkNesting(nesting);
}

// Results of operators, built-ins and object calls pass through here before the script gets them.
// Strings are charged by length as well as checked; arrays are checked for size and nesting. The
// memory test at the end applies to any kind of value.
Value Interpreter::checked(Value v)
{
    if (v.is(K::String)) {
        checkText(v.text().size());
        charge(v.text().size());
    } else if (v.is(K::Array)) {
        checkArray(v.array().items.size());
        checkNesting(v.nesting());
    }
    if (meter_->exceeded()) raiseFatal(err::OutOfMemory);
    return v;
}

void Interpreter::chargeOutgoing(const Value& v)
{
    if (v.is(K::String)) {
        checkText(v.text().size());
        charge(v.text().size());
        return;
    }
    if (!v.is(K::Array)) return;
    // The object gets a copy of every element at every level, and arrays nested in an
    // array may be one array held many times over: the copy is charged, and refused when
    // it would not fit beside what the script holds, before it is made.
    if (meter_->exceeded()) raiseFatal(err::OutOfMemory);
    // The test above must come first: the subtraction is unsigned and would wrap to a huge number
    // if more than the limit were held.
    const std::size_t room = limits_.memoryBytes - meter_->held();
    std::size_t bytes = 0;
    // The lambda takes itself as an argument in order to recurse. Shared arrays are counted once
    // for each place they appear: an outer array holding the same 1000-element array ten times is
    // charged 10 + 10 * 1000 = 10010 elements.
    const auto walk = [&](const auto& self, const ArrayData& array) -> void {
        charge(array.items.size());
        for (const Value& item : array.items) {
            bytes += sizeof(com::VARIANT);
            if (item.is(K::String)) bytes += item.text().size() * sizeof(char16_t);
            // Tested at each element, so the walk ends as soon as the copy is known not to fit.
            if (bytes > room) raiseFatal(err::OutOfMemory);
            if (item.is(K::Array)) self(self, item.array());
        }
    };
    walk(walk, v.array());
}

// --- statements ----------------------------------------------------------------------------

Interpreter::Flow Interpreter::exec(const Block& block)
{
    for (const StmtPtr& s : block) {
        // Counted before the statement runs, and outside the try, so a step limit reached here
        // leaves the block at once.
        step();
        Flow flow = Flow::Normal;
        try {
            flow = execStatement(*s);
        } catch (ScriptException& e) {
            // The innermost statement sets the line first; the enclosing blocks find it set and
            // leave it alone.
            if (e.line == 0) e.line = s->line;
            // By now frame_ is the frame of this block again. An error that leaves a procedure
            // without its own On Error Resume Next can therefore be trapped here, in the caller,
            // which goes on after its calling statement.
            if (e.fatal || !frame_->resumeNext) throw;
            err_->set(e);
            // A trapped error costs extra steps, so a loop of failing statements reaches the limit
            // sooner.
            charge(kStepsPerTrappedError * kUnitsPerStep);
            continue;
        }
        // Any Exit ends this block and travels upwards until the loop or procedure it belongs to
        // takes it.
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execStatement(const Stmt& s)
{
    switch (s.kind) {
    case StmtKind::Assign: assign(*s.target, *s.value, false); break;
    case StmtKind::Set: assign(*s.target, *s.value, true); break;
    case StmtKind::Call: callStatement(*s.target); break;
    case StmtKind::Dim: declare(s); break;
    case StmtKind::ReDim: redim(s); break;
    case StmtKind::Const: {
        Scope& scope = currentScope();
        for (const Declaration& d : s.declarations) {
            // The value is computed before the name is entered, so a constant cannot refer to
            // itself.
            Value v = checked(eval(*d.value));
            if (scope.contains(d.key) || objects_.contains(d.key))
                raise(err::NameRedefined, d.name);
            Var var;
            var.own = std::move(v);
            var.isConst = true;
            scope.emplace(d.key, std::move(var));
        }
        break;
    }
    case StmtKind::If:
        // The first arm that holds is the one to run, and an arm without a condition is Else. An
        // error in a condition belongs to the whole If: when errors are being passed over,
        // execution goes on after it and no arm runs.
        for (const IfArm& arm : s.arms)
            if (!arm.condition || truthy(operand(*arm.condition))) return exec(arm.body);
        break;
    case StmtKind::For: return forLoop(s);
    case StmtKind::ForEach: return forEachLoop(s);
    case StmtKind::Do: return doLoop(s);
    case StmtKind::Select: {
        // The subject is evaluated once, while case values are evaluated in order until one
        // matches. A clause without values is Case Else and ends the search where it stands.
        const Value subject = scalar(operand(*s.value));
        for (const CaseClause& clause : s.cases) {
            if (clause.values.empty()) return exec(clause.body);
            for (const ExprPtr& v : clause.values)
                if (equalValues(subject, operand(*v), isLiteral(*v))) return exec(clause.body);
        }
        break;
    }
    case StmtKind::Exit:
        switch (s.exit) {
        case ExitKind::Sub: return Flow::ExitSub;
        case ExitKind::Function: return Flow::ExitFunction;
        case ExitKind::For: return Flow::ExitFor;
        case ExitKind::Do: return Flow::ExitDo;
        }
        break;
    case StmtKind::OnErrorResumeNext:
        // The setting lives in the frame, so it ends with the procedure that made it and does not
        // reach into the procedures called from there.
        frame_->resumeNext = true;
        err_->Clear();
        break;
    case StmtKind::OnErrorGoto0:
        frame_->resumeNext = false;
        err_->Clear();
        break;
    }
    return Flow::Normal;
}

namespace {

// The number of elements an upper bound asks for.
std::size_t elementsFor(const Value& upper)
{
    const std::int32_t n = toLong(upper);
    // An upper bound of 4 gives 5 elements and -1 gives an empty array. The sum is done in 64 bits
    // because the largest Long plus one does not fit in 32.
    if (n < -1) raise(err::SubscriptOutOfRange);
    return static_cast<std::size_t>(static_cast<std::int64_t>(n) + 1);
}

// Arrays have one dimension here. A script that declares, resizes or indexes one with more
// is told so in words, under the number the language gives a subscript it cannot take
// (what a script testing Err.Number meets), never left to guess at a range.
void checkOneDimension(std::size_t dimensions, std::u16string_view name = {})
{
    // Zero dimensions pass here as well; callers that need exactly one test for that themselves.
    if (dimensions <= 1) return;
    std::u16string description = u"Multi-dimensional arrays are not supported";
    if (!name.empty()) description += u": '" + std::u16string(name) + u"'";
    throw ScriptException{err::SubscriptOutOfRange, std::move(description), {}, false, 0};
}

} // namespace

void Interpreter::declare(const Stmt& s)
{
    const bool atModule = frame_ == &module_;
    Scope& scope = currentScope();
    for (const Declaration& d : s.declarations) {
        // A Dim met again (in a loop) leaves the variable as it is.
        if (scope.contains(d.key)) continue;
        // This applies at module level; inside a procedure a local may hide an object or procedure
        // of the same name.
        if (atModule && (objects_.contains(d.key) || procedures_.contains(d.key)))
            raise(err::NameRedefined, d.name);
        Var var;
        if (d.isArray) {
            auto data = std::make_shared<ArrayData>();
            // A bound fixes the size, so a later ReDim of the variable is refused. `Dim a()` stays
            // dynamic and starts with no elements.
            if (!d.bounds.empty()) {
                checkOneDimension(d.bounds.size(), d.name);
                const std::size_t n = elementsFor(operand(*d.bounds[0]));
                // Checked and charged before the allocation, so a huge bound is refused before
                // memory is taken for it.
                checkArray(n);
                charge(n);
                data->items.resize(n);
                var.fixed = true;
            }
            var.own = Value(data);
        }
        scope.emplace(d.key, std::move(var));
    }
}

void Interpreter::redim(const Stmt& s)
{
    for (const Declaration& d : s.declarations) {
        checkOneDimension(d.bounds.size(), d.name);
        if (d.bounds.size() != 1) raise(err::SubscriptOutOfRange, d.name);
        // The bound is evaluated before the variable is looked up, so a variable created by that
        // evaluation is found instead of being declared here.
        const std::size_t n = elementsFor(operand(*d.bounds[0]));
        Var* var = findVar(d.key);
        if (!var) {
            Scope& scope = currentScope();
            // ReDim of an unknown name declares it in the current scope.
            var = &scope[d.key];
        }
        if (var->isConst) raise(err::IllegalAssignment, d.name);
        if (var->fixed) raise(err::ArrayFixed, d.name);
        checkArray(n);
        charge(n);
        auto data = std::make_shared<ArrayData>();
        data->items.resize(n);
        Value& current = var->get();
        // Elements are kept up to the smaller size: going from 5 elements to `a(2)` keeps 0 to 2,
        // and going to `a(7)` keeps all five and leaves three Empty. The nesting is measured again
        // because the copied elements may be arrays themselves.
        if (s.preserve && current.is(K::Array)) {
            const auto& old = current.array().items;
            std::copy_n(old.begin(), std::min(n, old.size()), data->items.begin());
            data->measure();
        }
        current = Value(data);
    }
}

void Interpreter::assign(const Expr& target, const Expr& valueExpr, bool isSet)
{
    // The right side is evaluated before anything of the target, including its subscripts and
    // arguments.
    Value v = eval(valueExpr);
    if (isSet) {
        // Set insists on an object. Without Set, an object on the right is replaced by its value
        // property, so the target receives a plain value.
        if (!v.is(K::Object)) raise(err::ObjectRequired, valueExpr.display());
    } else if (v.is(K::Object)) {
        v = scalar(v);
    } else if (v.is(K::Array)) {
        charge(v.array().items.size());
        v = v.assignable();
    }
    const com::WORD put = isSet ? com::DISPATCH_PROPERTYPUTREF : com::DISPATCH_PROPERTYPUT;
    switch (target.kind) {
    case ExprKind::Name: variableFor(target).get() = std::move(v); return;
    case ExprKind::Member: objectMember(target, kNoArgs, put, &v); return;
    case ExprKind::Call: {
        const Expr& callee = *target.left;
        if (callee.kind == ExprKind::Member) {
            objectMember(callee, target.args, put, &v);
            return;
        }
        if (callee.kind == ExprKind::Name) {
            if (Var* var = findVar(callee.key)) {
                // A reference, not a copy, since the element has to change inside the variable's
                // own array.
                Value& held = var->get();
                if (held.is(K::Array)) {
                    if (var->isConst) raise(err::IllegalAssignment, callee.name);
                    // Storing an array makes the holder at least one level deeper: an array of
                    // nesting 1 put into another of nesting 1 gives 2. The limit is tested before
                    // the element is written, so a refused assignment leaves the array as it was.
                    // The depth is not lowered when a nested array is overwritten.
                    const std::uint32_t nesting = std::max(held.nesting(), v.nesting() + 1);
                    checkNesting(nesting);
                    element(held, target.args) = std::move(v);
                    held.array().nesting = nesting;
                    return;
                }
                if (held.is(K::Object)) {
                    // This copy keeps the object alive if the call leads to code that reassigns
                    // the variable.
                    const Value object = held;
                    callObject(object.object(), com::DISPID_VALUE, callee.name, target.args, put,
                               &v);
                    return;
                }
                raise(err::TypeMismatch, callee.name);
            }
            if (const auto found = objects_.find(callee.key); found != objects_.end()) {
                const com::ComPtr<com::IDispatch> object = found->second;
                callObject(object.get(), com::DISPID_VALUE, callee.name, target.args, put, &v);
                return;
            }
            if (optionExplicit_) undefined(callee);
            raise(err::TypeMismatch, callee.name);
        }
        // The callee is itself a call or another expression, as in `f(1)(2) = x`. The value it
        // yields must be an object that can take the assignment; an array here is refused.
        const Value base = eval(callee);
        if (!base.is(K::Object)) raise(err::IllegalAssignment);
        callObject(base.object(), com::DISPID_VALUE, callee.display(), target.args, put, &v);
        return;
    }
    default: raise(err::IllegalAssignment);
    }
}

Interpreter::Flow Interpreter::forLoop(const Stmt& s)
{
    Var& var = variableFor(*s.target);
    if (var.isConst) raise(err::IllegalAssignment, s.target->name);
    Value start = scalar(operand(*s.value));
    // Limit and step are evaluated once, before the first turn, so changing their variables in the
    // body does not alter the loop.
    const double limit = toDouble(operand(*s.limit));
    Value stepValue = s.step ? scalar(operand(*s.step)) : Value(std::int16_t{1});
    const double increment = toDouble(stepValue);
    // Read once: a text step would be read again on every turn, a step that costs its length.
    if (stepValue.is(K::String)) stepValue = Value(increment);
    // Text or Empty as a start becomes a number at once, so the counter is numeric from the first
    // turn.
    if (start.is(K::String) || start.is(K::Empty)) start = Value(toDouble(start));
    var.get() = start;
    for (;;) {
        // Each turn costs a step of its own, so even a loop with an empty body reaches the limit.
        step();
        // The counter is read back from the variable, so a body that assigns to it changes the
        // course of the loop.
        const double current = toDouble(var.get());
        // The test precedes the body: `For i = 3 To 1` runs no turn, and with Step -1 it runs for
        // 3, 2 and 1. After `For i = 1 To 3` has run out, i is 4. A step of zero is treated as
        // counting up.
        if (increment >= 0 ? current > limit : current < limit) break;
        const Flow flow = exec(s.body);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        var.get() = binary(BinaryOp::Add, var.get(), stepValue);
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::forEachLoop(const Stmt& s)
{
    const Value collection = eval(*s.value);
    Var& var = variableFor(*s.target);
    // An empty result means go on with the next item. Exit For becomes Normal, which ends this
    // loop alone, while other exits are handed on to the enclosing code.
    const auto body = [&](Value item) -> std::optional<Flow> {
        var.get() = std::move(item);
        const Flow flow = exec(s.body);
        if (flow == Flow::ExitFor) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
        return std::nullopt;
    };
    if (collection.is(K::Array)) {
        const Items items = collection.array().items; // later changes do not show
        charge(items.size());
        for (const Value& item : items) {
            step();
            if (const auto flow = body(item.assignable())) return *flow;
        }
        return Flow::Normal;
    }
    if (!collection.is(K::Object)) raise(err::NotACollection, s.value->display());
    const com::ComPtr<com::IEnumVARIANT> items = enumeratorOf(collection.object());
    for (;;) {
        step();
        // A fresh variant each turn, so the previous item is released before the next is fetched.
        com::Variant item;
        com::ULONG fetched = 0;
        // A failing enumerator ends the loop just as the end of the collection does; no script
        // error is raised.
        if (items->Next(1, &item, &fetched) != win::S_OK || fetched != 1) break;
        if (const auto flow = body(fromVariant(item))) return *flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::doLoop(const Stmt& s)
{
    for (;;) {
        step();
        // The step field holds the condition here. Null counts as false, so Do While ends on it
        // and Do Until goes on. The tests after the body let it run at least once, and without any
        // test the loop lasts until an exit, an error or a limit.
        if (s.test == LoopTest::PreWhile && !truthy(operand(*s.step))) break;
        if (s.test == LoopTest::PreUntil && truthy(operand(*s.step))) break;
        const Flow flow = exec(s.body);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Normal) return flow;
        if (s.test == LoopTest::PostWhile && !truthy(operand(*s.step))) break;
        if (s.test == LoopTest::PostUntil && truthy(operand(*s.step))) break;
    }
    return Flow::Normal;
}

void Interpreter::callStatement(const Expr& target)
{
    // The result of the call is dropped.
    switch (target.kind) {
    case ExprKind::Name: callNamed(target, kNoArgs); return;
    case ExprKind::Member: objectMember(target, kNoArgs, kGet, nullptr); return;
    case ExprKind::Call: evalCall(target); return;
    default: raise(err::Syntax);
    }
}

// --- names ---------------------------------------------------------------------------------

Interpreter::Scope& Interpreter::currentScope()
{
    return frame_ == &module_ ? globals_ : frame_->locals;
}

Interpreter::Var* Interpreter::findVar(const Text& key)
{
    // Locals are searched first and hide globals of the same name. Locals of calling procedures
    // are not visible.
    if (frame_ != &module_) {
        if (const auto found = frame_->locals.find(key); found != frame_->locals.end())
            return &found->second;
    }
    if (const auto found = globals_.find(key); found != globals_.end()) return &found->second;
    return nullptr;
}

Interpreter::Var& Interpreter::variableFor(const Expr& name)
{
    if (name.kind != ExprKind::Name) raise(err::IllegalAssignment);
    if (Var* var = findVar(name.key)) {
        if (var->isConst) raise(err::IllegalAssignment, name.name);
        return *var;
    }
    // These names can be read but not assigned, and the test must precede the creation below, or a
    // new variable would hide the object or procedure.
    if (objects_.contains(name.key) || procedures_.contains(name.key) || name.key == u"err")
        raise(err::IllegalAssignment, name.name);
    if (optionExplicit_) undefined(name);
    Scope& scope = currentScope();
    // Indexing the scope creates the variable, Empty, in the procedure's locals or, at module
    // level, in the globals.
    return scope[name.key];
}

Interpreter::Var* Interpreter::argumentVar(const Expr& a)
{
    // A null result tells the caller to evaluate the argument and pass its value. A constant is
    // returned like any variable, so callers test isConst before they pass a reference.
    if (!isVariable(a)) return nullptr;
    if (Var* var = findVar(a.key)) return var;
    // A name that is nothing else is a variable the argument declares, as an assignment
    // would (or an undefined one under Option Explicit).
    if (procedures_.contains(a.key) || objects_.contains(a.key) || a.key == u"err" ||
        builtinConstant(a.key) || findBuiltin(a.key))
        return nullptr;
    return &variableFor(a);
}

void Interpreter::undefined(const Expr& name)
{
    raise(err::Undefined, name.name);
}

// --- expressions ---------------------------------------------------------------------------

Value Interpreter::eval(const Expr& e)
{
    // Guards the native stack, as each nested expression recurses through here.
    const EvalDepth deeper(evalDepth_);
    switch (e.kind) {
    case ExprKind::Literal: return e.literal;
    case ExprKind::Name: return evalName(e);
    case ExprKind::Member: return objectMember(e, kNoArgs, kGet, nullptr);
    case ExprKind::Call: return evalCall(e);
    case ExprKind::Binary: {
        // Both sides are evaluated for every operator, And and Or included: in `a And f(x)`, f is
        // called even when a is False.
        const Value a = eval(*e.left);
        const Value b = eval(*e.right);
        if (a.is(K::String)) charge(a.text().size());
        if (b.is(K::String)) charge(b.text().size());
        if (e.binaryOp == BinaryOp::Concat || e.binaryOp == BinaryOp::Add) {
            // Refuse an oversized result before building it.
            const std::size_t la = a.is(K::String) ? a.text().size() : 0;
            const std::size_t lb = b.is(K::String) ? b.text().size() : 0;
            // Operands that are not strings count as zero here; the finished result is measured
            // again by checked.
            checkText(la + lb);
        }
        return checked(binary(e.binaryOp, a, b));
    }
    case ExprKind::Compare: {
        const Value a = eval(*e.left);
        const Value b = eval(*e.right);
        if (a.is(K::String)) charge(a.text().size());
        if (b.is(K::String)) charge(b.text().size());
        return compare(e.compareOp, a, b, isLiteral(*e.left), isLiteral(*e.right));
    }
    case ExprKind::Is: {
        const Value a = eval(*e.left);
        const Value b = eval(*e.right);
        // Nothing is an object value with a null pointer, so `x Is Nothing` passes this test,
        // whereas a plain number or an Empty variable does not.
        if (!a.is(K::Object) || !b.is(K::Object)) raise(err::ObjectRequired);
        return Value(sameObject(a.object(), b.object()));
    }
    case ExprKind::Negate: return negate(operand(*e.left));
    case ExprKind::Not: return logicalNot(operand(*e.left));
    case ExprKind::Omitted: return Value::missing();
    case ExprKind::New: raise(err::CannotCreateObject, e.name);
    }
    return Value();
}

Value Interpreter::operand(const Expr& e)
{
    Value v = eval(e);
    // The caller is about to convert or compare the value, which for a string takes work in
    // proportion to its length.
    if (v.is(K::String)) charge(v.text().size());
    return v;
}

Value Interpreter::evalName(const Expr& e)
{
    // The order decides what a name means: variables hide procedures, then come host objects, Err,
    // constants and built-ins. Inside a function its own name is a local variable, so a bare
    // mention reads the result so far instead of calling again.
    if (Var* var = findVar(e.key)) return var->get();
    if (const auto p = procedures_.find(e.key); p != procedures_.end()) {
        const std::shared_ptr<const Procedure> procedure = p->second;
        return callProcedure(*procedure, &kNoArgs, nullptr);
    }
    if (const auto o = objects_.find(e.key); o != objects_.end()) return Value(o->second);
    if (e.key == u"err") return Value(com::ComPtr<com::IDispatch>(err_.get()));
    if (auto constant = builtinConstant(e.key)) return *constant;
    if (const Builtin* b = findBuiltin(e.key)) return callBuiltin(*b, kNoArgs);
    if (optionExplicit_) undefined(e);
    // An undeclared name reads as Empty and, unlike in an assignment, no variable is created for
    // it.
    return Value();
}

Value Interpreter::evalCall(const Expr& e)
{
    const Expr& callee = *e.left;
    if (callee.kind == ExprKind::Name) return callNamed(callee, e.args);
    if (callee.kind == ExprKind::Member) return objectMember(callee, e.args, kGet, nullptr);
    // The callee is an expression of its own, such as the inner call of `f(1)(2)`; its result is
    // then indexed or asked for its default member.
    const Value base = eval(callee);
    if (base.is(K::Array)) return index(base, e.args);
    if (base.is(K::Object))
        return callObject(base.object(), com::DISPID_VALUE, callee.display(), e.args, kGet,
                          nullptr);
    raise(err::TypeMismatch);
}

Value Interpreter::callNamed(const Expr& name, const std::vector<ExprPtr>& args)
{
    // Inside a function its name is its result, unless called with arguments.
    const bool ownResult = frame_->procedure && frame_->procedure->isFunction &&
                           frame_->procedure->key == name.key && !args.empty();
    // In a function Fact, `Fact(n - 1)` must skip the local variable Fact that holds the result,
    // or recursion would end in a type mismatch.
    if (Var* var = ownResult ? nullptr : findVar(name.key)) {
        // Held by value, so the array or object outlives a change to the variable made while the
        // arguments are evaluated.
        const Value held = var->get();
        if (held.is(K::Array)) return index(held, args);
        if (held.is(K::Object) && !args.empty())
            return callObject(held.object(), com::DISPID_VALUE, name.name, args, kGet, nullptr);
        if (args.empty()) return held;
        raise(err::TypeMismatch, name.name);
    }
    if (const auto p = procedures_.find(name.key); p != procedures_.end()) {
        const std::shared_ptr<const Procedure> procedure = p->second;
        return callProcedure(*procedure, &args, nullptr);
    }
    if (const auto o = objects_.find(name.key); o != objects_.end()) {
        if (args.empty()) return Value(o->second);
        const com::ComPtr<com::IDispatch> object = o->second;
        return callObject(object.get(), com::DISPID_VALUE, name.name, args, kGet, nullptr);
    }
    if (name.key == u"err" && args.empty()) return Value(com::ComPtr<com::IDispatch>(err_.get()));
    if (args.empty())
        if (auto constant = builtinConstant(name.key)) return *constant;
    if (const Builtin* b = findBuiltin(name.key)) return callBuiltin(*b, args);
    if (optionExplicit_ && args.empty()) undefined(name);
    raise(err::TypeMismatch, name.name);
}

Value Interpreter::callProcedure(const Procedure& p, const std::vector<ExprPtr>* argExprs,
                                 std::vector<Value>* argValues)
{
    // One of the two argument lists is given and the other is null: expressions for a call from
    // the script, values for a call from the host.
    const std::size_t count = argExprs ? argExprs->size() : argValues->size();
    if (count != p.params.size()) raise(err::WrongArguments, p.name);
    // Arguments are evaluated in the caller's frame.
    Frame frame;
    frame.procedure = &p;
    for (std::size_t i = 0; i < count; ++i) {
        const Parameter& param = p.params[i];
        Var var;
        if (argExprs) {
            const Expr& a = *(*argExprs)[i];
            if (a.kind == ExprKind::Omitted) raise(err::ArgumentNotOptional, p.name);
            Var* source = param.byRef ? argumentVar(a) : nullptr;
            if (source && !source->isConst) {
                // Points at the storage behind the source variable, so a parameter passed on by
                // reference through several calls still leads to the first caller's variable.
                var.ref = &source->get();
            } else {
                // Reached for ByVal parameters, constants and arguments that are not plain
                // variables; the procedure then works on a value of its own.
                Value v = eval(a);
                if (v.is(K::Array)) charge(v.array().items.size());
                var.own = v.assignable();
            }
        } else {
            var.own = (*argValues)[i].assignable();
        }
        frame.locals.insert_or_assign(param.key, std::move(var));
    }
    // The function's result is a local under its own name, Empty until assigned. As with the
    // declared variables below, try_emplace leaves a parameter of the same name as it is.
    if (p.isFunction) frame.locals.try_emplace(p.key);
    for (const auto& [key, isArray] : p.declared) {
        const auto [it, added] = frame.locals.try_emplace(key);
        if (added && isArray) it->second.own = Value(std::make_shared<ArrayData>());
    }
    // Entered after the last argument has been evaluated; any earlier, and names in the arguments
    // would resolve to the new procedure's locals.
    FrameScope scope(*this, frame);
    step();
    // The returned flow is dropped: Exit Sub or Exit Function has done its work by ending the
    // body.
    exec(p.body);
    if (!p.isFunction) return Value();
    return frame.locals[p.key].get();
}

Value Interpreter::callBuiltin(const Builtin& b, const std::vector<ExprPtr>& args)
{
    const auto n = static_cast<int>(args.size());
    if (n < b.minArgs || n > b.maxArgs) raise(err::WrongArguments, b.key);
    std::vector<Value> values;
    values.reserve(args.size());
    for (const ExprPtr& a : args) {
        // An argument left out arrives as Value::missing() and still counts towards the limits
        // tested above.
        values.push_back(eval(*a));
        if (values.back().is(K::String)) charge(values.back().text().size());
    }
    return checked(b.function(*this, values));
}

Value Interpreter::objectMember(const Expr& member, const std::vector<ExprPtr>& args,
                                com::WORD flags, const Value* putValue)
{
    const Value object = eval(*member.left);
    const Text display = member.display();
    if (!object.is(K::Object)) raise(err::ObjectRequired, member.left->display());
    if (!object.object()) raise(err::ObjectNotSet);
    // The member is looked up before the arguments are evaluated, so an unknown name raises
    // without running any of them.
    const com::DISPID id = memberId(object.object(), member.name, display);
    return callObject(object.object(), id, display, args, flags, putValue);
}

Value Interpreter::callObject(com::IDispatch* object, com::DISPID id, std::u16string_view display,
                              const std::vector<ExprPtr>& args, com::WORD flags,
                              const Value* putValue)
{
    if (!object) raise(err::ObjectNotSet);
    const com::ComPtr<com::IDispatch> hold(object); // an event may drop the script's reference
    const std::size_t n = args.size() + (putValue ? 1 : 0);
    // Automation takes arguments last first, with the value of a property put at index 0. For
    // `obj.P(a, b) = v`, n is 3 and the order becomes v, b, a.
    std::vector<com::Variant> reversed(n);
    // Variables go by reference, as the language passes them, and take back what the
    // member leaves in them.
    std::vector<com::Variant> holders;
    // The by-reference slots point into this vector, so it must not reallocate while it is being
    // filled.
    holders.reserve(args.size());
    std::vector<std::pair<Var*, std::size_t>> writeBack;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Expr& a = *args[i];
        com::Variant& slot = reversed[n - 1 - i];
        Var* var = argumentVar(a);
        if (var && !var->isConst) {
            chargeOutgoing(var->get());
            holders.push_back(toVariant(var->get()));
            slot = com::Variant::byRef(static_cast<com::VARIANT*>(&holders.back()));
            writeBack.emplace_back(var, holders.size() - 1);
        } else {
            const Value v = eval(a);
            chargeOutgoing(v);
            slot = toVariant(v);
        }
    }
    if (putValue) {
        chargeOutgoing(*putValue);
        reversed[0] = toVariant(*putValue);
    }
    Value result = invokeObject(object, id, flags, reversed, display);
    // Written back once the call has returned; an exception from it skips this and leaves the
    // variables as they were. What the member left in a holder replaces anything the variable was
    // given during the call.
    for (const auto& [var, at] : writeBack)
        var->get() = checked(fromVariant(holders[at]));
    return checked(std::move(result));
}

Value Interpreter::index(const Value& array, const std::vector<ExprPtr>& args)
{
    // element needs a Value it may modify, so it gets a local one; the item found is returned by
    // value.
    Value shared = array;
    return element(shared, args);
}

Value& Interpreter::element(Value& array, const std::vector<ExprPtr>& args)
{
    checkOneDimension(args.size());
    if (args.size() != 1 || args[0]->kind == ExprKind::Omitted) raise(err::SubscriptOutOfRange);
    // toLong rounds half to even, so a(1.5) and a(2.5) both mean a(2).
    const std::int32_t i = toLong(operand(*args[0]));
    auto& items = array.array().items;
    // The negative test comes first, because the cast would turn -1 into a huge index. An array of
    // 5 accepts 0 to 4, and an empty one accepts nothing.
    if (i < 0 || static_cast<std::size_t>(i) >= items.size()) raise(err::SubscriptOutOfRange);
    return items[static_cast<std::size_t>(i)];
}

} // namespace script
