#include "desk/reportwin/ReportFilters.h"

#include "desk/common/Common.h"
#include "desk/common/IndexName.h"
#include "desk/common/StoredText.h"
#include "desk/reportwin/RaiseIfFailed.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/FailureBox.h"
#include "desk/server/MasterIndexDefEditing.h"
#include "desk/server/SearchCriteria.h"
#include "desk/server/SearchCriteriaRead.h"
#include "desk/server/SearchIndexFilterCalls.h"
#include "desk/server/SearchOpeners.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <vector>

namespace desk {

namespace {

const QString kPageNumber = QStringLiteral("Page Number");
const QString kApply = QStringLiteral("Apply");
const QString kClear = QStringLiteral("Clear");
constexpr std::int32_t kSlots = 5;
// A value box as designed, 1500 twips; it widens for a field of more characters, up to the
// longest value an index field holds.
constexpr double kValueBoxWidth = 1500;
constexpr std::int32_t kLongestValue = 64;
constexpr std::int32_t kNumeric = 1;
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kAnd = 1;
constexpr std::int32_t kEnd = 3;

using IndexDefs = decltype(ReportViewState::IndexDefs);

const QString kIndexUnread = QStringLiteral("The index definition could not be read.");
const QString kCriteriaUnbuilt = QStringLiteral("The search criteria could not be built.");

std::int32_t numberOf(const IndexDefHandle& index)
{
    return valueOrRaise(searchFilterIndexNumber(index), kIndexUnread);
}

// The index definition of a number, or the end; raises when a number cannot be read.
IndexDefs::const_iterator indexOfNumber(const IndexDefs& definitions, std::int32_t wanted)
{
    return std::find_if(definitions.begin(), definitions.end(),
                        [&](const auto& entry) { return numberOf(entry.second) == wanted; });
}

using FieldShape = ReportFilters::FieldShape;

// The name and length of each field of an index definition, in order; raises when the
// fields cannot be read whole.
std::vector<FieldShape> fieldsOf(const IndexDefHandle& index)
{
    std::optional<std::vector<FieldShape>> fields = reportIndexFields(index);
    if (!fields) throw ViewerError(kIndexUnread);
    return std::move(*fields);
}

bool isDateType(std::int32_t type)
{
    return type >= 3 && type <= 8;
}

// A box's value: its text without trailing blanks; leading blanks belong to the value.
QString boxValue(const QLineEdit& box)
{
    QString text = box.text();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

const QString kIndexNotOpened = QStringLiteral("Error opening index");
const QString kBrowsePageNotOpened = QStringLiteral("Error opening browse page");
const QString kIndexNotSearched = QStringLiteral("The index could not be searched.");

// The status a viewer call answered: only the control's own status, not 0, says "not found"
// or "not opened". A call that failed as a call (refused, or its connection lost) answers no
// status: it raises, with what could not be done first and the call's words after, and the
// window's one box shows it.
template <class Call> std::int32_t answeredStatus(const QString& sentence, Call call)
{
    try {
        return call();
    } catch (const ViewerError& error) {
        throw ViewerError(sentence, error.text);
    }
}

} // namespace

// What a failed switch puts back.
struct ReportFilters::ModeSnapshot {
    QString mode;
    SearchCriteriaCollectionHandle criteria;
    bool findShown = false;
    bool browseShown = false;
};

void ReportFilters::LoadIndexDefs()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    state.IndexDefs.clear();
    const ReportVersionHandle version = w.reportVersion();
    if (w.definedProfile() || !version) return;
    const auto definitions = reportIndexDefinitions(version);
    // A list that broke off offers no index at all, rather than some of them as all.
    const QString unread = QStringLiteral("The indexes of this report version could not be read "
                                          "from the server.");
    if (!definitions) throw ViewerError(unread);
    IndexDefs read;
    for (const IndexDefHandle& index : *definitions) {
        const QString key = valueOrRaise(reportIndexName(index), unread);
        // An index name is one name whatever its letter case: the list offers the first
        // definition of a name once, as every lookup by that name finds it.
        const bool known = std::any_of(read.begin(), read.end(), [&](const auto& entry) {
            return sameIndexName(entry.first, key);
        });
        if (!known) read.emplace_back(key, index);
    }
    state.IndexDefs = std::move(read);
}

void ReportFilters::FillIndexModeList()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    w.cbIndexMode().clear();
    w.cbIndexMode().addItem(kPageNumber);
    for (const auto& entry : state.IndexDefs)
        w.cbIndexMode().addItem(entry.first);
    for (const clsIndexFilterInfo& filter : state.IndexFilters)
        w.cbIndexMode().addItem(filter.FilterName);
    const bool any = !state.IndexDefs.empty() || !state.IndexFilters.empty();
    w.setCommandEnabled(QStringLiteral("cbIndexMode"), any);
    w.setButtonEnabled(toolbars::Standard, QStringLiteral("Index Filters"), any);
    w.setCommandEnabled(QStringLiteral("mnuEditIndexFilter"), any);
    if (!any) w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), false);
}

