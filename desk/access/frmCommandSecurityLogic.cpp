#include "desk/access/frmCommandSecurityLogic.h"

#include "desk/access/TypedText.h"
#include "desk/common/BareName.h"
#include "desk/server/AccessCommandSecurityCalls.h"
#include "desk/server/AccessReportChoices.h"
#include "desk/server/AccessUserIds.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/RecordStore.h"
#include "desk/server/RecordStoreCommandSecurity.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

using Mode = CommandSecurityMode;
const QString kLines = QStringLiteral("\r\n");

ui::MessageBoxRequest plain(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

const char* nounOf(Mode mode)
{
    switch (mode) {
    case Mode::UserDefault: return "user";
    case Mode::ProfileDefault: return "profile";
    default: return "user / report profile";
    }
}

} // namespace

frmCommandSecurityLogic::frmCommandSecurityLogic()
    : ask([](const ui::MessageBoxRequest& box) {
          return ui::MsgBox(box.text, box.style, box.title);
      })
{
}

bool frmCommandSecurityLogic::readInto(std::optional<CommandFlags>& array, CommandSecurityMode mode,
                                       const QString& user, const QString& profile, bool remote,
                                       const QString& failure)
{
    array.reset();
    level_.clear();
    auto* client = connectionOf(Server_);
    CommandLevelRead got = client ? readCommandLevel(*Server_, mode, user, profile, remote)
                                  : CommandLevelRead{ServerResult(win::E_POINTER), std::nullopt};
    if (!got.read) {
        (void)ask(plain(failureText(failure, got.result, client)));
        return false;
    }
    array = got.read->flags;
    level_ = got.read->level;
    read_ = {user, profile};
    return true;
}

void frmCommandSecurityLogic::show(const CommandFlags& flags, bool remote)
{
    auto& checks = remote ? view_.remote : view_.local;
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i)
        checks[i] = flags[static_cast<std::size_t>(kCommandEntries[i].slot)] != 0;
}

void frmCommandSecurityLogic::keep(bool remote)
{
    const auto& array = remote ? remote_ : local_;
    refusedPending_ = false;
    if (!remote) {
        keptLevel_ = level_;
        keptOf_ = read_;
    }
    if (!array) return;
    (remote ? remoteKept_ : localKept_) = *array;
}

bool frmCommandSecurityLogic::LoadGeneralDefaults()
{
    const bool local =
        readInto(local_, Mode::GeneralDefault, {}, {}, false,
                 QStringLiteral("Unable to access General Default Command Security settings"));
    if (local) {
        show(*local_, false);
        keep(false);
    }
    // Over a lost connection the remote level cannot be read either: the box said so once.
    if (!local && routeLost(connectionOf(Server_))) return false;
    if (!readInto(remote_, Mode::GeneralDefault, {}, {}, true,
                  QStringLiteral("Unable to access Remote General Default Command Security "
                                 "settings")))
        return false;
    show(*remote_, true);
    keep(true);
    ShowActiveLevel();
    return local;
}

void frmCommandSecurityLogic::ShowActiveLevel()
{
    static const std::array<std::pair<const char*, const char*>, 4> kLabels{{
        {"GeneralActive", "Using General Defaults"},
        {"UserActive", "Using User Defaults"},
        {"ProfileActive", "Using Report Profile Defaults"},
        {"UserProfileActive", "Using User / Report Profile Defaults"},
    }};
    for (const auto& [level, label] : kLabels)
        if (level_ == QLatin1String(level)) view_.whichActive = QString::fromLatin1(label);
}

void frmCommandSecurityLogic::updateSaveEnabled()
{
    view_.saveEnabled = local_.has_value() && remote_.has_value();
}

void frmCommandSecurityLogic::Load()
{
    if (!LoadGeneralDefaults()) {
        // Without the general defaults no mode is set up: both lists stand empty.
        view_.usersShown = view_.profilesShown = true;
        updateSaveEnabled();
        return;
    }
    ShowModeLayout();
    updateSaveEnabled();
}

void frmCommandSecurityLogic::ShowModeLayout()
{
    view_.description = mode_;
    view_.usersShown = mode_ == Mode::UserDefault || mode_ == Mode::UserProfile;
    view_.profilesShown = mode_ == Mode::ProfileDefault || mode_ == Mode::UserProfile;
    if (view_.usersShown) view_.users.clear();
    if (view_.profilesShown) view_.profiles.clear();
    switch (mode_) {
    case Mode::GeneralDefault:
        view_.mainCaption = QStringLiteral("Default Settings");
        view_.deleteShown = false;
        break;
    case Mode::UserDefault:
        view_.mainCaption = QStringLiteral("User Settings");
        FillUserList();
        break;
    case Mode::ProfileDefault:
        view_.mainCaption = QStringLiteral("Profile Settings");
        // A list that failed leaves no profile to choose; the box said so.
        (void)FillProfiles(false);
        break;
    case Mode::UserProfile:
        view_.mainCaption = QStringLiteral("User - Profile Settings");
        FillUserList();
        break;
    }
}

