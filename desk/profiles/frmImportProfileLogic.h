#pragma once
// The import profile dialog apart from its widgets: a new import profile or a stored one,
// what the dialog shows of it, the server's file names and report profiles for its lists,
// and OK, which writes every edit into the profile object and stores it with InsertDB.
// Nothing reaches the server before OK.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/server/Handles.h"
#include "desk/server/ImportOptions.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// What the dialog holds when OK is pressed.
struct ImportProfileEdits {
    QString name; // a new profile's
    QString fileName;
    QString report; // "None" for none
    bool enabled = true;
    std::optional<SourceOption> source{};
    std::optional<CarriageOption> carriage{};
    QString lrecl;
};

class frmImportProfileLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    // "" for a new import profile.
    void setImportProfile(const QString& name) { name_ = name; }

    // Prepares a new profile or loads the stored one; closes with a box when it cannot.
    [[nodiscard]] DialogLoad Load();

    [[nodiscard]] bool IsNew() const { return name_.isEmpty(); }
    // What the dialog shows after loading.
    [[nodiscard]] const ImportProfileEdits& Loaded() const { return loaded_; }
    [[nodiscard]] const OptionStates& LoadedStates() const { return states_; }
    [[nodiscard]] QString OkCaption() const;

    // OK is enabled by the name (a new profile's) and the file name.
    [[nodiscard]] bool OkEnabled(const QString& name, const QString& fileName) const;
    // Picking EBCDIC moves the focus to LRECL while the profile holds no record length.
    [[nodiscard]] bool LreclTakesFocus() const;

    // The server's import files matching the text; nothing when the text is the mask
    // listed last (the list stays as it is). A list that could not be read whole keeps the
    // list as it is too, says so, and is asked for again at the next opening.
    struct FileList {
        std::optional<std::vector<QString>> names;
        std::optional<ui::MessageBoxRequest> message{};
    };
    [[nodiscard]] std::optional<FileList> FileNames(const QString& text);
    // The report list at its first opening: "None" kept first when it was the selection,
    // then the server's report profiles; the entry equal to the selection is selected. A
    // selection the server no longer lists stays, first, selected: only the user's choice
    // changes the profile's report. Nothing at later openings. A list that could not be
    // read keeps the selection alone, says so, and is asked for again at the next opening.
    struct ReportList {
        std::vector<QString> entries;
        int selected = -1;
        std::optional<ui::MessageBoxRequest> message{};
    };
    [[nodiscard]] std::optional<ReportList> ReportNames(const QString& selection);

    // Writes the edits and stores the profile; closes unless a box says why not (a record
    // length out of range takes the focus to LRECL; a new name the server holds already, or
    // one the server could not be asked about, selects the name; a refused store keeps the
    // edits). A stored profile is stored through the record store: read again first, only
    // this dialog's changes go over what the server holds now, and `ask` decides values
    // another client changed too, and whether one another client deleted is created again
    // (No or Cancel stores nothing and keeps the dialog).
    struct OkAnswer {
        std::optional<ui::MessageBoxRequest> box{};
        bool focusLrecl = false;
        bool focusName = false;
        bool close = false;
    };
    [[nodiscard]] OkAnswer OK(const ImportProfileEdits& edits, const Ask& ask);

private:
    // The logon's connection, which the boxes tell of.
    [[nodiscard]] CallRoute route() const;

    std::shared_ptr<clsServer> server_;
    QString name_;
    ImportProfileHandle profile_;
    ImportProfileEdits loaded_;
    // The stored profile's values as loaded.
    StoredValues loadedValues_;
    OptionStates states_;
    std::int32_t storedLength_ = 0;
    // A blank can never be typed as a whole mask, so the first opening always asks.
    QString lastMask_ = QStringLiteral(" ");
    bool reportsFilled_ = false;
    // A list failed because the connection is lost: the lists are not asked for again.
    bool connectionLost_ = false;
};

} // namespace desk
