/*
 * Holds the prompts being edited between a read of the definition and one write back to it. Load
 * fills the rows, changed alters them in memory, and OK checks them all for blanks before handing
 * them to the write. Ok becomes true only after a write without failure, which tells the caller
 * that the definition was altered.
 */
#include "desk/indexdefs/frmMasterIndexPromptsLogic.h"

#include <utility>

namespace desk {

namespace {

ui::MessageBoxRequest error(const QString& text, CallRoute route = {})
{
    return failureBox(text, route, ui::vbOKOnly | ui::vbCritical);
}

ui::MessageBoxRequest error(const QString& text, const ServerResult& result, CallRoute route)
{
    return failureBox(text, result, route, ui::vbOKOnly | ui::vbCritical);
}

} // namespace

frmMasterIndexPromptsLogic::LoadAnswer frmMasterIndexPromptsLogic::Load()
{
    using Unread = MasterIndexPromptsRead::Unread;
    LoadAnswer answer;
    Ok_ = false;
    // Closing is the default, so each early return below ends the dialog; only a complete read
    // clears it.
    answer.closes = true;
    if (!MasterIndex_) {
        answer.box = error(QStringLiteral("Master Index Definition is required."));
        return answer;
    }
    if (!IndexDef_) {
        answer.box = error(QStringLiteral("Index Definition is required."));
        return answer;
    }
    MasterIndexPromptsRead read = readMasterIndexPrompts(MasterIndex_, IndexDef_);
    name_ = read.name;
    switch (read.unread) {
    case Unread::MasterFields:
        answer.box = error(QStringLiteral("Error getting Master Index Field."), route_);
        return answer;
    case Unread::IndexFields:
        answer.box = error(QStringLiteral("Error getting Index Field."), route_);
        // Master fields without their index fields would have no labels, so no rows are kept.
        rows_.clear();
        return answer;
    case Unread::None: break;
    }
    rows_.insert(rows_.end(), read.prompts.begin(), read.prompts.end());
    answer.closes = false;
    return answer;
}

void frmMasterIndexPromptsLogic::changed(std::size_t row, const QString& prompt)
{
    // A row number outside the list is ignored.
    if (row < rows_.size()) rows_[row].prompt = prompt;
}

frmMasterIndexPromptsLogic::OkAnswer frmMasterIndexPromptsLogic::OK()
{
    OkAnswer answer;
    // The first blank row stops the check before anything is written: with prompts "A", "" and "",
    // the answer names row 1.
    for (std::size_t at = 0; at < rows_.size(); ++at)
        if (rows_[at].prompt.isEmpty()) {
            answer.box = ui::MessageBoxRequest{QStringLiteral("Display Prompt cannot be blank."),
                                               ui::vbOKOnly | ui::vbExclamation, QString()};
            answer.row = at;
            return answer;
        }
    // Every master field is found before any is written: a field that cannot be found
    // leaves every prompt as it was, never a definition changed halfway that the editor
    // would not know had changed. OK stores every prompt or none.
    const MasterIndexPromptsWritten written = writeMasterIndexPrompts(MasterIndex_, rows_);
    if (!written.found) {
        answer.box = error(QStringLiteral("Error getting Master Index Field."), route_);
        return answer;
    }
    if (written.refused) {
        // The refusing call's result is reported only when the earlier prompts were restored.
        // Otherwise the box says that the definition may now hold a mix of old and new prompts,
        // and the dialog stays open in both cases.
        answer.box = written.putBack
                         ? error(QStringLiteral("Error setting Master Index Field."),
                                 *written.refused, route_)
                         : error(QStringLiteral("Error setting Master Index Field. The Display "
                                                "Prompts could not all be put back."),
                                 route_);
        return answer;
    }
    Ok_ = true;
    answer.closes = true;
    return answer;
}

} // namespace desk
