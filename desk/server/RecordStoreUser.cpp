/*
 * Reads, checks and writes a user profile for the record store as caption and text values. A
 * successful read leaves the fetched profile in the context; write puts the merged record into
 * that same object and sends it with Update, so it depends on the read before it. Single members
 * go through a table indexed by UserProfileMember, while the start date has its own pair of
 * functions. Where the profile on the server may be another person's, madeAnewQuestion words the
 * question to the user.
 */
#include "desk/server/RecordStoreUser.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using Profile = qvlink::IUserProfile;

// Each member's read and put, in the order of UserProfileMember.
constexpr RecordField<Profile> kUserMembers[] = {
    textField<Profile, &Profile::get_Department, &Profile::put_Department>({}),
    textField<Profile, &Profile::get_Name, &Profile::put_Name>({}),
    textField<Profile, &Profile::get_Phone, &Profile::put_Phone>({}),
    textField<Profile, &Profile::get_Comments, &Profile::put_Comments>({}),
    textField<Profile, &Profile::get_AuthorityLevel, &Profile::put_AuthorityLevel>({}),
    numberField<Profile, &Profile::get_PasswordRequiresChange,
                &Profile::put_PasswordRequiresChange>({}),
    numberField<Profile, &Profile::get_PasswordExpires, &Profile::put_PasswordExpires>({}),
    numberField<Profile, &Profile::get_AllAccess, &Profile::put_AllAccess>({}),
    numberField<Profile, &Profile::get_Enabled, &Profile::put_Enabled>({}),
    numberField<Profile, &Profile::get_EndDate, &Profile::put_EndDate>({}),
    numberField<Profile, &Profile::get_PasswordChangedTime>({}),
};

// The enum value is the index, with nothing to check that the two agree: Phone is 2 and so takes
// the third entry. A member added to the enum must be added at the same place in the table, or
// those after it read and write their neighbours.
constexpr const RecordField<Profile>& userMember(UserProfileMember member)
{
    return kUserMembers[static_cast<std::size_t>(member)];
}

} // namespace

// With the member as a template argument, each one has a plain function whose address fits the
// kind's field table. The header only declares the template, so a member newly used there also
// needs its instantiation below.
template <UserProfileMember M> FieldValue readUserMember(Profile& profile)
{
    return userMember(M).read(profile);
}

template <UserProfileMember M> ServerResult writeUserMember(Profile& profile, const QString& value)
{
    return userMember(M).write(profile, value);
}

// The members of the kind's field table.
template FieldValue readUserMember<UserProfileMember::Department>(Profile&);
template FieldValue readUserMember<UserProfileMember::Name>(Profile&);
template FieldValue readUserMember<UserProfileMember::Phone>(Profile&);
template FieldValue readUserMember<UserProfileMember::Comments>(Profile&);
template FieldValue readUserMember<UserProfileMember::AuthorityLevel>(Profile&);
template FieldValue readUserMember<UserProfileMember::PasswordRequiresChange>(Profile&);
template FieldValue readUserMember<UserProfileMember::PasswordExpires>(Profile&);
template FieldValue readUserMember<UserProfileMember::AllAccess>(Profile&);
template FieldValue readUserMember<UserProfileMember::Enabled>(Profile&);
template FieldValue readUserMember<UserProfileMember::EndDate>(Profile&);
template FieldValue readUserMember<UserProfileMember::PasswordChangedTime>(Profile&);
// PasswordChangedTime has no write here: its entry above names no put, and the kind's table holds
// a null pointer in that place.
template ServerResult writeUserMember<UserProfileMember::Department>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::Name>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::Phone>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::Comments>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::AuthorityLevel>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::PasswordRequiresChange>(Profile&,
                                                                                 const QString&);
template ServerResult writeUserMember<UserProfileMember::PasswordExpires>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::AllAccess>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::Enabled>(Profile&, const QString&);
template ServerResult writeUserMember<UserProfileMember::EndDate>(Profile&, const QString&);

std::optional<QString> readStart(qvlink::IUserProfile& profile)
{
    auto day = serverRead(profile, &qvlink::IUserProfile::get_StartDate);
    // An unanswered read gives nothing, which keeps it apart from a start of 0.
    if (!day.answered()) return std::nullopt;
    return QString::number(day.value());
}

