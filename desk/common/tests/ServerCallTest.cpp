// The gateway through which desk code calls QvLink's members, and the result it answers: four
// outcomes a window tells apart, and a result nobody looked at stops the program.
#include "desk/server/ServerCall.h"
#include "desk/server/RecordStore.h"
#include "desk/server/StoreAction.h"

#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/server/AutomationText.h"
#include "desk/server/FailureBox.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/QvLinkLib.h"
#include <optional>
#include <string>
#include <string_view>

namespace desk {
namespace {

// An object with members shaped as QvLink's: a status member, a member without status, and
// property gets, each answering what the test set.
struct Probe {
    win::HRESULT hr = win::S_OK;
    std::int32_t status = 0;
    std::u16string text = u"SALES";
    std::int32_t number = 0;
    QString seenName;

    win::HRESULT Lookup(com::BSTR name, std::int32_t* found, std::int32_t* istat)
    {
        seenName = fromBstr(com::Bstr::copyOf(name));
        *found = 42;
        *istat = status;
        return fail();
    }
    win::HRESULT Store(std::int32_t* istat)
    {
        *istat = status;
        return fail();
    }
    win::HRESULT put_Number(std::int32_t value)
    {
        number = value;
        return fail();
    }
    win::HRESULT get_Name(com::BSTR* value)
    {
        *value = com::Bstr(text).detach();
        return fail();
    }
    win::HRESULT get_Number(std::int32_t* value)
    {
        *value = number;
        return fail();
    }
    // A store answering an out value of its own, as the viewer control's do.
    win::HRESULT Erase(com::VARIANT_BOOL* erased)
    {
        *erased = com::VARIANT_TRUE;
        return fail();
    }

private:
    win::HRESULT fail() const
    {
        if (win::SUCCEEDED(hr)) return hr;
        return com::reportError(com::GUID_NULL,
                                std::string_view("The server did not send the list"),
                                com::GUID_NULL, hr);
    }
};

TEST(ServerCallTest, EveryHResultAndStatusFallsInOneOutcome)
{
    struct Case {
        const char* what;
        win::HRESULT hr;
        std::int32_t status;
        ServerOutcome outcome;
        std::int32_t istat;
        QString description;
    };
    const QString raised = QStringLiteral("The server did not send the list");
    const Case cases[] = {
        {"answered", win::S_OK, 0, ServerOutcome::Answered, 0, {}},
        {"not there or refused", win::S_OK, -1, ServerOutcome::NotFoundOrRefused, -1, {}},
        {"the server's own status", win::S_OK, 5, ServerOutcome::ServerSaidNo, 5, {}},
        {"another negative status", win::S_OK, -7, ServerOutcome::ServerSaidNo, -7, {}},
        {"the transport failed", win::S_OK, 3, ServerOutcome::NotReceived, 3, {}},
        // A status set before the member failed as a call is no status.
        {"a raised error", win::DISP_E_EXCEPTION, 0, ServerOutcome::NotReceived, -1, raised},
        {"a raised error with a status", win::E_FAIL, 5, ServerOutcome::NotReceived, -1, raised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe;
        probe.hr = c.hr;
        probe.status = c.status;
        std::int32_t found = 0;
        const ServerResult result =
            serverCall(probe, &Probe::Lookup, toBstr(QStringLiteral("SALES")).get(), &found);
        EXPECT_EQ(result.outcome(), c.outcome);
        EXPECT_EQ(result.answered(), c.outcome == ServerOutcome::Answered);
        EXPECT_EQ(result.istat(), c.istat);
        EXPECT_EQ(result.hr(), c.hr);
        EXPECT_EQ(result.description(), c.description);
        EXPECT_EQ(probe.seenName, QStringLiteral("SALES"));
        EXPECT_EQ(found, 42);
    }
}

// A failure's kind is read from the status and from the code the library raised it with,
// never from its words: a reworded text changes nothing, and a text that reads like the
// library's but carries no code is no failure of the server's.
TEST(ServerCallTest, AFailureIsOfTheKindItsCodeSaysWhateverItsText)
{
    using qvlink::ErrorCode;
    struct Case {
        const char* what;
        win::HRESULT hr;
        std::int32_t status;
        std::string_view text;
        ErrorCode code;
        std::optional<ErrorKind> kind;
        bool storeUnanswered; // a store with this result may have been made
        bool closed;          // the failure is reported as the lost connection
    };
    const auto raised = win::DISP_E_EXCEPTION;
    const Case cases[] = {
        {"answered", win::S_OK, 0, "", ErrorCode::None, std::nullopt, false, false},
        {"refused by status", win::S_OK, -1, "", ErrorCode::None, ErrorKind::Refused, false, false},
        {"the transport failed", win::S_OK, 3, "", ErrorCode::None, ErrorKind::NotReceived, true,
         true},
        {"not answered", raised, 0, "The server did not answer", ErrorCode::NotAnswered,
         ErrorKind::NotReceived, true, true},
        {"not answered, reworded", raised, 0, "No reply came", ErrorCode::NotAnswered,
         ErrorKind::NotReceived, true, true},
        {"cut short", raised, 0, "The server did not answer", ErrorCode::CutShort,
         ErrorKind::CutShort, true, true},
        {"a list not received", raised, 0, "The server did not send the list",
         ErrorCode::NotReceived, ErrorKind::NotReceived, false, true},
        {"not sent", raised, 0, "Not sent, reworded", ErrorCode::NotSent, ErrorKind::NotSent, false,
         true},
        {"refused by a raised error", raised, 0, "Unable to create Import profile object",
         ErrorCode::Refused, ErrorKind::Refused, false, false},
        {"the library's own check", -1003, 0, "User not logged on", ErrorCode::Checked,
         ErrorKind::Checked, false, false},
        {"the library's words without its code", raised, 0, "The server did not answer",
         ErrorCode::None, ErrorKind::Checked, false, false},
        {"the sentence of a store not sent without its code", raised, 0,
         "The change was not sent: the connection to the server had already been lost.",
         ErrorCode::None, ErrorKind::Checked, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        com::SetErrorInfo(0, nullptr);
        if (win::FAILED(c.hr))
            (void)com::reportError(com::GUID_NULL, c.text, com::GUID_NULL, c.hr,
                                   static_cast<com::DWORD>(c.code));
        ServerResult result(c.hr, c.status);
        result.markStore();
        EXPECT_EQ(result.error(), c.kind);
        EXPECT_EQ(result.sentUnanswered(), c.storeUnanswered);
        EXPECT_EQ(c.kind && closesConnection(*c.kind), c.closed);
        // The failure handed on whole keeps the kind, the status and the library's words.
        const std::optional<ServerFailure> failure = result.failure();
        ASSERT_EQ(failure.has_value(), c.kind.has_value());
        if (!failure) continue;
        EXPECT_EQ(failure->kind, *c.kind);
        EXPECT_EQ(failure->status, win::FAILED(c.hr) ? -1 : c.status);
        EXPECT_EQ(failure->raised, win::FAILED(c.hr));
        EXPECT_EQ(failure->said(), QString::fromLatin1(c.text.data(), qsizetype(c.text.size())));
        EXPECT_EQ(failure->connectionFailed(), c.closed);
        EXPECT_EQ(failure->refused(), c.kind == ErrorKind::Refused);
    }
}

// The same read through the real library: an open of a version whose connection the stand-in
// server drops under it, or whose reply it cuts short, is of the kind the library's code says.
class ServerCallThroughTheLibrary : public test::DeskTest {};

TEST_F(ServerCallThroughTheLibrary, AnOpenLostUnderItsReplyIsOfTheKindItsCodeSays)
{
    test::DemoServer demo;
    const std::shared_ptr<clsServer> server =
        demo.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    const struct {
        const char* what;
        testserver::FaultKind fault;
        ErrorKind kind;
    } cases[] = {
        {"no reply", testserver::FaultKind::Drop, ErrorKind::NotReceived},
        {"part of a reply", testserver::FaultKind::ShortFrame, ErrorKind::CutShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo.server().injectFault(testserver::Fault::of(c.fault).onPort(testserver::Port::Report));
        com::Variant opened;
        const ServerResult result =
            serverCall(server->ServerConnection(), &qvlink::IClient::OpenReport,
                       toBstr(QStringLiteral("INVOICE")).get(), 24, &opened);
        EXPECT_EQ(result.error(), c.kind);
    }
}

TEST(ServerCallTest, AFailedCallWithoutErrorInformationIsAnAutomationError)
{
    com::SetErrorInfo(0, nullptr);
    const ServerResult result(win::E_FAIL, 0);
    EXPECT_EQ(result.outcome(), ServerOutcome::NotReceived);
    EXPECT_EQ(result.description(), QStringLiteral("Automation error"));
}

// A store that failed is reported with what the failed call said of itself, never with the
// "Automation error" of a call that said nothing, and with the server's own status.
TEST(ServerCallTest, AFailedStoreIsReportedInWordsAUserCanRead)
{
    struct Case {
        const char* what;
        win::HRESULT hr;
        std::int32_t status;
        QString text;
    };
    const QString stored = QStringLiteral("The logon policy could not be stored.");
    const Case cases[] = {
        {"a raised error", win::DISP_E_EXCEPTION, 0,
         stored + QStringLiteral("\r\n\r\nThe server did not send the list")},
        {"a call that failed without a word", win::E_FAIL, 0, stored},
        {"the server's own status", win::S_OK, 5, stored + QStringLiteral(", rc = 5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        com::SetErrorInfo(0, nullptr);
        Probe probe;
        probe.status = c.status;
        probe.hr = c.hr;
        // The probe raises its text; the call without a word fails outside it.
        const ServerResult result =
            c.hr == win::E_FAIL ? ServerResult(win::E_FAIL, 0) : serverCall(probe, &Probe::Store);
        const ui::MessageBoxRequest box =
            refusedStoreBox(QStringLiteral("The logon policy"), result, QString(), CallRoute());
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.style, ui::vbExclamation);
    }
}

// A store never sent, the connection already lost, is reported as having stored nothing,
// whatever wrote its note last: the store gateway's note says so itself, and a note written over it
// that does not leaves the box to say it.
TEST(ServerCallTest, AStoreNotSentIsReportedAsStoringNothingWhoeverWroteItsNote)
{
    const struct {
        const char* what;
        bool rewritten; // the note written again after the gateway's, without its sentence
        QString says;
    } cases[] = {
        {"the gateway's note", false, unsentStoreSentence()},
        {"a note written over it", true, QStringLiteral("\r\n\r\nNothing was stored.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        com::SetErrorInfo(0, nullptr);
        (void)com::reportError(com::GUID_NULL, u"Not sent", com::GUID_NULL, win::DISP_E_EXCEPTION,
                               static_cast<com::DWORD>(qvlink::ErrorCode::NotSent));
        ServerResult write(win::DISP_E_EXCEPTION, 0);
        write.markStore();
        write.noteStoreFailure(QString());
        if (c.rewritten) write.noteLogonEnded(QString());
        const ui::MessageBoxRequest box =
            refusedStoreBox(QStringLiteral("The user CLERK"), write,
                            QStringLiteral("User Profile Update Failure"), CallRoute());
        EXPECT_TRUE(box.text.contains(c.says)) << box.text.toStdString();
    }
}

// Whether a failed call said anything of itself is known by the error information it left,
// not by its words: a library that says "Automation error" in so many words is heard, and a call
// that left nothing adds nothing, in every way a failure reaches a box.
TEST(ServerCallTest, WhatAFailedCallSaidIsKnownByWhetherItLeftWords)
{
    struct Case {
        const char* what;
        std::optional<std::string_view> raised;
        QString added;
    };
    const QString first = QStringLiteral("The logon policy could not be stored.");
    const Case cases[] = {
        {"words of its own", std::string_view("The server did not send the list"),
         QStringLiteral("\r\n\r\nThe server did not send the list")},
        {"words that read like the stand-in", std::string_view("Automation error"),
         QStringLiteral("\r\n\r\nAutomation error")},
        {"no error information", std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        com::SetErrorInfo(0, nullptr);
        if (c.raised)
            (void)com::reportError(com::GUID_NULL, *c.raised, com::GUID_NULL, win::DISP_E_EXCEPTION,
                                   static_cast<com::DWORD>(qvlink::ErrorCode::Checked));
        const ServerResult result(win::DISP_E_EXCEPTION, 0);
        EXPECT_EQ(result.description(),
                  c.raised ? QString::fromLatin1(c.raised->data(), qsizetype(c.raised->size()))
                           : QStringLiteral("Automation error"));
        EXPECT_EQ(failureText(first, result, CallRoute()), first + c.added);
        EXPECT_EQ(failureText(first, result.said(), CallRoute()), first + c.added);
        EXPECT_EQ(failureText(failureOf(first, result.failure(), CallRoute())), first + c.added);
    }
}

TEST(ServerCallTest, TheGatewayReachesMembersThroughReferencesPointersAndComPtrs)
{
    Probe probe;
    EXPECT_TRUE(serverCall(probe, &Probe::Store).answered());
    EXPECT_TRUE(serverCall(&probe, &Probe::Store).answered());
    EXPECT_TRUE(serverInvoke(probe, &Probe::put_Number, 7).answered());
    EXPECT_EQ(probe.number, 7);

    const auto name = serverRead(&probe, &Probe::get_Name);
    ASSERT_TRUE(name.answered());
    EXPECT_EQ(name.value(), QStringLiteral("SALES"));
    const auto number = serverRead(probe, &Probe::get_Number);
    ASSERT_TRUE(number.answered());
    EXPECT_EQ(number.value(), 7);

    probe.hr = win::E_FAIL;
    const auto refused = serverRead(probe, &Probe::get_Name);
    EXPECT_EQ(refused.outcome(), ServerOutcome::NotReceived);
    EXPECT_EQ(refused.description(), QStringLiteral("The server did not send the list"));
    EXPECT_FALSE(serverInvoke(probe, &Probe::put_Number, 8).answered());
}

TEST(ServerCallTest, TestsStopAtAResultNobodyLookedAt)
{
    EXPECT_TRUE(stopsAtUncheckedResults());
}

// The program stops, naming what it dropped, at a result that ends its life unread: thrown
// away whole, read only for its value, or written over by another.
TEST(ServerCallDeathTest, AResultNobodyLookedAtStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Probe probe;
    probe.status = -1;
    EXPECT_DEATH({ (void)serverCall(probe, &Probe::Store); }, "never looked at.*status -1");
    EXPECT_DEATH(
        {
            const auto name = serverRead(probe, &Probe::get_Name);
            std::fprintf(stderr, "%s\n", qPrintable(name.value()));
        },
        "never looked at");
    EXPECT_DEATH(
        {
            ServerResult first = serverCall(probe, &Probe::Store);
            first = serverCall(probe, &Probe::Store);
            (void)first.answered();
        },
        "never looked at");
}

// Several reads checked together are each looked at, also those after one that failed: a
// check that stopped at the first failure would leave the rest unread and stop the program
// on the very path that tells the user of the failure.
TEST(ServerCallTest, ReadsCheckedTogetherAreEachLookedAtAfterAFailure)
{
    Probe probe;
    probe.status = -1;
    const ServerResult refused = serverCall(probe, &Probe::Store);
    probe.status = 0;
    const ServerResult answered = serverCall(probe, &Probe::Store);
    EXPECT_FALSE(allAnswered({&refused, &answered}));
}

TEST(ServerCallDeathTest, AResultHandedOnIsLookedAtWhereItEnds)
{
    Probe probe;
    probe.status = -1;
    const auto handOn = [&probe] {
        ServerResult result = serverCall(probe, &Probe::Store);
        return result;
    };
    // Looked at by the caller it reached: no stop.
    EXPECT_EQ(handOn().outcome(), ServerOutcome::NotFoundOrRefused);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ ServerResult kept = handOn(); }, "never looked at");
}

// A store member's status is supplied by the store gateway; one that answers an out value of
// its own instead is given every argument; a status member cannot be given its status, whose
// value would then go unlooked at.
template <class M, class... A>
concept StoreCallable = requires(Probe& probe, M member, A... args)
{
    storeAction(probe, member, args...);
};
static_assert(StoreCallable<decltype(&Probe::Store)>);
static_assert(!StoreCallable<decltype(&Probe::Store), std::int32_t*>);
static_assert(StoreCallable<decltype(&Probe::Erase), com::VARIANT_BOOL*>);

TEST(ServerCallTest, TheStoreGatewayReportsTheStatusOrTheCallOfAStore)
{
    Probe probe;
    probe.status = -1;
    EXPECT_EQ(storeAction(onLogon(nullptr, probe), &Probe::Store).outcome(),
              ServerOutcome::NotFoundOrRefused);
    com::VARIANT_BOOL erased = com::VARIANT_FALSE;
    EXPECT_TRUE(storeAction(probe, &Probe::Erase, &erased).answered());
    EXPECT_EQ(erased, com::VARIANT_TRUE);
    probe.hr = win::E_FAIL;
    EXPECT_EQ(storeAction(probe, &Probe::Erase, &erased).outcome(), ServerOutcome::NotReceived);
}

} // namespace
} // namespace desk
