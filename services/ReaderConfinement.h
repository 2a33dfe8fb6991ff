#pragma once

#include <vector>

#include <linux/filter.h>

namespace app {

// What the kernel lets a child confine itself to before it runs the PDF reader: no new
// privileges; a Landlock domain in which no file or folder may be written, made, removed or
// renamed, no TCP port bound or connected and no signal sent outside it; a seccomp filter that
// refuses sockets, changes to the file system and to other processes with EPERM. Each is applied
// where the kernel offers it; a kernel that offers none leaves the reader as it was, under its
// limits.
class ReaderConfinement {
public:
    // Made before fork: the child must not allocate.
    ReaderConfinement();
    // In the child between fork and exec: only system calls. Whatever the kernel refuses is left.
    void Apply() const;

    // Whether this kernel confines the reader's file system (Landlock) or system calls (seccomp).
    static bool FileSystemConfined();
    static bool SystemCallsConfined();

private:
    std::vector<sock_filter> filter_;
};

}  // namespace app
