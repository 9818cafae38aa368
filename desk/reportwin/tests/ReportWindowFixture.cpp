#include "desk/reportwin/tests/ReportWindowFixture.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/ui/Settings.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace desk::test {

namespace {

void storeObject(VARIANT* out, IDispatch* object)
{
    com::VariantClear(out);
    com::Variant(object).detach(out);
}

HRESULT text(BSTR* out, const std::u16string& value)
{
    *out = com::Bstr(value).detach();
    return win::S_OK;
}

std::u16string u16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

HRESULT FakePage::get_Data(BSTR* data)
{
    return text(data, text_);
}
HRESULT FakePage::get_Number(std::int32_t* number)
{
    *number = number_;
    return win::S_OK;
}
HRESULT FakePage::get_Offset(std::int32_t* offset)
{
    *offset = 0;
    return win::S_OK;
}
HRESULT FakePage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    com::VariantClear(out);
    com::Variant(com::Bstr(note)).detach(out);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeIndexDef::get_Name(BSTR* name)
{
    return text(name, name_);
}
HRESULT FakeIndexDef::get_IndexNumber(std::int32_t* number)
{
    *number = number_;
    return win::S_OK;
}

HRESULT FakeIndexDef::GetFirstIndexField(VARIANT*, std::int32_t* istat)
{
    *istat = -1;
    return win::S_OK;
}
HRESULT FakeIndexDef::GetNextIndexField(VARIANT*, std::int32_t* istat)
{
    *istat = -1;
    return win::S_OK;
}

HRESULT FakeProfile::get_PcRptName(BSTR* name)
{
    return text(name, name_);
}
HRESULT FakeProfile::get_FormOverlay(BSTR* path)
{
    return text(path, overlay);
}

FakeVersion::FakeVersion(int pageCount) : pages(pageCount) {}

HRESULT FakeVersion::right(const char* name, std::int32_t* allowed)
{
    *allowed = denied.count(name) ? 0 : 1;
    return win::S_OK;
}

HRESULT FakeVersion::get_PageCount(std::int32_t* count)
{
    *count = pages;
    return win::S_OK;
}
HRESULT FakeVersion::get_Version(std::int32_t* version)
{
    *version = 12;
    return win::S_OK;
}
HRESULT FakeVersion::get_profile(BSTR* profile)
{
    return text(profile, u"PAYROLL");
}

HRESULT FakeVersion::GetFirstIndexDef(VARIANT* definition, std::int32_t* istat)
{
    nextIndex_ = 0;
    return GetNextIndexDef(definition, istat);
}

HRESULT FakeVersion::GetNextIndexDef(VARIANT* definition, std::int32_t* istat)
{
    if (nextIndex_ >= indexes.size()) {
        *istat = -1;
        return win::S_OK;
    }
    const auto& [name, number] = indexes[nextIndex_++];
    storeObject(definition, com::makeObject<FakeIndexDef>(name, number).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::OpenIndex(std::int32_t index, std::int32_t* istat)
{
    log.push_back("OpenIndex " + std::to_string(index));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::show(std::int32_t number, VARIANT* page, std::int32_t* istat)
{
    if (number < 1 || number > pages) {
        *istat = -1;
        return win::S_OK;
    }
    current = number;
    std::u16string body;
    for (int line = 1; line <= 5; ++line)
        body += u16("PAGE " + std::to_string(number) + " LINE " + std::to_string(line) + "\n");
    storeObject(page, com::makeObject<FakePage>(body, number).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetFirstPage");
    return show(1, page, istat);
}
HRESULT FakeVersion::GetNextpage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetNextpage");
    return show(current + 1, page, istat);
}
HRESULT FakeVersion::GetPrevPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetPrevPage");
    return show(current - 1, page, istat);
}
HRESULT FakeVersion::GetLastPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetLastPage");
    return show(pages, page, istat);
}
HRESULT FakeVersion::GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetPage " + std::to_string(number));
    return show(number, page, istat);
}

HRESULT FakeVersion::GetFirstPageNumWithAnnotation(VARIANT* number, std::int32_t* istat)
{
    ++annotationChecks;
    if (firstNotedPage <= 0) {
        *istat = -1;
        return win::S_OK;
    }
    com::VariantClear(number);
    number->vt = com::VT_I4;
    number->lVal = firstNotedPage;
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstIndexPage(VARIANT*, VARIANT*, std::int32_t* istat)
{
    log.push_back("GetFirstIndexPage");
    *istat = -1;
    return win::S_OK;
}

HRESULT FakeVersion::get_FormOverlay(BSTR* path)
{
    return text(path, overlay);
}

HRESULT FakeVersion::ReportIsPDF(std::int32_t* value)
{
    *value = pdf ? 1 : 0;
    return win::S_OK;
}

ReportWindowTest::ReportWindowTest()
{
    registerLibrary(QVLENS_LIBRARY_PATH);
    win::RegKey machine;
    EXPECT_EQ(machine.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32"),
              win::ERROR_SUCCESS);
    EXPECT_EQ(machine.setString("Setup Files Path", setup_.path()), win::ERROR_SUCCESS);
    EXPECT_EQ(machine.setString("CacheRes", cache_.path()), win::ERROR_SUCCESS);
    server_->setName(QStringLiteral("DEMO"));
}

ReportWindowTest::~ReportWindowTest()
{
    for (const auto& window : windows_)
        if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ReportWindowTest::registerLibrary(const char* path)
{
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << path;
    auto registerServer =
        reinterpret_cast<com::HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    EXPECT_EQ(registerServer(), win::S_OK);
    ::dlclose(library);
}

frmReportView* ReportWindowTest::open(FakeVersion* version, FakeProfile* profile,
                                      std::int32_t indexNumber, std::int32_t pageNo)
{
    auto* window = new frmReportView;
    windows_.emplace_back(window);
    if (version) window->setReport(com::ComPtr<qvlink::IReportVersion>(version));
    if (profile) window->setReportProfile(com::ComPtr<qvlink::IReportProfile>(profile));
    window->setServer(server_);
    window->setIndexNumber(indexNumber);
    window->setPageNo(pageNo);
    EXPECT_TRUE(window->setCaption(QStringLiteral("PAYROLL:12")));
    return window;
}

void ReportWindowTest::setting(const char* key, const char* value)
{
    ui::SaveSetting(QStringLiteral("Settings"), QString::fromLatin1(key),
                    QString::fromLatin1(value));
}

QString ReportWindowTest::setting(const char* key)
{
    return ui::GetSetting(QStringLiteral("Settings"), QString::fromLatin1(key),
                          QStringLiteral("<none>"));
}

} // namespace desk::test
