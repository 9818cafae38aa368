/*
 * Prepares the machine state a report window reads while loading, opens windows for the tests and
 * deletes them afterwards. A window is opened either over fakes, with its inputs set one by one,
 * or on the demo server through an opening request. Both ways record it in windows_, from which
 * the destructor clears up whatever the test left alive. Settings and dialog answers have to be in
 * place before the step that uses them.
 */
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"

#include "desk/common/ReportWindows.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/server/AutomationText.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {

QString firstAccountOn(qvlink::IReportVersion& version, std::int32_t page)
{
    com::Variant shown;
    // Starts non-zero, so a call that succeeds without setting the status still counts as no page.
    std::int32_t istat = -1;
    if (win::FAILED(version.GetPage(page, &shown, &istat)) || istat != 0 ||
        shown.vt != com::VT_DISPATCH)
        return {};
    com::ComPtr<qvlink::IReportPage> reportPage;
    (void)shown.pdispVal->QueryInterface(com::uuidof<qvlink::IReportPage>(), reportPage.outVoid());
    com::Bstr data;
    if (!reportPage || win::FAILED(reportPage->get_Data(data.out()))) return {};
    for (const QString& line : fromBstr(data).split(QLatin1Char('\n'))) {
        // Skips the first character: " 0012345678 SMITH" gives "0012345678". A line shorter than
        // 11 characters gives fewer than ten and fails the size test.
        const QString account = line.mid(1, 10);
        bool digits = account.size() == 10;
        for (const QChar c : account)
            digits = digits && c.isDigit();
        if (digits) return account;
    }
    return {};
}

ReportWindowTest::ReportWindowTest()
{
    EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
    setSetting("Setup Files Path", setup_.path());
    setSetting("CacheRes", cache_.path());
    server_->setName(QStringLiteral("DEMO"));
}

ReportWindowTest::~ReportWindowTest()
{
    // A window already destroyed has left a null QPointer here, so none is deleted twice.
    for (const auto& window : windows_)
        if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ReportWindowTest::typeNote(const QString& text)
{
    // The text is captured by value because the dialog appears only after this method has
    // returned.
    dialogs_->respond([text](QDialog& shown) {
        auto& dialog = dynamic_cast<frmAnnotationNew&>(shown);
        dialog.edtAnnotation().setPlainText(text);
        dialog.btnAddAnnotation_Click();
        return int(QDialog::Accepted);
    });
}

frmReportView* ReportWindowTest::open(FakeVersion* version, FakeProfile* profile,
                                      std::int32_t indexNumber, std::int32_t pageNo)
{
    auto* window = new frmReportView;
    windows_.emplace_back(window);
    if (version) window->setReport(handleOf(static_cast<qvlink::IReportVersion*>(version)));
    if (profile) window->setReportProfile(handleOf(static_cast<qvlink::IReportProfile*>(profile)));
    window->setServer(server_);
    window->setIndexNumber(indexNumber);
    window->setPageNo(pageNo);
    // Setting the caption loads the window, so every input above must be given first.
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

frmReportView* DemoReportTest::openDemoVersion(const QString& profile, std::int32_t version,
                                               const QString& user, const QString& password)
{
    const std::shared_ptr<clsServer> server = demo_->logOn(user, password);
    EXPECT_TRUE(server);
    if (!server) return nullptr;
    installReportOpeners();
    openReportWindow()({server, profile, version});
    // The window is looked up in the program-wide list, and a count of exactly one makes entry 0
    // the window just opened.
    EXPECT_EQ(ReportWindows::Program().count(), 1);
    if (ReportWindows::Program().count() != 1) return nullptr;
    auto* window =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    windows_.emplace_back(window);
    window->Activate();
    return window;
}

} // namespace desk::test
