// The paged walk of the GetFirst / GetNext / GetLast / GetPrev members over a list the
// server hands out 1000 entries at a time, the exact lookups, and the element objects
// that outlive their page.
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace qvlink;

namespace {

// The most names one fetch returns. The lists under test are not told this number when they are
// made, and the walk cases sit right at it, with 1000 and 1001 entries.
constexpr std::int32_t kPageSize = 1000;

// Five digits with leading zeros make text order equal to number order, as in N00999 before
// N01000. The binary searches in fetch depend on that for the list sizes used here.
std::string nameOf(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "N%05d", n);
    return buffer;
}

// A name list as the server serves it: up to a page of names from a start name,
// inclusive, forwards or backwards, always in ascending order. Fetch number `failing`
// (counting from 1) fails.
struct NameServer {
    // Has to stay sorted, since fetch searches it by halves. Tests may erase entries while a walk
    // is under way, as another client would.
    std::vector<std::string> names;
    // 0 means no failure: the count is raised before it is compared, so it is at least 1 by then.
    int failing = 0;
    // Counts failed fetches too, so a test can tell that a step really asked the server.
    int fetches = 0;

    // Fills the list with N00000 up to the number size - 1; size 0 gives an empty list.
    explicit NameServer(int size, int failingFetch = 0) : failing(failingFetch)
    {
        for (int i = 0; i < size; ++i)
            names.push_back(nameOf(i));
    }

    std::optional<std::vector<std::string>> fetch(const std::string& start, PageDirection direction)
    {
        // A failure is an empty optional, not an empty page. An empty page means there are no
        // entries, and the walk has to tell the two apart.
        if (++fetches == failing) return std::nullopt;
        std::vector<std::string> page;
        if (direction == PageDirection::Forward) {
            // Takes the first name not less than the start, so the start itself comes again if it
            // still exists, and the next name takes its place if it was deleted. An empty start
            // gives the beginning of the list.
            auto from = std::lower_bound(names.begin(), names.end(), start);
            for (; from != names.end() && std::ssize(page) < kPageSize; ++from)
                page.push_back(*from);
        } else {
            // Points just past the start name, so stepping back takes in the start first.
            // Inserting at the front keeps the page ascending: from N01500 it runs from N00501 to
            // N01500.
            auto to = std::upper_bound(names.begin(), names.end(), start);
            while (to != names.begin() && std::ssize(page) < kPageSize)
                page.insert(page.begin(), *--to);
        }
        return page;
    }

    // The list keeps the address of this server in its fetch function, so the server must outlive
    // the list and must not be moved meanwhile.
    PagedList<std::string, std::string> list()
    {
        return PagedList<std::string, std::string>(
            PageKeys::Repeated,
            [this](const std::string& start, PageDirection d) { return fetch(start, d); },
            [](const std::string& name) { return name; });
    }
};

// One walk to try: list length, direction and the number of the fetch that is to fail.
struct WalkCase {
    int size;
    PageDirection direction;
    int failingFetch; // 0: none
};

// GoogleTest finds this by the argument's type and uses it to show the case in its messages, so it
// has to stay in the namespace of WalkCase.
void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.size << (c.direction == PageDirection::Forward ? " forwards" : " backwards")
        << (c.failingFetch ? " with fetch " + std::to_string(c.failingFetch) + " failing" : "");
}

class PagedWalk : public ::testing::TestWithParam<WalkCase> {};

} // namespace

