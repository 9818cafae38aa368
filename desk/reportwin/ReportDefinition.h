#pragma once
// Definition mode of the report window: setting up the mode a window is in (a version only,
// or a report profile being defined with its Definition menu and toolbar, fewer of them for
// the profile of unidentified reports), the definition commands (the profile dialogs, fields
// taken from the selection on the sample page, the form overlay and its resizing, the two
// pop-up menus), and saving the profile (Save, Save As, the checks before a write).
//
// The commands change only the profile object; it reaches the server when it is saved. A
// profile given a new name by Save As is not on the server until a write succeeds: until
// then every save adds it, so that a failed add is never followed by an update of a profile
// the server does not have. An overwrite the user agreed to in Save As updates. An add the
// server refuses because it has a profile of that name ends the adding: the next save
// asks before it overwrites that profile, as Save As would have.
#include "desk/reportwin/Viewer.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DefinitionOpeners.h"

#include <QString>

#include <functional>
#include <optional>

namespace desk {

class frmReportView;

class ReportDefinition {
public:
    // At most this many characters of a selection make a report identifier.
    static constexpr std::int32_t kMaxIdentifierLength = 50;
    // At most this many characters of a selection make an information field.
    static constexpr std::int32_t kMaxInfoFieldLength = 10;
    // A profile holds at most this many report identifiers.
    static constexpr std::int32_t kMaxIdentifiers = 10;

    explicit ReportDefinition(frmReportView& window) : window_(window) {}

    // At load: the menus, toolbars and viewer of the window's mode.
    void setUpMode();
    // The View menu's Form Overlay and the commands that resize the overlay, after what the
    // profile or the version says of its overlay and the user's right to see it.
    void UpdateOverlayCommands();
    // The profile being defined has changes that are not saved.
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Saves the profile being defined (as Save does); false keeps the window open.
    [[nodiscard]] bool saveProfile() { return SaveReportProfile(true); }

    // The commands: the profile dialogs,
    void Archive();
    void ReportIdentifiers();
    void ReportInformation();
    void HeaderFooter();
    void Indexes();
    void FormOverlay();
    // fields from the selection (the editor, or straight from the selection as the
    // pop-up's item does),
    void AddReportID();
    void AddReportIDFromSelection();
    void AddInfoField(int field);
    void AddInfoField1() { AddInfoField(1); }
    void AddInfoField2() { AddInfoField(2); }
    void AddIndexField();
    void AddIndexTest();
    // the overlay's resizing, and the viewer's events.
    void ResizeForm();
    void RightClick();
    void DblClick() { ResizeForm(); }

    // Adds the identifier and, for a text that is not blank, its criterion, whole or not at
    // all: a step that fails leaves the profile as it was and raises; `text` comes back
    // trimmed. A name the profile holds already, or an eleventh identifier, is refused with a
    // box.
    void AddReportIdentifier(const ReportIdentifierEntry& identifier, QString& text);

    // Saving.
    [[nodiscard]] bool SaveReportProfile(bool update);
    [[nodiscard]] bool SaveReportProfileAs();
    [[nodiscard]] bool ValidateReportProfile();
    // The profile as named by Save As, not yet added to the server, or deleted on the server
    // since the window opened it: the next save adds it.
    [[nodiscard]] bool notOnServer() const { return notOnServer_; }
    // The server refused to add the profile because it has one of that name.
    [[nodiscard]] bool overwriteUnasked() const { return overwriteUnasked_; }

private:
    enum class After { RefreshThenChanged, ChangedThenRefresh, ChangedOnly };
    // A profile dialog: opened over the window; after OK the viewer calls of `after`. An
    // error of any of them leaves it once they are done.
    void profileDialog(const std::function<bool()>& open, After after);
    // The viewer's field frames again and the profile marked changed, reported on failure.
    void fieldAdded();
    // The profile through the record store, with the wait pointer: compared against the
    // profile as loaded or last saved here (`asLoaded`), added (`adding`), or over the
    // server's profile as it is now (an agreed overwrite). True when it was stored; every
    // failure is shown.
    [[nodiscard]] bool storeProfile(bool adding, bool asLoaded);
    // The server refused the name: an add, for a profile of that name it has now; an
    // update, for a profile it no longer has.
    void refusedName(bool adding, const QString& name);
    // The box of a save that ended at a failing call.
    void reportSaveFailed(const ViewerError& error);
    // After a store: the window works on the object the write went through, shows the
    // profile as stored and no longer marks it changed; a step that fails is shown once, in a
    // box that says the profile was stored.
    void caughtUpAfterStore(const QString& name, const ReportProfileHandle& through,
                            bool serverHasOne);
    // The profile as the server stored it when it was loaded or last saved here; what failed
    // when the profile could not be read.
    [[nodiscard]] std::optional<ViewerError> rememberStored();
    void addIndexEntry(bool test);

    frmReportView& window_;
    bool notOnServer_ = false;
    bool overwriteUnasked_ = false;
    QString storedName_;
    StoredValues stored_;
};

} // namespace desk
