// Report Information over a profile whose values may fail to be read or written, each way the
// library fails a call: what the user is shown and what the profile holds afterwards, through
// the opener definition mode runs it by.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/profiles/ProfileOpenersInstall.h"
#include "desk/profiles/frmReportDateTime.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/DefinitionOpeners.h"
#include "qvlink/automation/ErrorCode.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desk::test {
namespace {

using InfoBox = frmReportDateTimeLogic::Box;
using qvlink::ErrorCode;

// A failure as the library raises it: its code and its text ("" for a failure with no
// error of the library's).
struct InfoFailure {
    const char* kind;
    ErrorCode code;
    const char16_t* text;
};

const InfoFailure kInfoFailures[] = {
    {"refused", ErrorCode::Refused, u"The server refused the request"},
    {"dropped", ErrorCode::NotAnswered, u"The server did not answer"},
    {"cut short", ErrorCode::CutShort, u"The server did not answer"},
    {"the library's own check", ErrorCode::Checked, u"Report definition object not initialized"},
    {"no error of the library's", ErrorCode::None, u""},
};

// The box a failure is reported in: the dialog's line, then what the library said.
QString textAs(const char* first, const InfoFailure& failure)
{
    const QString said = QString::fromStdU16String(failure.text);
    return said.isEmpty() ? QString::fromLatin1(first)
                          : QString::fromLatin1(first) + QStringLiteral("\r\n\r\n") + said;
}

const std::map<std::string, std::int32_t> kInfoStored{{"DateRow", 3},    {"DateColumn", 4},
                                                      {"DateLength", 8}, {"TimeRow", 5},
                                                      {"TimeColumn", 6}, {"TimeLength", 7}};

class ReportInformationFailureTest : public DeskTest {
protected:
    ReportInformationFailureTest()
    {
        installProfileOpeners();
        for (const auto& [name, value] : kInfoStored)
            profile_->numbers[name] = value;
    }
    void failWith(const InfoFailure& failure)
    {
        profile_->failureCode = static_cast<std::uint32_t>(failure.code);
        profile_->failureText = failure.text;
    }
    // Runs the dialog as definition mode does; `work` works it. Whether the window takes the
    // profile for changed.
    bool run(const std::function<void(frmReportDateTime&)>& work)
    {
        dialogs_->respond([work](QDialog& shown) {
            work(dynamic_cast<frmReportDateTime&>(shown));
            return shown.result();
        });
        return reportInformationDialog()(nullptr, profileHandle(profile_));
    }
    [[nodiscard]] std::map<std::string, std::int32_t> stored() const
    {
        std::map<std::string, std::int32_t> values;
        for (const auto& [name, value] : kInfoStored)
            values[name] = profile_->numbers.at(name);
        return values;
    }
    // The one box shown since the `before`th.
    void expectOneBox(std::size_t before, const QString& text)
    {
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, text);
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical);
    }

    com::ComPtr<FakeProfile> profile_ = com::makeObject<FakeProfile>(u"INVOICE");
};

// A value the profile would not give is never shown, as 0 or as an empty box that OK would
// store as a deleted field: the dialog reports the failure and does not open, and the profile
// keeps every value it holds.
TEST_F(ReportInformationFailureTest, AValueNotReadIsReportedAndTheDialogDoesNotOpen)
{
    const char* members[] = {"DateRow", "DateLength", "TimeRow", "TimeLength"};
    for (const InfoFailure& failure : kInfoFailures)
        for (const char* member : members) {
            SCOPED_TRACE(std::string(failure.kind) + " at " + member);
            const std::size_t before = boxes_->boxes().size();
            profile_->writes.clear();
            profile_->unreadable = member;
            failWith(failure);
            boxes_->answer(ui::vbOK);
            EXPECT_FALSE(reportInformationDialog()(nullptr, profileHandle(profile_)));
            EXPECT_TRUE(dialogs_->shown().empty());
            expectOneBox(before, textAs("The report information could not be read.", failure));
            EXPECT_TRUE(profile_->writes.empty());
            EXPECT_EQ(stored(), kInfoStored);
        }
}

