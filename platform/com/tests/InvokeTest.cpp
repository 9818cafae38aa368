// IDispatch over a declared table, driven with raw DISPPARAMS as any late-bound caller
// would: arguments in reverse order, by value and by reference, results, optional
// arguments, property puts with the named argument, and every failure a caller sees.
#include "platform/com/Guard.h"
#include "platform/com/tests/VariantText.h"

#include "platform/com/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace com;
using qvtest::variantText;

// Passed to reportError and guardedMember as the class an error comes from. It has no ProgID
// registered, so the source text a caller gets stays empty.
constexpr CLSID CLSID_Probe = makeGuid("{0D8E1A22-4C55-4F1B-8B0E-7A6F5B3C2D11}");

// Each member stands for one parameter shape that Invoke has to marshal: plain values, in and out
// pointers, variants, objects, indexed properties and failures. The table binds members by
// pointer, so a changed signature here also changes which arguments Invoke accepts.
struct IProbe : IDispatch {
    static constexpr IID kIid = makeGuid("{0D8E1A22-4C55-4F1B-8B0E-7A6F5B3C2D12}");
    virtual HRESULT Sum(std::int32_t a, std::int32_t b, std::int32_t* result) = 0;
    virtual HRESULT Concat(BSTR a, BSTR b, BSTR* result) = 0;
    virtual HRESULT Describe(const VARIANT& value, BSTR* result) = 0;
    virtual HRESULT Bump(std::int32_t* value) = 0;
    virtual HRESULT Greet(BSTR* text) = 0;
    virtual HRESULT Replace(VARIANT* value) = 0;
    virtual HRESULT Self(IDispatch** object) = 0;
    virtual HRESULT Identify(IDispatch* object, std::int32_t* same) = 0;
    virtual HRESULT Options(const VARIANT& first, const VARIANT& second, VARIANT* third,
                            BSTR* result) = 0;
    virtual HRESULT get_Item(std::int32_t index, BSTR* value) = 0;
    virtual HRESULT put_Item(std::int32_t index, BSTR value) = 0;
    virtual HRESULT get_Count(std::int32_t* value) = 0;
    virtual HRESULT Fail(std::int32_t* istat) = 0;
    virtual HRESULT Explode() = 0;
    virtual HRESULT Small(std::int16_t number, VARIANT_BOOL flag, double real, BSTR* result) = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through this interface. Lifetime
    // goes through the reference count alone.
    ~IProbe() = default;
};

// A retval entry hands its last pointer parameter back as the call's result, so Sum takes two
// arguments from the caller. Bump, Greet, Replace and Self lack the flag, and their pointer is an
// argument the caller supplies. DISPID 10 appears twice, as get and put, and the invoke flags
// choose between them; 11 has only a get, which the read-only tests rely on. With optionalArgs(2),
// Options accepts one to three arguments.
QV_DISPATCH_TABLE(
    IProbe, method<&IProbe::Sum, retval>(1, "Sum"), method<&IProbe::Concat, retval>(2, "Concat"),
    method<&IProbe::Describe, retval>(3, "Describe"), method<&IProbe::Bump>(4, "Bump"),
    method<&IProbe::Greet>(5, "Greet"), method<&IProbe::Replace>(6, "Replace"),
    method<&IProbe::Self>(7, "Self"), method<&IProbe::Identify, retval>(8, "Identify"),
    method<&IProbe::Options, retval | optionalArgs(2)>(9, "Options"),
    propget<&IProbe::get_Item>(10, "Item"), propput<&IProbe::put_Item>(10, "Item"),
    propget<&IProbe::get_Count>(11, "Count"), method<&IProbe::Fail, retval>(12, "Fail"),
    method<&IProbe::Explode>(13, "Explode"), method<&IProbe::Small, retval>(14, "Small"))

// The constants late-bound callers compile against come from the same table.
static_assert(dispidOf<IProbe>("Options") == 9);
// The lower-case spelling proves that the compile-time lookup ignores case, as GetIDsOfNames does
// at run time.
static_assert(dispidOf<IProbe>("item") == 10);

std::u16string text(const VARIANT& v)
{
    return variantText(v);
}

// Detaching hands the allocated string to whoever receives the pointer. Without it the temporary
// Bstr would free the text on return.
BSTR newText(std::u16string_view s)
{
    return Bstr(s).detach();
}

