// The typed late-bound driver against an object with a declared table, as QvLens calls
// the library's objects.
#include "platform/com/tests/VariantText.h"

#include "platform/com/DispatchDriver.h"
#include "platform/com/Object.h"

#include <gtest/gtest.h>

namespace {

using namespace com;
using qvtest::variantText;

// Its members cover the argument kinds the driver has to carry: a VARIANT to fill, several outs in
// one call, an interface result, an optional input and a string passed both in and out.
struct IPager : IDispatch {
    static constexpr IID kIid = makeGuid("{5B7E2C90-1A3D-4F6B-9C8E-2D4F6A8B0C11}");
    virtual HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) = 0;
    virtual HRESULT get_PageCount(std::int32_t* count) = 0;
    virtual HRESULT get_Title(BSTR* title) = 0;
    virtual HRESULT put_Title(BSTR title) = 0;
    virtual HRESULT Lookup(BSTR key, BSTR* owner, std::int32_t* number, VARIANT_BOOL* found) = 0;
    virtual HRESULT Child(IDispatch** child) = 0;
    virtual HRESULT Find(BSTR text, const VARIANT& forward, std::int32_t* istat) = 0;
    virtual HRESULT Trim(BSTR* text) = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through this interface; its life
    // ends through Release.
    ~IPager() = default;
};

// retval turns the last parameter into the call's result, so GetPage takes two arguments and
// returns istat. optionalArgs(1) lets a caller leave out Find's forward argument. Title's getter
// and setter share DISPID 3 and are told apart by the kind of call.
QV_DISPATCH_TABLE(IPager, method<&IPager::GetPage, retval>(1, "GetPage"),
                  propget<&IPager::get_PageCount>(2, "PageCount"),
                  propget<&IPager::get_Title>(3, "Title"), propput<&IPager::put_Title>(3, "Title"),
                  method<&IPager::Lookup, retval>(4, "Lookup"),
                  method<&IPager::Child, retval>(5, "Child"),
                  method<&IPager::Find, retval | optionalArgs(1)>(6, "Find"),
                  method<&IPager::Trim>(7, "Trim"))

constexpr DISPID kGetPage = dispidOf<IPager>("GetPage");
constexpr DISPID kPageCount = dispidOf<IPager>("PageCount");
constexpr DISPID kTitle = dispidOf<IPager>("Title");

class Pager : public Object<Pager, IPager> {
public:
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) override
    {
        *istat = -1;
        // Pages run from 1 to 3. Another number is no COM failure: the call succeeds with istat -1
        // and leaves page as it was.
        if (number < 1 || number > 3) return win::S_OK;
        // Frees what the caller's VARIANT held before its fields are overwritten.
        VariantClear(page);
        page->vt = VT_BSTR;
        // detach gives the string to the VARIANT, whose owner frees it.
        page->bstrVal = Bstr(u"page text").detach();
        *istat = 0;
        return win::S_OK;
    }
    HRESULT get_PageCount(std::int32_t* count) override
    {
        *count = 3;
        return win::S_OK;
    }
    HRESULT get_Title(BSTR* title) override
    {
        *title = Bstr(title_).detach();
        return win::S_OK;
    }
    HRESULT put_Title(BSTR title) override
    {
        // Covers null as well as empty, since both have length 0. The error information is set
        // first, and then the comma expression returns E_INVALIDARG.
        if (SysStringLen(title) == 0)
            return setErrorInfo(u"Pager", u"A title is required"), win::E_INVALIDARG;
        title_ = Bstr::copyOf(title);
        return win::S_OK;
    }
    HRESULT Lookup(BSTR key, BSTR* owner, std::int32_t* number, VARIANT_BOOL* found) override
    {
        // The caller may pass a string it already holds, so the old one is replaced and not just
        // overwritten.
        SysReplaceString(owner, Bstr(u"owner of " + std::u16string(bstrView(key))).detach());
        *number = 12;
        *found = VARIANT_TRUE;
        return win::S_OK;
    }
    HRESULT Child(IDispatch** child) override
    {
        *child = makeObject<Pager>().detach();
        return win::S_OK;
    }
    // Answers 1 when forward was left out and 2 when it was given, which lets a test see how the
    // omission arrived.
    HRESULT Find(BSTR, const VARIANT& forward, std::int32_t* istat) override
    {
        *istat = isMissing(forward) ? 1 : 2;
        return win::S_OK;
    }
    // Changes the caller's string in place; a null one stays null.
    HRESULT Trim(BSTR* text) override
    {
        if (!*text) return win::S_OK;
        std::u16string_view view = bstrView(*text);
        while (!view.empty() && view.front() == u' ')
            view.remove_prefix(1);
        while (!view.empty() && view.back() == u' ')
            view.remove_suffix(1);
        // The view points into the caller's string. The trimmed copy is complete before
        // SysReplaceString lets the old string go.
        SysReplaceString(text, Bstr(view).detach());
        return win::S_OK;
    }

private:
    Bstr title_{u"untitled"};
};

