#include "desk/search/MasterIndexKey.h"

#include "desk/common/AutomationText.h"
#include "desk/common/Common.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "platform/com/Activation.h"

namespace desk {

namespace {

constexpr std::int32_t kDateWidth = 8;
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kBeginsWith = 7;
constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kEnd = 3;

bool isDate(std::int32_t type)
{
    return type >= 3 && type <= 8;
}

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

// A text field's pattern from the text that counts for it (trimmed, or as typed for a field
// whose blanks count). A text too long is cut as it counts: a full-length value typed with a
// leading blank is that value, not its blank and all but its last character.
QString textPattern(const QString& counted, std::int32_t op, std::int32_t length,
                    std::int32_t position, std::int32_t lastValued)
{
    if (counted.size() >= length) return counted.left(length);
    if (op == kEqual && counted.isEmpty() && lastValued >= 0) return QString(length, u'_');
    if (op == kBeginsWith && position >= lastValued) return counted;
    return counted.leftJustified(length, op == kBeginsWith ? u'_' : u' ');
}

} // namespace

std::optional<std::vector<MasterIndexField>> masterIndexFields(qvlink::IMasterIndexDef& definition)
{
    com::Variant item;
    ServerResult step = serverCall(definition, &qvlink::IMasterIndexDef::GetFirstIndexField, &item);
    if (step.outcome() == ServerOutcome::NotReceived || step.istat() < 0) return std::nullopt;
    std::vector<MasterIndexField> fields;
    while (step.answered()) {
        if (const auto field = objectOf<qvlink::IMasterIndexFld>(item)) {
            auto read = fieldOf(*field);
            if (!read) return std::nullopt;
            fields.push_back(std::move(*read));
        }
        item.clear();
        step = serverCall(definition, &qvlink::IMasterIndexDef::GetNextIndexField, &item);
        // A walk cut short is no list of the fields: the key would be built and compared
        // without the fields it did not reach.
        if (step.outcome() == ServerOutcome::NotReceived) return std::nullopt;
    }
    return fields;
}

std::int32_t keyFieldWidth(std::int32_t type, std::int32_t length)
{
    return isDate(type) ? kDateWidth : length;
}

QString FormatKeyField(const QString& value, std::int32_t op, std::int32_t type,
                       std::int32_t length, std::int32_t position, std::int32_t lastValued)
{
    const QString trimmed = value.trimmed();
    if (type == 1) {
        if (trimmed.size() >= length) return trimmed.left(length);
        if (op == kBeginsWith)
            return position < lastValued ? trimmed.leftJustified(length, u'_') : trimmed;
        if (op == kEqual && trimmed.isEmpty() && lastValued >= 0) return QString(length, u'_');
        return trimmed.rightJustified(length, u'0');
    }
    if (type == 2) return textPattern(trimmed, op, length, position, lastValued);
    // A field whose blanks count keeps them, and still takes exactly its width, so that the
    // fields after it stay in their places.
    if (type == 9) return textPattern(value, op, length, position, lastValued);
    if (isDate(type)) {
        // The shared date check read month, day and year; the pattern is made of what it read.
        if (!trimmed.isEmpty())
            if (const QString date = Common::CriteriaDate(trimmed); !date.isEmpty()) return date;
        if (op == kEqual && lastValued >= 0) return QString(kDateWidth, u'_');
        if (op == kBeginsWith) return position < lastValued ? QString(kDateWidth, u'_') : QString();
        return QString(kDateWidth, u' ');
    }
    return trimmed;
}

std::optional<QString> FormatFieldValue(const QString& value, std::int32_t type)
{
    if (type == 1) {
        if (!Common::IsDashedNumber(value)) return std::nullopt;
        return value;
    }
    if (type == 2 || type == 9) return value;
    if (isDate(type)) return value.mid(4, 2) + u'/' + value.mid(6, 2) + u'/' + value.left(4);
    return QString();
}

com::ComPtr<qvlink::ISearchCriteriaCollection> newSearchCriteria()
{
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
    if (win::FAILED(com::CoCreateInstance(qvlink::CLSID_SearchCriteriaCollection, criteria)))
        return {};
    return criteria;
}

bool BuildKeyCriteria(qvlink::IMasterIndexDef& definition, const QString& key,
                      qvlink::ISearchCriteriaCollection& criteria)
{
    const auto count = serverRead(definition, &qvlink::IMasterIndexDef::get_FieldCount);
    if (count.failed()) return false;
    std::int32_t at = 0;
    for (std::int32_t number = 1; number <= count.value(); ++number) {
        com::Variant item;
        const ServerResult read =
            serverCall(definition, &qvlink::IMasterIndexDef::GetIndexField, number, &item);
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
        const ServerResult added =
            serverInvoke(criteria, &qvlink::ISearchCriteriaCollection::AddCriteria, number - 1,
                         kEqual, number == count.value() ? kEnd : kAnd, toBstr(value).get());
        // A criterion left out would widen the search to versions of other keys.
        if (added.failed()) return false;
        at += std::max(width, 0);
    }
    return true;
}

} // namespace desk