// Tests that need a probe create their own, so an item changed by one put cannot show up in
// another test.
class Probe : public Object<Probe, IProbe> {
public:
    HRESULT Sum(std::int32_t a, std::int32_t b, std::int32_t* result) override
    {
        *result = a + b;
        return win::S_OK;
    }
    HRESULT Concat(BSTR a, BSTR b, BSTR* result) override
    {
        *result = newText(std::u16string(bstrView(a)) + std::u16string(bstrView(b)));
        return win::S_OK;
    }
    // The text names the type as well as the value, so a case can tell what arrived. A by-value 7
    // is described as "I4 7", and the result then reads "BSTR I4 7".
    HRESULT Describe(const VARIANT& value, BSTR* result) override
    {
        *result = newText(text(value));
        return win::S_OK;
    }
    HRESULT Bump(std::int32_t* value) override
    {
        // Works directly on the storage Invoke passes in. For a by-reference I4 that has to be the
        // caller's own variable, which is how Locals::number goes from 41 to 42.
        ++*value;
        return win::S_OK;
    }
    HRESULT Greet(BSTR* out) override
    {
        // The new text is complete before SysReplaceString runs, because it is built from the
        // string being replaced. A null string reads as empty, giving "hello", while "old " gives
        // "old hello".
        SysReplaceString(out, newText(std::u16string(bstrView(*out)) + u"hello"));
        return win::S_OK;
    }
    HRESULT Replace(VARIANT* value) override
    {
        // Describe the old value first; after VariantClear there is nothing left to read.
        const std::u16string was = u"was " + text(*value);
        // Release the old content before the type is overwritten, otherwise a string or object it
        // held would be lost. The caller's variant then owns the new string.
        VariantClear(value);
        value->vt = VT_BSTR;
        value->bstrVal = newText(was);
        return win::S_OK;
    }
    // The pointer handed out needs a reference of its own. The caller's ComPtr releases it later,
    // and without AddRef that release would take away a reference belonging to someone else.
    HRESULT Self(IDispatch** object) override
    {
        *object = this;
        AddRef();
        return win::S_OK;
    }
    // Compares IDispatch addresses, so the answer is 1 only if the object argument arrives as the
    // same interface pointer the caller passed in.
    HRESULT Identify(IDispatch* object, std::int32_t* same) override
    {
        *same = object == static_cast<IDispatch*>(this) ? 1 : 0;
        return win::S_OK;
    }
    // The first two parameters are references and the third is a pointer, so both ways of
    // declaring a variant parameter are covered. An argument the caller left out must still arrive
    // as a readable variant marked missing.
    HRESULT Options(const VARIANT& first, const VARIANT& second, VARIANT* third,
                    BSTR* result) override
    {
        // Test for missing before describing the value, so that an omitted argument prints as
        // "missing" and not as an ordinary variant.
        const auto part = [](const VARIANT& v) {
            return isMissing(v) ? std::u16string(u"missing") : text(v);
        };
        *result = newText(part(first) + u"|" + part(second) + u"|" + part(*third));
        return win::S_OK;
    }
    HRESULT get_Item(std::int32_t index, BSTR* value) override
    {
        // Valid indexes are 0 to 2. The failure returns a bare code and sets no error information,
        // which the stale error test depends on.
        if (index < 0 || index >= 3) return win::E_INVALIDARG;
        *value = Bstr(items_[index]).detach();
        return win::S_OK;
    }
    HRESULT put_Item(std::int32_t index, BSTR value) override
    {
        if (index < 0 || index >= 3) return win::E_INVALIDARG;
        // Keep a copy, because the argument belongs to the caller, and invoke() clears its
        // arguments as soon as the call returns.
        items_[index] = Bstr::copyOf(value);
        return win::S_OK;
    }
    HRESULT get_Count(std::int32_t* value) override
    {
        *value = 3;
        return win::S_OK;
    }
    // Writes its out value and then fails, so the tests can check that a failed call leaves the
    // result EMPTY. The code -1003 is negative and so counts as a failing HRESULT. It comes back
    // as scode when the caller passes an EXCEPINFO, and as the return value when it does not.
    HRESULT Fail(std::int32_t* istat) override
    {
        *istat = -1;
        return reportError(CLSID_Probe, "Object has not been initialized.", IProbe::kIid, -1003);
    }
    // Lets a C++ exception leave the member on purpose; turning it into an error is the job of the
    // layer that calls it.
    HRESULT Explode() override { throw std::runtime_error("boom"); }
    // Narrow types only reach this body once conversion has succeeded: 40000 does not fit the
    // 16-bit number, so that case fails before the call with argument index 2.
    HRESULT Small(std::int16_t number, VARIANT_BOOL flag, double real, BSTR* result) override
    {
        // The double goes through the variant conversion to text, so 2.5 prints as "2.5" in the
        // same format a caller's own conversion gives.
        Variant r(real);
        r.changeType(VT_BSTR);
        *result = newText(std::u16string(u"") + (number == 5 ? u"5" : u"?") + u" " +
                          (flag == VARIANT_TRUE ? u"-1" : u"0") + u" " +
                          std::u16string(bstrView(r.bstrVal)));
        return win::S_OK;
    }

private:
    // Initial texts carry their index, so reading index 2 must give "item2" and an off-by-one
    // would show.
    Bstr items_[3] = {Bstr(u"item0"), Bstr(u"item1"), Bstr(u"item2")};
};