TEST(DispatchDriverTest, CallsByDispidWithOutsAndResults)
{
    // The pointer returned by makeObject is gone at the end of this statement, so the driver's own
    // reference keeps the object alive.
    DispatchDriver pager(makeObject<Pager>().get());
    Variant page;
    auto r = pager.call<std::int32_t>(kGetPage, 2, &page);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(variantText(page), u"BSTR page text");

    EXPECT_EQ(pager.call<std::int32_t>(kGetPage, 9, &page).value, -1);
    EXPECT_EQ(pager.get<std::int32_t>(kPageCount).value, 3);
    EXPECT_EQ(pager.get<Bstr>(kPageCount).value.view(), u"3"); // converted on the way back

    Bstr owner(u"stale"); // replaced by the callee, not leaked
    std::int32_t number = 0;
    auto found = pager.call<bool>(4, u"K", &owner, &number);
    EXPECT_TRUE(found.ok());
    EXPECT_TRUE(found.value);
    EXPECT_EQ(owner.view(), u"owner of K");
    EXPECT_EQ(number, 12);

    // The member hands out an IDispatch, and the driver turns it into the interface asked for.
    auto child = pager.call<ComPtr<IPager>>(5);
    ASSERT_TRUE(child.ok());
    ASSERT_TRUE(child.value);
    EXPECT_EQ(DispatchDriver(child.value.get()).get<std::int32_t>(kPageCount).value, 3);

    EXPECT_EQ(pager.call<std::int32_t>(6, u"x").value, 1);
    // missingArg must reach the object just like an argument left out: both give 1, while a real
    // value gives 2.
    EXPECT_EQ(pager.call<std::int32_t>(6, u"x", missingArg).value, 1);
    EXPECT_EQ(pager.call<std::int32_t>(6, u"x", true).value, 2);
}

TEST(DispatchDriverTest, PassesAByReferenceStringInWithItsValue)
{
    DispatchDriver pager(makeObject<Pager>().get());
    Bstr text(u"  LEDGER  ");
    // The callee has to see the text already in the variable. Treated as a plain out argument, it
    // would arrive empty and the result could not be LEDGER. The second call shows that trimmed
    // text stays the same.
    EXPECT_TRUE(pager.call(u"Trim", &text).ok());
    EXPECT_EQ(text.view(), u"LEDGER");
    EXPECT_TRUE(pager.call(u"Trim", &text).ok());
    EXPECT_EQ(text.view(), u"LEDGER");
    Bstr null;
    EXPECT_TRUE(pager.call(u"Trim", &null).ok());
    EXPECT_TRUE(null.isNull());
}

TEST(DispatchDriverTest, CallsByNameAndPuts)
{
    DispatchDriver pager(makeObject<Pager>().get());
    // The table declares "Title", so finding it as "title" shows that names match without regard
    // to case.
    EXPECT_EQ(pager.get<std::u16string>(u"title").value, u"untitled");
    EXPECT_TRUE(pager.put(u"Title", u"Report").ok());
    EXPECT_EQ(pager.get<Bstr>(kTitle).value.view(), u"Report");
    EXPECT_EQ(pager.call(u"NoSuchMember").hr, win::DISP_E_UNKNOWNNAME);
}

TEST(DispatchDriverTest, SeesFailuresWithTheirErrorInformation)
{
    DispatchDriver pager(makeObject<Pager>().get());
    auto put = pager.put(kTitle, u"");
    // The call as a whole reports DISP_E_EXCEPTION, and the member's own E_INVALIDARG is found in
    // error.scode.
    EXPECT_EQ(put.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(put.error.scode, win::E_INVALIDARG);
    EXPECT_EQ(put.error.source, u"Pager");
    EXPECT_EQ(put.error.description, u"A title is required");

    // Arguments are counted from the last one, as IDispatch stores them in reverse: page has index
    // 0 and the unconvertible number index 1. The cast gives the null argument its pointer type.
    auto mismatch = pager.call<std::int32_t>(kGetPage, u"two", static_cast<VARIANT*>(nullptr));
    EXPECT_EQ(mismatch.hr, win::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(mismatch.argError, 1u);

    auto count = pager.call(kGetPage);
    EXPECT_EQ(count.hr, win::DISP_E_BADPARAMCOUNT);

    // A result that does not convert to the asked type is the call's failure.
    Variant page;
    pager.call(kGetPage, 1, &page);
    EXPECT_EQ(pager.call<std::int32_t>(kGetPage, 1, &page).value, 0);
    // The getter itself succeeds with 3, but a number cannot become an interface pointer.
    EXPECT_EQ(pager.get<ComPtr<IDispatch>>(kPageCount).hr, win::DISP_E_TYPEMISMATCH);

    // A driver without an object reports E_POINTER instead of calling through null.
    EXPECT_EQ(DispatchDriver().call(kGetPage).hr, win::E_POINTER);
}

} // namespace

namespace {

// An event sink: a class that answers IDispatch from a table of its own members, as a
// host receives a control's events by DISPID.
class EventSink : public com::Object<EventSink, com::IDispatch> {
public:
    com::HRESULT PageChanged(std::int32_t page)
    {
        pages.push_back(page);
        return win::S_OK;
    }
    // A handler may return void, and its call counts as successful. Both coordinates are folded
    // into one number: 12 and 34 give 12034, while swapped arguments would give 34012.
    void RightClick(std::int32_t x, std::int32_t y) { clicks.push_back(x * 1000 + y); }

    std::vector<std::int32_t> pages;
    std::vector<std::int32_t> clicks;
};

// The table belongs to the class itself, with no interface of its own behind it. DISPIDs need not
// be consecutive, and the unused 2 is answered with DISP_E_MEMBERNOTFOUND.
QV_DISPATCH_TABLE(EventSink, com::method<&EventSink::PageChanged>(1, "PageChanged"),
                  com::method<&EventSink::RightClick>(4, "RightClick"))

TEST(DispatchDriverTest, ClassWithItsOwnTableReceivesCallsByDispid)
{
    com::ComPtr<EventSink> sink = com::makeObject<EventSink>();
    com::DispatchDriver events(static_cast<com::IDispatch*>(sink.get()));
    EXPECT_TRUE(events.call(1, 7).ok());
    EXPECT_TRUE(events.call(4, 12, 34).ok());
    EXPECT_EQ(events.call(2).hr, win::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(sink->pages, std::vector<std::int32_t>{7});
    EXPECT_EQ(sink->clicks, std::vector<std::int32_t>{12034});
}

} // namespace
