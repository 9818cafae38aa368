// A kind declared by its fields alone: the store reads, compares, merges and writes the values
// its table names, and asks about a record made anew exactly when none of the identity
// fields the loaded record had keeps an item of it.
#include "desk/server/FieldValuesKind.h"
#include "desk/server/RecordStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace desk::test {
namespace {

// A crate in memory: who made it, the parts it holds (apart by commas) and its label.
struct Crate {
    QString maker;
    QString parts;
    QString label;
};
struct Yard {
    // Empty means that the yard has no crate: read then answers Missing, and write makes one.
    std::optional<Crate> stored;
    // Counts the calls to write, so a cancelled store can be told from one that wrote the values
    // already there.
    int writes = 0;
};

// The member is a template argument, so each instantiation is a plain function whose address fits
// the field table. The optional is always filled, as reading memory cannot fail.
template <QString Crate::*Member> std::optional<QString> readMember(Crate& crate)
{
    return crate.*Member;
}
template <QString Crate::*Member> ServerResult writeMember(Crate& crate, const QString& text)
{
    crate.*Member = text;
    return ServerResult(win::S_OK);
}
QStringList partsOf(const QString& parts)
{
    // Skipping empty parts makes an empty text give no items instead of one empty item: "bolt,nut"
    // gives bolt and nut, "" gives none. Nothing is trimmed, so " " still comes back as one item.
    return parts.split(u',', Qt::SkipEmptyParts);
}

// The argument fixes at compile time how the kind treats a record made anew, so one definition
// serves all three aliases below. A yard holds at most one crate, which is why read and write
// ignore the key.
template <MadeAnew Yes> struct CrateKind : FieldValuesKind<CrateKind<Yes>> {
    using Record = StoredValues;
    using Key = QString;
    using Context = Yard;
    using Object = Crate;
    static constexpr std::string_view kind = "crate";
    static constexpr RecordHooks hooks{.madeAnew = Yes, .ownLogon = true, .fields = true};
    // Maker and Parts are marked true as identity fields and Label false, so a changed label alone
    // raises no question. Parts also brings partsOf, which lets a single surviving part count:
    // "bolt,nut" against "nut,pin" still shares nut.
    static constexpr RecordField<Crate> fields[] = {
        {"Maker",
         FieldMerge::ValueByValue,
         true,
         nullptr,
         {},
         &readMember<&Crate::maker>,
         &writeMember<&Crate::maker>},
        {"Parts",
         FieldMerge::ValueByValue,
         true,
         nullptr,
         {},
         &readMember<&Crate::parts>,
         &writeMember<&Crate::parts>,
         &partsOf,
         "parts"},
        {"Label",
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readMember<&Crate::label>,
         &writeMember<&Crate::label>},
    };
    [[nodiscard]] static QString what(const Key& key) { return QStringLiteral("The crate ") + key; }
    // The yard is plain memory, so there is no client to hand out.
    [[nodiscard]] static qvlink::IClient* logon(Context&) { return nullptr; }
    [[nodiscard]] static ServerRecord<Record> read(Context& yard, const Key&)
    {
        if (!yard.stored) return {Listing::Missing, std::nullopt};
        return {Listing::Listed, readFields<Crate>(*yard.stored, fields)};
    }
    [[nodiscard]] static ServerResult write(Context& yard, const Key&, const Record& record)
    {
        // writeFields needs an object to fill, so a missing crate is first made with empty fields.
        if (!yard.stored) yard.stored.emplace();
        ++yard.writes;
        return writeFields<Crate>(*yard.stored, fields, record);
    }
};

} // namespace
} // namespace desk::test

namespace desk {
// The crates try the store itself, not a kind the desk stores.
template <MadeAnew Yes> inline constexpr bool kListedKind<test::CrateKind<Yes>> = true;
} // namespace desk

