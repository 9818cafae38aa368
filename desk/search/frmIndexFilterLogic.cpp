/*
 * Keeps a working set of named filters for a version's indexes and decides which index, filter and
 * criteria the dialog shows and answers. Choosing an index rebuilds its filter list and opens a
 * new filter; choosing a filter loads its criteria into the grid, and RebuildCriteria writes the
 * grid's rows back. FilterState_ marks a filter without criteria, which DropEmptyFilter later
 * removes. Load must run first, once the version and filters are set. OK and Browse take over a
 * typed name, store the grid, drop an empty filter and leave a filter's or an index's name as the
 * answer.
 */
#include "desk/search/frmIndexFilterLogic.h"

#include "desk/common/IndexName.h"
#include "desk/server/SearchCriteriaRead.h"
#include "desk/server/SearchIndexFilterCalls.h"
#include "desk/server/SearchOpeners.h"

#include <algorithm>
#include <optional>

namespace desk {

namespace {

const QStringList kOperators = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                                QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("!=")};
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kEnd = 3;

} // namespace

const QString frmIndexFilterLogic::NewFilterEntry = QStringLiteral("(New Filter)");

// The grid may be edited only while a list entry is selected, which a name being typed is not. The
// lambdas hold this, so the object must stay at the address where it was constructed.
frmIndexFilterLogic::frmIndexFilterLogic()
    : box([](const QString& text, int style, const QString& title) {
          return ui::MsgBox(text, style, title);
      }),
      grid_(CriteriaGridPolicy{.mayEdit = [this] { return filterSelected_ >= 0; },
                               .resetDefaults = {}})
{
    grid_.rebuild = [this] { return RebuildCriteria(); };
}

int frmIndexFilterLogic::show(const QString& text, int style, const QString& title) const
{
    return box ? box(text, style, title) : 0;
}

// An empty handle means that no collection could be made, for want of a version or because the
// call failed; callers test for it.
SearchCriteriaCollectionHandle frmIndexFilterLogic::newCriteria() const
{
    if (!version_) return {};
    auto made = newSearchFilterCriteria(version_);
    return made.answered() ? made.take() : SearchCriteriaCollectionHandle();
}

// The copy's criteria are new collections holding the same criteria, so that nothing the
// dialog does reaches the caller's. Without a version to make them, the caller's collections
// are shared: the dialog replaces a filter's criteria, it never changes them in place.
void frmIndexFilterLogic::setIndexFilterCollection(const std::vector<clsIndexFilterInfo>& filters)
{
    filters_.clear();
    for (const clsIndexFilterInfo& source : filters) {
        clsIndexFilterInfo copy = source;
        if (source.IndexSearchColl)
            if (const auto criteria = newCriteria()) {
                // A copy short of a criterion would search wider than the filter; the
                // caller's collection is shared instead, as without a version.
                if (copySearchCriteria(source.IndexSearchColl, criteria))
                    copy.IndexSearchColl = criteria;
            }
        filters_.push_back(std::move(copy));
    }
}

// Names match exactly, case included. The pointer leads into filters_ and is good only until a
// filter is added or removed.
clsIndexFilterInfo* frmIndexFilterLogic::filterNamed(const QString& name)
{
    const auto found = std::find_if(filters_.begin(), filters_.end(),
                                    [&](const auto& filter) { return filter.FilterName == name; });
    return found == filters_.end() ? nullptr : &*found;
}

IndexDefHandle frmIndexFilterLogic::indexNamed(const QString& name) const
{
    for (const auto& [key, index] : IndexDefs_)
        if (sameIndexName(key, name)) return index;
    return {};
}

qsizetype frmIndexFilterLogic::indexEntryOf(const QString& name) const
{
    for (qsizetype entry = 0; entry < indexEntries_.size(); ++entry)
        if (sameIndexName(indexEntries_.at(entry), name)) return entry;
    return -1;
}

