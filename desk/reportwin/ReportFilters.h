#pragma once
// The report window's index modes and filters: the version's index definitions, the mode
// list (page numbers, each index, each named filter), switching between page and index
// mode, and the index and search criteria a window is opened with.
#include <QString>

namespace desk {

class frmReportView;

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
    // Page numbers, or the index of that name; false when the index cannot be opened.
    bool SetIndexMode(const QString& name);

private:
    frmReportView& window_;
};

} // namespace desk
