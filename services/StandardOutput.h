#pragma once

#include <cstddef>
#include <iosfwd>
#include <streambuf>

namespace app {

// A stream buffer that writes to a file descriptor (the process's standard output), so that a
// failed write is known with the system's reason. After the first failure it writes nothing
// more and the stream goes bad.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first failed write; 0 while every write has succeeded.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool Flush();
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    int error_ = 0;
    char buffer_[8192];
};

// Before anything opens a file: a standard descriptor (0, 1, 2) that the process was started
// without is taken by /dev/null opened the wrong way round, so that no file opened later
// becomes standard output and its use fails as on a closed descriptor (EBADF). A reader of
// standard output that goes away makes writes fail with EPIPE, and a file size limit makes them
// fail with EFBIG, instead of ending the process halfway through a write.
void PrepareProcess();

// Flushes out and returns the exit code: code when everything was written or the reader went
// away (a broken pipe ends the output quietly, as other command-line tools do); else the failure
// is told on err with its reason and the code is 1 (or code, when that already says a failure).
int FinishOutput(std::ostream& out, std::ostream& err, int code);

}  // namespace app
