// The index definition records against the report profile objects of the real QvLink,
// fetched from the stand-in server over the demo catalogue: load, copy and write-back.
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

// Checks index definition records by a round trip: a clsIndexDef is filled by hand or loaded,
// changed, sent through Add or Update against profile_, and then read back into a fresh record, so
// the checks see what the server stored and not what the edited record still holds. The two
// builders supply valid fields and test fields. One test reads the raw QvLink objects because a
// loaded record would hide the difference it looks for. The last test swaps the demo profile for
// stub objects whose field cannot be read in full.
class IndexRecordsTest : public DemoProfileTest {
protected:
    // The column follows the order number, so fields built in a loop lie side by side without
    // overlapping: order 1 takes columns 10 to 17 and order 6 takes 60 to 67. Callers pass the
    // same name as the collection key.
    static std::shared_ptr<clsIndexField> field(const QString& name, std::int32_t order)
    {
        auto made = std::make_shared<clsIndexField>();
        made->FieldName = name;
        made->Row = 3;
        made->Column = 10 * order;
        made->Length = 8;
        made->Level = QStringLiteral("P");
        made->FieldType = 2;
        made->SortAscending = true;
        made->OrderNumber = order;
        return made;
    }
    // The literal has four characters to agree with the length of 4.
    static std::shared_ptr<clsIndexTestField> testField(const QString& name, std::int32_t order)
    {
        auto made = std::make_shared<clsIndexTestField>();
        made->FieldName = name;
        made->Row = 1;
        made->Column = order;
        made->Length = 4;
        made->Level = QStringLiteral("P");
        made->TestType = 4;
        made->Literal = QStringLiteral("PAGE");
        made->TrueTest = true;
        made->OrderNumber = order;
        return made;
    }
};

