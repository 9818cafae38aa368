#pragma once
// The report window's index modes and filters: the version's index definitions, the mode
// list (page numbers, each index, each named filter), switching between page and index
// mode, the browse toolbar's five field boxes and the criteria applied from them, and the
// index and search criteria a window is opened with.
#include "desk/server/Handles.h"
#include "desk/server/ReportFilterCalls.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class frmReportView;
struct clsIndexFilterInfo;

class ReportFilters {
public:
    explicit ReportFilters(frmReportView& window) : window_(window) {}

    // The version's index definitions under their names (none in definition mode).
    void LoadIndexDefs();
    // "Page Number", then each index, then each named filter; the filter commands are
    // enabled when there is any index or filter.
    void FillIndexModeList();
    // At load: the mode of the window's index number, or page numbers without one.
    void chooseOpeningMode();
    // At the first activation of a window opened on an index: that index's mode, its
    // search criteria shown in the browse boxes and searched. False when the window closed
    // during a box of it.
    [[nodiscard]] bool applyOpeningFilter();
    void cbIndexMode_Click();
    // Page numbers, an index or a named filter; false when that mode could not be set up,
    // and the mode in force before stays. A filter that matches nothing is reported, and the mode
    // in force stays. `again` sets the mode up anew when it is the one in force. Raises when a
    // viewer call failed, the state then naming what the viewer has.
    bool SetIndexMode(const QString& name, bool again = false);
    // Builds criteria from the field boxes and applies them to the index in force.
    void ApplyIndexCriteria();
    // Empties the field boxes and drops the criteria applied.
    void ClearIndexCriteria();
    void tbBrowseToolbar_ButtonClick(const QString& key);
    // The List button and Edit > Browse Index Filter: Go To Page in page mode; in index mode
    // the browse of the index's values under the criteria in force, and the picked value's
    // index page.
    void btnGoTo_Click();
    // Edit > Edit Index Filters and the "Index Filters" button: the filter dialog over the
    // window's filters; on OK its filters replace the window's and its choice is shown. False
    // when the user cancelled it or the chosen filter matches nothing.
    bool EditIndexFilters();
    // Any change of a box's text.
    void edtIndexField_Change();
    // Enter in a box: the criteria are applied when Apply is enabled.
    void edtIndexField_Enter();
    // The index or the filter of a name in the mode list, or none; an index's name is
    // matched in any letter case.
    [[nodiscard]] IndexDefHandle indexNamed(const QString& name) const;
    [[nodiscard]] const clsIndexFilterInfo* filterNamed(const QString& name) const;
    // The index number and criteria of the index mode or filter in force, as the viewer prints
    // its pages; nothing when its index is not among the version's, or its number is 0 (which
    // the viewer takes as every page). Throws ViewerError when the index's number cannot be
    // read.
    struct PrintSelection {
        std::int32_t indexNumber = 0;
        SearchCriteriaCollectionHandle criteria;
    };
    [[nodiscard]] std::optional<PrintSelection> printSelection() const;
    // True only when the version answers that the index in force holds no value the
    // criteria in force admit: its walk then has no first or last page to show.
    [[nodiscard]] bool indexInForceHoldsNothing() const;

    // An index field as a browse slot shows it, and as a criterion is built for it.
    using FieldShape = ReportIndexFieldShape;
    using FieldKind = ReportIndexFieldKind;

private:
    struct ModeSnapshot;
    [[nodiscard]] ModeSnapshot snapshot() const;
    // Puts back the mode a failed switch left, with the criteria it had in force where the
    // viewer takes them again. What a search for them that failed as a call said ("" when
    // none did), for the switch's one box.
    [[nodiscard]] QString restore(const ModeSnapshot& before);
    // Puts back the mode's name, criteria and bars, where the viewer was not touched.
    void putBack(const ModeSnapshot& before);
    // The mode chosen in the list, set up anew when `again`; true when it is then in force.
    bool chooseMode(bool again);
    // After the dialog's choice matched nothing: the filter that was in force, as it was,
    // stays among the window's filters while it is in force.
    void keepInForce(const std::optional<clsIndexFilterInfo>& filter);
    // True only when the version answers that the index holds no value the criteria admit
    // (all of them, without criteria).
    [[nodiscard]] bool matchesNothing(const IndexDefHandle& index,
                                      const SearchCriteriaCollectionHandle& criteria) const;
    // The rule after any failure: the window's state names what the viewer has. The viewer
    // drops the criteria in force whenever it is asked to open an index, whether it opens or
    // not, and after a search that did not find their page; it keeps the index it had when
    // another does not open.
    // The viewer has the index open without criteria: the list names the index, no
    // criteria are in force, Apply offers the boxes' values again and Clear is off.
    void showWithoutCriteria(const IndexDefHandle& index);
    void criteriaOutOfForce();
    // The index a mode stands on: the index of that name, or the filter's; none for pages.
    [[nodiscard]] IndexDefHandle indexOfMode(const QString& mode) const;
    [[nodiscard]] QString indexName(const IndexDefHandle& index) const;
    // Opens the index in the viewer; false when the control answered that it did not (the
    // caller reports it). Raises when the call failed.
    [[nodiscard]] bool openIndex(const IndexDefHandle& index);
    // The box of an index the control did not open, with what a later step said.
    void reportIndexNotOpened(const QString& said = {});
    // Searches the index open in the viewer under the criteria: true when their first page
    // was found, false when no value of the index matches them. Raises when the search failed
    // (as a call, or refused by the server).
    [[nodiscard]] bool searchIndex(const IndexDefHandle& index,
                                   const SearchCriteriaCollectionHandle& criteria);
    // The browse of the index's values in index mode, and the picked value's index page.
    void browseIndex();
    // One field slot for each of the index's first five fields; the boxes take input only
    // when `enabled`.
    void layOutFieldSlots(const std::vector<FieldShape>& fields, bool enabled);
    // The boxes that take part: one for each field, five at most. This and the reads below
    // raise when the index definition cannot say.
    [[nodiscard]] std::int32_t fieldSlotsShown(const IndexDefHandle& index) const;
    // False after the box of the first filled box whose value the code page cannot carry,
    // or that is a date box holding no valid date.
    [[nodiscard]] bool checkValues(const IndexDefHandle& index, std::int32_t slots);
    [[nodiscard]] FieldKind field(const IndexDefHandle& index, std::int32_t number) const;

    frmReportView& window_;
    // The filter in force as it was before the filter dialog changed the window's filters,
    // while the dialog's choice is set up.
    const clsIndexFilterInfo* shownFilter_ = nullptr;
};

} // namespace desk
