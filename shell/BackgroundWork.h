#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

// Work too long for one turn of the program's loop (the Evidence view's statistics), done apart
// from the windows so that they keep answering and can show that it is under way.
//
// On the desktop each work runs on a thread of its own. Where there are no threads (the page,
// built without them) it runs whole at the loop's next idle turn, which the page takes only once
// the screen showing "working" is on the canvas: the page is still for that long, but never
// blank or stale. Either way, a work's `done` runs on the program's thread, in the session's
// Settle, and never once the work is cancelled.
//
// A work must own what it reads and writes (it may outlive the window that started it); `done`
// is where the window takes the result.
class BackgroundWork {
public:
    enum class Mode : std::uint8_t { Threads, IdleTurns };
    using Ticket = std::uint64_t;

    explicit BackgroundWork(Mode mode = Mode::Threads) : mode_(mode) {}
    ~BackgroundWork();  // waits for every thread still running
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // Called on the worker's thread as each work finishes (the window's loop is woken by it),
    // under a lock: it must return at once and call nothing of this class.
    void SetWake(std::function<void()> wake);

    // Wakes the window's loop from a work's thread, so that what the work has made known so far
    // (its progress) is shown; nothing where no wake is set.
    void Wake();

    Ticket Start(std::function<void()> work, std::function<void()> done);
    // Its done will not run (the work itself, once started, runs to its end).
    void Cancel(Ticket ticket);

    // On the program's thread: runs the done of every finished work. True when one ran.
    bool RunFinished();
    // Work that waits for an idle turn (the page's mode).
    bool IdleWorkWaiting() const { return !idle_.empty(); }
    // Runs every work waiting for an idle turn, to its end; their done run in the next
    // RunFinished.
    void RunIdleWork();
    // Every work run to its end and its done run: what a script or a test looks at next is
    // settled.
    void FinishAll();

private:
    struct Job {
        std::function<void()> work;  // until it runs (idle turns)
        std::function<void()> done;
        std::thread thread;  // the thread it runs on (threads)
        bool cancelled = false;
    };
    void Finished(Ticket ticket);

    Mode mode_;
    Ticket next_ = 1;
    std::map<Ticket, Job> jobs_;  // the program's thread only
    std::deque<Ticket> idle_;     // waiting for an idle turn

    std::mutex mutex_;  // guards what the threads touch: finished_ and wake_
    std::vector<Ticket> finished_;
    std::function<void()> wake_;
};

}  // namespace shell
