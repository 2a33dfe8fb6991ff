/*
 * Splits a script into lines while holding no more of it than one buffer and the line being built.
 * Next turns a lack of memory into a Failure; ReadLine takes bytes from the buffer and calls the
 * virtual ReadSome when it runs dry, so the same splitting serves a file descriptor and a stream.
 * The unread part of the buffer, start_ to end_, carries over from one call to the next.
 */
#include "app/ScriptLines.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Closes the descriptor only when it is owned: a script file's is, the process's standard input is
// left open.
class DescriptorLines final : public ScriptLines {
public:
    DescriptorLines(int fd, bool owned, std::string name) : ScriptLines(std::move(name)), fd_(fd), owned_(owned) {}
    ~DescriptorLines() override {
        if (owned_) ::close(fd_);
    }

protected:
    base::Result<std::size_t> ReadSome(char* data, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, data, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            // A signal that interrupts the read is no error, so the read is tried again.
            if (errno != EINTR) return base::Result<std::size_t>::Failure(std::strerror(errno));
        }
    }

private:
    int fd_;
    bool owned_;
};

class StreamLinesImpl final : public ScriptLines {
public:
    StreamLinesImpl(std::istream& in, std::string name) : ScriptLines(std::move(name)), in_(in) {}

protected:
    // The stream's own failure says no more than that.
    base::Result<std::size_t> ReadSome(char* data, std::size_t size) override {
        in_.read(data, static_cast<std::streamsize>(size));
        // Reaching the end sets eof and fail but not bad; gcount then gives the last bytes, or 0
        // once none are left.
        if (in_.bad()) return base::Result<std::size_t>::Failure("the stream failed");
        return static_cast<std::size_t>(in_.gcount());
    }

private:
    std::istream& in_;
};

}  // namespace

base::Result<std::optional<std::string>> ScriptLines::Next() {
    try {
        return ReadLine();
    } catch (const std::bad_alloc&) {
        return base::Result<std::optional<std::string>>::Failure("cannot read " + name_ + ": " + std::strerror(ENOMEM));
    }
}

base::Result<std::optional<std::string>> ScriptLines::ReadLine() {
    using R = base::Result<std::optional<std::string>>;
    // Allocated on the first read, inside Next's try, so that a lack of memory here becomes a
    // Failure too.
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
    std::string line;
    for (;;) {
        const char* begin = buffer_.get() + start_;
        const void* newline = std::memchr(begin, '\n', end_ - start_);
        const std::size_t take = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : end_ - start_;
        // Checked before appending, the new line not counted: 65536 bytes pass, while 60000 held
        // and 6000 more make 66000 and fail.
        if (line.size() + take > kMaxLineLength) {
            return R::Failure("the line is longer than " + std::to_string(kMaxLineLength) + " bytes");
        }
        line.append(begin, take);
        start_ += take;
        if (newline) {
            ++start_;
            break;
        }
        // A last line without its new line still counts: ab, new line, cd gives ab, then cd, then
        // nullopt. An empty line earlier on leaves the loop above and comes out as an empty
        // string.
        if (atEnd_) {
            if (line.empty()) return std::optional<std::string>();
            break;
        }
        const base::Result<std::size_t> n = ReadSome(buffer_.get(), kBufferSize);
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
    return std::unique_ptr<ScriptLines>(std::make_unique<DescriptorLines>(fd, true, "the script " + path));
}

std::unique_ptr<ScriptLines> StandardInputLines() {
    return std::make_unique<DescriptorLines>(STDIN_FILENO, false, "standard input");
}

std::unique_ptr<ScriptLines> StreamLines(std::istream& in, std::string name) {
    return std::make_unique<StreamLinesImpl>(in, std::move(name));
}

}  // namespace app
