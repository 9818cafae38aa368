/*
 * Makes, fetches, lists, edits and stores import profiles over a server's connection. A profile is
 * first created or fetched as a handle, its members are then read and written on that object, and
 * storeImportProfile finally passes it to the record store with the values loaded and edited. The
 * calls that need the connection test it first and answer in their own way when there is none: a
 * failed result, an unknown listing, no list, or a store that did not happen.
 */
#include "desk/server/ProfileImportCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/NameWalk.h"
#include "desk/server/RecordStore.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStoreImportProfile.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using ImportTextGet = win::HRESULT (qvlink::IImportProfile::*)(com::BSTR*);
using ImportTextPut = win::HRESULT (qvlink::IImportProfile::*)(com::BSTR);

// Keeps the getter and setter of a member side by side, so a read and a write of the same
// ImportProfileText cannot go to different members. For FileName, readImportProfileText uses the
// first of the pair, get_FileName, and writeImportProfileText the second, put_FileName.
std::pair<ImportTextGet, ImportTextPut> importTextMembers(ImportProfileText member)
{
    using I = qvlink::IImportProfile;
    switch (member) {
    case ImportProfileText::ProfName: return {&I::get_ProfName, &I::put_ProfName};
    case ImportProfileText::FileName: return {&I::get_FileName, &I::put_FileName};
    case ImportProfileText::PcRptName: return {&I::get_PcRptName, &I::put_PcRptName};
    case ImportProfileText::AutoImp: return {&I::get_AutoImp, &I::put_AutoImp};
    case ImportProfileText::CrrtCntl: return {&I::get_CrrtCntl, &I::put_CrrtCntl};
    case ImportProfileText::SourceData: return {&I::get_SourceData, &I::put_SourceData};
    }
    // Reached only by a value that is none of the enumerators; a new enumerator needs its case
    // above.
    return {nullptr, nullptr};
}

// Folds a missing server and a server without a connection into one null, so the callers need a
// single test.
qvlink::IClient* importLogon(const clsServer* server)
{
    return server ? server->ServerConnection() : nullptr;
}

} // namespace

ServerValue<ImportProfileHandle> createImportProfile(const clsServer* server)
{
    qvlink::IClient* const client = importLogon(server);
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant object;
    ServerResult made = serverCall(client, &qvlink::IClient::CreateImportProfile, &object);
    // Has to come before the return, which moves the result that the object is judged by.
    auto profile = answeredObject<qvlink::IImportProfile>(made, object);
    return {std::move(made), handleOf(profile)};
}

ServerValue<ImportProfileHandle> fetchImportProfile(const clsServer* server, const QString& name)
{
    qvlink::IClient* const client = importLogon(server);
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant object;
    ServerResult fetched =
        serverCall(client, &qvlink::IClient::GetImportProfile, toBstr(name).get(), &object);
    auto profile = answeredObject<qvlink::IImportProfile>(fetched, object);
    return {std::move(fetched), handleOf(profile)};
}

Listing importProfileListed(const clsServer& server, const QString& name)
{
    qvlink::IClient* const client = server.ServerConnection();
    // Without a connection the answer is Unknown, not Missing: nobody asked the server, so nothing
    // may be concluded about the name.
    if (!client) return Listing::Unknown;
    return importProfileListing(*client, name);
}

std::optional<QStringList> listImportFileNames(const clsServer& server, const QString& mask)
{
    qvlink::IClient* const client = server.ServerConnection();
    if (!client) return std::nullopt;
    // Held in a variable of its own because the first callback uses its pointer later, inside
    // readNames; a temporary would be gone by then.
    com::Bstr sent = toBstr(mask);
    return readNames(
        [&](com::VARIANT* name) {
            return serverCall(*client, &qvlink::IClient::GetFirstImportFileName, sent.get(), name);
        },
        [&](com::VARIANT* name) {
            // Takes no mask: it goes on with the listing that the first call began on the same
            // client.
            return serverCall(*client, &qvlink::IClient::GetNextImportFileName, name);
        });
}

ServerValue<QString> readImportProfileText(const ImportProfileHandle& profile,
                                           ImportProfileText member)
{
    return serverRead(objectIn(profile), importTextMembers(member).first);
}

ServerResult writeImportProfileText(const ImportProfileHandle& profile, ImportProfileText member,
                                    const QString& value)
{
    return serverInvoke(objectIn(profile), importTextMembers(member).second, toBstr(value).get());
}

// The length stands apart from the text members because its accessors take a number, which the
// pairs of importTextMembers cannot hold.
ServerValue<std::int32_t> readImportProfileLength(const ImportProfileHandle& profile)
{
    return serverRead(objectIn(profile), &qvlink::IImportProfile::get_LRecl);
}

ServerResult writeImportProfileLength(const ImportProfileHandle& profile, std::int32_t length)
{
    return serverInvoke(objectIn(profile), &qvlink::IImportProfile::put_LRecl, length);
}

ImportProfileStore storeImportProfile(const clsServer& server, const QString& name,
                                      std::optional<StoredValues> loaded,
                                      const ImportProfileHandle& profile, StoredValues edited,
                                      const Ask& ask, const QString& failure)
{
    qvlink::IClient* const client = server.ServerConnection();
    // Not stored and without a box: a caller must go by `stored`, since a missing box does not
    // mean success.
    if (!client) return {false, std::nullopt};
    std::optional<ImportProfileRecord> before;
    // The loaded record carries values only, with an empty handle; the object to store comes in
    // the edited record below. For a new profile `before` stays empty, which tells the record
    // store that nothing was loaded.
    if (loaded) before = ImportProfileRecord{ImportProfileHandle(), std::move(*loaded)};
    StoreAnswer answer =
        RecordStore<ImportProfileTraits>::opened(name, std::move(before))
            .store(*client, ImportProfileRecord{profile, std::move(edited)}, ask, failure);
    // Read before the box is moved out, while the answer is still whole.
    const bool stored = answer.stored();
    return {stored, std::move(answer.box)};
}

} // namespace desk
