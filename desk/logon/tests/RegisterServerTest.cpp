// The server registration dialog over a scripted Client: add and update mode, the enabling
// rule, the port fields' filter and limits, duplicates, and the library's refusals.
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/logon/frmNetworkRegisterServer.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCollection.h"
#include "platform/com/Variant.h"

#include <QLineEdit>
#include <QPushButton>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// A dialog loaded over the main window's servers_.
class RegisterServerDialogTest : public DeskTest {
protected:
    // An empty server name gives the dialog in add mode, the name of a registered server gives
    // update mode. Both setters come before Load, which fills the fields from them. The dialog
    // gets the address of servers_, a fixture member, so it outlives the dialogs that the test
    // bodies hold.
    std::unique_ptr<frmNetworkRegisterServer> loaded(const QString& server = QString())
    {
        auto dialog = std::make_unique<frmNetworkRegisterServer>();
        dialog->setServer(server);
        dialog->setServerCollection(&servers_);
        // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a void function.
        // Tests in which Load must fail build the dialog themselves.
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    ServerCollection servers_;
};

// The Client is scripted here: script_ holds the registrations, the statuses to answer and the
// counts of live objects. ALPHA starts both as a registration and as an entry of servers_, two
// separate stores, so a test can tell which one a refusal came from.
class RegisterServerTest : public RegisterServerDialogTest {
protected:
    RegisterServerTest()
    {
        // The order is address, report port, logon port, as in the expected FakeRegistration
        // values below.
        script_->registrations[QStringLiteral("ALPHA")] = {QStringLiteral("10.0.0.1"), 5557, 5559};
        auto alpha = std::make_shared<clsServer>();
        alpha->setName(QStringLiteral("ALPHA"));
        servers_.add(alpha);
    }

    // setText puts the text in without key events, so the port fields' key filter does not see it.
    // That is how the tests get text such as "12a" into a port field.
    static void fill(frmNetworkRegisterServer& dialog, const QString& name, const QString& address,
                     const QString& reportPort, const QString& logonPort)
    {
        dialog.edtName().setText(name);
        dialog.edtAddress().setText(address);
        dialog.edtRSPort().setText(reportPort);
        dialog.edtLogonPort().setText(logonPort);
    }

    // Declared in this class and not in the base, so that the tests over QvLink itself run without
    // it. As a member it is constructed before the constructor's body fills the script.
    FakeClientFactory fakeClients_{script_};
};

TEST_F(RegisterServerTest, AddModeOffersTheDefaultPortsAndAddsWithoutAMessage)
{
    const auto dialog = loaded();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Server"));
    EXPECT_EQ(dialog->edtName().text(), QString());
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("5557"));
    EXPECT_EQ(dialog->edtLogonPort().text(), QStringLiteral("5559"));
    EXPECT_FALSE(dialog->btnAdd().isEnabled());
    EXPECT_TRUE(dialog->btnAdd().isDefault());
    // isHidden reads the button's own hidden state, so the check does not depend on the dialog
    // being on screen.
    EXPECT_TRUE(dialog->btnUpdate().isHidden());

    dialog->edtName().setText(QStringLiteral("BETA"));
    EXPECT_FALSE(dialog->btnAdd().isEnabled()) << "the address is still empty";
    dialog->edtAddress().setText(QStringLiteral("beta.example"));
    EXPECT_TRUE(dialog->btnAdd().isEnabled()) << "the last empty field was filled";
    // Emptying a field that had a default disables the button again: the rule is applied on each
    // of these changes, not just once when the form is first complete.
    dialog->edtLogonPort().clear();
    EXPECT_FALSE(dialog->btnAdd().isEnabled());
    dialog->edtLogonPort().setText(QStringLiteral("6000"));

    // The handler is called directly, so the button's enabled state plays no part in it. That is
    // why the enabling rule has its own checks above.
    dialog->btnAdd_Click();
    // No answer was queued: a successful add closes the dialog without a message, unlike a
    // successful update.
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const FakeRegistration expected{QStringLiteral("beta.example"), 5557, 6000};
    EXPECT_EQ(script_->registrations[QStringLiteral("BETA")], expected);
    // The dialog object still exists here, so both counts show that the click itself released the
    // library's objects, not the dialog's destructor.
    EXPECT_EQ(script_->serverInfosAlive, 0);
    EXPECT_EQ(script_->clientsAlive, 0) << "the dialog let go of its Client";
}

