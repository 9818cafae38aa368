/*
 * Reads and changes a report profile's identifiers and its criteria collection through calls on
 * the profile object. Both list readers go through walkIdentifiers, which fetches one entry at a
 * time and hands it to a callback; the callback alone decides whether an entry is good enough to
 * go on. The calls that make or fetch an object receive it in a variant and return it as a handle
 * beside the call's result, so a caller has to test both. The profile handle must hold an object
 * wherever it is dereferenced for a call.
 */
#include "desk/server/ProfileIdentifiers.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using P = qvlink::IReportProfile;

// Pairs a call's result with the object it left in the variant; the handle is null when there was
// no such object, whatever the result says.
template <class I> ServerValue<Handle<I>> handedOut(ServerResult result, const com::Variant& made)
{
    // The object is taken first, because the result it is judged by is moved away in the return.
    auto object = answeredObject<I>(result, made);
    return {std::move(result), handleOf(object)};
}

// Walks the profile's identifiers, handing each to `each` until it answers false; the step
// that ended the walk otherwise. Only the end of the list ends it well.
template <class Each> ServerResult walkIdentifiers(P& profile, Each each)
{
    com::Variant item;
    for (ServerResult step = serverCall(profile, &P::GetFirstReportIdentifier, &item);;
         step = serverCall(profile, &P::GetNextReportIdentifier, &item)) {
        // This outcome counts as the end of the list, so a profile without identifiers succeeds
        // with an empty list. Any other step, a failed one included, goes to `each`, which must
        // stop on a failure or the walk would ask for the next entry again.
        if (step.outcome() == ServerOutcome::NotFoundOrRefused) return ServerResult(win::S_OK, 0);
        std::optional<ServerResult> stop = each(std::move(step), item);
        if (stop) return std::move(*stop);
        // Emptied before the loop's next call writes to it, so that no entry is taken for the one
        // before.
        item = com::Variant();
    }
}

} // namespace

ServerValue<std::optional<std::vector<clsReportID>>>
readReportIdentifiers(const ReportProfileHandle& profile)
{
    std::vector<clsReportID> records;
    // Kept apart from the walk's result, which cannot tell alone: a step may have been answered
    // and still have brought no identifier.
    bool whole = true;
    ServerResult walked = walkIdentifiers(
        *objectIn(profile),
        [&](ServerResult step, const com::Variant& item) -> std::optional<ServerResult> {
            // A list that broke off, or an entry that is no identifier, would leave
            // identifiers out.
            const auto identifier = answeredObject<qvlink::IReportId>(step, item);
            if (!identifier) {
                whole = false;
                return step;
            }
            clsReportID record;
            if (ServerResult initialized = record.Initialize(handleOf(identifier));
                initialized.failed()) {
                whole = false;
                return initialized;
            }
            records.push_back(std::move(record));
            return std::nullopt;
        });
    // Records gathered before the stop are dropped: if the second of three entries fails, the
    // caller gets nothing, not a list of one.
    if (!whole) return {std::move(walked), std::nullopt};
    return {std::move(walked), std::move(records)};
}

ServerValue<std::optional<QStringList>>
readReportIdentifierNames(const ReportProfileHandle& profile)
{
    QStringList names;
    bool whole = true;
    ServerResult walked = walkIdentifiers(
        *objectIn(profile),
        [&](ServerResult step, const com::Variant& item) -> std::optional<ServerResult> {
            const auto identifier = answeredObject<qvlink::IReportId>(step, item);
            // A missing identifier is turned into a failed read, so the one test below covers it
            // as well as a name that could not be read.
            auto name = identifier ? serverRead(identifier, &qvlink::IReportId::get_IDName)
                                   : ServerValue<QString>(ServerResult(win::E_POINTER), {});
            if (name.failed()) {
                whole = false;
                return ServerResult(std::move(name));
            }
            names.append(name.value());
            return std::nullopt;
        });
    if (!whole) return {std::move(walked), std::nullopt};
    return {std::move(walked), std::move(names)};
}

ServerValue<ReportIdHandle> findReportIdentifier(const ReportProfileHandle& profile,
                                                 std::int32_t number)
{
    com::Variant item;
    ServerResult found = serverCall(*objectIn(profile), &P::GetReportIdentifier, number, &item);
    ReportIdHandle identifier;
    // The variant is looked at only after an answered call. An answer of another kind leaves the
    // handle null without making the result a failure.
    if (found.answered()) identifier = handleOf(objectOf<qvlink::IReportId>(item));
    return {std::move(found), std::move(identifier)};
}

ServerValue<ReportIdHandle> createReportIdentifier(const ReportProfileHandle& profile)
{
    com::Variant made;
    ServerResult created = serverCall(*objectIn(profile), &P::CreateReportIdentifier, &made);
    return handedOut<qvlink::IReportId>(std::move(created), made);
}

ServerValue<std::int32_t> reportIdentifierNumber(const ReportIdHandle& identifier)
{
    return serverRead(objectIn(identifier), &qvlink::IReportId::get_SequenceNum);
}

ServerResult deleteReportIdentifier(const ReportProfileHandle& profile, const QString& name)
{
    // The temporary string lives until the whole expression ends, so its pointer stays valid
    // during the call.
    return serverCall(*objectIn(profile), &P::DeleteReportIdentifier, toBstr(name).get());
}

ServerValue<SearchCriteriaCollectionHandle>
readIdentificationCriteriaCollection(const ReportProfileHandle& profile)
{
    com::Variant read;
    ServerResult got = serverCall(*objectIn(profile), &P::GetReportIDCriteria, &read);
    return handedOut<qvlink::ISearchCriteriaCollection>(std::move(got), read);
}

ServerValue<SearchCriteriaCollectionHandle>
newIdentificationCriteriaCollection(const ReportProfileHandle& profile)
{
    com::Variant made;
    ServerResult result = serverCall(*objectIn(profile), &P::CreateSearchCriteria, &made);
    // Goes through handedOut like the collection read above, so callers test a new collection and
    // a fetched one the same way.
    return handedOut<qvlink::ISearchCriteriaCollection>(std::move(result), made);
}

} // namespace desk
