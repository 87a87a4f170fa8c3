/*
 * Runs one worker thread for a dialog and passes its calls to the GUI thread. Start launches the
 * work, and the worker posts a queued Finish when it ends. Call hands a function over through
 * m_call, guarded by m_mutex and m_changed. WaitForWork blocks the GUI thread but still runs
 * pending calls, so a worker waiting in Call can still end. The generation number lets Finish drop
 * a late notice for a worker already finished.
 */
#include "platform/ui/DialogWorker.h"

#include <QMetaObject>

DialogWorker::~DialogWorker()
{
    // Set first so Finish, reached through WaitForWork, does not run finished during destruction.
    m_closing = true;
    if (m_thread.joinable())
        WaitForWork();
}

bool DialogWorker::Start(std::function<void()> work, std::function<void()> finished)
{
    if (m_running)
        return false;
    m_running = true;
    m_workDone = false;
    const unsigned generation = ++m_generation;
    m_finished = std::move(finished);
    m_thread = std::thread([this, generation, work = std::move(work)] {
        try {
            work();
        } catch (...) {
        }
        {
            std::lock_guard lock(m_mutex);
            m_workDone = true;
        }
        m_changed.notify_all();
        QMetaObject::invokeMethod(
            &m_context, [this, generation] { Finish(generation); }, Qt::QueuedConnection);
    });
    return true;
}

void DialogWorker::Wait()
{
    if (!m_running)
        return;
    WaitForWork();
    // Wait finishes directly; the queued Finish that follows then finds m_running false and
    // returns.
    Finish(m_generation);
}

void DialogWorker::Call(const std::function<void()>& function)
{
    std::unique_lock lock(m_mutex);
    m_call = &function;
    m_callDone = false;
    QMetaObject::invokeMethod(
        &m_context, [this] { RunPendingCall(); }, Qt::QueuedConnection);
    // Wakes a GUI thread blocked in WaitForWork, which then runs the call itself.
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_callDone; });
}

void DialogWorker::RunPendingCall()
{
    const std::function<void()>* call = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Taken out under the lock, so the queued RunPendingCall and WaitForWork run a call only
        // once between them.
        call = std::exchange(m_call, nullptr);
    }
    if (!call)
        return; // carried out by Wait already
    (*call)();
    {
        std::lock_guard lock(m_mutex);
        m_callDone = true;
    }
    m_changed.notify_all();
}

void DialogWorker::WaitForWork()
{
    std::unique_lock lock(m_mutex);
    while (!m_workDone) {
        m_changed.wait(lock, [this] { return m_workDone || m_call; });
        if (m_call) {
            // RunPendingCall takes m_mutex itself, so the lock is released first.
            lock.unlock();
            RunPendingCall();
            lock.lock();
        }
    }
    lock.unlock();
    m_thread.join();
}

void DialogWorker::Finish(unsigned generation)
{
    // A late notice of a worker that Wait has finished already.
    if (!m_running || generation != m_generation)
        return;
    if (m_thread.joinable())
        WaitForWork();
    m_running = false;
    // Moved out before it runs, so finished may Start a new worker, as m_running is already false.
    if (!m_closing && m_finished)
        std::exchange(m_finished, {})();
}