void ReportFilters::chooseOpeningMode()
{
    frmReportView& w = window_;
    QComboBox& modes = w.cbIndexMode();
    if (w.IndexNumber() < 1) {
        modes.setCurrentIndex(0);
        cbIndexMode_Click();
        return;
    }
    modes.setCurrentIndex(-1);
    const IndexDefs& definitions = w.state().IndexDefs;
    const auto found = indexOfNumber(definitions, w.IndexNumber());
    if (found == definitions.end()) return;
    modes.setCurrentIndex(modes.findText(found->first, Qt::MatchExactly));
    cbIndexMode_Click();
}

bool ReportFilters::applyOpeningFilter()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const auto found = indexOfNumber(state.IndexDefs, w.IndexNumber());
    if (found == state.IndexDefs.end()) {
        w.reportFailure(QStringLiteral("Error opening Index"), ui::vbOKOnly + ui::vbExclamation);
        return !w.unloaded();
    }
    const SearchCriteriaCollectionHandle criteria = w.requestCriteria();
    if (!SetIndexMode(found->first) || !criteria) return true;
    const QString unread = QStringLiteral("The criteria of the index filter could not be read.");
    const std::int32_t count = valueOrRaise(reportCriteriaCount(criteria), unread);
    // The browse toolbar has five boxes; later criteria still apply, unseen.
    for (std::int32_t i = 1; i <= std::min(count, kSlots); ++i)
        w.edtIndexField(static_cast<std::size_t>(i - 1))
            .setText(valueOrRaise(reportCriterionValue(criteria, i), unread));
    w.setButtonEnabled(toolbars::Browse, kApply, false);
    // The criteria are in force once the viewer found their page: a search that failed
    // leaves the viewer without them, and the window too.
    const QString notSearched = QStringLiteral("Error opening Index Filter");
    std::int32_t status = -1;
    try {
        status = answeredStatus(notSearched, [&] { return w.QvLens1().indexSearch(criteria); });
    } catch (const ViewerError&) {
        criteriaOutOfForce();
        throw;
    }
    if (status != 0) {
        criteriaOutOfForce();
        w.reportFailure(notSearched, ui::vbOKOnly + ui::vbCritical);
        return !w.unloaded();
    }
    state.IndexCriteria = criteria;
    return true;
}

void ReportFilters::cbIndexMode_Click()
{
    (void)chooseMode(false);
}

bool ReportFilters::chooseMode(bool again)
{
    frmReportView& w = window_;
    bool set = false;
    w.reported([&] {
        ReportViewState& state = w.state();
        const QString chosen = w.cbIndexMode().currentText();
        if (chosen == state.CurrentIndexMode && !again) {
            set = true;
            return;
        }
        // Going back to page numbers keeps the report page the index page belongs to.
        std::int32_t remembered = 0;
        try {
            if (chosen == kPageNumber) remembered = w.QvLens1().pageNumber();
            if (!SetIndexMode(chosen, again)) return;
            set = state.CurrentIndexMode == chosen;
        } catch (const ViewerError&) {
            // A switch that failed leaves the state naming the mode the viewer has: the list
            // names it too.
            w.cbIndexMode().setCurrentIndex(
                w.cbIndexMode().findText(state.CurrentIndexMode, Qt::MatchExactly));
            throw;
        }
        // Without a version there is no page to show, and the stepping commands stay off.
        if (!w.reportVersion()) return;
        if (remembered > 0) {
            try {
                (void)w.navigation().showPage(remembered);
            } catch (const ViewerError& error) {
                // The page is what could not be shown, as a refused one is reported.
                throw ViewerError(pageNotShownText(remembered, ErrorKind::NotReceived), error.text);
            }
            return;
        }
        w.navigation().showFirstPage();
    });
    return set;
}