TEST_F(RegisterServerTest, ANameListedInAnyCaseIsRefusedAsADuplicate)
{
    const auto dialog = loaded();
    // The address and both ports are acceptable, which leaves the name as the only ground for
    // refusal. "alpha" against the listed "ALPHA" shows that case is ignored.
    fill(*dialog, QStringLiteral("alpha"), QStringLiteral("10.0.0.9"), QStringLiteral("1"),
         QStringLiteral("2"));
    // The answer is queued before the click, because the box is answered while the handler is
    // still running.
    boxes_->answer(ui::vbOK);
    dialog->btnAdd_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Server name already exists"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Add Server Error"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    // A result of 0 means that nothing accepted the dialog; an accepted one gives
    // QDialog::Accepted.
    EXPECT_EQ(dialog->result(), 0) << "still open";
    EXPECT_EQ(script_->registrations.size(), 1u);
    EXPECT_EQ(script_->clientsMade, 0) << "refused before the library is asked";
}

TEST_F(RegisterServerTest, PortFieldsTakeDigitsOnlyAndAPortOutsideItsRangeIsRefused)
{
    const auto dialog = loaded();
    // The default 5557 has to go first, or the typed digits would be added to it.
    dialog->edtRSPort().clear();
    // Five keys: the three digits 5, 5 and 7 stay, while "a" and "-" are dropped with one beep
    // each, hence the count of 2.
    type(dialog->edtRSPort(), QStringLiteral("5a5-7"));
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("557"));
    EXPECT_EQ(beeps_->count(), 2);
    type(dialog->edtName(), QStringLiteral("any-name x"));
    EXPECT_EQ(dialog->edtName().text(), QStringLiteral("any-name x")) << "names take every key";
    // The count runs on through the test, so an unchanged 2 means that the letters, the hyphen and
    // the blank of the name caused no beep.
    EXPECT_EQ(beeps_->count(), 2);

    // A port is read whole or refused saying why.
    const QString asked = QStringLiteral("The port must be a number from 1 to 65535");
    // The field why has three states: null for a port that is taken, an empty string for a whole
    // number refused by the range sentence alone, and otherwise a sentence that comes before it.
    // For "-1" the whole text is: "-1" is a negative number. The port must be a number from 1 to
    // 65535.
    const struct {
        const char* port;
        const char* why; // before the range; null: taken
    } cases[] = {{"65535", nullptr},
                 {"1", nullptr},
                 {"65536", ""},
                 {"70000", ""},
                 {"0", ""},
                 {"-1", "\"-1\" is a negative number. "},
                 {"2.5", "\"2.5\" is not a whole number. "},
                 {"1 2", "\"1 2\" is not a number. "},
                 {"3-1", "\"3-1\" is not a number. "},
                 {"1.2.3", "\"1.2.3\" is not a number. "},
                 {"2147483648", "\"2147483648\" is larger than any number taken (2147483647). "},
                 {"99999999999999999999", "\"99999999999999999999\" is larger than any number "
                                          "taken (2147483647). "},
                 {"12a", "\"12a\" is not a number. "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        // An accepted round leaves GAMMA registered, and the next refused round would then count 1
        // instead of 0. The rounds also need servers_ to stay without GAMMA: after "65535" is
        // taken, "1" would otherwise be refused as a duplicate name.
        script_->registrations.erase(QStringLiteral("GAMMA"));
        const auto form = loaded();
        fill(*form, QStringLiteral("GAMMA"), QStringLiteral("gamma"), QStringLiteral("5557"),
             QString::fromLatin1(c.port));
        // Only a refused port brings up a box, so only those rounds queue an answer.
        if (c.why) boxes_->answer(ui::vbOK);
        form->btnAdd_Click();
        EXPECT_EQ(script_->registrations.count(QStringLiteral("GAMMA")), c.why ? 0u : 1u);
        EXPECT_EQ(form->result(), c.why ? 0 : int(QDialog::Accepted));
        if (c.why) {
            EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.why) + asked);
        }
    }
}

TEST_F(RegisterServerTest, ARefusedOrFailingAddLeavesTheDialogOpenWithTheFields)
{
    const auto dialog = loaded();
    fill(*dialog, QStringLiteral("BETA"), QStringLiteral("beta"), QStringLiteral("1"),
         QStringLiteral("2"));
    // First way to fail: the call itself succeeds but returns a status other than 0. The message
    // is then the bare sentence, without a reason.
    script_->addStatus = -5;
    boxes_->answer(ui::vbOK);
    dialog->btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Failed to add Server"));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->edtName().text(), QStringLiteral("BETA"));

    // The status goes back to 0, so that the failing HRESULT set next is the only cause of the
    // second refusal.
    script_->addStatus = 0;
    script_->addFailsWith = win::E_FAIL;
    boxes_->answer(ui::vbOK);
    // The same dialog is clicked again without refilling it, which works because the first refusal
    // left its fields alone.
    dialog->btnAdd_Click();
    // Only the start is compared: after the colon comes a reason, which the status failure above
    // does not have.
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QStringLiteral("Failed to add Server: ")));
    EXPECT_EQ(dialog->result(), 0) << "not closed as if the server had been added";
    EXPECT_EQ(script_->registrations.count(QStringLiteral("BETA")), 0u);
    EXPECT_EQ(script_->serverInfosAlive, 0);
}

