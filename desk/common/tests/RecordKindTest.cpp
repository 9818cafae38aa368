// What a kind of record declares is checked where it is declared: a store step turned on
// without its function, a function whose step is off, a misspelt one or one of another
// signature, and a store over anything but the client that names no logon, fail the kind's
// concept; and a step set to false is off in the store.
#include "desk/server/RecordStore.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <array>
#include <concepts>
#include <cstdint>

#include <stdexcept>

#include <vector>

namespace desk::test {
namespace {

// A record kept in memory, which the test deletes or replaces between open and store.
struct Shelf {
    std::optional<StoredValues> stored;
    std::vector<StoredValues> written;
};

// What every kind below shares; each adds its hooks.
struct ShelfKind {
    using Record = StoredValues;
    using Key = QString;
    using Context = Shelf;
    static constexpr std::string_view kind = "shelf";
    [[nodiscard]] static QString what(const Key& key) { return QStringLiteral("The shelf ") + key; }
    [[nodiscard]] static ServerRecord<Record> read(Context& shelf, const Key&)
    {
        return {shelf.stored ? Listing::Listed : Listing::Missing, shelf.stored};
    }
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static ServerResult write(Context& shelf, const Key&, const Record& record)
    {
        shelf.written.push_back(record);
        shelf.stored = record;
        return ServerResult(win::S_OK);
    }
    [[nodiscard]] static qvlink::IClient* logon(Context&) { return nullptr; }
};

} // namespace
} // namespace desk::test

namespace desk {
// The shelves try the store itself, not a kind the desk stores.
template <std::derived_from<test::ShelfKind> T> inline constexpr bool kListedKind<T> = true;
} // namespace desk

namespace desk::test {
namespace {

template <bool Recreatable> struct Recreating : ShelfKind {
    static constexpr RecordHooks hooks{
        .recreatable = Recreatable, .madeAnew = MadeAnew::NotReused, .ownLogon = true};
};
static_assert(RecordKind<Recreating<true>> && RecordKind<Recreating<false>>);

// The logon step left off over a context that is not the client.
struct NoLogon : ShelfKind {
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::NotReused};
};
static_assert(!RecordKind<NoLogon>);

// No hooks at all: a kind says which steps it takes.
struct Undeclared : ShelfKind {};
static_assert(!RecordKind<Undeclared>);

// Silent on a record made anew under its key: a kind says whether its key is given again,
// and what tells the two apart, or why nothing needs to.
struct MadeAnewUndeclared : ShelfKind {
    static constexpr RecordHooks hooks{.ownLogon = true};
};
static_assert(!RecordKind<MadeAnewUndeclared>);
struct MadeAnewAsChanged : ShelfKind {
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::AsChanged, .ownLogon = true};
};
static_assert(RecordKind<MadeAnewAsChanged>);

// The made-anew step on, its function misspelt.
struct Misspelt : ShelfKind {
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Merged, .ownLogon = true};
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestions(const Record&, const Record&, const Key&)
    {
        return std::nullopt;
    }
};
static_assert(!RecordKind<Misspelt>);

// The function declared, its step left off.
struct StepOff : ShelfKind {
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::NotReused, .ownLogon = true};
    [[nodiscard]] static NewNameCheck newKeyCheck(Context&, const Key&) { return {}; }
};
static_assert(!RecordKind<StepOff>);

// The step on, its function of another signature.
struct WrongSignature : ShelfKind {
    static constexpr RecordHooks hooks{
        .newKeyCheck = true, .madeAnew = MadeAnew::NotReused, .ownLogon = true};
    [[nodiscard]] static bool newKeyCheck(Context&, const Key&) { return true; }
};
static_assert(!RecordKind<WrongSignature>);

