#pragma once

#include <functional>
#include <utility>

#include "platform/Desktop.h"
#include "platform/DesktopImpl.h"

namespace platform {

// Queues a message that runs during the desktop's RunUntilIdle, for tests of the queue.
struct DesktopTesting {
    static void Post(Desktop& desktop, std::function<void()> message) {
        desktop.impl_->queue.push_back(std::move(message));
    }
};

}  // namespace platform
