#include "desk/common/tests/FakeReportVersion.h"

#include "desk/common/tests/FakeValues.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace desk::test {

HRESULT FakePage::get_Data(BSTR* data)
{
    return giveText(data, text_);
}
HRESULT FakePage::get_Number(std::int32_t* number)
{
    return giveNumber(number, number_);
}
HRESULT FakePage::get_Offset(std::int32_t* offset)
{
    return giveNumber(offset, 0);
}
HRESULT FakePage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    (void)com::Variant(com::Bstr(note)).detach(out);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeIndexDef::get_Name(BSTR* name)
{
    return giveText(name, name_);
}
HRESULT FakeIndexDef::get_IndexNumber(std::int32_t* number)
{
    return giveNumber(number, number_);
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
    return giveText(name, name_);
}
HRESULT FakeProfile::get_FormOverlay(BSTR* path)
{
    return giveText(path, overlay);
}

FakeVersion::FakeVersion(int pageCount) : pages(pageCount) {}

HRESULT FakeVersion::right(const char* name, std::int32_t* allowed)
{
    *allowed = denied.count(name) ? 0 : 1;
    return win::S_OK;
}

HRESULT FakeVersion::get_PageCount(std::int32_t* count)
{
    return giveNumber(count, pages);
}
HRESULT FakeVersion::get_Version(std::int32_t* version)
{
    return giveNumber(version, 12);
}
HRESULT FakeVersion::get_profile(BSTR* profile)
{
    return giveText(profile, u"PAYROLL");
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
    put(definition, com::makeObject<FakeIndexDef>(name, number));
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
    std::string body;
    for (int line = 1; line <= 5; ++line)
        body += "PAGE " + std::to_string(number) + " LINE " + std::to_string(line) + "\n";
    put(page, com::makeObject<FakePage>(std::u16string(body.begin(), body.end()), number));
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
    put(number, firstNotedPage);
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
    return giveText(path, overlay);
}

HRESULT FakeVersion::ReportIsPDF(std::int32_t* value)
{
    *value = pdf ? 1 : 0;
    return win::S_OK;
}

} // namespace desk::test
