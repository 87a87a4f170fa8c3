/*
 * Checks FrameMailbox, which hands frames from a streaming thread to the GUI thread. Post keeps
 * only the newest frame, Take moves it out once and then reports false, and FrameArrived is sent
 * once per burst of posts. DeviceChangeDebouncer turns a run of Notify calls into one callback
 * after a quiet spell.
 */
#include "platform/video/DeviceChangeDebouncer.h"
#include "platform/video/FrameMailbox.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

PreviewFrame FrameOf(unsigned char value, std::size_t size = 12)
{
    PreviewFrame frame;
    frame.pixels.assign(size, value);
    frame.width = 2;
    frame.height = 2;
    return frame;
}

TEST(FrameMailbox, NewestFrameWinsAndOneSignalServesABurst)
{
    FrameMailbox mailbox;
    int arrivals = 0;
    QObject::connect(&mailbox, &FrameMailbox::FrameArrived, [&] { ++arrivals; });
    PreviewFrame taken;
    EXPECT_FALSE(mailbox.Take(taken));

    // All three posts land before events are processed, so they share one FrameArrived, and frames
    // 1 and 2 are replaced unseen.
    for (unsigned char v : { 1, 2, 3 }) {
        PreviewFrame frame = FrameOf(v);
        mailbox.Post(frame);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, 1);
    ASSERT_TRUE(mailbox.Take(taken));
    EXPECT_EQ(taken.pixels.front(), 3);
    EXPECT_FALSE(mailbox.Take(taken));

    // The buffer the window gave back comes back to the streaming thread: no copy, no new one.
    PreviewFrame next = FrameOf(4);
    const unsigned char* given = next.pixels.data();
    mailbox.Post(next);
    ASSERT_TRUE(mailbox.Take(taken));
    EXPECT_EQ(taken.pixels.data(), given);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, 2);
}

TEST(FrameMailbox, PostsFromAnotherThreadArriveOnTheGuiThread)
{
    FrameMailbox mailbox;
    int arrivals = 0;
    bool onGui = true;
    QObject::connect(&mailbox, &FrameMailbox::FrameArrived, [&] {
        ++arrivals;
        onGui = onGui && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    // The 200 posts may be gathered into any number of signals, so only at least one arrival is
    // required, and each arrival must run on the GUI thread.
    std::thread streaming([&] {
        for (int i = 0; i < 200; ++i) {
            PreviewFrame frame = FrameOf(static_cast<unsigned char>(i));
            mailbox.Post(frame);
        }
    });
    streaming.join();
    QCoreApplication::processEvents();
    PreviewFrame taken;
    ASSERT_TRUE(mailbox.Take(taken));
    EXPECT_EQ(taken.pixels.front(), 199);
    EXPECT_GE(arrivals, 1);
    EXPECT_TRUE(onGui);
}

TEST(DeviceChangeDebouncer, BurstOfEventsGivesOneCall)
{
    int calls = 0;
    DeviceChangeDebouncer debouncer([&] { ++calls; }, 50);
    // Gaps of 10 ms stay under the 50 ms delay, so no call fires during the burst.
    for (int i = 0; i < 5; ++i) {
        debouncer.Notify();
        QTest::qWait(10);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 2000));
    QTest::qWait(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(debouncer.IsPending());
    debouncer.Notify();
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, 2000));
}

} // namespace
