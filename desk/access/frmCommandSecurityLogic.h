#pragma once
// What the command security dialog decides apart from its widgets: which of nine commands
// the server allows, for local and for remote access, at one of four levels (the general
// default, a user's default, a report profile's default, a user with a report profile), read
// and stored through the logon connection. The settings travel as arrays of 32 flags, of
// which the dialog changes only the nine slots it offers. Boxes go through `ask`, which the
// widget points at itself; tests drive the logic directly.
#include "desk/server/AccessCommandLevels.h"
#include "desk/server/FailureBox.h"
#include "platform/com/Variant.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/HResult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

struct CheckedName {
    QString name;
    bool checked = false;
};

// What the dialog shows, which the widget renders after every action.
struct CommandSecurityView {
    std::array<bool, kCommandEntries.size()> local{};
    std::array<bool, kCommandEntries.size()> remote{};
    std::vector<CheckedName> users;
    std::vector<CheckedName> profiles;
    QString mainCaption;
    QString whichActive;
    bool usersShown = true;
    bool profilesShown = true;
    // The mode whose description stands in place of the lists it hides; none before the
    // mode's layout was set up.
    std::optional<CommandSecurityMode> description;
    bool deleteShown = true;
    // Save acts only while both arrays hold what was read; Delete needs neither.
    bool saveEnabled = false;
    bool closed = false;
};

class frmCommandSecurityLogic {
public:
    frmCommandSecurityLogic();

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Shows a box and answers the button pressed.
    std::function<std::int32_t(const ui::MessageBoxRequest&)> ask;

    // The caller's choice of mode, before Load.
    void GeneralDefault() { mode_ = CommandSecurityMode::GeneralDefault; }
    void GeneralUserDefault() { mode_ = CommandSecurityMode::UserDefault; }
    void GeneralProfileDefault() { mode_ = CommandSecurityMode::ProfileDefault; }
    void UserProfileDefault() { mode_ = CommandSecurityMode::UserProfile; }
    [[nodiscard]] CommandSecurityMode mode() const { return mode_; }

    void Load();
    [[nodiscard]] CommandSecurityView& view() { return view_; }
    [[nodiscard]] const CommandSecurityView& view() const { return view_; }

    // An entry of the user or profile list was checked or unchecked (the view holds its new
    // state), with Ctrl down or not at the click.
    void UserChecked(std::size_t entry, bool ctrl);
    void ProfileChecked(std::size_t entry, bool ctrl);

    void AllowAll();
    void AllowNone();
    void Reset();
    // Stores the flags shown: the one level the dialog read through the record store (what
    // another administrator changed since is kept, or asked about), several levels chosen at
    // once as shown.
    void Save();
    void Delete();
    // True when the dialog is to close.
    [[nodiscard]] bool Exit();
    void Help();
    void ResetToDefault();
    // A view button: the other mode's layout, unsaved changes dropped.
    void ShowView(CommandSecurityMode mode);

private:
    // Reads the flags of the level `mode` names (remote: for remote access) into `array`, and
    // its level; false (after the box with `failure`) when the read failed, `array` then
    // holding nothing.
    [[nodiscard]] bool readInto(std::optional<CommandFlags>& array, CommandSecurityMode mode,
                                const QString& user, const QString& profile, bool remote,
                                const QString& failure);
    [[nodiscard]] bool LoadGeneralDefaults();
    void show(const CommandFlags& flags, bool remote);
    void keep(bool remote);
    void ShowActiveLevel();
    void ShowModeLayout();
    void FillUserList();
    // The profiles of the current user, or every profile; false (after the box) when the
    // list failed, and then none is listed.
    [[nodiscard]] bool FillProfiles(bool ofCurrentUser);
    [[nodiscard]] std::optional<QString> SelectListItem(std::vector<CheckedName>& list,
                                                        std::size_t entry, bool ctrl);
    void copyChecks();
    // What the dialog holds after the settings of `list`'s entry could not be read.
    void Unread(std::vector<CheckedName>& list, std::size_t entry);
    void updateSaveEnabled();
    [[nodiscard]] QStringList checked(const std::vector<CheckedName>& list) const;
    // The entries the mode's Save and Delete act on, one a store.
    struct Target {
        QString user;
        QString profile;
        QString shown;
    };
    [[nodiscard]] std::vector<Target> targets() const;
    // `note`: the stores' own note (an answer that never came), which follows the list.
    void reportFailures(const QString& done, const QStringList& failed, const QString& what,
                        const StoreNote& note = {});

    std::shared_ptr<clsServer> Server_;
    CommandSecurityMode mode_ = CommandSecurityMode::GeneralDefault;
    CommandSecurityView view_;
    std::optional<CommandFlags> local_;
    std::optional<CommandFlags> remote_;
    // The flags as read or last stored, which Reset shows again and a store compares against.
    CommandFlags localKept_{};
    CommandFlags remoteKept_{};
    QString level_;
    // The level that answered the flags kept, as read or last stored.
    QString keptLevel_;
    // The user and profile whose flags were read last, and whose flags are kept: nothing once
    // the flags kept are no level's as read (stored as shown to levels never read).
    std::pair<QString, QString> read_;
    std::optional<std::pair<QString, QString>> keptOf_;
    QString currentUser_;
    // Whether each user the user list has shown is a system administrator, by the id as the
    // server lists it: the server's user list holds ids and names only, so a user's level is
    // its profile's, asked once while the dialog is open rather than at every fill.
    std::unordered_map<std::u16string, bool> administrators_;
    // A Save the server refused in part: what it refused is still to be saved.
    bool refusedPending_ = false;
};

} // namespace desk
