// The objects that carry values without the server: search criteria and their conversion,
// index values and their collection, report identification fields, catalogue entries, and
// index definitions with their fields.
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CIndexFld.h"
#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/CIndexValueCollection.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CReportCatalog.h"
#include "qvlink/automation/CReportId.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CSearchFldCriteria.h"
#include "qvlink/automation/CServerInfo.h"
#include "qvlink/automation/CTestFld.h"
#include "qvlink/automation/CriteriaConversion.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/DispatchDriver.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/ErrorInfo.h"
#include "qvlink/automation/tests/LastErrorText.h"

#include <gtest/gtest.h>

#include <string>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;

namespace {

// The description of the thread's error information, consumed.
ULONG referencesOf(IUnknown* object)
{
    // Release returns the count that remains after it, so the pair reads the reference count and
    // leaves it as it was.
    object->AddRef();
    return object->Release();
}

std::u16string text(HRESULT hr, const Bstr& value)
{
    // The marker keeps a failed call apart from an empty text and from the single blank that
    // several unbound objects answer.
    return win::SUCCEEDED(hr) ? value.str() : u"<failed>";
}

template <class I> std::u16string textOf(I& object, HRESULT (I::*get)(BSTR*))
{
    Bstr value;
    const HRESULT hr = (object.*get)(value.out());
    return text(hr, value);
}

template <class I> std::int32_t numberOf(I& object, HRESULT (I::*get)(std::int32_t*))
{
    // A getter that reports success without storing anything leaves -999, which then shows up in
    // the caller's comparison.
    std::int32_t value = -999;
    EXPECT_EQ((object.*get)(&value), win::S_OK);
    return value;
}

// Counts by fetching one item at a time until Next no longer delivers one. An object without
// IEnumVARIANT counts as 0, the same as an empty enumeration.
std::size_t enumerated(IUnknown* enumerator)
{
    ComPtr<IEnumVARIANT> items;
    if (win::FAILED(enumerator->QueryInterface(IEnumVARIANT::kIid, items.outVoid()))) return 0;
    std::size_t count = 0;
    Variant item;
    ULONG fetched = 0;
    while (items->Next(1, &item, &fetched) == win::S_OK && fetched == 1) {
        ++count;
        // Next writes into a raw out VARIANT, so the item of this round has to be released before
        // the next one overwrites it.
        item.clear();
    }
    return count;
}

} // namespace

// Positions run from 1 to the count: of 25 criteria the last is item 25, while 0, 26 and -1 are
// refused.
TEST(Criteria, CollectionGrowsKeepsOrderAndRefusesIndexesOutside)
{
    ComPtr<CSearchCriteriaCollection> criteria = makeObject<CSearchCriteriaCollection>();
    for (std::int32_t i = 1; i <= 25; ++i)
        ASSERT_EQ(criteria->AddCriteria(i, 1, 1, Bstr(u"V").get()), win::S_OK);
    EXPECT_EQ(numberOf<ISearchCriteriaCollection>(*criteria, &ISearchCriteriaCollection::get_Count),
              25);

    Variant item;
    ASSERT_EQ(criteria->get_Item(25, &item), win::S_OK);
    ASSERT_EQ(item.vt, VT_DISPATCH);
    ComPtr<ISearchFldCriteria> last;
    ASSERT_EQ(item.pdispVal->QueryInterface(ISearchFldCriteria::kIid, last.outVoid()), win::S_OK);
    EXPECT_EQ(numberOf<ISearchFldCriteria>(*last, &ISearchFldCriteria::get_FieldNumber), 25);

    for (std::int32_t outside : {0, 26, -1}) {
        // The variant starts with a string to show that a refused get_Item still replaces the old
        // content, leaving VT_UNKNOWN with a null pointer.
        Variant refused(u"old");
        EXPECT_EQ(criteria->get_Item(outside, &refused), win::E_INVALIDARG) << outside;
        EXPECT_EQ(refused.vt, VT_UNKNOWN);
        EXPECT_EQ(refused.punkVal, nullptr);
    }

    // Late bound: Item is DISPID 2 and _NewEnum DISPID 3 in this collection.
    DispatchDriver late(static_cast<IDispatch*>(criteria.get()));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<ISearchCriteriaCollection>("Count")).value, 25);
    // The first argument is the DISPID of Item and the second its index, so this asks for the
    // third criterion.
    EXPECT_EQ(late.get<Variant>(2, std::int32_t{3}).value.vt, VT_DISPATCH);
}

