// Writes that only mean something together, over an object whose reads and writes fail one at
// a time: the object keeps the whole change or what it had before, the first failure is the
// one reported, and a put-back that fails is reported as such.
// A writer used for several runs puts back and reports each run's own writes alone.
#include "desk/server/WholeWrite.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace desk::test {
namespace {

constexpr std::int32_t kRefusedStatus = 5;
constexpr std::int32_t kDroppedStatus = kStatusTransportFailure;

// Three numbers, each read and written through calls that a case makes fail.
struct Object {
    std::array<std::int32_t, 3> values{1, 2, 3};
    int calls = 0;
    // The number of the call (0 the first, reads and writes alike) that fails, and how: a
    // dropped write reaches the object before its answer is lost.
    std::optional<int> failing;
    std::int32_t status = kRefusedStatus;
    // A put-back (a write after the failure) that is refused as well.
    bool putBackRefused = false;
    bool failed = false;

    ServerValue<std::int32_t> read(std::size_t at)
    {
        if (calls++ == failing) {
            failed = true;
            return {ServerResult(win::S_OK, status), 0};
        }
        return {ServerResult(win::S_OK, 0), values[at]};
    }
    ServerResult write(std::size_t at, std::int32_t value)
    {
        if (failed && putBackRefused) return ServerResult(win::S_OK, kRefusedStatus);
        if (calls++ == failing) {
            failed = true;
            if (status == kDroppedStatus) values[at] = value;
            return ServerResult(win::S_OK, status);
        }
        values[at] = value;
        return ServerResult(win::S_OK, 0);
    }
};

struct Outcome {
    ServerOutcome result;
    bool putBack;
    std::array<std::int32_t, 3> values;
};

Outcome written(Object& object)
{
    WholeWrite whole;
    for (std::size_t at = 0; at < 3; ++at)
        whole.write([&object, at] { return object.read(at); },
                    [&object, at](std::int32_t value) { return object.write(at, value); },
                    std::int32_t(10 * (at + 1) + 1));
    const ServerResult result = whole.finish();
    return {result.outcome(), whole.putBack(), object.values};
}

TEST(WholeWriteTest, TheObjectKeepsTheWholeChangeOrWhatItHadBefore)
{
    constexpr std::array<std::int32_t, 3> before{1, 2, 3};
    constexpr std::array<std::int32_t, 3> after{11, 21, 31};
    struct Case {
        const char* name;
        std::optional<int> failing; // calls alternate: read 0, write 0, read 1, ...
        std::int32_t status;
        bool putBackRefused;
        Outcome expected;
    };
    const Case cases[] = {
        {"none fails", std::nullopt, 0, false, {ServerOutcome::Answered, true, after}},
        {"the first read refused",
         0,
         kRefusedStatus,
         false,
         {ServerOutcome::ServerSaidNo, true, before}},
        {"the first write refused",
         1,
         kRefusedStatus,
         false,
         {ServerOutcome::ServerSaidNo, true, before}},
        {"the second read refused",
         2,
         kRefusedStatus,
         false,
         {ServerOutcome::ServerSaidNo, true, before}},
        {"the last write refused",
         5,
         kRefusedStatus,
         false,
         {ServerOutcome::ServerSaidNo, true, before}},
        // The write went out and its answer was lost: it may have been made, and is put back
        // with those before it.
        {"the second write dropped",
         3,
         kDroppedStatus,
         false,
         {ServerOutcome::NotReceived, true, before}},
        {"the last write dropped",
         5,
         kDroppedStatus,
         false,
         {ServerOutcome::NotReceived, true, before}},
        // Dropped as the connection was lost: nothing can be put back, and the object may
        // keep the first value, which is reported.
        {"the first write dropped, the put-back too",
         1,
         kDroppedStatus,
         true,
         {ServerOutcome::NotReceived, false, {11, 2, 3}}},
        {"the last write refused, its put-backs too",
         5,
         kRefusedStatus,
         true,
         {ServerOutcome::ServerSaidNo, false, {11, 21, 3}}},
        {"the first write refused, nothing to put back",
         1,
         kRefusedStatus,
         true,
         {ServerOutcome::ServerSaidNo, true, before}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object object;
        object.failing = c.failing;
        object.status = c.status;
        object.putBackRefused = c.putBackRefused;
        const Outcome got = written(object);
        EXPECT_EQ(got.result, c.expected.result);
        EXPECT_EQ(got.putBack, c.expected.putBack);
        EXPECT_EQ(got.values, c.expected.values);
    }
}

// Three numbers of one object, each of which may refuse the next writes given it.
struct Triple {
    std::array<int, 3> values{1, 2, 3};
    std::array<std::vector<bool>, 3> refusals{};
};

void writeInto(WholeWrite& whole, Triple& box, std::size_t at, int value)
{
    whole.write([&box, at] { return ServerValue<int>(ServerResult(win::S_OK), box.values[at]); },
                [&box, at](int number) {
                    std::vector<bool>& refused = box.refusals[at];
                    const bool refuse = !refused.empty() && refused.front();
                    if (!refused.empty()) refused.erase(refused.begin());
                    if (refuse) return ServerResult(win::S_OK, 5);
                    box.values[at] = number;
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
        std::array<int, 3> values;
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
        EXPECT_EQ(box.values, run.values);
    }
}

} // namespace
} // namespace desk::test
