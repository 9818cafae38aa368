// The security requests of the logon session that govern what an owner (a user or a page
// access group) sees of a report: security fields, the values each owner holds, and the
// owner's security indexes with their criteria.
#include "qvlink/core/session/CQuivClient.h"

#include "qvlink/core/records/CQuivSecurityField.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/session/PagedWalk.h"
#include "qvlink/core/session/SecurityFieldRequests.h"
#include "qvlink/core/session/SecurityIndexRequests.h"

namespace qvlink {

using namespace securityop;

// Follows the pattern of GroupWalk with its own request and decoder: a single start name is sent
// by fetch, moved to the last entry held by advance, and compared by atStart to spot that entry
// when it comes again.
std::optional<std::vector<CQuivSecurityField>>
CQuivClient::RetrieveSecurityFields(std::string_view startName, std::int32_t direction,
                                    std::int32_t order, std::int32_t maximum)
{
    std::string start(startName);
    auto walk =
        pagedWalk<CQuivSecurityField>(PageForm::Records, kFieldPage, maximum, direction != order);
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivSecurityField>> {
        const auto data = CatalogueReply(kSecurityFields, fieldList(start, direction, count));
        if (!data) return std::nullopt;
        const auto entries = readFieldArrays(*data, count);
        if (!entries) return std::nullopt;
        std::vector<CQuivSecurityField> page;
        page.reserve(entries->size());
        for (const TextPair& e : *entries)
            page.emplace_back(e.first, e.second);
        return page;
    };
    walk.advance = [&](const CQuivSecurityField& last) { start = last.Name(); };
    // Only the name is compared, as it alone is the key the request starts at; an entry whose
    // description changed between two pages still counts as the one held.
    walk.atStart = [&](const CQuivSecurityField& entry) { return entry.Name() == start; };
    return walkPages(walk);
}

int CQuivClient::UpdateSecurityField(const char* name, const char* description)
{
    // Unlike UpdateSecurityFieldValue, which sends a null value as empty text, a null description
    // here stops the call with 0 and no request.
    if (name == nullptr || description == nullptr) return 0;
    return Accepted(kUpdateSecurityField, fieldUpdate(name, description));
}

int CQuivClient::DeleteSecurityField(std::string_view name)
{
    return Accepted(kDeleteSecurityField, fieldName(name));
}

std::optional<std::vector<CQuivSecurityFieldValue>>
CQuivClient::RetrieveSecurityFieldValues(std::string_view owner, std::string_view fieldName,
                                         std::string_view startValue, std::int32_t direction,
                                         std::int32_t order, std::int32_t maximum)
{
    // The owner stays; the field name and the value together are the key a page starts at.
    std::string field(fieldName);
    // An owned copy, since advance overwrites it with text from the pages; a view would depend on
    // how long the entry behind it lives.
    std::string value(startValue);
    auto walk = pagedWalk<CQuivSecurityFieldValue>(PageForm::Records, kFieldValuePage, maximum,
                                                   direction != order);
    // Field and value are captured by reference, so each call sends the key as advance last left
    // it. The owner goes out unchanged and is not put into the entries.
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivSecurityFieldValue>> {
        const auto data = CatalogueReply(kSecurityFieldValues,
                                         fieldValueList(owner, field, value, direction, count));
        if (!data) return std::nullopt;
        const auto entries = readFieldValueArrays(*data, count);
        if (!entries) return std::nullopt;
        std::vector<CQuivSecurityFieldValue> page;
        page.reserve(entries->size());
        for (const TextPair& e : *entries)
            page.emplace_back(e.first, e.second);
        return page;
    };
    // Both halves move together. With (A, 20) as the last entry, moving only the field would start
    // the next page at A with the old value and bring entries again.
    walk.advance = [&](const CQuivSecurityFieldValue& last) {
        field = last.Name();
        value = last.Value();
    };
    // One field can hold several values, so the name alone does not identify an entry: with (A,
    // 20) held, a page that opens with (A, 30) brings a new entry, which must stay.
    walk.atStart = [&](const CQuivSecurityFieldValue& entry) {
        return entry.Name() == field && entry.Value() == value;
    };
    return walkPages(walk);
}

int CQuivClient::UpdateSecurityFieldValue(const char* owner, const char* fieldName,
                                          const char* oldValue, const char* newValue)
{
    // Only the owner and the field name are required; a null old or new value does not stop the
    // request.
    if (owner == nullptr || fieldName == nullptr) return 0;
    // Null values are sent empty.
    return Accepted(kUpdateSecurityFieldValue,
                    fieldValueUpdate(owner, fieldName, oldValue == nullptr ? "" : oldValue,
                                     newValue == nullptr ? "" : newValue));
}

int CQuivClient::DeleteSecurityFieldValue(std::string_view owner, std::string_view fieldName,
                                          std::string_view value)
{
    // The three parts are of one type, so the compiler does not catch a wrong order: owner, field
    // name, value.
    return Accepted(kDeleteSecurityFieldValue, fieldValueKey(owner, fieldName, value));
}

std::optional<std::vector<CQuivSecurityIndexInfo>>
CQuivClient::RetrieveSecurityIndexInfo(std::string_view owner, std::string_view startProfile,
                                       std::int32_t startIndexNumber, std::int32_t direction,
                                       std::int32_t order, std::int32_t maximum)
{
    // Each page starts at the last entry held, profile and index number both, and its
    // first entry, when it is that entry again, is dropped: a page starting at index 0 of
    // the last profile would bring that profile's entries twice.
    std::string profile(startProfile);
    std::int32_t number = startIndexNumber;
    auto walk = pagedWalk<CQuivSecurityIndexInfo>(PageForm::Records, kIndexPage, maximum,
                                                  direction != order);
    // The reply's entries supply profile, index number and index name; the owner is the one asked
    // about, added here so that each record is complete on its own.
    walk.fetch = [&](std::int32_t count) -> std::optional<std::vector<CQuivSecurityIndexInfo>> {
        const auto data =
            CatalogueReply(kSecurityIndexes, indexList(owner, profile, number, direction, count));
        if (!data) return std::nullopt;
        const auto entries = readIndexArrays(*data, count);
        if (!entries) return std::nullopt;
        std::vector<CQuivSecurityIndexInfo> page;
        page.reserve(entries->size());
        for (const IndexEntry& e : *entries)
            page.emplace_back(owner, e.profile, e.indexNumber, e.indexName);
        return page;
    };
    walk.advance = [&](const CQuivSecurityIndexInfo& last) {
        profile = last.ReportName();
        number = last.IndexNumber();
    };
    // With (P, 3) held, an opening (P, 4) differs in number and stays, while (P, 3) counts as the
    // repeat whatever its index name.
    walk.atStart = [&](const CQuivSecurityIndexInfo& entry) {
        return entry.ReportName() == profile && entry.IndexNumber() == number;
    };
    return walkPages(walk);
}

int CQuivClient::UpdateSecurityIndex(const char* owner, const char* profile,
                                     std::int32_t indexNumber,
                                     const std::vector<CQuivSecurityIndexCriteria>* criteria)
{
    // An empty criteria list passes this test and is sent; a null one returns 0.
    if (owner == nullptr || profile == nullptr || criteria == nullptr) return 0;
    return Accepted(kUpdateSecurityIndex, indexUpdate(owner, profile, indexNumber, *criteria));
}

int CQuivClient::DeleteSecurityIndex(std::string_view owner, std::string_view profile,
                                     std::int32_t indexNumber)
{
    return Accepted(kDeleteSecurityIndex, indexDelete(owner, profile, indexNumber));
}

// No walk here: one request names the index by owner, profile and number, and its reply is taken
// as the whole list. An empty optional means there was no reply or it could not be read.
std::optional<std::vector<CQuivSecurityIndexCriteria>>
CQuivClient::RetrieveSecurityIndexCriteria(std::string_view owner, std::string_view profile,
                                           std::int32_t indexNumber)
{
    const auto data = CatalogueReply(kSecurityIndexCriteria, indexKey(owner, profile, indexNumber));
    if (!data) return std::nullopt;
    return readCriteriaArrays(*data);
}

} // namespace qvlink
