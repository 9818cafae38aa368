#include "desk/search/MasterIndexKey.h"

#include "desk/common/AutomationText.h"
#include "desk/common/Common.h"
#include "desk/common/ObjectOf.h"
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

MasterIndexField fieldOf(qvlink::IMasterIndexFld& field)
{
    MasterIndexField read;
    com::Bstr name, display;
    (void)field.get_Name(name.out());
    (void)field.get_DisplayText(display.out());
    (void)field.get_Type(&read.type);
    (void)field.get_Length(&read.length);
    (void)field.get_OrderNumber(&read.orderNumber);
    read.name = fromBstr(name);
    read.displayText = fromBstr(display);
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
    std::int32_t istat = -1;
    if (win::FAILED(definition.GetFirstIndexField(&item, &istat)) || istat < 0) return std::nullopt;
    std::vector<MasterIndexField> fields;
    while (istat == 0) {
        if (const auto field = objectOf<qvlink::IMasterIndexFld>(item))
            fields.push_back(fieldOf(*field));
        item.clear();
        istat = -1;
        if (win::FAILED(definition.GetNextIndexField(&item, &istat))) break;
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
    std::int32_t count = 0;
    (void)definition.get_FieldCount(&count);
    std::int32_t at = 0;
    for (std::int32_t number = 1; number <= count; ++number) {
        com::Variant item;
        std::int32_t istat = -1;
        if (win::FAILED(definition.GetIndexField(number, &item, &istat)) || istat < 0) return false;
        const auto field = objectOf<qvlink::IMasterIndexFld>(item);
        if (!field) return false;
        std::int32_t type = 0, length = 0;
        (void)field->get_Type(&type);
        (void)field->get_Length(&length);
        const std::int32_t width = keyFieldWidth(type, length);
        // The key is cut by position, so it must come whole, a blank first field included;
        // each field's value is sent trimmed, as the report's index values are compared.
        const QString value = key.mid(at, std::max(width, 0)).trimmed();
        (void)criteria.AddCriteria(number - 1, kEqual, number == count ? kEnd : kAnd,
                                   toBstr(value).get());
        at += std::max(width, 0);
    }
    return true;
}

} // namespace desk
