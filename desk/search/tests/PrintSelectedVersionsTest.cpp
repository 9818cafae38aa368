// Printing selected search results through the print options and a recording status
// window, over the desk test kit's fake Client: what each version is printed with, the
// status texts, Cancel between versions, and the rows passed over with their boxes.
#include "desk/search/PrintSelectedVersions.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/search/tests/LostUnderOpen.h"
#include "desk/search/tests/RecordingPrintStatus.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/VersionPrintOpeners.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

class PrintSelectedVersionsTest : public DeskTest {
protected:
    PrintSelectedVersionsTest()
    {
        server_->setServerConnection(fakeClient());
        printBatchDialog().install([this](QWidget*) { return options_; });
        printBatchStatusWindow().install(
            [this](const std::shared_ptr<clsServer>& server, const PrintBatchOptions& options) {
                EXPECT_EQ(server, server_);
                EXPECT_EQ(options.FitToPage, options_.FitToPage);
                EXPECT_EQ(options.SkipLastPage, options_.SkipLastPage);
                return std::make_unique<RecordingStatus>(log_);
            });
    }

    static ResultRow pageRow(const char* version, std::int32_t page)
    {
        return {QStringLiteral("INVOICE"), QString::fromLatin1(version), QString::number(page),
                QString::fromLatin1(version), [page]() -> RowPages { return OnePage{page}; }};
    }
    static ResultRow hitsRow(const char* version, std::int32_t index)
    {
        return {QStringLiteral("PAYROLL"), QString::fromLatin1(version),
                QStringLiteral("2024-01-05"), QStringLiteral("2024-01-05"), [index]() -> RowPages {
                    return IndexHits{index, handleOf(com::makeObject<FakeCriteria>()
                                                         .as<qvlink::ISearchCriteriaCollection>())};
                }};
    }

    // Rows whose check finds them as listed.
    static CheckedRows rowsAsListed(std::vector<ResultRow> rows)
    {
        return [rows = std::move(rows)]() -> std::optional<std::vector<ResultRow>> { return rows; };
    }

    PrintBatchOptions options_{true, true, false};
    std::shared_ptr<PrintLog> log_ = std::make_shared<PrintLog>();
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

TEST_F(PrintSelectedVersionsTest, NoRowShowsTheEmptyStatusWindowWhichClosesAtOnce)
{
    PrintSelectedVersions(rowsAsListed({}), server_, nullptr);
    EXPECT_EQ(log_->lines, std::vector<std::string>{"status Report: |/Version: "});
    EXPECT_FALSE(log_->open);

    options_.Ok = false;
    log_->lines.clear();
    PrintSelectedVersions(rowsAsListed({pageRow("14", 3)}), server_, nullptr);
    EXPECT_TRUE(log_->lines.empty()) << "Cancel in the options prints nothing";
    EXPECT_TRUE(script_->calls.empty());
}

// The rows are checked once the options are chosen, not before: what the server holds when
// the dialog closes is what is printed. A check that finds them changed prints nothing and
// opens no status window; Cancel in the options checks nothing.
TEST_F(PrintSelectedVersionsTest, TheRowsAreCheckedAfterTheOptionsAndAChangedOneStopsThePrint)
{
    std::vector<std::string> order;
    printBatchDialog().install([&](QWidget*) {
        order.push_back("options");
        return options_;
    });
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "still listed" : "changed meanwhile");
        order.clear();
        log_->lines.clear();
        PrintSelectedVersions(
            [&]() -> std::optional<std::vector<ResultRow>> {
                order.push_back("check");
                if (!listed) return std::nullopt;
                return std::vector<ResultRow>{pageRow("14", 3)};
            },
            server_, nullptr);
        EXPECT_EQ(order, (std::vector<std::string>{"options", "check"}));
        EXPECT_EQ(log_->lines.empty(), !listed);
    }
    options_.Ok = false;
    order.clear();
    PrintSelectedVersions(
        [&]() -> std::optional<std::vector<ResultRow>> {
            order.push_back("check");
            return std::vector<ResultRow>{};
        },
        server_, nullptr);
    EXPECT_EQ(order, std::vector<std::string>{"options"});
}

TEST_F(PrintSelectedVersionsTest, EachRowIsPrintedWithItsOwnPages)
{
    PrintSelectedVersions(rowsAsListed({hitsRow("3", 4), hitsRow("4", 7), pageRow("14", 12)}),
                          server_, nullptr);
    EXPECT_EQ(log_->lines,
              (std::vector<std::string>{
                  "status Report: |/Version: ", "status Report: PAYROLL|/Version: 3", "page 0",
                  "index 4", "criteria", "print 5", "status Report: PAYROLL|/Version: 4", "page 0",
                  "index 7", "criteria", "print 5", "status Report: INVOICE|/Version: 14",
                  "index 0", "no criteria", "page 12", "print 5"}));
}

