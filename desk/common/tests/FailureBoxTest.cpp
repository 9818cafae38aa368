// The boxes of one action over a connection that is lost: the first failure reports the loss
// and the boxes after it are not shown. A box is a failure because the code that made it says
// so, never by its icon.
#include "desk/server/FailureBox.h"

#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/MasterIndexDefEditing.h"
#include "desk/server/ServerResult.h"
#include "desk/server/TryAgainQuestion.h"
#include "desk/server/clsServer.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "qvlink/automation/ErrorCode.h"
#include "testing/Eventually.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace desk {
namespace {

class FailureBoxTest : public test::DeskTest {
protected:
    // Drops the logon's connection under a request, which leaves the logon lost.
    static void loseLogon(test::DemoServer& demo, clsServer& server)
    {
        demo.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
        EXPECT_FALSE(reportDefinitionNamed(server, QStringLiteral("INVOICE")));
        ASSERT_TRUE(connectionLost(server.ServerConnection()));
    }
};

ui::MessageBoxRequest box(const char* text, std::int32_t icon)
{
    return {QString::fromLatin1(text), ui::vbOKOnly | icon, QString()};
}

TEST_F(FailureBoxTest, TheFirstFailureOfAnActionReportsTheLossWhateverItsIcon)
{
    test::DemoServer demo;
    const std::shared_ptr<clsServer> server =
        demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    const CallRoute route(server->ServerConnection());
    const std::vector<ActionBox> met = {
        ActionBox::notice(box("A note that shows the critical icon.", ui::vbCritical)),
        ActionBox::failure(box("A failure with no icon.", 0)),
        ActionBox::failure(box("A failure after it.", ui::vbCritical)),
        ActionBox::notice(box("A note after it.", ui::vbExclamation)),
    };
    const auto texts = [](const std::vector<ui::MessageBoxRequest>& shown) {
        QStringList out;
        for (const ui::MessageBoxRequest& request : shown)
            out << request.text;
        return out;
    };
    // Over a connection that holds, every box is shown as it was made.
    EXPECT_EQ(texts(actionBoxes(met, route)),
              (QStringList{"A note that shows the critical icon.", "A failure with no icon.",
                           "A failure after it.", "A note after it."}));

    ASSERT_NO_FATAL_FAILURE(loseLogon(demo, *server));
    const std::vector<ui::MessageBoxRequest> shown = actionBoxes(met, route);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("A note that shows the critical icon."));
    EXPECT_EQ(shown[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_EQ(shown[1].text, QStringLiteral("A failure with no icon.\r\n\r\nThe connection to the "
                                            "server is lost. Log off and log on to the server "
                                            "again."));
    EXPECT_EQ(shown[1].style, ui::vbOKOnly);
}

// Over a lost connection the failure's kind decides what the box says: a call the server
// refused keeps the server's words, which the loss does not explain; one whose answer never
// came, or that was never sent, is reported as the lost connection alone.
TEST_F(FailureBoxTest, OverALostConnectionTheKindDecidesWhetherTheLibrarysWordsAreShown)
{
    test::DemoServer demo;
    const std::shared_ptr<clsServer> server =
        demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    ASSERT_NO_FATAL_FAILURE(loseLogon(demo, *server));
    const CallRoute lostRoute(server->ServerConnection());

    const QString first = QStringLiteral("Unable to list the user profiles of server DEMO.");
    const QString lost = QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.");
    const QString para = QStringLiteral("\r\n\r\n");
    const struct {
        ErrorKind kind;
        const char* said;
        bool shown;
    } cases[] = {
        {ErrorKind::Refused, "The server refused the list", true},
        {ErrorKind::Checked, "User not logged on", true},
        {ErrorKind::NotReceived, "The server did not answer", false},
        {ErrorKind::CutShort, "The reply was cut short", false},
        {ErrorKind::NotSent, "The request was not sent", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const ServerFailure failure{.kind = c.kind,
                                    .raised = true,
                                    .description = QString::fromLatin1(c.said),
                                    .described = true};
        EXPECT_EQ(failureText(failureOf(first, failure, lostRoute)),
                  c.shown ? first + para + QString::fromLatin1(c.said) + para + lost
                          : first + para + lost);
    }
}

// A server that stops ends the logon's connection as well as the report's: the first box after
// it tells the user to log on again, not to open the report again, which would fail too.
TEST_F(FailureBoxTest, AStoppedServerIsALostLogonBeforeARequestFailsOnIt)
{
    test::DemoServer demo;
    const std::shared_ptr<clsServer> server =
        demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    const auto version = com::makeObject<test::FakeVersion>(3);
    const CallRoute route(server->ServerConnection(), version.get());
    EXPECT_EQ(failureText(QStringLiteral("Not read."), route), QStringLiteral("Not read."));

    demo.server().stop();
    version->disconnected = true;
    ASSERT_TRUE(qvtest::eventually([&] { return connectionLost(route.logon); }))
        << "the idle logon's connection is seen ended";
    const QString logOnAgain = QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.");
    EXPECT_EQ(failureText(QStringLiteral("Not read."), route),
              QStringLiteral("Not read.\r\n\r\n") + logOnAgain);
    // The main window's failures too: what mends a lost logon there is Log Off and Log On.
    EXPECT_EQ(failureText(QStringLiteral("Not listed."), CallRoute(route.logon)),
              QStringLiteral("Not listed.\r\n\r\n") + logOnAgain);
}

TEST_F(FailureBoxTest, TheTryAgainOfferSaysWhichBoxItMade)
{
    test::DemoServer demo;
    const std::shared_ptr<clsServer> server =
        demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    const StoreConnections over{nullptr, server->ServerConnection()};
    const ui::MessageBoxRequest failed = {QStringLiteral("Not added."),
                                          ui::vbYesNo | ui::vbExclamation, QStringLiteral("Error")};

    // While the connection holds the question is asked, with the buttons it was given.
    const TryAgainBox asked = tryAgainQuestion(failed, QStringLiteral("Add it again?"), over);
    EXPECT_TRUE(asked.asks());
    EXPECT_EQ(asked.request.text, QStringLiteral("Not added.\r\n\r\nAdd it again?"));
    EXPECT_EQ(asked.request.style, ui::vbYesNo | ui::vbExclamation);

    // Once it is lost no try can succeed: the failure's box alone, with OK.
    demo.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
    EXPECT_FALSE(reportDefinitionNamed(*server, QStringLiteral("INVOICE")));
    ASSERT_TRUE(connectionLost(over.logon));
    const TryAgainBox reported = tryAgainQuestion(failed, QStringLiteral("Add it again?"), over);
    EXPECT_FALSE(reported.asks());
    EXPECT_EQ(reported.offers, TryAgainBox::Offers::Nothing);
    EXPECT_EQ(reported.request.text,
              QStringLiteral("Not added.\r\n\r\nThe connection to the server "
                             "is lost. Log off and log on to the server again."));
    EXPECT_EQ(reported.request.style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(reported.request.title, QStringLiteral("Error"));
}

// A failure handed on and reported again, with what became of the action added after it was
// made: each part is said once, in its place, however often the connections are reported.
TEST_F(FailureBoxTest, AFailureReportedAgainSaysEachPartOnceInItsPlace)
{
    const auto version = com::makeObject<test::FakeVersion>(3);
    version->disconnected = true;
    const CallRoute route(nullptr, version.get());
    const QString ended = QStringLiteral("The server has ended this session.");
    const QString lost = QStringLiteral("The connection to the server is lost. Close this window "
                                        "and open the report again.");
    const FailureParts made =
        failureOf(QStringLiteral("Not stored."), StoreNote{ended, unansweredStoreSentence()}, route,
                  ui::vbExclamation, QStringLiteral("Error"));
    const QString expected = QStringLiteral("Not stored.\r\n\r\n") + unansweredStoreSentence() +
                             QStringLiteral("\r\n\r\nThe row stays.\r\n\r\n") + lost +
                             QStringLiteral("\r\n\r\n") + ended;
    const FailureParts followed = followedBy(made, QStringLiteral("The row stays."));
    for (const FailureParts& reported :
         {followed, withConnectionState(followed, route),
          withConnectionState(withConnectionState(followed, route), route)}) {
        const ui::MessageBoxRequest box = failureRequest(reported);
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.style, ui::vbExclamation);
        EXPECT_EQ(box.title, QStringLiteral("Error"));
    }
}

// A store's failure, however it was noted, says each thing once: the library's words where
// nothing else says them, the note that the change was not sent once whether the library or
// the note says it, and the ended logon once.
// What the server was asked for and did not give is said by how it failed: a refusal is the
// server's answer, which the user can act on (a right, a withheld page), and is never told as
// a connection that failed; a request not answered or not sent is never told as refused.
TEST(FailureBoxKinds, WhatDidNotComeIsSaidRefusedOnlyWhenTheServerRefused)
{
    struct Case {
        std::optional<ErrorKind> kind;
        const char* words;
    };
    const Case cases[] = {
        {ErrorKind::Refused, "the server refused it."},
        {ErrorKind::Ended, "the server refused it."},
        {ErrorKind::NotReceived, "the server did not send it."},
        {ErrorKind::CutShort, "the server did not send it."},
        {ErrorKind::NotSent, "the server did not send it."},
        {ErrorKind::Checked, "it could not be asked of the server."},
        {std::nullopt, "the server did not send it."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notHadWords(c.kind), QString::fromLatin1(c.words))
            << (c.kind ? static_cast<int>(*c.kind) : -1);
    }
}

TEST(FailureBoxKinds, EachKindOfStoreFailureSaysEachSentenceOnce)
{
    using qvlink::ErrorCode;
    const QString ended = QStringLiteral("The server has ended this session.");
    const QString unsent = unsentStoreSentence();
    // The library's words for a store never sent.
    constexpr std::string_view kNotSentWords =
        "The change was not sent: the connection to the server had already been lost.";
    const struct {
        const char* what;
        std::string_view said;
        ErrorCode code;
        bool noted;      // the store gateway noted the failure
        bool endedLogon; // the server had ended the logon
        bool notedAgain; // noted once more as a logon ended alone, as a later call does
        int saidShown;   // how often the library's words are in the box
        int unsentShown; // how often the box says the change was not sent
    } cases[] = {
        {"not sent, noted", kNotSentWords, ErrorCode::NotSent, true, false, false, 1, 1},
        {"not sent, noted, logon ended", kNotSentWords, ErrorCode::NotSent, true, true, false, 1,
         1},
        {"not sent, noted, then the ended logon alone", kNotSentWords, ErrorCode::NotSent, true,
         true, true, 1, 1},
        {"not sent, a read, not noted", kNotSentWords, ErrorCode::NotSent, false, false, false, 1,
         1},
        {"a list read before a store, noted", "The server did not send the list",
         ErrorCode::NotSent, true, false, false, 0, 1},
        {"not answered, noted", "The server did not answer", ErrorCode::NotAnswered, true, true,
         false, 1, 0},
        {"refused, logon ended", "The server refused the file", ErrorCode::Refused, true, true,
         false, 1, 0},
        {"the library's check in the words of a store not sent", kNotSentWords, ErrorCode::Checked,
         true, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        com::SetErrorInfo(0, nullptr);
        (void)com::reportError(com::GUID_NULL, c.said, com::GUID_NULL, win::DISP_E_EXCEPTION,
                               static_cast<com::DWORD>(c.code));
        ServerResult result(win::DISP_E_EXCEPTION, 0);
        result.markStore();
        if (c.noted) result.noteStoreFailure(c.endedLogon ? ended : QString());
        if (c.notedAgain) result.noteLogonEnded(ended);
        const QString text = failureText(QStringLiteral("Not stored."), result, CallRoute());
        const QString said = QString::fromLatin1(c.said.data(), qsizetype(c.said.size()));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Not stored."))) << text.toStdString();
        if (said != unsent) {
            EXPECT_EQ(text.count(said), c.saidShown) << text.toStdString();
        }
        EXPECT_EQ(text.count(unsent), c.unsentShown) << text.toStdString();
        EXPECT_EQ(text.count(ended), c.endedLogon ? 1 : 0) << text.toStdString();
    }
}

} // namespace
} // namespace desk