QString frmIndexFilterLogic::currentIndexText() const
{
    return indexSelected_ >= 0 ? indexEntries_.at(indexSelected_) : QString();
}

bool frmIndexFilterLogic::Load()
{
    Ok_ = false;
    if (!version_) return false;
    grid_.removeRowEnabled = false;
    FilterState_ = Kept;
    grid_.setOperators(kOperators);
    grid_.EditRow = 1;
    grid_.setCurrentCell(1, 0);
    CurrentIndex_.clear();
    CurrentFilter_.clear();
    indexEntries_.clear();
    indexSelected_ = -1;
    filterEntries_.clear();
    filterSelected_ = -1;
    filterText_.clear();

    SearchFilterIndexes read = searchFilterIndexesOf(version_);
    if (read.end == SearchFilterIndexes::End::NoneListed) {
        show(QStringLiteral("No Index Definitions"), ui::vbOKOnly + ui::vbExclamation);
        return false;
    }
    for (SearchFilterIndex& index : read.indexes)
        // The list can only ever choose the first index of a name, whatever the case of the
        // others.
        if (!indexNamed(index.name)) {
            indexEntries_.append(index.name);
            IndexDefs_.emplace_back(std::move(index.name), std::move(index.index));
        }
    if (read.end == SearchFilterIndexes::End::Unread) {
        show(QStringLiteral("Cannnot Get Index Definitions"), ui::vbOKOnly + ui::vbCritical);
        return false;
    }
    if (indexEntries_.isEmpty()) {
        show(QStringLiteral("No Index Definitions"), ui::vbOKOnly + ui::vbExclamation);
        return false;
    }

    // The name asked for may be a filter's or an index's. Filters are tried first, and a name that
    // is neither falls back to the first index.
    const QString wanted = IndexFilterName_;
    if (wanted.isEmpty()) {
        selectIndex(0);
    } else if (const clsIndexFilterInfo* filter = filterNamed(wanted)) {
        // Copied because selectIndex may add a new filter, and growing filters_ can leave the
        // pointer dangling.
        const QString filterName = filter->FilterName;
        const auto index = indexEntryOf(filter->IndexName);
        if (index < 0) {
            selectIndex(0);
        } else {
            selectIndex(static_cast<std::int32_t>(index));
            // When selectIndex has added an empty filter at entry 1, choosing F at entry 2 removes
            // it on the way: DeleteFilterAt moves the selection from 2 to 1, which is still F.
            if (const auto entry = filterEntries_.indexOf(filterName); entry >= 0)
                selectFilter(static_cast<std::int32_t>(entry));
        }
    } else {
        selectIndex(static_cast<std::int32_t>(std::max<qsizetype>(indexEntryOf(wanted), 0)));
    }
    return true;
}

void frmIndexFilterLogic::selectIndex(std::int32_t entry)
{
    indexSelected_ = entry >= 0 && entry < indexEntries_.size() ? entry : -1;
    cbIndex_Click();
}

void frmIndexFilterLogic::selectFilter(std::int32_t entry)
{
    filterSelected_ = entry >= 0 && entry < filterEntries_.size() ? entry : -1;
    filterText_ = filterSelected_ >= 0 ? filterEntries_.at(filterSelected_) : QString();
    cbIndexFilter_Click();
}

// Typed text selects no entry and renames nothing yet; cbIndexFilter_LostFocus takes it as the new
// name or puts the old one back.
void frmIndexFilterLogic::typeFilterName(const QString& text)
{
    filterText_ = text;
    filterSelected_ = -1;
}

