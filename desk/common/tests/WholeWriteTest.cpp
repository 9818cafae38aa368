// Writes that only mean something together: a failure puts back the writes made before it,
// and the writer says whether every one of those went back. A writer used for several runs
// puts back and tells of each run's own writes alone.
#include "desk/server/WholeWrite.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace desk::test {
namespace {

// Three numbers of one object, each of which may refuse the next writes given it.
struct Triple {
    std::array<int, 3> values{1, 2, 3};
    std::array<std::vector<bool>, 3> refusals{};
};

void writeInto(WholeWrite& whole, Triple& box, std::size_t at, int value)
{
    whole.write([&box, at] { return ServerValue<int>(ServerResult(win::S_OK), box.values[at]); },
                [&box, at](int held) {
                    std::vector<bool>& refused = box.refusals[at];
                    const bool refuse = !refused.empty() && refused.front();
                    if (!refused.empty()) refused.erase(refused.begin());
                    if (refuse) return ServerResult(win::S_OK, 5);
                    box.values[at] = held;
                    return ServerResult(win::S_OK);
                },
                value);
}

// Each run writes 10, 20, 30 into the box through the same writer, one after the other.
TEST(WholeWriteTest, EachRunSaysWhetherItsOwnWritesWentBack)
{
    struct Run {
        const char* what;
        // The writes each number refuses in turn: its write, then its put-back.
        std::array<std::vector<bool>, 3> refusals;
        bool stored;
        bool putBack;
        std::array<int, 3> held;
    };
    const Run runs[] = {
        {"the last refused, the first not put back",
         {{{false, true}, {false}, {true}}},
         false,
         false,
         {10, 2, 3}},
        {"the last refused, both put back",
         {{{false, false}, {false, false}, {true}}},
         false,
         true,
         {10, 2, 3}},
        {"all stored", {{{false}, {false}, {false}}}, true, true, {10, 20, 30}},
        {"the last refused after a run stored",
         {{{false, false}, {false, false}, {true}}},
         false,
         true,
         {10, 20, 30}},
    };
    WholeWrite whole;
    Triple box;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        box.refusals = run.refusals;
        for (std::size_t at = 0; at < box.values.size(); ++at)
            writeInto(whole, box, at, static_cast<int>(at + 1) * 10);
        const ServerResult result = whole.finish();
        EXPECT_EQ(result.answered(), run.stored);
        EXPECT_EQ(whole.putBack(), run.putBack);
        EXPECT_EQ(box.values, run.held);
    }
}

} // namespace
} // namespace desk::test
