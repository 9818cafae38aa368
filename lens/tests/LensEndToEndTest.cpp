// The control with the real QvLink against the stand-in server: a Client made by ProgID
// logs on, opens a version, and the report window's steps show it in the control.
#include "lens/CPagePane.h"
#include "lens/tests/LensTestSupport.h"

#include "lens/QvLinkDispids.h"

#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Activation.h"
#include "platform/win/Registry.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testserver/CatalogueSections.h"
#include "testserver/TestServer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace lens {
namespace {

constexpr const char* kCatalogue = R"({
  "users": [{"id": "CLERK", "password": "clerk1", "authority": 3}],
  "reportGroups": [{"name": "SALES", "profiles": ["LEDGER"], "users": ["CLERK"]}],
  "profiles": [{"name": "LEDGER", "description": "SALES LEDGER", "fontName": "Courier New",
                "fontSize": 8, "fontBold": true, "versions": [{"number": 1, "pages": 5}]}],
  "versionContent": [{"profile": "LEDGER", "version": 1, "lines": 57, "columns": 132}]
})";

class LensEndToEnd : public qvtest::TempRegistryTest {
protected:
    void SetUp() override
    {
        server.start();
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE,
                             "SOFTWARE\\Velmora\\QvDesk32\\ServerConfig\\SERVER1"),
                  0);
        key.setString("ServerName", "TEST");
        key.setString("ServerAddress", "127.0.0.1");
        key.setDword("LgnPort", server.logonPort());
        key.setDword("RSPort", server.reportPort());
        win::RegKey settings;
        ASSERT_EQ(settings.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
        settings.setString("CacheRes", cache.path());
        library = ::dlopen(QVLINK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr);
        const auto registerServer =
            reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
        ASSERT_TRUE(registerServer && registerServer() == win::S_OK);
    }
    void TearDown() override
    {
        server.stop();
        if (library) ::dlclose(library);
    }

    testserver::TestServer server{testserver::parseCatalogue(kCatalogue)};
    qvtest::TempDir cache;
    void* library = nullptr;
};

TEST_F(LensEndToEnd, AVersionOpenedThroughQvLinkIsShownAndReadBack)
{
    com::CLSID clsid{};
    ASSERT_EQ(com::CLSIDFromProgID(u"QVBASE.Client.1", &clsid), win::S_OK);
    com::ComPtr<com::IDispatch> client;
    ASSERT_EQ(com::CoCreateInstance(clsid, client), win::S_OK);
    const com::DispatchDriver qvlink(client);
    const auto logon = qvlink.call<std::int32_t>(u"LogonLanClient", u"TEST", u"CLERK", u"clerk1");
    ASSERT_TRUE(logon.ok());
    ASSERT_EQ(logon.value, 0);
    com::Variant version;
    const auto opened =
        qvlink.call<std::int32_t>(u"OpenReport", u"LEDGER", std::int32_t{1}, &version);
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(opened.value, 0);
    ASSERT_EQ(version.vt, com::VT_DISPATCH);

    {
        test::HostedLens lens;
        lens.window()->show();
        ASSERT_EQ(lens.control->put_ReportVersion(version.pdispVal), win::S_OK);
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        ASSERT_EQ(lens.control->OpenReport(&ok), win::S_OK);
        std::int32_t status = -1;
        ASSERT_EQ(lens.control->FirstPage(&status), win::S_OK);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(lens.pageNumber(), 1);
        std::int32_t count = 0;
        lens.control->get_PageCount(&count);
        EXPECT_EQ(count, 5);

        // The first page's text as the control holds it is the version's page 1.
        com::Variant data;
        const auto read = com::DispatchDriver(version.pdispVal)
                              .call<std::int32_t>(u"GetPageData", std::int32_t{1}, &data);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.value, 0);
        ASSERT_EQ(data.vt, com::VT_BSTR);
        const std::u16string expected(data.bstrVal, com::SysStringLen(data.bstrVal));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(lens.control->Document().PageText(), expected);
        EXPECT_EQ(lens.control->Document().LineCount(), 57);
        // Lines of 132 columns, blanks at their ends not counted.
        EXPECT_LE(lens.control->Document().LongestLine(), 132);
        EXPECT_GT(lens.control->Document().LongestLine(), 100);

        // The version's font: Courier New, 8 points, bold.
        const gdi::LOGFONT& font = lens.control->ControlFontDescription();
        EXPECT_EQ(font.lfFaceName, "Courier New");
        EXPECT_EQ(font.lfWeight, gdi::FW_BOLD);

        // Drawn in the pane, and on to the last page.
        const QImage shot = lens.window()->pane(LensWindow::kFirstPane)->grab().toImage();
        int ink = 0;
        for (int x = 5; x < 200; ++x)
            if (QColor(shot.pixel(x, 5)).lightness() < 100) ++ink;
        EXPECT_GT(ink, 0);
        ASSERT_EQ(lens.control->LastPage(&status), win::S_OK);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(lens.pageNumber(), 5);
        EXPECT_EQ(lens.log->back(), "PageChanged 5");
    }
}

