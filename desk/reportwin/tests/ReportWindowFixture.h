#pragma once
// The report window's tests: QvLens registered from the build, the machine settings a
// window reads, and windows over the kit's fake report version.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/reportwin/frmReportView.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempDir.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace desk::test {

// The account number of the first ledger line of a demo version's page: ten digits from
// column 2; "" when the page cannot be read.
[[nodiscard]] QString firstAccountOn(qvlink::IReportVersion& version, std::int32_t page);

class ReportWindowTest : public DeskTest {
protected:
    ReportWindowTest();
    ~ReportWindowTest() override;

    // A window over `version` (or none) and `profile` (or none), loaded through its caption
    // and not shown.
    frmReportView* open(FakeVersion* version, FakeProfile* profile = nullptr,
                        std::int32_t indexNumber = 0, std::int32_t pageNo = -1);
    // Stores a per-user setting of the section "Settings".
    static void setting(const char* key, const char* value);
    static QString setting(const char* key);
    // The next new-note dialog gets this text and is confirmed.
    void typeNote(const QString& text);

    qvtest::TempDir setup_;
    qvtest::TempDir cache_;
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    std::vector<QPointer<frmReportView>> windows_;
};

// A demo version's report window, opened as the main window opens one, through the real
// QvLink and the stand-in server in the test's process.
class DemoReportTest : public ReportWindowTest {
protected:
    // Logged on as the user (CLERK unless named), activated; null (after a failed expectation)
    // when it did not open.
    frmReportView* openDemoVersion(const QString& profile, std::int32_t version,
                                   const QString& user = QStringLiteral("CLERK"),
                                   const QString& password = QStringLiteral("CLERK1"));

    std::optional<DemoServer> demo_{std::in_place};
};

// A version whose index walks its pages `first` to `last`, whatever the criteria.
class IndexedVersion : public FakeVersion {
public:
    IndexedVersion(int pages, std::int32_t first, std::int32_t last)
        : FakeVersion(pages), first_(first), last_(last), next_(first)
    {
    }
    HRESULT GetFirstIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat) override
    {
        next_ = first_ + 1;
        return showIndexPage(first_, page, istat);
    }
    HRESULT GetNextIndexPage(VARIANT* page, std::int32_t* istat) override
    {
        if (next_ > last_) {
            *istat = -1;
            return win::S_OK;
        }
        return showIndexPage(next_++, page, istat);
    }
    // The index's last page, as a walk that is refused a next page asks to be sure it
    // reached the end.
    HRESULT GetLastIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat) override
    {
        return showIndexPage(last_, page, istat);
    }

private:
    std::int32_t first_;
    std::int32_t last_;
    std::int32_t next_;
};

} // namespace desk::test
