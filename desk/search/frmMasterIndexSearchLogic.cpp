/*
 * Loads one master index from the server, keeps its named filters in memory and turns the filter
 * shown into the criteria of a search. Load() needs the server and index name set first, and ends
 * by choosing the list's first entry, which creates and shows a filter. Choosing a filter copies
 * its criteria into the grid; closing an editor stores the grid's rows back into the filter. The
 * search is built from the stored filter, not from the grid, so prepareBrowse() settles the open
 * value before it builds. FilterState_ decides whether a filter that never got a value is dropped
 * when another is chosen.
 */
#include "desk/search/frmMasterIndexSearchLogic.h"

#include "desk/common/Common.h"
#include "desk/server/FailureBox.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/SearchCriteria.h"
#include "desk/server/SearchCriteriaRead.h"
#include "desk/server/SearchMasterIndexCurrent.h"
#include "desk/server/SearchMasterKeys.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Settings.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace desk {

namespace {

const QString kFilterPrefix = QStringLiteral("Master Index Filter ");
const QString kOperatorKey = QStringLiteral("Operator");
// Given as the default when the saved operator is read, so getting it back means that none was
// saved.
const QString kNoSetting = QStringLiteral("Empty");
const QString kEqualText = QStringLiteral("=");
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kEnd = 3;
// Grid columns are 0 field name, 1 operator, 2 value and 3 connector; row 0 is the header, so
// criteria start at row 1.
constexpr int kValueColumn = 2;

using StoredCriterion = IdentificationCriterion;

const QString kCriteriaNotRead = QStringLiteral("Error reading the search criteria.");
const QString kCriteriaNotMade = QStringLiteral("Error Creating SearchCriteriaCollection");

// One criterion added, or the collection is no longer the one asked for.
[[nodiscard]] bool added(const SearchCriteriaCollectionHandle& criteria, std::int32_t field,
                         std::int32_t compare, std::int32_t connector, const QString& value)
{
    return addIdentificationCriterion(criteria, {field, compare, connector, value});
}

CriteriaGridPolicy masterIndexPolicy()
{
    CriteriaGridPolicy policy;
    // "BW" is one of the operators this dialog offers on every field.
    policy.offerBetween = false;
    policy.openFieldOnAppend = false;
    policy.openAfterRemove = false;
    policy.appendCopiesRow = true;
    return policy;
}

} // namespace

const QString frmMasterIndexSearchLogic::NewFilterEntry = QStringLiteral("New Master Index Filter");

// The callbacks given to the grid hold this object's address, so the object has to stay where it
// was built. They reach grid_ through it, and so can run only once construction is over.
frmMasterIndexSearchLogic::frmMasterIndexSearchLogic()
    : box([](const QString& text, int style, const QString& title) {
          return ui::MsgBox(text, style, title);
      }),
      grid_([this] {
          CriteriaGridPolicy policy = masterIndexPolicy();
          policy.mayEdit = [this] { return mayEdit(); };
          policy.resetDefaults = [](CriteriaGrid& grid) { grid.setRows(1); };
          policy.opened = [this](GridEditor editor) { editorOpened(editor); };
          policy.chosen = [this](GridEditor editor) { operatorChosen(editor); };
          policy.closed = [this](GridEditor editor) { editorClosed(editor); };
          return policy;
      }())
{
    grid_.rebuild = [this] { return StoreFilterCriteria(); };
}

int frmMasterIndexSearchLogic::show(const QString& text, int style, const QString& title) const
{
    // Calling an empty std::function would throw, so without a box the message is dropped and the
    // answer is 0.
    return box ? box(text, style, title) : 0;
}

// Empty when nothing is chosen. Neither that nor the text of the first entry is the name of a
// filter, so filterNamed() gives null for both.
QString frmMasterIndexSearchLogic::filterText() const
{
    return filterSelected_ >= 0 && filterSelected_ < filterEntries_.size()
               ? filterEntries_.at(filterSelected_)
               : QString();
}

