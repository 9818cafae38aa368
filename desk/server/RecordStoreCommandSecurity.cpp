/*
 * Reads, compares and stores one level's command flags, local and remote, through the client's
 * getters and setters for the four modes. A store's read fetches the local flags, then the remote
 * ones, and consults the user and profile lists before it reports the level as listed. The values
 * and merge steps turn a record into named values and back, with the mark for flags of its own
 * carried beside the flags. The write sends both flag sets in one call. Read and write share the
 * context, where each leaves the record it last found or stored.
 */
#include "desk/server/RecordStoreCommandSecurity.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "platform/com/SafeArray.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using Mode = CommandSecurityMode;
// Carries the record's own mark among the stored values as "1" or "0", beside the values the
// settings table makes of the flags.
const QString kOwnKey = QStringLiteral("Settings of its own");

// The 32 flags of an array the client answered; nothing for anything else.
std::optional<CommandFlags> flagsOf(const com::VARIANT& value)
{
    // The elements are read straight into the flags as longs, so an array of another element type
    // is turned away before its bounds are looked at.
    if (value.vt != (com::VT_ARRAY | com::VT_I4) || !value.parray) return std::nullopt;
    com::LONG lower = 0, upper = -1;
    // The count is taken in 64 bits so that extreme bounds cannot overflow. Bounds 1 to 32 give 32
    // and pass; 0 to 30 give 31 and are refused. A longer array passes too, and only its first 32
    // elements are used.
    if (win::FAILED(com::SafeArrayGetLBound(value.parray, 1, &lower)) ||
        win::FAILED(com::SafeArrayGetUBound(value.parray, 1, &upper)) ||
        static_cast<long long>(upper) - lower + 1 < static_cast<long long>(CommandFlags{}.size()))
        return std::nullopt;
    CommandFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Counts from the array's own lower bound: with bounds 1 to 32, flag 0 comes from element
        // 1.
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
    // The pointer gives up the array here, so that it is not destroyed on return while the variant
    // still refers to it.
    out.parray = array.release();
    return out;
}

// Picks the getter by mode and by local or remote, and passes the user and profile only to the
// getters that take them. The user with profile case leaves the switch for the call at the end.
ServerResult levelCall(qvlink::IClient& client, Mode mode, const com::Bstr& user,
                       const com::Bstr& profile, bool remote, com::VARIANT* array, com::BSTR* level)
{
    using C = qvlink::IClient;
    switch (mode) {
    case Mode::GeneralDefault:
        return serverCall(
            client, remote ? &C::GetRemoteGenDefaultCmdSecurity : &C::GetGenDefaultCmdSecurity,
            array, level);
    case Mode::UserDefault:
        return serverCall(
            client, remote ? &C::GetRemoteUserDefaultCmdSecurity : &C::GetUserDefaultCmdSecurity,
            user.get(), array, level);
    case Mode::ProfileDefault:
        return serverCall(client,
                          remote ? &C::GetRemoteProfileDefaultCmdSecurity
                                 : &C::GetProfileDefaultCmdSecurity,
                          profile.get(), array, level);
    case Mode::UserProfile: break;
    }
    return serverCall(
        client, remote ? &C::GetRemoteUserRptProfileCmdSecurity : &C::GetUserRptProfileCmdSecurity,
        user.get(), profile.get(), array, level);
}

// The result and the flags are separate answers: a call can be answered and still give no flags,
// when what came back is not a usable array. Callers therefore test the flags, and use the result
// to say why a read failed.
CommandLevelRead commandLevelRead(qvlink::IClient& client, CommandSecurityMode mode,
                                  const QString& user, const QString& profile, bool remote)
{
    com::Variant array;
    com::Bstr level;
    ServerResult result =
        levelCall(client, mode, toBstr(user), toBstr(profile), remote, &array, level.out());
    std::optional<CommandLevel> read;
    if (result.answered())
        if (const std::optional<CommandFlags> flags = flagsOf(array))
            read = CommandLevel{*flags, fromBstr(level)};
    return {std::move(result), std::move(read)};
}

// An empty name is not looked up, so a key with neither user nor profile, as for the general
// default, comes out as Listed. The user is checked first: when it is missing or unknown, the
// profile is not asked about.
CommandLevelOwners commandLevelOwnersOf(qvlink::IClient& client, const CommandSecurityKey& key)
{
    if (!key.user.isEmpty()) {
        const Listing user = userIdListing(client, key.user);
        if (user == Listing::Missing) return {user, QStringLiteral("The user ") + key.user};
        if (user == Listing::Unknown) return {user, QString()};
    }
    if (!key.profile.isEmpty()) {
        const Listing profile = reportProfileListing(client, key.profile);
        if (profile == Listing::Missing)
            return {profile, QStringLiteral("The report profile ") + key.profile};
        if (profile == Listing::Unknown) return {profile, QString()};
    }
    return {};
}

} // namespace

CommandLevelRead readCommandLevel(const clsServer& server, CommandSecurityMode mode,
                                  const QString& user, const QString& profile, bool remote)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), std::nullopt};
    return commandLevelRead(*client, mode, user, profile, remote);
}

