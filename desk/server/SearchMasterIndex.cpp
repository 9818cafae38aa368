#include "desk/server/SearchMasterIndex.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kDateWidth = 8;
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kEnd = 3;

// A field whose every property was read, or none: a field read in part would be compared and
// shown with blanks and zeros the definition does not hold.
std::optional<MasterIndexField> fieldOf(qvlink::IMasterIndexFld& field)
{
    auto name = serverRead(field, &qvlink::IMasterIndexFld::get_Name);
    auto display = serverRead(field, &qvlink::IMasterIndexFld::get_DisplayText);
    const auto type = serverRead(field, &qvlink::IMasterIndexFld::get_Type);
    const auto length = serverRead(field, &qvlink::IMasterIndexFld::get_Length);
    const auto orderNumber = serverRead(field, &qvlink::IMasterIndexFld::get_OrderNumber);
    const bool whole = allAnswered({&name, &display, &type, &length, &orderNumber});
    if (!whole) return std::nullopt;
    MasterIndexField read;
    read.name = name.take();
    read.displayText = display.take();
    read.type = type.value();
    read.length = length.value();
    read.orderNumber = orderNumber.value();
    return read;
}

} // namespace

std::optional<MasterIndexRead> masterIndexNamed(const clsServer* server, const QString& name)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return std::nullopt;
    com::Variant loaded;
    const ServerResult read =
        serverCall(client, &qvlink::IClient::GetMasterIndexDef, toBstr(name).get(), &loaded);
    const auto definition = answeredObject<qvlink::IMasterIndexDef>(read, loaded);
    if (!definition) return std::nullopt;
    // Its count and name are part of the definition: without them there is nothing to search.
    const auto fieldCount = serverRead(definition, &qvlink::IMasterIndexDef::get_FieldCount);
    auto named = serverRead(definition, &qvlink::IMasterIndexDef::get_Name);
    if (!allAnswered({&fieldCount, &named})) return std::nullopt;
    return MasterIndexRead{handleOf(definition), fieldCount.value(), named.take()};
}

ServerValue<QString> masterIndexName(const MasterIndexDefHandle& definition)
{
    return serverRead(objectIn(definition), &qvlink::IMasterIndexDef::get_Name);
}

std::optional<std::vector<MasterIndexField>> masterIndexFields(const MasterIndexDefHandle& handle)
{
    qvlink::IMasterIndexDef* definition = objectIn(handle);
    if (!definition) return std::nullopt;
    com::Variant item;
    ServerResult step =
        serverCall(*definition, &qvlink::IMasterIndexDef::GetFirstIndexField, &item);
    if (step.outcome() == ServerOutcome::NotReceived || step.istat() < 0) return std::nullopt;
    std::vector<MasterIndexField> fields;
    while (step.answered()) {
        if (const auto field = objectOf<qvlink::IMasterIndexFld>(item)) {
            auto read = fieldOf(*field);
            if (!read) return std::nullopt;
            fields.push_back(std::move(*read));
        }
        item.clear();
        step = serverCall(*definition, &qvlink::IMasterIndexDef::GetNextIndexField, &item);
        // A walk cut short is no list of the fields: the key would be built and compared
        // without the fields it did not reach.
        if (step.outcome() == ServerOutcome::NotReceived) return std::nullopt;
    }
    return fields;
}

std::int32_t keyFieldWidth(std::int32_t type, std::int32_t length)
{
    return type >= 3 && type <= 8 ? kDateWidth : length;
}

bool BuildKeyCriteria(const MasterIndexDefHandle& handle, const QString& key,
                      const SearchCriteriaCollectionHandle& criteria)
{
    qvlink::IMasterIndexDef* definition = objectIn(handle);
    if (!definition || !criteria) return false;
    const auto count = serverRead(*definition, &qvlink::IMasterIndexDef::get_FieldCount);
    if (count.failed()) return false;
    std::int32_t at = 0;
    for (std::int32_t number = 1; number <= count.value(); ++number) {
        com::Variant item;
        const ServerResult read =
            serverCall(*definition, &qvlink::IMasterIndexDef::GetIndexField, number, &item);
        if (read.failed()) return false;
        const auto field = objectOf<qvlink::IMasterIndexFld>(item);
        if (!field) return false;
        const auto type = serverRead(field, &qvlink::IMasterIndexFld::get_Type);
        const auto length = serverRead(field, &qvlink::IMasterIndexFld::get_Length);
        if (!allAnswered({&type, &length})) return false;
        const std::int32_t width = keyFieldWidth(type.value(), length.value());
        // The key is cut by position, so it must come whole, a blank first field included;
        // each field's value is sent trimmed, as the report's index values are compared.
        const QString value = key.mid(at, std::max(width, 0)).trimmed();
        // A criterion left out would widen the search to versions of other keys.
        if (!addIdentificationCriterion(
                criteria, {number - 1, kEqual, number == count.value() ? kEnd : kAnd, value}))
            return false;
        at += std::max(width, 0);
    }
    return true;
}

} // namespace desk