void frmCommandSecurityLogic::FillUserList()
{
    auto* client = connectionOf(Server_);
    if (!client) return;
    // The ids first, in one walk of the server's list. A call that fails is no end of the
    // list: a part of it shown as the whole would hide users whose settings apply.
    const std::optional<QStringList> ids = accessUserIds(*Server_);
    if (!ids) {
        (void)ask(failureBox(QStringLiteral("Unable to get user list."), client));
        view_.closed = true;
        return;
    }
    std::vector<CheckedName> users;
    users.reserve(static_cast<std::size_t>(ids->size()));
    for (const QString& id : *ids) {
        const std::u16string key = id.toStdU16String();
        auto known = administrators_.find(key);
        if (known == administrators_.end()) {
            const UserAuthorityLevel level = userAuthorityLevel(*Server_, id);
            // The profile's lookup answers the same for a user deleted since the list was
            // read and for a read the server refused: the user list tells them apart, and a
            // user it no longer holds is not offered.
            if (!level.level && level.notFoundOrRefused &&
                userIdListing(*client, id) == Listing::Missing)
                continue;
            if (!level.level || level.level->failed()) {
                (void)ask(failureBox(QStringLiteral("Unable to get user profile."), client));
                view_.closed = true;
                return;
            }
            known = administrators_
                        .emplace(key, withoutSpaces(level.level->value()) == QStringLiteral("1"))
                        .first;
        }
        // System administrators are never listed.
        if (known->second) continue;
        users.push_back({bareName(id), false});
    }
    // The others stand in the reverse of the server's order: added in its order and turned
    // once, not each put at the front of the ones before it.
    std::reverse(users.begin(), users.end());
    view_.users.insert(view_.users.begin(), std::make_move_iterator(users.begin()),
                       std::make_move_iterator(users.end()));
}

bool frmCommandSecurityLogic::FillProfiles(bool ofCurrentUser)
{
    view_.profiles.clear();
    auto* client = connectionOf(Server_);
    if (!client) return false;
    // A list that failed part way is none: a profile it left out would look like one without
    // settings of its own.
    std::optional<QStringList> names = ofCurrentUser
                                           ? userReportProfileNames(*Server_, currentUser_)
                                           : reportProfileNames(*Server_);
    if (!names) {
        (void)ask(failureBox(QStringLiteral("Unable to get report profile list."), client));
        return false;
    }
    sortByCharacterCode(*names);
    for (const QString& profile : *names)
        view_.profiles.push_back({profile, false});
    return true;
}

