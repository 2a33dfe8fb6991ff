/* Runs PROGRAM ARGS... as a child of this small process and writes the child's peak resident
 * memory, in kilobytes, to the file OUT. A child that the benchmark itself spawned would report
 * the benchmark's own peak with it: the kernel keeps the largest of the address spaces a process
 * has had, and a spawned child starts in its parent's. Here that is this process's, which is
 * small. The exit code is the program's. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s OUT PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) return 126;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) return 126;
    FILE* out = fopen(argv[1], "w");
    if (out == NULL) return 126;
    fprintf(out, "%ld\n", usage.ru_maxrss);
    if (fclose(out) != 0) return 126;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
