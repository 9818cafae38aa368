/*
 * Reads a profile's identification criteria from a search collection, adds to such a collection,
 * and writes a list back to the profile as one line of text. The same text serves the store and
 * the length check, so what is measured is what is sent. Callers run the refusal check themselves,
 * before storing: the store doesn't repeat it.
 */
#include "desk/server/IdentificationCriteria.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/StoredForm.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

// No collection gives an empty list, while nullopt means that a read was not answered. Callers
// must keep the two apart: a store replaces the whole text, so a list cut short would lose
// criteria.
std::optional<std::vector<IdentificationCriterion>>
identificationCriteriaOf(qvlink::ISearchCriteriaCollection* collection)
{
    std::vector<IdentificationCriterion> list;
    if (!collection) return list;
    using C = qvlink::ISearchFldCriteria;
    const auto count = serverRead(collection, &qvlink::ISearchCriteriaCollection::get_Count);
    if (!count.answered()) return std::nullopt;
    // The collection counts from 1, so the last item's index is the count itself.
    for (std::int32_t k = 1; k <= count.value(); ++k) {
        com::Variant item;
        const auto criterion = answeredObject<C>(
            serverInvoke(collection, &qvlink::ISearchCriteriaCollection::get_Item, k, &item), item);
        if (!criterion) return std::nullopt;
        const auto field = serverRead(criterion, &C::get_FieldNumber);
        const auto compare = serverRead(criterion, &C::get_CompareOperator);
        const auto connector = serverRead(criterion, &C::get_LogicalOperator);
        auto value = serverRead(criterion, &C::get_IndexValue);
        // One unanswered read gives up the whole list, before any of the four values is used.
        if (!allAnswered({&field, &compare, &connector, &value})) return std::nullopt;
        list.push_back({field.value(), compare.value(), connector.value(), value.take()});
    }
    return list;
}

std::optional<std::vector<IdentificationCriterion>>
identificationCriteriaOf(const SearchCriteriaCollectionHandle& collection)
{
    return identificationCriteriaOf(objectIn(collection));
}

bool addIdentificationCriterion(const SearchCriteriaCollectionHandle& collection,
                                const IdentificationCriterion& criterion)
{
    if (!collection) return false;
    // The temporary BSTR lives until the full expression ends, so its pointer holds for the call.
    return serverInvoke(objectIn(collection), &qvlink::ISearchCriteriaCollection::AddCriteria,
                        criterion.field, criterion.compare, criterion.connector,
                        toBstr(criterion.value).get())
        .answered();
}

// Each connector stands between its own criterion and the next: {3, 1, 2, "AB"} and {5, 1, 0, "X"}
// give "3 1 AB ^2 5 1 X". The last criterion's own connector is not written.
QString identificationCriteriaText(const std::vector<IdentificationCriterion>& criteria)
{
    QString text;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        if (i > 0) {
            // Only a zero before the last criterion becomes 1; an earlier zero is written as it
            // is.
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

ServerResult storeIdentificationCriteria(const ReportProfileHandle& profile,
                                         const std::vector<IdentificationCriterion>& criteria)
{
    // Without a profile no call is made, and the caller gets a failed result like any other.
    if (!profile) return ServerResult(win::E_POINTER);
    return serverInvoke(objectIn(profile), &qvlink::IReportProfile::put_DataValue,
                        toBstr(identificationCriteriaText(criteria)).get());
}

// Counted in the stored form, whose length may differ from the QString's.
std::size_t identificationCriteriaLength(const std::vector<IdentificationCriterion>& criteria)
{
    return static_cast<std::size_t>(storedForm(identificationCriteriaText(criteria)).size());
}

// The index names the criterion to correct; one equal to the list's size means the list as a whole
// is too long. Values already in `stored` skip the check of their own text but still count towards
// the total.
std::optional<CriteriaRefusal>
identificationCriteriaRefusal(const std::vector<IdentificationCriterion>& criteria,
                              const QStringList& stored)
{
    for (std::size_t i = 0; i < criteria.size(); ++i)
        if (stored.contains(criteria[i].value))
            continue;
        else if (auto box = textRefusal(widths::CriteriaValue, criteria[i].value))
            return CriteriaRefusal{i, *box};
    // A text of exactly the limit passes. With one-digit numbers, a further criterion adds " ^1 5
    // 1 ", eight characters, and its value.
    if (identificationCriteriaLength(criteria) > widths::IdentificationCriteria.characters())
        return CriteriaRefusal{
            criteria.size(),
            {QStringLiteral("The report identification criteria hold at most ") +
                 QString::number(widths::IdentificationCriteria.characters()) +
                 QStringLiteral(" characters as the profile stores them (each criterion takes "
                                "its value and about eight more). Please shorten or remove a "
                                "criterion."),
             ui::vbOKOnly | ui::vbExclamation, QString()}};
    return std::nullopt;
}

} // namespace desk