IndexDefHandle ReportFilters::indexNamed(const QString& name) const
{
    const IndexDefs& definitions = window_.state().IndexDefs;
    const auto found = std::find_if(definitions.begin(), definitions.end(), [&](const auto& entry) {
        return sameIndexName(entry.first, name);
    });
    return found == definitions.end() ? IndexDefHandle() : found->second;
}

const clsIndexFilterInfo* ReportFilters::filterNamed(const QString& name) const
{
    const auto& filters = window_.state().IndexFilters;
    const auto found = std::find_if(filters.begin(), filters.end(),
                                    [&](const auto& filter) { return filter.FilterName == name; });
    return found == filters.end() ? nullptr : &*found;
}

std::optional<ReportFilters::PrintSelection> ReportFilters::printSelection() const
{
    const ReportViewState& state = window_.state();
    // The index mode list's own lookups, so that printing reads a mode as the list does.
    PrintSelection selection;
    IndexDefHandle def = indexNamed(state.CurrentIndexMode);
    if (def) {
        selection.criteria = state.IndexCriteria;
    } else if (const clsIndexFilterInfo* filter = filterNamed(state.CurrentIndexMode)) {
        // The mode names a filter: its index and its criteria.
        def = indexNamed(filter->IndexName);
        if (def) selection.criteria = filter->IndexSearchColl;
    }
    if (!def) return std::nullopt;
    const auto number = searchFilterIndexNumber(def);
    // A number not read is no number 0, which would print every page.
    if (number.failed())
        throw ViewerError(QStringLiteral("The filter ") + state.CurrentIndexMode +
                              QStringLiteral(" could not be used: its index "
                                             "could not be read.\r\n\r\nNothing "
                                             "was printed."),
                          number);
    selection.indexNumber = number.value();
    // Index number 0 tells the viewer to take every page.
    if (selection.indexNumber == 0) return std::nullopt;
    return selection;
}

ReportFilters::ModeSnapshot ReportFilters::snapshot() const
{
    frmReportView& w = window_;
    return {w.state().CurrentIndexMode, w.state().IndexCriteria, !w.tbFindToolbar().isHidden(),
            !w.tbBrowseToolbar().isHidden()};
}

void ReportFilters::putBack(const ModeSnapshot& before)
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    state.CurrentIndexMode = before.mode;
    state.IndexCriteria = before.criteria;
    w.cbIndexMode().setCurrentIndex(w.cbIndexMode().findText(before.mode, Qt::MatchExactly));
    w.tbFindToolbar().setVisible(before.findShown);
    w.tbBrowseToolbar().setVisible(before.browseShown);
}

// The viewer dropped the criteria of the mode in force when it was asked to open another
// index, and keeps that mode's index: its criteria are searched again to put them back in
// force with the mode. A search that fails in any way leaves the viewer without them, and
// the mode then shows so.
QString ReportFilters::restore(const ModeSnapshot& before)
{
    frmReportView& w = window_;
    putBack(before);
    // While the filter dialog's choice is set up, the filter in force shows as it was before
    // the dialog changed it.
    const clsIndexFilterInfo* filter = nullptr;
    if (!indexNamed(before.mode))
        filter = shownFilter_ && shownFilter_->FilterName == before.mode ? shownFilter_
                                                                         : filterNamed(before.mode);
    const SearchCriteriaCollectionHandle criteria =
        filter ? filter->IndexSearchColl : before.criteria;
    if (!criteria) return {};
    QString said;
    std::int32_t status = -1;
    try {
        status = w.QvLens1().indexSearch(criteria);
    } catch (const ViewerError& error) {
        said = error.text;
    }
    if (status != 0) showWithoutCriteria(indexOfMode(before.mode));
    return said;
}

