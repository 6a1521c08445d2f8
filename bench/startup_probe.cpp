// Measures from outside how long two programs take from their start to
// their first complete picture on the current X display, taking turns.
//
//   startup_probe [-v] RUNS BASE_TITLE BASE_PROGRAM TITLE PROGRAM
//
// For each run: start the program, wait for its top-level window (found by
// its title) to be mapped, then read the window's pixels back every
// millisecond until they have not changed for a while. The start-up time is
// the moment the window first showed those final pixels. The program's
// final window must show a picture: a white area crossed by a black axis.
// Prints every run, the medians and their ratio; needs no toolkit itself.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "median.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSettleMs = 700;     // unchanged this long: the final picture
constexpr int kTimeoutMs = 20000;  // a run that takes longer fails
constexpr int kWarmUpRuns = 2;     // per program, not counted
bool g_verbose = false;            // -v: print every change of the window

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct Program {
    std::string title;
    std::string path;
    bool showsPicture;
};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

bool ReadWindow(Display* d, Window w, Image* out)
{
    XWindowAttributes attr;
    if (!XGetWindowAttributes(d, w, &attr) || attr.map_state != IsViewable || attr.width <= 0 || attr.height <= 0)
        return false;
    XImage* img = XGetImage(d, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    if (!img)
        return false;
    out->width = attr.width;
    out->height = attr.height;
    out->pixels.resize(static_cast<size_t>(attr.width) * attr.height);
    for (int y = 0; y < attr.height; ++y)
        for (int x = 0; x < attr.width; ++x)
            out->pixels[static_cast<size_t>(y) * attr.width + x] =
                static_cast<std::uint32_t>(XGetPixel(img, x, y) & 0xffffff);
    XDestroyImage(img);
    return true;
}

bool SameImage(const Image& a, const Image& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// A white area (most of the window) crossed by a row of black pixels.
bool ShowsPicture(const Image& img)
{
    const long white = std::count(img.pixels.begin(), img.pixels.end(), 0xffffffu);
    if (white * 2 < static_cast<long>(img.pixels.size()))
        return false;
    for (int y = 0; y < img.height; ++y) {
        const auto row = img.pixels.begin() + static_cast<long>(y) * img.width;
        if (std::count(row, row + img.width, 0u) * 10 >= img.width * 9L)
            return true;
    }
    return false;
}

std::string TitleOf(Display* d, Window w)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// Waits up to the deadline for the next X event; false on timeout.
bool NextEvent(Display* d, XEvent* ev, Clock::time_point t0, double deadlineMs)
{
    while (!XPending(d)) {
        const double left = deadlineMs - MsSince(t0);
        if (left <= 0)
            return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        timeval tv{0, static_cast<suseconds_t>(std::min(left, 50.0) * 1000)};
        select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
    }
    XNextEvent(d, ev);
    return true;
}

// One start of the program; returns milliseconds to its final picture, or
// a negative value on failure.
double MeasureOnce(Display* d, const Program& p)
{
    const Window root = DefaultRootWindow(d);
    XSync(d, False);
    while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
    }

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    double result = -1.0;
    Window window = 0;
    XEvent ev;
    while (!window && NextEvent(d, &ev, t0, kTimeoutMs)) {
        if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect &&
            TitleOf(d, ev.xmap.window) == p.title)
            window = ev.xmap.window;
    }

    if (window) {
        Image last, current;
        double changedAt = -1.0;
        while (MsSince(t0) < kTimeoutMs) {
            if (ReadWindow(d, window, &current)) {
                const double now = MsSince(t0);
                if (changedAt < 0 || !SameImage(current, last)) {
                    std::swap(last, current);
                    changedAt = now;
                    if (g_verbose)
                        std::fprintf(stderr, "  %s %7.1f ms: %dx%d, white %ld, black %ld\n", p.title.c_str(), now,
                                     last.width, last.height,
                                     static_cast<long>(std::count(last.pixels.begin(), last.pixels.end(), 0xffffffu)),
                                     static_cast<long>(std::count(last.pixels.begin(), last.pixels.end(), 0u)));
                } else if (now - changedAt >= kSettleMs) {
                    break;
                }
            }
            usleep(1000);
        }
        if (changedAt >= 0 && MsSince(t0) < kTimeoutMs) {
            if (!p.showsPicture || ShowsPicture(last))
                result = changedAt;
            else
                std::fprintf(stderr, "%s: the final window shows no picture\n", p.title.c_str());
        }
    } else {
        std::fprintf(stderr, "%s: no window appeared\n", p.title.c_str());
    }

    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    XSync(d, False);
    usleep(100 * 1000);  // let the server forget the window before the next start
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "-v") == 0) {
        g_verbose = true;
        ++argv;
        --argc;
    }
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s [-v] RUNS BASE_TITLE BASE_PROGRAM TITLE PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const Program base{argv[2], argv[3], false};
    const Program program{argv[4], argv[5], true};
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);

    for (int i = 0; i < kWarmUpRuns; ++i) {
        MeasureOnce(d, base);
        MeasureOnce(d, program);
    }

    std::vector<double> baseMs, programMs, ratios;
    for (int i = 0; i < runs; ++i) {
        // Taking turns spreads any drift of the machine over both.
        const double b = MeasureOnce(d, base);
        const double a = MeasureOnce(d, program);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        baseMs.push_back(b);
        programMs.push_back(a);
        ratios.push_back(a / b);
        std::printf("run %2d: %-14s %7.1f ms   %-14s %7.1f ms   ratio %.3f\n", i + 1, base.title.c_str(), b,
                    program.title.c_str(), a, a / b);
        std::fflush(stdout);
    }
    const double mb = Median(baseMs), ma = Median(programMs);
    std::printf("\nmedian over %d runs: %s %.1f ms, %s %.1f ms\n", runs, base.title.c_str(), mb,
                program.title.c_str(), ma);
    std::printf("ratio of the medians %.3f, median of the ratios of each turn %.3f (limit 1.20: %s)\n", ma / mb,
                Median(ratios), Median(ratios) <= 1.2 ? "kept" : "MISSED");
    XCloseDisplay(d);
    return 0;
}
