/*
 * Carries out the master index definition editor's reads and changes on server objects reached
 * through handles. Each function first takes the object out of its handle and answers with a
 * failure, nothing or false when there is none. Reads of several members share a WholeRead, whose
 * failure is tested before the values are handed out, so a half-read result is not mistaken for a
 * real one. Lists are walked with a first call and then next calls, and a list that broke off is
 * kept apart from one that is merely short. Changes go straight into the definition object, member
 * by member, and stop at the first one that fails.
 */
#include "desk/server/MasterIndexDefEditing.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/IndexFieldMembers.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IMasterIndexAssignedProfIndex;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;
using qvlink::IReportProfile;
namespace fm = fieldmembers;

namespace {

// The fields of an index definition or of the master index, read whole; nothing when the
// list broke off.
template <class I, class O>
std::optional<std::vector<com::ComPtr<I>>>
fieldsOf(O& owner, win::HRESULT (O::*first)(com::VARIANT*, std::int32_t*),
         win::HRESULT (O::*next)(com::VARIANT*, std::int32_t*))
{
    // The member pointers let one body serve both kinds of owner. The first call opens the list
    // and the next call continues it, so two walks over the same owner should not be interleaved.
    return readObjects<I>([&](com::VARIANT* item) { return serverCall(owner, first, item); },
                          [&](com::VARIANT* item) { return serverCall(owner, next, item); });
}

// The number is the index's own number within the profile, not a position in a list. The result is
// empty when no definition was handed out, and callers test for that before using it.
com::ComPtr<IIndexDef> indexDefinition(IReportProfile& profile, std::int32_t number)
{
    return handedBy<IIndexDef>(profile, &IReportProfile::GetIndexDefinition, number);
}

// Asks for the first entry only. It serves both the plain check for an assignment and the read of
// its values, so the two agree on what counts as handed out.
com::ComPtr<IMasterIndexAssignedProfIndex> firstAssigned(IMasterIndexDef& definition)
{
    return handedBy<IMasterIndexAssignedProfIndex>(definition,
                                                   &IMasterIndexDef::GetFirstAssignedProfileIndex);
}

// The result for an empty handle: a failure of the call itself, so that it cannot pass for a
// status the server gave.
ServerResult noObject()
{
    return ServerResult(win::E_POINTER);
}

} // namespace

ServerValue<QString> masterIndexNameOf(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    if (!object) return {noObject(), QString()};
    return serverRead(*object, &IMasterIndexDef::get_Name);
}

ServerValue<std::int32_t> masterIndexFieldCountOf(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    if (!object) return {noObject(), 0};
    return serverRead(*object, &IMasterIndexDef::get_FieldCount);
}

bool nameMasterIndex(const MasterIndexDefHandle& definition, const QString& name)
{
    IMasterIndexDef* object = objectIn(definition);
    // The null test has to stand first, since the write dereferences the object. False therefore
    // covers both an empty handle and a name that was not accepted.
    return object && fm::write(*object, &IMasterIndexDef::put_Name, name);
}

