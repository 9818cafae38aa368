#include "platform/win/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using win::UniqueFd;

namespace {

// A pipe's read end owned by a UniqueFd, and a check on whether a descriptor is still open.
UniqueFd pipeReadEnd(int& writeEnd)
{
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    writeEnd = fds[1];
    return UniqueFd(fds[0]);
}

bool isOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

} // namespace

TEST(UniqueFd, ClosesExactlyOnceWhateverMovesItThrough)
{
    int writeEnd = -1;
    auto first = std::make_optional(pipeReadEnd(writeEnd));
    const int fd = first->get();
    {
        UniqueFd moved(std::move(*first));
        EXPECT_FALSE(*first);
        EXPECT_EQ(moved.get(), fd);
        UniqueFd assigned;
        assigned = std::move(moved);
        EXPECT_FALSE(moved);
        auto& self = assigned;
        assigned = std::move(self); // a self-move keeps the descriptor
        EXPECT_EQ(assigned.get(), fd);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));

    // The lowest free number is handed out next, so a new descriptor takes the old one's;
    // the emptied owner going now must leave it alone.
    int otherWrite = -1;
    const UniqueFd next = pipeReadEnd(otherWrite);
    ASSERT_EQ(next.get(), fd);
    first.reset();
    EXPECT_TRUE(isOpen(next.get()));
    ::close(otherWrite);
    ::close(writeEnd);
}

TEST(UniqueFd, AssigningOverAnOwnerClosesWhatItHeld)
{
    int writeA = -1;
    int writeB = -1;
    UniqueFd a = pipeReadEnd(writeA);
    UniqueFd b = pipeReadEnd(writeB);
    const int held = a.get();
    a = std::move(b);
    EXPECT_FALSE(isOpen(held));
    EXPECT_TRUE(isOpen(a.get()));

    const int released = a.release();
    EXPECT_FALSE(a);
    EXPECT_TRUE(isOpen(released));
    a.reset(released);
    EXPECT_TRUE(a.close());
    EXPECT_FALSE(isOpen(released));
    EXPECT_TRUE(a.close()); // nothing held: nothing to fail
    ::close(writeA);
    ::close(writeB);
}
