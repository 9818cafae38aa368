/*
 * Reads a user profile into named values, checks them against the rules and writes merged values
 * back. The read leaves the fetched profile object in the context, and the write fills and updates
 * that same object, so a successful read has to come first. In between, the loaded and held values
 * can be compared to ask whether the id now belongs to someone else.
 */
#include "desk/users/RecordStoreUser.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/users/UserDialogs.h"
#include "desk/users/UserProfileRules.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

QString UserProfileTraits::what(const Key& id)
{
    return QStringLiteral("The user ") + id;
}

Held<StoredValues> UserProfileTraits::read(Context& context, const Key& id)
{
    // Cleared before the lookup, so that each failing return below leaves the write without a
    // profile, and it then answers E_POINTER.
    context.profile.reset();
    qvlink::IClient& client = context.client;
    com::Variant made;
    Listing listing = lookupListing(
        [&](std::int32_t* found) { return client.GetUserProfile(toBstr(id).get(), &made, found); });
    // If the lookup says missing but the user list still has the id, or could not tell, the answer
    // becomes Unknown, and the user is not reported as deleted.
    if (listing == Listing::Missing && userIdListing(client, id) != Listing::Missing)
        listing = Listing::Unknown;
    if (listing != Listing::Listed)
        return {listing, std::nullopt, QStringLiteral("Unable to get user profile.")};
    const auto profile = objectOf<qvlink::IUserProfile>(made);
    if (!profile)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Unable to get user profile.")};
    std::optional<StoredValues> values = storedValuesOf(*profile);
    // A profile held but not read whole is no answer: nothing is weighed or stored against it.
    if (!values)
        return {Listing::Unknown, std::nullopt, QStringLiteral("Unable to get user profile.")};
    // Kept only once its values were read whole, so the write never gets a profile that was read
    // in part.
    context.profile = profile;
    return {Listing::Listed, std::move(values), QString()};
}

std::optional<QString> UserProfileTraits::rules(const Record& record)
{
    return brokenRule(record);
}

std::optional<ui::MessageBoxRequest>
UserProfileTraits::madeAnewQuestion(const Record& loaded, const Record& held, const Key& id)
{
    // A value absent from a record counts as empty, so one absent on both sides is no change.
    const auto text = [](const Record& record, const QString& key) {
        const QString* value = valueOf(record, key);
        return value ? *value : QString();
    };
    const QString wasName = text(loaded, kUserNameValue);
    const QString name = text(held, kUserNameValue);
    QString change;
    // The name is weighed first and hides a password change: Ann turned into Bob asks about the
    // name alone, whatever the password value. With both values equal there is no question.
    if (name != wasName)
        change = QStringLiteral("its name is now \"") + name + QStringLiteral("\" (it was \"") +
                 wasName + QStringLiteral("\")");
    else if (text(held, kPasswordSetValue) != text(loaded, kPasswordSetValue))
        change = QStringLiteral("its password has been set again");
    else
        return std::nullopt;
    // The second button, No, is the default, so pressing Enter straight away does not agree to the
    // store.
    return ui::MessageBoxRequest{
        what(id) + QStringLiteral(" on the server may not be the user this dialog opened on: ") +
            change +
            QStringLiteral(" since. Another administrator may have deleted the user and added "
                           "someone else under the same id.\r\n\r\nStore the changes made "
                           "here to it?"),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
}

// The values go into the profile object first and Update sends it afterwards; the key is not
// needed, as the object already stands for the user.
ServerResult UserProfileTraits::write(Context& context, const Key&, const Record& record)
{
    // The store writes only after its read answered; the profile it read is the one stored,
    // whole, with the merged values in it.
    if (!context.profile) return ServerResult(win::E_POINTER);
    // A value that could not be set leaves the profile unsent: Update would store it without.
    if (ServerResult set = writeStoredValues(*context.profile, record); set.failed()) return set;
    return recordWrite(context.profile, &qvlink::IUserProfile::Update);
}

} // namespace desk
