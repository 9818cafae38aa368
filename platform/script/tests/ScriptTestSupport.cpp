/*
 * Runs scripts and turns their outcome into short text a test can compare. evaluate wraps a body
 * in a function and hands it to runScript, which loads and runs it in a host and passes the value
 * to describe. A failure comes back as text too, so a test compares one string either way.
 */
#include "platform/script/tests/ScriptTestSupport.h"

#include "platform/com/Bstr.h"

namespace qvtest {

using script::Value;
using K = Value::Kind;

std::string utf8(std::u16string_view text)
{
    return com::Bstr(text).toUtf8();
}

std::string describe(const Value& v)
{
    switch (v.kind()) {
    case K::Empty: return "Empty";
    case K::Null: return "Null";
    case K::Boolean: return std::string("Boolean:") + (v.boolean() ? "True" : "False");
    case K::Integer: return "Integer:" + std::to_string(v.integer());
    case K::Long: return "Long:" + std::to_string(v.longValue());
    case K::Double: {
        // The variant's own change to a string gives the digits; std::to_string would print 2.5 as
        // 2.500000.
        com::Variant d(v.real());
        (void)d.changeType(com::VT_BSTR);
        return "Double:" + utf8(com::bstrView(d.bstrVal));
    }
    case K::String: return "String:" + utf8(v.text());
    case K::Object: return v.object() ? "Object" : "Nothing";
    case K::Missing: return "Missing";
    case K::Array: {
        std::string s = "Array(";
        for (std::size_t i = 0; i < v.array().items.size(); ++i)
            s += (i ? "," : "") + describe(v.array().items[i]);
        return s + ")";
    }
    }
    return "?";
}

std::string runScript(script::ScriptHost& host, const std::u16string& code,
                      const std::u16string& procedure)
{
    Value result;
    // A failed AddCode skips Run, so the error shown is the loading one.
    if (!host.AddCode(code) || !host.Run(procedure, &result))
        return "Error " + std::to_string(host.Error().number) + ": " +
               utf8(host.Error().description);
    return describe(result);
}

std::string evaluate(const std::u16string& body)
{
    script::ScriptHost host;
    return runScript(host, u"Function Main\n" + body + u"\nEnd Function\n");
}

} // namespace qvtest
