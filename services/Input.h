#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "base/Result.h"

namespace app {

// What a command reads from (an import file, a script), every read checked: a file descriptor,
// or a stream handed in by a caller (the tests).
class Input {
public:
    virtual ~Input() = default;
    // Up to size bytes, 0 at the end, or why the input cannot be read (the system's reason).
    virtual base::Result<std::size_t> Read(char* data, std::size_t size) = 0;
};

// A file descriptor, closed at the end unless it is standard input.
class FileInput final : public Input {
public:
    explicit FileInput(int fd) : fd_(fd) {}
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    base::Result<std::size_t> Read(char* data, std::size_t size) override;

private:
    int fd_;
};

// A stream read whole, not interactively; a stream that goes bad is a read error.
class StreamInput final : public Input {
public:
    explicit StreamInput(std::istream& in) : in_(in) {}
    base::Result<std::size_t> Read(char* data, std::size_t size) override;

private:
    std::istream& in_;
};

// The program's standard input: its descriptor when in is std::cin, whose reads report their
// errors; else the stream a caller handed in.
std::unique_ptr<Input> StandardInput(std::istream& in);

}  // namespace app