ReportProfileInfos reportProfileInfos(const clsServer& server)
{
    using Info = qvlink::IReportProfileInfo;
    ReportProfileInfos out;
    qvlink::IClient* client = server.ServerConnection();
    if (!client) {
        out.whole = false;
        return out;
    }
    WholeRead read;
    // walked tells whether the list itself came through to its end, while read gathers failures of
    // the texts within it. Neither covers the other, so both are kept until after the walk.
    const bool walked = walkObjects<Info>(
        [&](com::VARIANT* item) {
            return serverCall(*client, &qvlink::IClient::GetFirstReportProfileInfo, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(*client, &qvlink::IClient::GetNextReportProfileInfo, item);
        },
        [&](const com::ComPtr<Info>& info) {
            // The texts are added without a test for each entry. A failed read shows up in whole,
            // so a caller has to look at that before relying on infos.
            const QString name = read.text(*info, &Info::get_Name);
            const QString description = read.text(*info, &Info::get_Description);
            out.infos.push_back({name, description});
        });
    out.whole = !read.failed() && walked;
    return out;
}

ReportProfileHandle reportDefinitionNamed(const clsServer& server, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {};
    // The name is passed as given, neither trimmed nor changed in case. A profile that was not
    // handed out ends as an empty handle, the same answer as for a missing logon.
    return handleOf(handedBy<IReportProfile>(*client, &qvlink::IClient::GetReportDefinition,
                                             toBstr(name).get()));
}

std::optional<ReportProfileTexts> reportProfileTexts(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    WholeRead read;
    ReportProfileTexts out;
    out.description = read.text(*object, &IReportProfile::get_Description);
    out.reportName = read.text(*object, &IReportProfile::get_PcRptName);
    // One test after both reads is enough because the reader remembers a failure. An empty
    // description that was read properly is still a valid answer.
    if (read.failed()) return std::nullopt;
    return out;
}

ServerValue<QString> reportProfileDescription(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return {noObject(), QString()};
    return serverRead(*object, &IReportProfile::get_Description);
}

std::optional<ReportIndexCount> reportIndexCount(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    // The count is the profile's own figure and no definition is walked for it, which makes this
    // cheaper than counting the result of indexDefinitionsOf.
    WholeRead read;
    ReportIndexCount out;
    out.count = read.value(*object, &IReportProfile::get_IndexDefCnt);
    out.reportName = read.text(*object, &IReportProfile::get_PcRptName);
    if (read.failed()) return std::nullopt;
    return out;
}

std::optional<std::vector<IndexDefHandle>> indexDefinitionsOf(const ReportProfileHandle& profile)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    std::vector<IndexDefHandle> out;
    // Handles are collected while the walk runs, but given out only if it ended properly. A
    // profile without definitions thus gives an empty vector, and a broken list gives nothing.
    if (!walkDefinitions(*object, [&](const com::ComPtr<IIndexDef>& definition) {
            out.push_back(handleOf(definition));
        }))
        return std::nullopt;
    return out;
}

IndexDefHandle indexDefinitionNumbered(const ReportProfileHandle& profile, std::int32_t number)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return {};
    return handleOf(indexDefinition(*object, number));
}

std::optional<bool> profileHasIndex(const ReportProfileHandle& profile, std::int32_t number)
{
    IReportProfile* object = objectIn(profile);
    if (!object) return std::nullopt;
    bool found = false;
    WholeRead read;
    const bool walked = walkDefinitions(*object, [&](const com::ComPtr<IIndexDef>& definition) {
        // The read stands before found so that it also happens for definitions after a match. With
        // the operands swapped, a number that could not be read behind the match would go
        // unnoticed. A match also survives later definitions: numbers 1, 2, 3 searched for 2 give
        // false, true, true.
        found = read.value(*definition, &IIndexDef::get_IndexNumber) == number || found;
    });
    if (read.failed() || !walked) return std::nullopt;
    return found;
}

std::optional<IndexDefinitionSummary> indexDefinitionSummary(const IndexDefHandle& definition)
{
    IIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    WholeRead read;
    IndexDefinitionSummary out;
    out.name = read.text(*object, &IIndexDef::get_Name);
    out.type = read.text(*object, &IIndexDef::get_Type);
    out.number = read.value(*object, &IIndexDef::get_IndexNumber);
    if (read.failed()) return std::nullopt;
    return out;
}

// Leaves number at its default of 0, since it is not read here. Callers who need the number use
// indexDefinitionSummary, which fails if it cannot be read.
std::optional<IndexDefinitionSummary> indexDefinitionNameAndType(const IndexDefHandle& definition)
{
    IIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    WholeRead read;
    IndexDefinitionSummary out;
    out.name = read.text(*object, &IIndexDef::get_Name);
    out.type = read.text(*object, &IIndexDef::get_Type);
    if (read.failed()) return std::nullopt;
    return out;
}

