#include "desk/server/ReportDefinitionIdentifiers.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "qvlink/automation/QvLinkLib.h"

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

ServerValue<ReportIdHandle> newDefinedIdentifier(const ReportProfileHandle& profile)
{
    com::Variant created;
    ServerResult made =
        serverCall(*objectIn(profile), &IdentifiedProfile::CreateReportIdentifier, &created);
    auto identifier = handleOf(answeredObject<Identifier>(made, created));
    return {std::move(made), std::move(identifier)};
}

ServerResult writeIdentifier(const ReportIdHandle& identifier, const IdentifierPlace& place)
{
    Identifier& object = *objectIn(identifier);
    FirstFailure puts;
    puts.add(serverInvoke(object, &Identifier::put_IDName, toBstr(place.name).get()));
    puts.add(serverInvoke(object, &Identifier::put_Row, place.row));
    puts.add(serverInvoke(object, &Identifier::put_Column, place.column));
    puts.add(serverInvoke(object, &Identifier::put_Length, place.length));
    puts.add(serverInvoke(object, &Identifier::put_SequenceNum, place.sequence));
    return puts.take();
}

} // namespace desk
