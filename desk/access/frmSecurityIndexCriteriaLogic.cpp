#include "desk/access/frmSecurityIndexCriteriaLogic.h"

#include "desk/common/CodeChoice.h"
#include "desk/common/Common.h"
#include "desk/criteria/LoadedCriteria.h"
#include "desk/server/AccessSecurityFieldValueCalls.h"
#include "desk/server/AccessSecurityIndexCalls.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

const QString kEnd = QStringLiteral("END");
constexpr std::int32_t kEndCode = 3;

CriteriaGridPolicy securityCriteriaPolicy()
{
    CriteriaGridPolicy policy;
    policy.datePlaceholder = false;
    policy.checkValues = false;
    policy.valueList = true;
    policy.firstThenEqual = true;
    // Row 1 takes the editors' selections as defaults, with END; text fields get no "BW"
    // of their own.
    policy.resetDefaults = [](CriteriaGrid& grid) {
        grid.DefaultField = grid.editorText(GridEditor::Fields);
        grid.DefaultOperator = grid.editorText(GridEditor::CompOp);
        grid.setCell(1, 0, grid.DefaultField);
        grid.setCell(1, 1, grid.DefaultOperator);
        grid.setCell(1, 3, kEnd);
    };
    return policy;
}

ui::MessageBoxRequest warning(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

ui::MessageBoxRequest error(const char* text)
{
    return {QString::fromLatin1(text), ui::vbCritical, QString()};
}

} // namespace

frmSecurityIndexCriteriaLogic::frmSecurityIndexCriteriaLogic() : grid_(securityCriteriaPolicy())
{
    grid_.rebuild = [this] {
        storeFailure_ = StoreCriteria();
        return !storeFailure_;
    };
}