// Walks the whole list from one end and compares what was seen with the server's names. With 2500
// names the forward fetches start at "", N00999, N01998 and N02499; the last brings nothing new
// and ends the walk.
TEST_P(PagedWalk, EveryEntryExactlyOnceAndTheEndRepeatsTheFetch)
{
    const WalkCase& c = GetParam();
    const bool forward = c.direction == PageDirection::Forward;
    NameServer server(c.size, c.failingFetch);
    auto list = server.list();

    // ZZZZZZ sorts after every name made here, so the backward walk begins at the last one.
    const PageStep begun = forward ? list.first("") : list.last("ZZZZZZ");
    std::vector<std::string> expected = server.names;
    if (!forward) std::reverse(expected.begin(), expected.end());
    // With nothing found there is no entry to stand on, so the walk counts as not started and a
    // further step is refused instead of ending again. It returns here because the code below
    // reads the current entry.
    if (c.size == 0) {
        EXPECT_EQ(begun, PageStep::End);
        EXPECT_EQ(list.current(), nullptr);
        EXPECT_EQ(list.next(), PageStep::NotStarted);
        return;
    }
    ASSERT_EQ(begun, PageStep::Ok);

    std::vector<std::string> seen{*list.current()};
    int ends = 0;
    // Fetch 1 belongs to the opening call, which has to succeed above, so only a later number
    // makes a step fail, and that just once.
    int failures = c.failingFetch > 1 ? 1 : 0;
    while (true) {
        // Taken anew for each step, so the check below sees the fetches of this step alone.
        const int fetchesBefore = server.fetches;
        const PageStep step = forward ? list.next() : list.prev();
        if (step == PageStep::Ok) {
            seen.push_back(*list.current());
            continue;
        }
        // The cursor stays on the last entry returned, and the step asked the server.
        EXPECT_EQ(*list.current(), seen.back());
        EXPECT_EQ(server.fetches, fetchesBefore + 1);
        // A fetch that failed is its own step, never the end; the same step goes on.
        if (step == PageStep::NotReceived) {
            ASSERT_GT(failures, 0);
            --failures;
            continue;
        }
        ASSERT_EQ(step, PageStep::End);
        // Going on after the first end shows that it is not remembered: the second step asks the
        // server again and gets the same answer.
        if (++ends == 2) break;
    }
    EXPECT_EQ(failures, 0);
    // A last key returned twice, or an entry skipped at a page border or after the failed fetch,
    // would make the two lists differ.
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PagedWalk,
    ::testing::Values(
        WalkCase{0, PageDirection::Forward, 0}, WalkCase{1, PageDirection::Forward, 0},
        WalkCase{1000, PageDirection::Forward, 0}, WalkCase{1001, PageDirection::Forward, 0},
        WalkCase{2500, PageDirection::Forward, 0}, WalkCase{1, PageDirection::Backward, 0},
        WalkCase{1000, PageDirection::Backward, 0}, WalkCase{1001, PageDirection::Backward, 0},
        WalkCase{2500, PageDirection::Backward, 0}, WalkCase{2500, PageDirection::Forward, 2},
        WalkCase{2500, PageDirection::Forward, 3}, WalkCase{2500, PageDirection::Backward, 2}));