std::optional<IndexKeyShape> indexKeyShape(const IndexDefHandle& definition)
{
    IIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    WholeRead read;
    IndexKeyShape out;
    out.fields = read.value(*object, &IIndexDef::get_FieldCount);
    out.number = read.value(*object, &IIndexDef::get_IndexNumber);
    // Field positions run from 1 up to and including the count. The failure test in the condition
    // keeps the loop from running on a count that was not read. Lengths of 10, 8 and 4 give a key
    // length of 22, and an index without fields gives 0.
    for (std::int32_t field = 1; !read.failed() && field <= out.fields; ++field) {
        std::int32_t length = 0;
        // Returns at once, since a sum that lacks one field would look like a valid but shorter
        // key.
        if (serverInvoke(*object, &IIndexDef::get_FieldLength, field, &length).failed())
            return std::nullopt;
        out.keyLength += length;
    }
    if (read.failed()) return std::nullopt;
    return out;
}

ServerValue<std::int32_t> indexFieldCountOf(const IndexDefHandle& definition)
{
    IIndexDef* object = objectIn(definition);
    if (!object) return {noObject(), 0};
    return serverRead(*object, &IIndexDef::get_FieldCount);
}

// Checks run in a fixed order, index side before master side, so when both are unreadable the
// answer is IndexFieldsUnread. Both field lists are read whole before the first pair is compared.
FieldShapes compareFieldShapes(const IndexDefHandle& definition, const MasterIndexDefHandle& master)
{
    IIndexDef* index = objectIn(definition);
    IMasterIndexDef* keys = objectIn(master);
    if (!index) return FieldShapes::IndexFieldsUnread;
    if (!keys) return FieldShapes::MasterFieldsUnread;
    const auto indexFields =
        fieldsOf<IIndexFld>(*index, &IIndexDef::GetFirstIndexField, &IIndexDef::GetNextIndexField);
    if (!indexFields) return FieldShapes::IndexFieldsUnread;
    const auto masterFields = fieldsOf<IMasterIndexFld>(*keys, &IMasterIndexDef::GetFirstIndexField,
                                                        &IMasterIndexDef::GetNextIndexField);
    if (!masterFields) return FieldShapes::MasterFieldsUnread;
    // Pair by pair, as far as both lists go.
    WholeRead read;
    bool same = true;
    // The shorter list sets the end: with three index fields and two master fields, two pairs are
    // compared and the third field does not count as a difference. If either list is empty, no
    // pair is compared and the answer is Same.
    for (std::size_t at = 0; at < indexFields->size() && at < masterFields->size(); ++at) {
        IIndexFld& field = *(*indexFields)[at];
        IMasterIndexFld& key = *(*masterFields)[at];
        // same stands first so that nothing more is read once a pair has differed; the remaining
        // passes do no work. Types are compared before lengths, so a differing type also spares
        // the length reads.
        same = same &&
               read.value(key, &IMasterIndexFld::get_Type) ==
                   read.value(field, &IIndexFld::get_Type) &&
               read.value(key, &IMasterIndexFld::get_Length) ==
                   read.value(field, &IIndexFld::get_Length);
    }
    // Must come before same is used, because a value that could not be read may compare as equal
    // or different by chance.
    if (read.failed()) return FieldShapes::IndexFieldsUnread;
    return same ? FieldShapes::Same : FieldShapes::Different;
}

bool firstAssignmentHandedOut(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    return object && firstAssigned(*object);
}

std::optional<FirstAssignment> firstAssignment(const MasterIndexDefHandle& definition)
{
    IMasterIndexDef* object = objectIn(definition);
    // An empty handle and a definition that hands out no assignment both leave entry empty, so the
    // caller gets nothing in either case.
    const auto entry = object ? firstAssigned(*object) : nullptr;
    if (!entry) return std::nullopt;
    WholeRead read;
    FirstAssignment out;
    out.profile = read.text(*entry, &IMasterIndexAssignedProfIndex::get_ProfileName);
    out.number = read.value(*entry, &IMasterIndexAssignedProfIndex::get_IndexNumber);
    if (read.failed()) return std::nullopt;
    return out;
}