void ReportFilters::showWithoutCriteria(const IndexDefHandle& index)
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const QString shown = indexName(index);
    // A filter was in force: the list names its index, whose boxes take input.
    if (index && shown != state.CurrentIndexMode) {
        state.CurrentIndexMode = shown;
        w.cbIndexMode().setCurrentIndex(w.cbIndexMode().findText(shown, Qt::MatchExactly));
        layOutFieldSlots(fieldsOf(index), true);
    }
    criteriaOutOfForce();
}

// Values the boxes hold are not in force: Apply offers them again. Clear has no criteria to
// drop until criteria are applied or a box is changed.
void ReportFilters::criteriaOutOfForce()
{
    frmReportView& w = window_;
    w.state().IndexCriteria.reset();
    bool typed = false;
    for (std::size_t k = 0; k < kSlots; ++k) {
        const QLineEdit& box = w.edtIndexField(k);
        typed =
            typed || (w.indexFieldSlotVisible(k) && box.isEnabled() && !boxValue(box).isEmpty());
    }
    w.setButtonEnabled(toolbars::Browse, kApply, typed);
    w.setButtonEnabled(toolbars::Browse, kClear, false);
}

IndexDefHandle ReportFilters::indexOfMode(const QString& mode) const
{
    if (IndexDefHandle index = indexNamed(mode)) return index;
    const clsIndexFilterInfo* filter =
        shownFilter_ && shownFilter_->FilterName == mode ? shownFilter_ : filterNamed(mode);
    return filter ? indexNamed(filter->IndexName) : IndexDefHandle();
}

QString ReportFilters::indexName(const IndexDefHandle& index) const
{
    for (const auto& entry : window_.state().IndexDefs)
        if (entry.second == index) return entry.first;
    return {};
}

bool ReportFilters::searchIndex(const IndexDefHandle& index,
                                const SearchCriteriaCollectionHandle& criteria)
{
    frmReportView& w = window_;
    if (answeredStatus(kIndexNotSearched, [&] { return w.QvLens1().indexSearch(criteria); }) == 0)
        return true;
    // The viewer answers a search that found no page and one the server refused alike, as
    // the version answers it: the index's value list, answered empty only when no value
    // matches, tells them apart.
    const ReportVersionHandle version = w.reportVersion();
    if (!version) throw ViewerError(kIndexNotSearched);
    const ServerResult listed = readFirstIndexValue(version, numberOf(index), criteria);
    if (listed.outcome() == ServerOutcome::NotFoundOrRefused) return false;
    if (listed.answered())
        throw ViewerError(kIndexNotSearched,
                          QStringLiteral("The server did not send the page the criteria find."));
    throw ViewerError(kIndexNotSearched, listed);
}

// Whether the index's value list under the criteria is empty, as the version's first value
// says. A list the version could not give is no answer either way: the search itself, which
// reports its own failure, then decides.
bool ReportFilters::matchesNothing(const IndexDefHandle& index,
                                   const SearchCriteriaCollectionHandle& criteria) const
{
    const ReportVersionHandle version = window_.reportVersion();
    if (!version) return false;
    const ServerResult listed = readFirstIndexValue(version, numberOf(index), criteria);
    return listed.outcome() == ServerOutcome::NotFoundOrRefused;
}

bool ReportFilters::indexInForceHoldsNothing() const
{
    const ReportViewState& state = window_.state();
    IndexDefHandle index = indexNamed(state.CurrentIndexMode);
    const clsIndexFilterInfo* filter = index ? nullptr : filterNamed(state.CurrentIndexMode);
    if (filter) index = indexNamed(filter->IndexName);
    if (!index) return false;
    SearchCriteriaCollectionHandle criteria = state.IndexCriteria;
    if (!criteria && filter) criteria = filter->IndexSearchColl;
    return matchesNothing(index, criteria);
}

bool ReportFilters::openIndex(const IndexDefHandle& index)
{
    const std::int32_t number = numberOf(index);
    return answeredStatus(kIndexNotOpened, [&] { return window_.QvLens1().openIndex(number); }) ==
           0;
}

