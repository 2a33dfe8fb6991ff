/*
 * Collects a stream's characters in a fixed array and writes them to a descriptor, remembering the
 * first error. Characters arrive through xsputn and overflow; these, sync and the destructor empty
 * the array through Flush, which hands the bytes to WriteAll. FinishOutput flushes a last time and
 * turns what went wrong into a message and an exit code.
 */
#include "services/StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "base/Files.h"

namespace app {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

DescriptorOutput::~DescriptorOutput() {
    Flush();
}

bool DescriptorOutput::WriteAll(const char* data, std::size_t size) {
    if (error_ != 0) return false;
    const base::FileStatus written = base::WriteAll(fd_, {reinterpret_cast<const std::uint8_t*>(data), size});
    if (!written) error_ = written.Error().error;
    return written.Ok();
}

bool DescriptorOutput::Flush() {
    // The count must be taken first, as setp moves pptr back to the start. The bytes stay in
    // buffer_ for the write below, but a failed write drops them.
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    return WriteAll(buffer_, pending);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    // A call with eof only asks for the flush; not_eof turns it into a value that does not read as
    // a failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize size) {
    // With 100 places free, 100 characters are copied; 101 go out directly, after the buffered
    // ones so that the order holds.
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), data, static_cast<std::size_t>(size));
        pbump(static_cast<int>(size));
        return size;
    }
    if (!Flush() || !WriteAll(data, static_cast<std::size_t>(size))) return 0;
    return size;
}

int DescriptorOutput::sync() {
    return Flush() ? 0 : -1;
}

void PrepareProcess() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the missing one, as those below it are open.
        const int taken = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY));
        if (taken >= 0 && taken != fd) {
            ::dup2(taken, fd);
            ::close(taken);
        }
    }
    // A handler that does nothing, not SIG_IGN, which every program started from here (the PDF
    // reader) would inherit: a handler is reset when a program is executed.
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    quiet.sa_flags = SA_RESTART;
    sigemptyset(&quiet.sa_mask);
    ::sigaction(SIGPIPE, &quiet, nullptr);
    ::sigaction(SIGXFSZ, &quiet, nullptr);
}

int FinishOutput(std::ostream& out, std::ostream& err, int code) {
    out.flush();
    if (out) return code;
    // A stream over another kind of buffer has no errno to give, so the message then ends without
    // a reason.
    const auto* descriptor = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
    const int error = descriptor != nullptr ? descriptor->Error() : 0;
    if (error == EPIPE) return code;
    err << "sortilex: cannot write to standard output" << (error != 0 ? ": " + base::Reason(error) : "")
        << '\n';
    return code == 0 ? 1 : code;
}

}  // namespace app
