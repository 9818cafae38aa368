#pragma once
// What the export template assignment dialog decides apart from its widgets: the report's
// templates split into those assigned to the logged-on user and the others, the moves
// between the two, and OK, which stores the user's list. Nothing reaches the server before
// OK. Tests drive it directly.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

// What opening shows, and the box to show first; `close` ends the dialog after it.
struct ExportUserListOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString reportName;
    QStringList assigned;  // sorted
    QStringList available; // sorted, without the assigned names
};

// The names a move took over, and the box for those it could not.
struct ExportUserListMove {
    QStringList moved;
    std::optional<ui::MessageBoxRequest> message;
};

class frmExportTemplateUserListLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setRptVersion(ReportVersionHandle v) { RptVersion_ = std::move(v); }
    [[nodiscard]] bool OKay() const { return OKay_; }
    // Without the user's list nothing can be assigned, removed or stored.
    [[nodiscard]] bool listMade() const { return static_cast<bool>(UserTemplateList_); }

    [[nodiscard]] ExportUserListOpening Load();
    [[nodiscard]] ExportUserListMove Assign(const QStringList& names);
    [[nodiscard]] ExportUserListMove Remove(const QStringList& names);
    // Stores the list: this dialog's moves over the list as the server holds it now (one
    // that cannot be read again is an error, and nothing is stored); a box when that failed,
    // and the dialog stays open.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();

private:
    // The connections the window's calls go over: the logon's and the version's.
    [[nodiscard]] CallRoute route() const;

    std::shared_ptr<clsServer> Server_;
    ReportVersionHandle RptVersion_;
    UserExpTempListHandle UserTemplateList_;
    // The names the list holds as the moves left it (reading the list back would load it
    // from the server again and drop the moves).
    QStringList assigned_;
    // The names as loaded.
    QStringList loaded_;
    bool OKay_ = false;
};

// Sorts as the list controls keep their entries: by character code.
void sortNames(QStringList& names);
// The names of the report profile's templates, sorted (numbers and owners are not used).
[[nodiscard]] std::optional<QStringList> templateNamesOf(const ReportVersionHandle& version);
// The names of `entries` the report's templates no longer hold; none when that list could not
// be read, which says nothing of them.
[[nodiscard]] QStringList goneTemplates(const QStringList& entries,
                                        const ReportVersionHandle& version);

} // namespace desk
