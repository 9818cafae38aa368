/*
 * Checks how error information is set, handed over and cleared. setErrorInfo stores a source, a
 * description and a GUID for the calling thread, and GetErrorInfo gives them out once. reportError
 * builds on this: it looks up the source by class id in the registry and also chooses the HRESULT
 * to return. Each test reads back what it set before setting more.
 */
#include "platform/com/ErrorInfo.h"
#include "platform/com/Registration.h"
#include "platform/win/Registry.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace com;

constexpr CLSID kClass = makeGuid("{3A9C0E11-2B7D-4C58-9E61-0F4D8A2B6C71}");
constexpr IID kInterface = makeGuid("{3A9C0E11-2B7D-4C58-9E61-0F4D8A2B6C72}");

struct Read {
    GUID guid;
    std::u16string source;
    std::u16string description;
};

// Taking the object also clears the thread's slot, so a second read finds nothing. If there is
// none, the expectation fails and an empty Read comes back instead of a call through null.
Read readAndClear()
{
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.out()), win::S_OK);
    Read r{};
    if (!info) return r;
    Bstr source, description;
    info->GetGUID(&r.guid);
    info->GetSource(source.out());
    info->GetDescription(description.out());
    r.source = source.str();
    r.description = description.str();
    return r;
}

class ErrorInfoTest : public qvtest::TempRegistryTest {};

TEST_F(ErrorInfoTest, GetErrorInfoHandsItOverOnce)
{
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.out()), win::S_FALSE);
    EXPECT_FALSE(none);

    EXPECT_EQ(setErrorInfo(u"Src", u"Text", kInterface), win::S_OK);
    const Read r = readAndClear();
    EXPECT_EQ(r.source, u"Src");
    EXPECT_EQ(r.description, u"Text");
    EXPECT_EQ(r.guid, kInterface);
    EXPECT_EQ(GetErrorInfo(0, none.out()), win::S_FALSE);
}

TEST_F(ErrorInfoTest, EachThreadHasItsOwn)
{
    setErrorInfo(u"Main", u"main thread");
    // The new thread starts with nothing to read, and what it sets must not replace the main
    // thread's entry.
    std::thread([] {
        ComPtr<IErrorInfo> info;
        EXPECT_EQ(GetErrorInfo(0, info.out()), win::S_FALSE);
        setErrorInfo(u"Worker", u"worker thread");
    }).join();
    EXPECT_EQ(readAndClear().source, u"Main");
}

TEST_F(ErrorInfoTest, ReportErrorTakesTheRegisteredProgIdAsSource)
{
    // Not registered: no source, and DISP_E_EXCEPTION when no HRESULT is given.
    EXPECT_EQ(reportError(kClass, "Report object not initialized"), win::DISP_E_EXCEPTION);
    Read r = readAndClear();
    EXPECT_EQ(r.source, u"");
    EXPECT_EQ(r.description, u"Report object not initialized");
    EXPECT_EQ(r.guid, GUID_NULL);

    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(kClass) + "\\ProgID"),
              win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("", "QVLINK.ReportVersion.1"), win::ERROR_SUCCESS);
    // Now the ProgID is registered, so it becomes the source, and the given HRESULT -1004 is
    // returned in place of DISP_E_EXCEPTION.
    EXPECT_EQ(reportError(kClass, "Invalid calling sequence", kInterface, -1004), -1004);
    r = readAndClear();
    EXPECT_EQ(r.source, u"QVLINK.ReportVersion.1");
    EXPECT_EQ(r.description, u"Invalid calling sequence");
    EXPECT_EQ(r.guid, kInterface);

    // Windows-1252 text arrives as the same characters.
    reportError(kClass, "caf\xE9");
    EXPECT_EQ(readAndClear().description, u"caf\u00E9");
}

} // namespace
