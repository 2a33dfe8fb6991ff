#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.h"

namespace app {

// The lines of a headless script, read one at a time so that memory stays bounded whatever the
// input's size, every read checked: a read error, a line too long or a lack of memory is a
// Failure with its reason, never a shorter script.
class ScriptLines {
public:
    // The longest line a script may hold, far longer than any command.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    explicit ScriptLines(std::string name) : name_(std::move(name)) {}
    virtual ~ScriptLines() = default;
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;

    // The next line without its new line, nullopt after the last one.
    base::Result<std::optional<std::string>> Next();

protected:
    // Up to size bytes into data, 0 at the end; a Failure with the system's reason.
    virtual base::Result<std::size_t> ReadSome(char* data, std::size_t size) = 0;

private:
    base::Result<std::optional<std::string>> ReadLine();

    std::string name_;  // "the script FILE", "standard input"
    std::unique_ptr<char[]> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// The script in a file: "cannot read the script FILE: REASON" when it cannot be opened.
base::Result<std::unique_ptr<ScriptLines>> OpenScriptFile(const std::string& path);
// The process's standard input, read through its file descriptor.
std::unique_ptr<ScriptLines> StandardInputLines();
// A stream that is read whole, not interactively (a test's); a stream that goes bad is a read error.
std::unique_ptr<ScriptLines> StreamLines(std::istream& in, std::string name = "standard input");

}  // namespace app
