#include "desk/access/frmCommandSecurityLogic.h"

#include "desk/access/SecurityObjects.h"
#include "desk/common/AutomationText.h"
#include "desk/common/ChangedElsewhere.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ObjectOf.h"
#include "desk/users/UserDialogs.h"

#include "platform/com/SafeArray.h"
#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

using Mode = CommandSecurityMode;
constexpr std::size_t kKept = 10;
const QString kLines = QStringLiteral("\r\n");

ui::MessageBoxRequest plain(const QString& text)
{
    return {text, ui::vbOKOnly, QString()};
}

// The 32 flags of an array the client answered; nothing for anything else.
std::optional<CommandFlags> flagsOf(const com::VARIANT& value)
{
    if (value.vt != (com::VT_ARRAY | com::VT_I4) || !value.parray) return std::nullopt;
    com::LONG lower = 0, upper = -1;
    if (win::FAILED(com::SafeArrayGetLBound(value.parray, 1, &lower)) ||
        win::FAILED(com::SafeArrayGetUBound(value.parray, 1, &upper)) ||
        static_cast<long long>(upper) - lower + 1 < static_cast<long long>(CommandFlags{}.size()))
        return std::nullopt;
    CommandFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const com::LONG at = lower + static_cast<com::LONG>(i);
        if (win::FAILED(com::SafeArrayGetElement(value.parray, &at, &flags[i])))
            return std::nullopt;
    }
    return flags;
}

// The flags as the client's store members take them: 32 longs from 0.
com::Variant arrayOf(const CommandFlags& flags)
{
    com::Variant out;
    com::SafeArrayPtr array(
        com::SafeArrayCreateVector(com::VT_I4, 0, static_cast<com::ULONG>(flags.size())));
    if (!array) return out;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const com::LONG at = static_cast<com::LONG>(i);
        (void)com::SafeArrayPutElement(array.get(), &at, &flags[i]);
    }
    out.vt = com::VT_ARRAY | com::VT_I4;
    out.parray = array.release();
    return out;
}

// The level text a read answers when the level of the mode itself holds flags.
QString ownLevel(Mode mode)
{
    switch (mode) {
    case Mode::UserDefault: return QStringLiteral("UserActive");
    case Mode::ProfileDefault: return QStringLiteral("ProfileActive");
    case Mode::UserProfile: return QStringLiteral("UserProfileActive");
    default: return QStringLiteral("GeneralActive");
    }
}

const char* nounOf(Mode mode)
{
    switch (mode) {
    case Mode::UserDefault: return "user";
    case Mode::ProfileDefault: return "profile";
    default: return "user / report profile";
    }
}

