#pragma once
// A user profile as the record store compares it: value by value, by the captions of the
// update dialog's controls, so that a disable or a forced password change another
// administrator stored meanwhile survives; and the dialog's own rules on the merged profile
// (a department administrator has a department, a system administrator none, a validity
// period belongs to an enabled user), which a merge of two changes each allowed alone can
// break.
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "desk/server/UserStoredValues.h"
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

// The members of a profile the store reads and writes as they are, one a field.
enum class UserProfileMember {
    Department,
    Name,
    Phone,
    Comments,
    AuthorityLevel,
    PasswordRequiresChange,
    PasswordExpires,
    AllAccess,
    Enabled,
    EndDate,
    PasswordChangedTime,
};
// A member as the store compares it (a number as its decimal text); nothing when the profile
// did not answer. Defined beside the kind, for each member of the table below.
template <UserProfileMember M>
[[nodiscard]] FieldValue readUserMember(qvlink::IUserProfile& profile);
// Puts a member; a number the member cannot hold whole is refused, never cut.
template <UserProfileMember M>
[[nodiscard]] ServerResult writeUserMember(qvlink::IUserProfile& profile, const QString& value);

// The start of the validity period, which the profile stores behind its marker.
[[nodiscard]] std::optional<QString> readStart(qvlink::IUserProfile& profile);
[[nodiscard]] ServerResult writeStart(qvlink::IUserProfile& profile, const QString& day);

struct UserProfileTraits {
    using Record = StoredValues;
    using Key = QString; // the user id
    using Context = UserProfileContext;
    static constexpr std::string_view kind = "user profile";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The server keeps no serial of a user: a new person under a reused id is recognised by the
    // name, which says who the user is, and by when the password was last set, which a new
    // user's first password sets anew.
    static constexpr RecordField<qvlink::IUserProfile> fields[] = {
        {userfield::Department,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::Department>,
         &writeUserMember<UserProfileMember::Department>},
        {userfield::Name, FieldMerge::ValueByValue, true, &widths::UserName, "edtUserName",
         &readUserMember<UserProfileMember::Name>, &writeUserMember<UserProfileMember::Name>},
        {userfield::Phone, FieldMerge::ValueByValue, false, &widths::PhoneNumber, "edtPhoneNumber",
         &readUserMember<UserProfileMember::Phone>, &writeUserMember<UserProfileMember::Phone>},
        {userfield::Comment, FieldMerge::ValueByValue, false, &widths::UserComment, "edtComment",
         &readUserMember<UserProfileMember::Comments>,
         &writeUserMember<UserProfileMember::Comments>},
        {userfield::Level,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::AuthorityLevel>,
         &writeUserMember<UserProfileMember::AuthorityLevel>},
        {userfield::ChangeAtNextLogon,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::PasswordRequiresChange>,
         &writeUserMember<UserProfileMember::PasswordRequiresChange>},
        {userfield::NeverExpires,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::PasswordExpires>,
         &writeUserMember<UserProfileMember::PasswordExpires>},
        {userfield::AllAccess,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::AllAccess>,
         &writeUserMember<UserProfileMember::AllAccess>},
        {userfield::Enabled,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::Enabled>,
         &writeUserMember<UserProfileMember::Enabled>},
        {userfield::Start, FieldMerge::ValueByValue, false, nullptr, {}, &readStart, &writeStart},
        {userfield::End,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readUserMember<UserProfileMember::EndDate>,
         &writeUserMember<UserProfileMember::EndDate>},
        {userfield::PasswordSet,
         FieldMerge::ServerSet,
         true,
         nullptr,
         {},
         &readUserMember<UserProfileMember::PasswordChangedTime>,
         nullptr},
    };

    [[nodiscard]] static QString what(const Key& id);
    // A lookup refused or dropped reads like one of a deleted user: taken for that only when
    // the user list says so too.
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& id);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // A user id is given again once its user is deleted: a profile whose name or password
    // time differs from the one loaded may be another person's, whom this dialog's levels and
    // rights must not reach unasked.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& id);
    // Into the profile the read fetched.
    [[nodiscard]] static ServerResult write(Context& context, const Key& id, const Record& record);
};

} // namespace desk
