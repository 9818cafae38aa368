#pragma once
// Report Identification: the identification fields of the report profile being defined,
// added, changed and deleted with their criteria, all kept here until OK writes them into
// the profile object (deletions first, then every field, then the criteria). Cancel leaves
// the profile as it was: after an OK the profile took in part, the dialog stays open, and
// Cancel puts back what the profile had when the dialog loaded, or says what it could not.
//
// An identifier added here is numbered by the profile only at OK. Until then it carries a
// provisional number below 0, one of its own, so that criteria set on it stay apart from
// those of other new identifiers; OK moves them onto the number the profile gives it.
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/ReportIDList.h"
#include "desk/server/Handles.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/SearchCriteriaRead.h"

#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace desk {

class frmReportIDLogic {
public:
    static constexpr std::size_t MaxIdentifiers = 10;

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    [[nodiscard]] const ReportProfileHandle& ReportProfile() const { return profile_; }

    // Reads the criteria and the identifiers; a failed read of the criteria closes the
    // dialog with a box.
    [[nodiscard]] DialogLoad Load();

    // The list's rows, in list order.
    [[nodiscard]] std::vector<clsReportID> rows() const;
    [[nodiscard]] const ReportIDList& working() const { return working_; }
    [[nodiscard]] const SearchCriteriaCollectionHandle& criteria() const { return criteria_; }
    // The profile holds no more than ten identifiers: New is refused with a box then.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> newRefusal() const;
    // What the editor gave back for New and for Edit of a row.
    void added(clsReportID record);
    void edited(std::size_t row, const clsReportID& record);
    // Deletes the rows (list indexes), with their criteria; the box when the criteria of a
    // row could not be taken out (that row and those above it stay).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Delete(const std::vector<std::size_t>& rows);
    // What the criteria dialog gave back.
    void criteriaSet(SearchCriteriaCollectionHandle criteria) { criteria_ = std::move(criteria); }

    // Stores the identifiers and the criteria. An identifier the profile would not take is
    // reported in a box, the others stored all the same.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();
    [[nodiscard]] bool Ok() const { return ok_; }
    // The dialog ends without OK: after an OK the profile took in part, the profile gets back
    // the identifiers and criteria it had when the dialog loaded; the box says what could
    // not be put back (the profile keeps that as the OK left it).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancel();

private:
    [[nodiscard]] bool removeCriteriaOf(std::int32_t number);
    // Whether the number is one given here to an identifier added, which the profile has
    // not numbered yet.
    [[nodiscard]] bool provisional(std::int32_t number) const { return number < newBelow_; }
    // Sets the criteria into the profile; the failure's words (maybe none) when it did not
    // take them.
    [[nodiscard]] std::optional<QString>
    writeCriteria(std::vector<IdentificationCriterion> criteria);

    ReportProfileHandle profile_;
    ReportIDList working_;
    QStringList rows_;
    SearchCriteriaCollectionHandle criteria_;
    // The names the profile holds its identifiers under, by number.
    std::map<std::int32_t, QString> loaded_;
    QStringList deleted_;
    // The numbers the profile gave the identifiers added here, by their provisional ones.
    std::map<std::int32_t, std::int32_t> numbered_;
    std::int32_t provisional_ = 0;
    // Identifiers added here are numbered below this and below every loaded one: another
    // client may have stored one under 0 or a number below it, which stays the one loaded.
    std::int32_t newBelow_ = 0;
    bool ok_ = false;
    // What the profile had when the dialog loaded, for a Cancel after an OK that wrote part
    // of the changes: its identifiers in its order, and its criteria as the text it keeps
    // them in (read back into a collection they could lose what the reading does not take).
    std::vector<clsReportID> asLoaded_;
    QString criteriaAsLoaded_;
    // The criteria the profile holds: as loaded, then as the last OK wrote them.
    std::vector<IdentificationCriterion> criteriaLoaded_;
    bool written_ = false;
};

} // namespace desk