void ReportFilters::reportIndexNotOpened(const QString& said)
{
    window_.reportFailure(kIndexNotOpened, said, ui::vbOKOnly);
}

bool ReportFilters::SetIndexMode(const QString& name, bool again)
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (name == state.CurrentIndexMode && !again) return true;
    const ModeSnapshot before = snapshot();
    std::optional<ViewerError> searchFailed;
    state.CurrentIndexMode = name;
    state.IndexCriteria.reset();
    if (name == kPageNumber) {
        // Index 0 is the report's pages, which the viewer takes without asking the server.
        try {
            (void)w.QvLens1().openIndex(0);
        } catch (const ViewerError&) {
            putBack(before);
            throw;
        }
        w.btnGoTo().setText(QStringLiteral("GoTo"));
        w.btnGoTo().setToolTip(QStringLiteral("GoTo Page"));
        state.InIndexMode = false;
        w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), false);
        w.tbBrowseToolbar().setVisible(false);
        w.tbFindToolbar().setVisible(w.menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
    } else {
        // An index name wins over a filter of the same name.
        IndexDefHandle index = indexNamed(name);
        const clsIndexFilterInfo* filter = index ? nullptr : filterNamed(name);
        if (filter) index = indexNamed(filter->IndexName);
        // A filter that admits no value is reported before the index is opened, and the mode in
        // force stays with its page, as Apply does with criteria that match nothing: the
        // list would otherwise name the filter while the whole index shows. The list and the
        // bars are back as they were while the user reads the box.
        // The index's fields and the filter's values are read before anything changes: one that
        // cannot be read leaves the mode in force as it was.
        std::vector<FieldShape> fields;
        bool nothing = false;
        try {
            if (index) fields = fieldsOf(index);
            nothing = index && filter && filter->IndexSearchColl &&
                      matchesNothing(index, filter->IndexSearchColl);
        } catch (const ViewerError&) {
            putBack(before);
            throw;
        }
        if (nothing) {
            putBack(before);
            w.ask(QStringLiteral("No matching index values found."),
                  ui::vbOKOnly + ui::vbInformation);
            return false;
        }
        w.tbFindToolbar().setVisible(false);
        if (!index) {
            w.ask(QStringLiteral("No current index."), ui::vbOKOnly + ui::vbExclamation);
            // The viewer was asked nothing.
            putBack(before);
            return false;
        }
        bool opened = false;
        try {
            opened = openIndex(index);
        } catch (const ViewerError&) {
            // The viewer kept the index in force and dropped its criteria: the mode in force
            // shows without them, and the failure is reported alone.
            putBack(before);
            if (const IndexDefHandle kept = indexOfMode(before.mode)) showWithoutCriteria(kept);
            throw;
        }
        if (!opened) {
            // One box: the index not opened, with what putting the criteria back met.
            reportIndexNotOpened(restore(before));
            return false;
        }
        // A filter search that failed leaves its index open without the filter, as one that
        // matches nothing does: the mode is set up so, and then the failure is reported.
        if (filter) {
            bool found = false;
            try {
                found = searchIndex(index, filter->IndexSearchColl);
            } catch (const ViewerError& error) {
                searchFailed = error;
            }
            if (!found) {
                if (!searchFailed)
                    w.ask(QStringLiteral("No matching index values found."),
                          ui::vbOKOnly + ui::vbInformation);
                // The index is open without the filter: the list names what shows.
                const QString shown = indexName(index);
                state.CurrentIndexMode = shown;
                w.cbIndexMode().setCurrentIndex(w.cbIndexMode().findText(shown, Qt::MatchExactly));
                filter = nullptr;
            }
        }
        w.btnGoTo().setText(QStringLiteral("List"));
        w.btnGoTo().setToolTip(QStringLiteral("Show Browse List"));
        state.InIndexMode = true;
        w.setCommandEnabled(QStringLiteral("mnuEditBrowse"), true);
        // While a filter is chosen the boxes show its index's fields but take no input.
        layOutFieldSlots(fields, !filter);
    }
    w.showGoToButton();
    w.setButtonEnabled(toolbars::Browse, kApply, false);
    w.setButtonEnabled(toolbars::Browse, kClear, false);
    if (searchFailed) throw *searchFailed;
    return true;
}

