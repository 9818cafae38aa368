/*
 * Puts an exception-free face on the Interpreter. AddObject, AddCode and Run each hand their work
 * to guarded, which clears error_, runs the work and turns what it throws into error_ and a false
 * result. HasProcedure asks the engine directly and leaves error_ alone. The host owns the user
 * interface object, and applyUi lends the engine a plain pointer to it.
 */
#include "platform/script/ScriptHost.h"

#include "platform/script/Interpreter.h"

#include <new>

namespace script {

namespace {

// Line `line` (from 1) of `code`, without its line end.
Text lineOf(std::u16string_view code, std::int32_t line)
{
    std::size_t start = 0;
    for (std::int32_t i = 1; i < line; ++i) {
        const std::size_t end = code.find_first_of(u"\r\n", start);
        // The text has fewer lines than asked for.
        if (end == std::u16string_view::npos) return Text();
        start = end + (code.substr(end, 2) == u"\r\n" ? 2 : 1);
    }
    const std::size_t end = code.find_first_of(u"\r\n", start);
    return Text(code.substr(start, end == std::u16string_view::npos ? end : end - start));
}

Text decimal(std::int32_t n)
{
    // to_string yields only ASCII digits and a minus sign, so widening each char gives valid
    // UTF-16.
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

} // namespace

ScriptHost::ScriptHost(const ScriptLimits& limits)
    : engine_(std::make_unique<Interpreter>(limits)), ui_(toolkitScriptUi())
{
    applyUi();
}

// Defined here because the unique_ptr needs the complete Interpreter type to delete it.
ScriptHost::~ScriptHost() = default;

void ScriptHost::setAllowUI(bool allow)
{
    allowUI_ = allow;
    applyUi();
}

void ScriptHost::setUi(std::shared_ptr<ScriptUi> ui)
{
    // A null ui brings the toolkit's boxes back.
    ui_ = ui ? std::move(ui) : toolkitScriptUi();
    applyUi();
}

void ScriptHost::applyUi()
{
    // The pointer does not own, so this must run after each change of ui_ or allowUI_; null tells
    // the engine that nothing may be shown.
    engine_->setUi(allowUI_ ? ui_.get() : nullptr);
}

// `code` is used only to quote the faulty line of a syntax error, so calls without source text
// pass an empty view. bad_alloc has to be caught before std::exception, its base, or it would be
// reported as an internal error.
template <class F> bool ScriptHost::guarded(F&& body, std::u16string_view code)
{
    error_ = ScriptError{};
    try {
        body();
        return true;
    } catch (const ScriptException& e) {
        error_.number = e.number;
        error_.description = e.description;
        error_.source = e.source;
        error_.line = e.line;
        error_.column = e.column;
        // A script too large to hold is refused before any line of it is read.
        if (e.compile && e.line > 0) {
            error_.text = lineOf(code, e.line);
            error_.description += u" (line " + decimal(e.line) + u")";
        }
    } catch (const std::bad_alloc&) {
        error_.number = err::OutOfMemory;
        error_.description = errorMessage(err::OutOfMemory);
    } catch (const std::exception&) {
        // Nothing a script does may take the host down with it.
        error_.number = err::Internal;
        error_.description = errorMessage(err::Internal);
    }
    return false;
}

bool ScriptHost::AddObject(std::u16string_view name, com::IDispatch* object)
{
    return guarded([&] { engine_->addObject(Text(name), com::ComPtr<com::IDispatch>(object)); },
                   {});
}

bool ScriptHost::AddCode(std::u16string_view code)
{
    return guarded([&] { engine_->addCode(code); }, code);
}

bool ScriptHost::HasProcedure(std::u16string_view procedure) const
{
    return engine_->hasProcedure(Text(procedure));
}

bool ScriptHost::Run(std::u16string_view procedure, Value* result)
{
    return guarded(
        [&] {
            Value v = engine_->run(Text(procedure), {});
            // Written only once the run has returned, so a failed run leaves the caller's value as
            // it was.
            if (result) *result = std::move(v);
        },
        {});
}

} // namespace script