void frmIndexFilterLogic::cbIndex_Click()
{
    const QString chosen = currentIndexText();
    if (chosen == CurrentIndex_) return;
    // Runs while CurrentFilter_ and filterEntries_ still belong to the old index, since it finds
    // the filter to delete through them.
    DropEmptyFilter();
    CurrentIndex_ = chosen;
    CurrentFilter_.clear();
    const auto index = indexNamed(CurrentIndex_);
    std::vector<GridField> fields;
    const auto failed = [this] {
        grid_.setFields({});
        show(QStringLiteral("Error getting index fields."), ui::vbOKOnly + ui::vbCritical);
        // Forgotten so that choosing the same index again retries the read instead of returning
        // early as unchanged.
        CurrentIndex_.clear();
    };
    std::optional<std::vector<SearchFilterField>> read = searchFilterFieldsOf(index);
    if (!read) return failed();
    for (SearchFilterField& field : *read)
        // Report index criteria number a field by its position from 0 (its order number
        // less one), as the browse toolbar and the server do. The position is taken from
        // the walk, not from OrderNum, which a version's index fields may leave 0.
        fields.push_back({std::move(field.name), field.type,
                          static_cast<std::int32_t>(fields.size()), field.length});
    grid_.setFields(std::move(fields));
    filterEntries_.clear();
    filterSelected_ = -1;
    for (const clsIndexFilterInfo& filter : filters_)
        if (sameIndexName(filter.IndexName, CurrentIndex_))
            filterEntries_.append(filter.FilterName);
    grid_.ResetGrid();
    // Entry 0 is no filter but the command to make one, so real filters start at 1. Selecting it
    // goes on to NewFilter, which then shows the filter it made.
    filterEntries_.prepend(NewFilterEntry);
    selectFilter(0);
}

void frmIndexFilterLogic::cbIndexFilter_Click()
{
    if (filterText_ == CurrentFilter_) return;
    DropEmptyFilter();
    if (filterSelected_ == 0) {
        NewFilter();
        return;
    }
    IndexFilterName_ = CurrentFilter_ = filterText_;
    grid_.ResetGrid();
    if (const clsIndexFilterInfo* filter = filterNamed(CurrentFilter_);
        filter && filter->IndexSearchColl &&
        !grid_.ShowCriteria(searchCriteriaOf(filter->IndexSearchColl))) {
        // A filter whose criteria cannot all be read is not shown as fewer criteria.
        grid_.ResetGrid();
        box(QStringLiteral("The criteria of filter ") + CurrentFilter_ +
                QStringLiteral(" could not be read."),
            ui::vbOKOnly | ui::vbExclamation, QString());
    }
}

void frmIndexFilterLogic::NewFilter()
{
    const QString indexName = currentIndexText();
    QString name;
    // Takes the lowest number free among the filters of every index, since filterNamed looks
    // through them all: with 1 and 3 in use, the name gets 2.
    for (int n = 1;; ++n) {
        name = QStringLiteral("New %1 Filter %2").arg(indexName).arg(n);
        if (!filterNamed(name)) break;
    }
    filterEntries_.insert(1, name);
    clsIndexFilterInfo filter;
    filter.FilterName = name;
    filter.IndexName = indexName;
    if (const auto index = indexNamed(indexName)) {
        const auto number = searchFilterIndexNumber(index);
        // A filter with another index's number would search that index.
        if (number.failed()) {
            filterEntries_.removeAt(1);
            show(QStringLiteral("Error getting index fields."), ui::vbOKOnly + ui::vbCritical);
            return;
        }
        filter.IndexNumber = number.value();
    }
    const auto seeded = searchCriteriaOf(seed_);
    if (seeded && !seeded->empty()) {
        // The exchange empties seed_, so the next new filter does not share this collection.
        filter.IndexSearchColl = std::exchange(seed_, {});
        FilterState_ = Kept;
    } else {
        const auto criteria = newCriteria();
        if (!criteria) {
            // No filter is made, so its name leaves the list again.
            filterEntries_.removeAt(1);
            return;
        }
        const std::vector<GridField>& fields = grid_.fields();
        // One criterion a field, each an equality with a blank value. The connector of the last
        // one ends the chain: three fields give kAnd, kAnd, kEnd.
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (addSearchCriterion(criteria, {fields[k].number, kEqual,
                                              k + 1 == fields.size() ? kEnd : kAnd, QString()})
                    .failed()) {
                filterEntries_.removeAt(1);
                return;
            }
        filter.IndexSearchColl = criteria;
        // New rather than Empty, because selectFilter below runs DropEmptyFilter while
        // CurrentFilter_ still names the previous filter; Empty would delete that one.
        FilterState_ = New;
    }
    filters_.push_back(std::move(filter));
    selectFilter(1);
}

