#include "qvlink/core/session/PagedWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A server's sorted list of keys 1..size. Record lists answer from the start key
// inclusive (so a later page repeats the last entry); continued lists answer after it.
struct FakeList {
    explicit FakeList(int size, qvlink::PageForm form = qvlink::PageForm::Records)
        : size(size), form(form)
    {
    }
    int size;
    qvlink::PageForm form;
    int start = 0; // 0: from the beginning
    bool forward = true;
    int failOnRequest = 0; // 1-based; 0 never
    // 1-based; 0 never: before answering that request, another client deletes the entry
    // the request starts from.
    int deleteStartOnRequest = 0;
    std::vector<int> deleted;
    std::vector<int> asked;

    bool gone(int k) const { return std::find(deleted.begin(), deleted.end(), k) != deleted.end(); }

    std::optional<std::vector<int>> page(std::int32_t count)
    {
        asked.push_back(count);
        if (failOnRequest == static_cast<int>(asked.size())) return std::nullopt;
        if (deleteStartOnRequest == static_cast<int>(asked.size())) deleted.push_back(start);
        std::vector<int> out;
        const bool inclusive = form == qvlink::PageForm::Records;
        if (forward) {
            int k = start == 0 ? 1 : (inclusive ? start : start + 1);
            for (; k <= size && std::ssize(out) < count; ++k)
                if (!gone(k)) out.push_back(k);
        } else {
            int k = start == 0 ? size : (inclusive ? start : start - 1);
            for (; k >= 1 && std::ssize(out) < count; --k)
                if (!gone(k)) out.push_back(k);
        }
        return out;
    }

    std::optional<std::vector<int>> walk(int maximum, int pageSize, bool reverse = false)
    {
        qvlink::PagedWalk<int> w;
        w.form = form;
        w.pageSize = pageSize;
        w.maximum = maximum;
        w.reverse = reverse;
        w.fetch = [this](std::int32_t count) { return page(count); };
        w.advance = [this](const int& last) { start = last; };
        w.atStart = [this](const int& entry) { return entry == start; };
        return qvlink::walkPages(w);
    }
};

std::vector<int> range(int from, int to)
{
    std::vector<int> v(to - from + 1);
    std::iota(v.begin(), v.end(), from);
    return v;
}

} // namespace

struct WalkCase {
    int size;
    int maximum;
    int expectedEntries;
    std::vector<int> expectedAsks;
};

class RecordWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RecordWalk, CollectsAndAsks)
{
    const WalkCase& c = GetParam();
    FakeList list(c.size);
    const auto got = list.walk(c.maximum, 999);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, range(1, c.expectedEntries));
    EXPECT_EQ(list.asked, c.expectedAsks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordWalk,
                         ::testing::Values(
                             // An empty first page is an empty list, not a failure.
                             WalkCase{0, 1000, 0, {999}},
                             // A full first page asks once more for 1 and gets only the repeat.
                             WalkCase{999, 1000, 999, {999, 1}},
                             WalkCase{1000, 1000, 999, {999, 1}},
                             WalkCase{2500, 1000, 999, {999, 1}},
                             // With room to spare the walk goes on past the first page; the whole
                             // collected count is compared with each page's count, so after a short
                             // later page it asks once more and ends on the repeat.
                             WalkCase{1001, 5000, 1001, {999, 999, 999}},
                             WalkCase{2500, 5000, 2500, {999, 999, 999, 999}},
                             // The repeat takes one of the entries asked for on each later page.
                             WalkCase{2500, 2500, 2499, {999, 999, 503, 1}},
                             WalkCase{1500, 1200, 1199, {999, 201, 1}},
                             // The automation layer's exact lookups: one request asking 1.
                             WalkCase{5, 1, 1, {1}}));

TEST(PagedWalk, BackwardWalkReversedToAscendingOrder)
{
    FakeList list(2500);
    list.forward = false;
    const auto got = list.walk(5000, 999, /*reverse=*/true);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, range(1, 2500));
    EXPECT_EQ(list.asked, (std::vector<int>{999, 999, 999, 999}));
}

// Another client deletes the entry a later page is asked from: that page no longer begins
// with it, and the entry that followed it is kept, in either direction.
TEST(PagedWalk, AnEntryDeletedAtThePageEdgeTakesNoOtherWithIt)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forwards" : "backwards");
        FakeList list(2500);
        list.forward = forward;
        list.deleteStartOnRequest = 2;
        const auto got = list.walk(5000, 999, /*reverse=*/!forward);
        ASSERT_TRUE(got);
        // The deleted entry came with the first page, before it went; the one after it
        // (1000 forwards, 1501 backwards) begins the second page and is kept.
        EXPECT_EQ(*got, range(1, 2500));
    }
}

TEST(PagedWalk, FailureOnALaterPageDropsTheList)
{
    FakeList list(2500);
    list.failOnRequest = 2;
    EXPECT_FALSE(list.walk(2500, 999));
    EXPECT_EQ(list.asked.size(), 2u);
}

TEST(PagedWalk, ContinuedPagesTakeEveryEntryAndStopOnAnEmptyPage)
{
    FakeList list(45, qvlink::PageForm::Continued);
    const auto got = list.walk(500, 19);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, range(1, 45));
    EXPECT_EQ(list.asked, (std::vector<int>{19, 19, 19, 19}));

    // A list that ends exactly on a page boundary: the next page is empty and ends the
    // walk instead of asking for the same page for ever.
    FakeList exact(38, qvlink::PageForm::Continued);
    const auto all = exact.walk(39, 19);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 38u);
    EXPECT_EQ(exact.asked, (std::vector<int>{19, 19, 1}));
}

TEST(PagedWalk, MaximumBelowOneAsksNothing)
{
    FakeList list(10);
    const auto got = list.walk(0, 999);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
    EXPECT_TRUE(list.asked.empty());
}

// Room is made at once for a generous maximum; a list that falls well short of it does not
// keep that room, and one that fills it keeps every entry.
TEST(PagedWalk, RoomForTheMaximumIsGivenBackWhenTheListIsShort)
{
    FakeList shortList(2500);
    const auto got = shortList.walk(1'000'000, 999);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, range(1, 2500));
    EXPECT_LE(got->capacity(), got->size() + 999);

    FakeList full(5000);
    const auto whole = full.walk(5001, 999);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, range(1, 5000));
    EXPECT_LE(whole->capacity(), 5001u);
}
