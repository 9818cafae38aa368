// An error a dialog's handler lets out while the dialog runs modal on screen: shown once,
// in a box, and stopped where Qt called the handler, so that it never unwinds through the
// toolkit or the dialog's event loop; the dialog stays open, works on, and closes as it
// always does. The dialog runs its own modal loop, and its handler fails inside it.
#include "desk/common/DropDownCombo.h"
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmImportProfile.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace desk::test {
namespace {

// A Client whose list of import files fails with an error while `fails` is set.
class FailingFilesClient : public FakeClient {
public:
    using FakeClient::FakeClient;
    HRESULT GetFirstImportFileName(BSTR mask, VARIANT* name, std::int32_t* istat) override
    {
        if (fails) throw std::runtime_error("The import files could not be listed");
        return FakeClient::GetFirstImportFileName(mask, name, istat);
    }
    static inline bool fails = true;
};

using DialogErrorsTest = DeskTest;

TEST_F(DialogErrorsTest, AnErrorInsideAnOpenDialogIsShownOnceAndTheDialogWorksOnAndCloses)
{
    script_->importFileNames = {"INV0325.TXT"};
    auto server = std::make_shared<clsServer>();
    server->setName(QStringLiteral("DEMO"));
    server->setServerConnection(fakeClient<FailingFilesClient>());
    frmImportProfile dialog;
    dialog.logic().setServer(server);
    dialog.logic().setImportProfile(QString());
    ASSERT_TRUE(dialog.Load());
    bool openAfterTheError = false;
    int listed = -1;
    QTimer::singleShot(0, &dialog, [&] {
        // The file list's drop-down, as a click on its arrow opens it.
        expectErrorShown([&] { dialog.cbFileName().showPopup(); },
                         QStringLiteral("The import files could not be listed"));
        dialog.cbFileName().hidePopup();
        openAfterTheError = dialog.isVisible();
        // It works on: the list is asked for again once the server answers.
        FailingFilesClient::fails = false;
        dialog.cbFileName().setEditText(QStringLiteral("*.TXT"));
        dialog.cbFileName().showPopup();
        dialog.cbFileName().hidePopup();
        listed = dialog.cbFileName().count();
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterTheError);
    EXPECT_EQ(listed, 1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace desk::test
