// Every text field of every record and payload filled to its width and past it, one table
// per family. Records cut a text too long for its field; payloads refuse a name or key
// that does not fit (a cut one could name another object) and cut free texts.
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivIndexPage.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivReportIdentifier.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/report/ReportRequests.h"
#include "qvlink/core/session/AdministrationRequests.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/session/CommandSecurityRequests.h"
#include "qvlink/core/session/LogonRequests.h"
#include "qvlink/core/session/SecurityRequests.h"

#include "qvlink/core/tests/FieldWidths.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qvlink;
using namespace qvtest;

namespace {

constexpr Fit Cut = Fit::Cut;
constexpr Fit Refused = Fit::Refused;
constexpr Fit Chars = Fit::Chars;

// An ASSERT in expectTextWidths leaves only that call, so one failing layout does not keep the
// rest of the family from being checked.
void expectEach(const std::vector<TextLayout>& family)
{
    for (const TextLayout& layout : family)
        expectTextWidths(layout);
}

// Serves records whose encode takes an offset. The result always holds a value, and is optional
// only to match the type of TextLayout::write, where an empty one means refused.
std::optional<std::string> encodedAt(std::size_t at, const auto& record)
{
    WireWriter w;
    record.encode(w, at);
    return w.take();
}

// The bytes of a report connection's packet, or nothing when it was refused.
std::optional<std::string> packetBytes(const std::optional<IPC_RQ_PACKET>& packet)
{
    // A missing packet and a packet without bytes both count as a refusal, so a Refused slot
    // passes whichever of the two stages turns the text down.
    if (!packet) return std::nullopt;
    const auto bytes = packet->Bytes();
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

} // namespace

// No slot here names a fit, so each takes the default Cut. The records also read themselves back
// through recordLayout, which brings in the check without terminators.
TEST(FieldWidths, CatalogueRecords)
{
    using V = REPORT_VERSION_STR;
    using P = ReportProfileRecord;
    using X = ExpTempListRecord;
    // Offsets and widths can be checked against each other: in the report version the archive
    // label takes 16 to 27, the next field starts at 28, and 28 + 11 gives 39 for the one after.
    // Where the sum falls short of the next offset, as with the profile's 8 bytes before the
    // extension at 12, the bytes between are no listed text, yet they are still compared with the
    // base.
    expectEach({
        recordLayout<INDEXVALUE_STR>("index value", {{{"value", {0}, 51}, &INDEXVALUE_STR::value}}),
        recordLayout<V>("report version",
                        {
                            {{"profile", {0}, 8}, &V::profile},
                            {{"extension", {12}, 4}, &V::extension},
                            {{"archive label", {16}, 12}, &V::archiveLabel},
                            {{"catalogued on", {28}, 11}, &V::dateOfCtlg},
                            {{"catalogued at", {39}, 14}, &V::timeOfCtlg},
                            {{"report date", {57}, 11}, &V::reportDate},
                            {{"report time", {68}, 16}, &V::reportTime},
                        }),
        recordLayout<ReportGroupRecord>("report group",
                                        {{{"name", {0}, 9}, &ReportGroupRecord::name}}),
        recordLayout<P>("report profile",
                        {
                            {{"name", {0}, 8}, &P::name},
                            {{"description", {8}, 31}, &P::description},
                        }),
        recordLayout<SearchCriterionRecord>("search criterion",
                                            {{{"value", {2}, 51}, &SearchCriterionRecord::value}}),
        recordLayout<rp_USER_INDEX2>("index page",
                                     {{{"index value", {3}, 51}, &rp_USER_INDEX2::indexValue}}),
        recordLayout<X>("template list entry",
                        {
                            {{"profile", {0}, 8}, &X::pcRptName},
                            {{"template", {12}, 31}, &X::templateName},
                            {{"owner", {43}, 9}, &X::owner},
                        }),
    });
}

// These layouts give no read function, so expectTextWidths stops after the write checks. A wrong
// offset or width still shows, because the whole payload is compared.
TEST(FieldWidths, CataloguePayloads)
{
    using namespace catalogue;
    // Builds the write function for one opcode, so the three forms share the same order of texts:
    // criteria, field definitions, order by, start profile. The inner lambda must hold the opcode
    // by value, since it is called after this one has returned.
    auto matches = [](std::uint8_t opcode) {
        return [opcode](const Texts& t) {
            // The numbers are the same in every call, so they appear alike in the base and in the
            // filled payload and need no slot of their own. Making one depend on the texts would
            // break the comparison.
            return customMatches(opcode, {t[0], t[1], t[2], t[3], 7, 8, 9, 1}, 19);
        };
    };
    // A width counts the terminator: a name field of 9 takes 8 characters and must refuse 9 and
    // 48. In the custom matches the slots touch, so each offset is the sum of the widths before
    // it: 192 + 192 + 128 = 512 in the first two forms and 1024 + 1024 + 256 = 2304 in the wide
    // one. Changing one width there moves every later offset.
    expectEach({
        {"report groups",
         {{"start group", {0}, 9, Refused}, {"user id", {17}, 9, Refused}},
         [](const Texts& t) { return reportGroups(t[0], 1, 999, t[1]); }},
        {"report profiles",
         {{"group", {0}, 9, Refused}, {"start profile", {9}, 8, Refused}},
         [](const Texts& t) { return reportProfiles(t[0], t[1], 1, 999); }},
        {"profiles for a user",
         {{"user id", {0}, 9, Refused},
          {"group", {9}, 9, Refused},
          {"start profile", {18}, 8, Refused}},
         [](const Texts& t) { return profilesForUser(t[0], t[1], t[2], 1, 999); }},
        {"report versions",
         {{"profile", {0}, 8, Refused}},
         [](const Texts& t) { return reportVersions(t[0], 5, 1, 99); }},
        {"master indexes and import profiles",
         {{"start name", {0}, 9, Refused}},
         [](const Texts& t) { return nameList(t[0], 1, 999); }},
        {"index definitions and report definition",
         {{"profile", {0}, 8, Refused}},
         [](const Texts& t) { return profileName(t[0]); }},
        {"user ids",
         {{"group", {0}, 9, Refused}, {"start user", {9}, 9, Refused}},
         [](const Texts& t) { return userList(t[0], t[1], 19); }},
        {"groups of a profile",
         {{"start group", {0}, 9, Refused}, {"profile", {17}, 8, Refused}},
         [](const Texts& t) { return groupsOfProfile(t[0], 1, 999, t[1]); }},
        {"archive groups",
         {{"start name", {0}, 12, Refused}},
         [](const Texts& t) { return archiveGroups(t[0], 1, 999); }},
        {"departments",
         {{"start name", {0}, 21, Refused}},
         [](const Texts& t) { return departments(t[0], 1, 999); }},
        {"custom matches",
         {{"criteria", {0}, 192, Cut},
          {"field definitions", {192}, 192, Cut},
          {"order by", {384}, 128, Cut},
          {"start profile", {512}, 8, Refused}},
         matches(kCustomMatches)},
        {"custom matches, second form",
         {{"criteria", {0}, 192, Cut},
          {"field definitions", {192}, 192, Cut},
          {"order by", {384}, 128, Cut},
          {"start profile", {512}, 8, Refused}},
         matches(kCustomMatches2)},
        {"custom matches, wide form",
         {{"criteria", {0}, 1024, Cut},
          {"field definitions", {1024}, 1024, Cut},
          {"order by", {2048}, 256, Cut},
          {"start profile", {2304}, 8, Refused}},
         matches(kCustomMatches3)},
        {"custom index information",
         {{"key", {0}, 64, Refused}},
         [](const Texts& t) { return customIndexInfo(t[0]); }},
        {"import file names",
         {{"file mask", {0}, 255, Refused}},
         [](const Texts& t) { return importFileNames(t[0]); }},
        {"file requests",
         {{"file name", {0}, 254, Refused}},
         [](const Texts& t) { return catalogue::fileRequest(t[0], 106); }},
        {"export template",
         {{"profile", {0}, 8, Refused}, {"template", {8}, 31, Refused}},
         [](const Texts& t) { return exportTemplate(t[0], t[1]); }},
    });
}

// The custom index information reply: each text filled to the end of its field reads whole
// and stops there; the order-by text, the reply's last field, runs to the terminator.
TEST(FieldWidths, CustomIndexInformationReplySlots)
{
    // Four header bytes and the four of the number put the description at 8, the table name at
    // 136, the field definitions at 264 and the order-by text at 456. The first three have no
    // terminator, so reading one too far would pick up the next one's letter. The "xx" after the
    // NUL shows that the order-by text ends at the terminator and not at the end of the reply.
    const std::string reply = fromHex("02a20000") + le32(9) + std::string(128, 'd') +
                              std::string(128, 't') + std::string(192, 'f') + std::string(20, 'o') +
                              std::string(1, '\0') + "xx";
    const auto info = readCustomIndexInfo(reply);
    ASSERT_TRUE(info);
    // The id travels as a binary number and comes back as decimal text.
    EXPECT_EQ(info->id, "9");
    EXPECT_EQ(info->description, std::string(128, 'd'));
    EXPECT_EQ(info->tableName, std::string(128, 't'));
    EXPECT_EQ(info->fieldDefinitions, std::string(192, 'f'));
    EXPECT_EQ(info->orderBy, std::string(20, 'o'));
}

TEST(FieldWidths, IndexDefinitionRecords)
{
    using W = INDEX_FIELD_WHOLE_STR;
    using H = REPORT_INDEX_STR;
    using T = TEST_FIELD_STR;
    // The descriptor's five field slots, 35 bytes apart from 35.
    TextLayout descriptor{"index descriptor",
                          {{"index name", {0}, 31}},
                          [](const Texts& t) {
                              // Text 0 is the index name and texts 1 to 5 are the field names. The
                              // slots must stand in the same order, which holds because the field
                              // slots are appended after the index name below.
                              INDEX_DESCRIPTOR_STR d;
                              d.name = t[0];
                              for (std::size_t i = 0; i < 5; ++i)
                                  d.fields[i].name = t[i + 1];
                              return encodedAt(0, d);
                          },
                          [](std::string_view bytes) -> std::optional<Texts> {
                              WireReader r(bytes);
                              INDEX_DESCRIPTOR_STR d;
                              if (!d.decode(r)) return std::nullopt;
                              // Texts are collected in slot order, the index name first, since
                              // expectReadBack pairs them with the slots by position alone.
                              Texts t{d.name};
                              for (const auto& f : d.fields)
                                  t.push_back(f.name);
                              return t;
                          }};
    // Gives offsets 35, 70, 105, 140 and 175. Each name is 31 bytes wide, so four bytes lie
    // between its end and the next name. This has to run before expectEach, whose list takes a
    // copy of the layout.
    for (std::size_t i = 0; i < 5; ++i)
        descriptor.slots.push_back({"field name", {35 + 35 * i}, 31});
    // The index file header: the name and each key component's name fill their 30 bytes
    // without a terminator.
    TextLayout fileHeader{"index file header",
                          {{"index name", {58}, 30, Chars}},
                          [](const Texts& t) {
                              IndexFileHeader h;
                              h.indexName = t[0];
                              // The number of components follows the number of texts, not their
                              // content. The header written with empty texts therefore has all
                              // five components as well, and is as long as the filled one, which
                              // the overlay needs.
                              for (std::size_t i = 1; i < t.size(); ++i) {
                                  KeyComponent c;
                                  c.name = t[i];
                                  // The same length is set whatever the name is, so the headers
                                  // differ in their name bytes only.
                                  c.length = 1;
                                  h.components.push_back(c);
                              }
                              return encodedAt(0, h);
                          },
                          [](std::string_view bytes) -> std::optional<Texts> {
                              WireReader r(bytes);
                              IndexFileHeader h;
                              if (!h.decode(r)) return std::nullopt;
                              Texts t{h.indexName};
                              // One text is added for each component decoded. A header that came
                              // back with fewer or more than five would fail the size check in
                              // expectReadBack before any text is compared.
                              for (const auto& c : h.components)
                                  t.push_back(c.name);
                              return t;
                          }};
    // The first component starts at 88, right after the index name (58 + 30), and the others
    // follow at 128, 168, 208 and 248. As Chars fields they carry all 30 characters, so the filled
    // header already has no terminators, and one character more must be cut instead of reaching
    // byte 30 of the component.
    for (std::size_t i = 0; i < 5; ++i)
        fileHeader.slots.push_back({"key component", {88 + 40 * i}, 30, Chars});
    // Fields of width 2 hold a single character and its terminator, so in them even a
    // two-character text must be cut. The key component is checked alone at offset 0 as well as
    // inside the file header, which tells a fault in the component from one in the header's
    // spacing.
    expectEach({
        recordLayout<INDEX_FIELD_STR>("index field", {{{"name", {0}, 31}, &INDEX_FIELD_STR::name}}),
        descriptor,
        recordLayout<H>("index header",
                        {
                            {{"profile", {0}, 8}, &H::profileName},
                            {{"index name", {8}, 31}, &H::indexName},
                            {{"index type", {43}, 2}, &H::indexType},
                        }),
        recordLayout<W>("whole index field",
                        {
                            {{"name", {10}, 31}, &W::name},
                            {{"ascending", {55}, 2}, &W::ascending},
                            {{"level", {61}, 2}, &W::level},
                        }),
        recordLayout<T>("test field",
                        {
                            {{"field name", {12}, 31}, &T::fieldName},
                            {{"true test", {55}, 2}, &T::trueTest},
                            {{"literal", {61}, 51}, &T::literal},
                            {{"level", {112}, 2}, &T::level},
                        }),
        recordLayout<KeyComponent>("key component",
                                   {{{"name", {0}, 30, Chars}, &KeyComponent::name}}),
        fileHeader,
    });
}

TEST(FieldWidths, UserAndSecurityRecords)
{
    using U = UserProfileRecord;
    // The password is written when a profile is stored and never read from a reply.
    const std::vector<MemberSlot<U>> userTexts = {
        {{"user id", {0}, 9}, &U::userId},
        {{"name", {9}, 51}, &U::name},
        {{"password", {60}, 9, Cut, 0}, &U::password},
        {{"phone", {69}, 16}, &U::phone},
        {{"comments", {85}, 56}, &U::comments},
        {{"authority level", {141}, 2}, &U::authLevel},
        {{"department", {143}, 21}, &U::department},
    };
    // The 'P' request: the record at 8. The user id, the department the user belongs to and
    // the authority level are refused; the rest are the user's own texts and are cut.
    std::vector<MemberSlot<U>> stored = userTexts;
    // Works on a copy, so the table for the bare record keeps its own offsets. In the request the
    // user id moves from 0 to 8, the name from 9 to 17 and the password from 60 to 68. Shifting
    // only at[0] is enough because each of these texts stands in one place.
    for (auto& m : stored) {
        m.slot.at[0] += 8;
        // Only the password has a read width, and it describes the bare record; the request layout
        // has no reader to apply it to.
        m.slot.readWidth.reset();
    }
    // The numbers are positions in userTexts: 0 is the user id, 5 the authority level and 6 the
    // department. Inserting or moving a row in that table means changing them here.
    stored[0].slot.fit = stored[5].slot.fit = stored[6].slot.fit = Refused;
    // In the bare record the password's read width of 0 means it must be written at 60 like any
    // other text but come back empty, even when the bytes hold one.
    expectEach({
        recordLayout<U>("user profile record", userTexts),
        memberLayout<U>("user profile request", stored,
                        [](const U& record) {
                            CQuivUserProfile profile(record);
                            // Set through its own setter, so the check does not depend on the
                            // constructor taking the password over from the record.
                            profile.Password(record.password);
                            return administration::userProfile(profile, 1);
                        }),
    });
}

TEST(FieldWidths, UserAndSecurityPayloads)
{
    using namespace securityop;
    // Passed for both permission arguments, so that only the user id and the profile differ
    // between the payloads compared.
    const cmdsecurityop::Permissions none{};
    // Where a payload holds two names, the second starts at 9, straight after the first one's 8
    // characters and terminator. Each of the two is made too long alone, so a check missing on
    // either one shows.
    expectEach({
        {"user id",
         {{"user id", {0}, 9, Refused}},
         [](const Texts& t) { return administration::userId(t[0]); }},
        {"group list",
         {{"start name", {0}, 9, Refused}},
         [](const Texts& t) { return groupList(t[0], 1, 999); }},
        {"group members and supervised users",
         {{"group or supervisor", {0}, 9, Refused}, {"start user id", {9}, 9, Refused}},
         [](const Texts& t) { return memberList(t[0], t[1], 1, 999); }},
        {"group name", {{"name", {0}, 9, Refused}}, [](const Texts& t) { return groupName(t[0]); }},
        {"supervisor assignment",
         {{"supervisor", {0}, 9, Refused}, {"user id", {9}, 9, Refused}},
         [](const Texts& t) { return supervisorPair(t[0], t[1]); }},
        {"command security key",
         {{"user id", {0}, 9, Refused}, {"profile", {9}, 8, Refused}},
         [](const Texts& t) { return cmdsecurityop::cmdSecurityKey(t[0], t[1]); }},
        {"command security update",
         {{"user id", {0}, 9, Refused}, {"profile", {9}, 8, Refused}},
         [none](const Texts& t) {
             return cmdsecurityop::cmdSecurityUpdate(t[0], t[1], none, none);
         }},
    });

    // Variable payloads: names go whole or not at all, a description is cut to 30.
    const std::vector<std::string> one{"CLERK"};
    // Limits here count characters without the terminator, unlike the widths in the tables above:
    // a name of width 9 has limit 8, and a profile of width 8 has limit 7. The lambdas refer to
    // `one` by reference, which holds because it outlives the loop.
    for (const VariableText& text : std::vector<VariableText>{
             {"group update: name", 8, Refused,
              [&](const std::string& s) { return groupUpdate(s, "Clerks", one); }},
             {"group update: description", 30, Cut,
              [&](const std::string& s) { return groupUpdate("CLERKS", s, one); }},
             {"group update: member", 8, Refused,
              [&](const std::string& s) {
                  // The tested name stands second in the list, so the limit has to be applied past
                  // the first member too.
                  return groupUpdate("CLERKS", "Clerks", {"CLERK", s});
              }},
             {"report group assignment: group", 8, Refused,
              [&](const std::string& s) { return administration::reportGroupInfo(s, {}, {}); }},
             {"report group assignment: profile", 7, Refused,
              [&](const std::string& s) {
                  // The users stay empty, so the profile is the only text near its limit and a
                  // refusal can only come from it.
                  return administration::reportGroupInfo("SALES", {s}, {});
              }},
             {"report group assignment: user", 8, Refused,
              [&](const std::string& s) {
                  // The profiles stay empty here for the same reason; the user's limit is 8, one
                  // more than a profile's.
                  return administration::reportGroupInfo("SALES", {}, {s});
              }},
             {"groups of a profile: profile", 7, Refused,
              [&](const std::string& s) { return administration::profileGroups(s, one); }},
             {"groups of a profile: group", 8, Refused,
              [&](const std::string& s) { return administration::profileGroups("PAY", {s}); }},
             {"groups of a user: user", 8, Refused,
              [&](const std::string& s) { return administration::userGroups(s, one); }},
             {"groups of a user: group", 8, Refused,
              [&](const std::string& s) { return administration::userGroups("CLERK", {s}); }},
         })
        expectVariableTextLimits(text);
}

// A group list reply: names of 9 bytes from 6 and descriptions of 31 bytes from 9006, each
// read to the end of its slot when it has no terminator, never into the next.
TEST(FieldWidths, GroupListReplySlots)
{
    // Room for 1000 names and 1000 descriptions: 6 + 9000 puts the descriptions at 9006, and 31000
    // more bytes end the reply at 40006. All unused slots stay NUL.
    std::string reply(6 + 9 * 1000 + 31 * 1000, '\0');
    reply[0] = 2;
    reply[1] = static_cast<char>(securityop::kSecurityGroups);
    reply[4] = 2;
    // Each replacement is as long as what it replaces, so the offsets behind it do not move. The
    // second name follows at 6 + 9 = 15.
    reply.replace(6, 9, std::string(9, 'A'));
    reply.replace(15, 9, std::string(9, 'B'));
    // The second description follows at 9006 + 31 = 9037. Both fill their slots, so no NUL
    // separates them.
    reply.replace(9006, 31, std::string(31, 'a'));
    reply.replace(9037, 31, std::string(31, 'b'));
    const auto groups = securityop::readGroupArrays(reply, 999);
    ASSERT_TRUE(groups);
    // Stops the test before the indexing below if a group is missing.
    ASSERT_EQ(groups->size(), 2u);
    // Nine letters are expected although a name with its terminator has only 8. A reader that
    // looked for the NUL alone would give the A's and B's together, 18 characters.
    EXPECT_EQ((*groups)[0].name, std::string(9, 'A'));
    EXPECT_EQ((*groups)[1].name, std::string(9, 'B'));
    EXPECT_EQ((*groups)[0].description, std::string(31, 'a'));
    EXPECT_EQ((*groups)[1].description, std::string(31, 'b'));
}

TEST(FieldWidths, ReportDefinitionRecords)
{
    using D = ReportDefinitionRecord;
    using I = ReportIdentifierRecord;
    // Some texts touch, such as the criteria, whose 255 bytes from 79 end where the form overlay
    // begins at 334. Others have bytes between them that are no listed text: the overlay ends at
    // 595 and the next text starts at 619. Those bytes must equal the base, so a text spilling
    // into them fails as well.
    expectEach({
        recordLayout<D>("report definition",
                        {
                            {{"profile", {0}, 8}, &D::pcRptName},
                            {{"description", {8}, 31}, &D::description},
                            {{"archive group", {39}, 12}, &D::archGroup},
                            {{"criteria", {79}, 255}, &D::dataValue},
                            {{"form overlay", {334}, 261}, &D::formOverlay},
                            {{"separators only", {619}, 2}, &D::repSepOnly},
                            {{"current extension", {625}, 4}, &D::currentExt},
                            {{"auto purge", {629}, 2}, &D::autoPurge},
                            {{"purge option", {631}, 2}, &D::autoPurgeOption},
                            {{"resource id", {637}, 9}, &D::resourceID},
                            {{"report type", {646}, 2}, &D::reportType},
                            {{"font", {652}, 256}, &D::fontName},
                            {{"bold", {912}, 2}, &D::fontBold},
                        }),
        recordLayout<I>("report identifier",
                        {
                            {{"profile", {0}, 8}, &I::profileName},
                            {{"id name", {8}, 21}, &I::idName},
                        }),
    });
}

TEST(FieldWidths, MasterIndexRecordsAndPayloads)
{
    using namespace catalogue;
    // Two assigned profile indexes (slots of 25 bytes from 4) and two fields (records of 52
    // bytes from 231); the master index name stands in each of them.
    TextLayout definition{"master index definition",
                          {{"master index", {4, 29, 231, 283}, 9},
                           {"first profile", {13}, 8},
                           {"second profile", {38}, 8},
                           {"first field", {240}, 31},
                           {"second field", {292}, 31}},
                          [](const Texts& t) -> std::optional<std::string> {
                              // The name is set once on the record, and encode has to put it in
                              // all four places: 4 and 29 in the assigned indexes, 231 and 283 in
                              // the fields. The other texts follow it by 9 bytes, giving 13 and 38
                              // for the profiles and 240 and 292 for the fields.
                              MasterIndexRecord record;
                              record.name = t[0];
                              // Two entries of each kind are needed to check the distance between
                              // them; with one entry a wrong slot size would go unnoticed.
                              record.assigned = {{t[1], 1, 2}, {t[2], 3, 4}};
                              record.fields = {{t[3], 1, 10, 1}, {t[4], 2, 20, 2}};
                              WireWriter w;
                              // This encode reports success, which the write function of
                              // recordLayout does not look at, so the layout is built by hand.
                              if (!record.encode(w)) return std::nullopt;
                              return w.take();
                          },
                          [](std::string_view bytes) -> std::optional<Texts> {
                              WireReader r(bytes);
                              MasterIndexRecord record;
                              // The counts are checked before the entries are indexed. A wrong
                              // count is reported as bytes that do not decode.
                              if (!record.decode(r) || record.assigned.size() != 2 ||
                                  record.fields.size() != 2)
                                  return std::nullopt;
                              // The master index name comes back once though it stands in four
                              // places, so the read check covers the record's name, while the
                              // comparison of written bytes covers each copy.
                              return Texts{record.name, record.assigned[0].ProfileName(),
                                           record.assigned[1].ProfileName(),
                                           record.fields[0].Name(), record.fields[1].Name()};
                          }};
    // In the master matches the key's 51 bytes follow the 9 of the master index, which puts the
    // start profile at 60. These requests have no reader, so only the definition record is read
    // back.
    expectEach({
        definition,
        {"master index definition request",
         {{"master index", {0}, 9, Refused}, {"start profile", {9}, 8, Refused}},
         [](const Texts& t) { return masterIndexDef(t[0], t[1], 0); }},
        {"master matches",
         {{"master index", {0}, 9, Refused},
          {"key", {9}, 51, Refused},
          {"start profile", {60}, 8, Refused}},
         [](const Texts& t) { return masterMatches(t[0], t[1], t[2], 3, 1, 1, 19); }},
        {"master index data",
         {{"master index", {0}, 9, Refused}, {"start key", {9}, 51, Refused}},
         [](const Texts& t) { return masterIndexData(t[0], t[1], 1, 999); }},
        // The criterion's value is a search value: cut, as the criterion itself cuts it.
        {"master index data at a position",
         {{"master index", {0}, 9, Refused}, {"criterion value", {15}, 51, Cut}},
         [](const Texts& t) {
             // The criterion record keeps its value at offset 2, so a value at 15 means the
             // criterion starts at 13, four bytes after the master index name.
             return masterIndexDataAt(t[0], 100, {CSearchFieldCriteria(1, 1, t[1], 3)});
         }},
    });
}

// The two payloads place the new password differently: a logon has one byte between the passwords,
// so it starts at 19, while a password change has them back to back and it starts at 18. Each
// password is cut to 8 characters in its 9 bytes, so a longer one gives the same payload as its
// first 8 characters.
TEST(FieldWidths, LogonPayloadsAndDefaults)
{
    // The user id names the user; passwords are cut to 8 as the server keeps them.
    expectEach({
        {"logon",
         {{"user id", {0}, 9, Refused}, {"password", {9}, 9, Cut}, {"new password", {19}, 9, Cut}},
         [](const Texts& t) { return logonop::logon(t[0], t[1], true, t[2], 1); }},
        {"password change",
         {{"user id", {0}, 9, Refused},
          {"old password", {9}, 9, Cut},
          {"new password", {18}, 9, Cut}},
         [](const Texts& t) { return logonop::changePassword(t[0], t[1], t[2], 1); }},
    });

    // The logon defaults carry no text: each setting lands in its own four bytes.
    LgnDefaultsRecord d;
    // Every setting repeats one byte value of its own, so the comparison shows a setting in the
    // wrong place or of the wrong size, but says nothing about byte order.
    d.passwordMinLength = 0x11111111;
    d.passwordDuration = 0x22222222;
    d.passwordNeverExpires = 0x33333333;
    d.idleLogoffTime = 0x44444444;
    d.logonAttempts = 0x55555555;
    d.userIdAsPassword = 0x66666666;
    // Six settings of four bytes make 24 in all, and the comparison covers the whole payload, so a
    // further byte would fail too.
    EXPECT_BYTES_EQ(fromHex("11111111 22222222 33333333 44444444 55555555 66666666"),
                    *administration::logonDefaults(CQuivLgnDefaults(d)));
}

TEST(FieldWidths, ImportRecordsAndPayloads)
{
    using M = ImageMappingRecord;
    using P = ImportProfileRecord;
    // The four maps repeat every 41 bytes: the types at 78, 119, 160 and 201, each with its text
    // two bytes later. A type and its text take 33 bytes, so eight others lie before the next
    // type.
    const std::vector<MemberSlot<M>> mappingTexts = {
        {{"profile", {0}, 8}, &M::qvReport},        {{"application", {8}, 31}, &M::juApp},
        {{"index field", {43}, 31}, &M::qvIndxFld}, {{"map 1 type", {78}, 2}, &M::map1Type},
        {{"map 1", {80}, 31}, &M::qvMap1},          {{"map 2 type", {119}, 2}, &M::map2Type},
        {{"map 2", {121}, 31}, &M::qvMap2},         {{"map 3 type", {160}, 2}, &M::map3Type},
        {{"map 3", {162}, 31}, &M::qvMap3},         {{"map 4 type", {201}, 2}, &M::map4Type},
        {{"map 4", {203}, 31}, &M::qvMap4},
    };
    // The file name's 255 bytes from 9 end at 264, where the profile starts; 264 + 8 gives 272 for
    // the source data.
    const std::vector<MemberSlot<P>> importTexts = {
        {{"import profile", {0}, 9}, &P::profName},     {{"file", {9}, 255}, &P::fileName},
        {{"profile", {264}, 8}, &P::pcRptName},         {{"source data", {272}, 2}, &P::sourceData},
        {{"carriage control", {274}, 2}, &P::crrtCntl}, {{"auto import", {292}, 2}, &P::autoImp},
    };
    // Stored, the mapping refuses a profile name that does not fit; the import profile its
    // own name, the file it imports and the profile it feeds. Codes and other texts are cut.
    std::vector<MemberSlot<M>> mappingStored = mappingTexts;
    // Position 0 in mappingTexts is the profile. The change is made in a copy, because the bare
    // record still cuts the same text.
    mappingStored[0].slot.fit = Refused;
    std::vector<MemberSlot<P>> importStored = importTexts;
    // Positions 0 to 2 in importTexts are the import profile, the file and the profile, so these
    // three rows must stay first.
    importStored[0].slot.fit = importStored[1].slot.fit = importStored[2].slot.fit = Refused;
    // Unlike the user profile request, these two requests use the records' own offsets unshifted.
    // Each table is therefore used twice, once written and read as a record and once written as a
    // request with the stricter fits.
    expectEach({
        recordLayout<M>("image mapping record", mappingTexts),
        memberLayout<M>("image mapping request", mappingStored,
                        [](const M& record) {
                            // The record passes through the class that callers hand in, so a text
                            // cut or dropped on that way shows in the bytes as well.
                            return administration::imageMapping(CQuivImageMapping(record));
                        }),
        recordLayout<P>("import profile record", importTexts),
        memberLayout<P>("import profile request", importStored,
                        [](const P& record) {
                            return administration::importProfile(CQuivImportProfile(record));
                        }),
        {"import header",
         {{"import profile", {0}, 9, Refused},
          {"file", {9}, 256, Refused},
          {"profile", {265}, 8, Refused}},
         [](const Texts& t) {
             // The slot expects the text alone at 9, so the directory in front must not appear in
             // the header. The limit counts the file name only: 255 characters are accepted even
             // though the path, with the 8 of "/home/u/", is 263 long.
             return administration::importHeader(t[0], "/home/u/" + t[1], t[2], "A", "P", 80);
         }},
    });
}

// The report connection's packets name what they ask for; none of their texts is cut.
TEST(FieldWidths, ReportConnectionPackets)
{
    using namespace reportrq;
    // Offsets count from the start of the packet, so a text at 1 has one byte before it. Each text
    // is tried one and forty characters too long, and packetBytes must then give nothing; a packet
    // with a shortened text would fail.
    expectEach({
        {"open",
         {{"profile", {1}, 8, Refused}},
         [](const Texts& t) { return packetBytes(open(t[0], 3, true, 7)); }},
        {"text search",
         {{"search text", {5}, 81, Refused}},
         [](const Texts& t) { return packetBytes(textSearch(5, t[0], 1, 0, 1, 9, 0, 0)); }},
        {"template list",
         {{"user id", {1}, 9, Refused}, {"start name", {18}, 31, Refused}},
         [](const Texts& t) { return packetBytes(expTempList(t[0], 100, t[1])); }},
        {"template",
         {{"template", {1}, 31, Refused}},
         [](const Texts& t) { return packetBytes(expTempByName(reportop::kExpTempDef, t[0])); }},
        {"template deletion",
         {{"template", {1}, 31, Refused}},
         [](const Texts& t) { return packetBytes(expTempByName(reportop::kExpTempDelete, t[0])); }},
        {"file information and downloads",
         {{"file name", {1}, 254, Refused}},
         [](const Texts& t) {
             // The catalogue's file request has the same width of 254 but starts its name at 0,
             // where this packet starts it at 1.
             return packetBytes(fileRequest(reportop::kFileInfo, t[0], filetype::Overlay));
         }},
        {"e-mail file",
         {{"page range", {255}, 50, Refused}},
         [](const Texts& t) { return packetBytes(emailFile(true, 1, 0, 1, t[0])); }},
        {"PDF range e-mail file",
         {{"page range", {255}, 50, Refused}},
         [](const Texts& t) { return packetBytes(pdfRangeEmailFile(t[0], 1)); }},
    });
}
