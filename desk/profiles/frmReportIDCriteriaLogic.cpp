#include "desk/profiles/frmReportIDCriteriaLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/Common.h"
#include "desk/common/IdentificationCriteria.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/StoredText.h"

namespace desk {

namespace {

CriteriaGridPolicy identificationPolicy()
{
    CriteriaGridPolicy policy;
    policy.offerBetween = false;
    policy.datePlaceholder = false;
    policy.spaceOpensEditor = false;
    policy.checkValues = false;
    policy.forceEnd = false;
    policy.openFieldOnAppend = false;
    policy.openAfterRemove = false;
    return policy;
}

com::ComPtr<qvlink::ISearchCriteriaCollection> newCriteria(qvlink::IReportProfile& profile,
                                                           std::int32_t& status)
{
    com::Variant made;
    status = -1;
    (void)profile.CreateSearchCriteria(&made, &status);
    return objectOf<qvlink::ISearchCriteriaCollection>(made);
}

} // namespace

frmReportIDCriteriaLogic::frmReportIDCriteriaLogic() : grid_(identificationPolicy()) {}

DialogLoad frmReportIDCriteriaLogic::Load()
{
    ok_ = false;
    if (!ids_ || !profile_) return DialogLoad::close();
    if (!criteria_) {
        std::int32_t status = 0;
        criteria_ = newCriteria(*profile_, status);
    }
    grid_.setOperators({QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                        QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("!=")});
    grid_.choose(GridEditor::BoolOp, 0);
    grid_.setCurrentCell(1, 0);
    grid_.EditRow = 1;
    std::vector<GridField> fields;
    for (const clsReportID& id : ids_->items())
        fields.push_back({id.IDName, 0, id.SequenceNumber, id.Length});
    grid_.setFields(std::move(fields));
    grid_.ResetGrid();
    showCriteria();
    return DialogLoad::show();
}

void frmReportIDCriteriaLogic::showCriteria()
{
    std::int32_t count = 0;
    if (!criteria_ || win::FAILED(criteria_->get_Count(&count)) || count < 1) return;
    grid_.setRows(count + 1);
    for (std::int32_t k = 1; k <= count; ++k) {
        // A criterion on a field the list does not hold shows as an empty row.
        for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
            grid_.setCell(k, col, QString());
        com::Variant item;
        if (win::FAILED(criteria_->get_Item(k, &item))) continue;
        const auto criterion = objectOf<qvlink::ISearchFldCriteria>(item);
        if (!criterion) continue;
        std::int32_t number = 0, compare = 0, connector = 0;
        com::Bstr value;
        (void)criterion->get_FieldNumber(&number);
        (void)criterion->get_CompareOperator(&compare);
        (void)criterion->get_LogicalOperator(&connector);
        (void)criterion->get_IndexValue(value.out());
        for (const clsReportID& id : ids_->items())
            if (id.SequenceNumber == number) {
                grid_.setCell(k, 0, id.IDName);
                grid_.setCell(k, 1, Common::OperatorText(compare));
                grid_.setCell(k, 2, fromBstr(value));
                grid_.setCell(k, 3, Common::ConnectorText(connector));
                break;
            }
    }
}

std::optional<ui::MessageBoxRequest> frmReportIDCriteriaLogic::OK()
{
    grid_.closeEditor();
    // A value the server cannot store is refused, its cell current, before anything is built.
    for (std::int32_t row = 1; row < grid_.Rows(); ++row)
        if (const QString c = unstorableCharacter(grid_.cell(row, 2)); !c.isEmpty()) {
            grid_.setCurrentCell(row, 2);
            return unstorableTextBox(c);
        }
    // What would be built, with the rows it comes from: the profile's one criteria text must
    // carry every value whole.
    std::vector<IdentificationCriterion> criteria;
    std::vector<std::int32_t> rowsOf;
    for (std::int32_t row = 1; row < grid_.Rows(); ++row) {
        const clsReportID* id = ids_->find(grid_.cell(row, 0));
        const std::int32_t compare = Common::OperatorCode(grid_.cell(row, 1));
        if (!id || grid_.cell(row, 0).isEmpty() || compare == -1) continue;
        criteria.push_back({id->SequenceNumber, compare, Common::ConnectorCode(grid_.cell(row, 3)),
                            grid_.cell(row, 2)});
        rowsOf.push_back(row);
    }
    if (const auto refused = identificationCriteriaRefusal(criteria)) {
        if (refused->index < rowsOf.size()) grid_.setCurrentCell(rowsOf[refused->index], 2);
        return refused->box;
    }
    std::int32_t status = -1;
    const auto built = newCriteria(*profile_, status);
    if (status != 0 || !built)
        return ui::MessageBoxRequest{QStringLiteral("Error creating Report ID criteria"),
                                     ui::vbOKOnly | ui::vbCritical, QString()};
    for (const IdentificationCriterion& c : criteria)
        (void)built->AddCriteria(c.field, c.compare, c.connector, toBstr(c.value).get());
    criteria_ = built;
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