std::optional<QString> frmCommandSecurityLogic::SelectListItem(std::vector<CheckedName>& list,
                                                               std::size_t entry, bool ctrl)
{
    if (entry >= list.size()) return std::nullopt;
    const bool nowChecked = list[entry].checked;
    if (ctrl) {
        const auto count = std::count_if(list.begin(), list.end(),
                                         [](const CheckedName& n) { return n.checked; }) +
                           (nowChecked ? 0 : 1);
        if (count > 1) {
            view_.whichActive = QStringLiteral("-- Not Defined For Multiple Selection --");
            return std::nullopt;
        }
    }
    if (!nowChecked) {
        for (CheckedName& n : list)
            n.checked = false;
        if (mode_ == Mode::UserProfile && &list == &view_.users) view_.profiles.clear();
        (void)LoadGeneralDefaults();
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        if (i != entry) list[i].checked = false;
    return list[entry].name;
}

void frmCommandSecurityLogic::Unread(std::vector<CheckedName>& list, std::size_t entry)
{
    // Save must never store under a name what was read for another (or for none). A user
    // whose settings could not be read in the user / report profile mode is not chosen,
    // and neither is the profile list read for the user before: the dialog shows what an
    // unchecked user shows.
    if (&list == &view_.users && mode_ == Mode::UserProfile) {
        list[entry].checked = false;
        currentUser_.clear();
        view_.profiles.clear();
        (void)LoadGeneralDefaults();
        return;
    }
    // Elsewhere the entry stays checked, so that Delete can still remove its settings, but
    // nothing is shown or kept for it, and Save stays off until a read succeeds.
    local_.reset();
    remote_.reset();
    view_.local.fill(false);
    view_.remote.fill(false);
    view_.whichActive.clear();
}

void frmCommandSecurityLogic::UserChecked(std::size_t entry, bool ctrl)
{
    const std::optional<QString> user = SelectListItem(view_.users, entry, ctrl);
    auto* client = connectionOf(Server_);
    if (user && client) {
        bool done = false;
        if (readInto(
                local_, Mode::UserDefault, *user, {}, false,
                QStringLiteral("Unable to access User Default Command Security settings for ") +
                    *user)) {
            show(*local_, false);
            keep(false);
            if (readInto(remote_, Mode::UserDefault, *user, {}, true,
                         QStringLiteral("Unable to access Remote User Default Command Security "
                                        "settings for ") +
                             *user)) {
                show(*remote_, true);
                keep(true);
                ShowActiveLevel();
                done = true;
                if (mode_ == Mode::UserProfile) {
                    currentUser_ = *user;
                    // Without the user's profiles the user is not chosen.
                    done = FillProfiles(true);
                }
            }
        }
        if (!done) Unread(view_.users, entry);
    }
    updateSaveEnabled();
}

void frmCommandSecurityLogic::ProfileChecked(std::size_t entry, bool ctrl)
{
    const std::optional<QString> profile = SelectListItem(view_.profiles, entry, ctrl);
    auto* client = connectionOf(Server_);
    if (profile && client) {
        bool done = false;
        if (mode_ == Mode::ProfileDefault) {
            const QString failure = QStringLiteral("Unable to access Report Profile Default "
                                                   "Command Security settings for ") +
                                    *profile;
            done = readInto(local_, Mode::ProfileDefault, {}, *profile, false, failure) &&
                   readInto(remote_, Mode::ProfileDefault, {}, *profile, true, failure);
        } else {
            done = readInto(local_, Mode::UserProfile, currentUser_, *profile, false,
                            QStringLiteral("Unable to access User / Report Profile Default "
                                           "Command Security settings for ") +
                                *profile) &&
                   readInto(remote_, Mode::UserProfile, currentUser_, *profile, true,
                            QStringLiteral("Unable to access Remote User / Report Profile "
                                           "Default Command Security settings for ") +
                                *profile);
        }
        if (done) {
            show(*local_, false);
            show(*remote_, true);
            keep(false);
            keep(true);
            ShowActiveLevel();
        } else {
            Unread(view_.profiles, entry);
        }
    }
    updateSaveEnabled();
}

void frmCommandSecurityLogic::AllowAll()
{
    view_.local.fill(true);
    view_.remote.fill(true);
}

void frmCommandSecurityLogic::AllowNone()
{
    view_.local.fill(false);
    view_.remote.fill(false);
}

void frmCommandSecurityLogic::Reset()
{
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i) {
        const auto slot = static_cast<std::size_t>(kCommandEntries[i].slot);
        view_.local[i] = localKept_[slot] != 0;
        view_.remote[i] = remoteKept_[slot] != 0;
    }
}

void frmCommandSecurityLogic::copyChecks()
{
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i) {
        const auto slot = static_cast<std::size_t>(kCommandEntries[i].slot);
        if (local_) (*local_)[slot] = checkedFlag((*local_)[slot], view_.local[i]);
        if (remote_) (*remote_)[slot] = checkedFlag((*remote_)[slot], view_.remote[i]);
    }
}

QStringList frmCommandSecurityLogic::checked(const std::vector<CheckedName>& list) const
{
    QStringList names;
    for (const CheckedName& n : list)
        if (n.checked) names << n.name;
    return names;
}

std::vector<frmCommandSecurityLogic::Target> frmCommandSecurityLogic::targets() const
{
    std::vector<Target> out;
    switch (mode_) {
    case Mode::GeneralDefault: out.push_back({{}, {}, QStringLiteral("General Default")}); break;
    case Mode::UserDefault:
        for (const QString& user : checked(view_.users))
            out.push_back({user, {}, user});
        break;
    case Mode::ProfileDefault:
        for (const QString& profile : checked(view_.profiles))
            out.push_back({{}, profile, profile});
        break;
    case Mode::UserProfile:
        // Every checked user with every checked profile, whichever user's profiles the
        // list shows.
        for (const QString& user : checked(view_.users))
            for (const QString& profile : checked(view_.profiles))
                out.push_back({user, profile, user + QStringLiteral(" / ") + profile});
        break;
    }
    return out;
}

