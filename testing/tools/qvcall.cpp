// qvcall <ProgID | {CLSID}> <call> [-- <call>]...
// Creates one object of a registered class through the registry and calls its members by
// name through IDispatch, one call after another on the same object, as a late-bound
// client would. A call is a member name and its arguments:
//
//   Member arg...       a method or property get
//   Member= value       a property put
//
// Arguments: "i:42" a long, "b:true" / "b:false" a boolean, "-" an omitted optional
// argument, "@" an out-parameter (an empty VARIANT), "s:text" or any other word a
// string. Every argument is passed by reference, so whatever the member writes back is
// shown. Each call prints one line:
//
//   Member hr=0x00000000 result=I4 0 out1=BSTR TEST
//   Member hr=0x80020009 error=0xFFFFFC15 User not logged on
//
// The exit status is 0 when every call succeeded, 1 when one failed, 2 when the object
// could not be created or the command line is wrong.
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"

#include "platform/win/CodePage.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace com;

int usage()
{
    std::fprintf(stderr,
                 "usage: qvcall <ProgID|{CLSID}> Member [arg...] [-- Member [arg...]]...\n");
    return 2;
}

std::string utf8(std::u16string_view text)
{
    return win::utf16ToUtf8(text);
}

std::string hex(HRESULT hr)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
    return buffer;
}

std::string describe(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I2: return "I2 " + std::to_string(value.iVal);
    case VT_I4: return "I4 " + std::to_string(value.lVal);
    case VT_BOOL: return value.boolVal ? "BOOL True" : "BOOL False";
    case VT_BSTR: return "BSTR " + utf8(bstrView(value.bstrVal));
    case VT_DISPATCH: return value.pdispVal ? "DISPATCH object" : "DISPATCH nothing";
    case VT_UNKNOWN: return value.punkVal ? "UNKNOWN object" : "UNKNOWN nothing";
    case VT_ERROR: return "ERROR " + hex(value.scode);
    default: {
        Variant text;
        if (win::SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)))
            return "VT " + std::to_string(value.vt) + " " + utf8(bstrView(text.bstrVal));
        return "VT " + std::to_string(value.vt);
    }
    }
}

Variant argument(const std::string& word, bool& isOut)
{
    isOut = false;
    if (word == "-") return Variant::missing();
    if (word == "@") {
        isOut = true;
        return Variant();
    }
    if (word.rfind("i:", 0) == 0)
        return Variant(static_cast<std::int32_t>(std::stol(word.substr(2))));
    if (word == "b:true") return Variant(true);
    if (word == "b:false") return Variant(false);
    if (word.rfind("s:", 0) == 0) return Variant(win::utf8ToUtf16(word.substr(2)));
    return Variant(win::utf8ToUtf16(word));
}

// One call on `object`; false when it failed.
bool call(const DispatchDriver& object, std::vector<std::string> words)
{
    std::string member = words.front();
    words.erase(words.begin());
    const bool put = !member.empty() && member.back() == '=';
    if (put) member.pop_back();

    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object.idOf(win::utf8ToUtf16(member), &id);
    if (win::FAILED(hr)) {
        std::printf("%s hr=%s unknown member\n", member.c_str(), hex(hr).c_str());
        return false;
    }

    std::vector<Variant> values;
    std::vector<bool> outs;
    for (const std::string& word : words) {
        bool isOut = false;
        values.push_back(argument(word, isOut));
        outs.push_back(isOut);
    }
    // Every argument by reference, in DISPPARAMS order (last argument first).
    std::vector<Variant> reversed;
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        reversed.push_back(isMissing(*it) ? Variant::missing() : Variant::byRef(&*it));

    Variant result;
    const WORD flags = put ? DISPATCH_PROPERTYPUT : (DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    const CallStatus status = object.invoke(id, flags, put, reversed, &result);

    std::string line = member + " hr=" + hex(status.hr);
    if (status.hr == win::DISP_E_EXCEPTION)
        line += " error=" + hex(status.error.scode) + " " + utf8(status.error.description);
    if (status.ok()) {
        line += " result=" + describe(result);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (outs[i]) line += " out" + std::to_string(i + 1) + "=" + describe(values[i]);
    }
    std::printf("%s\n", line.c_str());
    return status.ok();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return usage();
    const std::u16string name = win::utf8ToUtf16(argv[1]);
    CLSID clsid{};
    HRESULT hr = name.starts_with(u"{") ? CLSIDFromString(name.c_str(), &clsid)
                                        : CLSIDFromProgID(name.c_str(), &clsid);
    if (win::FAILED(hr)) {
        std::fprintf(stderr, "qvcall: %s is not a registered class: %s\n", argv[1],
                     hex(hr).c_str());
        return 2;
    }
    ComPtr<IDispatch> object;
    hr = CoCreateInstance(clsid, object);
    if (win::FAILED(hr)) {
        std::fprintf(stderr, "qvcall: cannot create %s: %s\n", argv[1], hex(hr).c_str());
        return 2;
    }

    std::vector<std::vector<std::string>> calls(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            calls.emplace_back();
        else
            calls.back().emplace_back(argv[i]);
    }
    bool ok = true;
    {
        const DispatchDriver driver(std::move(object));
        for (const auto& words : calls) {
            if (words.empty()) return usage();
            ok = call(driver, words) && ok;
        }
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