// The offered commands of a level as a store weighs them, each by its caption and list.
StoredValues commandValues(const auto& local, const auto& remote)
{
    StoredValues out;
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i) {
        const QString caption = QString::fromLatin1(kCommandEntries[i].text);
        const auto slot = static_cast<std::size_t>(kCommandEntries[i].slot);
        out.push_back({caption + QStringLiteral(" (local)"),
                       local[slot] != 0 ? QStringLiteral("1") : QStringLiteral("0")});
        out.push_back({caption + QStringLiteral(" (remote access)"),
                       remote[slot] != 0 ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return out;
}

} // namespace

frmCommandSecurityLogic::frmCommandSecurityLogic()
    : ask([](const ui::MessageBoxRequest& box) {
          return ui::MsgBox(box.text, box.style, box.title);
      })
{
}

std::optional<frmCommandSecurityLogic::Read>
frmCommandSecurityLogic::read(const ReadCall& call) const
{
    com::Variant array;
    com::Bstr level;
    std::int32_t istat = -1;
    if (!connectionOf(Server_) || win::FAILED(call(&array, level.out(), &istat)) || istat == -1)
        return std::nullopt;
    const auto flags = flagsOf(array);
    if (!flags) return std::nullopt;
    return Read{*flags, fromBstr(level)};
}

bool frmCommandSecurityLogic::readInto(std::optional<CommandFlags>& array, const ReadCall& call,
                                       const QString& failure)
{
    array.reset();
    level_.clear();
    const auto got = read(call);
    if (!got) {
        (void)ask(plain(withLogonLapse(connectionOf(Server_), failure)));
        return false;
    }
    array = got->flags;
    level_ = got->level;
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
    if (!remote) keptLevel_ = level_;
    if (!array) return;
    std::copy_n(array->begin(), kKept, (remote ? remoteKept_ : localKept_).begin());
}

bool frmCommandSecurityLogic::LoadGeneralDefaults()
{
    qvlink::IClient* client = connectionOf(Server_);
    const bool local = readInto(
        local_,
        [&](auto* a, auto* l, auto* s) { return client->GetGenDefaultCmdSecurity(a, l, s); },
        QStringLiteral("Unable to access General Default Command Security settings"));
    if (local) {
        show(*local_, false);
        keep(false);
    }
    if (!readInto(
            remote_,
            [&](auto* a, auto* l, auto* s) {
                return client->GetRemoteGenDefaultCmdSecurity(a, l, s);
            },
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
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return;
    // The ids first, in one walk of the server's list. A call that fails is no end of the
    // list: a part of it shown as the whole would hide users whose settings apply.
    com::Variant name;
    const std::optional<QStringList> ids = readNames(
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetFirstUserID(id, &name, s); },
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetNextUserID(id, &name, s); });
    if (!ids) {
        (void)ask(failedReadBox(client, QStringLiteral("Unable to get user list.")));
        view_.closed = true;
        return;
    }
    std::vector<CheckedName> users;
    users.reserve(static_cast<std::size_t>(ids->size()));
    for (const QString& id : *ids) {
        const std::u16string key = id.toStdU16String();
        auto known = administrators_.find(key);
        if (known == administrators_.end()) {
            com::Variant made;
            std::int32_t found = -1;
            com::ComPtr<qvlink::IUserProfile> profile;
            if (!win::FAILED(client->GetUserProfile(toBstr(id).get(), &made, &found)) && found >= 0)
                profile = objectOf<qvlink::IUserProfile>(made);
            if (!profile) {
                (void)ask(failedReadBox(client, QStringLiteral("Unable to get user profile.")));
                view_.closed = true;
                return;
            }
            known = administrators_
                        .emplace(key, withoutSpaces(textProperty(
                                          *profile, &qvlink::IUserProfile::get_AuthorityLevel)) ==
                                          QStringLiteral("1"))
                        .first;
        }
        // System administrators are never listed.
        if (known->second) continue;
        QString user = id;
        while (user.endsWith(u' '))
            user.chop(1);
        users.push_back({user, false});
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
    qvlink::IClient* client = connectionOf(Server_);
    if (!client) return false;
    // A list that failed part way is none: a profile it left out would look like one without
    // settings of its own.
    std::optional<QStringList> names;
    if (ofCurrentUser) {
        const com::Bstr user = toBstr(currentUser_);
        com::Variant description;
        names = readNames(
            [&](com::VARIANT* n, std::int32_t* s) {
                return client->GetFirstReportProfileForUser(toBstr(QString()).get(), user.get(), n,
                                                            &description, s);
            },
            [&](com::VARIANT* n, std::int32_t* s) {
                return client->GetNextReportProfileForUser(user.get(), n, &description, s);
            });
    } else {
        QStringList all;
        if (walkObjects<qvlink::IReportProfileInfo>(
                [&](com::VARIANT* v, std::int32_t* s) {
                    return client->GetFirstReportProfileInfo(v, s);
                },
                [&](com::VARIANT* v, std::int32_t* s) {
                    return client->GetNextReportProfileInfo(v, s);
                },
                [&](qvlink::IReportProfileInfo& profile) {
                    all << textProperty(profile, &qvlink::IReportProfileInfo::get_Name);
                }))
            names = std::move(all);
    }
    if (!names) {
        (void)ask(failedReadBox(client, QStringLiteral("Unable to get report profile list.")));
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
    qvlink::IClient* client = connectionOf(Server_);
    if (user && client) {
        const com::Bstr id = toBstr(*user);
        bool done = false;
        if (readInto(
                local_,
                [&](auto* a, auto* l, auto* s) {
                    return client->GetUserDefaultCmdSecurity(id.get(), a, l, s);
                },
                QStringLiteral("Unable to access User Default Command Security settings for ") +
                    *user)) {
            show(*local_, false);
            keep(false);
            if (readInto(
                    remote_,
                    [&](auto* a, auto* l, auto* s) {
                        return client->GetRemoteUserDefaultCmdSecurity(id.get(), a, l, s);
                    },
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
    qvlink::IClient* client = connectionOf(Server_);
    if (profile && client) {
        const com::Bstr name = toBstr(*profile);
        const com::Bstr user = toBstr(currentUser_);
        bool done = false;
        if (mode_ == Mode::ProfileDefault) {
            const QString failure = QStringLiteral("Unable to access Report Profile Default "
                                                   "Command Security settings for ") +
                                    *profile;
            done = readInto(
                       local_,
                       [&](auto* a, auto* l, auto* s) {
                           return client->GetProfileDefaultCmdSecurity(name.get(), a, l, s);
                       },
                       failure) &&
                   readInto(
                       remote_,
                       [&](auto* a, auto* l, auto* s) {
                           return client->GetRemoteProfileDefaultCmdSecurity(name.get(), a, l, s);
                       },
                       failure);
        } else {
            done = readInto(
                       local_,
                       [&](auto* a, auto* l, auto* s) {
                           return client->GetUserRptProfileCmdSecurity(user.get(), name.get(), a, l,
                                                                       s);
                       },
                       QStringLiteral("Unable to access User / Report Profile Default "
                                      "Command Security settings for ") +
                           *profile) &&
                   readInto(
                       remote_,
                       [&](auto* a, auto* l, auto* s) {
                           return client->GetRemoteUserRptProfileCmdSecurity(user.get(), name.get(),
                                                                             a, l, s);
                       },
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
        if (local_) (*local_)[slot] = view_.local[i] ? 1 : 0;
        if (remote_) (*remote_)[slot] = view_.remote[i] ? 1 : 0;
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
                                             const QString& what)
{
    QString text = done;
    if (!text.isEmpty()) text += kLines + kLines;
    text += what + kLines + failed.join(kLines);
    (void)ask({text, ui::vbExclamation, QString()});
}

bool frmCommandSecurityLogic::takeChangesElsewhere(qvlink::IClient& client, const Target& t)
{
    const com::Bstr user = toBstr(t.user), profile = toBstr(t.profile);
    // The level's flags, read as the list or the user chose them.
    const auto readLevel = [&](bool remote) {
        return read([&](com::VARIANT* a, com::BSTR* l, std::int32_t* s) {
            switch (mode_) {
            case Mode::GeneralDefault:
                return remote ? client.GetRemoteGenDefaultCmdSecurity(a, l, s)
                              : client.GetGenDefaultCmdSecurity(a, l, s);
            case Mode::UserDefault:
                return remote ? client.GetRemoteUserDefaultCmdSecurity(user.get(), a, l, s)
                              : client.GetUserDefaultCmdSecurity(user.get(), a, l, s);
            case Mode::ProfileDefault:
                return remote ? client.GetRemoteProfileDefaultCmdSecurity(profile.get(), a, l, s)
                              : client.GetProfileDefaultCmdSecurity(profile.get(), a, l, s);
            case Mode::UserProfile: break;
            }
            return remote ? client.GetRemoteUserRptProfileCmdSecurity(user.get(), profile.get(), a,
                                                                      l, s)
                          : client.GetUserRptProfileCmdSecurity(user.get(), profile.get(), a, l, s);
        });
    };
    const QString what = mode_ == Mode::GeneralDefault
                             ? QStringLiteral("The general default command security")
                             : QStringLiteral("The command security of ") + t.shown;
    const auto heldLocal = readLevel(false);
    const auto heldRemote = heldLocal ? readLevel(true) : std::nullopt;
    if (!heldRemote) {
        ui::MessageBoxRequest box = rereadFailure(what);
        box.text = withLogonLapse(&client, box.text);
        (void)ask(box);
        return false;
    }
    // Flags of its own read here and answered by another level now: another administrator
    // deleted them, and they are stored again only as shown, when the user says so.
    const QString own = ownLevel(mode_);
    if (keptLevel_ == own && heldLocal->level != own) {
        const auto question = recreateQuestion(Listing::Missing, what);
        return question && ask(*question) == ui::vbYes;
    }
    const auto values = valuesToStore(
        commandValues(localKept_, remoteKept_), commandValues(*local_, *remote_),
        commandValues(heldLocal->flags, heldRemote->flags), what,
        [this](const ui::MessageBoxRequest& box) { return static_cast<int>(ask(box)); });
    if (!values) return false;
    // What the dialog does not offer is stored as the server holds it now; the offered
    // commands as the weighing decided.
    CommandFlags local = heldLocal->flags, remote = heldRemote->flags;
    for (std::size_t i = 0; i < kCommandEntries.size(); ++i) {
        const QString caption = QString::fromLatin1(kCommandEntries[i].text);
        const auto slot = static_cast<std::size_t>(kCommandEntries[i].slot);
        const QString* l = valueOf(*values, caption + QStringLiteral(" (local)"));
        const QString* r = valueOf(*values, caption + QStringLiteral(" (remote access)"));
        local[slot] = l && *l == QLatin1String("1") ? 1 : 0;
        remote[slot] = r && *r == QLatin1String("1") ? 1 : 0;
    }
    local_ = local;
    remote_ = remote;
    show(local, false);
    show(remote, true);
    return true;
}

void frmCommandSecurityLogic::Save()
{
    qvlink::IClient* client = connectionOf(Server_);
    if (!client || !local_ || !remote_) return;
    copyChecks();
    const std::vector<Target> chosen = targets();
    // The one level whose flags the dialog read goes over what the server holds now, so
    // that a command another administrator allowed or barred since stays so. Several
    // levels at once take the flags shown, as they always did: none of them was read.
    if (chosen.size() == 1 && !takeChangesElsewhere(*client, chosen.front())) return;
    com::Variant local = arrayOf(*local_);
    com::Variant remote = arrayOf(*remote_);
    QStringList failed;
    std::int32_t stored = 0;
    for (const Target& t : chosen) {
        std::int32_t istat = -1;
        const com::Bstr user = toBstr(t.user), profile = toBstr(t.profile);
        win::HRESULT hr = win::S_OK;
        switch (mode_) {
        case Mode::GeneralDefault:
            hr = client->SetGenDefaultCmdSecurity(&local, &remote, &istat);
            break;
        case Mode::UserDefault:
            hr = client->SetUserDefaultCmdSecurity(user.get(), &local, &remote, &istat);
            break;
        case Mode::ProfileDefault:
            hr = client->SetProfileDefaultCmdSecurity(profile.get(), &local, &remote, &istat);
            break;
        case Mode::UserProfile:
            hr = client->SetUserRptProfileCmdSecurity(user.get(), profile.get(), &local, &remote,
                                                      &istat);
            break;
        }
        if (win::FAILED(hr) || istat != 0)
            failed << t.shown;
        else
            ++stored;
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
        keep(false);
        keep(true);
        // What the next Save weighs against is a level of its own now.
        if (chosen.size() == 1) keptLevel_ = ownLevel(mode_);
    } else {
        refusedPending_ = true;
    }
}

void frmCommandSecurityLogic::Delete()
{
    qvlink::IClient* client = connectionOf(Server_);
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
    for (const Target& t : chosen) {
        std::int32_t istat = -1;
        const com::Bstr user = toBstr(t.user), profile = toBstr(t.profile);
        win::HRESULT hr = win::S_OK;
        if (mode_ == Mode::UserDefault)
            hr = client->DeleteUserDefaultCmdSecurity(user.get(), &istat);
        else if (mode_ == Mode::ProfileDefault)
            hr = client->DeleteProfileDefaultCmdSecurity(profile.get(), &istat);
        else
            hr = client->DeleteUserRptProfileCmdSecurity(user.get(), profile.get(), &istat);
        if (win::FAILED(hr) || istat != 0) failed << t.shown;
    }
    if (!failed.isEmpty())
        reportFailures({}, failed,
                       QStringLiteral("Unable to delete ") + noun +
                           QStringLiteral(" security for:"));
    for (auto* list : {&view_.users, &view_.profiles})
        for (CheckedName& n : *list)
            n.checked = false;
    (void)LoadGeneralDefaults();
    updateSaveEnabled();
}

bool frmCommandSecurityLogic::Exit()
{
    copyChecks();
    const auto differs = [](const std::optional<CommandFlags>& array,
                            const std::array<std::int32_t, kKept>& kept) {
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
    qvlink::IClient* client = connectionOf(Server_);
    if (readInto(
            local_,
            [&](auto* a, auto* l, auto* s) { return client->GetGenDefaultCmdSecurity(a, l, s); },
            QStringLiteral("Unable to access General Default Command Security settings")))
        show(*local_, false);
    if (readInto(
            remote_,
            [&](auto* a, auto* l, auto* s) {
                return client->GetRemoteGenDefaultCmdSecurity(a, l, s);
            },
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
