/*
 * Checks that a FileDescriptor closes its number when its last holder ends, and that a move hands
 * the number on and leaves the source invalid. It also checks that a Close by hand is not repeated
 * later, even after the same number has been reused.
 */
#include "platform/files/FileDescriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

namespace {

bool IsOpen(int fd)
{
    // fcntl F_GETFD fails with -1 on a closed number, so this tests openness without changing
    // anything.
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(FileDescriptor, ClosedWithItsHolderAndOnlyByItsLastHolder)
{
    int number = -1;
    {
        FileDescriptor first(OpenNull());
        ASSERT_TRUE(first.Valid());
        number = first.Get();
        FileDescriptor second(std::move(first));
        EXPECT_FALSE(first.Valid());
        EXPECT_EQ(second.Get(), number);
        first = std::move(second);
        EXPECT_TRUE(IsOpen(number));
    }
    EXPECT_FALSE(IsOpen(number));
}

TEST(FileDescriptor, ClosedOnceWhenClosedByHand)
{
    FileDescriptor held(OpenNull());
    const int number = held.Get();
    EXPECT_EQ(held.Close(), 0);
    EXPECT_FALSE(held.Valid());
    // The number goes to the next file opened; the holder's end must leave that file open.
    const int next = OpenNull();
    // POSIX gives a new open the lowest free number, so the number just closed is reused here.
    ASSERT_EQ(next, number);
    held.Reset();
    EXPECT_TRUE(IsOpen(next));
    ::close(next);
}

} // namespace
