#pragma once
// What the export template list decides apart from its widgets: the names of the report's
// templates, Select, the fetch for Edit, Delete for all users, and Copy, which builds a copy
// of a template with every field and test field, owned by the logged-on user, for the
// definition dialog to name and store, then assigns a stored copy to the user. Tests drive it
// directly.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct ExportTemplateListOpening {
    std::optional<ui::MessageBoxRequest> message; // the dialog closes after it
    QString reportName;
    QStringList names; // sorted
};

// What a delete came to: whether the template is gone from the server (its entry goes), and
// the box to show, if any.
struct ExportTemplateDeletion {
    bool gone = false;
    std::optional<ui::MessageBoxRequest> message;
};

// A template fetched or built, or the box after which the dialog closes.
struct ExportTemplateFetch {
    ExportTemplateHandle templ;
    std::optional<ui::MessageBoxRequest> message;
};

class frmExportTemplateListLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setRptVersion(ReportVersionHandle v) { RptVersion_ = std::move(v); }
    // The logon the dialog's stores go over.
    [[nodiscard]] const std::shared_ptr<clsServer>& logon() const { return Server_; }
    [[nodiscard]] const ReportVersionHandle& RptVersion() const { return RptVersion_; }
    [[nodiscard]] const QString& TemplateSelected() const { return TemplateSelected_; }
    [[nodiscard]] bool ListChanged() const { return ListChanged_; }

    [[nodiscard]] ExportTemplateListOpening Load();
    void Select(const QString& name) { TemplateSelected_ = name; }
    // The templates that Edit stored, for the caller that may hold one of them.
    void Stored(const QString& name) { StoredTemplates_ << name; }
    [[nodiscard]] const QStringList& StoredTemplates() const { return StoredTemplates_; }
    [[nodiscard]] ExportTemplateFetch Fetch(const QString& name) const;
    // The question Delete asks for one name.
    [[nodiscard]] static ui::MessageBoxRequest deleteQuestion();
    // Deletes the template for every user; a box when the server refused (the entry stays),
    // or when another user had deleted it already (the entry goes).
    [[nodiscard]] ExportTemplateDeletion Delete(const QString& name);
    // A copy of the named template, Description "Copy", the logged-on user's, stored nowhere
    // yet.
    [[nodiscard]] ExportTemplateFetch Copy(const QString& name) const;
    // After the definition dialog stored the copy under `name`: the list changed, and the
    // user who has templates assigned gets it assigned too. When that failed, the question
    // that says the copy was saved but not added: Yes tries the addition again (this call
    // once more), No removes the copy (RemoveCopy), Cancel leaves it stored off the list.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> CopyStored(const QString& name);
    // Deletes the copy the user's list did not take, as Delete does.
    [[nodiscard]] ExportTemplateDeletion RemoveCopy(const QString& name);
    // After Edit stored again a template another user had deleted (which took it off every
    // user's assigned templates): it joins the user's assigned templates as a copy does.
    // When that failed, the question that says so: Yes tries again (this call once more).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> RecreatedStored(const QString& name);

private:
    // The connections the window's calls go over: the logon's and the version's.
    [[nodiscard]] CallRoute route() const;
    // The delete of Delete and RemoveCopy, `failure` the text of one the server refused.
    [[nodiscard]] ExportTemplateDeletion deleted(const QString& name, const QString& failure);
    struct NotAssigned {
        FailureParts failure;
        QStringList gone;        // names on the user's list another user has deleted since
        bool answerLost = false; // the list was sent and its answer never came
    };
    // Adds the stored template to the user's assigned templates, when the user has any.
    [[nodiscard]] std::optional<NotAssigned> assignToUser(const QString& name) const;
    // The box of a stored template the user's list did not take, with `offer` and `buttons`;
    // over a connection that has gone, OK alone and the connection's state instead.
    [[nodiscard]] ui::MessageBoxRequest notAddedQuestion(const NotAssigned& failed,
                                                         const QString& name, const QString& offer,
                                                         int buttons) const;

    std::shared_ptr<clsServer> Server_;
    ReportVersionHandle RptVersion_;
    QString TemplateSelected_;
    bool ListChanged_ = false;
    QStringList StoredTemplates_;
};

} // namespace desk
