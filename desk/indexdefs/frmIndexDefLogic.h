#pragma once
// The index definitions dialog apart from its widgets: the listed definitions of one report
// profile, the pending deletions, new and edited definitions, and OK, which writes them
// into the profile object. Tests drive it directly.
#include "desk/indexdefs/clsIndexDef.h"
#include "desk/server/Handles.h"
#include "desk/server/NamedCollection.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace desk {

class frmIndexDefLogic {
public:
    struct Row {
        QString name;
        QString level;
    };
    using Rows = std::set<int>;

    void setReportProfile(ReportProfileHandle profile) { ReportProfile_ = std::move(profile); }
    // False: the dialog closes at once (no profile, or its definitions could not be read,
    // which LoadFailure() tells).
    [[nodiscard]] bool Load();
    [[nodiscard]] const std::optional<ui::MessageBoxRequest>& LoadFailure() const
    {
        return LoadFailure_;
    }
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    // True after an OK that wrote a deletion, an edit or a new definition into the profile.
    [[nodiscard]] bool Changed() const { return Changed_; }

    // New: the box refusing another definition when as many are listed as a profile takes.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> newRefusal() const;
    // The listed names, for the definition editor's uniqueness check.
    [[nodiscard]] QStringList IndexList() const;
    // A definition the editor made: listed and filed among the new ones.
    void added(std::shared_ptr<clsIndexDef> definition);
    // Edit: the record to hand the editor for the row; the box when it cannot be loaded.
    struct EditStart {
        std::shared_ptr<clsIndexDef> record;
        std::optional<ui::MessageBoxRequest> box;
    };
    [[nodiscard]] EditStart startEdit(int row) const;
    // The editor's copy takes the record's place.
    void edited(int row, std::shared_ptr<clsIndexDef> copy);
    void Delete(const Rows& selected);

    // Checks every pending record first; while one would be refused the box names them,
    // nothing is written and the dialog stays open (Ok false). Otherwise writes the pending
    // changes, deletions, then edits, then new definitions, and Ok becomes true; a write that
    // still fails is named in the box, and the dialog closes all the same, since the profile
    // has been changed.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();
    [[nodiscard]] static ui::HelpRequest Help();

private:
    [[nodiscard]] QStringList refusals() const;

    ReportProfileHandle ReportProfile_;
    std::vector<Row> rows_;
    QStringList deleted_;
    NamedCollection<clsIndexDef> new_;
    NamedCollection<clsIndexDef> edited_;
    bool Ok_ = false;
    std::optional<ui::MessageBoxRequest> LoadFailure_;
    bool Changed_ = false;
};

} // namespace desk
