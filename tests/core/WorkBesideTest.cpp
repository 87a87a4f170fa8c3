#include "core/WorkBeside.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace {

// Work that runs until the test opens its gate, as a slow read would; three seconds at most, so
// that a holder that waits for it fails the test instead of hanging it.
class Gate
{
public:
    std::function<int()> Work(int result)
    {
        return [opened = m_opened, result] {
            opened.wait_for(std::chrono::seconds(3));
            return result;
        };
    }
    void Open() { m_open.set_value(); }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened = m_open.get_future().share();
};

// Lets the event loop run for a while, as the window's does while it waits for nothing.
void RunEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Room in the pool for every piece of work a test runs at once, on a machine of few cores too.
class WorkBesideTest : public testing::Test
{
protected:
    WorkBesideTest() { QThreadPool::globalInstance()->setMaxThreadCount(std::max(m_threads, 4)); }
    ~WorkBesideTest() override
    {
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }

private:
    const int m_threads = QThreadPool::globalInstance()->maxThreadCount();
};

// The result comes to the thread that started the work through its event loop, once the work
// has ended on a thread of its own, and not before.
TEST_F(WorkBesideTest, TheResultComesToTheStartingThreadWhenTheWorkEnds)
{
    Gate gate;
    WorkBeside<int> work;
    QThread* workedOn = nullptr;
    std::vector<std::pair<int, QThread*>> handed;
    work.Start(
        [&workedOn, slow = gate.Work(7)] {
            workedOn = QThread::currentThread();
            return slow();
        },
        [&handed](int result) { handed.emplace_back(result, QThread::currentThread()); });
    RunEvents(50);
    EXPECT_TRUE(work.Pending());
    EXPECT_TRUE(handed.empty());

    gate.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 5000));
    EXPECT_FALSE(work.Pending());
    EXPECT_EQ(handed.front().first, 7);
    EXPECT_EQ(handed.front().second, QThread::currentThread());
    EXPECT_NE(workedOn, QThread::currentThread());
    RunEvents(20);
    EXPECT_EQ(handed.size(), 1u);
}

// Work dropped while it runs, by Drop, by newer work or by the end of its holder, is not waited
// for, and its result never arrives, also when it ends after newer work has.
TEST_F(WorkBesideTest, DroppedWorkIsNeitherWaitedForNorHandedOver)
{
    Gate first, second, third;
    std::vector<int> handed;
    const auto take = [&handed](int result) { handed.push_back(result); };
    QElapsedTimer dropping;
    {
        WorkBeside<int> work;
        work.Start(first.Work(1), take);
        dropping.start();
        work.Drop();
        EXPECT_FALSE(work.Pending());
        work.Start(second.Work(2), take);
        work.Start([] { return 3; }, take);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 5000));

        work.Start(third.Work(4), take);
        EXPECT_TRUE(work.Pending());
    }
    EXPECT_LT(dropping.elapsed(), 1500);
    first.Open();
    second.Open();
    third.Open();
    QThreadPool::globalInstance()->waitForDone();
    RunEvents(50);
    EXPECT_EQ(handed, std::vector<int> { 3 });
}

} // namespace
