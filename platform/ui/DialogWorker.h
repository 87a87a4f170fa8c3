#pragma once
// A dialog's worker thread. The worker changes its dialog only through Call, which runs a
// function on the dialog's (GUI) thread while the worker waits, so the dialog's modal loop keeps
// turning and no widget is touched from another thread. A worker runs at a time; when it has
// ended, the finished function runs on the GUI thread.
#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class DialogWorker
{
public:
    DialogWorker() = default;
    // Waits for a running worker, carrying out its calls meanwhile; finished is not run then.
    ~DialogWorker();
    DialogWorker(const DialogWorker&) = delete;
    DialogWorker& operator=(const DialogWorker&) = delete;

    // GUI thread: starts work on a new thread; false while a worker runs. An exception that
    // leaves work ends the worker quietly.
    bool Start(std::function<void()> work, std::function<void()> finished = {});
    // GUI thread: true from Start until finished has been called.
    bool IsRunning() const { return m_running; }
    // GUI thread: waits for the worker to end, carrying out its calls, then runs finished.
    void Wait();

    // Worker thread: runs the function on the GUI thread and waits for it.
    void Call(const std::function<void()>& function);

private:
    void RunPendingCall();
    void WaitForWork();
    void Finish(unsigned generation);

    QObject m_context; // lives on the GUI thread; queued calls die with it
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_call = nullptr;
    bool m_callDone = false;
    bool m_workDone = false;
    bool m_running = false;
    bool m_closing = false;
    unsigned m_generation = 0;
    std::function<void()> m_finished;
};
