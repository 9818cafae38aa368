// Report profile copy over the kit's fake Client: the destinations offered and the name
// each proposes, the name required before anything is sent, the box of each status of the
// insert (an insert that fails as a call among them), a destination that is not logged on,
// and a source the server does not give.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/profiles/frmReportProfileCopy.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

// What the copies were stored as, and how Add answers.
struct CopyScript {
    std::int32_t addStatus = 0;
    bool addFails = false;
    bool renameFails = false;
    std::vector<QString> added;
};

class CopiedProfile : public ReportProfileStub<CopiedProfile> {
public:
    CopiedProfile(std::shared_ptr<CopyScript> script, QString name)
        : script_(std::move(script)), name_(std::move(name))
    {
    }
    HRESULT get_PcRptName(BSTR* name) override { return giveText(name, name_); }
    HRESULT put_PcRptName(BSTR name) override
    {
        if (script_->renameFails) return win::E_FAIL;
        name_ = bstrText(name);
        return win::S_OK;
    }
    HRESULT Add(std::int32_t* istat) override
    {
        if (script_->addFails) return win::E_FAIL;
        script_->added.push_back(name_);
        *istat = script_->addStatus;
        return win::S_OK;
    }

private:
    std::shared_ptr<CopyScript> script_;
    QString name_;
};

class CopyClient : public FakeClient {
public:
    CopyClient(std::shared_ptr<ClientScript> script, std::shared_ptr<CopyScript> copies)
        : FakeClient(std::move(script)), copies_(std::move(copies))
    {
    }
    HRESULT GetReportDefinition(BSTR name, VARIANT* profile, std::int32_t* istat) override
    {
        asked("GetReportDefinition " + bstrText(name).toStdString());
        *istat = script_->definitionStatus;
        if (*istat >= 0) put(profile, com::makeObject<CopiedProfile>(copies_, bstrText(name)));
        return win::S_OK;
    }

private:
    std::shared_ptr<CopyScript> copies_;
};

