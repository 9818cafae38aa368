// The catalogue lists of the logon session: report groups, profiles and versions, master
// index names and data, users, import profiles, archive groups and departments.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/PagedWalk.h"

namespace qvlink {

using namespace catalogue;

namespace {

// Requests 9 and 10 have neither direction nor order: the server's order stands.
constexpr bool kKeepOrder = false;

std::optional<std::vector<CQuivGroup>> readGroups(const std::optional<std::string>& reply,
                                                  std::int32_t asked)
{
    if (!reply) return std::nullopt;
    return readRecordList<CQuivGroup>(*reply, ReportGroupRecord::Size, asked,
                                      [](WireReader& r, std::size_t at) {
                                          ReportGroupRecord record;
                                          record.decode(r, at);
                                          return CQuivGroup(record);
                                      });
}

// A page of report profiles onto the end of the walk's list, each entry made in place from
// the reply's bytes: the list of a large catalogue is long, and this is most of its cost.
std::optional<std::size_t> appendProfiles(std::string_view reply, std::size_t skip,
                                          std::vector<CQuivProfile>& list)
{
    using R = ReportProfileRecord;
    return appendRecordList(reply, R::Size, skip, list,
                            [](WireReader& r, std::size_t at, std::vector<CQuivProfile>& out) {
                                out.emplace_back(
                                    textField(r, at, R::NameWidth),
                                    textField(r, at + R::NameWidth, R::DescriptionWidth));
                            });
}

std::optional<std::vector<std::string>> readNames(const std::optional<std::string>& reply,
                                                  std::size_t width, std::int32_t asked, bool trim)
{
    if (!reply) return std::nullopt;
    return readNameList(*reply, width, asked, trim);
}

std::optional<std::vector<std::string>> readTexts(const std::optional<std::string>& reply,
                                                  std::int32_t asked)
{
    if (!reply) return std::nullopt;
    return readTrimmedTexts(*reply, asked);
}

} // namespace

std::optional<std::string> CQuivClient::CatalogueReply(std::uint8_t opcode,
                                                       const std::optional<std::string>& payload)
{
    if (!payload) return std::nullopt;
    IPC_RS_PACKET reply;
    if (Request(IPC_RQ_PACKET32(opcode, *payload), reply) != 0) return std::nullopt;
    return std::string(reply.Data());
}

int CQuivClient::Accepted(std::uint8_t opcode, const std::optional<std::string>& payload)
{
    return CatalogueReply(opcode, payload) ? 1 : 0;
}

std::optional<std::vector<CQuivGroup>>
CQuivClient::RetrieveReportGroups(std::string_view startGroup, std::int32_t direction,
                                  std::int32_t order, std::int32_t maximum, std::string_view userId)
{
    std::string start(startGroup);
    auto walk = pagedWalk<CQuivGroup>(PageForm::Records, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readGroups(
            CatalogueReply(kReportGroups, reportGroups(start, direction, count, userId)), count);
    };
    walk.advance = [&](const CQuivGroup& last) { start = last.Name(); };
    return walkPages(walk);
}

std::optional<std::vector<CQuivProfile>>
CQuivClient::RetrieveReportProfiles(std::string_view group, std::string_view startProfile,
                                    std::int32_t direction, std::int32_t order,
                                    std::int32_t maximum)
{
    std::string start(startProfile);
    auto walk = pagedWalk<CQuivProfile>(PageForm::Records, kNamePage, maximum, direction != order);
    // One reply buffer for the whole walk, each page read where it was received.
    IPC_RS_PACKET reply;
    walk.append = [&](std::int32_t count, std::size_t skip,
                      std::vector<CQuivProfile>& list) -> std::optional<std::size_t> {
        const auto payload = reportProfiles(group, start, direction, count);
        if (!payload || Request(IPC_RQ_PACKET32(kReportProfiles, *payload), reply) != 0)
            return std::nullopt;
        return appendProfiles(reply.Data(), skip, list);
    };
    walk.advance = [&](const CQuivProfile& last) { start = last.Name(); };
    return walkPages(walk);
}

std::optional<std::vector<CQuivProfile>>
CQuivClient::RetrieveReportProfilesForUser(std::string_view group, std::string_view userId,
                                           std::string_view startProfile, std::int32_t direction,
                                           std::int32_t order, std::int32_t maximum)
{
    std::string start(startProfile);
    auto walk = pagedWalk<CQuivProfile>(PageForm::Records, kNamePage, maximum, direction != order);
    IPC_RS_PACKET reply;
    walk.append = [&](std::int32_t count, std::size_t skip,
                      std::vector<CQuivProfile>& list) -> std::optional<std::size_t> {
        const auto payload = profilesForUser(userId, group, start, direction, count);
        if (!payload || Request(IPC_RQ_PACKET32(kProfilesForUser, *payload), reply) != 0)
            return std::nullopt;
        return appendProfiles(reply.Data(), skip, list);
    };
    walk.advance = [&](const CQuivProfile& last) { start = last.Name(); };
    return walkPages(walk);
}

std::optional<std::vector<CQuivVersion>>
CQuivClient::RetrieveReportVersions(std::string_view profile, std::uint32_t startVersion,
                                    std::int32_t direction, std::int32_t order,
                                    std::int32_t maximum)
{
    std::uint32_t start = startVersion;
    auto walk =
        pagedWalk<CQuivVersion>(PageForm::Records, kVersionPage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivVersion>> {
        const auto reply =
            CatalogueReply(kReportVersions, reportVersions(profile, start, direction, count));
        if (!reply) return std::nullopt;
        return readRecordList<CQuivVersion>(*reply, REPORT_VERSION_STR::Size, count,
                                            [&](WireReader& r, std::size_t at) {
                                                REPORT_VERSION_STR record;
                                                record.decode(r, at);
                                                CQuivVersion version(record);
                                                // The list belongs to the profile asked for.
                                                version.Profile(profile);
                                                return version;
                                            });
    };
    walk.advance = [&](const CQuivVersion& last) { start = last.Version(); };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveMasterIndexes(std::string_view startName, std::int32_t direction,
                                   std::int32_t order, std::int32_t maximum)
{
    std::string start(startName);
    auto walk = pagedWalk<std::string>(PageForm::Records, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readNames(CatalogueReply(kMasterIndexes, nameList(start, direction, count)), 9,
                         count, false);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>> CQuivClient::RetrieveUserIDs(std::string_view group,
                                                                     std::string_view startUserId,
                                                                     std::int32_t maximum)
{
    std::string start(startUserId);
    auto walk = pagedWalk<std::string>(PageForm::Records, kShortPage, maximum, kKeepOrder);
    walk.fetch = [&](std::int32_t count) {
        return readNames(CatalogueReply(kUserIds, userList(group, start, count)), 9, count, true);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<CQuivUserIDName>>
CQuivClient::RetrieveUserIDNames(std::string_view firstText, std::string_view startUserId,
                                 std::int32_t maximum)
{
    std::string start(startUserId);
    auto walk = pagedWalk<CQuivUserIDName>(PageForm::Records, kShortPage, maximum, kKeepOrder);
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivUserIDName>> {
        const auto reply = CatalogueReply(kUserIdNames, userList(firstText, start, count));
        if (!reply) return std::nullopt;
        return readRecordList<CQuivUserIDName>(
            *reply, 60, count, [](WireReader& r, std::size_t at) {
                return CQuivUserIDName(r.text(at, 9), r.text(at + 9, 51));
            });
    };
    walk.advance = [&](const CQuivUserIDName& last) { start = last.UserID(); };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveImportProfiles(std::string_view startName, std::int32_t direction,
                                    std::int32_t order, std::int32_t maximum)
{
    std::string start(startName);
    auto walk = pagedWalk<std::string>(PageForm::Records, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readNames(CatalogueReply(kImportProfiles, nameList(start, direction, count)), 9,
                         count, false);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<CQuivGroup>>
CQuivClient::RetrieveReportGroupsAssignedToProfile(std::string_view startGroup,
                                                   std::string_view profile, std::int32_t direction,
                                                   std::int32_t order, std::int32_t maximum)
{
    std::string start(startGroup);
    auto walk = pagedWalk<CQuivGroup>(PageForm::Records, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readGroups(
            CatalogueReply(kGroupsOfProfile, groupsOfProfile(start, direction, count, profile)),
            count);
    };
    walk.advance = [&](const CQuivGroup& last) { start = last.Name(); };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveArchiveGroups(std::string_view startName, std::int32_t direction,
                                   std::int32_t order, std::int32_t maximum)
{
    std::string start(startName);
    auto walk = pagedWalk<std::string>(PageForm::Continued, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readTexts(CatalogueReply(kArchiveGroups, archiveGroups(start, direction, count)),
                         count);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>> CQuivClient::RetrieveDepartments(std::string_view startName,
                                                                         std::int32_t direction,
                                                                         std::int32_t order,
                                                                         std::int32_t maximum)
{
    std::string start(startName);
    auto walk = pagedWalk<std::string>(PageForm::Continued, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readTexts(CatalogueReply(kDepartments, departments(start, direction, count)), count);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveMasterIndexData(const char* id, const char* startKey, std::int32_t direction,
                                     std::int32_t order, std::int32_t maximum)
{
    if (id == nullptr || startKey == nullptr) return std::nullopt;
    std::string start(startKey);
    auto walk = pagedWalk<std::string>(PageForm::Records, kNamePage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) {
        return readNames(
            CatalogueReply(kMasterIndexData, masterIndexData(id, start, direction, count)), 51,
            count, false);
    };
    walk.advance = [&](const std::string& last) { start = last; };
    return walkPages(walk);
}

std::optional<std::vector<std::string>>
CQuivClient::MasterIndexDataAt(std::uint8_t opcode, const char* id, std::int32_t count,
                               const std::vector<CSearchFieldCriteria>& criteria)
{
    if (id == nullptr) return std::nullopt;
    return readNames(CatalogueReply(opcode, masterIndexDataAt(id, count, criteria)), 51, count,
                     false);
}

std::optional<std::vector<std::string>>
CQuivClient::GetFirstMasterIndexData(const char* id, std::int32_t count,
                                     const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kFirstMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetNextMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kNextMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetLastMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kLastMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::GetPrevMasterIndexData(const char* id, std::int32_t count,
                                    const std::vector<CSearchFieldCriteria>& criteria)
{
    return MasterIndexDataAt(kPrevMasterIndexData, id, count, criteria);
}

std::optional<std::vector<std::string>>
CQuivClient::RetrieveImportFileNames(std::string_view fileMask)
{
    const auto reply = CatalogueReply(kImportFileNames, importFileNames(fileMask));
    if (!reply) return std::nullopt;
    return readTextBlock(*reply);
}

} // namespace qvlink
