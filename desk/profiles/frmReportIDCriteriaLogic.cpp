#include "desk/profiles/frmReportIDCriteriaLogic.h"

#include "desk/common/CodeChoice.h"
#include "desk/common/Common.h"
#include "desk/common/StoredText.h"
#include "desk/criteria/LoadedCriteria.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/ProfileIdentifiers.h"
#include "desk/server/SearchCriteriaRead.h"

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

// An empty collection from the profile; none when the profile did not make one.
SearchCriteriaCollectionHandle newCriteria(const ReportProfileHandle& profile)
{
    auto made = newIdentificationCriteriaCollection(profile);
    return made.answered() ? made.take() : SearchCriteriaCollectionHandle();
}

ui::MessageBoxRequest criteriaFailure(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbCritical, QString()};
}

} // namespace

frmReportIDCriteriaLogic::frmReportIDCriteriaLogic() : grid_(identificationPolicy()) {}

DialogLoad frmReportIDCriteriaLogic::Load()
{
    ok_ = false;
    if (!ids_ || !profile_) return DialogLoad::close();
    // Without a collection nothing entered could be kept: the dialog says so and closes.
    if (!criteria_) criteria_ = newCriteria(profile_);
    if (!criteria_)
        return DialogLoad::close(
            criteriaFailure(QStringLiteral("Error creating Report ID criteria")));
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
    // Criteria shown in part would be stored in part at OK.
    if (!showCriteria())
        return DialogLoad::close(
            criteriaFailure(QStringLiteral("Error reading Report ID criteria")));
    shown_ = grid_.cells();
    grid_.markShownRowsLoaded();
    return DialogLoad::show();
}

bool frmReportIDCriteriaLogic::showCriteria()
{
    auto read = identificationCriteriaOf(criteria_);
    if (!read) return false;
    loadedCriteria_ = std::move(*read);
    if (loadedCriteria_.empty()) return true;
    const auto count = static_cast<std::int32_t>(loadedCriteria_.size());
    grid_.setRows(count + 1);
    for (std::int32_t k = 1; k <= count; ++k) {
        const IdentificationCriterion& c = loadedCriteria_[static_cast<std::size_t>(k - 1)];
        // A field no identifier holds, or an operator or connector the grid does not know,
        // shows as what it is (the last criterion's connector reads back as 0: END).
        QString name = unknownCaption(QString::number(c.field));
        for (const clsReportID& id : ids_->items())
            if (id.SequenceNumber == c.field) {
                name = id.IDName;
                break;
            }
        const QString compare = Common::OperatorText(c.compare);
        const bool knownConnector =
            (c.connector >= 1 && c.connector <= 3) || (c.connector == 0 && k == count);
        grid_.setCell(k, 0, name);
        grid_.setCell(k, 1,
                      compare.isEmpty() ? unknownCaption(QString::number(c.compare)) : compare);
        grid_.setCell(k, 2, c.value);
        grid_.setCell(k, 3,
                      knownConnector ? Common::ConnectorText(c.connector)
                                     : unknownCaption(QString::number(c.connector)));
    }
    return true;
}

std::optional<ui::MessageBoxRequest> frmReportIDCriteriaLogic::OK()
{
    grid_.closeEditor();
    // Untouched, the grid hands back the criteria as they came, none dropped, cut or recoded.
    if (grid_.cells() == shown_) {
        ok_ = true;
        return std::nullopt;
    }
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
    // A row the user did not touch goes back as it came, also a code shown as unknown; a
    // cell the user changed replaces its part.
    const auto read = [this](IdentificationCriterion& c, std::int32_t row, std::int32_t col) {
        const QString& text = grid_.cell(row, col);
        switch (col) {
        case 0: {
            const clsReportID* id = text.isEmpty() ? nullptr : ids_->find(text);
            if (id) c.field = id->SequenceNumber;
            return id != nullptr;
        }
        case 1: c.compare = Common::OperatorCode(text); return c.compare != -1;
        case 2: c.value = text; return true;
        default: c.connector = Common::ConnectorCode(text); return true;
        }
    };
    for (std::int32_t row = 1; row < grid_.Rows(); ++row)
        if (auto c = criterionOfRow(grid_, row, loadedCriteria_, read)) {
            criteria.push_back(std::move(*c));
            rowsOf.push_back(row);
        }
    // A value handed in goes back whole, also one longer than a value typed may be.
    QStringList loadedValues;
    for (const IdentificationCriterion& c : loadedCriteria_)
        loadedValues << c.value;
    if (const auto refused = identificationCriteriaRefusal(criteria, loadedValues)) {
        if (refused->index < rowsOf.size()) grid_.setCurrentCell(rowsOf[refused->index], 2);
        return refused->box;
    }
    // A collection short of a criterion is never handed back: the one handed in stays.
    const auto built = newCriteria(profile_);
    if (!built) return criteriaFailure(QStringLiteral("Error creating Report ID criteria"));
    for (const IdentificationCriterion& c : criteria)
        if (!addIdentificationCriterion(built, c))
            return criteriaFailure(QStringLiteral("Error creating Report ID criteria"));
    criteria_ = built;
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
