/*
 * Splits an input of unknown length into lines through one fixed buffer. Next wraps ReadLine,
 * which searches the unread bytes between start_ and end_ for a new line, gathers the pieces in a
 * string and refills the buffer when it runs dry. The position outlives the call, so bytes read
 * past one line serve the next.
 */
#include "script/ScriptLines.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>

namespace app {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

ScriptLines::ScriptLines(std::unique_ptr<Input> input, std::string name)
    : input_(std::move(input)), name_(std::move(name)) {}

base::Result<std::optional<std::string>> ScriptLines::Next() {
    try {
        return ReadLine();
    } catch (const std::bad_alloc&) {
        return base::Result<std::optional<std::string>>::Failure("cannot read " + name_ + ": " + std::strerror(ENOMEM));
    }
}

base::Result<std::optional<std::string>> ScriptLines::ReadLine() {
    using R = base::Result<std::optional<std::string>>;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    std::string line;
    for (;;) {
        const char* begin = buffer_.get() + start_;
        const void* newline = std::memchr(begin, '\n', end_ - start_);
        const std::size_t take = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : end_ - start_;
        // Checked before the append, so the string stays within the limit: with 65000 bytes held
        // and 1000 more found, 66000 is over 65536 and fails. Exactly 65536 passes.
        if (line.size() + take > kMaxLineLength) {
            return R::Failure("the line is longer than " + std::to_string(kMaxLineLength) + " bytes");
        }
        line.append(begin, take);
        start_ += take;
        if (newline) {
            ++start_;
            break;
        }
        if (atEnd_) {
            // Nullopt needs the end of the input with nothing gathered: a blank line leaves the
            // loop at its new line as an empty string, and a last line without one is still
            // delivered.
            if (line.empty()) return std::optional<std::string>();
            break;
        }
        const base::Result<std::size_t> n = input_->Read(buffer_.get(), kBufferSize);
        if (!n) return R::Failure("cannot read " + name_ + ": " + n.Error());
        start_ = 0;
        end_ = *n;
        atEnd_ = *n == 0;
    }
    return std::optional<std::string>(std::move(line));
}

base::Result<std::unique_ptr<ScriptLines>> OpenScriptFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return base::Result<std::unique_ptr<ScriptLines>>::Failure("cannot read the script " + path + ": " +
                                                                   std::strerror(errno));
    }
    return std::make_unique<ScriptLines>(std::make_unique<FileInput>(fd), "the script " + path);
}

}  // namespace app
