#include "shell/BackgroundWork.h"

#include <system_error>

namespace shell {

BackgroundWork::~BackgroundWork() {
    for (auto& [ticket, job] : jobs_) {
        if (job.thread.joinable()) job.thread.join();
    }
}

void BackgroundWork::SetWake(std::function<void()> wake) {
    const std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(wake);
}

void BackgroundWork::Wake() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (wake_) wake_();
}

BackgroundWork::Ticket BackgroundWork::Start(std::function<void()> work, std::function<void()> done) {
    const Ticket ticket = next_++;
    Job& job = jobs_[ticket];
    job.done = std::move(done);
    if (mode_ == Mode::Threads) {
        try {
            job.thread = std::thread([this, ticket, work] {
                work();
                Finished(ticket);
            });
            return ticket;
        } catch (const std::system_error&) {
            // No thread to be had: the work waits for an idle turn instead, as in the page.
        }
    }
    job.work = std::move(work);
    idle_.push_back(ticket);
    return ticket;
}

void BackgroundWork::Cancel(Ticket ticket) {
    if (const auto job = jobs_.find(ticket); job != jobs_.end()) job->second.cancelled = true;
}

void BackgroundWork::Finished(Ticket ticket) {
    // The wake is called under the lock, so that once SetWake has replaced it the old one (and
    // the display it wakes) is never called again.
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(ticket);
    if (wake_) wake_();
}

bool BackgroundWork::RunFinished() {
    std::vector<Ticket> finished;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
    }
    bool ran = false;
    for (const Ticket ticket : finished) {
        auto node = jobs_.extract(ticket);
        if (node.empty()) continue;
        Job& job = node.mapped();
        if (job.thread.joinable()) job.thread.join();
        if (!job.cancelled) {
            job.done();
            ran = true;
        }
    }
    return ran;
}

void BackgroundWork::RunIdleWork() {
    while (!idle_.empty()) {
        const Ticket ticket = idle_.front();
        idle_.pop_front();
        const auto job = jobs_.find(ticket);
        if (job == jobs_.end()) continue;
        // Moved out first: the work may start another.
        const std::function<void()> work = std::move(job->second.work);
        work();
        Finished(ticket);
    }
}

void BackgroundWork::FinishAll() {
    // A done may start more work: until none is left.
    while (!jobs_.empty()) {
        RunIdleWork();
        for (auto& [ticket, job] : jobs_) {
            if (job.thread.joinable()) job.thread.join();  // it has called Finished by then
        }
        RunFinished();
    }
}

}  // namespace shell