TEST_F(RegisterServerTest, UpdateModeShowsTheRegistrationAndSavesTheAddressAndPorts)
{
    const auto dialog = loaded(QStringLiteral("ALPHA"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Update Server"));
    EXPECT_EQ(dialog->edtName().text(), QStringLiteral("ALPHA"));
    EXPECT_FALSE(dialog->edtName().isEnabled()) << "the name cannot change";
    EXPECT_EQ(dialog->edtAddress().text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("5557"));
    EXPECT_EQ(dialog->edtLogonPort().text(), QStringLiteral("5559"));
    EXPECT_TRUE(dialog->btnAdd().isHidden());
    EXPECT_FALSE(dialog->btnUpdate().isHidden());
    EXPECT_TRUE(dialog->btnUpdate().isDefault());
    // Straight after loading nothing differs from the stored registration, and Update is not
    // offered.
    EXPECT_FALSE(dialog->btnUpdate().isEnabled());

    dialog->edtAddress().setText(QStringLiteral("10.0.0.2"));
    dialog->edtRSPort().setText(QStringLiteral("7001"));
    // Reset reads the stored registration again.
    dialog->btnReset_Click();
    EXPECT_EQ(dialog->edtAddress().text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("5557"));

    dialog->edtAddress().setText(QStringLiteral("10.0.0.2"));
    // A status other than 0 is quoted in the message as rc, unlike in the add case.
    script_->updateStatus = 12;
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Failed to update Server, rc = 12"));
    EXPECT_EQ(dialog->result(), 0);

    script_->updateStatus = 0;
    // A successful update confirms with a box, so this click needs an answer too. The address
    // typed before the failed attempt is still in its field.
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server ALPHA updated"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The report port is 5557 and not 7001, because the Reset above discarded that edit. Only the
    // address was typed again afterwards.
    const FakeRegistration expected{QStringLiteral("10.0.0.2"), 5557, 5559};
    EXPECT_EQ(script_->registrations[QStringLiteral("ALPHA")], expected);
    EXPECT_EQ(script_->serverInfosAlive, 0);
}

// A port stored outside the dialog's range that nobody touched does not block an update of
// the address: it goes back as stored.
TEST_F(RegisterServerTest, AnUntouchedStoredPortOutsideTheRangeGoesBackAsStored)
{
    // Replaced before the dialog loads, so that it reads 0 for both ports. Typed in add mode, the
    // same 0 is refused.
    script_->registrations[QStringLiteral("ALPHA")] = {QStringLiteral("10.0.0.1"), 0, 0};
    const auto dialog = loaded(QStringLiteral("ALPHA"));
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("0"));
    // Only the address is edited. The port fields keep the text they were loaded with, which is
    // what exempts them from the range check.
    dialog->edtAddress().setText(QStringLiteral("10.0.0.2"));
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server ALPHA updated"));
    const FakeRegistration stored = script_->registrations[QStringLiteral("ALPHA")];
    EXPECT_EQ(stored.address, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(stored.reportPort, 0);
    EXPECT_EQ(stored.logonPort, 0);
}

TEST_F(RegisterServerTest, ResetInAddModePutsTheDefaultsBack)
{
    const auto dialog = loaded();
    // Every field gets a value other than its default, so each check below can only pass if Reset
    // changed that field.
    fill(*dialog, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("1"),
         QStringLiteral("2"));
    dialog->btnReset_Click();
    EXPECT_EQ(dialog->edtName().text(), QString());
    EXPECT_EQ(dialog->edtAddress().text(), QString());
    EXPECT_EQ(dialog->edtRSPort().text(), QStringLiteral("5557"));
    EXPECT_EQ(dialog->edtLogonPort().text(), QStringLiteral("5559"));
    // With the name and the address empty again, the enabling rule has to turn Add off as well.
    EXPECT_FALSE(dialog->btnAdd().isEnabled());
}

TEST_F(RegisterServerTest, AMissingRegistrationOrClientClosesTheUpdateDialogAfterItsBox)
{
    {
        // Built by hand, because loaded() expects Load to succeed. No server collection is set:
        // these failures come up before one is needed.
        frmNetworkRegisterServer dialog;
        dialog.setServer(QStringLiteral("GONE"));
        // Queued before Load, since in update mode the registration is read there and the box
        // appears inside that call.
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(dialog.Load());
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Server Retrieve Error"));
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QStringLiteral("Server GONE")));
    }
    {
        // A value of the registration that cannot be read is named, and nothing is offered
        // for update with a blank in its place.
        script_->addressReadFailsWith = win::E_FAIL;
        frmNetworkRegisterServer dialog;
        dialog.setServer(QStringLiteral("ALPHA"));
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(dialog.Load());
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QStringLiteral("The registration of server ALPHA could not be read: ")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Server Retrieve Error"));
        // Cleared again, so that the failure to create a Client is the only fault in the last
        // part.
        script_->addressReadFailsWith = win::S_OK;
    }
    script_->createError = CreateError{429, QStringLiteral("no")};
    frmNetworkRegisterServer dialog;
    dialog.setServer(QStringLiteral("ALPHA"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    // The whole text is compared: the box shows this fixed sentence and not the creation error's
    // own text, "no".
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("QvBase is nothing"));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbCritical);
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Server Retrieve Error"));
}