AssignmentMade newAssignment(const MasterIndexDefHandle& definition, const QString& profile,
                             std::int32_t number, std::int32_t versions)
{
    using A = IMasterIndexAssignedProfIndex;
    IMasterIndexDef* object = objectIn(definition);
    const auto entry =
        object ? handedBy<A>(*object, &IMasterIndexDef::NewAssignedProfileIndex) : nullptr;
    if (!entry) return AssignmentMade::NotHandedOut;
    // The writes stop at the first that fails, leaving the later members unset. The entry already
    // belongs to the definition by then and is not removed here, which is why NotWritten is told
    // apart from NotHandedOut.
    if (!fm::write(*entry, &A::put_IndexNumber, number) ||
        !fm::write(*entry, &A::put_ProfileName, profile) ||
        !fm::write(*entry, &A::put_VersionsToKeep, versions))
        return AssignmentMade::NotWritten;
    return AssignmentMade::Made;
}

// Profile name and index number together identify the assignment. The server call's result is
// passed on unchanged, so the caller can tell a refusal from a call that failed.
ServerResult removeAssignment(const MasterIndexDefHandle& definition, const QString& profile,
                              std::int32_t number)
{
    IMasterIndexDef* object = objectIn(definition);
    if (!object) return noObject();
    return serverCall(*object, &IMasterIndexDef::RemoveAssignedProfileIndex, toBstr(profile).get(),
                      number);
}

MasterFieldsMade makeMasterFields(const MasterIndexDefHandle& definition,
                                  const ReportProfileHandle& profile, std::int32_t number)
{
    IMasterIndexDef* into = objectIn(definition);
    IReportProfile* from = objectIn(profile);
    // An empty profile handle ends here as well, with the same answer as a number the profile does
    // not hand out.
    const auto index = from ? indexDefinition(*from, number) : nullptr;
    if (!index) return MasterFieldsMade::IndexDefinitionUnread;
    // The source fields are read to the end before the first master field is created, so a list
    // that breaks off leaves the definition untouched.
    const auto fields =
        fieldsOf<IIndexFld>(*index, &IIndexDef::GetFirstIndexField, &IIndexDef::GetNextIndexField);
    if (!fields) return MasterFieldsMade::IndexFieldsUnread;
    for (const com::ComPtr<IIndexFld>& field : *fields) {
        // An empty definition handle is noticed only here, as FieldNotMade for the first field. If
        // the index has no fields the loop does not run and the answer is Made.
        const auto master =
            into ? handedBy<IMasterIndexFld>(*into, &IMasterIndexDef::CreateIndexField) : nullptr;
        // A fresh reader for each field. The four values are read before any is written, so a
        // failed read keeps the new master field from being filled with substitutes. Master fields
        // completed in earlier passes stay in the definition when a later one fails.
        WholeRead read;
        const QString name = read.text(*field, &IIndexFld::get_Name);
        const std::int32_t length = read.value(*field, &IIndexFld::get_Length);
        const std::int32_t order = read.value(*field, &IIndexFld::get_OrderNum);
        const std::int32_t type = read.value(*field, &IIndexFld::get_Type);
        // A master field made in part would key the index by something nobody chose.
        if (read.failed() || !master || !fm::write(*master, &IMasterIndexFld::put_Name, name) ||
            !fm::write(*master, &IMasterIndexFld::put_DisplayText, name) ||
            !fm::write(*master, &IMasterIndexFld::put_Length, length) ||
            !fm::write(*master, &IMasterIndexFld::put_OrderNumber, order) ||
            !fm::write(*master, &IMasterIndexFld::put_Type, type))
            return MasterFieldsMade::FieldNotMade;
    }
    return MasterFieldsMade::Made;
}

} // namespace desk