// What a caller keeps between building the arguments and looking at them afterwards.
struct Locals {
    // Starts at 41 so that a single Bump gives 42, the other value describe() knows.
    std::int32_t number = 41;
    Bstr text;
    Variant value;
    ComPtr<IDispatch> object;
    // Not counted. The test's own ComPtr keeps the probe alive, and this pointer serves only as an
    // argument and for comparison in describe().
    IDispatch* probe = nullptr;

    // Puts all four locals into one string, so a case also proves that the locals it did not pass
    // stayed as they were. Numbers other than 41 and 42 print as "?", and a null string is told
    // apart from an empty one.
    std::u16string describe() const
    {
        return u"number=" +
               std::u16string(number == 42   ? u"42"
                              : number == 41 ? u"41"
                                             : u"?") +
               u" text=" + std::u16string(this->text.isNull() ? u"null" : this->text.view()) +
               u" value=" + variantText(value) + u" object=" +
               (object ? (object.get() == probe ? u"probe" : u"other") : u"none");
    }
};

// What is left of a call once its arguments and exception strings have been released. The strings
// here are copies, so an Outcome can be read at any time.
struct Outcome {
    HRESULT hr = win::S_OK;
    Variant result;
    // Starts at a value no case uses as an index, because 0 is a real answer: it names the last
    // argument.
    UINT argError = 0xFFFF;
    SCODE scode = 0;
    std::u16string source;
    std::u16string description;
};

// Calls Invoke with `callOrder` reversed into DISPPARAMS; a put passes the last argument
// as the DISPID_PROPERTYPUT named argument unless `named` says otherwise.
Outcome invoke(IDispatch* object, DISPID id, WORD flags, std::vector<Variant> callOrder, bool named)
{
    // Ownership moves from callOrder to args. The raw VARIANT is copied and its source reset to
    // empty, so the destructors of callOrder do not free strings or objects that args still holds.
    std::vector<VARIANT> args;
    // The last argument in call order becomes element 0. For Sum(2, "x") the bad argument is
    // therefore reported as index 0, and for Sum("x", 2) as index 1.
    for (auto it = callOrder.rbegin(); it != callOrder.rend(); ++it) {
        args.push_back(*it);
        VariantInit(&*it);
    }
    // After the reversal the value to be put is element 0, the position that the single named
    // argument describes. Put(1, "new") becomes {"new", 1}, with the index following the value.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), named ? &put : nullptr, static_cast<UINT>(args.size()),
                      named ? 1u : 0u};
    Outcome out;
    EXCEPINFO exception{};
    out.hr =
        object->Invoke(id, IID_NULL, 0, flags, &params, &out.result, &exception, &out.argError);
    // The caller keeps ownership of its arguments across Invoke, so they are cleared here whether
    // the call succeeded or failed.
    for (VARIANT& arg : args)
        VariantClear(&arg);
    out.scode = exception.scode;
    // Copy the strings before clearExcepInfo frees them.
    out.source = bstrView(exception.bstrSource);
    out.description = bstrView(exception.bstrDescription);
    clearExcepInfo(&exception);
    return out;
}

