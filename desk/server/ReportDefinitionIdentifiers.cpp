#include "desk/server/ReportDefinitionIdentifiers.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "qvlink/automation/QvLinkLib.h"

#include <iterator>
#include <utility>

namespace desk {

namespace {

using IdentifiedProfile = qvlink::IReportProfile;
using Identifier = qvlink::IReportId;

} // namespace

std::optional<std::vector<ReportIdHandle>> definedIdentifiers(const ReportProfileHandle& profile)
{
    IdentifiedProfile& object = *objectIn(profile);
    const auto identifiers = readObjects<Identifier>(
        [&](com::VARIANT* item) {
            return serverCall(object, &IdentifiedProfile::GetFirstReportIdentifier, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(object, &IdentifiedProfile::GetNextReportIdentifier, item);
        });
    if (!identifiers) return std::nullopt;
    std::vector<ReportIdHandle> handles;
    handles.reserve(identifiers->size());
    for (const com::ComPtr<Identifier>& identifier : *identifiers)
        handles.push_back(handleOf(identifier));
    return handles;
}

ServerValue<std::int32_t> identifierSequence(const ReportIdHandle& identifier)
{
    return serverRead(*objectIn(identifier), &Identifier::get_SequenceNum);
}

ServerValue<QString> identifierName(const ReportIdHandle& identifier)
{
    return serverRead(*objectIn(identifier), &Identifier::get_IDName);
}

ServerValue<SearchCriteriaCollectionHandle>
definedIdentificationCriteria(const ReportProfileHandle& profile)
{
    com::Variant read;
    ServerResult got =
        serverCall(*objectIn(profile), &IdentifiedProfile::GetReportIDCriteria, &read);
    auto criteria = handleOf(answeredObject<qvlink::ISearchCriteriaCollection>(got, read));
    return {std::move(got), std::move(criteria)};
}

namespace {

// The identifier `made` taken out of the profile again, after `failed`. The profile takes an
// identifier out by its name, the first it holds of that name: one `made` holds alone, its
// entry's name once that was written, else the name it was made with, unless an identifier
// the profile had before has that one too.
IdentifierAddition takenBack(IdentifiedProfile& profile, Identifier& made, bool named,
                             const IdentifierEntry& entry, const QStringList& namesBefore,
                             ServerResult failed)
{
    QString name = entry.name;
    if (!named) {
        ServerValue<QString> current = serverRead(made, &Identifier::get_IDName);
        if (current.failed() || namesBefore.contains(current.value()))
            return {std::move(failed), true};
        name = current.take();
    }
    const ServerResult removed =
        serverCall(profile, &IdentifiedProfile::DeleteReportIdentifier, toBstr(name).get());
    return {std::move(failed), removed.failed()};
}

// After CreateReportIdentifier failed (`failed`): the library adds the new identifier to the
// profile before it hands it out, so a hand-out that fails leaves it there, nameless and
// numbered after the highest it had. One more identifier than the profile had is that one,
// taken out as a made one is; a walk that breaks off cannot show that none was left.
IdentifierAddition takenBackUnhanded(const ReportProfileHandle& profile,
                                     const IdentifierEntry& entry, const QStringList& namesBefore,
                                     ServerResult failed)
{
    const auto now = definedIdentifiers(profile);
    if (!now) return {std::move(failed), true};
    if (std::ssize(*now) <= namesBefore.size()) return {std::move(failed)};
    Identifier* made = nullptr;
    std::int32_t highest = 0;
    for (const ReportIdHandle& identifier : *now) {
        const ServerValue<std::int32_t> sequence = identifierSequence(identifier);
        if (sequence.failed()) return {std::move(failed), true};
        if (!made || sequence.value() > highest) {
            made = objectIn(identifier);
            highest = sequence.value();
        }
    }
    return takenBack(*objectIn(profile), *made, false, entry, namesBefore, std::move(failed));
}

} // namespace

IdentifierAddition
addDefinedIdentifier(const ReportProfileHandle& profile, const IdentifierEntry& entry,
                     std::optional<std::vector<IdentificationCriterion>> criteria,
                     const QStringList& namesBefore)
{
    IdentifiedProfile& object = *objectIn(profile);
    com::Variant created;
    ServerResult made = serverCall(object, &IdentifiedProfile::CreateReportIdentifier, &created);
    const com::ComPtr<Identifier> added = answeredObject<Identifier>(made, created);
    if (made.failed()) return takenBackUnhanded(profile, entry, namesBefore, std::move(made));
    // An answer without an identifier made none.
    if (!added) return {ServerResult(win::E_POINTER)};
    Identifier& identifier = *added;
    const auto back = [&](ServerResult failed, bool named) {
        return takenBack(object, identifier, named, entry, namesBefore, std::move(failed));
    };
    // The name first: it is what takes the identifier out again should a later step fail.
    if (ServerResult named =
            serverInvoke(identifier, &Identifier::put_IDName, toBstr(entry.name).get());
        named.failed())
        return back(std::move(named), false);
    ServerValue<std::int32_t> sequence = serverRead(identifier, &Identifier::get_SequenceNum);
    if (sequence.failed()) return back(std::move(sequence), true);
    const std::pair<win::HRESULT (Identifier::*)(std::int32_t), std::int32_t> numbers[] = {
        {&Identifier::put_Row, entry.row},
        {&Identifier::put_Column, entry.column},
        {&Identifier::put_Length, entry.length},
        {&Identifier::put_SequenceNum, sequence.value()},
    };
    for (const auto& [put, value] : numbers)
        if (ServerResult written = serverInvoke(identifier, put, value); written.failed())
            return back(std::move(written), true);
    if (!criteria) return {ServerResult(win::S_OK)};
    // Written as the profile's text, the stored criteria keep their codes and values whole.
    criteria->back().field = sequence.value();
    if (ServerResult stored = storeIdentificationCriteria(profile, *criteria); stored.failed())
        return back(std::move(stored), true);
    return {ServerResult(win::S_OK)};
}

} // namespace desk
