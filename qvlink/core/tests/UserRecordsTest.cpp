/*
 * Checks the user profile wire record byte by byte, then the value classes for users, security
 * groups, fields and indexes. The profile tests build a 196-byte reply by hand, decode it, wrap
 * the record in a CQuivUserProfile and read it back through the getters; the golden test also
 * encodes it again. The remaining tests need no wire data: they pin down which constructors and
 * setters trim trailing white space, how equality and ordering are decided, and whether copying
 * carries a session binding. Those rules differ from class to class, so a result for one class
 * should not be assumed for another.
 */
#include "qvlink/core/records/CQuivSecurityField.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityGroup.h"
#include "qvlink/core/records/CQuivSecurityGroupInfo.h"
#include "qvlink/core/records/CQuivSecurityIndex.h"
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/records/CQuivSupervisorGroup.h"
#include "qvlink/core/records/CQuivSupervisorGroupInfo.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/records/CQuivUserProfileInfo.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace qvlink;
using namespace qvtest;

namespace {

// Equals 229245369 in decimal, the form the constructor and SetExpDateMarker checks below use.
constexpr std::uint32_t kMarker = 0x0DAA01B9;

// The 196-byte user profile record, field by field from offset 0.
std::string profileBytes(const char* name, const char* password, std::uint32_t marker)
{
    // Text widths include padding, so each offset is the sum of the widths before it: 9 + 51 = 60
    // for the password, and 164 once the department ends. Eight 4-byte integers then bring the
    // total to 196. Changing one width shifts every later field.
    return field("JSMITH", 9)         // 0 user id
           + field(name, 51)          // 9 name
           + field(password, 9)       // 60 password
           + field("555-0100", 16)    // 69 phone
           + field("night shift", 56) // 85 comments
           + field("2", 2)            // 141 authority level
           + field("ACCOUNTING", 21)  // 143 department
           + le32(90)                 // 164 password expires
           + le32(1700000000)         // 168 password changed time
           + le32(1)                  // 172 enabled
           + le32(1)                  // 176 password requires change
           + le32(0)                  // 180 all access
           + le32(marker)             // 184 expiration-date marker
           + le32(20240101)           // 188 start date
           + le32(20241231);          // 192 end date
}

// An opaque session pointer: binding only stores it.
CQuivClient* fakeSession()
{
    // Static storage keeps the address non-null and valid for the whole run. The object behind it
    // is an int, not a CQuivClient, so code that dereferences this pointer must not be given it.
    static int anchor;
    return reinterpret_cast<CQuivClient*>(&anchor);
}

} // namespace

TEST(UserRecords, UserProfileRecordGolden)
{
    // The password is left empty because decoding drops it; a filled one could not survive the
    // round trip through decode and encode.
    const std::string reply = profileBytes("John Smith", "", kMarker);
    // A fatal assertion, since a reply of the wrong length would make the later field checks
    // meaningless.
    ASSERT_EQ(reply.size(), UserProfileRecord::Size);
    const auto rec = decodeReencode<UserProfileRecord>(reply);
    const CQuivUserProfile p(rec);
    EXPECT_EQ(p.UserID(), "JSMITH");
    EXPECT_EQ(p.Name(), "John Smith");
    EXPECT_EQ(p.Password(), "");
    EXPECT_EQ(p.Phone(), "555-0100");
    EXPECT_EQ(p.Comments(), "night shift");
    EXPECT_EQ(p.AuthLevel(), "2");
    EXPECT_EQ(p.Department(), "ACCOUNTING");
    EXPECT_EQ(p.PasswordExpires(), 90);
    EXPECT_EQ(p.PasswordChangedTime(), 1700000000);
    EXPECT_EQ(p.Enabled(), 1);
    EXPECT_EQ(p.PasswordRequiresChange(), 1);
    EXPECT_EQ(p.AllAccess(), 0);
    EXPECT_EQ(p.GetExpDateMarker(), CQuivUserProfile::ExpDateMarkerValue);
    EXPECT_TRUE(p.ExpirationDatePresent());
    EXPECT_EQ(p.startDate(), 20240101);
    EXPECT_EQ(p.endDate(), 20241231);
    // Building from a record does not count as setting a password, so the flag starts at 0.
    EXPECT_EQ(p.PasswordChanged(), 0);

    // Stored with a new password: the record carries it at offset 60.
    CQuivUserProfile changed(p);
    // The setter raises the changed flag, and GetUserProfileDef then copies the new text into the
    // record. The comparison below covers the full 196 bytes, so it also shows that no other field
    // moved.
    changed.Password("S3CRET");
    EXPECT_EQ(changed.PasswordChanged(), 1);
    UserProfileRecord out;
    changed.GetUserProfileDef(out);
    EXPECT_BYTES_EQ(profileBytes("John Smith", "S3CRET", kMarker), encoded(out));

    expectEveryTruncationFails<UserProfileRecord>(reply);
}

