#pragma once
// A user profile as the record store weighs it: value by value, by the captions of the
// update dialog's controls, so that a disable or a forced password change another
// administrator stored meanwhile survives; and the dialog's own rules on the merged profile
// (a department administrator has a department, a system administrator none, a validity
// period belongs to an enabled user), which a merge of two changes each allowed alone can
// break.
#include "desk/common/RecordStore.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qvlink {
struct IClient;
struct IUserProfile;
} // namespace qvlink

namespace desk {

// The client, and the profile object the store's read fetched: the write puts into that one,
// so that storing asks the server for no second profile between the read and the update.
struct UserProfileContext {
    qvlink::IClient& client;
    com::ComPtr<qvlink::IUserProfile> profile;
};

struct UserProfileTraits {
    using Record = StoredValues;
    using Key = QString; // the user id
    using Context = UserProfileContext;
    static constexpr std::string_view kind = "user profile";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed, .ownLogon = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    [[nodiscard]] static QString what(const Key& id);
    // A lookup refused or dropped reads like one of a deleted user: taken for that only when
    // the user list says so too.
    [[nodiscard]] static Held<Record> read(Context& context, const Key& id);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // A user id is given again once its user is deleted: a profile whose name or password
    // time differs from the one loaded may be another person's, whom this dialog's levels and
    // rights must not reach unasked.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& id);
    // Into the profile the read fetched.
    [[nodiscard]] static ServerResult write(Context& context, const Key& id, const Record& record);
};

} // namespace desk