// New lasts for one call, made by the selection that first shows the filter, and then turns to
// Empty. The next call deletes the filter, unless RebuildCriteria has found criteria in the grid
// and set Kept.
void frmIndexFilterLogic::DropEmptyFilter()
{
    if (FilterState_ == Empty) {
        if (const auto entry = filterEntries_.indexOf(CurrentFilter_); entry > 0)
            DeleteFilterAt(static_cast<std::int32_t>(entry));
        IndexFilterName_.clear();
        FilterState_ = Kept;
    } else if (FilterState_ == New) {
        FilterState_ = Empty;
    }
}

void frmIndexFilterLogic::DeleteFilterAt(std::int32_t entry)
{
    if (entry < 0 || entry >= filterEntries_.size()) return;
    const QString name = filterEntries_.at(entry);
    std::erase_if(filters_, [&](const auto& filter) { return filter.FilterName == name; });
    if (name == CurrentFilter_) {
        CurrentFilter_.clear();
        grid_.ResetGrid();
    }
    filterEntries_.removeAt(entry);
    // Entries behind the removed one move up: with 3 selected, removing 1 leaves 2 selected, and
    // removing 3 leaves none.
    if (filterSelected_ == entry)
        filterSelected_ = -1;
    else if (filterSelected_ > entry)
        --filterSelected_;
    FilterState_ = Kept;
}

// Takes typed text as a rename of CurrentFilter_. True means there was nothing to rename or the
// rename is done; false means the old name is back and the caller must not go on.
bool frmIndexFilterLogic::cbIndexFilter_LostFocus()
{
    if (CurrentFilter_.isEmpty() || filterText_ == CurrentFilter_) return true;
    const auto entry = filterEntries_.indexOf(CurrentFilter_);
    const auto putBack = [&] {
        filterText_ = CurrentFilter_;
        filterSelected_ = static_cast<std::int32_t>(entry);
    };
    // A blank name would name nothing the mode list could show.
    if (filterText_.trimmed().isEmpty()) {
        putBack();
        return false;
    }
    // The index mode list takes a name that is an index's for the index, so a filter of
    // that name could never be chosen.
    if (filterNamed(filterText_) || indexNamed(filterText_) || filterText_ == NewFilterEntry) {
        show(QStringLiteral("Please enter a unique Index Filter name."),
             ui::vbOKOnly + ui::vbExclamation);
        putBack();
        return false;
    }
    const auto found = std::find_if(filters_.begin(), filters_.end(), [&](const auto& filter) {
        return filter.FilterName == CurrentFilter_;
    });
    if (found != filters_.end()) {
        clsIndexFilterInfo renamed = std::move(*found);
        // The renamed filter goes to the end of filters_ while its entry keeps its place in the
        // list shown; it moves behind the others when the list is next rebuilt from filters_.
        filters_.erase(found);
        renamed.FilterName = filterText_;
        filters_.push_back(std::move(renamed));
    }
    if (entry >= 0) filterEntries_[entry] = filterText_;
    if (IndexFilterName_ == CurrentFilter_) IndexFilterName_ = filterText_;
    CurrentFilter_ = filterText_;
    filterSelected_ = static_cast<std::int32_t>(entry);
    return true;
}

// Stores the grid's rows in the filter still shown, before a choice in the list can replace them.
// The answer is not needed, as a bad row shows its own box.
void frmIndexFilterLogic::listGotFocus()
{
    otherControlActive();
    (void)RebuildCriteria();
}

// Callers that also run RebuildCriteria call this first: a bad row there places the editor again,
// and closing it afterwards would undo that.
void frmIndexFilterLogic::otherControlActive()
{
    grid_.closeEditor();
    grid_.EditorOpen = false;
    grid_.removeRowEnabled = false;
}

