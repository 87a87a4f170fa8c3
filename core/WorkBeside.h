#pragma once
// Work done beside the window: it runs on a thread of Qt's global pool, and its result is handed
// to the thread that started it (the window's) through that thread's event loop once the work
// ends, so the window neither looks for it on a timer nor waits for it. Work that is dropped
// (Drop, a newer Start, or the end of its holder) is not waited for either: it runs to its end
// on its thread and its result goes unused. The pool is waited for when the application ends.
//
// A holder lives on one thread with an event loop, where Start, Drop and `ready` run.
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <utility>

template <typename Result> class WorkBeside
{
public:
    WorkBeside()
    {
        QObject::connect(&m_watcher, &QFutureWatcherBase::finished, [this] { Deliver(); });
    }
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    // Runs work on a thread of the pool; ready(result) runs here once it ends, unless the work
    // was dropped first. Work started before is dropped.
    void Start(std::function<Result()> work, std::function<void(Result)> ready)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        promise->start();
        m_ready = std::move(ready);
        m_watcher.setFuture(promise->future());
        QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
            promise->addResult(work());
            promise->finish();
        });
    }

    void Drop()
    {
        m_ready = nullptr;
        m_watcher.setFuture(QFuture<Result>());
    }

    // Whether started work has not handed its result over yet.
    bool Pending() const { return bool(m_ready); }

private:
    void Deliver()
    {
        // A dropped future's end may still be on its way: only the one watched now counts.
        const QFuture<Result> future = m_watcher.future();
        if (!m_ready || future.resultCount() == 0)
            return;
        const auto ready = std::exchange(m_ready, nullptr);
        ready(future.result());
    }

    QFutureWatcher<Result> m_watcher;
    std::function<void(Result)> m_ready;
};
