/*
 * Reads the master index definition from the server again and compares its key fields with those
 * the caller read earlier, giving a message text when they differ or the definition is gone. A
 * definition that comes back is judged by its fields; the server's listing is asked only when none
 * does. Whatever cannot be read now ends in no message.
 */
#include "desk/server/SearchMasterIndexCurrent.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"

#include <algorithm>
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<QString> masterIndexGoneOrChanged(const clsServer& server, const QString& name,
                                                const std::vector<MasterIndexField>& fieldsRead)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    const QString what = QStringLiteral("The master index ") + name.trimmed();
    com::Variant loaded;
    const ServerResult read =
        serverCall(*client, &qvlink::IClient::GetMasterIndexDef, toBstr(name).get(), &loaded);
    // A read that did not answer says nothing of the definition: only the listing may say it is
    // gone.
    const com::ComPtr<qvlink::IMasterIndexDef> now =
        answeredObject<qvlink::IMasterIndexDef>(read, loaded);
    if (!now) {
        if (masterIndexListing(*client, name) != Listing::Missing) return std::nullopt;
        return deletedElsewhereText(what) + QStringLiteral("\r\n\r\nClose this search.");
    }
    const auto fields = masterIndexFields(handleOf(now));
    // The display text is not compared, so new captions alone count as no change.
    const auto same = [](const MasterIndexField& a, const MasterIndexField& b) {
        return a.name == b.name && a.type == b.type && a.length == b.length &&
               a.orderNumber == b.orderNumber;
    };
    // Counts are compared too: three fields read earlier against two now differ even when those
    // two match. Fields that cannot be read now prove no change.
    if (!fields ||
        std::equal(fields->begin(), fields->end(), fieldsRead.begin(), fieldsRead.end(), same))
        return std::nullopt;
    return what + QStringLiteral(" has been changed by another user since this search opened: "
                                 "its key fields are no longer the ones shown here.\r\n\r\n"
                                 "Close this search and open it again.");
}

} // namespace desk
