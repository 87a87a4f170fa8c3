#include "platform/profile/Stamp.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kSecond = 1'000'000'000;

timespec At(qint64 ns)
{
    return { time_t(ns / kSecond), long(ns % kSecond) };
}

} // namespace

TEST(ProfileStamp, AFileIsSettledOnceItHasStoodLongerThanItsTimesLag)
{
    // Times with a part of a second lag the clock by up to 50 ms, whole seconds by up to 2 s; the
    // later of the two times counts, and a file exactly that old may still change unseen.
    const qint64 whole = 1'700'000'000 * kSecond;
    const qint64 fine = whole + 250'000'000;
    struct Case
    {
        const char* name;
        qint64 mtime;
        qint64 ctime;
        qint64 taken;
        bool settled;
    };
    const Case cases[] = {
        { "fine times, past their lag", fine, fine, fine + 50'000'001, true },
        { "fine times, exactly their lag", fine, fine, fine + 50'000'000, false },
        { "whole seconds, past a fine lag", whole, whole, whole + 50'000'001, false },
        { "whole seconds, exactly two seconds", whole, whole, whole + 2 * kSecond, false },
        { "whole seconds, past two seconds", whole, whole, whole + 2 * kSecond + 1, true },
        { "one fine time shows fine times", whole, fine, fine + 50'000'001, true },
        { "a recent change time counts", whole - 10 * kSecond, fine, fine + 1'000, false },
        { "a recent modification time counts", fine, whole - 10 * kSecond, fine + 1'000, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile::Stamp stamp;
        stamp.mtime = At(c.mtime);
        stamp.ctime = At(c.ctime);
        EXPECT_EQ(stamp.Settled(c.taken), c.settled);
    }
}