// One row of the table. The defaults describe a call with an empty result, no argument error and
// no named argument, so a row spells out only what differs.
struct InvokeCase {
    const char* what;
    DISPID id;
    WORD flags;
    // A function and not a finished list, because by-reference arguments must point into the
    // Locals of the running test, which do not exist when the table is built.
    std::function<std::vector<Variant>(Locals&)> args;
    HRESULT hr;
    std::u16string result = u"EMPTY";
    std::u16string after = u""; // Locals::describe() afterwards, when given
    UINT argError = 0xFFFF;     // untouched unless an argument failed
    // Set for property puts, and once on a method to provoke DISP_E_NONAMEDARGS.
    bool named = false;
};

// ctest shows each case by its description.
void PrintTo(const InvokeCase& c, std::ostream* os)
{
    *os << c.what;
}

constexpr WORD kMethod = DISPATCH_METHOD;
constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kPut = DISPATCH_PROPERTYPUT;

// Arguments that need nothing from the caller's locals.
template <class... A> std::function<std::vector<Variant>(Locals&)> fixed(A... args)
{
    // The closure keeps its own list and returns a copy for each call, because invoke() empties
    // the list it is given.
    return [values = std::vector<Variant>{Variant(args)...}](Locals&) { return values; };
}

// Rows run from successful conversions through by-reference and optional arguments to properties
// and failures. A description must be unique once its spaces and punctuation are gone, since it
// also becomes the test name.
std::vector<InvokeCase> invokeCases()
{
    using V = std::vector<Variant>;
    return {
        {"by-value I4 with retval", 1, kMethod, fixed(2, 3), win::S_OK, u"I4 5"},
        {"text converted to I4", 1, kMethod, fixed(u"2", 3), win::S_OK, u"I4 5"},
        {"by-value BSTR", 2, kMethod, fixed(u"ab", u"cd"), win::S_OK, u"BSTR abcd"},
        {"by-value VARIANT", 3, kMethod, fixed(Variant(7)), win::S_OK, u"BSTR I4 7"},
        {"by-reference VARIANT reaches a by-value VARIANT unwrapped", 3, kMethod,
         [](Locals& l) {
             // Stored in the locals and not in the lambda, because the reference has to stay valid
             // until Invoke has returned.
             l.value = Variant(8);
             return V{Variant::byRef(&l.value)};
         },
         win::S_OK, u"BSTR I4 8"},
        {"by-reference I4", 4, kMethod, [](Locals& l) { return V{Variant::byRef(&l.number)}; },
         win::S_OK, u"EMPTY", u"number=42 text=null value=EMPTY object=none"},
        {"by-reference VARIANT for an I4 parameter", 4, kMethod,
         [](Locals& l) {
             // The variant holds text while Bump wants an I4. The text is converted to 9, the
             // member makes it 10, and the caller's variant ends up as I4 10, so its type changes
             // along with its value.
             l.value = Variant(u"9");
             return V{Variant::byRef(&l.value)};
         },
         win::S_OK, u"EMPTY", u"number=41 text=null value=I4 10 object=none"},
        {"by-reference BSTR out", 5, kMethod,
         [](Locals& l) { return V{Variant::byRef(l.text.out())}; }, win::S_OK, u"EMPTY",
         u"number=41 text=hello value=EMPTY object=none"},
        {"by-reference BSTR in and out replaced", 5, kMethod,
         [](Locals& l) {
             // Fill the slot with a detached string so that l.text owns it. Greet swaps the string
             // inside the same slot, and the Bstr then frees whatever is left there.
             BSTR* slot = l.text.out();
             *slot = Bstr(u"old ").detach();
             return V{Variant::byRef(slot)};
         },
         win::S_OK, u"EMPTY", u"number=41 text=old hello value=EMPTY object=none"},
        {"by-reference VARIANT for a BSTR in and out parameter", 5, kMethod,
         [](Locals& l) {
             // The parameter is a pointer to a string, yet the caller passes a variant. The
             // replaced string must land inside that variant, which stays a BSTR.
             l.value = Variant(u"old ");
             return V{Variant::byRef(&l.value)};
         },
         win::S_OK, u"EMPTY", u"number=41 text=null value=BSTR old hello object=none"},
        {"by-value text for a BSTR in and out parameter", 5, kMethod, fixed(u"value "), win::S_OK},
        {"by-reference VARIANT in and out", 6, kMethod,
         [](Locals& l) {
             // Replace takes a VARIANT pointer, so it sees the caller's variant itself: it reads
             // I4 5 and leaves a BSTR in its place.
             l.value = Variant(5);
             return V{Variant::byRef(&l.value)};
         },
         win::S_OK, u"EMPTY", u"number=41 text=null value=BSTR was I4 5 object=none"},
        {"by-reference DISPATCH out", 7, kMethod,
         [](Locals& l) { return V{Variant::byRef(l.object.out())}; }, win::S_OK, u"EMPTY",
         u"number=41 text=null value=EMPTY object=probe"},
        {"by-value DISPATCH", 8, kMethod, [](Locals& l) { return V{Variant(l.probe)}; }, win::S_OK,
         u"I4 1"},
        {"optional arguments missing", 9, kMethod, fixed(u"a"), win::S_OK,
         u"BSTR BSTR a|missing|missing"},
        {"one optional argument given", 9, kMethod, fixed(u"a", 2), win::S_OK,
         u"BSTR BSTR a|I4 2|missing"},
        {"an optional argument marked missing before a given one", 9, kMethod,
         fixed(u"a", Variant::missing(), 3), win::S_OK, u"BSTR BSTR a|missing|I4 3"},
        {"too few arguments for the required ones", 9, kMethod, fixed(), win::DISP_E_BADPARAMCOUNT},
        {"property get with an argument", 10, kGet, fixed(2), win::S_OK, u"BSTR item2"},
        {"property put with an index", 10, kPut, fixed(1, u"new"), win::S_OK, u"EMPTY", u"", 0xFFFF,
         true},
        {"property put without the named argument", 10, kPut, fixed(1, u"new"),
         win::DISP_E_PARAMNOTFOUND},
        {"property put of a read-only property", 11, kPut, fixed(4), win::DISP_E_EXCEPTION,
         u"EMPTY", u"", 0xFFFF, true},
        {"property get called as method or get", 11, kMethod | kGet, fixed(), win::S_OK, u"I4 3"},
        {"method called as property get", 1, kGet, fixed(2, 3), win::DISP_E_MEMBERNOTFOUND},
        {"too few arguments", 1, kMethod, fixed(2), win::DISP_E_BADPARAMCOUNT},
        {"too many arguments", 1, kMethod, fixed(2, 3, 4), win::DISP_E_BADPARAMCOUNT},
        {"named arguments on a method", 1, kMethod, fixed(2, 3), win::DISP_E_NONAMEDARGS, u"EMPTY",
         u"", 0xFFFF, true},
        {"type mismatch in the last argument", 1, kMethod, fixed(2, u"x"), win::DISP_E_TYPEMISMATCH,
         u"EMPTY", u"", 0},
        {"type mismatch in the first argument", 1, kMethod, fixed(u"x", 2),
         win::DISP_E_TYPEMISMATCH, u"EMPTY", u"", 1},
        {"overflow into an I4", 1, kMethod, fixed(1, 3e9), win::DISP_E_OVERFLOW, u"EMPTY", u"", 0},
        {"wrong by-reference type", 4, kMethod,
         [](Locals& l) { return V{Variant::byRef(l.text.out())}; }, win::DISP_E_TYPEMISMATCH,
         u"EMPTY", u"", 0},
        {"I2, BOOL and R8 by value", 14, kMethod, fixed(std::int16_t{5}, true, 2.5), win::S_OK,
         u"BSTR 5 -1 2.5"},
        {"overflow into an I2", 14, kMethod, fixed(40000, true, 2.5), win::DISP_E_OVERFLOW,
         u"EMPTY", u"", 2},
        {"unknown DISPID", 99, kMethod, fixed(), win::DISP_E_MEMBERNOTFOUND},
    };
}

