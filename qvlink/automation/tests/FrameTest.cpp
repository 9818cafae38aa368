// What every member shares: optional VARIANT arguments, strings and objects out, the
// status skeleton, and the logon failure table.
#include "qvlink/automation/CServerInfo.h"
#include "qvlink/automation/LogonStatus.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qvlink;
using namespace com;

namespace {

// The references an object holds, read by taking and dropping one.
ULONG referencesOf(IUnknown* object)
{
    // Release returns the count that is left, which is the count before the AddRef: 1 goes to 2
    // and back, and 1 is returned. The caller must hold a reference of its own, or this Release
    // would destroy the object.
    object->AddRef();
    return object->Release();
}

} // namespace

TEST(Frame, OptionalStringsAndBooleans)
{
    // Text "!" and flag -1: E_INVALIDARG. Text "*": not looked at.
    struct Case {
        const char* what;
        Variant argument;
        std::string text;
        // 1 expects true and 0 expects false.
        int flag;
    };
    ComPtr<CServerInfo> object = makeObject<CServerInfo>();
    const Case cases[] = {
        {"string", Variant(u"abc"), "abc", -1},
        {"missing", Variant::missing(), "default", 0},
        {"empty", Variant(), "default", 0},
        {"long", Variant(std::int32_t{42}), "42", 1},
        {"zero", Variant(std::int32_t{0}), "0", 0},
        {"true", Variant(true), "*", 1},
        {"false", Variant(false), "*", 0},
        {"null", Variant::null(), "!", -1},
        {"object", Variant(static_cast<IDispatch*>(object.get())), "!", -1},
        {"Windows-1252 text", Variant(u"caf\u00e9"), "caf\xe9", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs start with a value that a missing argument must replace: "unchanged" has to
        // become "default", and the flag set to true below has to become false.
        std::string text = "unchanged";
        const HRESULT textResult = optionalString(c.argument, text, "default");
        if (c.text == "!") {
            EXPECT_EQ(textResult, win::E_INVALIDARG);
        } else if (c.text != "*") {
            EXPECT_EQ(textResult, win::S_OK);
            EXPECT_EQ(text, c.text);
        }
        bool flag = true;
        const HRESULT flagResult = optionalBool(c.argument, flag);
        if (c.flag < 0) {
            EXPECT_EQ(flagResult, win::E_INVALIDARG);
        } else {
            EXPECT_EQ(flagResult, win::S_OK);
            EXPECT_EQ(flag, c.flag == 1);
        }
    }
}

TEST(Frame, StringsOutAreNewAndConvertedFromAnsi)
{
    // Starts with a string in it, so the call has to replace an existing value and not just fill
    // an empty variant.
    Variant out(u"old");
    putString(&out, "R\xe9sum\xe9");
    EXPECT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(bstrView(out.bstrVal), u"R\u00e9sum\u00e9");

    Bstr result;
    EXPECT_EQ(newString(result.out(), ""), win::S_OK);
    EXPECT_FALSE(result.isNull()); // an empty string, not a null one
    EXPECT_EQ(newString(nullptr, "x"), win::E_POINTER);
}

TEST(Frame, ObjectsOutByTheEntryTypeOfTheVariant)
{
    ComPtr<CServerInfo> made = makeObject<CServerInfo>();
    ComPtr<CServerInfo> previous = makeObject<CServerInfo>();
    IDispatch* madeDispatch = made.get();
    IDispatch* previousDispatch = previous.get();
    // The count before anything is stored, against which the later checks measure what storeObject
    // added.
    const ULONG alone = referencesOf(madeDispatch);

    Variant empty;
    EXPECT_EQ(storeObject(&empty, madeDispatch), win::S_OK);
    EXPECT_EQ(empty.vt, VT_DISPATCH);
    EXPECT_EQ(empty.pdispVal, madeDispatch);
    EXPECT_EQ(referencesOf(madeDispatch), alone + 1);
    empty.clear();

    // The variant takes its own reference besides the one in the ComPtr, hence 2.
    Variant holding(previousDispatch);
    EXPECT_EQ(referencesOf(previousDispatch), 2u);
    EXPECT_EQ(storeObject(&holding, madeDispatch), win::S_OK);
    EXPECT_EQ(holding.pdispVal, madeDispatch);
    EXPECT_EQ(referencesOf(previousDispatch), 1u); // the old reference was released
    holding.clear();

    IDispatch* slot = previousDispatch;
    // Gives the slot a reference of its own, because storeObject releases whatever the slot held.
    // Without this, the release would use up the reference that the ComPtr still counts on.
    previousDispatch->AddRef();
    Variant byRef = Variant::byRef(&slot);
    EXPECT_EQ(storeObject(&byRef, madeDispatch), win::S_OK);
    EXPECT_EQ(byRef.vt, VT_BYREF | VT_DISPATCH);
    EXPECT_EQ(slot, madeDispatch);
    EXPECT_EQ(referencesOf(previousDispatch), 1u);
    // A by-reference variant only points at the slot and does not own what is in it, so the
    // reference stored there has to be released by hand.
    slot->Release();

    // Any other type: refused, and the new object is not left holding a reference.
    Variant number(std::int32_t{5});
    EXPECT_EQ(storeObject(&number, madeDispatch), win::E_INVALIDARG);
    EXPECT_EQ(number.vt, VT_I4);
    EXPECT_EQ(referencesOf(madeDispatch), alone);
    // With StoreRule::Clear the same number variant is accepted: its old value is given up and the
    // object takes its place.
    EXPECT_EQ(storeObject(&number, madeDispatch, StoreRule::Clear), win::S_OK);
    EXPECT_EQ(number.vt, VT_DISPATCH);
}

TEST(Frame, StatusSkeleton)
{
    // A null status pointer is refused before the body runs, so a body does not have to check for
    // it.
    bool ran = false;
    EXPECT_EQ(istatMember(CLSID_Client, nullptr, kIstatFailed,
                          [&] {
                              ran = true;
                              return win::S_OK;
                          }),
              win::E_POINTER);
    EXPECT_FALSE(ran);

    std::int32_t istat = 7;
    EXPECT_EQ(istatMember(CLSID_Client, &istat, kIstatFailed,
                          [&] {
                              // The third argument is written to the status before the body
                              // starts. A body that returns without setting the status therefore
                              // leaves this preset value, here -1.
                              EXPECT_EQ(istat, -1);
                              return win::S_OK;
                          }),
              win::S_OK);
    EXPECT_EQ(istat, -1);
    // An exception from the body is turned into E_FAIL and does not reach the caller. The status
    // keeps its preset, here 0, so after a failed HRESULT the status alone does not show the
    // failure.
    EXPECT_EQ(istatMember(CLSID_Client, &istat, kIstatOk,
                          [&]() -> HRESULT { throw std::runtime_error("lost"); }),
              win::E_FAIL);
    EXPECT_EQ(istat, 0);
}

TEST(Frame, LogonFailureCodesToStatus)
{
    // Each pair is the server's code and the status it becomes. The last three, 13, 0 and 99,
    // share -5, the status for codes without one of their own. Code 0 is among them, so this
    // function is meant for failed logons only.
    const std::pair<std::int32_t, std::int32_t> table[] = {
        {3, -2},  {6, -11},  {7, -4},   {8, -9},  {9, -10}, {10, -6}, {11, -7},
        {12, -8}, {14, -13}, {15, -14}, {13, -5}, {0, -5},  {99, -5},
    };
    for (const auto& [code, istat] : table)
        EXPECT_EQ(logonIstat(code), istat) << "code " << code;
}