// An enumerator covers the entries present when it was obtained. One taken at three criteria still
// yields 3 after a fourth is added, and the index value collection behaves alike: 1 after B joins
// A.
TEST(Criteria, EnumeratorIsASnapshot)
{
    ComPtr<CSearchCriteriaCollection> criteria = makeObject<CSearchCriteriaCollection>();
    for (std::int32_t i = 1; i <= 3; ++i)
        criteria->AddCriteria(i, 1, 1, Bstr(u"V").get());
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(criteria->get__NewEnum(enumerator.out()), win::S_OK);
    criteria->AddCriteria(4, 1, 1, Bstr(u"V").get());
    EXPECT_EQ(enumerated(enumerator.get()), 3u);

    ComPtr<CIndexValueCollection> values = makeObject<CIndexValueCollection>();
    values->AddIndexValue(Bstr(u"A").get(), 1);
    ComPtr<IUnknown> valueEnumerator;
    ASSERT_EQ(values->get__NewEnum(valueEnumerator.out()), win::S_OK);
    values->AddIndexValue(Bstr(u"B").get(), 2);
    EXPECT_EQ(enumerated(valueEnumerator.get()), 1u);
}

// Feeds one criterion per table row through the conversion and compares the results by position,
// so the list must keep the order in which the criteria were added.
TEST(Criteria, ConversionMapsCodesAndCutsValues)
{
    ComPtr<CSearchCriteriaCollection> criteria = makeObject<CSearchCriteriaCollection>();
    struct Case {
        std::int32_t compare, logical;
        std::u16string value;
        int sentCompare, sentLogical;
        std::string sentValue;
    };
    const Case cases[] = {
        {1, 1, u"ACME", 1, 1, "ACME"},
        {7, 3, u"", 7, 3, ""},
        {255, 2, u"x", 255, 2, "x"},
        {9, 4, u"y", 0, 0, "y"},
        {0, -1, u"z", 0, 0, "z"},
        {8, 0, std::u16string(60, u'k'), 0, 0, std::string(50, 'k')},
        {2, 1, u"caf\u00e9", 2, 1, "caf\xe9"},
    };
    for (const Case& c : cases)
        criteria->AddCriteria(3, c.compare, c.logical, Bstr(c.value).get());
    criteria->AddCriteria(4, 1, 1, nullptr); // a null value is the empty text

    const auto list = criteriaFromVariant(Variant(static_cast<IDispatch*>(criteria.get())));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Adds the row number to the message of a failed check, since the rows share the same
        // expectations.
        SCOPED_TRACE(i);
        const CSearchFieldCriteria& sent = (*list)[i];
        EXPECT_EQ(sent.FieldNumber(), 3);
        EXPECT_EQ(static_cast<int>(sent.CompareOperator()), cases[i].sentCompare);
        EXPECT_EQ(static_cast<int>(sent.LogicalOperator()), cases[i].sentLogical);
        EXPECT_EQ(sent.IndexValue(), cases[i].sentValue);
    }
    // The criterion with the null value was added after the table rows, so it is the last one in
    // the list.
    EXPECT_EQ(list->back().IndexValue(), "");

    // By reference too; an empty collection is an empty list, not none.
    IDispatch* slot = criteria.get();
    EXPECT_TRUE(criteriaFromVariant(Variant::byRef(&slot)));
    ComPtr<CSearchCriteriaCollection> empty = makeObject<CSearchCriteriaCollection>();
    const auto none = criteriaFromVariant(Variant(static_cast<IDispatch*>(empty.get())));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// A result without a list differs from an empty list: the former means that the argument could not
