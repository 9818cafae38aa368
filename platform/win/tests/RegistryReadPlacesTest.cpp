// Every source outside the registry itself that reads registry values has a row here naming
// the test in which that place is fed a value of another type (a number where it reads text,
// text or bytes where it reads a number): such a value is not taken for one of its own type,
// and a place that writes back leaves it as it was. A source that reads values without a row
// fails, and so does a row whose test is not there.
#include "platform/win/tests/ProgramSources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

struct ReadPlace {
    // The test source, from the repository's root, and the name of the test in it.
    const char* testFile;
    const char* testName;
};

const std::map<std::string, ReadPlace>& places()
{
    static const std::map<std::string, ReadPlace> table{
        {"base/RegistryText.cpp",
         {"base/tests/CQVRegistryTest.cpp",
          "ANumberStoredAsANumberIsNotReadAsTextAndIsLeftAsItIs"}},
        // "DisplayLogon" is read as four bytes whatever its type, as the service programs
        // have always read it; only the number 1 is a yes, and nothing is written back.
        {"base/CQVRegistry.cpp",
         {"base/tests/CQVRegistryTest.cpp", "ShowLogonOnlyForTheNumberOne"}},
        // The machine settings' reader gives a number as its "&h" text and bytes as no text.
        {"desk/common/Registry.cpp",
         {"desk/common/tests/RegistryTest.cpp", "TerminatorsTypesAndMissingValues"}},
        // The setup reads back, by type, the text it has just written.
        {"desk/tools/qvdesk-setup.cpp",
         {"desk/tests/QvDeskEndToEndTest.cpp", "SetupRefusesAFolderTheSettingsCannotHold"}},
        {"platform/ui/Settings.cpp",
         {"platform/ui/tests/SettingsTest.cpp", "AValueOfAnotherTypeIsNotReadAsText"}},
        {"platform/mail/MailSettings.cpp",
         {"platform/mail/tests/MailHandOffTest.cpp", "AMailSettingOfAnotherTypeIsNotRead"}},
        {"platform/mail/AttachmentCopies.cpp",
         {"platform/mail/tests/MailHandOffTest.cpp", "AMailSettingOfAnotherTypeIsNotRead"}},
        {"platform/svc/ServiceRecord.cpp",
         {"platform/svc/tests/ServiceManagerTest.cpp", "ARecordValueOfAnotherTypeIsNotRead"}},
        {"platform/com/Activation.cpp",
         {"platform/com/tests/ActivationTest.cpp", "ARegistrationValueOfAnotherTypeIsNotRead"}},
        {"qvlink/core/settings/CQVRegKey.cpp",
         {"qvlink/core/tests/ServerRegistrationsTest.cpp",
          "AValueOfAnotherTypeIsNotReadAndIsLeftAsItIs"}},
        {"qvlink/core/settings/MachineSettings.cpp",
         {"qvlink/core/tests/ServerRegistrationsTest.cpp",
          "AMachineSettingOfAnotherTypeIsNotRead"}},
        {"qvlink/core/servers/CQuivMasterServer.cpp",
         {"qvlink/core/tests/ServerRegistrationsTest.cpp",
          "AValueOfAnotherTypeIsNotReadAndIsLeftAsItIs"}},
    };
    return table;
}

// Sources whose calls only share a name with the registry's reads, or only declare reads
// that another source makes.
const std::set<std::string>& notRegistryReads()
{
    static const std::set<std::string> sources{
        "platform/svc/ControlChannel.cpp",      // the numbers of a control message's bytes
        "testserver/SecurityFieldHandlers.cpp", // a lookup in the stand-in server's catalogue
        "testing/RegisterLibrary.cpp",          // tests reading back what a registration wrote
        "qvlink/core/settings/CQVRegKey.h", // declares the reads of CQVRegKey.cpp, which has a row
    };
    return sources;
}

const std::regex& readCall()
{
    static const std::regex call(
        R"(\b(RegQueryValueEx|RegEnumValue|getString|getDword|getValue|findValue|QueryValue|readHive)\s*\(|(\.|->)values\s*\(\s*[a-z]\w*\s*\)|\bHiveValue\b)");
    return call;
}

TEST(RegistryReadPlaces, TheScanSeesEachKindOfRead)
{
    for (const char* code :
         {"win::RegQueryValueEx(key, name, &type, data, &size)", "key.getString(\"A\", text)",
          "key->getDword(name, value)", "entry.getValue(\"ImagePath\", value)",
          "key.findValue(name)", "reg.values(values)", "reg->values(values)",
          // The client library's key reads through its own member, and a hive read whole is
          // walked value by value.
          "entry.QueryValue(port, \"RSPort\")", "win::readHive(win::HiveId::CurrentUser, hive)",
          "for (const win::HiveValue& value : key->values)"})
        EXPECT_TRUE(std::regex_search(std::string(code), readCall())) << code;
    EXPECT_FALSE(std::regex_search(std::string("list.values()"), readCall()));
}

TEST(RegistryReadPlaces, EverySourceThatReadsRegistryValuesHasARow)
{
    namespace fs = std::filesystem;
    const fs::path root = QV_SOURCE_DIR;
    std::set<std::string> reading;
    qvtest::forEachSource(root, [&](const std::string& relative, const std::string& text) {
        // The registry itself, and the tools kept beside the source.
        if (relative.starts_with("platform/win/") || relative.starts_with("bench/")) return;
        if (std::regex_search(text, readCall())) reading.insert(relative);
    });
    EXPECT_TRUE(reading.count("platform/ui/Settings.cpp")) << "the scan sees no source";
    for (const std::string& source : reading)
        EXPECT_TRUE(places().count(source) || notRegistryReads().count(source))
            << source << " reads registry values and has no row";
    for (const std::string& source : notRegistryReads())
        EXPECT_TRUE(reading.count(source)) << source << " is listed but reads nothing";
    for (const auto& [source, place] : places()) {
        EXPECT_TRUE(reading.count(source)) << source << " has a row but reads no value";
        const std::string test = qvtest::readSource(root / place.testFile);
        const std::regex named(std::string(R"(TEST(_F|_P)?\s*\(\s*\w+\s*,\s*)") + place.testName +
                               R"(\s*\))");
        EXPECT_TRUE(std::regex_search(test, named))
            << source << ": no test " << place.testName << " in " << place.testFile;
    }
}

} // namespace
