#pragma once
// The report window's tests: a temporary registry with QvLens (and QvLink) registered from
// the build, the machine settings a window reads, scripted message boxes and modal dialogs,
// 96 DPI, and a fake report version that serves numbered text pages, answers the rights a
// test sets and logs the calls the window and the viewer make.
#include "desk/logon/clsServer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/tests/QvLinkStubs.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Service.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"

#include <QPointer>

#include <map>
#include <memory>
#include <set>
#include <string>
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
    HRESULT IsPrintAllowed(std::int32_t* allowed) override
    {
        return right("IsPrintAllowed", allowed);
    }
    HRESULT IsEmailAllowed(std::int32_t* allowed) override
    {
        return right("IsEmailAllowed", allowed);
    }
    HRESULT IsViewAnnotationsAllowed(std::int32_t* allowed) override
    {
        return right("IsViewAnnotationsAllowed", allowed);
    }
    HRESULT IsUpdateAnnotationsAllowed(std::int32_t* allowed) override
    {
        return right("IsUpdateAnnotationsAllowed", allowed);
    }
    HRESULT IsDeleteAnnotationsAllowed(std::int32_t* allowed) override
    {
        return right("IsDeleteAnnotationsAllowed", allowed);
    }
    HRESULT IsExportAllowed(std::int32_t* allowed) override
    {
        return right("IsExportAllowed", allowed);
    }
    HRESULT IsOverlayAllowed(std::int32_t* allowed) override
    {
        return right("IsOverlayAllowed", allowed);
    }
    HRESULT IsCopyToClipboardAllowed(std::int32_t* allowed) override
    {
        return right("IsCopyToClipboardAllowed", allowed);
    }
    HRESULT IsExportTemplateAllowed(std::int32_t* allowed) override
    {
        return right("IsExportTemplateAllowed", allowed);
    }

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

class ReportWindowTest : public qvtest::TempRegistryTest {
protected:
    ReportWindowTest();
    ~ReportWindowTest() override;

    static void registerLibrary(const char* path);

    // A window over `version` (or none) and `profile` (or none), loaded through its caption
    // and not shown.
    frmReportView* open(FakeVersion* version, FakeProfile* profile = nullptr,
                        std::int32_t indexNumber = 0, std::int32_t pageNo = -1);
    // Stores a per-user setting of the section "Settings".
    static void setting(const char* key, const char* value);
    static QString setting(const char* key);

    gdi::ScopedDpi dpi_{96};
    qvtest::TempDir setup_;
    qvtest::TempDir cache_;
    std::shared_ptr<qvtest::ScriptedMessageBoxes> boxes_ =
        std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService_{boxes_};
    std::shared_ptr<qvtest::ScriptedModalDialogs> dialogs_ =
        std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> dialogService_{dialogs_};
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    std::vector<QPointer<frmReportView>> windows_;
};

} // namespace desk::test
