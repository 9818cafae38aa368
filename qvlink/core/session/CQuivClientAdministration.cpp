// Administration requests of the logon session: user profiles, image mappings, import
// profiles and the logon defaults.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/session/AdministrationRequests.h"
#include "qvlink/core/transport/LocalFile.h"

namespace qvlink {

using namespace administration;

// Turns administration calls into encoded requests and their replies into record objects, 1/0
// answers or status codes. Retrievals go through CatalogueReply and decode the record at offset 4
// of the reply, giving nullptr on failure. Deletes, updates, saves and inserts go through
// Accepted, except InsertUserProfile, which hands back the server's status. RecycleReport and
// ImportFile drive Transact and socket_ themselves because their outcome arrives in a second
// reply, which must be received before the call returns; both record that outcome in lastStatus_.
std::unique_ptr<CQuivUserProfile> CQuivClient::RetrieveUserProfile(std::string_view id)
{
    const auto reply = CatalogueReply(kRetrieveUserProfile, userId(id));
    if (!reply) return nullptr;
    WireReader r(*reply);
    UserProfileRecord record;
    // A record that does not decode gives the same nullptr as a refused request, so callers cannot
    // tell the two apart.
    if (!record.decode(r, 4)) return nullptr;
    return std::make_unique<CQuivUserProfile>(record);
}

std::uint16_t CQuivClient::InsertUserProfile(const CQuivUserProfile& profile, std::int32_t insert)
{
    const auto payload = userProfile(profile, insert);
    // A user id that does not fit is never sent; the caller sees a failure it does not
    // take for one of the server's refusals.
    if (!payload) return kTransportFailureStatus;
    IPC_RS_PACKET reply;
    // The status is returned unchanged, with 0 meaning success as in CatalogueReply; the reply's
    // data is not looked at.
    return Request(IPC_RQ_PACKET32(kInsertUserProfile, *payload), reply);
}

int CQuivClient::DeleteUserProfile(std::string_view id)
{
    // An id that cannot be encoded gives 0 without a request being sent, the same answer as a
    // refusal.
    return Accepted(kDeleteUserProfile, userId(id));
}

std::unique_ptr<CQuivImageMapping> CQuivClient::RetrieveImageMapping(std::string_view name)
{
    // The mapping's name is encoded by profile(), as in DeleteImageMapping; keep the two alike so
    // that both address the same record.
    const auto reply = CatalogueReply(kRetrieveImageMapping, profile(name));
    if (!reply) return nullptr;
    WireReader r(*reply);
    ImageMappingRecord record;
    if (!record.decode(r, 4)) return nullptr;
    return std::make_unique<CQuivImageMapping>(record);
}

int CQuivClient::InsertImageMapping(const CQuivImageMapping& mapping)
{
    return Accepted(kInsertImageMapping, imageMapping(mapping));
}

int CQuivClient::DeleteImageMapping(std::string_view name)
{
    return Accepted(kDeleteImageMapping, profile(name));
}

std::unique_ptr<CQuivImportProfile> CQuivClient::RetrieveImportProfile(std::string_view name)
{
    // Import profile names are encoded by userId() here and in DeleteImportProfile, unlike image
    // mapping names, which use profile().
    const auto reply = CatalogueReply(kRetrieveImportProfile, userId(name));
    if (!reply) return nullptr;
    WireReader r(*reply);
    ImportProfileRecord record;
    if (!record.decode(r, 4)) return nullptr;
    return std::make_unique<CQuivImportProfile>(record);
}

int CQuivClient::InsertImportProfile(const CQuivImportProfile& profile)
{
    return Accepted(kInsertImportProfile, importProfile(profile));
}

int CQuivClient::DeleteImportProfile(std::string_view name)
{
    return Accepted(kDeleteImportProfile, userId(name));
}

std::unique_ptr<CQuivLgnDefaults> CQuivClient::RetrieveLogonDefaults()
{
    // The request has no key. The string still makes an engaged optional, whereas std::nullopt
    // would make CatalogueReply return without sending.
    const auto reply = CatalogueReply(kRetrieveLogonDefaults, std::string());
    if (!reply) return nullptr;
    WireReader r(*reply);
    LgnDefaultsRecord record;
    if (!record.decode(r, 4)) return nullptr;
    return std::make_unique<CQuivLgnDefaults>(record);
}

int CQuivClient::SaveLogonDefaults(const CQuivLgnDefaults& defaults)
{
    return Accepted(kSaveLogonDefaults, logonDefaults(defaults));
}

int CQuivClient::DeleteReportDefinition(std::string_view name)
{
    return Accepted(kDeleteReportDefinition, profile(name));
}

int CQuivClient::DeleteReportVersion(std::string_view name, std::uint32_t version)
{
    return Accepted(kDeleteReportVersion, profileVersion(name, version));
}

std::uint16_t CQuivClient::RecycleReport(std::string_view name, std::uint32_t version,
                                         std::string_view newProfile)
{
    // Encoding comes before any traffic, so a payload that cannot be built leaves the connection
    // untouched.
    const auto payload = recycle(name, version, newProfile);
    if (!payload) return kTransportFailureStatus;
    IPC_RS_PACKET reply;
    // The first reply only says the request arrived; the second carries the outcome.
    if (!Transact(IPC_RQ_PACKET32(kRecycleReport, *payload), reply)) return kTransportFailureStatus;
    // The packet is reused, so the first reply is overwritten. Without this read the outcome would
    // still be waiting on the connection when the next request looks for its own reply.
    const SocketStatus second = socket_.ReceiveReply(FrameForm::Short, reply, reply.Capacity(), 0);
    lastStatus_ = ReplyStatus(kRecycleReport, second, reply);
    return lastStatus_;
}

std::uint16_t CQuivClient::ImportFile(const std::string& localFile, std::string_view fileName,
                                      std::string_view carriageControl, std::string_view sourceData,
                                      std::int32_t recordLength, std::string_view importProfile,
                                      std::string_view reportProfile)
{
    // Built once and before the file is opened, so unusable names fail without touching the disk.
    // The argument order differs from this method's parameters, and the text arguments share one
    // type, so a swap would still compile.
    const auto header = importHeader(importProfile, fileName, reportProfile, sourceData,
                                     carriageControl, recordLength);
    if (!header) return kTransportFailureStatus;
    auto file = LocalFile::open(localFile);
    if (!file) return kLocalFileUnreadable;
    // The size is taken once and serves as the end mark for the whole transfer; it is also sent
    // with each chunk.
    const std::uint32_t total = file->size();

    std::string chunk;
    std::uint32_t offset = 0;
    // If chunks held 1000 bytes, a total of 2500 would go out from offsets 0, 1000 and 2000, the
    // last one 500 long. With a total of 0, an empty first chunk is also the last.
    for (bool first = true;; first = false) {
        if (!file->read(offset, static_cast<std::uint32_t>(kChunkSize), chunk))
            return file->failureStatus();
        const auto n = static_cast<std::uint32_t>(chunk.size());
        // The test is for equality, so it relies on read() not going past the total.
        const bool last = offset + n == total;
        IPC_RS_PACKET reply;
        const SocketStatus sent = Transact(
            IPC_RQ_PACKET32(kImportFile, importChunk(*header, first, last, total, chunk)), reply);
        if (!sent) return kTransportFailureStatus;
        if (last) {
            // The reply to the last chunk only says it arrived; the import's outcome follows.
            const SocketStatus outcome =
                socket_.ReceiveReply(FrameForm::Short, reply, reply.Capacity(), 0);
            lastStatus_ = ReplyStatus(kImportFile, outcome, reply);
            // Another program may have written on after the last chunk was read: the server
            // then imported the file cut at the size it had, which the user must hear.
            if (lastStatus_ == kImportCompleted && !file->sentAsItIs())
                return kLocalFileChangedWhenSent;
            return lastStatus_;
        }
        // Between chunks only 0 lets the transfer go on; another status is returned at once and
        // the remaining chunks are not sent.
        if (const std::uint16_t status = ReplyStatus(kImportFile, sent, reply); status != 0)
            return status;
        // Advances by the bytes actually read, not by kChunkSize, so a short read leaves no gap.
        offset += n;
    }
}

int CQuivClient::InsertReportGroup(std::string_view group, std::string_view profile)
{
    return Accepted(kInsertReportGroup, groupAndProfile(group, profile));
}

int CQuivClient::DeleteReportGroup(std::string_view group, const char* profile)
{
    // A null profile becomes an empty view, because building a string_view from a null pointer is
    // undefined behaviour.
    return Accepted(kDeleteReportGroup,
                    groupAndProfile(group, profile == nullptr ? std::string_view{} : profile));
}

int CQuivClient::UpdateReportGroupInfo(std::string_view group,
                                       const std::vector<std::string>* profiles,
                                       const std::vector<std::string>* users)
{
    // Null profiles mean nothing is sent and 0 is returned, while null users still send the
    // request, with an empty user list.
    if (profiles == nullptr) return 0;
    // A named static gives both arms of the conditional the same const lvalue type, so the
    // caller's user list is passed on without a copy.
    static const std::vector<std::string> none;
    return Accepted(kUpdateReportGroupInfo,
                    reportGroupInfo(group, *profiles, users == nullptr ? none : *users));
}

int CQuivClient::UpdateReportProfileGroupsInfo(std::string_view profile,
                                               const std::vector<std::string>& groups)
{
    // The counterpart of UpdateReportGroupInfo: one profile with its list of groups, instead of
    // one group with its profiles.
    return Accepted(kUpdateReportProfileGroupsInfo, profileGroups(profile, groups));
}

int CQuivClient::UpdateUserProfileGroupsInfo(std::string_view user,
                                             const std::vector<std::string>& groups)
{
    return Accepted(kUpdateUserProfileGroupsInfo, userGroups(user, groups));
}

} // namespace qvlink