// The control binds late by the numbers it keeps; they must be QvLink's own.
TEST(LensDispids, AreThoseOfQvLinksTypeLibrary)
{
    using qvlink::IReportVersion;
    static_assert(com::dispidOf<IReportVersion>("PageCount") == version::PageCount);
    static_assert(com::dispidOf<IReportVersion>("GetFirstIndexDef") == version::GetFirstIndexDef);
    static_assert(com::dispidOf<IReportVersion>("GetNextIndexDef") == version::GetNextIndexDef);
    static_assert(com::dispidOf<IReportVersion>("OpenIndex") == version::OpenIndex);
    static_assert(com::dispidOf<IReportVersion>("GetFirstPage") == version::GetFirstPage);
    static_assert(com::dispidOf<IReportVersion>("GetNextpage") == version::GetNextpage);
    static_assert(com::dispidOf<IReportVersion>("GetPrevPage") == version::GetPrevPage);
    static_assert(com::dispidOf<IReportVersion>("GetLastPage") == version::GetLastPage);
    static_assert(com::dispidOf<IReportVersion>("GetFirstIndexPage") == version::GetFirstIndexPage);
    static_assert(com::dispidOf<IReportVersion>("GetNextIndexPage") == version::GetNextIndexPage);
    static_assert(com::dispidOf<IReportVersion>("GetPrevIndexPage") == version::GetPrevIndexPage);
    static_assert(com::dispidOf<IReportVersion>("GetLastIndexPage") == version::GetLastIndexPage);
    static_assert(com::dispidOf<IReportVersion>("GetIndexPage") == version::GetIndexPage);
    static_assert(com::dispidOf<IReportVersion>("GetPage") == version::GetPage);
    static_assert(com::dispidOf<IReportVersion>("FormOverlay") == version::FormOverlay);
    static_assert(com::dispidOf<IReportVersion>("FontName") == version::FontName);
    static_assert(com::dispidOf<IReportVersion>("FontSize") == version::FontSize);
    static_assert(com::dispidOf<IReportVersion>("FontBold") == version::FontBold);
    static_assert(com::dispidOf<IReportVersion>("OverlayX") == version::OverlayX);
    static_assert(com::dispidOf<IReportVersion>("OverlayY") == version::OverlayY);
    static_assert(com::dispidOf<IReportVersion>("OverlayWidth") == version::OverlayWidth);
    static_assert(com::dispidOf<IReportVersion>("OverlayHeight") == version::OverlayHeight);
    using qvlink::IReportPage;
    static_assert(com::dispidOf<IReportPage>("Data") == reportpage::Data);
    static_assert(com::dispidOf<IReportPage>("Number") == reportpage::Number);
    static_assert(com::dispidOf<IReportPage>("Offset") == reportpage::Offset);
    static_assert(com::dispidOf<IReportPage>("GetAnnotation") == reportpage::GetAnnotation);
    static_assert(com::dispidOf<IReportPage>("SaveAnnotation") == reportpage::SaveAnnotation);
    static_assert(com::dispidOf<IReportPage>("DeleteAnnotation") == reportpage::DeleteAnnotation);
    using qvlink::IIndexPage;
    static_assert(com::dispidOf<IIndexPage>("Column") == indexpage::Column);
    static_assert(com::dispidOf<IIndexPage>("Row") == indexpage::Row);
    static_assert(com::dispidOf<IIndexPage>("Data") == indexpage::Data);
    static_assert(com::dispidOf<IIndexPage>("Number") == indexpage::Number);
    static_assert(com::dispidOf<IIndexPage>("Offset") == indexpage::Offset);
    static_assert(com::dispidOf<IIndexPage>("FieldLength") == indexpage::FieldLength);
    static_assert(com::dispidOf<IIndexPage>("GetAnnotation") == indexpage::GetAnnotation);
    static_assert(com::dispidOf<IIndexPage>("SaveAnnotation") == indexpage::SaveAnnotation);
    static_assert(com::dispidOf<IIndexPage>("DeleteAnnotation") == indexpage::DeleteAnnotation);
    static_assert(com::dispidOf<qvlink::IIndexDef>("IndexNumber") == indexdef::IndexNumber);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetFirstIndexField") ==
                  indexdef::GetFirstIndexField);
    static_assert(com::dispidOf<qvlink::IIndexDef>("GetNextIndexField") ==
                  indexdef::GetNextIndexField);
    static_assert(com::dispidOf<qvlink::IIndexFld>("Type") == indexfld::Type);
    static_assert(com::dispidOf<qvlink::IIndexFld>("OrderNum") == indexfld::OrderNum);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("HeaderRows") ==
                  exporttemplate::HeaderRows);
    static_assert(com::dispidOf<qvlink::IExportTemplate>("FooterRows") ==
                  exporttemplate::FooterRows);
    SUCCEED();
}

} // namespace
} // namespace lens
