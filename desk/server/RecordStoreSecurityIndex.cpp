/*
 * Carries a security index's criteria between the automation object, a vector of criteria and one
 * text of a line per criterion, the form the record store compares. Reading runs from the index
 * through criteriaIn to criteriaText; writing runs back through criteriaOf to putCriteria, which
 * replaces the whole list in memory. The traits fetch an index from the client for each read, but
 * write into the one held by the context and finish with Update.
 */
#include "desk/server/RecordStoreSecurityIndex.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// The connector that closes the list; rules() accepts it on the last criterion alone.
constexpr std::int32_t kEnd = 3;

// One line a criterion, its fields apart by "|", the security field name (which cannot hold
// one) last.
QString criteriaText(const SecurityCriteria& criteria)
{
    // The connector goes third here, ahead of the name, unlike in the struct: field 2, compare 1,
    // connector 3 and name DEPT give "2|1|3|DEPT". As the name is filled in by the last arg call,
    // a "%1" inside it is not taken for a place marker.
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
    // Empty parts are skipped, so an empty text gives no criteria rather than one blank one.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'|');
        if (parts.size() < 4) continue;
        // "2|1|3|DEPT" becomes field 2, compare 1, name DEPT, connector 3: parts[2] goes last to
        // suit the struct's order. Whatever follows the third bar is joined again as the name, and
        // a part that is no number reads as 0.
        criteria.push_back(
            {parts[0].toInt(), parts[1].toInt(), parts.mid(3).join(u'|'), parts[2].toInt()});
    }
    return criteria;
}

std::optional<SecurityCriteria> criteriaIn(qvlink::ISecurityIndex& index)
{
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
    // A walk that was not whole gives nothing, not the criteria gathered so far, so a shortened
    // condition is never compared or stored as the real one.
    if (!whole) return std::nullopt;
    return criteria;
}

bool putCriteria(qvlink::ISecurityIndex& index, const SecurityCriteria& criteria)
{
    // The list is emptied first and then built up in order from 0. A refused add stops the loop
    // with the earlier criteria already in the index, so after false the index must not be stored.
    if (serverCall(index, &qvlink::ISecurityIndex::RemoveAll).failed()) return false;
    std::int32_t order = 0;
    for (const SecurityCriterion& c : criteria)
        if (serverCall(index, &qvlink::ISecurityIndex::AddSecurityCriteria, c.field, c.compare,
                       toBstr(c.securityField).get(), c.connector, order++)
                .failed())
            return false;
    return true;
}

} // namespace

std::optional<SecurityCriteria> readSecurityCriteria(const SecurityIndexHandle& handle)
{
    qvlink::ISecurityIndex* index = objectIn(handle);
    if (!index) return std::nullopt;
    return criteriaIn(*index);
}

bool putSecurityCriteria(const SecurityIndexHandle& handle, const SecurityCriteria& criteria)
{
    qvlink::ISecurityIndex* index = objectIn(handle);
    return index && putCriteria(*index, criteria);
}

namespace securityindex {

std::optional<QString> readCriteria(qvlink::ISecurityIndex& index)
{
    const std::optional<SecurityCriteria> criteria = criteriaIn(index);
    if (!criteria) return std::nullopt;
    return criteriaText(*criteria);
}

ServerResult writeCriteria(qvlink::ISecurityIndex& index, const QString& text)
{
    // The refusal is carried by the status, beside an HRESULT of S_OK.
    if (!putCriteria(index, criteriaOf(text)))
        return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    return ServerResult(win::S_OK);
}

QStringList testedFields(const QString& criteria)
{
    QStringList fields;
    // "2|1|3|DEPT" gives "2 DEPT". Compare and connector stay out, so changing only those does not
    // make the index look like another one.
    for (const SecurityCriterion& c : criteriaOf(criteria))
        fields << QString::number(c.field) + QLatin1Char(' ') + c.securityField;
    return fields;
}

} // namespace securityindex

StoredValues SecurityIndexCriteriaTraits::holding(const SecurityCriteria& criteria)
{
    return {{captionOf(securityindex::Criteria), criteriaText(criteria)}};
}

QString SecurityIndexCriteriaTraits::what(const Key& key)
{
    return QStringLiteral("The security index ") + QString::number(key.number) +
           QStringLiteral(" of the report ") + key.report + QStringLiteral(" of ") + key.owner;
}

ServerRecord<StoredValues> SecurityIndexCriteriaTraits::read(Context& context, const Key& key)
{
    qvlink::IClient& client = context.client;
    com::Variant made;
    const ServerResult found =
        serverCall(client, &qvlink::IClient::GetSecurityIndex, toBstr(key.owner).get(),
                   toBstr(key.report).get(), key.number, &made);
    const Listing listing = securityObjectListing(found);
    if (listing == Listing::Missing) return missingOfOwner<Record>(client, key.owner);
    if (listing != Listing::Listed) return {listing, std::nullopt, found.failure()};
    const auto index = objectOf<Object>(made);
    // An object of the wrong kind and criteria not read whole both leave no values, and both end
    // as Unknown below, not as Missing.
    std::optional<StoredValues> values = index ? readFields<Object>(*index, fields) : std::nullopt;
    if (!values)
        return {Listing::Unknown, std::nullopt,
                QStringLiteral("The criteria of the security index could not be read whole.")};
    return {Listing::Listed, std::move(values), QString()};
}

std::optional<QString> SecurityIndexCriteriaTraits::rules(const Record& record)
{
    const QString* text = valueOf(record, captionOf(securityindex::Criteria));
    const SecurityCriteria criteria = text ? criteriaOf(*text) : SecurityCriteria{};
    for (std::size_t i = 0; i < criteria.size(); ++i)
        if ((criteria[i].connector == kEnd) != (i + 1 == criteria.size()))
            return QStringLiteral("the last criterion, and it alone, ends the list.");
    return std::nullopt;
}

ServerResult SecurityIndexCriteriaTraits::write(Context& context, const Key&, const Record& record)
{
    Object* index = objectIn(context.index);
    if (!index) return ServerResult(win::E_POINTER);
    // The record the merge chose goes into the object the dialog edited, which stores it.
    if (ServerResult put = writeFields<Object>(*index, fields, record); put.failed()) return put;
    // Update is reached only once the fields went in whole, since a failed put may leave the list
    // emptied or half filled.
    return recordWrite(index, &Object::Update);
}

} // namespace desk
