#pragma once
// What the Security Index Criteria dialog decides apart from its widgets: the criteria of
// one security index of an owner, edited in the shared criteria grid (fields of the index,
// the six operators and "BW" on text fields, the owner's security field names as values)
// and written back into the security index object in memory; the Security Indexes dialog
// sends it. The criteria the index had at opening are kept, so that Cancel gives them back
// after Clear or Remove Row stored the grid. Tests drive it directly.
#include "desk/access/SecurityIndexOwner.h"
#include "desk/criteria/CriteriaGrid.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordStoreSecurityIndex.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

struct SecurityCriteriaOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString ownerLabel;
    QString owner;
    QString report;
    QString indexName;
};

class frmSecurityIndexCriteriaLogic {
public:
    frmSecurityIndexCriteriaLogic();

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return Server_; }
    void setUserID(const QString& id) { owner_.userID = id; }
    void setSecurityGroup(const QString& group) { owner_.securityGroup = group; }
    [[nodiscard]] const SecurityIndexOwner& owner() const { return owner_; }
    void setReportName(const QString& name) { ReportName_ = name; }
    void setIndexNumber(std::int32_t number) { IndexNumber_ = number; }
    // None: the dialog creates the index at opening.
    void setSecurityIndex(SecurityIndexHandle index) { SecurityIndex_ = std::move(index); }
    [[nodiscard]] const SecurityIndexHandle& SecurityIndex() const { return SecurityIndex_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    [[nodiscard]] SecurityCriteriaOpening Load();
    [[nodiscard]] CriteriaGrid& grid() { return grid_; }
    // The owner's security field names again (after the values dialog ended with OK); the box
    // when they could not be listed (none is then offered).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> LoadSecurityFieldNames();

    // Each stores the grid into the index; the box when the index refused it.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Clear();
    [[nodiscard]] std::optional<ui::MessageBoxRequest> RemoveRow();
    // Nothing: the criteria are stored and Ok is true; else the box, the dialog staying open.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();
    // Cancel or the close box: the index gets back the criteria it had at opening.
    // The box when the index did not take them back.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancel();

private:
    using Criterion = SecurityCriterion;
    // Nothing when the index's criteria could not be read whole.
    [[nodiscard]] std::optional<std::vector<Criterion>> readCriteria() const;
    void showCriteria(const std::vector<Criterion>& criteria);
    // Replaces the index's criteria; false when the index refused a step.
    [[nodiscard]] bool store(const std::vector<Criterion>& criteria);
    [[nodiscard]] std::optional<ui::MessageBoxRequest> StoreCriteria();

    CriteriaGrid grid_;
    std::shared_ptr<clsServer> Server_;
    SecurityIndexOwner owner_;
    QString ReportName_;
    std::int32_t IndexNumber_ = 0;
    SecurityIndexHandle SecurityIndex_;
    // The criteria read at opening: the grid's rows stand for them, and the parts the user
    // leaves alone go back exactly as read, also what the grid cannot show (a field the index
    // lacks, an operator or connector it does not know).
    std::vector<Criterion> opened_;
    bool stored_ = false;
    std::optional<ui::MessageBoxRequest> storeFailure_;
    bool Ok_ = false;
};

} // namespace desk