class ProfileCopyTest : public DeskTest {
protected:
    std::shared_ptr<clsServer> server(const char* name, bool loggedOn = true)
    {
        auto made = std::make_shared<clsServer>();
        made->setName(QString::fromLatin1(name));
        if (loggedOn)
            made->setServerConnection(
                com::makeObject<CopyClient>(script_, copies_).as<qvlink::IClient>());
        return made;
    }
    std::unique_ptr<frmReportProfileCopy> opened()
    {
        script_->profiles = {{QStringLiteral("GLEDGER"), QString()},
                             {QStringLiteral("PAYROLL"), QString()}};
        auto dialog = std::make_unique<frmReportProfileCopy>();
        dialog->logic().setServer(alpha_);
        dialog->logic().setServersList({alpha_, beta_});
        dialog->logic().setReportProfile(QStringLiteral("PAYROLL"));
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    std::shared_ptr<CopyScript> copies_ = std::make_shared<CopyScript>();
    std::shared_ptr<clsServer> alpha_ = server("ALPHA");
    std::shared_ptr<clsServer> beta_ = server("BETA");
};

TEST_F(ProfileCopyTest, TheNameIsEmptyOnTheSourceServerAndTheSourcesOnAnother)
{
    const auto dialog = opened();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Report Profile Copy"));
    EXPECT_EQ(dialog->lblSourceReportProfile().text(), QStringLiteral("PAYROLL"));
    ASSERT_EQ(dialog->lstServerList().count(), 2);
    EXPECT_EQ(dialog->lstServerList().currentRow(), 0);
    EXPECT_TRUE(dialog->edtNewReportProfile().text().isEmpty());
    dialog->lstServerList().setCurrentRow(1);
    EXPECT_EQ(dialog->edtNewReportProfile().text(), QStringLiteral("PAYROLL"));
    dialog->lstServerList().setCurrentRow(0);
    EXPECT_TRUE(dialog->edtNewReportProfile().text().isEmpty());

    type(dialog->edtNewReportProfile(), QStringLiteral("pay-2 copy"));
    EXPECT_EQ(dialog->edtNewReportProfile().text(), QStringLiteral("PAY2COP")) << "seven at most";
}

TEST_F(ProfileCopyTest, ANameIsRequiredBeforeAnythingIsSent)
{
    const auto dialog = opened();
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Please enter a name for the new Report Profile."));
    EXPECT_TRUE(copies_->added.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

// Each status has its box; the dialog closes, but for a taken name, where it stays with the
// typed name selected so that another can be typed over it, and for a picture that changed
// as it was sent, where it stays for the copy to be made again.
TEST_F(ProfileCopyTest, EachStatusOfTheInsertHasItsBoxAndTheDialogClosesButOnATakenName)
{
    const struct {
        std::int32_t status;
        bool fails;
        const char* box;
        bool closes = true;
    } cases[] = {{0, false, nullptr},
                 {-1, false, "Report Profile Copy Failure"},
                 {-2, false, "Report Profile already exists", false},
                 {-3, false, "Form Overlay error during copy"},
                 // The picture sent from the cache, which another program was writing.
                 {qvlink::kProfilePictureChanged, false,
                  "Form Overlay error during copy\r\n\r\nThe form overlay picture changed while "
                  "it was being sent, so nothing was stored. Copy again once the picture is "
                  "complete.",
                  false},
                 {-7, false, "Unexpected error, rc = -7"},
                 {0, true, "Report Profile Copy Failure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box ? c.box : "copied");
        copies_->added.clear();
        copies_->addStatus = c.status;
        copies_->addFails = c.fails;
        const auto dialog = opened();
        dialog->edtNewReportProfile().setText(QStringLiteral("PAYCOPY"));
        const auto before = boxes_->boxes().size();
        if (c.box) boxes_->answer(ui::vbOK);
        dialog->btnOK().click();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.closes);
        if (!c.closes) {
            EXPECT_EQ(dialog->edtNewReportProfile().text(), QStringLiteral("PAYCOPY"));
            // Selected for another name only where the name was the cause.
            EXPECT_EQ(dialog->edtNewReportProfile().selectedText(),
                      c.status == -2 ? QStringLiteral("PAYCOPY") : QString());
        }
        if (!c.box) {
            EXPECT_EQ(boxes_->boxes().size(), before);
            EXPECT_EQ(copies_->added, std::vector<QString>{"PAYCOPY"});
            continue;
        }
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.box));
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Error"));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
    }
}

// A copy refused because the picture changed as it was sent is made by the next OK, once
// the picture is left alone, with the name and server as they were.
TEST_F(ProfileCopyTest, ACopyWhosePictureChangedAsItWasSentIsMadeByTheNextOk)
{
    copies_->addStatus = qvlink::kProfilePictureChanged;
    const auto dialog = opened();
    dialog->edtNewReportProfile().setText(QStringLiteral("PAYCOPY"));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(boxes_->boxes().size(), 1u);

    copies_->added.clear();
    copies_->addStatus = 0;
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(copies_->added, std::vector<QString>{"PAYCOPY"});
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

// A copy whose name is not taken is never stored (under the source's name), and the dialog
// stays with the typed name.
TEST_F(ProfileCopyTest, ANameTheCopyDoesNotTakeStoresNothingAndKeepsTheDialog)
{
    copies_->renameFails = true;
    const auto dialog = opened();
    dialog->edtNewReportProfile().setText(QStringLiteral("PAYCOPY"));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Report Profile Copy Failure"));
    EXPECT_TRUE(copies_->added.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->edtNewReportProfile().text(), QStringLiteral("PAYCOPY"));
}

// The source deleted on its server after the dialog loaded: nothing is stored unless the
// user agrees to a copy of the definition read then.
TEST_F(ProfileCopyTest, ASourceDeletedSinceLoadingIsCopiedOnlyWhenTheUserAgrees)
{
    const auto dialog = opened();
    script_->profiles = {{QStringLiteral("GLEDGER"), QString()}};
    dialog->edtNewReportProfile().setText(QStringLiteral("PAYCOPY"));
    boxes_->answer(ui::vbNo);
    dialog->btnOK().click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The report profile PAYROLL no longer exists on the server")));
    EXPECT_TRUE(copies_->added.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    boxes_->answer(ui::vbYes);
    dialog->btnOK().click();
    EXPECT_EQ(copies_->added, std::vector<QString>{"PAYCOPY"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The list of the source's server breaks off before it reaches the source: a list read in
// part says nothing of the source, so no question is asked and the copy is stored.
TEST_F(ProfileCopyTest, AListThatBreaksOffIsNoAnswerThatTheSourceIsGone)
{
    const auto dialog = opened();
    script_->profiles = {{QStringLiteral("GLEDGER"), QString()},
                         {QStringLiteral("PAYROLL"), QString()}};
    script_->listFailsAfter["ReportProfile"] = 1;
    dialog->edtNewReportProfile().setText(QStringLiteral("PAYCOPY"));
    dialog->btnOK().click();
    for (const auto& box : boxes_->boxes())
        EXPECT_FALSE(box.text.contains(QStringLiteral("no longer exists")))
            << box.text.toStdString();
    EXPECT_EQ(copies_->added, std::vector<QString>{"PAYCOPY"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ProfileCopyTest, ADestinationNotLoggedOnKeepsTheDialogOpen)
{
    beta_->Logoff();
    const auto dialog = opened();
    dialog->lstServerList().setCurrentRow(1);
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Not connected to server BETA"));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->edtNewReportProfile().text(), QStringLiteral("PAYROLL"));
}

TEST_F(ProfileCopyTest, ASourceTheServerDoesNotGiveClosesTheDialog)
{
    script_->definitionStatus = -1;
    boxes_->answer(ui::vbOK);
    frmReportProfileCopy dialog;
    dialog.logic().setServer(alpha_);
    dialog.logic().setReportProfile(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(dialog.Load());
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Error retrieving Report Profile Definition"));
}

} // namespace
} // namespace desk::test