// A step without a walk is an error that sets the error information, while a walk that finds
// nothing is a success. Only a step that yields an entry stores it and sets istat to 0.
TEST(PagedMember, StepBeforeTheWalkStartedIsAnInvalidCallingSequence)
{
    NameServer server(3);
    auto list = server.list();
    const ObjectIdentity client{CLSID_Client, IID_IClient};
    std::int32_t istat = -1;
    bool stored = false;
    const auto store = [&] { stored = true; };

    EXPECT_EQ(answerStep(client, list.next(), kInvalidSequence, &istat, store), -1004);
    EXPECT_EQ(istat, -1);
    EXPECT_FALSE(stored);
    com::ComPtr<com::IErrorInfo> info;
    ASSERT_EQ(com::GetErrorInfo(0, info.out()), win::S_OK);
    com::Bstr description;
    info->GetDescription(description.out());
    EXPECT_EQ(description.view(), u"Invalid calling sequence");
    com::GUID guid{};
    info->GetGUID(&guid);
    EXPECT_EQ(guid, IID_IClient);
    // The refusal comes from the list itself; the server was not asked.
    EXPECT_EQ(server.fetches, 0);

    // A GetFirst that finds nothing leaves the walk unstarted as well.
    NameServer empty(0);
    auto emptyList = empty.list();
    EXPECT_EQ(answerStep(client, emptyList.first(""), kInvalidSequence, &istat, store), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(answerStep(client, emptyList.next(), kInvalidSequence, &istat, store), -1004);

    // The refused step did no harm to the list: the walk can still be started on it.
    EXPECT_EQ(answerStep(client, list.first(""), kInvalidSequence, &istat, store), win::S_OK);
    EXPECT_TRUE(stored);
    EXPECT_EQ(istat, 0);
}

// The third page is short, with only 7 in it, yet does not end the walk. Only the empty page from
// start 8 does, hence four fetches at 0, 4, 7 and 8.
TEST(PagedMember, NumberedListsContinueAfterTheLastKeyAndEndOnAnEmptyPage)
{
    // Versions 1 to 7, three a page; the next page starts at last + 1.
    std::vector<int> asked;
    PagedList<int, int> versions(
        PageKeys::Continued,
        [&](const int& start, PageDirection d) -> std::optional<std::vector<int>> {
            asked.push_back(start);
            std::vector<int> page;
            if (d == PageDirection::Forward)
                for (int v = std::max(start, 1); v <= 7 && page.size() < 3; ++v)
                    page.push_back(v);
            else
                for (int v = std::min(start, 7); v >= 1 && page.size() < 3; --v)
                    page.insert(page.begin(), v);
            return page;
        },
        [](const int& v) { return v; },
        [](const int& key, PageDirection d) {
            // Gives the start of the next page from the last key, so no entry comes twice and none
            // has to be dropped.
            return d == PageDirection::Forward ? key + 1 : key - 1;
        });
    std::vector<int> seen;
    for (PageStep s = versions.first(0); s == PageStep::Ok; s = versions.next())
        seen.push_back(*versions.current());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(asked, (std::vector<int>{0, 4, 7, 8}));
    EXPECT_EQ(*versions.current(), 7);
}

// Lists whose server may or may not begin the next page with the last key again: either
// way each entry comes once, a page with a single new entry still brings it, and a page
// with nothing new ends the walk (asked again by the next step). A page that does not
// begin with the last key (another client deleted that entry) loses none of its entries.
TEST(PagedMember, ListsThatMayRepeatTheLastKeyGiveEachEntryOnce)
{
    // With size 4 the second fetch starts at 3 in both cases and brings 3, 4 from a repeating
    // server but only 4 from a continuing one. The 3 must be dropped in the first case and the 4
    // kept in the second.
    for (const bool repeating : {true, false}) {
        for (const int size : {1, 3, 4, 7}) {
            SCOPED_TRACE((repeating ? "repeating, " : "continuing, ") + std::to_string(size));
            std::vector<int> asked;
            PagedList<int, int> list(
                PageKeys::Repeated,
                [&](const int& start, PageDirection) -> std::optional<std::vector<int>> {
                    asked.push_back(start);
                    std::vector<int> page;
                    // A repeating server begins at the start key itself, the other one after it;
                    // max keeps the first fetch, which starts at 0, from returning an entry 0.
                    for (int v = repeating ? std::max(start, 1) : start + 1;
                         v <= size && page.size() < 3; ++v)
                        page.push_back(v);
                    return page;
                },
                [](const int& v) { return v; });
            std::vector<int> seen;
            for (PageStep s = list.first(0); s == PageStep::Ok; s = list.next())
                seen.push_back(*list.current());
            std::vector<int> expected;
            for (int v = 1; v <= size; ++v)
                expected.push_back(v);
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(*list.current(), size);
            // The loop has already met the end once. One more step has to fetch again, starting
            // from the last entry still held.
            const std::size_t fetches = asked.size();
            EXPECT_EQ(list.next(), PageStep::End);
            EXPECT_EQ(asked.size(), fetches + 1);
            EXPECT_EQ(asked.back(), size);
        }
    }
}

// The next fetch starts at a key that no longer exists, so the page begins with a new entry.
// Dropping the first entry without comparing it with the last key would lose N01000 forwards or
// N01499 backwards.
TEST(PagedMember, AnEdgeEntryDeletedMeanwhileTakesNoOtherWithIt)
{
    for (const PageDirection direction : {PageDirection::Forward, PageDirection::Backward}) {
        const bool forward = direction == PageDirection::Forward;
        SCOPED_TRACE(forward ? "forwards" : "backwards");
        NameServer server(2500);
        auto list = server.list();
        ASSERT_EQ(forward ? list.first("") : list.last("ZZZZZZ"), PageStep::Ok);
        // To the page's edge: N00999 forwards, N01500 backwards.
        const std::string edge = nameOf(forward ? 999 : 1500);
        while (*list.current() != edge)
            ASSERT_EQ(forward ? list.next() : list.prev(), PageStep::Ok);
        std::erase(server.names, edge);
        ASSERT_EQ(forward ? list.next() : list.prev(), PageStep::Ok);
        EXPECT_EQ(*list.current(), nameOf(forward ? 1000 : 1499));
    }
}

// The entries are handed over at once by firstOf. A step past either end leaves the cursor on the
// edge entry, so stepping back from the end after B gives A.
TEST(PagedMember, WholeListsStepInsideTheListOnly)
{
    PagedList<std::string, std::string> whole(
        PageKeys::Whole,
        [](const std::string&, PageDirection) -> std::optional<std::vector<std::string>> {
            ADD_FAILURE() << "a whole list asks the server for nothing";
            return std::nullopt;
        },
        [](const std::string& s) { return s; });
    EXPECT_EQ(whole.firstOf({"A", "B"}), PageStep::Ok);
    EXPECT_EQ(whole.next(), PageStep::Ok);
    EXPECT_EQ(*whole.current(), "B");
    EXPECT_EQ(whole.next(), PageStep::End);
    EXPECT_EQ(*whole.current(), "B");
    EXPECT_EQ(whole.prev(), PageStep::Ok);
    EXPECT_EQ(whole.prev(), PageStep::End);
    EXPECT_EQ(*whole.current(), "A");
    EXPECT_EQ(whole.firstOf({}), PageStep::End);
    EXPECT_EQ(whole.next(), PageStep::NotStarted);
}

// A page starts at the nearest name, so its first entry may be another one, such as PAYROLL2 for
// PAYROLL. A failed fetch gives the same empty result as a name not found.
TEST(PagedMember, ExactLookupComparesTheWholeKey)
{
    const auto key = [](const std::string& s) { return s; };
    using Page = std::optional<std::vector<std::string>>;
    EXPECT_EQ(exactMatch(Page{{"PAYROLL"}}, "PAYROLL", key), "PAYROLL");
    EXPECT_EQ(exactMatch(Page{{"PAYROLL2"}}, "PAYROLL", key), std::nullopt);
    EXPECT_EQ(exactMatch(Page{{"payroll"}}, "PAYROLL", key), std::nullopt);
    EXPECT_EQ(exactMatch(Page{std::vector<std::string>{}}, "PAYROLL", key), std::nullopt);
    EXPECT_EQ(exactMatch(Page{}, "PAYROLL", key), std::nullopt);
}

namespace {

// Counts living objects to show when a page or an owned object is released. Every constructor
// counts, copy and move included, because a moved-from object is destroyed too; assignment creates
// nothing and leaves the count alone.
struct Counted {
    // Shared by all tests in the program, so each test has to bring it back to 0.
    static inline int alive = 0;
    std::string name;
    explicit Counted(std::string n) : name(std::move(n)) { ++alive; }
    Counted(const Counted& other) : name(other.name) { ++alive; }
    Counted(Counted&& other) noexcept : name(std::move(other.name)) { ++alive; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) = default;
    ~Counted() { --alive; }
};

} // namespace

TEST(WrappedObject, ElementOutlivesARefreshOfItsPageAndItsParent)
{
    Wrapped<Counted> element;
    {
        // Numbers the pages, so that A1 and B1 of the first fetch can be told from A2 and B2 after
        // the refresh.
        int generation = 0;
        PagedList<Counted, std::string> parent(
            PageKeys::Repeated,
            [&](const std::string&, PageDirection) -> std::optional<std::vector<Counted>> {
                ++generation;
                std::vector<Counted> page;
                page.emplace_back("A" + std::to_string(generation));
                page.emplace_back("B" + std::to_string(generation));
                return page;
            },
            [](const Counted& c) { return c.name; });
        ASSERT_EQ(parent.first(""), PageStep::Ok);
        ASSERT_EQ(parent.next(), PageStep::Ok);
        // The element shares ownership of what the parent holds instead of copying it, which is
        // why the change below is seen on both sides.
        element.bindElement(parent.currentShared());
        EXPECT_FALSE(element.owns());

        // A change through the element is the parent's element.
        element->name = "changed";
        EXPECT_EQ(parent.current()->name, "changed");

        ASSERT_EQ(parent.first(""), PageStep::Ok); // the parent refreshes its page
        EXPECT_EQ(parent.current()->name, "A2");
        EXPECT_EQ(element->name, "changed");
    } // the parent goes
    EXPECT_EQ(element->name, "changed");
    // The page is kept whole: A1 stays alive along with the changed entry, although only the
    // latter is bound. The second page went with the parent.
    EXPECT_EQ(Counted::alive, 2); // the element's page, kept by the element alone
    element.unbind();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(WrappedObject, OwnedObjectIsDeletedOnceWhenReboundOrReleased)
{
    {
        Wrapped<Counted> wrapper;
        wrapper.bindOwned(std::make_unique<Counted>("first"));
        EXPECT_TRUE(wrapper.owns());
        EXPECT_EQ(Counted::alive, 1);
        // Binding the new object has to delete the first; the count would be 2 if it were left
        // behind.
        wrapper.bindOwned(std::make_unique<Counted>("second"));
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(wrapper->name, "second");
    }
    // A leak would leave the count above 0 and a second deletion would take it below.
    EXPECT_EQ(Counted::alive, 0);
}
