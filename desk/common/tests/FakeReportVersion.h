#pragma once
// A fake report version that serves numbered text pages, answers the rights a test denies,
// lists the index definitions a test gives and logs the calls a window and the viewer make;
// with its pages, index definitions and a report profile.
#include "desk/common/tests/ReportStubs.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desk::test {

class FakePage : public ReportPageStub<FakePage> {
public:
    FakePage(std::u16string text, std::int32_t number) : text_(std::move(text)), number_(number) {}
    HRESULT get_Data(BSTR* data) override;
    HRESULT get_Number(std::int32_t* number) override;
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT GetAnnotation(VARIANT* note, std::int32_t* istat) override;

    std::u16string note;

private:
    std::u16string text_;
    std::int32_t number_;
};

class FakeIndexDef : public IndexDefStub<FakeIndexDef> {
public:
    FakeIndexDef(std::u16string name, std::int32_t number) : name_(std::move(name)), number_(number)
    {
    }
    HRESULT get_Name(BSTR* name) override;
    HRESULT get_IndexNumber(std::int32_t* number) override;
    // An index without fields.
    HRESULT GetFirstIndexField(VARIANT*, std::int32_t* istat) override;
    HRESULT GetNextIndexField(VARIANT*, std::int32_t* istat) override;

private:
    std::u16string name_;
    std::int32_t number_;
};

// The rights of a version by the names of their members.
inline const char* const kRights[] = {"IsEmailAllowed",
                                      "IsPrintAllowed",
                                      "IsExportAllowed",
                                      "IsExportTemplateAllowed",
                                      "IsViewAnnotationsAllowed",
                                      "IsUpdateAnnotationsAllowed",
                                      "IsDeleteAnnotationsAllowed",
                                      "IsOverlayAllowed",
                                      "IsCopyToClipboardAllowed"};

// Version 12 of PAYROLL; page n has five lines "PAGE n LINE l".
class FakeVersion : public ReportVersionStub<FakeVersion> {
public:
    explicit FakeVersion(int pages = 10);

    HRESULT get_PageCount(std::int32_t* count) override;
    HRESULT get_Version(std::int32_t* version) override;
    HRESULT get_profile(BSTR* profile) override;
    HRESULT GetFirstIndexDef(VARIANT* definition, std::int32_t* istat) override;
    HRESULT GetNextIndexDef(VARIANT* definition, std::int32_t* istat) override;
    HRESULT OpenIndex(std::int32_t index, std::int32_t* istat) override;
    HRESULT GetFirstPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetNextpage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetPrevPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetLastPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) override;
    HRESULT GetFirstPageNumWithAnnotation(VARIANT* number, std::int32_t* istat) override;
    // No index value matches: index mode shows no page.
    HRESULT GetFirstIndexPage(VARIANT*, VARIANT*, std::int32_t* istat) override;
    HRESULT get_FormOverlay(BSTR* path) override;
    HRESULT ReportIsPDF(std::int32_t* pdf) override;
    // Each right answers 1 unless the test denies it.
#define QV_FAKE_RIGHT(Name)                                                                        \
    HRESULT Name(std::int32_t* allowed) override                                                   \
    {                                                                                              \
        return right(#Name, allowed);                                                              \
    }
    QV_FAKE_RIGHT(IsEmailAllowed)
    QV_FAKE_RIGHT(IsPrintAllowed)
    QV_FAKE_RIGHT(IsExportAllowed)
    QV_FAKE_RIGHT(IsExportTemplateAllowed)
    QV_FAKE_RIGHT(IsViewAnnotationsAllowed)
    QV_FAKE_RIGHT(IsUpdateAnnotationsAllowed)
    QV_FAKE_RIGHT(IsDeleteAnnotationsAllowed)
    QV_FAKE_RIGHT(IsOverlayAllowed)
    QV_FAKE_RIGHT(IsCopyToClipboardAllowed)
#undef QV_FAKE_RIGHT

    int pages;
    std::int32_t current = 0;
    std::set<std::string> denied;
    bool pdf = false;
    std::u16string overlay;
    std::int32_t firstNotedPage = 0; // 0: no page has a note
    std::vector<std::pair<std::u16string, std::int32_t>> indexes;
    std::vector<std::string> log;
    int annotationChecks = 0;

private:
    HRESULT right(const char* name, std::int32_t* allowed);
    HRESULT show(std::int32_t number, VARIANT* page, std::int32_t* istat);
    std::size_t nextIndex_ = 0;
};

class FakeProfile : public ReportProfileStub<FakeProfile> {
public:
    explicit FakeProfile(std::u16string name) : name_(std::move(name)) {}
    HRESULT get_PcRptName(BSTR* name) override;
    HRESULT get_FormOverlay(BSTR* path) override;

    std::u16string overlay;

private:
    std::u16string name_;
};

} // namespace desk::test