// A field table is declared exactly when its step says so, and whole: a merged field the
// kind cannot write would be merged and then dropped.
struct Box {
    int size = 0;
};
std::optional<QString> readSize(Box& box)
{
    return QString::number(box.size);
}
ServerResult writeSize(Box& box, const QString& size)
{
    box.size = size.toInt();
    return ServerResult(win::S_OK);
}
template <bool Declared, bool Writable> struct Fielded : ShelfKind {
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .fields = Declared};
    static constexpr RecordField<Box> fields[] = {{"Size",
                                                   FieldMerge::ValueByValue,
                                                   false,
                                                   nullptr,
                                                   {},
                                                   &readSize,
                                                   Writable ? &writeSize : nullptr}};
};
static_assert(RecordKind<Fielded<true, true>>);
static_assert(!RecordKind<Fielded<false, true>>);
static_assert(!RecordKind<Fielded<true, false>>);
// The step on, the table misspelt.
struct FieldsMisspelt : ShelfKind {
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .fields = true};
    static constexpr RecordField<Box> feilds[] = {
        {"Size", FieldMerge::ValueByValue, false, nullptr, {}, &readSize, &writeSize}};
};
static_assert(!RecordKind<FieldsMisspelt>);
// Member lists likewise: declared exactly when their step says so, and each whole (read, and
// put back one way: moved name by name, or emptied and filled again).
struct Rack {
    QStringList names;
    // Each move the rack took, in order ("+A", "-B", "empty"), and the name it refuses.
    QStringList moves{};
    QString refuses{};
};
std::optional<QStringList> rackNames(Rack& rack)
{
    return rack.names;
}
ServerResult putName(Rack& rack, const QString& name)
{
    rack.moves << QStringLiteral("+") + name;
    if (name == rack.refuses) return ServerResult(win::E_FAIL);
    rack.names << name;
    return ServerResult(win::S_OK);
}
ServerResult takeName(Rack& rack, const QString& name)
{
    rack.moves << QStringLiteral("-") + name;
    rack.names.removeAll(name);
    return ServerResult(win::S_OK);
}
ServerResult emptied(Rack& rack)
{
    rack.moves << QStringLiteral("empty");
    rack.names.clear();
    return ServerResult(win::S_OK);
}
template <bool Declared, bool Takes, bool Empties> struct Listed : ShelfKind {
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .memberLists = Declared};
    static constexpr MemberList<Rack> lists[] = {{.caption = "names",
                                                  .read = &rackNames,
                                                  .assign = &putName,
                                                  .unassign = Takes ? &takeName : nullptr,
                                                  .clear = Empties ? &emptied : nullptr}};
};
static_assert(RecordKind<Listed<true, true, false>> && RecordKind<Listed<true, false, true>>);
static_assert(!RecordKind<Listed<false, true, false>>);
static_assert(!RecordKind<Listed<true, false, false>> && !RecordKind<Listed<true, true, true>>);
struct ListsMisspelt : ShelfKind {
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .memberLists = true};
    static constexpr MemberList<Rack> list[] = {
        {.caption = "names", .read = &rackNames, .assign = &putName, .unassign = &takeName}};
};
static_assert(!RecordKind<ListsMisspelt>);
// A store over a report version's connection names it, so that its box can say it is lost;
// the step on without the function, or the function without the step, does not build.
template <bool Over, bool Declared> struct OverVersion : ShelfKind {
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::NotReused, .ownLogon = true, .overVersion = Over};
    [[nodiscard]] static qvlink::IReportVersion* version(Context&) requires Declared
    {
        return nullptr;
    }
};
static_assert(RecordKind<OverVersion<true, true>> && RecordKind<OverVersion<false, false>>);
static_assert(!RecordKind<OverVersion<true, false>> && !RecordKind<OverVersion<false, true>>);

// Tells a shelf made anew by its "Made" value; Yes does what the parameter says.
template <MadeAnew Yes> struct Remade : ShelfKind {
    static constexpr RecordHooks hooks{.madeAnew = Yes, .ownLogon = true};
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key&)
    {
        if (*valueOf(loaded, QStringLiteral("Made")) == *valueOf(onServer, QStringLiteral("Made")))
            return std::nullopt;
        return ui::MessageBoxRequest{QStringLiteral("Another shelf?"), ui::vbYesNo, QString()};
    }
};

StoredValues shelf(const char* made, const char* colour, const char* size)
{
    return {{QStringLiteral("Made"), QString::fromLatin1(made)},
            {QStringLiteral("Colour"), QString::fromLatin1(colour)},
            {QStringLiteral("Size"), QString::fromLatin1(size)}};
}

struct Asked {
    int answer = ui::vbNo;
    std::vector<QString> questions{};
    Ask ask()
    {
        return [this](const ui::MessageBoxRequest& box) {
            questions.push_back(box.text);
            return answer;
        };
    }
};

