#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "services/Input.h"
#include "base/Result.h"

namespace app {

// The lines of a headless script, read one at a time so that memory stays bounded whatever the
// input's size, every read checked: a read error, a line too long or a lack of memory is a
// Failure with its reason, never a shorter script.
class ScriptLines {
public:
    // The longest line a script may hold, far longer than any command.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    // name says what is read in messages: "the script FILE", "standard input".
    ScriptLines(std::unique_ptr<Input> input, std::string name);

    // The next line without its new line, nullopt after the last one.
    base::Result<std::optional<std::string>> Next();

private:
    base::Result<std::optional<std::string>> ReadLine();

    std::unique_ptr<Input> input_;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// The script in a file: "cannot read the script FILE: REASON" when it cannot be opened.
base::Result<std::unique_ptr<ScriptLines>> OpenScriptFile(const std::string& path);

}  // namespace app
