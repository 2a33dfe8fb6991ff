/*
 * Runs a program under a private X server and lets a test find its windows, read their pixels and
 * send them input. Child starts and reaps a process, and VirtualScreen uses it for two things:
 * Xvfb, kept for the object's lifetime, and a short xdotool run per input step. Check Ready()
 * before anything else, since the other calls need the connection; FindWindow then supplies the
 * window id that Capture and Click take. On destruction the connection closes first, and then the
 * server_ member goes and stops Xvfb.
 */
#include "tests/e2e/walk_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace walk {

namespace {

// The result borrows the strings' storage, so the vector passed in must outlive it and stay
// unchanged. The closing nullptr is the end mark that posix_spawnp needs for both argv and envp.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// The program's windows come and go while the walk looks for them (SDL makes and drops windows
// of its own); Xlib's default handler would end the whole test on the first BadWindow.
int IgnoreXError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

std::string WindowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so up to 4096 bytes are read. A property of another type
    // gives Success with zero items, which leaves the title empty for the WM_NAME fallback below.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Depth-first search that tests a child before its descendants and stops at the first match; the
// window passed in is not compared. A child that fails the test is still searched, and one
// destroyed meanwhile ends its branch with 0.
Window FindTitled(Display* display, Window under, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            WindowTitle(display, children[i]) == title) {
            found = children[i];
        } else {
            found = FindTitled(display, children[i], title);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int passFd) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A child outliving a test that died must not hold CTest's output pipes open.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
    // The pid test matters because kill with -1 would signal every process the user may signal.
    // The exit code test keeps a reaped pid, which the system may reuse, from being signalled.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGTERM);
        if (!Wait(std::chrono::milliseconds(2000))) {
            kill(pid_, SIGKILL);
            Wait(std::chrono::milliseconds(2000));
        }
    }
}

std::optional<int> Child::Wait(std::chrono::milliseconds timeout) {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The status is polled at least once, so a zero timeout still reports a child that has ended.
    // A child ended by SIGTERM (15) gives 128 + 15 = 143, and the stored code answers later calls,
    // since a process can be reaped only once.
    do {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

VirtualScreen::VirtualScreen(int width, int height) {
    // Xvfb picks a free display number and writes it to the pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                    std::vector<std::string>{}, pipeFds[1]);
    // With the parent's write end closed, a server that dies early gives end of file on the read
    // below, so the loop stops at once instead of waiting out the poll.
    close(pipeFds[1]);
    std::string number;
    pollfd waiting{pipeFds[0], POLLIN, 0};
    while (poll(&waiting, 1, 10000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(name_.c_str());
}

VirtualScreen::~VirtualScreen() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long VirtualScreen::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const Window found = FindTitled(display_, DefaultRootWindow(display_), title)) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

platform::Bitmap VirtualScreen::Capture(unsigned long window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    // XGetImage fails for a window that is unmapped or partly off the screen; the error handler
    // lets that come back as null, and the result is an empty bitmap.
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    platform::Bitmap bitmap(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            bitmap.SetPixel(x, y, platform::Color::FromPacked(static_cast<std::uint32_t>(pixel & 0xffffff)));
        }
    }
    XDestroyImage(image);
    return bitmap;
}

bool VirtualScreen::Click(unsigned long window, int x, int y) {
    // --sync holds xdotool until the pointer has moved, so the click that follows lands at the new
    // place; a failed move sends no click.
    return Xdotool({"mousemove", "--sync", "--window", std::to_string(window), std::to_string(x), std::to_string(y)}) &&
           Xdotool({"click", "1"});
}

bool VirtualScreen::Key(unsigned long window, const std::string& keys) {
    // With no window manager the keyboard goes to the window under the pointer, which the walk's
    // clicks leave over the program's window.
    (void)window;
    return Xdotool({"key", keys});
}

bool VirtualScreen::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child tool(command, {"DISPLAY=" + name_});
    // A timeout gives nullopt, which is not equal to 0, so it counts as failure, and the
    // destructor then stops the tool.
    return tool.Started() && tool.Wait(std::chrono::milliseconds(10000)) == 0;
}

}  // namespace walk
