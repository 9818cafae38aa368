#pragma once
// The script host a form uses: it lends the script named objects, adds the script's code
// and runs its procedures by name, and keeps the last error. It is a sandbox: the script
// reaches nothing but the objects lent to it (no object creation, no code from text, no
// files, processes or network), and the limits stop a runaway script with an error.
//
//   script::ScriptHost host;
//   if (!host.AddObject(u"Text1", textBoxes) || !host.AddCode(source))
//       show(host.Error().description);
//   (void)host.Run(u"Form_Load");
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptLimits.h"
#include "platform/script/ScriptUi.h"

#include <memory>
#include <string_view>

namespace script {

class Interpreter;

class ScriptHost {
public:
    explicit ScriptHost(const ScriptLimits& limits = {});
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Whether MsgBox and InputBox may show anything (they raise "Permission denied" when
    // not); on unless turned off. `ui` replaces the forms toolkit's boxes.
    void setAllowUI(bool allow);
    bool allowUI() const { return allowUI_; }
    void setUi(std::shared_ptr<ScriptUi> ui);

    // Lends `object` under `name`; its members are reached through the name only.
    [[nodiscard]] bool AddObject(std::u16string_view name, com::IDispatch* object);
    // Adds procedures and runs the code's module-level statements. A syntax error's
    // description ends with its line: "Expected 'End If' (line 12)".
    [[nodiscard]] bool AddCode(std::u16string_view code);
    // Runs a procedure without arguments; `result` receives a function's value. May be
    // entered again from an event that a run fires.
    [[nodiscard]] bool Run(std::u16string_view procedure, Value* result = nullptr);
    // Whether the code added so far defines the procedure.
    [[nodiscard]] bool HasProcedure(std::u16string_view procedure) const;

    // The last failure; number 0 when the last call succeeded.
    const ScriptError& Error() const { return error_; }

private:
    template <class F> bool guarded(F&& body, std::u16string_view code);
    void applyUi();

    std::unique_ptr<Interpreter> engine_;
    std::shared_ptr<ScriptUi> ui_;
    bool allowUI_ = true;
    ScriptError error_;
};

} // namespace script