// Deleted elsewhere: a kind whose step is off refuses the store unasked; one whose step is on
// asks, and creates it again only on Yes.
TEST(RecordKindTest, AStepSetToFalseIsOff)
{
    const StoredValues loaded = shelf("1", "red", "S");
    const StoredValues edited = shelf("1", "blue", "S");
    {
        Shelf gone;
        Asked asked;
        const StoreAnswer answer =
            RecordStore<Recreating<false>>::opened(QStringLiteral("A"), loaded)
                .store(gone, edited, asked.ask());
        EXPECT_EQ(answer.outcome, StoreOutcome::DeletedElsewhere);
        EXPECT_TRUE(asked.questions.empty());
        EXPECT_TRUE(gone.written.empty());
    }
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        Shelf gone;
        Asked asked{answer};
        const StoreAnswer stored =
            RecordStore<Recreating<true>>::opened(QStringLiteral("A"), loaded)
                .store(gone, edited, asked.ask());
        EXPECT_EQ(asked.questions.size(), 1u);
        EXPECT_EQ(stored.outcome,
                  answer == ui::vbYes ? StoreOutcome::Stored : StoreOutcome::Cancelled);
        EXPECT_EQ(gone.written.size(), answer == ui::vbYes ? 1u : 0u);
    }
}

// A shelf made anew under the key: nothing is stored unless the user says Yes; then Merged
// keeps the new shelf's own values the dialog did not change, Replaced stores the dialog's.
TEST(RecordKindTest, ARecordMadeAnewUnderTheKeyIsStoredOnlyOnYesAsTheKindDeclares)
{
    const StoredValues loaded = shelf("1", "red", "S");
    const StoredValues edited = shelf("1", "blue", "S");
    const StoredValues other = shelf("2", "red", "XL");
    const auto store = [&]<class Kind>(Kind, int answer) {
        Shelf remade{other, {}};
        Asked asked{answer};
        const StoreAnswer stored = RecordStore<Kind>::opened(QStringLiteral("A"), loaded)
                                       .store(remade, edited, asked.ask());
        EXPECT_EQ(asked.questions.size(), 1u);
        return std::pair{stored.outcome, remade.stored};
    };
    for (const auto& [outcome, onShelf] : {store(Remade<MadeAnew::Merged>{}, ui::vbNo),
                                           store(Remade<MadeAnew::Replaced>{}, ui::vbNo)}) {
        EXPECT_EQ(outcome, StoreOutcome::Cancelled);
        EXPECT_EQ(onShelf, other);
    }
    EXPECT_EQ(store(Remade<MadeAnew::Merged>{}, ui::vbYes).second, shelf("2", "blue", "XL"));
    EXPECT_EQ(store(Remade<MadeAnew::Replaced>{}, ui::vbYes).second, edited);

    // The shelf loaded, changed elsewhere but not made anew, is merged unasked.
    Shelf changed{shelf("1", "red", "XL"), {}};
    Asked asked;
    const StoreAnswer stored =
        RecordStore<Remade<MadeAnew::Merged>>::opened(QStringLiteral("A"), loaded)
            .store(changed, edited, asked.ask());
    EXPECT_EQ(stored.outcome, StoreOutcome::Stored);
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(changed.stored, shelf("1", "blue", "XL"));
}

