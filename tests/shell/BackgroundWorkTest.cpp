/*
 * Checks a queue of background works in its two modes, threads of their own or idle turns on the
 * caller's thread. A work is started with two functions: the first does the job, the second (its
 * done) runs later, on the thread that calls RunFinished or FinishAll. A promise holds a threaded
 * work back where a test must look at it while it runs.
 */
#include "shell/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace shell {
namespace {

using Mode = BackgroundWork::Mode;

// A work that waits until the test lets it finish: no timing decides what the test sees.
struct Gate {
    std::promise<void> open;
    // Built from open, so it has to stay declared after it: members are initialized in the order
    // of declaration.
    std::shared_future<void> opened = open.get_future().share();
};

TEST(BackgroundWorkTest, AThreadsWorkIsTakenOnlyOnTheProgramsThreadOnceItHasFinished) {
    BackgroundWork work(Mode::Threads);
    Gate gate;
    std::atomic<int> wakes = 0;
    work.SetWake([&wakes] { ++wakes; });
    auto result = std::make_shared<std::thread::id>();
    std::thread::id takenOn;
    int taken = 0;
    work.Start(
        [result, opened = gate.opened] {
            opened.wait();
            *result = std::this_thread::get_id();
        },
        [&] {
            ++taken;
            takenOn = std::this_thread::get_id();
        });

    // Still running: nothing to take.
    EXPECT_FALSE(work.RunFinished());
    EXPECT_EQ(taken, 0);

    gate.open.set_value();
    work.FinishAll();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(takenOn, std::this_thread::get_id());
    EXPECT_NE(*result, std::this_thread::get_id());  // it ran on a thread of its own
    // The wake may come from the work's thread, hence the atomic count; one finished work gives
    // one wake.
    EXPECT_EQ(wakes, 1);
    EXPECT_FALSE(work.RunFinished());  // taken once only
}

TEST(BackgroundWorkTest, ACancelledWorkRunsToItsEndButItsDoneNever) {
    for (const Mode mode : {Mode::Threads, Mode::IdleTurns}) {
        BackgroundWork work(mode);
        auto ran = std::make_shared<std::atomic<bool>>(false);
        bool taken = false;
        const BackgroundWork::Ticket ticket = work.Start([ran] { *ran = true; }, [&taken] { taken = true; });
        // On a thread the job may already be over here. Its done still waits for FinishAll, so
        // cancelling is in time either way.
        work.Cancel(ticket);
        work.FinishAll();
        EXPECT_TRUE(*ran) << static_cast<int>(mode);
        EXPECT_FALSE(taken) << static_cast<int>(mode);
    }
}

TEST(BackgroundWorkTest, IdleTurnsRunTheWorkOnlyWhenAsked) {
    BackgroundWork work(Mode::IdleTurns);
    std::vector<int> order;
    work.Start([&order] { order.push_back(1); }, [&order] { order.push_back(2); });
    work.Start([&order] { order.push_back(3); }, [&order] { order.push_back(4); });
    EXPECT_TRUE(work.IdleWorkWaiting());
    // Taking finished works does not run a waiting one: the jobs need RunIdleWork first.
    EXPECT_FALSE(work.RunFinished());
    EXPECT_TRUE(order.empty());

    work.RunIdleWork();  // the page's idle turn: both works, in order, on this thread
    EXPECT_FALSE(work.IdleWorkWaiting());
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(work.RunFinished());  // then the session's Settle takes them
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST(BackgroundWorkTest, FinishAllAlsoFinishesWorkThatADoneStarts) {
    for (const Mode mode : {Mode::Threads, Mode::IdleTurns}) {
        BackgroundWork work(mode);
        int done = 0;
        work.Start([] {},
                   [&] {
                       ++done;
                       work.Start([] {}, [&done] { ++done; });
                   });
        // The first done queues a second work while FinishAll is busy, so one pass over the queue
        // would leave the count at 1.
        work.FinishAll();
        EXPECT_EQ(done, 2) << static_cast<int>(mode);
        EXPECT_FALSE(work.IdleWorkWaiting());
    }
}

TEST(BackgroundWorkTest, AWorkStillRunningAtTheEndIsWaitedFor) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Gate gate;
    std::thread opener;
    {
        BackgroundWork work(Mode::Threads);
        work.Start(
            [finished, opened = gate.opened] {
                opened.wait();
                *finished = true;
            },
            [] {});
        // Opened from another thread because this one goes on to the destructor, which blocks
        // until the work has ended.
        opener = std::thread([&gate] { gate.open.set_value(); });
    }  // the destructor joins the work's thread
    EXPECT_TRUE(*finished);
    opener.join();
}

}  // namespace
}  // namespace shell
