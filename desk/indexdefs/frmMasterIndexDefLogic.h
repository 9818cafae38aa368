#pragma once
// The master index definition editor apart from its widgets: the server's report profiles,
// the report indexes that may be assigned now, the assigned ones, and what Assign, Remove,
// Prompts, OK and Cancel do to the definition object. Every change is made on that object;
// OK stores it whole, the one write to the server. Tests drive it directly.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// The boxes one action met, each marked by the code that made it as reporting a failure or not.
using Boxes = std::vector<ActionBox>;

struct MasterReportRow {
    QString name;
    QString description;
    bool selected = false;
};

// One index definition of one report profile that may be assigned.
struct MasterAvailableRow {
    QString profile;
    QString index;
    QString type;
    std::int32_t indexNumber = 0;
};

// One assigned profile index, with the profile name and index number the definition holds
// even when that profile or index is gone from the server (`missing`).
struct MasterAssignedRow {
    QString profile;
    QString description;
    QString index;
    QString type;
    std::int32_t versions = 0;
    std::int32_t indexNumber = 0;
    bool missing = false;
};

class frmMasterIndexDefLogic {
public:
    // The logon the window's reads and stores go over.
    [[nodiscard]] CallRoute connection() const;
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setMasterIndex(MasterIndexDefHandle definition) { MasterIndex_ = std::move(definition); }
    [[nodiscard]] const MasterIndexDefHandle& MasterIndex() const { return MasterIndex_; }

    struct LoadAnswer {
        Boxes boxes;
        bool closes = false;
        // The assigned indexes loaded in full: Prompts is offered.
        bool promptsEnabled = false;
    };
    [[nodiscard]] LoadAnswer Load();

    // An existing definition shows its name as a label; a new one has the name box.
    [[nodiscard]] bool existing() const { return existing_; }
    [[nodiscard]] const QString& name() const { return name_; }
    [[nodiscard]] const std::vector<MasterReportRow>& reports() const { return reports_; }
    [[nodiscard]] const std::vector<MasterAvailableRow>& available() const { return available_; }
    [[nodiscard]] const std::vector<MasterAssignedRow>& assigned() const { return assigned_; }
    [[nodiscard]] bool DefinitionChanged() const { return DefinitionChanged_; }

    // Any change of the name box's text.
    void nameChanged() { DefinitionChanged_ = true; }

    // Rebuilds the available indexes from the selected reports, named in list order.
    [[nodiscard]] Boxes RefreshAvailableIndexes(const QStringList& selectedReports);
    // True when the profile's index definition may be assigned now; boxes for what could
    // not be read.
    [[nodiscard]] bool IsIndexEligible(const QString& profile, const IndexDefHandle& definition,
                                       Boxes& boxes);

    struct AssignAnswer {
        Boxes boxes;
        bool assigned = false;  // the new row is the last of assigned()
        bool refreshed = false; // available() was rebuilt although nothing was assigned
    };
    [[nodiscard]] AssignAnswer Assign(const MasterAvailableRow& row, std::int32_t versions,
                                      const QStringList& selectedReports);
    // Removes the assigned rows of these positions of assigned().
    [[nodiscard]] Boxes Remove(const std::vector<std::size_t>& rows,
                               const QStringList& selectedReports);

    // Prompts: the index definition of the first assigned index, which labels the prompts;
    // the box when it cannot be read, which reports the connections' state.
    struct PromptsStart {
        IndexDefHandle indexDef;
        std::optional<ui::MessageBoxRequest> box;
    };
    [[nodiscard]] PromptsStart startPrompts() const;
    void promptsAccepted() { DefinitionChanged_ = true; }

    enum class Focus { None, Name };
    struct OkAnswer {
        // The one box OK shows; a failure's already reports the connections' state.
        std::optional<ui::MessageBoxRequest> box;
        Focus focus = Focus::None;
        bool closes = false;
        // An existing definition that another client has deleted since it loaded: asked
        // before anything is stored; OK is given again with `recreateAgreed` on Yes.
        std::optional<ui::MessageBoxRequest> recreate;
    };
    // OK with the name box's text (for a new definition). An existing definition is read
    // again first, and only this dialog's changes go over what the server holds now (the
    // assignments one by one, each prompt, the fields whole); the one `setAsk` gives decides
    // values another client changed too, Cancel storing nothing.
    [[nodiscard]] OkAnswer OK(const QString& typedName, bool recreateAgreed = false);
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Cancel: the question when the definition changed, else nothing and the dialog closes.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> cancelQuestion() const;

    // The type text of an index definition's type.
    [[nodiscard]] static QString typeText(const QString& type);

private:
    // Whether the definition's fields are the master index's layout: `Exact`, as many, each
    // of the same type and length (what may be assigned); `Keys`, at least as many, those the
    // master index has of the same type and length (what an assignment stored by another
    // client may hold, and still be the index it names: a number given to a new index of
    // another layout is not). Nothing when a list of fields cannot be read (its box added).
    enum class Layout { Exact, Keys };
    [[nodiscard]] std::optional<bool> sameLayout(const IndexDefHandle& definition, Boxes& boxes,
                                                 Layout layout);

    // False when the server's reports could not all be read.
    [[nodiscard]] bool loadReports();
    void LoadAssignedIndexes(LoadAnswer& answer);
    [[nodiscard]] MasterAssignedRow assignedRow(const QString& profile, std::int32_t number,
                                                std::int32_t versions, Boxes& boxes);
    void rollBack(const MasterAvailableRow& row, Boxes& boxes);
    [[nodiscard]] bool createMasterFields(const ReportProfileHandle& profile,
                                          const MasterAvailableRow& row, Boxes& boxes);

    std::shared_ptr<clsServer> Server_;
    MasterIndexDefHandle MasterIndex_;
    bool existing_ = false;
    QString name_;
    std::vector<MasterReportRow> reports_;
    std::vector<MasterAvailableRow> available_;
    std::vector<MasterAssignedRow> assigned_;
    bool DefinitionChanged_ = false;
    // An existing definition's values as loaded.
    StoredValues loaded_;
    Ask ask_ = askingOver(nullptr);
};

} // namespace desk
