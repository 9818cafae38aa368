#pragma once
// Runs small scripts and shows their results as "Type:value" text, so tables of cases
// read as the language's own results.
#include "platform/script/ScriptHost.h"

#include <string>

namespace qvtest {

// "Integer:3", "String:abc", "Boolean:True", "Empty", "Null", "Nothing", "Object",
// "Array(Integer:1,String:a)".
std::string describe(const script::Value& value);

// Runs `body` as the body of a function Main and describes its value; a failure reads
// "Error <number>: <description>".
std::string evaluate(const std::u16string& body);

// Adds `code` and runs `procedure`, describing the result as above.
std::string runScript(script::ScriptHost& host, const std::u16string& code,
                      const std::u16string& procedure = u"Main");

std::string utf8(std::u16string_view text);

} // namespace qvtest
