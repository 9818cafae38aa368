/*
 * Turns a server collection of search criteria into plain structs, and writes such a list as one
 * text into a report profile. The text that identificationCriteriaText builds is both what is
 * stored and what is measured, so codes and separators count towards the limit as well as values.
 * storeIdentificationCriteria checks nothing itself: a caller asks identificationCriteriaRefusal
 * first and stores only when that returns nothing.
 */
#include "desk/common/IdentificationCriteria.h"

#include "desk/common/AutomationText.h"
#include "desk/common/BoxRoom.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/common/StoredForm.h"

namespace desk {

std::vector<IdentificationCriterion>
identificationCriteriaOf(qvlink::ISearchCriteriaCollection* collection)
{
    std::vector<IdentificationCriterion> list;
    if (!collection) return list;
    const auto count = serverRead(collection, &qvlink::ISearchCriteriaCollection::get_Count);
    // A failed count gives the same empty list as a null or empty collection; the caller cannot
    // tell them apart.
    if (!count.answered()) return list;
    // Items are numbered from 1, so the count itself is the last index.
    for (std::int32_t k = 1; k <= count.value(); ++k) {
        com::Variant item;
        const auto criterion = answeredObject<qvlink::ISearchFldCriteria>(
            serverInvoke(collection, &qvlink::ISearchCriteriaCollection::get_Item, k, &item), item);
        // Later criteria move up, so a position in the list need not be k - 1.
        if (!criterion) continue;
        // A value that cannot be read stays as a new criterion has it.
        const auto number = [&](com::HRESULT (qvlink::ISearchFldCriteria::*get)(std::int32_t*),
                                std::int32_t& into) {
            const auto read = serverRead(criterion, get);
            if (read.answered()) into = read.value();
        };
        IdentificationCriterion c;
        number(&qvlink::ISearchFldCriteria::get_FieldNumber, c.field);
        number(&qvlink::ISearchFldCriteria::get_CompareOperator, c.compare);
        number(&qvlink::ISearchFldCriteria::get_LogicalOperator, c.connector);
        const auto value = serverRead(criterion, &qvlink::ISearchFldCriteria::get_IndexValue);
        if (value.answered()) c.value = value.value();
        list.push_back(std::move(c));
    }
    return list;
}

QString identificationCriteriaText(const std::vector<IdentificationCriterion>& criteria)
{
    QString text;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        if (i > 0) {
            // The connector comes from the criterion before, so the last one's own is never
            // written. Field 5, compare 1, connector 2, value A, then field 7, compare 3, value B
            // give "5 1 A ^2 7 3 B". A 0 becomes 1 only ahead of the last criterion; between
            // earlier ones it is written as 0.
            std::int32_t connector = criteria[i - 1].connector;
            // The last criterion is always joined by something.
            if (connector == 0 && i + 1 == criteria.size()) connector = 1;
            text += QStringLiteral(" ^") + QString::number(connector) + u' ';
        }
        text += QString::number(criteria[i].field) + u' ' + QString::number(criteria[i].compare) +
                u' ' + criteria[i].value;
    }
    return text;
}

ServerResult storeIdentificationCriteria(qvlink::IReportProfile& profile,
                                         const std::vector<IdentificationCriterion>& criteria)
{
    return serverInvoke(profile, &qvlink::IReportProfile::put_DataValue,
                        toBstr(identificationCriteriaText(criteria)).get());
}

std::size_t identificationCriteriaLength(const std::vector<IdentificationCriterion>& criteria)
{
    return static_cast<std::size_t>(storedForm(identificationCriteriaText(criteria)).size());
}

std::optional<CriteriaRefusal>
identificationCriteriaRefusal(const std::vector<IdentificationCriterion>& criteria)
{
    // Values go first, so that a refusal can point at one criterion before the total is weighed.
    for (std::size_t i = 0; i < criteria.size(); ++i)
        if (auto box = textRefusal(rooms::CriteriaValue, criteria[i].value))
            return CriteriaRefusal{i, *box};
    // A text that fills the room exactly still passes.
    if (identificationCriteriaLength(criteria) > rooms::IdentificationCriteria.characters())
        return CriteriaRefusal{
            // One past the last position: compare it with the size before using it as an index.
            criteria.size(),
            {QStringLiteral("The report identification criteria hold at most ") +
                 QString::number(rooms::IdentificationCriteria.characters()) +
                 QStringLiteral(" characters as the profile stores them (each criterion takes "
                                "its value and about eight more). Please shorten or remove a "
                                "criterion."),
             ui::vbOKOnly | ui::vbExclamation, QString()}};
    return std::nullopt;
}

} // namespace desk
