/*
 * Reads bytes from a descriptor or a C++ stream behind one interface, turning a failed read into a
 * reason.
 */
#include "services/Input.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include <unistd.h>

namespace app {

FileInput::~FileInput() {
    if (fd_ > STDIN_FILENO) ::close(fd_);
}

base::Result<std::size_t> FileInput::Read(char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, data, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        // A signal that interrupts the read before any byte came is no error: the read is tried
        // again.
        if (errno != EINTR) return base::Result<std::size_t>::Failure(std::strerror(errno));
    }
}

base::Result<std::size_t> StreamInput::Read(char* data, std::size_t size) {
    in_.read(data, static_cast<std::streamsize>(size));
    // A short last read sets failbit and eofbit but not badbit, so its bytes still count.
    if (in_.bad()) return base::Result<std::size_t>::Failure("the stream failed");
    return static_cast<std::size_t>(in_.gcount());
}

std::unique_ptr<Input> StandardInput(std::istream& in) {
    if (&in != &std::cin) return std::make_unique<StreamInput>(in);
    return std::make_unique<FileInput>(STDIN_FILENO);
}

}  // namespace app