// be read as criteria, the latter that there are none.
TEST(Criteria, WhatIsNotACollectionGivesNoList)
{
    // A foreign object without the interface, an object in the wrong type, nothing at all.
    ComPtr<CServerInfo> foreign = makeObject<CServerInfo>();
    EXPECT_FALSE(criteriaFromVariant(Variant(static_cast<IDispatch*>(foreign.get()))));
    EXPECT_FALSE(criteriaFromVariant(Variant()));
    EXPECT_FALSE(criteriaFromVariant(Variant(std::int32_t{5})));
    // The type is right here but the object pointer is null, which has to be caught before any
    // call is made through it.
    EXPECT_FALSE(criteriaFromVariant(Variant(static_cast<IDispatch*>(nullptr))));

    // A collection whose item is not a criterion fails the whole list.
    struct Odd : com::Object<Odd, ISearchCriteriaCollection> {
        // The item is a real object with a working IDispatch, but it lacks the criterion
        // interface, so only the conversion's look at the item itself can reject it.
        ComPtr<CServerInfo> item = makeObject<CServerInfo>();
        HRESULT get_Count(std::int32_t* count) override { return giveNumber(count, 1); }
        HRESULT get_Item(std::int32_t, VARIANT* out) override
        {
            VariantClear(out);
            out->vt = VT_DISPATCH;
            out->pdispVal = item.get();
            // The out variant owns a reference that its receiver releases, so the item needs one
            // more besides the reference held by this member.
            item->AddRef();
            return win::S_OK;
        }
        HRESULT get__NewEnum(IUnknown**) override { return win::E_NOTIMPL; }
        HRESULT AddCriteria(std::int32_t, std::int32_t, std::int32_t, BSTR) override
        {
            return win::E_NOTIMPL;
        }
    };
    ComPtr<Odd> odd = makeObject<Odd>();
    EXPECT_FALSE(criteriaFromVariant(Variant(static_cast<IDispatch*>(odd.get()))));
}

