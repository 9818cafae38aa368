/*
 * Moves a user profile between its wire record and the object that the administrator edits. Decode
 * and encode share tables of offset, width and member, so both directions keep to one layout; the
 * password table is used by encode alone. A profile made from a record passes through the long
 * constructor, which trims the texts and settles whether the dates count.
 */
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using U = UserProfileRecord;
// The name is read from its own field only: a name that fills its field without a
// terminator must not run on into the password behind it.
constexpr FieldAt<U, std::string> kTexts[] = {
    {0, widths::UserId.width, &U::userId},
    {9, widths::UserName.width, &U::name},
    {69, widths::PhoneNumber.width, &U::phone},
    {85, widths::UserComment.width, &U::comments},
    {141, widths::AuthorityLevel.width, &U::authLevel},
    {143, widths::Department.width, &U::department},
};
// Kept out of kTexts because decode walks that whole table. The field starts at 60, between the
// name at 9 and the phone number at 69.
constexpr FieldAt<U, std::string> kPassword[] = {{60, widths::Password.width, &U::password}};
// Eight numbers of four bytes follow the texts; the last starts at 192 and ends at 196, the record
// size.
constexpr FieldAt<U, std::int32_t> kNumbers[] = {
    {164, 4, &U::passwordExpires}, {168, 4, &U::passwordChangedTime},
    {172, 4, &U::enabled},         {176, 4, &U::passwordRequiresChange},
    {180, 4, &U::allAccess},       {184, 4, &U::expDateMarker},
    {188, 4, &U::startDate},       {192, 4, &U::endDate},
};
} // namespace

bool UserProfileRecord::decode(WireReader& r, std::size_t at)
{
    // Room for the whole record is checked before any field is read, so a record that does not fit
    // leaves the members as they were.
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    // A record object may be decoded into more than once; this drops a password left from earlier
    // use.
    password.clear();
    return r.ok();
}

void UserProfileRecord::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kPassword);
    writeFields(w, at, *this, kNumbers);
}

CQuivUserProfile::CQuivUserProfile(std::string_view userId, std::string_view name,
                                   std::string_view phone, std::string_view comments,
                                   std::string_view authLevel, std::string_view department,
                                   std::int32_t passwordRequiresChange,
                                   std::int32_t passwordExpires, std::int32_t enabled,
                                   std::int32_t passwordChangedTime, std::int32_t allAccess,
                                   std::int32_t expDateMarker, std::int32_t startDate,
                                   std::int32_t endDate)
{
    m_.userId = trimRight(userId);
    m_.name = trimRight(name);
    m_.phone = trimRight(phone);
    m_.comments = trimRight(comments);
    m_.authLevel = trimRight(authLevel);
    m_.department = trimRight(department);
    m_.passwordExpires = passwordExpires;
    m_.passwordRequiresChange = passwordRequiresChange;
    m_.enabled = enabled;
    m_.passwordChangedTime = passwordChangedTime;
    m_.allAccess = allAccess;
    m_.expDateMarker = expDateMarker;
    // The test reads m_.expDateMarker, so the marker must be stored first. With any other marker,
    // 0 for example, the dates passed in are ignored and both stay 0.
    if (ExpirationDatePresent()) {
        m_.startDate = startDate;
        m_.endDate = endDate;
    }
}

// The record's password is not handed on, so the new profile has an empty one and its changed flag
// is 0.
CQuivUserProfile::CQuivUserProfile(const UserProfileRecord& record)
    : CQuivUserProfile(record.userId, record.name, record.phone, record.comments, record.authLevel,
                       record.department, record.passwordRequiresChange, record.passwordExpires,
                       record.enabled, record.passwordChangedTime, record.allAccess,
                       record.expDateMarker, record.startDate, record.endDate)
{
}

void CQuivUserProfile::Password(std::string_view v)
{
    m_.password = v;
    // Set even when the new text is empty or equals the old one; no setter puts it back to 0.
    passwordChanged_ = 1;
}

} // namespace qvlink
