// Whether a name list holds a name: only the server's own word says "not there". The lists
// end at a page the server refuses as at their end, so a walk that stops before it reaches
// the name's place answers nothing unless the list's last entry shows where it ends.
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"

#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace desk {
namespace {

// A name list the walk reads: its entries up to where the server stops answering (a
// refused page ends it as its end would), and its last entry, or nothing when GetLast is
// refused too.
struct FakeList {
    QStringList walked;
    std::optional<QString> last;
    std::size_t at = 0;

    win::HRESULT step(com::VARIANT* name, std::int32_t* istat)
    {
        *istat = -1;
        if (at < static_cast<std::size_t>(walked.size())) {
            test::put(name, walked[static_cast<qsizetype>(at++)]);
            *istat = 0;
        }
        return win::S_OK;
    }
};

TEST(DeletedElsewhereTest, OnlyAListThatPassedTheNameOrEndsBeforeItSaysItIsGone)
{
    struct Case {
        const char* what;
        QStringList walked;
        std::optional<QString> last;
        bool withLast;
        Listing expected;
    };
    const Case cases[] = {
        {"listed", {"ALPHA", "INVIMP ", "STKIMP"}, {}, false, Listing::Listed},
        {"passed its place", {"ALPHA", "STKIMP"}, {}, false, Listing::Missing},
        {"ended before its place, no last asked", {"ALPHA"}, {}, false, Listing::Unknown},
        {"a refused first page", {}, {}, false, Listing::Unknown},
        {"a refused first page, last refused too", {}, std::nullopt, true, Listing::Unknown},
        {"ended before its place, the last below it", {"ALPHA"}, "ALPHA", true, Listing::Missing},
        {"cut short: the last lies beyond it", {"ALPHA"}, "STKIMP", true, Listing::Unknown},
        {"cut short: the last is it", {"ALPHA"}, "INVIMP", true, Listing::Listed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeList list{c.walked, c.last};
        const auto step = [&](com::VARIANT* n, std::int32_t* s) { return list.step(n, s); };
        NameStep last;
        if (c.withLast)
            last = [&](com::VARIANT* n, std::int32_t* s) {
                *s = -1;
                if (!list.last) return win::S_OK;
                test::put(n, *list.last);
                *s = 0;
                return win::S_OK;
            };
        EXPECT_EQ(listingOf(step, step, QStringLiteral("INVIMP"), false, last), c.expected);
    }
}

TEST(DeletedElsewhereTest, WhereCaseDoesNotCountEverySpellingOfTheNameIsPassedFirst)
{
    // "invimp" sorts after every upper-case name: only a name beyond it says it is gone.
    FakeList list{{"ALPHA", "STKIMP"}, {}};
    const auto step = [&](com::VARIANT* n, std::int32_t* s) { return list.step(n, s); };
    EXPECT_EQ(listingOf(step, step, QStringLiteral("INVIMP"), true), Listing::Unknown);
    FakeList found{{"ALPHA", "InvImp"}, {}};
    const auto foundStep = [&](com::VARIANT* n, std::int32_t* s) { return found.step(n, s); };
    EXPECT_EQ(listingOf(foundStep, foundStep, QStringLiteral("INVIMP"), true), Listing::Listed);
}

TEST(DeletedElsewhereTest, NamesArePlacedInTheServersCodePageOrder)
{
    // The server orders names by their bytes in the code page: S with caron (0x8A) and the
    // euro sign (0x80) come before E with acute (0xC9), though their character codes are
    // higher. Passing them is no sign that a name after them is gone.
    struct Case {
        const char* what;
        QString name;
        bool anyCase;
        QStringList walked;
        std::optional<QString> last;
        Listing expected;
    };
    const Case cases[] = {
        {"listed after a name of a higher character code",
         QStringLiteral("\u00c9TAT"),
         false,
         {QStringLiteral("\u0160KODA"), QStringLiteral("\u00c9TAT")},
         {},
         Listing::Listed},
        {"any case, listed after such a name",
         QStringLiteral("\u00c9TAT"),
         true,
         {QStringLiteral("\u20acURO"), QStringLiteral("\u00e9tat")},
         {},
         Listing::Listed},
        {"cut short: the last lies beyond it in the server's order",
         QStringLiteral("\u0160KODA"),
         false,
         {QStringLiteral("ALPHA")},
         QStringLiteral("\u00c9TAT"),
         Listing::Unknown},
        {"passed its place in the server's order",
         QStringLiteral("\u0160KODA"),
         false,
         {QStringLiteral("ALPHA"), QStringLiteral("\u00c9TAT")},
         {},
         Listing::Missing},
        {"any case: passed every spelling of it",
         QStringLiteral("\u0161koda"),
         true,
         {QStringLiteral("\u0160KOD"), QStringLiteral("\u00c9TAT")},
         {},
         Listing::Missing},
        {"any case: ended below every spelling of it",
         QStringLiteral("\u00ffA"),
         true,
         {QStringLiteral("ALPHA")},
         QStringLiteral("\u0178"),
         Listing::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeList list{c.walked, c.last};
        const auto step = [&](com::VARIANT* n, std::int32_t* s) { return list.step(n, s); };
        const NameStep last = [&](com::VARIANT* n, std::int32_t* s) {
            *s = -1;
            if (!list.last) return win::S_OK;
            test::put(n, *list.last);
            *s = 0;
            return win::S_OK;
        };
        EXPECT_EQ(listingOf(step, step, c.name, c.anyCase, last), c.expected);
    }
}

} // namespace
} // namespace desk

// A store over a version whose connection has gone, after the server ended the logon: both are
// reported, and the sentence that the session has ended stays the last, said once.
TEST(ConnectionStateTest, TheEndedSessionStaysLastAfterTheLostConnection)
{
    const auto version = com::makeObject<desk::test::FakeVersion>(3);
    version->disconnected = true;
    const QString logonEnd =
        QStringLiteral("The server has ended this session: the user id is disabled.");
    const QString reported =
        desk::failureText(QStringLiteral("Export Template Save Failure"), desk::StoreNote{logonEnd},
                          desk::CallRoute(nullptr, version.get()));
    EXPECT_TRUE(reported.endsWith(QStringLiteral("\r\n\r\n") + logonEnd)) << reported.toStdString();
    EXPECT_EQ(reported.count(QStringLiteral("The server has ended this session")), 1);
    EXPECT_TRUE(reported.contains(QStringLiteral("The connection to the server is lost.")));
    EXPECT_TRUE(reported.startsWith(QStringLiteral("Export Template Save Failure")));
}