void ReportFilters::layOutFieldSlots(const std::vector<FieldShape>& fields, bool enabled)
{
    frmReportView& w = window_;
    w.tbBrowseToolbar().setEnabled(enabled);
    const auto k = static_cast<std::int32_t>(fields.size());
    for (std::int32_t shown = 0; shown < std::min(k, kSlots); ++shown) {
        const QString& name = fields[static_cast<std::size_t>(shown)].name;
        const std::int32_t length = fields[static_cast<std::size_t>(shown)].length;
        const auto slot = static_cast<std::size_t>(shown);
        w.lblIndexField(slot).setText(name + QLatin1Char(':'));
        w.lblIndexField(slot).setEnabled(enabled);
        QLineEdit& box = w.edtIndexField(slot);
        box.clear();
        // The box shows a whole value of its field: never narrower than designed, and as
        // wide as the field's characters (two pixels clear each side inside its frame).
        const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        box.setFixedWidth(std::max(ui::twipsToPixels(kValueBoxWidth),
                                   box.fontMetrics().horizontalAdvance(QString(
                                       std::clamp(length, 0, kLongestValue), QLatin1Char('X'))) +
                                       2 * frame + 4));
        box.setEnabled(enabled);
        QPalette colours = box.palette();
        colours.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base
                                                                               : QPalette::Button));
        box.setPalette(colours);
        w.setIndexFieldSlotVisible(slot, true);
    }
    if (k == 0) {
        w.tbBrowseToolbar().setVisible(false);
        return;
    }
    for (std::int32_t hidden = std::min(k, kSlots); hidden < kSlots; ++hidden)
        w.setIndexFieldSlotVisible(static_cast<std::size_t>(hidden), false);
    w.tbBrowseToolbar().setVisible(w.menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
}

std::int32_t ReportFilters::fieldSlotsShown(const IndexDefHandle& index) const
{
    return std::clamp(valueOrRaise(indexFieldCountOf(index), kIndexUnread), 0, kSlots);
}

ReportFilters::FieldKind ReportFilters::field(const IndexDefHandle& index,
                                              std::int32_t number) const
{
    return valueOrRaise(reportIndexField(index, number), kIndexUnread);
}

// Every filled box is checked before the viewer or the version is asked anything, so
// that a bad value leaves the index, its criteria and the page shown as they were.
bool ReportFilters::checkValues(const IndexDefHandle& index, std::int32_t slots)
{
    frmReportView& w = window_;
    for (std::int32_t k = 0; k < slots; ++k) {
        QLineEdit& box = w.edtIndexField(static_cast<std::size_t>(k));
        const QString value = boxValue(box);
        if (value.isEmpty()) continue;
        // A character the code page has no byte for would be searched as "?", which may
        // match other values: the value is refused as a stored text would be.
        if (const QString c = unstorableCharacter(value); !c.isEmpty()) {
            const ui::MessageBoxRequest refusal = unstorableTextBox(c);
            w.ask(refusal.text, refusal.style, refusal.title);
            if (!w.unloaded()) box.setFocus();
            return false;
        }
        if (!isDateType(field(index, k).type) || Common::IsValidDate(value)) continue;
        w.ask(QStringLiteral("Please enter a valid date value in the format (MM/DD/YYYY) or "
                             "(MM-DD-YYYY)."),
              ui::vbOKOnly + ui::vbExclamation);
        if (!w.unloaded()) box.setFocus();
        return false;
    }
    return true;
}