SecurityCriteriaOpening frmSecurityIndexCriteriaLogic::Load()
{
    Ok_ = false;
    // Each failure that ends the opening follows a server call, or a logon the server ended.
    const auto closing = [this](const ui::MessageBoxRequest& box) {
        return closingWith<SecurityCriteriaOpening>(
            failureRequest(withConnectionState(failureSaying(box), connectionOf(Server_))));
    };
    if (!Server_) return closing(error("Internal Error, Server is required."));
    if (ReportName_.isEmpty()) return closing(error("Internal Error, ReportName is required."));
    if (IndexNumber_ == 0) return closing(error("Internal Error, IndexNumber is required."));
    grid_.removeRowEnabled = false;
    grid_.setOperators({QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                        QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("!=")});
    grid_.choose(GridEditor::BoolOp, 0);
    grid_.setCurrentCell(1, 0);
    grid_.EditRow = 1;

    // The definition's lookup answers the same for a profile the server does not hold and
    // for one it refused: either way there are no fields to offer, and the dialog closes.
    using DefinitionFailure = SecurityIndexDefinition::Failure;
    const SecurityIndexDefinition found =
        securityIndexDefinition(Server_.get(), ReportName_, IndexNumber_);
    if (found.failure == DefinitionFailure::ReportDefinition)
        return closing(warning("Error getting ReportDefinition."));
    if (found.failure == DefinitionFailure::IndexDefinition)
        return closing(warning("Error getting IndexDefinition."));
    const IndexDefHandle& definition = found.definition;
    std::optional<std::vector<SecurityIndexField>> read = securityIndexFields(definition);
    std::vector<GridField> fields;
    if (read)
        for (SecurityIndexField& field : *read)
            fields.push_back({std::move(field.name), field.type, field.number});
    if (!read || fields.empty()) return closing(error("Error getting index fields."));
    grid_.setFields(std::move(fields));
    grid_.choose(GridEditor::Fields, 0);
    // Its box already says how the logon's connection stands.
    if (auto failure = LoadSecurityFieldNames())
        return closingWith<SecurityCriteriaOpening>(std::move(*failure));
    if (!SecurityIndex_) {
        SecurityIndex_ = newSecurityIndex(*Server_, owner_.name(), ReportName_, IndexNumber_);
        if (!SecurityIndex_) return closing(warning("Error Creating SecurityIndex."));
    }
    SecurityCriteriaOpening out;
    out.ownerLabel = owner_.label();
    out.owner = owner_.name();
    out.report = ReportName_;
    const ServerValue<QString> indexName = securityIndexDefinitionName(definition);
    if (indexName.failed()) return closing(warning("Error getting IndexDefinition."));
    out.indexName = indexName.value();
    grid_.ResetGrid();
    // Cancel gives the index back what it had here: criteria read only in part would lose the rest.
    std::optional<std::vector<Criterion>> criteria = readCriteria();
    if (!criteria) return closing(error("Error getting index criteria."));
    opened_ = std::move(*criteria);
    stored_ = false;
    showCriteria(opened_);
    grid_.markShownRowsLoaded();
    return out;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::LoadSecurityFieldNames()
{
    QStringList names;
    if (Server_ && Server_->LoggedOn()) {
        const std::optional<QStringList> listed = securityFieldValueNames(*Server_, owner_.name());
        // A list that failed part way offers no field: one it left out would look unset.
        if (!listed) {
            grid_.setValues({});
            return failureBox(QStringLiteral("Unable to get security field value list."),
                              connectionOf(Server_));
        }
        for (const QString& name : *listed)
            if (!name.startsWith(u'<') && !names.contains(name)) names.append(name);
    }
    grid_.setValues(names);
    return std::nullopt;
}

std::optional<std::vector<frmSecurityIndexCriteriaLogic::Criterion>>
frmSecurityIndexCriteriaLogic::readCriteria() const
{
    if (!SecurityIndex_) return std::nullopt;
    return readSecurityCriteria(SecurityIndex_);
}

void frmSecurityIndexCriteriaLogic::showCriteria(const std::vector<Criterion>& criteria)
{
    if (criteria.empty()) return;
    grid_.setRows(static_cast<std::int32_t>(criteria.size()) + 1);
    std::int32_t row = 0;
    for (const Criterion& c : criteria) {
        ++row;
        for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
            grid_.setCell(row, col, QString());
        // A field the index lacks, or an operator the grid does not know, shows as what it is.
        QString name = unknownCaption(QString::number(c.field));
        for (const GridField& field : grid_.fields())
            if (field.number == c.field) {
                name = field.name;
                break;
            }
        const QString compare = Common::OperatorText(c.compare);
        grid_.setCell(row, 0, name);
        grid_.setCell(row, 1,
                      compare.isEmpty() ? unknownCaption(QString::number(c.compare)) : compare);
        grid_.setCell(row, 2, c.securityField);
        // END is code 3; another code the grid does not know shows as what it is.
        const bool knownConnector = c.connector >= 1 && c.connector <= 3;
        grid_.setCell(row, 3,
                      knownConnector ? Common::ConnectorText(c.connector)
                                     : unknownCaption(QString::number(c.connector)));
    }
}

bool frmSecurityIndexCriteriaLogic::store(const std::vector<Criterion>& criteria)
{
    stored_ = true;
    return SecurityIndex_ && putSecurityCriteria(SecurityIndex_, criteria);
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::StoreCriteria()
{
    // A row the user did not touch goes back as it was read, none dropped or recoded; a cell
    // the user changed replaces its part, and a row without a value, field or operator of
    // its own is left out.
    const auto read = [this](Criterion& c, std::int32_t row, std::int32_t col) {
        const QString& text = grid_.cell(row, col);
        switch (col) {
        case 0: c.field = grid_.FieldNumberOfRow(row); return c.field != -1;
        case 1: c.compare = Common::OperatorCode(text); return c.compare != -1;
        case 2: c.securityField = text; return !text.isEmpty();
        default: c.connector = Common::ConnectorCode(text); return true;
        }
    };
    std::vector<Criterion> criteria;
    std::int32_t lastRow = 0;
    for (std::int32_t row = 1; row < grid_.Rows(); ++row)
        if (auto c = criterionOfRow(grid_, row, opened_, read)) {
            criteria.push_back(std::move(*c));
            lastRow = row;
        }
    if (!criteria.empty() && !keepsLoadedConnector(grid_, lastRow, opened_))
        criteria.back().connector = kEndCode;
    // Criteria the index did not take would silently change who sees which pages: the
    // refusal is reported and the dialog keeps its grid.
    if (!store(criteria)) return warning("Error Storing Security Index Criteria.");
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::Clear()
{
    grid_.removeRowEnabled = false;
    grid_.ResetGrid();
    grid_.EditorOpen = false;
    return StoreCriteria();
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::RemoveRow()
{
    storeFailure_.reset();
    grid_.RemoveRow();
    return std::exchange(storeFailure_, std::nullopt);
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::OK()
{
    grid_.closeEditor();
    if (auto failure = StoreCriteria()) return failure;
    Ok_ = true;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmSecurityIndexCriteriaLogic::Cancel()
{
    Ok_ = false;
    // The index may be the very object a pending change holds: what Clear or Remove Row
    // stored into it must not outlive the Cancel, and when the index does not take its old
    // criteria back the user has to know before an OK of the list stores them.
    const bool restored = !stored_ || !SecurityIndex_ || store(opened_);
    stored_ = false;
    if (restored) return std::nullopt;
    return warning("The criteria the security index held when this dialog opened could not be "
                   "put back. Cancel the Security Indexes dialog too, so that they are not "
                   "stored.");
}

} // namespace desk