// A list is put back by moving only the names added and taken away (a name the server padded
// with blanks is the same name), stopping at the first move refused, or by emptying the object
// and adding every name again.
TEST(RecordKindTest, AListIsPutBackAsDeclared)
{
    constexpr MemberList<Rack> moved{
        .caption = "names", .read = &rackNames, .assign = &putName, .unassign = &takeName};
    constexpr MemberList<Rack> whole{
        .caption = "names", .read = &rackNames, .assign = &putName, .clear = &emptied};
    const struct {
        const char* what;
        const MemberList<Rack>& list;
        QStringList onServer;
        QStringList record;
        const char* refuses;
        QStringList moves;
        bool taken;
    } cases[] = {
        {"moved", moved, {"A   ", "B"}, {"A", "C"}, "", {"+C", "-B"}, true},
        {"a refused move stops", moved, {"B"}, {"C", "D", "B"}, "C", {"+C"}, false},
        {"nothing to move", moved, {"A"}, {"A  "}, "", {}, true},
        {"put whole", whole, {"B"}, {"A", "C"}, "", {"empty", "+A", "+C"}, true},
        {"put whole, a name refused", whole, {"B"}, {"A", "C"}, "A", {"empty", "+A", "+C"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rack rack{c.onServer, {}, QString::fromLatin1(c.refuses)};
        const ServerResult put = writeMembers(rack, c.list, c.onServer, c.record);
        EXPECT_EQ(put.answered(), c.taken);
        EXPECT_EQ(rack.moves, c.moves);
    }
}

// A record is taken for one made anew under its key only when every identity part the loaded
// record had something of keeps nothing of it.
TEST(RecordKindTest, ARecordMadeAnewIsKnownByWhatItKeepsOfTheLoadedOne)
{
    const QString what = QStringLiteral("The user access group LEADS");
    const struct {
        const char* what;
        std::vector<IdentityItems> parts;
        const char* reported; // what the question says none of is as it was; "" for no question
    } cases[] = {
        {"nothing kept",
         {{"Description", {"Team leads"}, {"Night shift"}}, {"members", {"A", "B"}, {"C"}}},
         "description and members"},
        {"one member kept, padded",
         {{"Description", {"Team leads"}, {"Night shift"}}, {"members", {"A", "B"}, {"B  "}}},
         ""},
        {"the description kept", {{"Description", {"Team leads"}, {"Team leads"}}}, ""},
        {"an empty part tells nothing",
         {{"Description", {""}, {"Night shift"}}, {"members", {"A"}, {}}},
         "members"},
        {"nothing loaded", {{"Description", {""}, {"Night shift"}}, {"members", {}, {"C"}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ui::MessageBoxRequest> asked = identityQuestion(what, c.parts, false);
        if (!*c.reported) {
            EXPECT_FALSE(asked);
            continue;
        }
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->text,
                  what +
                      QStringLiteral(" on the server may not be the one this dialog opened on: "
                                     "none of its ") +
                      QString::fromLatin1(c.reported) +
                      QStringLiteral(" is as it was. Another user may have deleted it and made "
                                     "another under the same name.\r\n\r\nStore the changes "
                                     "made here to it?"));
        EXPECT_EQ(asked->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    }
    const std::optional<ui::MessageBoxRequest> replaced =
        identityQuestion(what, {{"members", {"A"}, {"C"}}}, true);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->text.endsWith(QStringLiteral("\r\n\r\nReplace it with this one?")));
}

// A table of settings is merged cell by cell: an offered row as on or off, any other by its
// number as stored; merged back, an offered cell takes the 1 or 0 its check writes and any
// other the number compared, and a cell the values lack keeps the record's.
struct Panel {
    std::array<std::int32_t, 4> near{};
    std::array<std::int32_t, 4> far{};
};
struct Switch {
    const char* text;
    std::int32_t slot;
};
constexpr Switch kSwitches[] = {{"Lamp", 2}, {"Fan", 0}};
using PanelTable = SettingTable<Panel, Switch, 4>;
constexpr PanelTable::Column kPanelColumns[] = {{" (near)", &Panel::near}, {" (far)", &Panel::far}};
constexpr PanelTable kPanel{kSwitches, kPanelColumns};

TEST(RecordKindTest, ATableOfSettingsIsMergedCellByCell)
{
    const Panel panel{{5, 0, 0, 7}, {0, -3, 1, 0}};
    const auto v = [](const char* key, const char* value) {
        return StoredValue{QString::fromLatin1(key), QString::fromLatin1(value)};
    };
    EXPECT_EQ(settingValues(kPanel, panel),
              (StoredValues{v("Lamp (near)", "0"), v("Fan (near)", "1"), v("Setting 1 (near)", "0"),
                            v("Setting 3 (near)", "7"), v("Lamp (far)", "1"), v("Fan (far)", "0"),
                            v("Setting 1 (far)", "-3"), v("Setting 3 (far)", "0")}));
    Panel merged = panel;
    mergeSettings(kPanel, merged,
                  {v("Lamp (near)", "1"), v("Fan (near)", "1"), v("Setting 3 (near)", "9"),
                   v("Fan (far)", "0")});
    // Fan was on as 5 and stays so: only a cell turned on or off takes the check's 1 or 0.
    EXPECT_EQ(merged.near, (std::array<std::int32_t, 4>{5, 0, 1, 9}));
    EXPECT_EQ(merged.far, panel.far);
}

// A record kept as a struct of the desk's own, its fields the struct's members.
struct Label {
    QString colour;
    QString size;
};
constexpr RecordField<Label> kLabelFields[] = {
    memberField<Label, &Label::colour>("Colour"),
    namedAs(memberField<Label, &Label::size>("Size"), "size given"),
};

// A record whose server keeps nothing that tells one made anew under its key is taken for
// another only when none of the identity fields the loaded record had keeps its value; a
// field loaded empty tells nothing, and padding is no change.
TEST(RecordKindTest, ARecordIsTakenForAnotherOnlyWhenNoIdentityFieldRemains)
{
    std::vector<RecordField<Label>> identity(std::begin(kLabelFields), std::end(kLabelFields));
    for (RecordField<Label>& field : identity)
        field.identity = true;
    const auto values = [](const char* colour, const char* size) {
        return StoredValues{{QStringLiteral("Colour"), QString::fromLatin1(colour)},
                            {QStringLiteral("Size"), QString::fromLatin1(size)}};
    };
    const struct {
        StoredValues loaded, onServer;
        const char* reported; // nullptr: nothing asked
    } cases[] = {
        {values("red", "XL"), values("red", "XL"), nullptr},
        {values("red", "XL"), values("blue", "XL"), nullptr},
        {values("red", "XL"), values("red  ", "S"), nullptr},
        {values("red", "XL"), values("blue", "S"), "colour and size given"},
        {values("", "XL"), values("blue", "S"), "size given"},
        {values("", ""), values("blue", "S"), nullptr},
        {values("red", "XL"), StoredValues{}, "colour and size given"},
    };
    for (const auto& c : cases) {
        const std::optional<ui::MessageBoxRequest> asked =
            identityQuestion(QStringLiteral("The label A"),
                             identityItemsOf<Label>(identity, c.loaded, c.onServer), false);
        ASSERT_EQ(asked.has_value(), c.reported != nullptr) << (c.reported ? c.reported : "none");
        if (!asked) continue;
        EXPECT_EQ(asked->text,
                  QStringLiteral("The label A on the server may not be the one this dialog "
                                 "opened on: none of its ") +
                      QString::fromLatin1(c.reported) +
                      QStringLiteral(" is as it was. Another user may have deleted it and made "
                                     "another under the same name.\r\n\r\nStore the changes "
                                     "made here to it?"));
        EXPECT_EQ(asked->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    }
    const auto replaced = identityQuestion(
        QStringLiteral("The label A"),
        identityItemsOf<Label>(identity, values("red", "XL"), values("blue", "S")), true);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->text.endsWith(QStringLiteral("Replace it with this one?")));
}

// The values of a record kept as a struct and the record a merge's values make come from its
// one table: a value the merge lacks leaves its member empty.
TEST(RecordKindTest, AStructsMembersAreItsValuesAndBack)
{
    const StoredValues values =
        memberValues<Label>({QStringLiteral("red"), QStringLiteral("XL")}, kLabelFields);
    EXPECT_EQ(values, (StoredValues{{QStringLiteral("Colour"), QStringLiteral("red")},
                                    {QStringLiteral("Size"), QStringLiteral("XL")}}));
    const Label back = withMemberValues<Label>(kLabelFields, values);
    EXPECT_EQ(back.colour, QStringLiteral("red"));
    EXPECT_EQ(back.size, QStringLiteral("XL"));
    const Label part =
        withMemberValues<Label>(kLabelFields, {{QStringLiteral("Size"), QStringLiteral("S")}});
    EXPECT_TRUE(part.colour.isEmpty());
    EXPECT_EQ(part.size, QStringLiteral("S"));
}

// Where several dialogs edit a record's fields, each form gives the boxes the fields name
// with its name their width, and no other; a form none of whose boxes a field names stops.
TEST(RecordKindTest, EachFormGivesTheBoxesItsFieldsNameTheirWidth)
{
    constexpr RecordField<Label> fields[] = {
        {"Colour", FieldMerge::ValueByValue, false, &widths::ProfileDescription,
         "frmLabel.edtColour", kLabelFields[0].read, kLabelFields[0].write},
        {"Size", FieldMerge::ValueByValue, false, &widths::ProfileFormOverlay, "frmSize.edtColour",
         kLabelFields[1].read, kLabelFields[1].write},
    };
    static_assert(wholeFields(fields));
    const struct {
        const char* form;
        int limit; // 0: the form stops
    } cases[] = {
        {"frmLabel", static_cast<int>(widths::ProfileDescription.characters())},
        {"frmSize", static_cast<int>(widths::ProfileFormOverlay.characters())},
        {"frmOther", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QWidget form;
        form.setObjectName(QString::fromLatin1(c.form));
        auto* colour = new QLineEdit(&form);
        colour->setObjectName(QStringLiteral("edtColour"));
        auto* other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("edtOther"));
        if (c.limit == 0) {
            EXPECT_THROW(setFormFieldWidths<Label>(form, fields), std::logic_error);
            continue;
        }
        setFormFieldWidths<Label>(form, fields);
        EXPECT_EQ(boxLimit(*colour), c.limit);
        EXPECT_EQ(boxLimit(*other), boxLimit(QLineEdit())) << "a box no field names is left";
    }
}

} // namespace
} // namespace desk::test