class InvokeTableTest : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeTableTest, Invoke)
{
    const InvokeCase& c = GetParam();
    // Declared before the locals, so it outlives them and the reference that Self stored in them
    // is released first.
    ComPtr<Probe> probe = makeObject<Probe>();
    Locals locals;
    // Must be set before c.args runs, because the by-value object case passes this pointer as its
    // argument.
    locals.probe = probe.get();
    const Outcome out = invoke(probe.get(), c.id, c.flags, c.args(locals), c.named);
    EXPECT_EQ(out.hr, c.hr);
    EXPECT_EQ(text(out.result), c.result);
    EXPECT_EQ(out.argError, c.argError);
    // An empty expectation means the row makes no claim about the locals, not that they should be
    // empty.
    if (!c.after.empty()) {
        EXPECT_EQ(locals.describe(), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeTableTest, ::testing::ValuesIn(invokeCases()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped: "by-value BSTR" becomes "byvalueBSTR".
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(InvokeTest, FailingMemberReportsItsErrorInformationAsException)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    // Fail has a single parameter and it is the return value, so the caller passes no arguments.
    const Outcome out = invoke(probe.get(), 12, kMethod, {}, false);
    EXPECT_EQ(out.hr, win::DISP_E_EXCEPTION);
    // The member's own code travels in scode, while Invoke itself returns the general
    // DISP_E_EXCEPTION.
    EXPECT_EQ(out.scode, -1003);
    EXPECT_EQ(out.description, u"Object has not been initialized.");
    EXPECT_EQ(out.source, u""); // the probe's class is not registered: no ProgID
    EXPECT_EQ(text(out.result), u"EMPTY");
}

TEST(InvokeTest, ThrowingMemberBecomesAnExceptionAndNeverEscapes)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    // The message of the exception becomes the description, and E_FAIL stands in because a
    // runtime_error carries no HRESULT.
    const Outcome out = invoke(probe.get(), 13, kMethod, {}, false);
    EXPECT_EQ(out.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(out.scode, win::E_FAIL);
    EXPECT_EQ(out.description, u"boom");
}

TEST(InvokeTest, PutOfAReadOnlyPropertyIsSetNotSupported)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    // DISPID 11 exists but only as a get. That must be told apart from an unknown DISPID, so the
    // refusal has a code and a description of its own.
    const Outcome out = invoke(probe.get(), 11, kPut, {4}, true);
    EXPECT_EQ(out.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(out.scode, CTL_E_SETNOTSUPPORTED);
    EXPECT_EQ(out.description, u"Set not supported (read-only property)");

    // One argument set serves both direct calls below, since Invoke does not take ownership of it.
    // With no EXCEPINFO to fill, the specific code becomes the return value.
    Variant value(4);
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &put, 1, 1};
    EXPECT_EQ(probe->Invoke(11, IID_NULL, 0, kPut, &params, nullptr, nullptr, nullptr),
              CTL_E_SETNOTSUPPORTED);
    // A DISPID that names nothing is still not found.
    EXPECT_EQ(probe->Invoke(98, IID_NULL, 0, kPut, &params, nullptr, nullptr, nullptr),
              win::DISP_E_MEMBERNOTFOUND);
}

// Calls the guard directly, without Invoke, as an early-bound caller would meet it. The three
// bodies cover a standard exception with a message, an allocation failure with a code of its own,
// and a thrown int that carries no text at all.
TEST(InvokeTest, GuardedMemberCalledThroughItsInterfaceTurnsExceptionsIntoErrors)
{
    struct Case {
        std::function<void()> body;
        HRESULT hr;
        std::u16string description;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("boom"); }, win::E_FAIL, u"boom"},
        {[] { throw std::bad_alloc(); }, win::E_OUTOFMEMORY, u"Out of memory"},
        {[] { throw 7; }, win::E_FAIL, u"Unexpected failure"},
    };
    for (const Case& c : cases) {
        const HRESULT hr = guardedMember(CLSID_Probe, [&]() -> HRESULT {
            c.body();
            return win::S_OK;
        });
        EXPECT_EQ(hr, c.hr);
        ComPtr<IErrorInfo> info;
        // Stops the test on failure because info is dereferenced next. Reading the error
        // information also removes it, so the next round cannot pass on what this one left behind.
        ASSERT_EQ(GetErrorInfo(0, info.out()), win::S_OK);
        Bstr description;
        info->GetDescription(description.out());
        EXPECT_EQ(description.view(), c.description);
    }
    // A body that does not throw keeps its exact code, including success codes other than S_OK.
    EXPECT_EQ(guardedMember(CLSID_Probe, [] { return win::S_FALSE; }), win::S_FALSE);
}

