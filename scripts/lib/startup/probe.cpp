// Start-up probe: starts a program and reports the milliseconds from just
// before its start until its first top-level window is mapped on the X
// server (as the window manager maps it), and the processor time all its
// threads had used by then; then waits for the program's further windows up
// to the WINDOWS-th and reports when that one was mapped; then ends the
// program.
//
//   startup_probe TIMEOUT_MS WINDOWS PROGRAM [ARG...]
//       prints "WALL_MS CPU_MS LAST_WALL_MS" (the first window: time and
//       processor time; the WINDOWS-th window: time)
//
// Exit status 0 with the figures, 1 when not all windows came within the
// timeout.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Processor time of every thread of `pid` so far, in milliseconds (the
// scheduler's own nanosecond count; a machine under load does not inflate it).
double cpuMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            double runNs = 0;
            if (in >> runNs)
                ns += runNs;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TIMEOUT_MS WINDOWS PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    const long timeoutMs = std::atol(argv[1]);
    const int windows = std::max(1, std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    // Every window mapped as a child of the root: a program's top-level
    // window, or the frame a window manager puts around it.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    int mapped = 0;
    double ms = 0;
    double cpuMs = 0;
    double lastMs = 0;
    const int fd = ConnectionNumber(display);
    while (mapped < windows) {
        const auto now = std::chrono::steady_clock::now();
        const long left =
            timeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
        if (left <= 0)
            break;
        if (XPending(display) == 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            lastMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (mapped == 0) {
                ms = lastMs;
                cpuMs = cpuMilliseconds(child);
            }
            ++mapped;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (mapped < windows) {
        std::fprintf(stderr, "startup_probe: %d of %d windows within %ld ms\n", mapped, windows,
                     timeoutMs);
        return 1;
    }
    std::printf("%.1f %.1f %.1f\n", ms, cpuMs, lastMs);
    return 0;
}