TEST_F(PrintSelectedVersionsTest, CancelDuringTheSecondVersionPrintsNoThird)
{
    log_->cancelAfter = 2;
    boxes_->answer(ui::vbOK);
    PrintSelectedVersions(rowsAsListed({pageRow("1", 1), pageRow("2", 1), pageRow("3", 1)}),
                          server_, nullptr);
    EXPECT_EQ(log_->printed, 2);
    EXPECT_EQ(script_->callsOf("OpenReport"), 2) << "the third version is not even opened";
    EXPECT_FALSE(log_->open);
    // One box says the run was cancelled.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, versionRunEndText({}, true));
}

TEST_F(PrintSelectedVersionsTest, RowsThatCannotBePrintedArePassedOverWithTheirBox)
{
    script_->openStatuses[99] = -1;
    class Refusing : public FakeClient {
    public:
        using FakeClient::FakeClient;
        HRESULT OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                           std::int32_t* istat) override
        {
            if (version != 15) return FakeClient::OpenReport(name, version, report, istat);
            const auto refused = com::makeObject<FakeVersion>(5);
            refused->denied = {"IsPrintAllowed"};
            put(report, refused);
            *istat = 0;
            return win::S_OK;
        }
    };
    server_->setServerConnection(fakeClient<Refusing>());
    for (int i = 0; i < 4; ++i)
        boxes_->answer(ui::vbOK);
    PrintSelectedVersions(
        rowsAsListed({pageRow("1x", 3), pageRow("99", 3), pageRow("15", 3), pageRow("16", 2)}),
        server_, nullptr);
    QStringList texts;
    for (const auto& box : boxes_->boxes())
        texts << box.text;
    // The version that did not open is named at the end too, as the report window's run does.
    EXPECT_EQ(texts, (QStringList{"Error opening Report: INVOICE, 1x, 3",
                                  "Error opening Report: INVOICE, 99, 3",
                                  "Printing is not allowed for INVOICE, 15",
                                  "These versions were not printed:\r\nINVOICE 99: it could not "
                                  "be opened"}));
    EXPECT_EQ(log_->printed, 1);
    EXPECT_EQ(log_->lines.back(), "print 5");
}

// A right that could not be read is reported as such, never as the server's refusal, and the
// version is not printed on a guess.
TEST_F(PrintSelectedVersionsTest, ARightThatCouldNotBeReadIsReportedAndTheVersionIsNotPrinted)
{
    class Dropping : public FakeClient {
    public:
        using FakeClient::FakeClient;
        HRESULT OpenReport(BSTR name, std::int32_t version, VARIANT* report,
                           std::int32_t* istat) override
        {
            if (version != 15) return FakeClient::OpenReport(name, version, report, istat);
            const auto dropped = com::makeObject<FakeVersion>(5);
            dropped->unread = {"IsPrintAllowed"};
            put(report, dropped);
            *istat = 0;
            return win::S_OK;
        }
    };
    server_->setServerConnection(fakeClient<Dropping>());
    boxes_->answer(ui::vbOK);
    PrintSelectedVersions(rowsAsListed({pageRow("15", 3), pageRow("16", 2)}), server_, nullptr);
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Whether printing is allowed for INVOICE, 15 could not be read.\r\n\r\n"
              "The server did not answer");
    EXPECT_EQ(log_->printed, 1);
    EXPECT_EQ(log_->lines.back(), "print 5");
}

// A version's connection lost under its open, with no reply or with part of one, on the
// stand-in server: the row's own first line, then the lost connection, in one box, and the
// run ends there, since every row after it would report the same loss again.
TEST_F(PrintSelectedVersionsTest, AConnectionLostUnderAnOpenIsReportedOnceAndEndsTheRun)
{
    eachLossUnderOpen(server_, *boxes_, QStringLiteral("Error opening Report: INVOICE, 24, 3"),
                      [&] {
                          PrintSelectedVersions(rowsAsListed({pageRow("24", 3), pageRow("24", 4)}),
                                                server_, nullptr);
                          EXPECT_EQ(log_->printed, 0) << "a row after the loss was printed";
                      });
}

TEST_F(PrintSelectedVersionsTest, AVersionNotPrintedIsNamedOnceTheRunIsOver)
{
    log_->failing = 2;
    boxes_->answer(ui::vbOK);
    PrintSelectedVersions(rowsAsListed({pageRow("7", 1), pageRow("8", 40), pageRow("9", 2)}),
                          server_, nullptr);
    EXPECT_EQ(log_->printed, 3) << "the run goes on";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "These versions were not printed:\r\nINVOICE 8");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
}

} // namespace
} // namespace desk::test
