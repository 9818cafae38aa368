/*
 * Loads a master index's definition again and compares its key fields with those read earlier. It
 * returns a text for the user when the index is gone or its fields differ, and nothing otherwise.
 */
#include "desk/search/MasterIndexCurrent.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ObjectOf.h"

#include <algorithm>

namespace desk {

std::optional<QString> masterIndexGoneOrChanged(qvlink::IClient& client, const QString& name,
                                                const std::vector<MasterIndexField>& fieldsRead)
{
    const QString what = QStringLiteral("The master index ") + name.trimmed();
    com::Variant loaded;
    std::int32_t istat = -1;
    com::ComPtr<qvlink::IMasterIndexDef> now;
    if (win::SUCCEEDED(client.GetMasterIndexDef(toBstr(name).get(), &loaded, &istat)) && istat >= 0)
        now = objectOf<qvlink::IMasterIndexDef>(loaded);
    if (!now) {
        // A failed load alone does not prove a deletion: unless the listing reports the name as
        // Missing, the caller gets nothing.
        if (masterIndexListing(client, name) != Listing::Missing) return std::nullopt;
        return deletedElsewhereText(what) + QStringLiteral("\r\n\r\nClose this search.");
    }
    const auto fields = masterIndexFields(*now);
    const auto same = [](const MasterIndexField& a, const MasterIndexField& b) {
        return a.name == b.name && a.type == b.type && a.length == b.length &&
               a.orderNumber == b.orderNumber;
    };
    // Unreadable fields count as no change. The four-iterator std::equal also compares the counts,
    // so an added or removed field is a change, as is a new order.
    if (!fields ||
        std::equal(fields->begin(), fields->end(), fieldsRead.begin(), fieldsRead.end(), same))
        return std::nullopt;
    return what + QStringLiteral(" has been changed by another user since this search opened: "
                                 "its key fields are no longer the ones shown here.\r\n\r\n"
                                 "Close this search and open it again.");
}

} // namespace desk