// A value the profile would not take is reported, the dialog stays open unconfirmed, and an OK
// once the cause is gone stores what the user typed.
TEST_F(ReportInformationFailureTest, AValueNotTakenIsReportedAndStoredByTheNextOk)
{
    for (const InfoFailure& failure : kInfoFailures) {
        SCOPED_TRACE(failure.kind);
        const std::size_t before = boxes_->boxes().size();
        for (const auto& [name, value] : kInfoStored)
            profile_->numbers[name] = value;
        profile_->writes.clear();
        profile_->unwritable = "TimeRow";
        failWith(failure);
        boxes_->answer(ui::vbOK);
        const bool changed = run([&](frmReportDateTime& dialog) {
            dialog.box(InfoBox::DateRow).setText(QStringLiteral("10"));
            dialog.box(InfoBox::TimeRow).setText(QStringLiteral("11"));
            dialog.btnOK().click();
            EXPECT_FALSE(dialog.logic().Ok());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            ASSERT_NO_FATAL_FAILURE(expectOneBox(
                before, textAs("The report information could not be stored.", failure)));
            EXPECT_EQ(profile_->numbers.at("TimeRow"), 5);
            profile_->unwritable.clear();
            dialog.btnOK().click();
        });
        EXPECT_TRUE(changed);
        // The first OK wrote up to the value refused; the second writes all six.
        EXPECT_EQ(profile_->writes,
                  (std::vector<std::string>{"DateRow=10", "DateColumn=4", "DateLength=8",
                                            "DateRow=10", "DateColumn=4", "DateLength=8",
                                            "TimeRow=11", "TimeColumn=6", "TimeLength=7"}));
        auto expected = kInfoStored;
        expected["DateRow"] = 10;
        expected["TimeRow"] = 11;
        EXPECT_EQ(stored(), expected);
    }
}

// Cancel stores nothing: what an OK refused part way wrote is given back, and where the
// profile will not take it back the user is told and the window takes the profile for
// changed.
TEST_F(ReportInformationFailureTest, CancelGivesBackWhatARefusedOkWrote)
{
    const InfoFailure& refused = kInfoFailures[0];
    const struct {
        const char* name;
        bool okFirst;
        bool giveBackRefused;
        std::vector<std::string> writes;
        std::int32_t dateRowAfter;
    } cases[] = {
        {"Cancel after edits", false, false, {}, 3},
        {"Cancel after a refused OK",
         true,
         false,
         {"DateRow=10", "DateColumn=4", "DateLength=8", "DateRow=3"},
         3},
        {"Cancel that cannot give back",
         true,
         true,
         {"DateRow=10", "DateColumn=4", "DateLength=8"},
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = boxes_->boxes().size();
        for (const auto& [name, value] : kInfoStored)
            profile_->numbers[name] = value;
        profile_->writes.clear();
        profile_->unwritable = "TimeRow";
        failWith(refused);
        const bool changed = run([&](frmReportDateTime& dialog) {
            dialog.box(InfoBox::DateRow).setText(QStringLiteral("10"));
            dialog.box(InfoBox::TimeRow).setText(QStringLiteral("11"));
            if (c.okFirst) {
                boxes_->answer(ui::vbOK);
                dialog.btnOK().click();
            }
            if (c.giveBackRefused) {
                profile_->unwritable = "DateRow";
                boxes_->answer(ui::vbOK);
            }
            dialog.btnCancel().click();
        });
        EXPECT_EQ(changed, c.giveBackRefused);
        EXPECT_EQ(profile_->writes, c.writes);
        auto expected = kInfoStored;
        expected["DateRow"] = c.dateRowAfter;
        EXPECT_EQ(stored(), expected);
        ASSERT_EQ(boxes_->boxes().size(),
                  before + (c.okFirst ? 1u : 0u) + (c.giveBackRefused ? 1u : 0u));
        if (c.giveBackRefused) {
            EXPECT_EQ(boxes_->boxes().back().text,
                      textAs("The report information could not be given back to the profile as "
                             "it was before this dialog. The report window shows the profile as "
                             "it is now.",
                             refused));
        }
    }
}

} // namespace
} // namespace desk::test
