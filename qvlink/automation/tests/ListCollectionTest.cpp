// The list behind the collection objects: a list taken whole even when empty is held, and
// the collection then answers as filled with no items, unlike one never filled.
#include "qvlink/automation/ListCollection.h"
#include "qvlink/automation/CMasterIndexDef.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/Variant.h"
#include "qvlink/core/records/CQuivMasterIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qvlink;
using namespace com;

namespace {

ComPtr<CMasterIndexDef> makeDef(std::shared_ptr<CQuivMasterIndex> definition)
{
    auto object = makeObject<CMasterIndexDef>();
    object->BindElement(std::move(definition));
    return object;
}

} // namespace

TEST(ListCollection, AnEmptyListTakenIsHeldWithNoItems)
{
    ListCollection<CQuivMasterIndex> list;
    ASSERT_TRUE(list.fill(std::vector<CQuivMasterIndex>{CQuivMasterIndex("ONE", {}, {})}, makeDef));

    list.take({}, makeDef);
    std::int32_t count = -1;
    EXPECT_EQ(list.count(&count), win::S_OK);
    EXPECT_EQ(count, 0);
    Variant item;
    EXPECT_EQ(list.item(1, &item), win::E_INVALIDARG) << "held, not unfilled";
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(list.newEnum(CLSID_IndexDefCollection, enumerator.out()), win::S_OK);
    ComPtr<IEnumVARIANT> walk;
    ASSERT_EQ(enumerator->QueryInterface(IID_IEnumVARIANT, walk.outVoid()), win::S_OK);
    Variant each;
    ULONG fetched = 9;
    EXPECT_EQ(walk->Next(1, &each, &fetched), win::S_FALSE);
    EXPECT_EQ(fetched, 0u);

    // A fill still refuses an empty list and keeps the one held.
    EXPECT_FALSE(list.fill(std::vector<CQuivMasterIndex>{}, makeDef));
    EXPECT_EQ(list.item(1, &item), win::E_INVALIDARG);
}