TEST(InvokeTest, WithoutExcepInfoTheMembersOwnCodeComesBack)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    DISPPARAMS params{nullptr, nullptr, 0, 0};
    Variant result;
    // With a null EXCEPINFO there is no place for scode, so -1003 itself is returned and not
    // DISP_E_EXCEPTION.
    EXPECT_EQ(probe->Invoke(12, IID_NULL, 0, kMethod, &params, &result, nullptr, nullptr), -1003);
    // The error information stays for an early-bound style reader.
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.out()), win::S_OK);
}

TEST(InvokeTest, StaleErrorInformationIsNotReportedForALaterFailure)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    // Plants error information that belongs to no call below. If Invoke picked it up, the
    // description would read "left over" and not be empty.
    setErrorInfo(u"Old", u"left over");
    // Item with a bad index fails without setting error information of its own.
    const Outcome out = invoke(probe.get(), 10, kGet, {7}, false);
    EXPECT_EQ(out.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(out.scode, win::E_INVALIDARG);
    EXPECT_EQ(out.description, u"");
}

TEST(InvokeTest, PutThenGetWithAnIndex)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    EXPECT_EQ(invoke(probe.get(), 10, kPut, {1, u"new"}, true).hr, win::S_OK);
    // A fresh call on the same object shows that the string survived after the put's arguments
    // were freed.
    EXPECT_EQ(text(invoke(probe.get(), 10, kGet, {1}, false).result), u"BSTR new");
    // PUTREF reaches the put member as well, as Basic's Set does.
    EXPECT_EQ(invoke(probe.get(), 10, DISPATCH_PROPERTYPUTREF, {0, u"ref"}, true).hr, win::S_OK);
    EXPECT_EQ(text(invoke(probe.get(), 10, kGet, {0}, false).result), u"BSTR ref");
}