TEST(UserRecords, ReplyPasswordIsNeverReadNorRunIntoTheName)
{
    // A name that fills its 51 bytes without a terminator stops at its field's end.
    const std::string fullName(51, 'N');
    // The 51 N's run right up to offset 60, where S3CRET begins. A decoder that searched for a
    // terminator past the field's width would return a name ending in the password.
    const std::string bytes = profileBytes(fullName.c_str(), "S3CRET", kMarker);
    WireReader r(bytes);
    UserProfileRecord rec;
    ASSERT_TRUE(rec.decode(r));
    EXPECT_EQ(rec.name, fullName);
    EXPECT_EQ(rec.password, "");
    EXPECT_EQ(CQuivUserProfile(rec).Password(), "");
}

TEST(UserRecords, DatesCountOnlyWithTheMarker)
{
    // Besides the right value, this tries zero, an off-by-one value and the marker with its four
    // bytes reversed, so neither a non-zero test nor a byte-order mix-up would pass.
    for (const std::uint32_t marker : {kMarker, 0u, kMarker + 1, 0xB901AA0Du}) {
        const std::string bytes = profileBytes("X", "", marker);
        WireReader r(bytes);
        UserProfileRecord rec;
        ASSERT_TRUE(rec.decode(r));
        const CQuivUserProfile p(rec);
        const bool present = marker == kMarker;
        EXPECT_EQ(p.ExpirationDatePresent(), present) << marker;
        // The record holds 20240101 in every round; without the exact marker the profile reports 0
        // instead.
        EXPECT_EQ(p.startDate(), present ? 20240101 : 0) << marker;
        EXPECT_EQ(p.endDate(), present ? 20241231 : 0) << marker;
    }

    // This constructor trims its text, so "U " becomes "U", unlike the setters, which keep
    // trailing blanks.
    const CQuivUserProfile built("U ", "N ", "P ", "C ", "3 ", "D ", 0, 0, 1, 0, 0, 229245369,
                                 20250101, 20251231);
    EXPECT_EQ(built.UserID(), "U");
    EXPECT_EQ(built.Department(), "D");
    EXPECT_EQ(built.startDate(), 20250101);
    // A wrong marker is itself kept and reads back as 1, but the dates passed with it read as 0.
    const CQuivUserProfile noMarker("U", "N", "P", "C", "3", "D", 0, 0, 1, 0, 0, 1, 20250101,
                                    20251231);
    EXPECT_EQ(noMarker.startDate(), 0);
    EXPECT_EQ(noMarker.endDate(), 0);
    EXPECT_EQ(noMarker.GetExpDateMarker(), 1);

    // A default profile is enabled yet has no expiration date until SetExpDateMarker is called.
    CQuivUserProfile fresh;
    EXPECT_EQ(fresh.Enabled(), 1);
    EXPECT_FALSE(fresh.ExpirationDatePresent());
    fresh.SetExpDateMarker();
    EXPECT_EQ(fresh.GetExpDateMarker(), 229245369);
    EXPECT_TRUE(fresh.ExpirationDatePresent());
}

TEST(UserRecords, AssignmentCopiesPasswordFlagDatesAndMarker)
{
    CQuivUserProfile a;
    a.UserID("A");
    a.Password("pw");
    // The marker must be set and copied for the date checks on b to hold, because dates without it
    // read as 0.
    a.SetExpDateMarker();
    a.startDate(20240101);
    a.endDate(20240630);
    CQuivUserProfile b;
    b = a;
    EXPECT_EQ(b.PasswordChanged(), 1);
    EXPECT_EQ(b.Password(), "pw");
    EXPECT_TRUE(b.ExpirationDatePresent());
    EXPECT_EQ(b.startDate(), 20240101);
    EXPECT_EQ(b.endDate(), 20240630);
    EXPECT_TRUE(a == b);
    b.UserID("B");
    EXPECT_FALSE(a == b);
    // Setters store the text as given.
    b.Name("Name  ");
    EXPECT_EQ(b.Name(), "Name  ");
}

TEST(UserRecords, RandomBuffersDecodeSafely)
{
    fuzzDecode<UserProfileRecord>(profileBytes("John", "", kMarker), 21, 3000,
                                  [](const UserProfileRecord& rec) {
                                      // Whatever random bytes sat in the password field, they must
                                      // not reach a record that is sent back: decoding leaves the
                                      // password empty and the profile passes on that empty value.
                                      UserProfileRecord back;
                                      CQuivUserProfile(rec).GetUserProfileDef(back);
                                      EXPECT_EQ(back.password, "");
                                  });
}

TEST(UserValues, UserIdNamesCompareByUserId)
{
    CQuivUserIDName a("JSMITH", "John");
    const CQuivUserIDName b("JSMITH", "Someone else");
    EXPECT_TRUE(a == b);
    // The setter does not trim, and equality compares the text exactly, so one trailing blank is
    // enough to make the two ids differ.
    a.UserID("JSMITH ");
    EXPECT_EQ(a.UserID(), "JSMITH "); // stored as given
    EXPECT_FALSE(a == b);
}