void ReportFilters::ApplyIndexCriteria()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    Viewer& viewer = w.QvLens1();
    viewer.setFocus();
    const IndexDefHandle index = indexNamed(state.CurrentIndexMode);
    const ReportVersionHandle version = w.reportVersion();
    if (!index || !version) return;
    const std::int32_t slots = fieldSlotsShown(index);
    if (!checkValues(index, slots)) return;

    const ServerValue<SearchCriteriaCollectionHandle> created = versionSearchCriteria(version);
    const SearchCriteriaCollectionHandle& criteria = created.value();
    if (!criteria) {
        w.reportFailure(QStringLiteral("Error creating SearchCriteria."), created,
                        ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    std::vector<std::int32_t> filled;
    for (std::int32_t k = 0; k < slots; ++k)
        if (!boxValue(w.edtIndexField(static_cast<std::size_t>(k))).isEmpty()) filled.push_back(k);
    for (const std::int32_t k : filled) {
        QString value = boxValue(w.edtIndexField(static_cast<std::size_t>(k)));
        const FieldKind kind = field(index, k);
        if (isDateType(kind.type))
            value = Common::CriteriaDate(value);
        else if (kind.type == kNumeric && value.size() < kind.length)
            value = value.rightJustified(kind.length, QLatin1Char('0'));
        const std::int32_t connector = k == filled.back() ? kEnd : kAnd;
        // A criterion the collection did not take would search for less than the boxes say.
        raiseIfFailed(addSearchCriterion(criteria, {k, kEqual, connector, value}),
                      kCriteriaUnbuilt);
    }
    const std::int32_t count = valueOrRaise(reportCriteriaCount(criteria), kCriteriaUnbuilt);
    // Criteria that match nothing are reported before the index is reopened: reopening drops
    // the walk's place and the criteria in force, so the next step would start from the
    // index's first entry while the entry the user was on still shows.
    if (count > 0 && matchesNothing(index, criteria)) {
        w.ask(QStringLiteral("No matching index values found."), ui::vbOKOnly + ui::vbInformation);
        return;
    }
    // The viewer drops the criteria in force as it is asked to reopen the index, whether the
    // index opens or not, and has none after a search that failed: from here on the window
    // has none in force either, until the new ones are.
    criteriaOutOfForce();
    if (!openIndex(index)) {
        reportIndexNotOpened();
        return;
    }
    // Without a criterion the index is shown whole.
    if (count > 0 && !searchIndex(index, criteria)) {
        w.ask(QStringLiteral("No matching index values found."), ui::vbOKOnly + ui::vbInformation);
        return;
    }
    w.setButtonEnabled(toolbars::Browse, kApply, false);
    w.setButtonEnabled(toolbars::Browse, kClear, true);
    state.IndexCriteria = count < 1 ? SearchCriteriaCollectionHandle() : criteria;
    (void)w.navigation().showFirstPage();
}

void ReportFilters::ClearIndexCriteria()
{
    frmReportView& w = window_;
    w.reported([&] {
        for (std::size_t k = 0; k < kSlots; ++k)
            w.edtIndexField(k).clear();
        if (w.state().IndexCriteria) ApplyIndexCriteria();
        w.setButtonEnabled(toolbars::Browse, kClear, false);
    });
}

// Apply passes over the viewer's refusals itself; a read that fails ends it with its box, as
// Clear's does.
void ReportFilters::tbBrowseToolbar_ButtonClick(const QString& key)
{
    if (key == kClear) {
        ClearIndexCriteria();
    } else if (key == kApply) {
        window_.reported([&] { ApplyIndexCriteria(); });
    }
}

void ReportFilters::edtIndexField_Change()
{
    window_.setButtonEnabled(toolbars::Browse, kApply, true);
    window_.setButtonEnabled(toolbars::Browse, kClear, true);
}

void ReportFilters::edtIndexField_Enter()
{
    if (window_.commandEnabled(frmReportView::buttonName(toolbars::Browse, kApply)))
        window_.reported([&] { ApplyIndexCriteria(); });
}

void ReportFilters::btnGoTo_Click()
{
    frmReportView& w = window_;
    if (!w.state().InIndexMode) {
        w.mnuEditGotoPage_Click();
        return;
    }
    // A failure is shown in the window's box however the command was run.
    w.reported([&] { browseIndex(); });
}

void ReportFilters::browseIndex()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    IndexBrowseRequest request{.owner = &w, .version = w.reportVersion()};
    if (IndexDefHandle index = indexNamed(state.CurrentIndexMode)) {
        request.index = std::move(index);
        request.criteria = state.IndexCriteria;
    } else {
        const clsIndexFilterInfo* filter = filterNamed(state.CurrentIndexMode);
        IndexDefHandle filterIndex = filter ? indexNamed(filter->IndexName) : IndexDefHandle();
        if (!filterIndex) {
            w.ask(QStringLiteral("No Current Index"), ui::vbOKOnly + ui::vbExclamation);
            return;
        }
        request.index = std::move(filterIndex);
        request.criteria = filter->IndexSearchColl;
    }
    const IndexBrowseResult picked = indexBrowseDialog()(request);
    if (!picked.Ok || w.unloaded()) return;
    if (answeredStatus(kBrowsePageNotOpened,
                       [&] { return w.QvLens1().goToIndexPage(picked.IndexOffset); }) != 0) {
        w.reportFailure(kBrowsePageNotOpened, ui::vbOKOnly + ui::vbCritical);
        if (w.unloaded()) return;
    }
    ReportNavigation& navigation = w.navigation();
    if (picked.Location == QLatin1String("F"))
        navigation.SetNavigationButtons(false, false, true, true);
    else if (picked.Location == QLatin1String("L"))
        navigation.SetNavigationButtons(true, true, false, false);
    else
        navigation.SetNavigationButtons(true, true, true, true);
}