void frmCommandSecurityLogic::reportFailures(const QString& done, const QStringList& failed,
                                             const QString& what, const StoreNote& note)
{
    QString text = done;
    if (!text.isEmpty()) text += kLines + kLines;
    text += what + kLines + failed.join(kLines);
    // A logon the server ended, or a connection lost, is said once, after the levels it left
    // unstored.
    (void)ask(failureRequest(failureOf(text, note, connectionOf(Server_), ui::vbExclamation)));
}

void frmCommandSecurityLogic::Save()
{
    auto* client = connectionOf(Server_);
    if (!client || !local_ || !remote_) return;
    copyChecks();
    const std::vector<Target> chosen = targets();
    const QString own = ownCommandLevel(mode_);
    const auto keyOf = [&](const Target& t) {
        return CommandSecurityKey{mode_, t.user, t.profile, t.shown, keptLevel_ == own};
    };
    // What this Save stores is the level's own, whatever answered the flags it read.
    const CommandSecurityRecord edited{*local_, *remote_, true};
    CommandSecurityContext context{*client, std::nullopt};
    QStringList failed;
    std::int32_t stored = 0;
    // Ctrl-clicks can leave one level checked whose flags were never read (the flags shown
    // are another level's): it is one of several chosen, with nothing to compare against.
    const bool readLevel = chosen.size() == 1 && keptOf_ &&
                           *keptOf_ == std::pair{chosen.front().user, chosen.front().profile};
    if (readLevel) {
        // The one level whose flags the dialog read goes through the record store: what the
        // server holds now read again, a command another administrator allowed or barred
        // since kept (asking when both changed the same one), flags of its own another
        // deleted stored again only when the user says so.
        const StoreAnswer answer =
            RecordStore<CommandSecurityTraits>::opened(
                keyOf(chosen.front()),
                CommandSecurityRecord{localKept_, remoteKept_, keptLevel_ == own})
                .store(context, edited, [this](const ui::MessageBoxRequest& box) {
                    return static_cast<int>(ask(box));
                });
        switch (answer.outcome) {
        case StoreOutcome::Stored:
        // The flags shown were stored already (read again just now): the level is as
        // the user set it, so it counts among the updated ones.
        case StoreOutcome::NothingToStore: ++stored; break;
        case StoreOutcome::Cancelled: return;
        case StoreOutcome::RereadFailed:
        case StoreOutcome::DeletedElsewhere:
        case StoreOutcome::RulesBroken:
        case StoreOutcome::LogonEnded:
        case StoreOutcome::Unanswered:
            if (answer.box) (void)ask(*answer.box);
            return;
        case StoreOutcome::Refused: failed << chosen.front().shown; break;
        }
        // What the server holds now is shown and kept.
        if (stored > 0 && context.last) {
            local_ = context.last->local;
            remote_ = context.last->remote;
            show(*local_, false);
            show(*remote_, true);
        }
    } else {
        // Several levels at once take the flags shown, as they always did: none of them was
        // read, so there is nothing to compare them against. What is kept is then no level's
        // flags as read.
        keptOf_.reset();
        for (const Target& t : chosen) {
            const CommandSecurityKey key = keyOf(t);
            if (const CommandLevelOwners owners = commandLevelOwners(*Server_, key);
                owners.listing != Listing::Listed) {
                failed << t.shown + QStringLiteral(": ") +
                              (owners.gone.isEmpty()
                                   ? QStringLiteral("the server could not be asked whether it "
                                                    "still holds the user or report profile.")
                                   : deletedElsewhereText(owners.gone));
                continue;
            }
            const StoreAnswer answer = RecordStore<CommandSecurityTraits>::opened(key, std::nullopt)
                                           .overwrite(context, edited);
            if (answer.stored()) {
                ++stored;
            } else {
                // A level sent whose answer never came may be stored all the same: it is not
                // named among the levels not updated without a word.
                failed << (answer.outcome == StoreOutcome::Unanswered
                               ? t.shown + QStringLiteral(": ") + unansweredStoreSentence()
                               : t.shown);
            }
        }
    }
    if (stored > 0) {
        if (mode_ == Mode::UserDefault) view_.whichActive = QStringLiteral("Using User Defaults");
        if (mode_ == Mode::ProfileDefault)
            view_.whichActive = QStringLiteral("Using Report Profile Defaults");
        if (mode_ == Mode::UserProfile)
            view_.whichActive = QStringLiteral("Using User / Report Profile Defaults");
    }
    const QString done =
        QStringLiteral("Updated ") + QString::number(stored) + QStringLiteral(" Item(s)");
    // Stores the server refused are no update: they are named.
    if (failed.isEmpty()) {
        (void)ask(plain(done));
    } else {
        reportFailures(done, failed,
                       QStringLiteral("Unable to update ") + QString::number(failed.size()) +
                           QStringLiteral(" Item(s):"));
    }
    // What a store refused stays a change to save (Exit asks), until stored or discarded.
    if (failed.isEmpty()) {
        // The flags stored are kept as the same level's (or, stored as shown, as none's).
        const std::optional<std::pair<QString, QString>> keptOf = keptOf_;
        keep(false);
        keep(true);
        keptOf_ = keptOf;
        // What the next Save compares against is a level of its own now.
        if (readLevel) keptLevel_ = own;
    } else {
        refusedPending_ = true;
    }
}