TEST(SecurityValues, SettersTrimAndDefaultsHold)
{
    // The constructor trims the name but keeps the description's blanks, while the description
    // setter trims, tabs included.
    CQuivSecurityField f("REGION  ", "Sales region  ");
    EXPECT_EQ(f.Name(), "REGION");
    EXPECT_EQ(f.Description(), "Sales region  ");
    f.Description("Region\t");
    EXPECT_EQ(f.Description(), "Region");

    CQuivSecurityFieldValue v("REGION ", "NORTH ");
    EXPECT_EQ(v.Name(), "REGION");
    EXPECT_EQ(v.Value(), "NORTH");
    v.Value("SOUTH  ");
    EXPECT_EQ(v.Value(), "SOUTH");

    CQuivSecurityIndexCriteria c;
    EXPECT_EQ(c.IndexField(), -1);
    EXPECT_EQ(c.Order(), 0);
    EXPECT_EQ(c.CompareOp(), 0);
    EXPECT_EQ(c.BooleanOp(), 0);
    c.SecurityField("REGION  ");
    EXPECT_EQ(c.SecurityField(), "REGION");
    // A null pointer leaves the earlier text in place when given to the setter, but gives an empty
    // string when given to the constructor.
    c.SecurityField(nullptr);
    EXPECT_EQ(c.SecurityField(), "REGION");
    EXPECT_EQ(CQuivSecurityIndexCriteria(1, 1, nullptr, 3, 2).SecurityField(), "");

    const CQuivSecurityIndex idx("JSMITH ", "PAYROLL ", 2, "EMPLOYEE ");
    EXPECT_EQ(idx.Owner(), "JSMITH");
    EXPECT_EQ(idx.ReportName(), "PAYROLL");
    EXPECT_EQ(idx.IndexName(), "EMPLOYEE");
    // An index number of -1 means none has been set, since 0 could be taken for a real position.
    EXPECT_EQ(CQuivSecurityIndex().IndexNumber(), -1);

    CQuivSecurityIndexInfo info("JSMITH", "PAYROLL", 2, "EMPLOYEE");
    info.ReportName("BILLING  ");
    EXPECT_EQ(info.ReportName(), "BILLING");
    EXPECT_EQ(info.IndexName(), "EMPLOYEE");

    const CQuivSecurityGroupInfo sg("CLERKS", "Front office");
    const CQuivSupervisorGroupInfo vg("LEADS", "Team leads");
    EXPECT_EQ(sg.Name(), "CLERKS");
    EXPECT_EQ(vg.Description(), "Team leads");
}

TEST(SecurityValues, CriteriaSortByOrder)
{
    // The last number is the sort key: 3, 1, 2 for A, B, C gives B, C, A. The other number columns
    // would give a different sequence, so sorting on the wrong member is caught.
    std::vector<CQuivSecurityIndexCriteria> list = {
        {4, 1, "A", 1, 3}, {5, 2, "B", 3, 1}, {6, 3, "C", 2, 2}};
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list[0].SecurityField(), "B");
    EXPECT_EQ(list[1].SecurityField(), "C");
    EXPECT_EQ(list[2].SecurityField(), "A");
}

TEST(SecurityValues, SessionBindingAndCopies)
{
    CQuivSecurityGroup g("CLERKS ", "Front office ");
    EXPECT_EQ(g.Name(), "CLERKS");
    EXPECT_FALSE(g.Initialized());
    // A null session is refused with -1 and leaves the group unbound; a later call with a real
    // pointer still succeeds with 0.
    EXPECT_EQ(g.Initialize(nullptr), -1);
    EXPECT_FALSE(g.Initialized());
    EXPECT_EQ(g.Initialize(fakeSession()), 0);
    EXPECT_TRUE(g.Initialized());
    const CQuivSecurityGroup copy(g);
    EXPECT_TRUE(copy.Initialized());
    EXPECT_EQ(copy.Description(), "Front office ");

    CQuivSupervisorGroup s;
    // Here both setters trim, whereas the CQuivSecurityGroup constructor above keeps the
    // description's trailing blank.
    s.Name("LEADS  ");
    s.Description("Team leads  ");
    EXPECT_EQ(s.Name(), "LEADS");
    EXPECT_EQ(s.Description(), "Team leads");

    CQuivUserProfileInfo a("JSMITH  ");
    EXPECT_EQ(a.UserID(), "JSMITH");
    EXPECT_FALSE(a.Initialized());
    a.Initialize(fakeSession());
    const CQuivUserProfileInfo copied(a); // copy takes the binding too
    EXPECT_TRUE(copied.Initialized());
    CQuivUserProfileInfo b("OTHER");
    b = a; // assignment takes the user id alone
    EXPECT_EQ(b.UserID(), "JSMITH");
    EXPECT_FALSE(b.Initialized());
    // Equality ignores the binding: a is bound and b is not, yet they compare equal on the user
    // id.
    EXPECT_TRUE(a == b);

    CQuivSecurityIndex idx;
    EXPECT_EQ(idx.Initialize(fakeSession()), 0);
    CQuivSecurityIndex other;
    // Assignment carries the binding for this class, the opposite of CQuivUserProfileInfo just
    // above.
    other = idx;
    EXPECT_TRUE(other.Initialized());
}
