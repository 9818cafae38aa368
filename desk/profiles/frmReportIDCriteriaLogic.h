#pragma once
// Report Identification Criteria: the conditions over a profile's identification fields,
// edited in the shared criteria grid (no "BW", no value checks, the space key opens
// nothing) and, once the user changed a cell, rebuilt into a new criteria collection at OK:
// the parts the user changed are read from their cells (field names become the identifiers'
// sequence numbers, texts become codes), the rest go back as they came. The collection
// handed in is never changed.
#include "desk/criteria/CriteriaGrid.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/ReportIDList.h"
#include "desk/server/Handles.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/SearchCriteriaRead.h"

#include <optional>

namespace desk {

class frmReportIDCriteriaLogic {
public:
    frmReportIDCriteriaLogic();

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    void setReportIDs(const ReportIDList* ids) { ids_ = ids; }
    void setCriteriaCollection(SearchCriteriaCollectionHandle criteria)
    {
        criteria_ = std::move(criteria);
    }

    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] CriteriaGrid& grid() { return grid_; }
    // The unbound Clear of the dialog: every Value cell emptied, the rows kept.
    void Clear() { grid_.ClearValues(); }
    // Builds the new collection from the rows; the box when no collection can be made (the
    // dialog then stays open and nothing changes).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();

    [[nodiscard]] const SearchCriteriaCollectionHandle& CriteriaCollection() const
    {
        return criteria_;
    }
    [[nodiscard]] bool Ok() const { return ok_; }

private:
    // False when the criteria could not be read whole.
    [[nodiscard]] bool showCriteria();

    CriteriaGrid grid_;
    ReportProfileHandle profile_;
    const ReportIDList* ids_ = nullptr;
    SearchCriteriaCollectionHandle criteria_;
    // The grid as the criteria handed in showed in it: an OK on it unchanged hands them back
    // as they came, also what the grid cannot show or the profile's text would not take.
    CriteriaGrid::Cells shown_;
    // The criteria handed in: the grid's rows stand for them, and the parts the user leaves
    // alone go back as they came.
    std::vector<IdentificationCriterion> loadedCriteria_;
    bool ok_ = false;
};

} // namespace desk
