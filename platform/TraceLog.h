#pragma once

#include <string>
#include <vector>

#include "platform/DrawCommand.h"

namespace platform {

// Keeps every recorded primitive; what tests assert on and what the headless trace prints.
class TraceLog : public DrawRecorder {
public:
    void Record(const DrawCommand& command) override { commands_.push_back(command); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.reserve(commands_.size());
        for (const DrawCommand& c : commands_) lines.push_back(FormatTrace(c));
        return lines;
    }
    void Clear() { commands_.clear(); }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace platform