bool frmIndexFilterLogic::RebuildCriteria()
{
    if (filterText_.trimmed().isEmpty()) return false;
    clsIndexFilterInfo* filter = filterNamed(filterText_);
    if (!filter) return false;
    // The collection is replaced, not emptied, because the caller's may be shared. From here on, a
    // false answer leaves the filter without criteria rather than with outdated ones.
    filter->IndexSearchColl.reset();
    const auto criteria = newCriteria();
    if (!criteria) return false;
    filter->IndexSearchColl = criteria;
    const GridRows rows = grid_.buildRows();
    if (rows.badRow) {
        filter->IndexSearchColl.reset();
        show(rows.message, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Validation Error"));
        grid_.setCurrentCell(*rows.badRow, 2);
        grid_.PlaceEditor();
        return false;
    }
    for (const BuiltCriterion& criterion : rows.criteria)
        if (addSearchCriterion(criteria, {criterion.field, criterion.compare, criterion.connector,
                                          criterion.value})
                .failed()) {
            // A filter short of a row would search wider than the grid shows.
            filter->IndexSearchColl.reset();
            show(QStringLiteral("The criteria of filter ") + filterText_ +
                     QStringLiteral(" could not be stored."),
                 ui::vbOKOnly + ui::vbCritical);
            return false;
        }
    if (!rows.criteria.empty()) {
        FilterState_ = Kept;
    } else {
        filter->IndexSearchColl.reset();
        // A grid without criteria is still a success: the filter stays while the user works on it,
        // and the next DropEmptyFilter deletes it.
        FilterState_ = Empty;
    }
    return true;
}

bool frmIndexFilterLogic::btnOK_Click()
{
    // A typed name not yet taken (Enter pressed OK while the box had the focus) is a rename.
    if (!cbIndexFilter_LostFocus()) return false;
    otherControlActive();
    if (!RebuildCriteria()) return false;
    // Needs the FilterState_ that RebuildCriteria has just set. Dropping an empty filter clears
    // IndexFilterName_, so OK on a blank new filter of index "Account" answers "Account", the
    // index alone.
    DropEmptyFilter();
    if (IndexFilterName_.isEmpty()) IndexFilterName_ = currentIndexText();
    Ok_ = true;
    return true;
}

bool frmIndexFilterLogic::btnBrowse_Click()
{
    if (!cbIndexFilter_LostFocus()) return false;
    otherControlActive();
    if (!RebuildCriteria()) return false;
    IndexBrowseRequest request{
        .owner = owner, .version = version_, .index = indexNamed(currentIndexText())};
    if (filterSelected_ > 0)
        if (const clsIndexFilterInfo* filter = filterNamed(filterText_))
            request.criteria = filter->IndexSearchColl;
    // Cleared before the browse, so a cancelled one leaves no offset from an earlier pick.
    IndexOffset_ = 0;
    const IndexBrowseResult picked = indexBrowseDialog()(request);
    if (!picked.Ok) return false;
    IndexOffset_ = picked.IndexOffset;
    // Only after a pick, so that a cancelled browse leaves an empty filter open for more work.
    DropEmptyFilter();
    if (CurrentFilter_.isEmpty()) IndexFilterName_ = currentIndexText();
    Ok_ = true;
    return true;
}

void frmIndexFilterLogic::btnDelete_Click()
{
    otherControlActive();
    const std::int32_t entry = filterSelected_;
    if (entry < 1) return;
    DeleteFilterAt(entry);
    // The next entry has moved into the deleted one's place: deleting A from (New Filter), A, B
    // selects B at 1. Deleting the last entry selects the one before it; if that is (New Filter),
    // a new filter is made at once.
    if (entry < filterEntries_.size())
        selectFilter(entry);
    else if (!filterEntries_.isEmpty())
        selectFilter(entry - 1);
}

} // namespace desk