CommandLevelOwners commandLevelOwners(const clsServer& server, const CommandSecurityKey& key)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {Listing::Unknown, QString()};
    return commandLevelOwnersOf(*client, key);
}

QString ownCommandLevel(CommandSecurityMode mode)
{
    switch (mode) {
    case Mode::UserDefault: return QStringLiteral("UserActive");
    case Mode::ProfileDefault: return QStringLiteral("ProfileActive");
    case Mode::UserProfile: return QStringLiteral("UserProfileActive");
    case Mode::GeneralDefault: break;
    }
    return QStringLiteral("GeneralActive");
}

QString CommandSecurityTraits::what(const Key& key)
{
    return key.mode == Mode::GeneralDefault
               ? QStringLiteral("The general default command security")
               : QStringLiteral("The command security of ") + key.shown;
}

ServerRecord<CommandSecurityRecord> CommandSecurityTraits::read(Context& context, const Key& key)
{
    CommandLevelRead local =
        commandLevelRead(context.client, key.mode, key.user, key.profile, false);
    // After a failed local read the remote getter is not called. The S_OK here is only a filler,
    // since the failure reported below is then taken from the local read.
    CommandLevelRead remote =
        local.read ? commandLevelRead(context.client, key.mode, key.user, key.profile, true)
                   : CommandLevelRead{ServerResult(win::S_OK), std::nullopt};
    if (!local.read || !remote.read) {
        const ServerResult& failed = local.read ? remote.result : local.result;
        // Only this outcome can mean that the user or profile is gone, so only here are the lists
        // asked. If they do not say Missing, the read's own failure is reported as Unknown.
        if (failed.outcome() == ServerOutcome::NotFoundOrRefused) {
            const CommandLevelOwners owners = commandLevelOwnersOf(context.client, key);
            if (owners.listing == Listing::Missing)
                return {Listing::Missing, std::nullopt, QString(), owners.gone};
        }
        (void)remote.result.answered();
        return {Listing::Unknown, std::nullopt, failed.failure()};
    }
    (void)remote.result.answered();
    // A level read is no sign that its user or profile is still stored.
    if (const CommandLevelOwners owners = commandLevelOwnersOf(context.client, key);
        owners.listing != Listing::Listed)
        return {owners.listing, std::nullopt, QString(), owners.gone};
    // The own mark comes from the level text of the local read alone. For a user's default,
    // "UserActive" gives true, while "GeneralActive" means that the flags came from the general
    // default and gives false.
    CommandSecurityRecord stored{local.read->flags, remote.read->flags,
                                 local.read->level == ownCommandLevel(key.mode)};
    // Flags of the level's own the dialog read, answered by another level now: another
    // administrator deleted them.
    if (key.ownLoaded && !stored.own) return {Listing::Missing, std::nullopt, QString()};
    // Set only once the level is known to be listed, so a read that ends earlier leaves the
    // previous record in place. The copy must be made before the record is moved into the answer
    // below.
    context.last = stored;
    return {Listing::Listed, std::move(stored), QString()};
}

StoredValues CommandSecurityTraits::values(const Record& record)
{
    StoredValues out = settingValues(settings, record);
    out.push_back({kOwnKey, record.own ? QStringLiteral("1") : QStringLiteral("0")});
    return out;
}

CommandSecurityRecord CommandSecurityTraits::merged(const Record& edited,
                                                    const StoredValues& values)
{
    // Starts from the edited record, so the own mark stays as edited when the values do not hold
    // it.
    Record out = edited;
    mergeSettings(settings, out, values);
    if (const QString* own = valueOf(values, kOwnKey)) out.own = *own == QLatin1String("1");
    return out;
}

// The record's own mark is not sent: whatever it says, the setter for the key's mode is called
// with both arrays.
ServerResult CommandSecurityTraits::write(Context& context, const Key& key, const Record& record)
{
    using C = qvlink::IClient;
    com::Variant local = arrayOf(record.local);
    com::Variant remote = arrayOf(record.remote);
    const com::Bstr user = toBstr(key.user), profile = toBstr(key.profile);
    ServerResult written = [&] {
        switch (key.mode) {
        case Mode::GeneralDefault:
            return recordWrite(context.client, &C::SetGenDefaultCmdSecurity, &local, &remote);
        case Mode::UserDefault:
            return recordWrite(context.client, &C::SetUserDefaultCmdSecurity, user.get(), &local,
                               &remote);
        case Mode::ProfileDefault:
            return recordWrite(context.client, &C::SetProfileDefaultCmdSecurity, profile.get(),
                               &local, &remote);
        case Mode::UserProfile: break;
        }
        return recordWrite(context.client, &C::SetUserRptProfileCmdSecurity, user.get(),
                           profile.get(), &local, &remote);
    }();
    // Once stored, the flags belong to the level itself, hence true here even if the record's mark
    // was false. A refused write leaves the context's last record unchanged.
    if (written.answered()) context.last = Record{record.local, record.remote, true};
    return written;
}

} // namespace desk