// Without a bound value, reading gives a blank and -1, and the two puts differ: an offset is
// accepted and dropped, a text raises an exception. With a bound value both are stored.
TEST(IndexValues, UnboundValueAndOwnValue)
{
    ComPtr<CIndexVal> unboundValue = makeObject<CIndexVal>();
    EXPECT_EQ(textOf<IIndexVal>(*unboundValue, &IIndexVal::get_IndexValue), u" ");
    EXPECT_EQ(numberOf<IIndexVal>(*unboundValue, &IIndexVal::get_Offset), -1);
    EXPECT_EQ(unboundValue->put_Offset(5), win::S_OK);
    EXPECT_EQ(numberOf<IIndexVal>(*unboundValue, &IIndexVal::get_Offset), -1);
    EXPECT_EQ(unboundValue->put_IndexValue(Bstr(u"X").get()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Index value object not initialized");

    ComPtr<CIndexVal> value = makeObject<CIndexVal>();
    // Bind takes ownership of the value. The null Bind after it is refused and leaves the first
    // value in place, as the puts and reads below rely on it.
    ASSERT_TRUE(value->Bind(std::make_unique<CIndexValue>()));
    EXPECT_FALSE(value->Bind(nullptr));
    // Texts are cut to 50 characters, so 70 times n reads back as 50.
    value->put_IndexValue(Bstr(std::u16string(70, u'n')).get());
    EXPECT_EQ(textOf<IIndexVal>(*value, &IIndexVal::get_IndexValue), std::u16string(50, u'n'));
    value->put_IndexValue(nullptr);
    EXPECT_EQ(textOf<IIndexVal>(*value, &IIndexVal::get_IndexValue), u"");
    // A bound value keeps a negative offset as it is, so an offset of -1 alone does not tell that
    // an object is unbound.
    value->put_Offset(-7);
    EXPECT_EQ(numberOf<IIndexVal>(*value, &IIndexVal::get_Offset), -7);
}

TEST(IndexValues, CollectionGrowsAndDeletesItsLast)
{
    ComPtr<CIndexValueCollection> values = makeObject<CIndexValueCollection>();
    std::int32_t istat = 7;
    // The call itself succeeds on an empty collection; only the status argument tells that nothing
    // was deleted.
    EXPECT_EQ(values->DeleteLast(&istat), win::S_OK);
    EXPECT_EQ(istat, -1); // an empty collection stays as it is
    // Entry i gets the letter i places after a and the offset i * 10, so the eleventh is "Kl" with
    // offset 110.
    for (std::int32_t i = 1; i <= 11; ++i)
        values->AddIndexValue(Bstr(u"K" + std::u16string(1, static_cast<char16_t>(u'a' + i))).get(),
                              i * 10);

    Variant eleventh;
    ASSERT_EQ(values->get_Item(11, &eleventh), win::S_OK);
    ComPtr<IIndexVal> value;
    ASSERT_EQ(eleventh.pdispVal->QueryInterface(IIndexVal::kIid, value.outVoid()), win::S_OK);
    EXPECT_EQ(textOf<IIndexVal>(*value, &IIndexVal::get_IndexValue), u"Kl");
    EXPECT_EQ(numberOf<IIndexVal>(*value, &IIndexVal::get_Offset), 110);
    for (std::int32_t outside : {0, 12}) {
        Variant refused;
        EXPECT_EQ(values->get_Item(outside, &refused), win::E_INVALIDARG);
        EXPECT_EQ(refused.vt, VT_UNKNOWN);
    }

    // The last item goes; a caller's reference keeps its IndexVal alive, alone.
    const ULONG held = referencesOf(value.get());
    ASSERT_EQ(values->DeleteLast(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(numberOf<IIndexValueCollection>(*values, &IIndexValueCollection::get_Count), 10);
    eleventh.clear();
    EXPECT_EQ(referencesOf(value.get()), held - 2);
    EXPECT_EQ(textOf<IIndexVal>(*value, &IIndexVal::get_IndexValue), u"Kl");
}

// Several objects can be bound to one identifier entry, and what is put through one is read
// through the others. Row, column and length are kept as signed 16-bit numbers.
TEST(ReportIdentifiers, SixteenBitItemsAndSharedEntries)
{
    ComPtr<CReportId> unboundId = makeObject<CReportId>();
    EXPECT_EQ(numberOf<IReportId>(*unboundId, &IReportId::get_Row), 0);
    // The put on an unbound object reports success but has nothing to store into; reading the
    // name, by contrast, is an error.
    EXPECT_EQ(unboundId->put_Row(5), win::S_OK);
    EXPECT_EQ(textOf<IReportId>(*unboundId, &IReportId::get_IDName), u"<failed>");
    EXPECT_EQ(lastErrorText(), u"Report identifier object not initialized");

    auto entry = std::make_shared<CQuivReportIdentifier>("LEDGER", "TITLE", 1, 1, 2, 3);
    ComPtr<CReportId> one = makeObject<CReportId>();
    ComPtr<CReportId> other = makeObject<CReportId>();
    ASSERT_TRUE(one->Bind(entry));
    ASSERT_TRUE(other->Bind(entry));
    // Pairs of the number put and the number read. Only the low 16 bits stay, taken as signed:
    // 70000 - 65536 = 4464, and 65535 reads as -1.
    const std::pair<std::int32_t, std::int32_t> puts[] = {
        {50, 50}, {32768, -32768}, {65535, -1}, {70000, 4464}, {-1, -1}};
    for (const auto& [put, read] : puts) {
        one->put_Row(put);
        one->put_Column(put);
        one->put_Length(put);
        EXPECT_EQ(numberOf<IReportId>(*other, &IReportId::get_Row), read) << put;
        EXPECT_EQ(numberOf<IReportId>(*other, &IReportId::get_Column), read) << put;
        EXPECT_EQ(numberOf<IReportId>(*other, &IReportId::get_Length), read) << put;
    }
    // The sequence number is not cut to 16 bits: 70000 comes back whole, where a row would give
    // 4464.
    one->put_SequenceNum(70000);
    one->put_IDName(Bstr(u"ACCOUNT").get());
    EXPECT_EQ(numberOf<IReportId>(*other, &IReportId::get_SequenceNum), 70000);
    EXPECT_EQ(textOf<IReportId>(*other, &IReportId::get_IDName), u"ACCOUNT");
}

// An unbound entry answers a blank or 0 and accepts a put without effect. A bound one writes
// straight into the shared version, one item at a time.
TEST(ReportCatalogue, UnboundAnswersBlankAndPutsChangeOneItem)
{
    ComPtr<CReportCatalog> unboundEntry = makeObject<CReportCatalog>();
    EXPECT_EQ(textOf<IReportCatalog>(*unboundEntry, &IReportCatalog::get_ReportName), u" ");
    EXPECT_EQ(numberOf<IReportCatalog>(*unboundEntry, &IReportCatalog::get_Version), 0);
    EXPECT_EQ(unboundEntry->put_ReportTime(Bstr(u"1200").get()), win::S_OK);

    auto version = std::make_shared<CQuivVersion>("LEDGER", 4, "TXT", "ARCH1", "20240131", "0930",
                                                  4096, "20240130", "2359");
    ComPtr<CReportCatalog> entry = makeObject<CReportCatalog>();
    ASSERT_TRUE(entry->Bind(version));
    // Changes only the time of the report's date and time pair: the date stays 20240130, and the
    // catalogue time, a separate item, still reads 0930 below.
    entry->put_ReportTime(Bstr(u"1200").get());
    EXPECT_EQ(version->ReportTime(), "1200");
    EXPECT_EQ(textOf<IReportCatalog>(*entry, &IReportCatalog::get_ReportDate), u"20240130");
    DispatchDriver late(static_cast<IDispatch*>(entry.get()));
    EXPECT_EQ(late.get<std::u16string>(dispidOf<IReportCatalog>("ReportName")).value, u"LEDGER");
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IReportCatalog>("FileSize")).value, 4096);
    EXPECT_EQ(late.get<std::u16string>(dispidOf<IReportCatalog>("CatalogTime")).value, u"0930");
}

namespace {

// A definition with index fields A, B, C (lengths 4, 5, 6) and test fields with order
// numbers 5 and 3.
std::shared_ptr<CIndexDefinition> threeFields()
{
    auto definition = std::make_shared<CIndexDefinition>(2);
    definition->Name("ACCOUNT");
    int length = 4;
    for (const char* name : {"A", "B", "C"}) {
        CIndexField* field = definition->NewIndexField();
        field->PutName(name);
        field->PutLength(static_cast<std::uint16_t>(length++));
    }
    // The order numbers run against the order of creation, so a lookup by order number cannot be
    // mistaken for one by position.
    for (int order : {5, 3}) {
        CTestField* test = definition->NewTestField();
        test->OrderNum(order);
        test->FieldName("T" + std::to_string(order));
    }
    return definition;
}

// Reads the name through IDispatch alone; a variant that holds no object gives a marker instead of
// a call through a null pointer.
std::u16string fieldName(const Variant& out)
{
    if (out.vt != VT_DISPATCH || !out.pdispVal) return u"<none>";
    DispatchDriver late(out.pdispVal);
    return late.get<std::u16string>(4).value; // Name has DISPID 4 in IIndexFld
}

} // namespace

// In these calls the HRESULT reports misuse such as a wrong calling sequence, while istat tells
// whether a field was delivered: 0 for yes, -1 for no. A loop over the fields has to test both.
TEST(IndexDefinitions, FieldWalkLookupsAndLimits)
{
    ComPtr<CIndexDef> definition = makeObject<CIndexDef>();
    ASSERT_TRUE(definition->BindElement(threeFields()));
    std::int32_t istat = 7;
    Variant out;
    // The walk has no position before a first call, so asking for the next field is refused, for
    // test fields and index fields alike.
    ASSERT_EQ(definition->GetNextTestField(&out, &istat), kHrInvalidSequence);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");
    EXPECT_EQ(definition->GetNextIndexField(&out, &istat), kHrInvalidSequence);

    std::vector<std::u16string> walk;
    for (HRESULT hr = definition->GetFirstIndexField(&out, &istat); hr == win::S_OK && istat == 0;
         hr = definition->GetNextIndexField(&out, &istat))
        walk.push_back(fieldName(out));
    EXPECT_EQ(walk, (std::vector<std::u16string>{u"A", u"B", u"C"}));
    // Running past the end is not a sequence error: repeated calls keep succeeding with istat -1.
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(definition->GetNextIndexField(&out, &istat), win::S_OK);
        EXPECT_EQ(istat, -1);
    }

    // GetIndexField counts from 0, so 3 is past the end of three fields. get_FieldLength below
    // counts from 1: field 1 is A with length 4, and field 4 does not exist and gives 0 without an
    // error.
    EXPECT_EQ(definition->GetIndexField(0, &out, &istat), win::S_OK);
    EXPECT_EQ(fieldName(out), u"A");
    EXPECT_EQ(definition->GetIndexField(3, &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    std::int32_t length = 0;
    EXPECT_EQ(definition->get_FieldLength(1, &length), win::S_OK);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(definition->get_FieldLength(4, &length), win::S_OK);
    EXPECT_EQ(length, 0);

    Variant test;
    // The argument is the order number, not a position: 3 finds T3, the second of only two test
    // fields.
    ASSERT_EQ(definition->GetTestField(3, &test, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(DispatchDriver(test.pdispVal).get<std::u16string>(9).value, u"T3");

    // A definition takes at most six index fields. Three exist already, so three more succeed and
    // the seventh is refused through istat, leaving the variant empty and the count at 6.
    for (int i = 0; i < 3; ++i) {
        Variant made;
        ASSERT_EQ(definition->CreateIndexField(&made, &istat), win::S_OK);
        EXPECT_EQ(istat, 0);
    }
    Variant refused;
    EXPECT_EQ(definition->CreateIndexField(&refused, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(refused.vt, VT_EMPTY);
    EXPECT_EQ(numberOf<IIndexDef>(*definition, &IIndexDef::get_FieldCount), 6);

    // Deletion goes by name, so the second attempt finds no B and reports -1 while the call still
    // succeeds.
    EXPECT_EQ(definition->DeleteIndexField(Bstr(u"B").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(definition->DeleteIndexField(Bstr(u"B").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
}

TEST(IndexDefinitions, FieldPutsKeepSixteenBitsAndLevels)
{
    auto definition = threeFields();
    ComPtr<CIndexFld> field = makeObject<CIndexFld>();
    // The object shares the definition's field instead of holding a copy, which is why a put
    // through it shows in the definition below.
    ASSERT_TRUE(field->Bind(definition->SharedIndexField(definition->GetIndexField(0))));
    field->put_Column(70000);
    // Line and column keep the low 16 bits as an unsigned number: 70000 becomes 4464, and -1 reads
    // as 65535, unlike the signed items of a report identifier.
    EXPECT_EQ(numberOf<IIndexFld>(*field, &IIndexFld::get_Column), 4464);
    field->put_Line(-1);
    EXPECT_EQ(numberOf<IIndexFld>(*field, &IIndexFld::get_Line), 65535);
    EXPECT_EQ(definition->GetIndexField(0)->GetColumn(), 4464); // the definition's own field

    // Only the words detail and page have codes of their own; another word, an empty text and a
    // null pointer all read back as U. Level and frequency follow the same table.
    const std::pair<const char16_t*, const char16_t*> levels[] = {
        {u"detail", u"D"}, {u"page", u"P"}, {u"X", u"U"}, {u"", u"U"}, {nullptr, u"U"}};
    ComPtr<CTestFld> test = makeObject<CTestFld>();
    ASSERT_TRUE(test->Bind(definition->SharedTestField(definition->GetTestField(0))));
    for (const auto& [put, read] : levels) {
        // The temporary Bstr lives until the end of the whole statement, so its pointer stays
        // valid throughout the call.
        field->put_Level(put ? Bstr(put).get() : nullptr);
        EXPECT_EQ(textOf<IIndexFld>(*field, &IIndexFld::get_Level), read);
        test->put_Frequency(put ? Bstr(put).get() : nullptr);
        EXPECT_EQ(textOf<ITestFld>(*test, &ITestFld::get_Frequency), read);
    }
}

// Reads on unbound objects mostly succeed with a blank or 0, while changes that need the missing
// element raise an error naming the kind of object.
TEST(IndexDefinitions, UnboundObjects)
{
    ComPtr<CIndexDef> definition = makeObject<CIndexDef>();
    std::int32_t hide = 42;
    EXPECT_EQ(definition->get_HideFromUser(&hide), win::S_OK);
    // The call succeeds without touching the argument, so a caller sees whatever it had put there
    // before.
    EXPECT_EQ(hide, 42);
    EXPECT_EQ(textOf<IIndexDef>(*definition, &IIndexDef::get_Name), u" ");
    EXPECT_EQ(textOf<IIndexDef>(*definition, &IIndexDef::get_Type), u" ");
    std::int32_t istat = 7;
    Variant out;
    EXPECT_EQ(definition->GetFirstIndexField(&out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(definition->DeleteIndexField(Bstr(u"A").get(), &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Object has not been initialized.");

    ComPtr<CIndexFld> field = makeObject<CIndexFld>();
    EXPECT_EQ(textOf<IIndexFld>(*field, &IIndexFld::get_Name), u" ");
    EXPECT_EQ(numberOf<IIndexFld>(*field, &IIndexFld::get_Column), 0);
    ComPtr<CTestFld> test = makeObject<CTestFld>();
    EXPECT_EQ(numberOf<ITestFld>(*test, &ITestFld::get_Line), 0);
    EXPECT_EQ(test->put_Name(Bstr(u"N").get()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Test Field object not initialized");
}

// Unbound defaults fail with E_FAIL and leave the out argument alone, but a null pointer is
// reported as E_POINTER even then, so the pointer is checked first.
TEST(LogonDefaults, SettingsNeedDefaults)
{
    ComPtr<CLogonDefaults> unbound = makeObject<CLogonDefaults>();
    std::int32_t value = 42;
    EXPECT_EQ(unbound->get_PasswordMinLength(&value), win::E_FAIL);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(unbound->put_LogonAttempts(3), win::E_FAIL);
    EXPECT_EQ(unbound->get_IdleLogoffTime(nullptr), win::E_POINTER);
    EXPECT_EQ(unbound->Save(nullptr), win::E_POINTER);

    ComPtr<CLogonDefaults> defaults = makeObject<CLogonDefaults>();
    // Binds a set of defaults with a null session: the settings can be read and changed locally,
    // and only Save needs the session.
    defaults->Bind(nullptr, std::make_unique<CQuivLgnDefaults>());
    DispatchDriver late(static_cast<IDispatch*>(defaults.get()));
    // A new set: passwords never expire and the user id may serve as password.
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<ILogonDefaults>("PasswordNeverExpires")).value, 1);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<ILogonDefaults>("UserIdAsPassword")).value, 1);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<ILogonDefaults>("PasswordDuration")).value, 0);
    // Puts through IDispatch and reads through the interface, to show that both reach the same
    // set.
    EXPECT_TRUE(late.put(dispidOf<ILogonDefaults>("LogonAttempts"), std::int32_t{5}).ok());
    EXPECT_EQ(numberOf<ILogonDefaults>(*defaults, &ILogonDefaults::get_LogonAttempts), 5);
    // Without a session nothing can be saved.
    std::int32_t istat = 7;
    EXPECT_EQ(defaults->Save(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
}