// A filter the dialog edited or deleted while it was in force still shows as it was: the
// window keeps it so under its name, which the list names and printing and the dialog read.
// The dialog's other changes stand.
void ReportFilters::keepInForce(const std::optional<clsIndexFilterInfo>& filter)
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (!filter || state.CurrentIndexMode != filter->FilterName) return;
    auto& filters = state.IndexFilters;
    const auto found = std::find_if(filters.begin(), filters.end(), [&](const auto& kept) {
        return kept.FilterName == filter->FilterName;
    });
    if (found != filters.end())
        *found = *filter;
    else
        filters.push_back(*filter);
    FillIndexModeList();
    w.cbIndexMode().setCurrentIndex(w.cbIndexMode().findText(filter->FilterName, Qt::MatchExactly));
}

bool ReportFilters::EditIndexFilters()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const IndexFilterResult edited = indexFilterDialog()({.owner = &w,
                                                          .version = w.reportVersion(),
                                                          .filters = state.IndexFilters,
                                                          .filterName = state.CurrentIndexMode,
                                                          .seed = state.IndexCriteria});
    if (!edited.Ok || w.unloaded()) return false;
    // The filter in force as it shows, which a choice that matches nothing leaves in force.
    // (An index name wins over a filter of the same name.)
    std::optional<clsIndexFilterInfo> inForce;
    if (const clsIndexFilterInfo* filter = filterNamed(state.CurrentIndexMode);
        filter && !indexNamed(state.CurrentIndexMode))
        inForce = *filter;
    state.IndexFilters = edited.filters;
    FillIndexModeList();
    QComboBox& modes = w.cbIndexMode();
    const int entry = modes.findText(edited.filterName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0) {
        modes.setCurrentIndex(-1);
        return true;
    }
    // A filter whose criteria changed under the same name is applied again. One that
    // matches nothing leaves the mode in force and its page.
    modes.setCurrentIndex(entry);
    const QScopedValueRollback<const clsIndexFilterInfo*> shown(shownFilter_,
                                                                inForce ? &*inForce : nullptr);
    if (!chooseMode(true)) {
        keepInForce(inForce);
        return false;
    }
    Viewer& viewer = w.QvLens1();
    const auto showFirst = [&] { w.reported([&] { (void)w.navigation().showFirstPage(); }); };
    if (edited.IndexOffset <= 0) {
        showFirst();
        return true;
    }
    // A page the control did not open is reported, and the first page shows; a call that
    // failed is reported alone, and the page the filter showed first stays.
    bool notOpened = false;
    w.reported([&] {
        notOpened = answeredStatus(kBrowsePageNotOpened,
                                   [&] { return viewer.goToIndexPage(edited.IndexOffset); }) != 0;
    });
    if (!notOpened) return true;
    w.reportFailure(kBrowsePageNotOpened, ui::vbOKOnly + ui::vbCritical);
    if (!w.unloaded()) showFirst();
    return true;
}

} // namespace desk
