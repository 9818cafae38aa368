#include "desk/search/frmMasterIndexBrowseLogic.h"

#include "desk/common/Common.h"
#include "desk/server/FailureBox.h"
#include "desk/server/SearchMasterIndexCurrent.h"
#include "desk/server/SearchMasterKeys.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

namespace desk {

frmMasterIndexBrowseLogic::frmMasterIndexBrowseLogic()
    : box([](const QString& text, int style) { return ui::MsgBox(text, style); })
{
}

bool frmMasterIndexBrowseLogic::Load()
{
    Ok_ = false;
    if (!server_) {
        if (box)
            box(QStringLiteral("Internal error, Server is required."),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    if (!index_) {
        if (box)
            box(QStringLiteral("Internal error, Master Index Definition is required."),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    auto name = masterIndexName(index_);
    // Without its name the walk would ask for the keys of no master index.
    if (name.failed()) {
        if (box)
            box(failureText(QStringLiteral("The name of the master index could not be read."), name,
                            server_ ? server_->ServerConnection() : nullptr),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    name_ = name.take();
    const auto fields = masterIndexFields(index_);
    if (!fields) {
        if (box)
            box(QStringLiteral("Error getting Master Index Field."), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    headers_.clear();
    for (const MasterIndexField& field : *fields)
        headers_.append(field.displayText);
    fieldsRead_ = std::move(*fields);
    rows_.clear();
    // The search has just made sure the master index is as it read it.
    return firstFill();
}

bool frmMasterIndexBrowseLogic::stillAsRead()
{
    if (!server_ || !server_->ServerConnection()) return true;
    const auto changed = masterIndexGoneOrChanged(*server_, name_, fieldsRead_);
    if (changed && box) box(*changed, ui::vbOKOnly | ui::vbExclamation);
    return !changed;
}

// The first or last key places the connection's position, the others move it.
frmMasterIndexBrowseLogic::KeyStep frmMasterIndexBrowseLogic::step(Direction direction,
                                                                   QString& key)
{
    key.clear();
    if (!server_ || !server_->ServerConnection()) {
        stepFailure_ = QStringLiteral("The master index keys could not be read: the server is "
                                      "not connected.");
        return KeyStep::Failed;
    }
    const auto walked = [](Direction direction) {
        switch (direction) {
        case First: return KeyStepDirection::First;
        case Last: return KeyStepDirection::Last;
        case Next: return KeyStepDirection::Next;
        case Previous:
        case None: break;
        }
        return KeyStepDirection::Previous;
    };
    // No direction is no key: the walk is at its end.
    if (direction == None) return KeyStep::End;
    auto result = masterKeyStep(*server_, walked(direction), name_, criteria_);
    key = result.take();
    switch (result.outcome()) {
    case ServerOutcome::Answered: return KeyStep::Key;
    // The library answers -1 only at the end of the keys: a page it did not get raises.
    case ServerOutcome::NotFoundOrRefused: return KeyStep::End;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotReceived: break;
    }
    stepFailure_ =
        failureText(QStringLiteral("The master index keys could not be read from the server."),
                    result, CallRoute(server_->ServerConnection()));
    return KeyStep::Failed;
}

void frmMasterIndexBrowseLogic::reportStepFailure()
{
    connectionLost_ = routeLost(server_ ? server_->ServerConnection() : nullptr);
    if (box) box(stepFailure_, ui::vbOKOnly | ui::vbCritical);
}

const frmMasterIndexBrowseLogic::PageButtons& frmMasterIndexBrowseLogic::buttons() const
{
    static const PageButtons none{false, false, false, false};
    return connectionLost_ ? none : buttons_;
}

// A key step that failed is no end of the keys: the user is told, and the button that asked
// stays enabled, so that the step can be tried again from where the position rests.
frmMasterIndexBrowseLogic::Fill frmMasterIndexBrowseLogic::FillPage(Direction direction)
{
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    QString key;
    const bool forward = direction == First || direction == Next;
    // Next and Previous go on from the page's row at their end: the position is brought there
    // from where the last fill left it.
    if ((direction == Next || direction == Previous) && !rows_.empty()) {
        const std::ptrdiff_t end =
            direction == Next ? static_cast<std::ptrdiff_t>(rows_.size()) - 1 : 0;
        while (at_ != end) {
            const Direction toward = at_ < end ? Next : Previous;
            const KeyStep moved = step(toward, key);
            if (moved == KeyStep::Failed) {
                reportStepFailure();
                return Fill::Unchanged;
            }
            if (moved == KeyStep::End) break;
            at_ += toward == Next ? 1 : -1;
        }
    }
    KeyStep next = step(direction, key);
    if (next == KeyStep::Failed) {
        // The first or last key not received ends the walk the connection kept, which only
        // First and Last Page start again; the keys shown can still be picked.
        if (direction == First || direction == Last) buttons_ = {true, false, false, true};
        reportStepFailure();
        return Fill::Unchanged;
    }
    rows_.clear();
    std::optional<std::vector<MasterIndexField>> fields;
    while (next == KeyStep::Key && rows_.size() < static_cast<std::size_t>(PageSize)) {
        if (!fields) fields = masterIndexFields(index_);
        if (!fields) {
            if (box)
                box(QStringLiteral("Error getting Master Index Field."),
                    ui::vbOKOnly | ui::vbCritical);
            return Fill::Unloads;
        }
        const QString& text = key;
        MasterKeyRow row;
        std::int32_t start = 0;
        for (const MasterIndexField& field : *fields) {
            // A date takes 8 characters of the key whatever its Length; its slice is read
            // as wide as the key position advances.
            const std::int32_t width = std::max(keyFieldWidth(field.type, field.length), 0);
            const auto shown =
                FormatFieldValue(Common::WithoutTrailingBlanks(text.mid(start, width)), field.type);
            if (!shown) {
                if (box)
                    box(QStringLiteral("Index definition has been changed.  Unable to continue."),
                        ui::vbOKOnly | ui::vbCritical);
                return Fill::Unloads;
            }
            row.texts.append(*shown);
            start += width;
        }
        // The key whole but for the padding after its last field: a blank first field is
        // part of the key, and the versions window cuts the key into fields by position.
        row.tag = Common::WithoutTrailingBlanks(text);
        if (forward) {
            rows_.push_back(std::move(row));
            at_ = static_cast<std::ptrdiff_t>(rows_.size()) - 1;
        } else {
            rows_.insert(rows_.begin(), std::move(row));
            at_ = 0;
        }
        next = step(forward ? Next : Previous, key);
    }
    const auto size = static_cast<std::ptrdiff_t>(rows_.size());
    switch (next) {
    case KeyStep::End:
        if (direction == First) buttons_.next = buttons_.last = false;
        if (direction == Next) buttons_.next = false;
        if (direction == Previous) buttons_.prev = false;
        if (direction == Last) buttons_.first = buttons_.prev = false;
        break;
    case KeyStep::Key:
        // A key beyond the page: the step is undone, so the position rests on the page's end
        // row; undone or not, `at_` says where it is.
        at_ = forward ? size : -1;
        if (step(forward ? Previous : Next, key) == KeyStep::Key) at_ = forward ? size - 1 : 0;
        [[fallthrough]];
    case KeyStep::Failed:
        if (forward)
            buttons_.next = buttons_.last = true;
        else
            buttons_.first = buttons_.prev = true;
        break;
    }
    // The page shows the keys read before a step failed.
    if (next == KeyStep::Failed) reportStepFailure();
    return Fill::Filled;
}

bool frmMasterIndexBrowseLogic::firstFill()
{
    const Fill fill = FillPage(First);
    if (fill == Fill::Filled) buttons_.first = buttons_.prev = false;
    return fill != Fill::Unloads;
}

// First Page and Last Page start the walk again from the master index's name: a master index
// deleted or changed meanwhile would list nothing, or keys cut into fields they no longer
// have, so the dialog says so and unloads instead.
bool frmMasterIndexBrowseLogic::FirstPage()
{
    return stillAsRead() && firstFill();
}

bool frmMasterIndexBrowseLogic::NextPage()
{
    const Fill fill = FillPage(Next);
    if (fill == Fill::Filled) buttons_.first = buttons_.prev = true;
    return fill != Fill::Unloads;
}

bool frmMasterIndexBrowseLogic::PrevPage()
{
    const Fill fill = FillPage(Previous);
    if (fill == Fill::Filled) buttons_.next = buttons_.last = true;
    return fill != Fill::Unloads;
}

bool frmMasterIndexBrowseLogic::LastPage()
{
    if (!stillAsRead()) return false;
    const Fill fill = FillPage(Last);
    if (fill == Fill::Filled) buttons_.next = buttons_.last = false;
    return fill != Fill::Unloads;
}

bool frmMasterIndexBrowseLogic::pick(std::int32_t row)
{
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return false;
    SearchKey_ = rows_[static_cast<std::size_t>(row)].tag;
    Ok_ = true;
    return true;
}

} // namespace desk