// The dialog over QvLink itself and the registry, with a second program registering
// servers while the dialog is open, and the stand-in server behind the name DEMO.
class RegisterServerQvLinkTest : public RegisterServerDialogTest {
protected: // The registered names, in order, as a new Client reads them.
    static QStringList registered()
    {
        QStringList names;
        com::ComPtr<qvlink::IClient> client;
        // A true result means that no Client was made; the list is then empty, which no expected
        // list in these tests matches.
        if (CreateClient(client)) return names;
        com::Variant name;
        std::int32_t istat = -1;
        // The Client itself keeps the position between the two calls, so one Client has to serve
        // the whole loop. It ends at the first failed call or at the first status other than 0,
        // before that call's name is added.
        for (HRESULT hr = client->GetFirstServer(&name, &istat); win::SUCCEEDED(hr) && istat == 0;
             hr = client->GetNextServer(&name, &istat))
            names << textOf(name);
        return names;
    }
    // The registration as a new Client reads it (null when there is none), as another
    // program would.
    static com::ComPtr<qvlink::IServerInfo> registration(const QString& server)
    {
        // A fresh Client each time, so the test sees what was stored and not what the dialog's own
        // Client may hold.
        com::ComPtr<qvlink::IClient> client;
        if (CreateClient(client)) return nullptr;
        com::Variant found;
        std::int32_t istat = -1;
        (void)client->GetServerInfo(toBstr(server).get(), &found, &istat);
        return objectOf<qvlink::IServerInfo>(found);
    }
    // Gives an empty string when there is no registration, so compare it with a real address.
    static QString address(const QString& server)
    {
        const auto info = registration(server);
        com::Bstr text;
        if (info) (void)info->get_Address(text.out());
        return fromBstr(text);
    }
    // Gives 0 when there is no registration, which cannot be told from a stored 0.
    static std::int32_t reportPort(const QString& server)
    {
        const auto info = registration(server);
        std::int32_t port = 0;
        if (info) (void)info->get_ReportServerPort(&port);
        return port;
    }
    // Another program changes the registration's address and report port.
    static void changeRegistration(const QString& server, const QString& address,
                                   std::int32_t reportPort)
    {
        const auto info = registration(server);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(info);
        ASSERT_EQ(info->put_Address(toBstr(address).get()), win::S_OK);
        ASSERT_EQ(info->put_ReportServerPort(reportPort), win::S_OK);
        // Starts at -1, so the check for 0 below passes only if Update really set the status.
        std::int32_t istat = -1;
        ASSERT_EQ(info->Update(&istat), win::S_OK);
        ASSERT_EQ(istat, 0);
    }

    // Its registration is there from the start of each test, which is why every expected list
    // begins with DEMO.
    DemoServer demo_;
};

