#include "desk/server/RecordStoreSecurityIndex.h"

#include "desk/server/AutomationText.h"
#include "desk/server/MadeAnewEvidence.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/HandleAccess.h"

#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

namespace desk {

namespace {

constexpr std::int32_t kEnd = 3;
const QString kCriteriaKey = QStringLiteral("Criteria");

// One line a criterion, its fields apart by "|", the security field name (which cannot hold
// one) last.
QString criteriaText(const SecurityCriteria& criteria)
{
    QStringList lines;
    for (const SecurityCriterion& c : criteria)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(c.field)
                     .arg(c.compare)
                     .arg(c.connector)
                     .arg(c.securityField);
    return lines.join(u'\n');
}

SecurityCriteria criteriaOf(const QString& text)
{
    SecurityCriteria criteria;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'|');
        if (parts.size() < 4) continue;
        criteria.push_back(
            {parts[0].toInt(), parts[1].toInt(), parts.mid(3).join(u'|'), parts[2].toInt()});
    }
    return criteria;
}

} // namespace

std::optional<SecurityCriteria> readSecurityCriteria(const SecurityIndexHandle& held)
{
    qvlink::ISecurityIndex* index = objectIn(held);
    if (!index) return std::nullopt;
    SecurityCriteria criteria;
    const bool whole = walkObjects<qvlink::ISecurityIndexCriteria>(
        [&](com::VARIANT* v) {
            return serverCall(index, &qvlink::ISecurityIndex::GetFirstCriteria, v);
        },
        [&](com::VARIANT* v) {
            return serverCall(index, &qvlink::ISecurityIndex::GetNextCriteria, v);
        },
        [&](qvlink::ISecurityIndexCriteria& read, WholeRead& whole) {
            SecurityCriterion c;
            c.field = whole.value(read, &qvlink::ISecurityIndexCriteria::get_IndexField);
            c.compare = whole.value(read, &qvlink::ISecurityIndexCriteria::get_CompareOperator);
            c.connector = whole.value(read, &qvlink::ISecurityIndexCriteria::get_BooleanOperator);
            c.securityField = whole.text(read, &qvlink::ISecurityIndexCriteria::get_SecurityField);
            criteria.push_back(std::move(c));
        });
    if (!whole) return std::nullopt;
    return criteria;
}

bool putSecurityCriteria(const SecurityIndexHandle& held, const SecurityCriteria& criteria)
{
    qvlink::ISecurityIndex* index = objectIn(held);
    if (!index) return false;
    if (serverCall(index, &qvlink::ISecurityIndex::RemoveAll).failed()) return false;
    std::int32_t order = 0;
    for (const SecurityCriterion& c : criteria)
        if (serverCall(index, &qvlink::ISecurityIndex::AddSecurityCriteria, c.field, c.compare,
                       toBstr(c.securityField).get(), c.connector, order++)
                .failed())
            return false;
    return true;
}

QString SecurityIndexCriteriaTraits::what(const Key& key)
{
    return QStringLiteral("The security index ") + QString::number(key.number) +
           QStringLiteral(" of the report ") + key.report + QStringLiteral(" of ") + key.owner;
}

Held<SecurityIndexRecord> SecurityIndexCriteriaTraits::read(Context& client, const Key& key)
{
    com::Variant made;
    const ServerResult found =
        serverCall(client, &qvlink::IClient::GetSecurityIndex, toBstr(key.owner).get(),
                   toBstr(key.report).get(), key.number, &made);
    const Listing listing = securityObjectListing(found);
    if (listing == Listing::Missing) return missingOfOwner<Record>(client, key.owner);
    if (listing != Listing::Listed) return {listing, std::nullopt, found.description()};
    Record record{handleOf(objectOf<qvlink::ISecurityIndex>(made)), {}};
    std::optional<SecurityCriteria> criteria =
        record.index ? readSecurityCriteria(record.index) : std::nullopt;
    if (!criteria)
        return {Listing::Unknown, std::nullopt,
                QStringLiteral("The criteria of the security index could not be read whole.")};
    record.criteria = std::move(*criteria);
    return {Listing::Listed, std::move(record), QString()};
}

StoredValues SecurityIndexCriteriaTraits::values(const Record& record)
{
    return {{kCriteriaKey, criteriaText(record.criteria)}};
}

SecurityIndexRecord SecurityIndexCriteriaTraits::merged(const Record& edited,
                                                        const StoredValues& values)
{
    const QString* text = valueOf(values, kCriteriaKey);
    return {edited.index, text ? criteriaOf(*text) : edited.criteria};
}

std::optional<QString> SecurityIndexCriteriaTraits::rules(const Record& record)
{
    for (std::size_t i = 0; i < record.criteria.size(); ++i)
        if ((record.criteria[i].connector == kEnd) != (i + 1 == record.criteria.size()))
            return QStringLiteral("the last criterion, and it alone, ends the list.");
    return std::nullopt;
}

ServerResult SecurityIndexCriteriaTraits::write(Context&, const Key&, const Record& record)
{
    if (!record.index) return ServerResult(win::E_POINTER);
    // The record the merge chose goes into the object the dialog edited, which stores it.
    if (!putSecurityCriteria(record.index, record.criteria))
        return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    return recordWrite(objectIn(record.index), &qvlink::ISecurityIndex::Update);
}

std::optional<ui::MessageBoxRequest>
SecurityIndexCriteriaTraits::madeAnewQuestion(const Record& loaded, const Record& held,
                                              const Key& key)
{
    // What a criterion tests, whatever it compares it by.
    const auto tested = [](const SecurityCriteria& criteria) {
        QStringList fields;
        for (const SecurityCriterion& c : criteria)
            fields << QString::number(c.field) + QLatin1Char(' ') + c.securityField;
        return fields;
    };
    return madeAnewByParts(
        what(key),
        {{QStringLiteral("criteria's fields"), tested(loaded.criteria), tested(held.criteria)}},
        hooks.madeAnew);
}

} // namespace desk
