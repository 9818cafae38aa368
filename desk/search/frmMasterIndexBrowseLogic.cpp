#include "desk/search/frmMasterIndexBrowseLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/Common.h"
#include "desk/common/ServerCall.h"
#include "desk/search/MasterIndexCurrent.h"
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
    auto name = serverRead(index_, &qvlink::IMasterIndexDef::get_Name);
    // Without its name the walk would ask for the keys of no master index.
    if (name.failed()) {
        if (box)
            box(withCallFailure(QStringLiteral("The name of the master index could not be read."),
                                name),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    name_ = name.take();
    const auto fields = masterIndexFields(*index_);
    if (!fields) {
        if (box)
            box(QStringLiteral("Error getting Master Index Field."), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    headers_.clear();
    for (const MasterIndexField& field : *fields)
        headers_.append(field.displayText);
    fieldsRead_ = std::move(*fields);
    lastDirection_ = None;
    keyCount_ = 0;
    // The search has just made sure the master index is as it read it.
    return firstFill();
}

bool frmMasterIndexBrowseLogic::stillAsRead()
{
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    if (!client) return true;
    const auto changed = masterIndexGoneOrChanged(*client, name_, fieldsRead_);
    if (changed && box) box(*changed, ui::vbOKOnly | ui::vbExclamation);
    return !changed;
}

// One key in the direction: the first or last places the connection's position, the others
// move it. A call that fails counts as no key; the fill reports the first such failure.
std::int32_t frmMasterIndexBrowseLogic::step(Direction direction, com::Variant& key)
{
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    if (!client) return kStatusNotFoundOrRefused;
    key.clear();
    com::Variant criteria(static_cast<com::IDispatch*>(criteria_.get()));
    const auto result = [&]() -> ServerResult {
        switch (direction) {
        case First:
            return serverCall(client, &qvlink::IClient::GetFirstMasterIndexData,
                              toBstr(name_).get(), &key, &criteria);
        case Last:
            return serverCall(client, &qvlink::IClient::GetLastMasterIndexData, toBstr(name_).get(),
                              &key, &criteria);
        case Next: return serverCall(client, &qvlink::IClient::GetNextMasterIndexData, &key);
        case Previous: return serverCall(client, &qvlink::IClient::GetPrevMasterIndexData, &key);
        case None: break;
        }
        return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    }();
    // A key that was not received is no key, and no end either: the fill tells why.
    if (result.outcome() != ServerOutcome::NotReceived) return result.istat();
    if (callError_.isEmpty()) {
        callError_ = result.description();
        if (callError_.isEmpty())
            callError_ = QStringLiteral("The server did not send the master index keys.");
    }
    return kStatusNotFoundOrRefused;
}

bool frmMasterIndexBrowseLogic::FillPage(Direction direction)
{
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    rows_.clear();
    callError_.clear();
    com::Variant key;
    // The position rests on the far end of the page shown when the direction turns.
    if ((direction == Next && lastDirection_ == Previous) ||
        (direction == Previous && lastDirection_ == Next))
        for (std::int32_t i = 1; i < keyCount_; ++i)
            if (step(direction, key) < 0) break;
    const bool forward = direction == First || direction == Next;
    std::int32_t istat = step(direction, key);
    lastDirection_ = direction;
    keyCount_ = 0;
    std::optional<std::vector<MasterIndexField>> fields;
    while (istat >= 0 && keyCount_ < PageSize) {
        ++keyCount_;
        if (!fields) fields = masterIndexFields(*index_);
        if (!fields) {
            if (box)
                box(QStringLiteral("Error getting Master Index Field."),
                    ui::vbOKOnly | ui::vbCritical);
            return false;
        }
        const QString text = textOf(key);
        MasterKeyRow row;
        std::int32_t at = 0;
        for (const MasterIndexField& field : *fields) {
            // A date takes 8 characters of the key whatever its Length; its slice is read
            // as wide as the key position advances.
            const std::int32_t width = std::max(keyFieldWidth(field.type, field.length), 0);
            const auto shown =
                FormatFieldValue(Common::WithoutTrailingBlanks(text.mid(at, width)), field.type);
            if (!shown) {
                if (box)
                    box(QStringLiteral("Index definition has been changed.  Unable to continue."),
                        ui::vbOKOnly | ui::vbCritical);
                return false;
            }
            row.texts.append(*shown);
            at += width;
        }
        // The key whole but for the padding after its last field: a blank first field is
        // part of the key, and the versions window cuts the key into fields by position.
        row.tag = Common::WithoutTrailingBlanks(text);
        if (forward)
            rows_.push_back(std::move(row));
        else
            rows_.insert(rows_.begin(), std::move(row));
        istat = step(forward ? Next : Previous, key);
    }
    if (istat < 0) {
        if (direction == First) buttons_.next = buttons_.last = false;
        if (direction == Next) buttons_.next = false;
        if (direction == Previous) buttons_.prev = false;
        if (direction == Last) buttons_.first = buttons_.prev = false;
    } else {
        if (forward)
            buttons_.next = buttons_.last = true;
        else
            buttons_.first = buttons_.prev = true;
        // Undoes the look-ahead, so the position rests on the last key listed.
        (void)step(forward ? Previous : Next, key);
    }
    // The page shows what was found before the connection failed.
    if (!callError_.isEmpty() && box) box(callError_, ui::vbOKOnly | ui::vbCritical);
    return true;
}

bool frmMasterIndexBrowseLogic::firstFill()
{
    if (!FillPage(First)) return false;
    buttons_.first = buttons_.prev = false;
    return true;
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
    if (!FillPage(Next)) return false;
    buttons_.first = buttons_.prev = true;
    return true;
}

bool frmMasterIndexBrowseLogic::PrevPage()
{
    if (!FillPage(Previous)) return false;
    buttons_.next = buttons_.last = true;
    return true;
}

bool frmMasterIndexBrowseLogic::LastPage()
{
    if (!stillAsRead() || !FillPage(Last)) return false;
    buttons_.next = buttons_.last = false;
    return true;
}

bool frmMasterIndexBrowseLogic::pick(std::int32_t row)
{
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return false;
    SearchKey_ = rows_[static_cast<std::size_t>(row)].tag;
    Ok_ = true;
    return true;
}

} // namespace desk
