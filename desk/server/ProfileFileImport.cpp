/*
 * Sends a file import to the server through the store gateway, giving E_POINTER when there is no
 * logon to send it over.
 */
#include "desk/server/ProfileFileImport.h"

#include "desk/server/AutomationText.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

// These checks tie the status numbers repeated for callers to the library's own, so that a change
// on one side stops the build instead of making a status read as another.
static_assert(importstatus::kChanged == qvlink::kImportFileChanged);
static_assert(importstatus::kChangedWhenSent == qvlink::kImportFileChangedWhenSent);
static_assert(importstatus::kOthersLink == qvlink::kImportFileOthersLink);
static_assert(importstatus::kNotOrdinary == qvlink::kImportFileNotOrdinary);
static_assert(importstatus::kTooLarge == qvlink::kImportFileTooLarge);
static_assert(importstatus::kUnreadable == qvlink::kImportFileUnreadable);

ServerResult importFile(const clsServer* server, const QString& path, const QString& carriage,
                        const QString& source, std::int32_t length, const QString& report)
{
    qvlink::IClient* const client = server ? server->ServerConnection() : nullptr;
    if (!client) return ServerResult(win::E_POINTER);
    // The last two arguments travel as variants holding text, the report name in the second. The
    // temporary strings live until the whole call has returned.
    return storeAction(client, &qvlink::IClient::ImportFile, toBstr(path).get(),
                       toBstr(carriage).get(), toBstr(source).get(), length,
                       com::Variant(toBstr(QString())), com::Variant(toBstr(report)));
}

} // namespace desk