TEST_F(IndexRecordsTest, InitializeLoadsTheDefinitionByItsNameInAnyLetterCase)
{
    const clsIndexDef region = load(QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(region.Level, QStringLiteral("D"));
    EXPECT_FALSE(region.SecurityIndex);
    EXPECT_EQ(fieldNames(region), (QStringList{"REGION", "DATE"}));
    // The key was loaded as DATE, so finding it as "date" shows that the field collection ignores
    // letter case too.
    const auto date = region.IndexFields().item(QStringLiteral("date"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->IndexName, QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(date->Column, 60);
    EXPECT_EQ(date->Length, 8);
    EXPECT_EQ(date->FieldType, 1);

    // An empty name and an unknown one are both refused. A fresh record is used for each, so the
    // empty field list is the result of that one call.
    for (const char* missing : {"", "NO SUCH INDEX"}) {
        clsIndexDef record;
        record.IndexName = QString::fromLatin1(missing);
        EXPECT_FALSE(record.Initialize(profileHandle(profile_))) << missing;
        EXPECT_TRUE(record.IndexFields().empty());
    }
    // An index name is one name whatever its letter case; the record takes the profile's.
    clsIndexDef lower;
    lower.IndexName = QStringLiteral("region and date");
    ASSERT_TRUE(lower.Initialize(profileHandle(profile_)));
    EXPECT_EQ(lower.IndexName, QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(fieldNames(lower), (QStringList{"REGION", "DATE"}));
}

TEST_F(IndexRecordsTest, ARenamedFieldIsDeletedUnderItsOldNameAndAppendedUnderTheNew)
{
    // The collection is keyed by field name, so a rename takes three steps: remove under the old
    // key, change the name, add under the new key. The local pointer keeps the field alive while
    // it is in no collection.
    clsIndexDef record = load(QStringLiteral("REGION AND DATE"));
    const auto region = record.IndexFields().item(QStringLiteral("REGION"));
    ASSERT_TRUE(region);
    record.IndexFields().remove(QStringLiteral("REGION"));
    region->FieldName = QStringLiteral("AREA");
    region->Length = 12;
    record.IndexFields().add(region->FieldName, region);
    ASSERT_TRUE(record.Update(profileHandle(profile_)));

    const clsIndexDef back = load(QStringLiteral("REGION AND DATE"));
    // The renamed field comes back last although REGION was first, because the old field is
    // deleted and the new one is appended after DATE.
    EXPECT_EQ(fieldNames(back), (QStringList{"DATE", "AREA"}));
    const auto area = back.IndexFields().item(QStringLiteral("AREA"));
    ASSERT_TRUE(area);
    // The column was not edited; it stays 40 because the same field object was put back with its
    // other values.
    EXPECT_EQ(area->Column, 40);
    EXPECT_EQ(area->Length, 12);
}

TEST_F(IndexRecordsTest, FieldNamesAndDefinitionNamesMatchWithoutCase)
{
    clsIndexDef record = load(QStringLiteral("REGION AND DATE"));
    // The name changes here but the collection key does not. Names that differ in case alone mean
    // the same field, so Update changes it in place and it stays ahead of DATE, unlike a true
    // rename, which moves to the end.
    record.IndexFields().item(QStringLiteral("REGION"))->FieldName = QStringLiteral("Region");
    ASSERT_TRUE(record.Update(profileHandle(profile_)));
    EXPECT_EQ(fieldNames(load(QStringLiteral("REGION AND DATE"))), (QStringList{"Region", "DATE"}));

    // The same definition under another letter case: updated, never a second one.
    const std::int32_t before = definitionCount();
    record.IndexName = QStringLiteral("Region and Date");
    // Changing a length from 8 to 10 along with the name's case proves that Update reached the
    // existing definition; an unchanged count alone would also fit an Update that did nothing.
    record.IndexFields().item(QStringLiteral("DATE"))->Length = 10;
    ASSERT_TRUE(record.Update(profileHandle(profile_)));
    EXPECT_EQ(definitionCount(), before);
    EXPECT_EQ(
        load(QStringLiteral("REGION AND DATE")).IndexFields().item(QStringLiteral("DATE"))->Length,
        10);
}

TEST_F(IndexRecordsTest, MoreFieldsOrTestFieldsThanADefinitionTakesAreRefusedUnwritten)
{
    struct Case {
        const char* what;
        int fields;
        int testFields;
    };
    // The second case has one ordinary field, so its refusal can come from the seven test fields
    // alone. Six fields are accepted in the Add test below, which puts the limit for fields
    // between six and seven.
    for (const Case& c : {Case{"seven fields", 7, 0}, Case{"seven test fields", 1, 7}}) {
        SCOPED_TRACE(c.what);
        clsIndexDef added;
        added.IndexName = QStringLiteral("BIG");
        added.Level = QStringLiteral("P");
        for (int i = 1; i <= c.fields; ++i)
            added.IndexFields().add(QStringLiteral("F%1").arg(i),
                                    field(QStringLiteral("F%1").arg(i), i));
        for (int i = 1; i <= c.testFields; ++i)
            added.IndexTestFields().add(QStringLiteral("T%1").arg(i),
                                        testField(QStringLiteral("T%1").arg(i), i));
        // Counted just before Add, so a definition created first and refused afterwards would show
        // as one more.
        const std::int32_t before = definitionCount();
        EXPECT_FALSE(added.Add(profileHandle(profile_)));
        EXPECT_EQ(definitionCount(), before);

        clsIndexDef updated = load(QStringLiteral("ACCOUNT"));
        // The record's own field is cleared before Copy, so the record holds the oversized set and
        // nothing of ACCOUNT's.
        updated.IndexFields().clear();
        updated.Copy(added);
        // Copy also takes over the source's name, BIG. The name must be set back, or Update would
        // not be aimed at the existing ACCOUNT definition.
        updated.IndexName = QStringLiteral("ACCOUNT");
        EXPECT_FALSE(updated.Update(profileHandle(profile_)));
        const clsIndexDef back = load(QStringLiteral("ACCOUNT"));
        // ACCOUNT still has its one field and no test field, so the limits must be checked before
        // the first delete or append. A refusal halfway through would leave a mix of old and new
        // fields.
        EXPECT_EQ(fieldNames(back), QStringList{"ACCOUNT"});
        EXPECT_TRUE(back.IndexTestFields().empty());
    }
}

TEST_F(IndexRecordsTest, AddWritesANewDefinitionWithItsFieldsAndTestFields)
{
    clsIndexDef added;
    added.IndexName = QStringLiteral("DUE DATE");
    added.Level = QStringLiteral("P");
    added.SecurityIndex = true;
    // Six is the largest number of fields this suite saves, one below the refused seven.
    for (int i = 1; i <= 6; ++i)
        added.IndexFields().add(QStringLiteral("F%1").arg(i),
                                field(QStringLiteral("F%1").arg(i), i));
    added.IndexTestFields().add(QStringLiteral("T1"), testField(QStringLiteral("T1"), 1));
    ASSERT_TRUE(added.Add(profileHandle(profile_)));

    const clsIndexDef back = load(QStringLiteral("DUE DATE"));
    EXPECT_EQ(back.IndexName, QStringLiteral("DUE DATE"));
    EXPECT_TRUE(back.SecurityIndex);
    EXPECT_EQ(fieldNames(back), (QStringList{"F1", "F2", "F3", "F4", "F5", "F6"}));
    EXPECT_EQ(testFieldNames(back), QStringList{"T1"});
    const auto test = back.IndexTestFields().item(QStringLiteral("T1"));
    EXPECT_EQ(test->Literal, QStringLiteral("PAGE"));
    EXPECT_TRUE(test->TrueTest);
    // The order number survives the round trip, along with the order in which the fields are
    // listed.
    EXPECT_EQ(back.IndexFields().item(QStringLiteral("F4"))->OrderNumber, 4);
}

TEST_F(IndexRecordsTest, ALowerCaseTrueTestLoadsFalseAndIsSavedBackAsF)
{
    // The test field is made directly on the server object, since a record holds TrueTest as a
    // bool and could not produce a lower-case "t".
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_EQ(profile_->GetFirstIndexDefinition(&item, &istat), 0);
    const auto definition = objectOf<qvlink::IIndexDef>(item);
    ASSERT_TRUE(definition);
    com::Variant created;
    ASSERT_EQ(definition->CreateTestField(&created, &istat), 0);
    const auto server = objectOf<qvlink::ITestFld>(created);
    ASSERT_TRUE(server);
    (void)server->put_Name(toBstr(QStringLiteral("MARK")).get());
    (void)server->put_TrueTest(toBstr(QStringLiteral("t")).get());

    // The raw definition above is the profile's first one. Finding MARK under ACCOUNT confirms
    // that both routes reach the same definition.
    clsIndexDef record = load(QStringLiteral("ACCOUNT"));
    const auto mark = record.IndexTestFields().item(QStringLiteral("MARK"));
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->TrueTest);
    // Nothing was edited, yet Update writes the flag out again, turning the "t" that was loaded as
    // false into "F".
    ASSERT_TRUE(record.Update(profileHandle(profile_)));
    com::Variant stored;
    // Read from the server object, because a record would show false for "t" and for "F" alike and
    // could not tell whether anything was written.
    ASSERT_EQ(definition->GetFirstTestField(&stored, &istat), 0);
    ASSERT_EQ(istat, 0);
    const auto again = objectOf<qvlink::ITestFld>(stored);
    ASSERT_TRUE(again);
    com::Bstr text;
    (void)again->get_TrueTest(text.out());
    EXPECT_EQ(fromBstr(text), QStringLiteral("F"));
}

TEST_F(IndexRecordsTest, ACopySharesNoFieldWithItsSource)
{
    const clsIndexDef source = load(QStringLiteral("REGION AND DATE"));
    clsIndexDef copy;
    copy.Copy(source);
    // Two kinds of sharing are ruled out: changing a field's length would show through a shared
    // field object, and removing a field would show through a shared collection.
    copy.IndexFields().item(QStringLiteral("REGION"))->Length = 99;
    copy.IndexFields().remove(QStringLiteral("DATE"));
    EXPECT_EQ(source.IndexFields().item(QStringLiteral("REGION"))->Length, 8);
    EXPECT_EQ(fieldNames(source), (QStringList{"REGION", "DATE"}));
    EXPECT_EQ(copy.IndexName, source.IndexName);
    EXPECT_EQ(copy.Level, source.Level);
}

// A field of ACCOUNT that tells its name and nothing else.
class NamedOnlyField : public IndexFldStub<NamedOnlyField> {
public:
    HRESULT get_Name(BSTR* value) override { return giveText(value, QStringLiteral("AMOUNT")); }
};

// Name, type, security flag and both enumerations answer normally, so the field's unread values
// are what is left to stop the load.
class AccountWithUnreadField : public IndexDefStub<AccountWithUnreadField> {
public:
    HRESULT get_Name(BSTR* value) override { return giveText(value, QStringLiteral("ACCOUNT")); }
    HRESULT get_Type(BSTR* value) override { return giveText(value, QStringLiteral("P")); }
    HRESULT get_SecurityIndex(std::int32_t* value) override { return giveNumber(value, 0); }
    // The end of a list is told by the status and not by the HRESULT: 0 comes with an item, -1
    // means there is none, and both return S_OK. This definition hands out one field and then
    // ends.
    HRESULT GetFirstIndexField(VARIANT* item, std::int32_t* status) override
    {
        put(item, com::makeObject<NamedOnlyField>());
        *status = 0;
        return win::S_OK;
    }
    HRESULT GetNextIndexField(VARIANT*, std::int32_t* status) override
    {
        *status = -1;
        return win::S_OK;
    }
    // The first call already reports the end, so the definition has no test fields.
    HRESULT GetFirstTestField(VARIANT*, std::int32_t* status) override
    {
        *status = -1;
        return win::S_OK;
    }
};

// A profile with a single definition, whose name is the one the test asks for, so the lookup by
// name has a match.
class ProfileOfAccount : public ReportProfileStub<ProfileOfAccount> {
public:
    HRESULT GetFirstIndexDefinition(VARIANT* item, std::int32_t* status) override
    {
        put(item, com::makeObject<AccountWithUnreadField>());
        *status = 0;
        return win::S_OK;
    }
    HRESULT GetNextIndexDefinition(VARIANT*, std::int32_t* status) override
    {
        *status = -1;
        return win::S_OK;
    }
};

// A field whose row, column or length cannot be read is no field to edit: loaded as 0 it
// would be written back so. The definition does not load.
TEST_F(IndexRecordsTest, ADefinitionWithAFieldThatCannotBeReadDoesNotLoad)
{
    const auto profile = com::makeObject<ProfileOfAccount>();
    clsIndexDef account;
    account.IndexName = QStringLiteral("ACCOUNT");
    EXPECT_FALSE(account.Initialize(profileHandle(profile)));
    // The field whose name could be read is not left behind in the record either, so a caller
    // cannot edit and save a half-read definition.
    EXPECT_TRUE(account.IndexFields().empty());
}

} // namespace
} // namespace desk::test
