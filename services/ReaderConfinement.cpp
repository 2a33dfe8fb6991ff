#include "services/ReaderConfinement.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <linux/audit.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace app {

namespace {

#if defined(__x86_64__)
constexpr std::uint32_t kNativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kNativeArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kNativeArch = 0;  // no filter on other machines
#endif

// The system calls the reader never needs: making sockets and connections, changing the file
// system, reaching into other processes, and the doors around a filter (io_uring, bpf).
const std::vector<long>& RefusedCalls() {
    static const std::vector<long> calls = {
        SYS_socket, SYS_socketpair, SYS_connect, SYS_bind, SYS_listen, SYS_accept4,
        SYS_unlinkat, SYS_renameat2, SYS_linkat, SYS_symlinkat, SYS_mkdirat, SYS_mknodat, SYS_fchmodat,
        SYS_fchmod, SYS_fchownat, SYS_fchown, SYS_truncate, SYS_setxattr, SYS_lsetxattr, SYS_fsetxattr,
        SYS_removexattr, SYS_lremovexattr, SYS_fremovexattr,
        SYS_ptrace, SYS_process_vm_readv, SYS_process_vm_writev, SYS_mount, SYS_umount2, SYS_pivot_root,
        SYS_chroot, SYS_setns, SYS_unshare, SYS_bpf, SYS_perf_event_open, SYS_userfaultfd, SYS_io_uring_setup,
        SYS_keyctl, SYS_add_key, SYS_request_key,
#if defined(__x86_64__)
        SYS_accept, SYS_unlink, SYS_rmdir, SYS_rename, SYS_renameat, SYS_link, SYS_symlink, SYS_mkdir, SYS_mknod,
        SYS_chmod, SYS_chown, SYS_lchown, SYS_creat,
#endif
    };
    return calls;
}

// The Landlock attribute in its newest form; older kernels are given its first fields alone.
struct RulesetAttr {
    std::uint64_t handledAccessFs;
    std::uint64_t handledAccessNet;
    std::uint64_t scoped;
};

constexpr std::uint64_t kNetBindTcp = 1ULL << 0;
constexpr std::uint64_t kNetConnectTcp = 1ULL << 1;
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0;
constexpr std::uint64_t kScopeSignal = 1ULL << 1;
constexpr std::uint64_t kFsTruncate = 1ULL << 14;

int LandlockAbi() {
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

}  // namespace

ReaderConfinement::ReaderConfinement() {
    if (kNativeArch == 0) return;
    const auto statement = [this](std::uint16_t code, std::uint32_t k, std::uint8_t jt = 0, std::uint8_t jf = 0) {
        filter_.push_back(sock_filter{code, jt, jf, k});
    };
    const std::uint32_t refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    // A call of another machine's kind (32-bit x86 on x86-64) has other numbers: refused.
    statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    statement(BPF_JMP | BPF_JEQ | BPF_K, kNativeArch, 1, 0);
    statement(BPF_RET | BPF_K, refuse);
    statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
#if defined(__x86_64__)
    statement(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1);  // the x32 numbers
    statement(BPF_RET | BPF_K, refuse);
#endif
    for (const long call : RefusedCalls()) {
        statement(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1);
        statement(BPF_RET | BPF_K, refuse);
    }
    statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
}

void ReaderConfinement::Apply() const {
    // Without it neither an unprivileged filter nor a Landlock domain may be set; with it a
    // set-user-id program gains nothing.
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);

    if (const int abi = LandlockAbi(); abi > 0) {
        RulesetAttr attr{};
        attr.handledAccessFs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                               LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                               LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                               LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                               LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
        if (abi >= 2) attr.handledAccessFs |= LANDLOCK_ACCESS_FS_REFER;
        if (abi >= 3) attr.handledAccessFs |= kFsTruncate;
        std::size_t size = sizeof attr.handledAccessFs;
        if (abi >= 4) {
            attr.handledAccessNet = kNetBindTcp | kNetConnectTcp;
            size += sizeof attr.handledAccessNet;
        }
        if (abi >= 6) {
            attr.scoped = kScopeAbstractUnixSocket | kScopeSignal;
            size += sizeof attr.scoped;
        }
        // No rule added: what the domain handles is refused everywhere.
        const long ruleset = ::syscall(SYS_landlock_create_ruleset, &attr, size, 0);
        if (ruleset >= 0) {
            ::syscall(SYS_landlock_restrict_self, ruleset, 0);
            ::close(static_cast<int>(ruleset));
        }
    }

    if (!filter_.empty()) {
        const sock_fprog program{static_cast<unsigned short>(filter_.size()), const_cast<sock_filter*>(filter_.data())};
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0);
    }
}

bool ReaderConfinement::FileSystemConfined() { return LandlockAbi() > 0; }

bool ReaderConfinement::SystemCallsConfined() {
    if (kNativeArch == 0) return false;
    // PR_GET_SECCOMP answers on every kernel built with seccomp; filters need it.
    return ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0;
}

}  // namespace app
