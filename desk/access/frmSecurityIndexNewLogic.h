#pragma once
// What the New Security Index dialog decides apart from its widgets: the report profiles an
// owner can reach (every profile for a page access group, the profiles of a user's report
// groups for a user), the security index definitions of the chosen profile, and the check
// that the owner has no security index of that profile and number yet. It creates nothing on
// the server; the Security Indexes dialog does with the choice. Tests drive it directly.
#include "desk/access/SecurityIndexOwner.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

using SecurityIndexNewOpening = OwnerOpening;

// The answer of OK: the box and the list that then takes the focus, or nothing when chosen.
struct SecurityIndexNewAnswer {
    enum class Focus { None, Report, Index };
    std::optional<ui::MessageBoxRequest> message;
    Focus focus = Focus::None;
};

class frmSecurityIndexNewLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setSecurityGroup(const QString& group) { owner_.securityGroup = group; }
    void setUserID(const QString& id) { owner_.userID = id; }
    // The keys of the owner's security indexes (report profile ":" index number).
    void setSecurityIndexList(QSet<QString> keys) { list_ = std::move(keys); }

    [[nodiscard]] SecurityIndexNewOpening Load();
    // The report profiles offered, sorted, each once.
    [[nodiscard]] const QStringList& reports() const { return reports_; }
    // The chosen profile's security index definitions by name, in the server's order; the box
    // when they could not be listed (none is then offered).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> ReportChanged(const QString& report);
    [[nodiscard]] QStringList indexNames() const;

    [[nodiscard]] SecurityIndexNewAnswer OK(const QString& report, const QString& index);

    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] const QString& ReportName() const { return ReportName_; }
    [[nodiscard]] std::int32_t IndexNumber() const { return IndexNumber_; }
    [[nodiscard]] const QString& IndexName() const { return IndexName_; }

private:
    [[nodiscard]] std::optional<ui::MessageBoxRequest> FillUserProfiles();
    [[nodiscard]] std::optional<ui::MessageBoxRequest> FillAllProfiles();

    std::shared_ptr<clsServer> Server_;
    SecurityIndexOwner owner_;
    std::optional<QSet<QString>> list_;
    QStringList reports_;
    std::vector<std::pair<QString, std::int32_t>> indexes_;
    bool Ok_ = false;
    QString ReportName_;
    std::int32_t IndexNumber_ = 0;
    QString IndexName_;
};

} // namespace desk