TEST(InvokeTest, ResultNotWantedIsFreed)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    Variant a(u"x"), b(u"y");
    // Plain copies in reverse order, so the call is Concat("x", "y"). The variants a and b still
    // own the strings, and these copies must not be cleared.
    VARIANT args[] = {b, a};
    DISPPARAMS params{args, nullptr, 2, 0};
    // With no place for a result, the string Concat allocated has no taker, so releasing it falls
    // to Invoke.
    EXPECT_EQ(probe->Invoke(2, IID_NULL, 0, kMethod, &params, nullptr, nullptr, nullptr),
              win::S_OK);
}

TEST(InvokeTest, GetIDsOfNamesIgnoresCase)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    struct Case {
        std::u16string name;
        HRESULT hr;
        DISPID id;
    };
    for (const Case& c :
         {Case{u"Sum", win::S_OK, 1}, Case{u"ITEM", win::S_OK, 10}, Case{u"options", win::S_OK, 9},
          Case{u"Nothing", win::DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
          Case{u"Su", win::DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}}) {
        // The names parameter wants writable characters, so each name is copied out of the
        // constant case.
        std::u16string name = c.name;
        LPOLESTR names[] = {name.data()};
        // A value no case expects, so a failed lookup must really write DISPID_UNKNOWN. "Su"
        // checks that a mere prefix of "Sum" does not match.
        DISPID id = 12345;
        EXPECT_EQ(probe->GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.hr);
        EXPECT_EQ(id, c.id);
    }
    std::u16string member = u"Sum", argument = u"a";
    LPOLESTR names[] = {member.data(), argument.data()};
    DISPID ids[2];
    // The second name would be a parameter of Sum, and parameter names are not known. The member's
    // id is still filled in although the call as a whole fails.
    EXPECT_EQ(probe->GetIDsOfNames(IID_NULL, names, 2, 0, ids), win::DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(InvokeTest, QueryInterfaceKeepsIdentity)
{
    ComPtr<Probe> probe = makeObject<Probe>();
    ComPtr<IUnknown> a = probe.as<IUnknown>();
    ComPtr<IDispatch> d = probe.as<IDispatch>();
    ComPtr<IUnknown> b = d.as<IUnknown>();
    // COM identity rule: asking for IUnknown by any route must give the same pointer, because
    // callers compare objects that way.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(probe.as<IProbe>());
    // Probe does not list SupportErrorInfoFor among its bases, so the query must come back empty.
    EXPECT_FALSE(probe.as<ISupportErrorInfo>());
}

} // namespace