void frmCommandSecurityLogic::Delete()
{
    auto* client = connectionOf(Server_);
    if (mode_ == Mode::GeneralDefault || !client) return;
    const QString noun = QString::fromLatin1(nounOf(mode_));
    const std::vector<Target> chosen = targets();
    if (chosen.empty()) {
        (void)ask(
            plain(QStringLiteral("No ") + noun + QStringLiteral(" security selected to delete")));
        return;
    }
    const QString question =
        chosen.size() == 1
            ? QStringLiteral("this ") + noun + QStringLiteral(" security default?")
            : QStringLiteral("these ") + noun + QStringLiteral(" security defaults?");
    if (ask({QStringLiteral("Are you sure you want to delete ") + question, ui::vbYesNo,
             QString()}) != ui::vbYes)
        return;
    QStringList failed;
    StoreNote note;
    for (const Target& t : chosen) {
        const ServerResult deleted = deleteCommandSecurity(*Server_, mode_, t.user, t.profile);
        if (deleted.failed()) {
            failed << t.shown;
            // One deletion whose answer never came is enough for the box to say so.
            if ((note.ending.isEmpty() && note.sentence.isEmpty()) || deleted.sentUnanswered())
                note = storeNoteOf(deleted);
        }
    }
    if (!failed.isEmpty())
        reportFailures(
            {}, failed,
            QStringLiteral("Unable to delete ") + noun + QStringLiteral(" security for:"), note);
    for (auto* list : {&view_.users, &view_.profiles})
        for (CheckedName& n : *list)
            n.checked = false;
    (void)LoadGeneralDefaults();
    updateSaveEnabled();
}

bool frmCommandSecurityLogic::Exit()
{
    copyChecks();
    const auto differs = [](const std::optional<CommandFlags>& array, const CommandFlags& kept) {
        // A level that was not read has nothing unsaved. A flag is allowed or not: a 5 read
        // and shown checked is the 1 a check writes.
        return array && !std::equal(kept.begin(), kept.end(), array->begin(),
                                    [](std::int32_t a, std::int32_t b) { return !a == !b; });
    };
    if (!refusedPending_ && !differs(local_, localKept_) && !differs(remote_, remoteKept_))
        return true;
    switch (ask({QStringLiteral("Changes to Security settings not yet saved; Save these changes?"),
                 ui::vbYesNoCancel, QStringLiteral("Verify Cancel")})) {
    case ui::vbYes: Save(); return false;
    case ui::vbNo: return true;
    default: return false;
    }
}

void frmCommandSecurityLogic::Help()
{
    const QString indent = QStringLiteral("         ");
    const QString two = kLines + kLines;
    (void)ask(
        plain(QStringLiteral("Security for commands are applied in this order:") + two + indent +
              QStringLiteral("Apply the User / Report Profile settings") + two + indent +
              QStringLiteral("otherwise, apply the User Default settings") + two + indent +
              QStringLiteral("otherwise, apply the Report Profile Default settings") + two +
              indent + QStringLiteral("otherwise, apply the General Default settings") + two));
}

void frmCommandSecurityLogic::ResetToDefault()
{
    if (readInto(local_, Mode::GeneralDefault, {}, {}, false,
                 QStringLiteral("Unable to access General Default Command Security settings")))
        show(*local_, false);
    if (readInto(remote_, Mode::GeneralDefault, {}, {}, true,
                 QStringLiteral("Unable to access Remote General Default Command Security "
                                "settings")))
        show(*remote_, true);
    updateSaveEnabled();
}

void frmCommandSecurityLogic::ShowView(CommandSecurityMode mode)
{
    view_.usersShown = view_.profilesShown = false;
    view_.description.reset();
    view_.whichActive = QStringLiteral("Using General Defaults");
    (void)LoadGeneralDefaults();
    view_.deleteShown = true;
    mode_ = mode;
    ShowModeLayout();
    updateSaveEnabled();
}

} // namespace desk