TEST_F(RegisterServerQvLinkTest, AnUpdateKeepsAServerRegisteredWhileTheDialogWasOpen)
{
    registerServer(QStringLiteral("ALPHA"));
    const auto dialog = loaded(QStringLiteral("ALPHA"));
    // Another program registers a server meanwhile.
    registerServer(QStringLiteral("GAMMA"));
    dialog->edtAddress().setText(QStringLiteral("10.0.0.7"));
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server ALPHA updated"));
    // GAMMA was registered after the dialog had loaded. It survives because the update writes
    // ALPHA's registration alone and not the set of servers as it stood at loading. The names come
    // in order of registration, not of the alphabet.
    EXPECT_EQ(registered(), (QStringList{"DEMO", "ALPHA", "GAMMA"}));
    EXPECT_EQ(address(QStringLiteral("ALPHA")), QStringLiteral("10.0.0.7"));

    // Removed by the other program meanwhile: nothing to update, and nothing comes back.
    const auto again = loaded(QStringLiteral("ALPHA"));
    // Removed after loading, so the dialog still shows values for a registration that is gone.
    removeServer(QStringLiteral("ALPHA"));
    boxes_->answer(ui::vbOK);
    again->btnUpdate_Click();
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(again->result(), 0);
    // ALPHA stays away: an update must not create the registration anew.
    EXPECT_EQ(registered(), (QStringList{"DEMO", "GAMMA"}));
}

// Another program changes the registration while the dialog is open: a port this dialog
// left as read keeps the other program's value; where both changed the address the user is
// asked, and Cancel stores nothing until asked again.
TEST_F(RegisterServerQvLinkTest, AnUpdateKeepsWhatAnotherProgramChangedMeanwhile)
{
    registerServer(QStringLiteral("ALPHA"));
    const auto dialog = loaded(QStringLiteral("ALPHA"));
    // Three values now meet for each field: as loaded, as stored and as shown. The report port is
    // shown as loaded, so the stored 7001 wins without a question. The address will differ in all
    // three, and that is the conflict the user has to settle.
    changeRegistration(QStringLiteral("ALPHA"), QStringLiteral("10.0.0.8"), 7001);
    dialog->edtAddress().setText(QStringLiteral("10.0.0.7"));
    boxes_->answer(ui::vbCancel);
    dialog->btnUpdate_Click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().style & ui::vbYesNoCancel);
    EXPECT_EQ(dialog->result(), 0);
    // After Cancel the other program's address is still stored, and the dialog stays open with its
    // own.
    EXPECT_EQ(address(QStringLiteral("ALPHA")), QStringLiteral("10.0.0.8"));

    // The second click shows two boxes, so two answers are queued in that order: Yes to the
    // question about the address, then OK to the confirmation.
    boxes_->answer(ui::vbYes);
    boxes_->answer(ui::vbOK);
    dialog->btnUpdate_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server ALPHA updated"));
    EXPECT_EQ(address(QStringLiteral("ALPHA")), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(reportPort(QStringLiteral("ALPHA")), 7001) << "the other program's port stays";
}

TEST_F(RegisterServerQvLinkTest, ANameWithBlanksAroundItIsTheSameServer)
{
    // Listed by the main window: refused as a duplicate before anything is stored.
    auto demo = std::make_shared<clsServer>();
    demo->setName(DemoServer::name());
    servers_.add(demo);
    auto dialog = loaded();
    // The ports keep their defaults, so the name is the only thing that can be refused. The blank
    // at its end must not hide the match with the listed DEMO.
    dialog->edtName().setText(QStringLiteral("DEMO "));
    dialog->edtAddress().setText(QStringLiteral("10.9.9.9"));
    boxes_->answer(ui::vbOK);
    dialog->btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Server name already exists"));

    // Registered after the list was read: the library refuses it.
    servers_ = ServerCollection();
    // The emptied collection is the same object at the same address, so the new dialog's check
    // finds no duplicate and the add gets as far as the library.
    dialog = loaded();
    dialog->edtName().setText(QStringLiteral(" DEMO "));
    dialog->edtAddress().setText(QStringLiteral("10.9.9.9"));
    boxes_->answer(ui::vbOK);
    dialog->btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Failed to add Server"));
    EXPECT_EQ(registered(), (QStringList{"DEMO"}));
    EXPECT_EQ(address(QStringLiteral("DEMO")), QStringLiteral("127.0.0.1"));

    // A new name is stored without its blanks, and the box names it so.
    dialog->edtName().setText(QStringLiteral(" EAST  "));
    dialog->btnAdd_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(registered(), (QStringList{"DEMO", "EAST"}));

    // A name of blanks names nothing.
    dialog = loaded();
    dialog->edtName().setText(QStringLiteral("   "));
    // The address is filled in, which leaves the blank name as the only thing missing.
    dialog->edtAddress().setText(QStringLiteral("10.9.9.9"));
    boxes_->answer(ui::vbOK);
    dialog->btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Please enter a server name"));
    EXPECT_EQ(dialog->result(), 0);
}

} // namespace
} // namespace desk::test
