// Definition mode end to end, through the program's openers, the real QvLink and QvLens and
// the stand-in server in the test's process over the demo catalogue: an administrator
// defines a new profile over a demo version (an identifier from a selection, the archive
// settings), saves it with Save As, opens it again with Edit and finds the identifier.
#include "desk/app/Wiring.h"
#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportOpeners.h"
#include "desk/common/ReportWindows.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class DefinitionEndToEndTest : public DemoReportTest {
protected:
    // The report window the last opener call added to the register.
    frmReportView* lastWindow()
    {
        const auto& entries = ReportWindows::Program().entries();
        if (entries.empty()) return nullptr;
        auto* window = dynamic_cast<frmReportView*>(entries.back().window.data());
        if (window) windows_.emplace_back(window);
        return window;
    }
    // Works a dialog by its controls' names, as a user fills and confirms it.
    template <class Control> static Control& in(QDialog& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
};

TEST_F(DefinitionEndToEndTest, AnAdministratorDefinesAProfileSavesItAndEditsItAgain)
{
    installOpeners();
    const auto server = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    openProfileDefinition()({server, QStringLiteral("PAYROLL"), 1, QString()});
    frmReportView* window = lastWindow();
    ASSERT_NE(window, nullptr);
    window->Activate();
    ASSERT_TRUE(window->QvLens1().definitionMode());
    ASSERT_TRUE(window->Report());

    // The first account on the page becomes the identifier, straight from the pop-up.
    const QString account = firstAccountOn(*window->Report(), 1);
    ASSERT_EQ(account.size(), 10);
    ASSERT_TRUE(window->QvLens1().findFirst(account, true, true, 0, 0));
    SelectedText selection;
    ASSERT_TRUE(window->QvLens1().selectedText(selection));
    popups_->choose(QStringLiteral("mnuPopupDefAddReportID"));
    window->QvLens1_RightClick();
    const QString idName = QStringLiteral("ID:%1-%2-10").arg(selection.row).arg(selection.column);

    // Archive settings: the demo's ARCH2024 group.
    dialogs_->respond([](QDialog& dialog) {
        auto& groups = in<QComboBox>(dialog, "cbArchiveGroup");
        groups.setCurrentIndex(groups.findText(QStringLiteral("ARCH2024")));
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    window->menu(QStringLiteral("mnuDefArchive")).click();
    EXPECT_TRUE(window->QvLens1().hasChanged());

    // Save As under a new name.
    dialogs_->respond([](QDialog& dialog) {
        in<QLineEdit>(dialog, "edtProfileName").setText(QStringLiteral("NEWPAY"));
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    window->menu(QStringLiteral("mnuFileSaveAs")).click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(window->state().ProfileName, "NEWPAY");
    ASSERT_TRUE(window->Unload());

    // Edit, as the main window opens it: the profile alone, named in the caption.
    openProfileDefinition()({server, QStringLiteral("NEWPAY"), -1, QStringLiteral("NEWPAY")});
    frmReportView* edited = lastWindow();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->windowTitle(), "NEWPAY:-1");
    qvlink::IReportProfile& profile = *edited->ReportProfile();
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_TRUE(win::SUCCEEDED(profile.GetFirstReportIdentifier(&item, &istat)));
    ASSERT_EQ(istat, 0);
    const auto identifier = objectOf<qvlink::IReportId>(item);
    ASSERT_TRUE(identifier);
    com::Bstr name;
    std::int32_t length = 0;
    (void)identifier->get_IDName(name.out());
    (void)identifier->get_Length(&length);
    EXPECT_EQ(fromBstr(name), idName);
    EXPECT_EQ(length, 10);
    com::Bstr group;
    (void)profile.get_ArchGroup(group.out());
    EXPECT_EQ(fromBstr(group), "ARCH2024");
    com::Variant read;
    istat = -1;
    (void)profile.GetReportIDCriteria(&read, &istat);
    const auto criteria = objectOf<qvlink::ISearchCriteriaCollection>(read);
    ASSERT_TRUE(criteria);
    std::int32_t count = 0;
    (void)criteria->get_Count(&count);
    ASSERT_EQ(count, 1);
    com::Variant first;
    ASSERT_TRUE(win::SUCCEEDED(criteria->get_Item(1, &first)));
    const auto criterion = objectOf<qvlink::ISearchFldCriteria>(first);
    ASSERT_TRUE(criterion);
    com::Bstr value;
    (void)criterion->get_IndexValue(value.out());
    EXPECT_EQ(fromBstr(value), account);
}

} // namespace
} // namespace desk::test