namespace desk::test {
namespace {
using MergedKind = CrateKind<MadeAnew::Merged>;
using Replaced = CrateKind<MadeAnew::Replaced>;
using AsChanged = CrateKind<MadeAnew::AsChanged>;
// The question is there for a kind that asks, and for no other, whose concept would refuse it.
static_assert(RecordKind<MergedKind> && RecordKind<Replaced> && RecordKind<AsChanged>);

// The keys have to be spelled as in the field table, since that is how a value finds its field.
StoredValues crate(const char* maker, const char* parts, const char* label)
{
    return {{QStringLiteral("Maker"), QString::fromLatin1(maker)},
            {QStringLiteral("Parts"), QString::fromLatin1(parts)},
            {QStringLiteral("Label"), QString::fromLatin1(label)}};
}

// Calls madeAnewQuestion directly, without a store or a yard, so that just the decision and its
// wording are tried.
TEST(FieldValuesKindTest, ARecordIsTakenForAnotherOnlyWhenNoIdentityItemRemains)
{
    // %1 takes the identity fields that had something loaded and lost all of it. With parts loaded
    // empty, the expected text names the maker alone, although the server's parts differ too.
    const QString storeHere = QStringLiteral(
        "The crate A on the server may not be the one this dialog opened on: none of its "
        "%1 is as it was. Another user may have deleted it and made another under the same "
        "name.\r\n\r\nStore the changes made here to it?");
    const struct {
        const char* what;
        StoredValues loaded;
        StoredValues onServer;
        std::optional<QString> asked; // the question's text; nothing: none
    } cases[] = {
        {"all as loaded", crate("ACME", "bolt,nut", "x"), crate("ACME", "bolt,nut", "y"), {}},
        {"one part kept", crate("ACME", "bolt,nut", "x"), crate("ZED", "nut,pin", "x"), {}},
        {"the maker kept, blanks after it its own padding",
         crate("ACME", "bolt", "x"),
         crate("ACME  ", "pin", "x"),
         {}},
        {"nothing kept", crate("ACME", "bolt,nut", "x"), crate("ZED", "pin", "x"),
         storeHere.arg(QStringLiteral("maker and parts"))},
        {"a blank part tells nothing", crate("ACME", "", "x"), crate("ZED", "pin", "x"),
         storeHere.arg(QStringLiteral("maker"))},
        {"nothing loaded tells anything", crate("", " ", "x"), crate("ZED", "pin", "y"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ui::MessageBoxRequest> question =
            MergedKind::madeAnewQuestion(c.loaded, c.onServer, QStringLiteral("A"));
        // Once presence is known to agree, the skip below also guarantees that c.asked holds a
        // value where it is dereferenced.
        ASSERT_EQ(question.has_value(), c.asked.has_value());
        if (!question) continue;
        EXPECT_EQ(question->text, *c.asked);
        // The second button, No, is the default, so pressing Enter at once does not store over
        // another's record.
        EXPECT_EQ(question->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    }
    // The same loss of identity under the Replaced kind has to end in a different question; just
    // that ending is compared.
    const auto replaced = Replaced::madeAnewQuestion(crate("ACME", "bolt", "x"),
                                                     crate("ZED", "pin", "x"), QStringLiteral("A"));
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->text.endsWith(QStringLiteral("\r\n\r\nReplace it with this one?")));
}

// Through the store: the values read by the table, another client's change kept, this
// dialog's written; a record made anew stored only on Yes.
TEST(FieldValuesKindTest, TheStoreMergesAndWritesTheTablesValues)
{
    // The two differ in the label alone, so that is the dialog's one change, and whatever else the
    // yard holds must survive the store.
    const StoredValues loaded = crate("ACME", "bolt", "x");
    const StoredValues edited = crate("ACME", "bolt", "mine");
    {
        // The server gained nut after loading. ACME and bolt remain, so no question is due. Parts
        // went unedited here and keep the server's "bolt,nut", while the label, still x on the
        // server, takes "mine".
        Yard yard{Crate{QStringLiteral("ACME"), QStringLiteral("bolt,nut"), QStringLiteral("x")}};
        const StoreAnswer answer = RecordStore<MergedKind>::opened(QStringLiteral("A"), loaded)
                                       .store(yard, edited, [](const ui::MessageBoxRequest&) {
                                           // Being called at all fails the test; the No is there
                                           // because the callback must return an answer.
                                           ADD_FAILURE() << "nothing to ask";
                                           return ui::vbNo;
                                       });
        EXPECT_EQ(answer.outcome, StoreOutcome::Stored);
        ASSERT_TRUE(yard.stored);
        EXPECT_EQ(yard.stored->parts, QStringLiteral("bolt,nut")) << "the other client's change";
        EXPECT_EQ(yard.stored->label, QStringLiteral("mine"));
    }
    // Each answer gets a yard of its own, so the store made on Yes cannot affect the other round.
    for (const int yes : {ui::vbNo, ui::vbYes}) {
        // Neither ACME nor bolt is left, which makes this a different crate under the same name
        // and calls for exactly one question.
        Yard yard{Crate{QStringLiteral("ZED"), QStringLiteral("pin"), QStringLiteral("x")}};
        int asked = 0;
        const StoreAnswer answer = RecordStore<MergedKind>::opened(QStringLiteral("A"), loaded)
                                       .store(yard, edited, [&](const ui::MessageBoxRequest&) {
                                           ++asked;
                                           return yes;
                                       });
        EXPECT_EQ(asked, 1);
        // On No, write must not be reached at all, not merely leave equal values behind.
        EXPECT_EQ(yard.writes, yes == ui::vbYes ? 1 : 0);
        EXPECT_EQ(yard.stored->label,
                  yes == ui::vbYes ? QStringLiteral("mine") : QStringLiteral("x"));
        // Holds for both answers: even on Yes the record is merged, not replaced, and the dialog
        // never changed the maker, so ACME must not overwrite ZED.
        EXPECT_EQ(yard.stored->maker, QStringLiteral("ZED")) << "the other record's own values";
        EXPECT_EQ(answer.outcome,
                  yes == ui::vbYes ? StoreOutcome::Stored : StoreOutcome::Cancelled);
    }
}

} // namespace
} // namespace desk::test
