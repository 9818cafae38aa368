#pragma once
// A user profile as the record store weighs it: value by value, by the captions of the
// update dialog's controls, so that a disable or a forced password change another
// administrator stored meanwhile survives; and the dialog's own rules on the merged profile
// (a department administrator has a department, a system administrator none, a validity
// period belongs to an enabled user), which a merge of two changes each allowed alone can
// break.
#include "desk/common/RecordFields.h"
#include "desk/common/RecordStore.h"
#include "desk/server/UserStoredValues.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The client, and the profile object the store's read fetched: the write puts into that one,
// so that storing asks the server for no second profile between the read and the update.
struct UserProfileContext {
    qvlink::IClient& client;
    com::ComPtr<qvlink::IUserProfile> profile;
};

// The start of the validity period, which the profile stores behind its marker.
[[nodiscard]] std::optional<QString> readStart(qvlink::IUserProfile& profile);
[[nodiscard]] ServerResult writeStart(qvlink::IUserProfile& profile, const QString& day);

struct UserProfileTraits {
    using Record = StoredValues;
    using Key = QString; // the user id
    using Context = UserProfileContext;
    static constexpr std::string_view kind = "user profile";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Weighed, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The server keeps no serial of a user: a new person under a reused id is told by the
    // name, which says who the user is, and by when the password was last set, which a new
    // user's first password sets anew.
    static constexpr RecordField<qvlink::IUserProfile> fields[] = {
        textField<qvlink::IUserProfile, &qvlink::IUserProfile::get_Department,
                  &qvlink::IUserProfile::put_Department>(userfield::Department),
        textField<qvlink::IUserProfile, &qvlink::IUserProfile::get_Name,
                  &qvlink::IUserProfile::put_Name>(userfield::Name, &rooms::UserName, "edtUserName",
                                                   true),
        textField<qvlink::IUserProfile, &qvlink::IUserProfile::get_Phone,
                  &qvlink::IUserProfile::put_Phone>(userfield::Phone, &rooms::PhoneNumber,
                                                    "edtPhoneNumber"),
        textField<qvlink::IUserProfile, &qvlink::IUserProfile::get_Comments,
                  &qvlink::IUserProfile::put_Comments>(userfield::Comment, &rooms::UserComment,
                                                       "edtComment"),
        textField<qvlink::IUserProfile, &qvlink::IUserProfile::get_AuthorityLevel,
                  &qvlink::IUserProfile::put_AuthorityLevel>(userfield::Level),
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_PasswordRequiresChange,
                    &qvlink::IUserProfile::put_PasswordRequiresChange>(
            userfield::ChangeAtNextLogon),
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_PasswordExpires,
                    &qvlink::IUserProfile::put_PasswordExpires>(userfield::NeverExpires),
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_AllAccess,
                    &qvlink::IUserProfile::put_AllAccess>(userfield::AllAccess),
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_Enabled,
                    &qvlink::IUserProfile::put_Enabled>(userfield::Enabled),
        {userfield::Start, FieldMerge::Weighed, false, nullptr, {}, &readStart, &writeStart},
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_EndDate,
                    &qvlink::IUserProfile::put_EndDate>(userfield::End),
        numberField<qvlink::IUserProfile, &qvlink::IUserProfile::get_PasswordChangedTime>(
            userfield::PasswordSet, true),
    };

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
