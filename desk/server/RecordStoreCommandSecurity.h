#pragma once
// The command security of one level (the general default, a user's default, a report
// profile's default, a user with a report profile) as the record store compares it: each of
// the 32 flags, local and for remote access, is a value of its own, so that a command
// another administrator allowed or barred meanwhile stays so and a flag the dialog does not
// offer is stored as the server holds it; and whether the level holds flags of its own, so
// that flags read through a more general level are still stored as the level's own. Flags of
// the level's
// own that another administrator deleted meanwhile are stored again only when the user says
// so.
#include "desk/server/AccessCommandLevels.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordStore.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <optional>
#include <string_view>
#include <tuple>

namespace desk {

class clsServer;

// One level's flags as a getter answered them, and the level that holds them
// ("UserActive", or a more general one when the level has none of its own).
struct CommandLevel {
    CommandFlags flags{};
    QString level;
};
// The flags of the level `mode` names (remote: those for remote access) with the result of the
// read; nothing unless the read was answered with an array of 32 flags (nor without a logon).
struct CommandLevelRead {
    ServerResult result{win::S_OK};
    std::optional<CommandLevel> read;
};
[[nodiscard]] CommandLevelRead readCommandLevel(const clsServer& server, CommandSecurityMode mode,
                                                const QString& user, const QString& profile,
                                                bool remote);

// The level text a read answers when the level of the mode itself holds flags.
[[nodiscard]] QString ownCommandLevel(CommandSecurityMode mode);

struct CommandSecurityKey {
    CommandSecurityMode mode = CommandSecurityMode::GeneralDefault;
    QString user;
    QString profile;
    // How the dialog names the level ("CLERK / PAYROLL").
    QString shown;
    // Whether the flags the dialog loaded were the level's own: flags answered by another
    // level at the store then mean another administrator deleted them.
    bool ownLoaded = false;
};

// Whether the server still holds the user and the report profile a level belongs to, as
// their lists say; with Missing, the one it no longer holds ("The user CLERK"). The getters
// answer a level of a user or profile the server no longer holds as they answer a refused
// read, or from a more general level: only the lists tell. A level of one it no longer holds
// is not stored: it would pass to whatever is created later under the name. Unknown without a
// logon.
struct CommandLevelOwners {
    Listing listing = Listing::Listed;
    QString gone;
};
[[nodiscard]] CommandLevelOwners commandLevelOwners(const clsServer& server,
                                                    const CommandSecurityKey& key);

struct CommandSecurityRecord {
    CommandFlags local{};
    CommandFlags remote{};
    // Whether the level holds them as its own (not answered by a more general level).
    bool own = false;
};

struct CommandSecurityContext {
    qvlink::IClient& client;
    // What the server holds after the store: the record written, or the one read again when
    // it had the merged record already.
    std::optional<CommandSecurityRecord> last;
};

struct CommandSecurityTraits {
    using Record = CommandSecurityRecord;
    using Key = CommandSecurityKey;
    using Context = CommandSecurityContext;
    static constexpr std::string_view kind = "command security";
    // A level holds its flags and nothing else: one made anew is compared flag by flag as one
    // changed, each flag both changed asked about.
    static constexpr RecordHooks hooks{
        .recreatable = true, .madeAnew = MadeAnew::AsChanged, .ownLogon = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The flags, local and for remote access, each a value of its own; the offered ones by the
    // names of their checks.
    using Settings = SettingTable<Record, CommandEntry, std::tuple_size_v<CommandFlags>>;
    static constexpr Settings::Column columns[] = {
        {" (local)", &Record::local},
        {" (remote access)", &Record::remote},
    };
    static constexpr Settings settings{kCommandEntries, columns};

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& key);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    // Stores the flags as the level's own. Several levels chosen at once are written through
    // it as shown, since none of them was read.
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

} // namespace desk
