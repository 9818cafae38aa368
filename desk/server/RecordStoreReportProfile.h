#pragma once
// A report profile's definition as the report window saves it: weighed setting by setting,
// the report identifiers and the index definitions each as one value (ReportProfileValues),
// so that what another administrator stored meanwhile survives or the user is asked. The
// index definitions are the one part not copied between profile objects: a store whose
// merge keeps the other's goes through the object the re-read handed out, with the rest
// written into it, and the window works on that object from then on.
#include "desk/server/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct IReportProfile;
} // namespace qvlink

namespace desk {

// The archive settings' rule, which every save checks: a profile that is not for report
// separation only names its archive group. The refusal's text, or nothing.
[[nodiscard]] std::optional<QString> archiveRuleBroken(const QString& separationOnly,
                                                       const QString& archiveGroup);

struct ReportProfileStore {
    // The logon's connection; none for a window whose server is not logged on, which has
    // nothing to read again and stores through its own profile object.
    qvlink::IClient* client;
    // The window's profile, with its changes.
    com::ComPtr<qvlink::IReportProfile> mine;
    // The server's profile as the last re-read handed it out; none when it holds none.
    com::ComPtr<qvlink::IReportProfile> held;
    // The object the write went through.
    com::ComPtr<qvlink::IReportProfile> stored;
};

struct ReportProfileTraits {
    using Record = StoredValues;
    using Key = QString; // the profile's name
    using Context = ReportProfileStore;
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return context.client; }
    static constexpr std::string_view kind = "report profile definition";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed, .ownLogon = true};

    [[nodiscard]] static QString what(const Key& name);
    // The lookup answers alike for a profile that is not there and one it could not read: the
    // server's list of profiles says which.
    [[nodiscard]] static Held<Record> read(Context& context, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    // The archive settings' rule.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The server keeps nothing that tells a profile made anew under the name: one whose
    // description, archive group, identifiers and index definitions are all other than loaded
    // is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    // Update through the object that holds the kept index definitions, or Add of the
    // window's profile where the server holds none.
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

} // namespace desk