ServerResult writeStart(qvlink::IUserProfile& profile, const QString& day)
{
    // Text that is no number reads as 0 and is handled as a start of 0.
    const std::int32_t number = day.toInt();
    FirstFailure puts;
    // The marker is set only for a start other than 0, and before the date itself. The date is put
    // even when the marker call failed; both outcomes are gathered in puts.
    if (number != 0) puts.add(serverInvoke(profile, &qvlink::IUserProfile::SetExpDateMarker));
    puts.add(serverInvoke(profile, &qvlink::IUserProfile::put_StartDate, number));
    return puts.take();
}

QString UserProfileTraits::what(const Key& id)
{
    return QStringLiteral("The user ") + id;
}

ServerRecord<StoredValues> UserProfileTraits::read(Context& context, const Key& id)
{
    // Drops the profile of an earlier read, so that if this one fails, write finds none and stops
    // with E_POINTER instead of storing an outdated object.
    context.profile.reset();
    qvlink::IClient& client = context.client;
    com::Variant made;
    Listing listing = lookupListing(
        [&](std::int32_t* found) { return client.GetUserProfile(toBstr(id).get(), &made, found); });
    // A lookup that says Missing is checked against the user list. Unless the list also says
    // Missing, the answer becomes Unknown, so a user is not reported as deleted on the lookup's
    // word alone.
    if (listing == Listing::Missing && userIdListing(client, id) != Listing::Missing)
        listing = Listing::Unknown;
    if (listing != Listing::Listed)
        return {listing, std::nullopt, QStringLiteral("Unable to get user profile.")};
    const auto profile = objectOf<qvlink::IUserProfile>(made);
    if (!profile)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Unable to get user profile.")};
    std::optional<StoredValues> values = readFields<qvlink::IUserProfile>(*profile, fields);
    // A profile fetched but not read whole is no answer: nothing is compared or stored against it.
    if (!values)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Unable to get user profile.")};
    // Kept only now that every field was read, which is what lets write rely on any profile it
    // finds here.
    context.profile = profile;
    return {Listing::Listed, std::move(values), QString()};
}

std::optional<QString> UserProfileTraits::rules(const Record& record)
{
    return brokenRule(record);
}

std::optional<ui::MessageBoxRequest>
UserProfileTraits::madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& id)
{
    // Only the name and the time the password was set are marked in the field table as telling one
    // user from another. When neither differs there is nothing to ask.
    const QStringList changed = identityChanges<qvlink::IUserProfile>(fields, loaded, onServer);
    if (changed.isEmpty()) return std::nullopt;
    const auto text = [](const Record& record, std::string_view field) {
        const QString* value = valueOf(record, captionOf(field));
        // A value the record lacks is shown as empty text.
        return value ? *value : QString();
    };
    const QString wasName = text(loaded, userfield::Name);
    const QString name = text(onServer, userfield::Name);
    // A changed name is told first, as in: its name is now "Auditor" (it was "Clerk"). The
    // password is mentioned only when the name is the same, so when both changed the user reads of
    // the name alone.
    const QString change = changed.contains(captionOf(userfield::Name))
                               ? QStringLiteral("its name is now \"") + name +
                                     QStringLiteral("\" (it was \"") + wasName +
                                     QStringLiteral("\")")
                               : QStringLiteral("its password has been set again");
    // The second button, No, is the default, so pressing Enter does not agree to storing into what
    // may be another person's profile.
    return ui::MessageBoxRequest{
        what(id) + QStringLiteral(" on the server may not be the user this dialog opened on: ") +
            change +
            QStringLiteral(" since. Another administrator may have deleted the user and added "
                           "someone else under the same id.\r\n\r\nStore the changes made "
                           "here to it?"),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
}

// The id goes unused: which user is stored follows from the profile object that read left in the
// context.
ServerResult UserProfileTraits::write(Context& context, const Key&, const Record& record)
{
    // The store writes only after its read answered; the profile it read is the one stored,
    // whole, with the merged values in it.
    if (!context.profile) return ServerResult(win::E_POINTER);
    // A value that could not be set leaves the profile unsent: Update would store it without.
    if (ServerResult set = writeFields<qvlink::IUserProfile>(*context.profile, fields, record);
        set.failed())
        return set;
    return recordWrite(context.profile, &qvlink::IUserProfile::Update);
}

} // namespace desk