// The pointer leads into the filters_ vector. Adding or removing a filter can make it invalid, so
// it must not be kept across NewFilter() or RemoveFilterAt().
MasterIndexFilter* frmMasterIndexSearchLogic::filterNamed(const QString& name)
{
    const auto found = std::find_if(filters_.begin(), filters_.end(),
                                    [&](const auto& filter) { return filter.FilterName == name; });
    return found == filters_.end() ? nullptr : &*found;
}

const MasterIndexField* frmMasterIndexSearchLogic::fieldNamed(const QString& name) const
{
    const auto found = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const auto& field) { return field.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

// Gives an empty handle when the server did not answer; callers test for that before they add
// criteria.
SearchCriteriaCollectionHandle frmMasterIndexSearchLogic::createSearchCriteria() const
{
    auto made = logonSearchCriteria(server_.get());
    return made.answered() ? made.take() : SearchCriteriaCollectionHandle();
}

bool frmMasterIndexSearchLogic::Load()
{
    if (!server_) {
        show(QStringLiteral("Server object is required"), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // The server's name is part of the settings section, so the operator is remembered for each
    // server separately.
    section_ = server_->Name() + QStringLiteral("\\MasterIndex");
    if (CurrentMasterIndex_.trimmed().isEmpty()) {
        show(QStringLiteral("Master Index is required"), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // Its count and name are part of the definition: without them there is nothing to search.
    std::optional<MasterIndexRead> read = masterIndexNamed(server_.get(), CurrentMasterIndex_);
    if (!read) {
        // A repeated load that fails must not leave the definition of the earlier one to be handed
        // out.
        definition_.reset();
        show(failureText(QStringLiteral("Error getting Master Index Definition"),
                         CallRoute(server_->ServerConnection())),
             ui::vbOKOnly | ui::vbCritical, QStringLiteral("Fatal Error"));
        return false;
    }
    definition_ = read->definition;
    fieldCount_ = read->fieldCount;
    if (fieldCount_ <= 0) {
        show(QStringLiteral("Master Index does not contain any fields."),
             ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    FilterState_ = InUse;
    filterEntries_ = {NewFilterEntry};
    filterSelected_ = -1;
    grid_.setRows(1);
    grid_.choose(GridEditor::BoolOp, 0);
    // Armed again on each load, so that the first focus after it opens the value editor.
    firstFocus_ = true;
    grid_.EditRow = 1;
    CurrentFilter_.clear();
    filters_.clear();
    masterIndexName_ = read->name;
    // Has to follow the resets above: it ends by creating the first filter, which uses the emptied
    // lists and the index name just set.
    LoadFieldsAndOperators();
    grid_.setCurrentCell(1, kValueColumn);
    return true;
}

// When the fields cannot be read, this ends after its box with no filter made and none selected,
// and mayEdit() then refuses every cell.
void frmMasterIndexSearchLogic::LoadFieldsAndOperators()
{
    fields_.clear();
    const auto fields = masterIndexFields(definition_);
    if (!fields) {
        show(QStringLiteral("Error getting Master Index Fields for search."),
             ui::vbOKOnly | ui::vbCritical);
        return;
    }
    fields_ = *fields;
    std::vector<GridField> gridFields;
    // orderNumber counts from 1, while the grid and the stored criteria count fields from 0: the
    // field with order number 3 is field 2 there.
    for (const MasterIndexField& field : fields_)
        gridFields.push_back({field.name, field.type, field.orderNumber - 1, field.length});
    grid_.setFields(std::move(gridFields));
    QStringList operators = {kEqualText, QStringLiteral(">="), QStringLiteral("BW")};
    // The further operators are offered only where each row is a criterion of its own. With
    // several fields the rows are merged into one key pattern under one operator.
    if (fieldCount() == 1)
        operators << QStringLiteral("<=") << QStringLiteral("<") << QStringLiteral(">")
                  << QStringLiteral("!=");
    noticeVisible_ = fieldCount() != 1;
    grid_.setOperators(operators);
    // An operator this index does not offer (saved on another index of the server) is
    // shown and sent as it was read.
    CurrentOperator_ = ui::GetSetting(section_, kOperatorKey, kNoSetting);
    if (CurrentOperator_ == kNoSetting) CurrentOperator_ = kEqualText;
    // An operator missing from the list gives index -1, raised to 0. With "<" saved and a
    // multi-field index loaded, the editor's list stands on "=" while CurrentOperator_ stays "<".
    grid_.choose(GridEditor::CompOp, static_cast<std::int32_t>(std::max<qsizetype>(
                                         operators.indexOf(CurrentOperator_), 0)));
    cutBackGrid();
    // Entry 0 creates "Master Index Filter 1" and selects it, so the grid opens with rows to fill.
    selectFilter(0);
}

void frmMasterIndexSearchLogic::cutBackGrid()
{
    // Hides an editor without writing it back, and leaves the header row alone.
    grid_.ResetGrid();
}

// An entry outside the list becomes -1, nothing chosen, and the click handling then leaves the
// grid without criteria.
void frmMasterIndexSearchLogic::selectFilter(std::int32_t entry)
{
    filterSelected_ = entry >= 0 && entry < filterEntries_.size() ? entry : -1;
    cbMasterIndexFilter_Click();
}

void frmMasterIndexSearchLogic::cbMasterIndexFilter_Click()
{
    grid_.EditorOpen = false;
    // Choosing the filter already shown does nothing. ClearFilter() empties CurrentFilter_ to get
    // past this test and force a reload.
    if (filterText() == CurrentFilter_) return;
    // Dropping the filter being left can shift the list. RemoveFilterAt() moves filterSelected_
    // along with it, which is why the text is read again below and not kept from before: with
    // filter 1 dropped, filter 2 moves from entry 2 to entry 1.
    DropUntouchedFilter();
    if (filterSelected_ == 0) {
        NewFilter();
        return;
    }
    CurrentFilter_ = filterText();
    cutBackGrid();
    const MasterIndexFilter* filter = filterNamed(CurrentFilter_);
    const auto criteria =
        filter ? identificationCriteriaOf(filter->IndexSearchColl) : std::vector<StoredCriterion>();
    if (!criteria) {
        show(kCriteriaNotRead, ui::vbOKOnly | ui::vbCritical);
        return;
    }
    const auto count = static_cast<std::int32_t>(criteria->size());
    if (count < 1) return;
    // One row more than the criteria, for the header.
    grid_.setRows(count + 1);
    for (std::int32_t k = 1; k <= count; ++k) {
        const StoredCriterion& stored = (*criteria)[static_cast<std::size_t>(k - 1)];
        // On a one-field index every row is about field 0. Otherwise row k belongs to field k - 1,
        // which holds only because a multi-field filter stores a criterion for each row, even an
        // empty one.
        const std::size_t field = fieldCount() == 1 ? 0 : static_cast<std::size_t>(k - 1);
        grid_.setCell(k, 0, field < fields_.size() ? fields_[field].name : QString());
        // Every row shows the operator in force, whatever the criterion was stored with.
        grid_.setCell(k, 1, CurrentOperator_);
        grid_.setCell(k, 2, stored.value);
        grid_.setCell(k, 3, Common::ConnectorText(stored.connector));
    }
    grid_.setCurrentCell(1, kValueColumn);
    if (fieldCount() == 1) removeRowEnabled_ = true;
}

// Takes the lowest free number and puts the name at that place in the list. With filters 1 and 3
// present, the new one is 2 and goes to entry 2, between them, as entry 0 is the one that makes
// filters.
void frmMasterIndexSearchLogic::NewFilter()
{
    std::int32_t number = 1;
    while (filterNamed(kFilterPrefix + QString::number(number)))
        ++number;
    const QString name = kFilterPrefix + QString::number(number);
    const auto at = std::min<qsizetype>(number, filterEntries_.size());
    filterEntries_.insert(at, name);
    if (filterSelected_ >= at) ++filterSelected_;
    MasterIndexFilter filter;
    filter.FilterName = name;
    filter.IndexName = masterIndexName_;
    SetDefaultCriteria(filter);
    // The selectFilter() below passes through DropUntouchedFilter(), which turns JustCreated into
    // Untouched. Were Untouched set here already, that pass would remove the filter being left.
    FilterState_ = JustCreated;
    // Must be in filters_ before it is selected, because the click handling looks it up by name to
    // fill the grid.
    filters_.push_back(std::move(filter));
    removeRowEnabled_ = fieldCount() == 1;
    selectFilter(static_cast<std::int32_t>(at));
}

// Gives the filter one empty "=" criterion a field, joined by AND, with the last marked as the
// end. Three fields get the connectors 1, 1 and 3. If no collection can be made, the filter is
// left without one.
void frmMasterIndexSearchLogic::SetDefaultCriteria(MasterIndexFilter& filter) const
{
    filter.IndexSearchColl.reset();
    const auto criteria = createSearchCriteria();
    if (!criteria) return;
    for (std::int32_t i = 0; i < fieldCount(); ++i)
        if (!added(criteria, i, kEqual, i == fieldCount() - 1 ? kEnd : kAnd, QString()))
            return; // the filter keeps no collection short of a field
    filter.IndexSearchColl = criteria;
}

// Runs whenever the choice changes. A new filter passes here once as it is selected and becomes
// Untouched; if it is still so at the next change, no value was stored in it and it is removed.
// Storing a value sets InUse, which keeps it.
void frmMasterIndexSearchLogic::DropUntouchedFilter()
{
    if (FilterState_ == Untouched) {
        if (const auto entry = filterEntries_.indexOf(CurrentFilter_); entry >= 0)
            RemoveFilterAt(static_cast<std::int32_t>(entry));
        FilterState_ = InUse;
    } else if (FilterState_ == JustCreated) {
        FilterState_ = Untouched;
    }
}

void frmMasterIndexSearchLogic::RemoveFilterAt(std::int32_t entry)
{
    if (entry < 0 || entry >= filterEntries_.size()) return;
    // Copied, because the name is still compared after the filter itself has been erased.
    const QString name = filterEntries_.at(entry);
    std::erase_if(filters_, [&](const auto& filter) { return filter.FilterName == name; });
    if (name == CurrentFilter_) {
        CurrentFilter_.clear();
        cutBackGrid();
        FilterState_ = InUse;
    }
    filterEntries_.removeAt(entry);
    // Keeps the selection on the same filter after the entries behind the removed one move up by
    // one.
    if (filterSelected_ == entry)
        filterSelected_ = -1;
    else if (filterSelected_ > entry)
        --filterSelected_;
}

void frmMasterIndexSearchLogic::btnDeleteFilter_Click()
{
    grid_.EditorOpen = false;
    const std::int32_t entry = filterSelected_;
    // The first entry makes filters; it is no filter to delete.
    if (entry < 1) return;
    RemoveFilterAt(entry);
    // The filter that moved into the gap is chosen, or the one before it when the last was
    // deleted. Deleting the only filter leads to entry 0, which creates a new one.
    selectFilter(entry < filterEntries_.size() ? entry : entry - 1);
}

void frmMasterIndexSearchLogic::btnClear_Click()
{
    ClearFilter();
}

void frmMasterIndexSearchLogic::ClearFilter()
{
    grid_.EditorOpen = false;
    if (MasterIndexFilter* filter = filterNamed(filterText())) SetDefaultCriteria(*filter);
    // Besides forcing the reload, the empty name keeps DropUntouchedFilter() from finding and
    // removing the very filter being cleared.
    CurrentFilter_.clear();
    cbMasterIndexFilter_Click();
    // Set last, since the click handling above changes the state. The cleared filter now counts as
    // unused and goes when another is chosen, unless a value is stored first.
    FilterState_ = Untouched;
}

void frmMasterIndexSearchLogic::btnRemoveRow_Click()
{
    grid_.EditorOpen = false;
    // Rows() includes the header. The last criterion row is cleared instead of removed, so the
    // grid keeps a row to type in.
    if (grid_.Rows() - 1 <= 1) {
        ClearFilter();
        return;
    }
    grid_.RemoveRow();
}

// Nothing can be edited without a chosen filter, and field names never can. The connector is open
// only on a one-field index, as several fields always form one key. The cast relies on the
// GridEditor values matching the column numbers.
bool frmMasterIndexSearchLogic::mayEdit() const
{
    if (filterSelected_ < 0) return false;
    const auto column = static_cast<GridEditor>(grid_.Col());
    if (column == GridEditor::Fields) return false;
    return column != GridEditor::BoolOp || fieldCount() == 1;
}

void frmMasterIndexSearchLogic::editorOpened(GridEditor editor)
{
    if (editor != GridEditor::CompOp) return;
    // A text the list does not hold opens on the first entry, chosen as the user would.
    const auto equal = grid_.entries(editor).indexOf(grid_.cell(grid_.EditRow, 1));
    grid_.choose(editor, static_cast<std::int32_t>(std::max<qsizetype>(equal, 0)));
}

// With several fields the search sends a single operator for the whole key, so a choice in one row
// is copied to all the others.
void frmMasterIndexSearchLogic::operatorChosen(GridEditor editor)
{
    if (editor != GridEditor::CompOp || fieldCount() == 1) return;
    const QString chosen = grid_.editorText(editor);
    for (std::int32_t row = 1; row < grid_.Rows(); ++row)
        grid_.setCell(row, 1, chosen);
}

void frmMasterIndexSearchLogic::editorClosed(GridEditor editor)
{
    if (editor == GridEditor::CompOp) {
        CurrentOperator_ = grid_.cell(grid_.EditRow, 1);
        (void)ui::SaveSetting(section_, kOperatorKey, CurrentOperator_);
    }
    (void)StoreFilterCriteria();
}

void frmMasterIndexSearchLogic::gridGotFocus(bool byMouse)
{
    if (!firstFocus_) return;
    // Used up by a click as well, so a later focus from the keyboard does not open the editor by
    // this path.
    firstFocus_ = false;
    if (!byMouse) grid_.PlaceEditor();
}

// Replaces the filter's criteria with the grid's rows, checked one by one from the top. The first
// value refused ends the run, with the cell made current and storeRefused_ set; that flag stays
// until a later run gets through every row.
bool frmMasterIndexSearchLogic::StoreFilterCriteria()
{
    MasterIndexFilter* filter = filterNamed(filterText());
    if (!filter) {
        show(QStringLiteral("Internal Error, IndexFilter does not exist."),
             ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    filter->IndexSearchColl.reset();
    const auto criteria = createSearchCriteria();
    if (!criteria) {
        show(kCriteriaNotMade, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    filter->IndexSearchColl = criteria;
    for (std::int32_t row = 1; row < grid_.Rows(); ++row) {
        const QString& op = grid_.cell(row, 1);
        const MasterIndexField* field = fieldNamed(grid_.cell(row, 0));
        // A row without an operator or with a field name the index does not have is left out and
        // is no failure.
        if (op.isEmpty() || !field) continue;
        const QString value = Common::WithoutTrailingBlanks(grid_.cell(row, kValueColumn));
        QString message;
        // A blank date skips the check and is stored as a field left open.
        const bool blankDate = CriteriaGrid::isDateType(field->type) && value.trimmed().isEmpty();
        if (!blankDate && !CriteriaGrid::CheckValue(value, field->type, message)) {
            storeRefused_ = true;
            show(message, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Validation Error"));
            grid_.setCurrentCell(row, kValueColumn);
            focusGrid = true;
            return false;
        }
        const std::int32_t code = Common::OperatorCode(op);
        // An empty value is left out only on a one-field index with an operator other than "=". A
        // lone ">=" without a value adds nothing, while on several fields each empty row is stored
        // to keep its place in the key.
        if ((!value.isEmpty() || code == kEqual || fieldCount() > 1) &&
            !added(criteria, field->orderNumber - 1, code,
                   Common::ConnectorCode(grid_.cell(row, 3)), value)) {
            // A filter short of a row would search wider than the grid shows.
            filter->IndexSearchColl.reset();
            show(kCriteriaNotMade, ui::vbOKOnly | ui::vbCritical);
            return false;
        }
        // One value is enough to keep the filter when another is chosen.
        if (!value.isEmpty()) FilterState_ = InUse;
    }
    storeRefused_ = false;
    return true;
}

bool frmMasterIndexSearchLogic::BuildSearchCriteria()
{
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    const MasterIndexFilter* filter = filterNamed(filterText());
    if (!filter) {
        show(QStringLiteral("Internal Error, No IndexFilter object"),
             ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    const auto criteria = createSearchCriteria();
    if (!criteria) {
        show(kCriteriaNotMade, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // From here on a failure leaves no search, so the criteria of an earlier Browse cannot be
    // taken for this one.
    searchCriteria_.reset();
    const auto read = identificationCriteriaOf(filter->IndexSearchColl);
    if (!read) {
        show(kCriteriaNotRead, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    const std::vector<StoredCriterion>& rows = *read;
    const auto count = static_cast<std::int32_t>(rows.size());
    // A filter without criteria is a valid search: the empty collection is handed on as it is.
    if (count < 1) {
        searchCriteria_ = criteria;
        return true;
    }
    // The last row with a value, counted from 1, or -1 when there is none; each row is formatted
    // in view of it. The values "A", "", "C", "" give 3.
    std::int32_t lastValued = -1;
    for (std::int32_t k = 1; k <= count; ++k)
        if (!rows[static_cast<std::size_t>(k - 1)].value.isEmpty()) lastValued = k;
    bool whole = true;
    QString pattern;
    for (std::int32_t k = 1; k <= count; ++k) {
        const StoredCriterion& row = rows[static_cast<std::size_t>(k - 1)];
        const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
            return f.orderNumber == row.field + 1;
        });
        const bool found = field != fields_.end();
        const QString formatted = FormatKeyField(row.value, row.compare, found ? field->type : -1,
                                                 found ? field->length : -1, k, lastValued);
        // Several fields add their formatted parts to one pattern in row order. A single field
        // gets a criterion a row, and after the first that cannot be added no more are tried.
        if (fieldCount() > 1)
            pattern += formatted;
        else
            whole = whole && added(criteria, row.field, row.compare, row.connector, formatted);
    }
    // The whole pattern goes out as one criterion on field 0. The last row's operator can stand
    // for all of them because operatorChosen() keeps the rows alike.
    if (fieldCount() > 1) whole = added(criteria, 0, rows.back().compare, kEnd, pattern);
    // A search short of a criterion would list keys the filter does not ask for.
    if (!whole) {
        show(kCriteriaNotMade, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    searchCriteria_ = criteria;
    return true;
}

// Runs its checks in order, each ending Browse after its own box: the value being typed, the
// search, the logon, the index on the server, and a first matching key.
bool frmMasterIndexSearchLogic::prepareBrowse()
{
    grid_.EditorOpen = false;
    // An open value editor is closed so that its text is stored. Without one, an earlier refused
    // store is tried again, so that a grid since put right can be searched.
    if (grid_.visibleEditor() == GridEditor::Value)
        grid_.closeEditor();
    else if (storeRefused_)
        (void)StoreFilterCriteria();
    // A value that failed its check is not searched for with the rows above it alone.
    if (storeRefused_) return false;
    if (!BuildSearchCriteria()) return false;
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    if (!server_ || !server_->ServerConnection()) {
        show(QStringLiteral("User not logged on"), ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // The index is compared with the fields read at load, as the search was built from their
    // numbers, types and lengths.
    if (const auto gone = masterIndexGoneOrChanged(*server_, masterIndexName_, fields_)) {
        show(*gone, ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    // Only the first key is asked for, which is enough to know that the browse will have something
    // to list.
    const ServerResult first =
        masterKeyStep(*server_, KeyStepDirection::First, masterIndexName_, searchCriteria_);
    // Only an answer says whether a key matches: a walk not received says nothing of it.
    if (first.outcome() == ServerOutcome::NotReceived) {
        show(failureText(QStringLiteral("The master index keys could not be read from the "
                                        "server."),
                         first, CallRoute(server_->ServerConnection())),
             ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // Here the server did answer, and a negative status means that no key matches; the box is
    // therefore a plain notice and not an error.
    if (first.istat() < 0) {
        show(QStringLiteral("No matching data found for the Master Index search query."),
             ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace desk
