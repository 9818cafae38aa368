// What a kind of record declares is checked where it is declared: a store step turned on
// without its function, a function whose step is off, a misspelt one or one of another
// signature, and a store over anything but the client that names no logon, fail the kind's
// concept; and a step set to false is off in the store.
#include "desk/server/RecordStore.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

#include <vector>

namespace desk::test {
namespace {

// A record kept in memory, which the test deletes or replaces between open and store.
struct Shelf {
    std::optional<StoredValues> held;
    std::vector<StoredValues> written;
};

// What every kind below shares; each adds its hooks.
struct ShelfKind {
    using Record = StoredValues;
    using Key = QString;
    using Context = Shelf;
    static constexpr std::string_view kind = "shelf";
    [[nodiscard]] static QString what(const Key& key) { return QStringLiteral("The shelf ") + key; }
    [[nodiscard]] static Held<Record> read(Context& shelf, const Key&)
    {
        return {shelf.held ? Listing::Listed : Listing::Missing, shelf.held};
    }
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    [[nodiscard]] static std::optional<QString> rules(const Record&) { return std::nullopt; }
    [[nodiscard]] static ServerResult write(Context& shelf, const Key&, const Record& record)
    {
        shelf.written.push_back(record);
        shelf.held = record;
        return ServerResult(win::S_OK);
    }
    [[nodiscard]] static qvlink::IClient* logon(Context&) { return nullptr; }
};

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
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed, .ownLogon = true};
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

// A field table is declared exactly when its step says so, and whole: a weighed field the
// kind cannot write would be weighed and then dropped.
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
                                                   FieldMerge::Weighed,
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
        {"Size", FieldMerge::Weighed, false, nullptr, {}, &readSize, &writeSize}};
};
static_assert(!RecordKind<FieldsMisspelt>);
// A store over a report version's connection names it, so that its box can tell it lost;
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
    madeAnewQuestion(const Record& loaded, const Record& held, const Key&)
    {
        if (*valueOf(loaded, QStringLiteral("Made")) == *valueOf(held, QStringLiteral("Made")))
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

// A shelf made anew under the key: nothing is stored unless the user says Yes; then Weighed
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
        return std::pair{stored.outcome, remade.held};
    };
    for (const auto& [outcome, held] : {store(Remade<MadeAnew::Weighed>{}, ui::vbNo),
                                        store(Remade<MadeAnew::Replaced>{}, ui::vbNo)}) {
        EXPECT_EQ(outcome, StoreOutcome::Cancelled);
        EXPECT_EQ(held, other);
    }
    EXPECT_EQ(store(Remade<MadeAnew::Weighed>{}, ui::vbYes).second, shelf("2", "blue", "XL"));
    EXPECT_EQ(store(Remade<MadeAnew::Replaced>{}, ui::vbYes).second, edited);

    // The shelf loaded, changed elsewhere but not made anew, is weighed unasked.
    Shelf changed{shelf("1", "red", "XL"), {}};
    Asked asked;
    const StoreAnswer stored =
        RecordStore<Remade<MadeAnew::Weighed>>::opened(QStringLiteral("A"), loaded)
            .store(changed, edited, asked.ask());
    EXPECT_EQ(stored.outcome, StoreOutcome::Stored);
    EXPECT_TRUE(asked.questions.empty());
    EXPECT_EQ(changed.held, shelf("1", "blue", "XL"));
}

// A record held as a struct of the desk's own, its fields the struct's members.
struct Label {
    QString colour;
    QString size;
};
constexpr RecordField<Label> kLabelFields[] = {
    memberField<Label, &Label::colour>("Colour"),
    toldAs(memberField<Label, &Label::size>("Size"), "size given"),
};

// A record whose server keeps nothing that tells one made anew under its key is taken for
// another only when none of the identity fields the loaded record held keeps its value; a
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
        StoredValues loaded, held;
        const char* told; // nullptr: nothing asked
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
        const std::optional<ui::MessageBoxRequest> asked = noIdentityRemainsQuestion<Label>(
            QStringLiteral("The label A"), identity, c.loaded, c.held, false);
        ASSERT_EQ(asked.has_value(), c.told != nullptr) << (c.told ? c.told : "none");
        if (!asked) continue;
        EXPECT_EQ(asked->text,
                  QStringLiteral("The label A on the server may not be the one this dialog "
                                 "opened on: none of its ") +
                      QString::fromLatin1(c.told) +
                      QStringLiteral(" is as it was. Another user may have deleted it and made "
                                     "another under the same name.\r\n\r\nStore the changes "
                                     "made here to it?"));
        EXPECT_EQ(asked->style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    }
    const auto replaced = noIdentityRemainsQuestion<Label>(
        QStringLiteral("The label A"), identity, values("red", "XL"), values("blue", "S"), true);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->text.endsWith(QStringLiteral("Replace it with this one?")));
}

// The values of a record held as a struct and the record a merge's values make come from its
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
// with its name their room, and no other; a form none of whose boxes a field names stops.
TEST(RecordKindTest, EachFormGivesTheBoxesItsFieldsNameTheirRoom)
{
    constexpr RecordField<Label> fields[] = {
        {"Colour", FieldMerge::Weighed, false, &rooms::ProfileDescription, "frmLabel.edtColour",
         kLabelFields[0].read, kLabelFields[0].write},
        {"Size", FieldMerge::Weighed, false, &rooms::ProfileFormOverlay, "frmSize.edtColour",
         kLabelFields[1].read, kLabelFields[1].write},
    };
    static_assert(wholeFields(fields));
    const struct {
        const char* form;
        int limit; // 0: the form stops
    } cases[] = {
        {"frmLabel", static_cast<int>(rooms::ProfileDescription.characters())},
        {"frmSize", static_cast<int>(rooms::ProfileFormOverlay.characters())},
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
            EXPECT_THROW(setFormFieldRooms<Label>(form, fields), std::logic_error);
            continue;
        }
        setFormFieldRooms<Label>(form, fields);
        EXPECT_EQ(boxLimit(*colour), c.limit);
        EXPECT_EQ(boxLimit(*other), boxLimit(QLineEdit())) << "a box no field names is left";
    }
}

} // namespace
} // namespace desk::test
