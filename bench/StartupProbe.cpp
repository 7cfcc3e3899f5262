// The X client of the start-up benchmark (bench/startup). It starts a program, watches the X
// server for the program's window and measures, for each run:
//  - the time from starting the process to its window being mapped, and to the window's first
//    drawing (the first DAMAGE report on it once it is mapped);
//  - the process's RSS and PSS one second after that first drawing (/proc/PID/smaps_rollup);
//  - for each of a few digits typed into the focused field (XTest), the time from the key
//    press to the window's next drawing;
// then closes the window as a window manager's close box does (WM_DELETE_WINDOW).
//
// Usage: tarvello_startup_probe [--runs N] [--warmup N] [--keys N] PROGRAM FLOOR-PROGRAM
// (defaults 15, 2 and 5; at least 2 keys). Each program is a shell command line, such as
// "env QT_IM_MODULE=none build/default/qt/tarvello". The two programs take turns, warm-up
// runs first (not counted); it prints one line per run, a table of medians and spreads, the
// ratios to the floor and, last, one line with the three figures that have targets.
//
// A text field's blinking cursor draws too. Each key is pressed just after a blink has been
// drawn, so the next blink is half a blink period away: the first drawing after the press is
// the press's own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    double mappedMs = 0;
    double paintedMs = 0;
    double rssMib = 0;
    double pssMib = 0;
    std::vector<double> keyMs; // NaN for a key that brought no drawing
    int exitStatus = -1;       // the program's exit code, or -1 if it had to be killed
};

// Windows come and go while the probe looks at them: a request on one that is already gone
// fails harmlessly.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Rss and Pss of a process in MiB, from its smaps_rollup.
std::pair<double, double> memoryOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    double rss = 0;
    double pss = 0;
    std::string key;
    double kib = 0;
    std::string unit;
    while (in >> key) {
        if (key == "Rss:" || key == "Pss:") {
            in >> kib >> unit;
            (key == "Rss:" ? rss : pss) = kib / 1024.0;
        }
        in.ignore(1 << 16, '\n');
    }
    return {rss, pss};
}

class Probe {
public:
    Probe()
    {
        m_display = XOpenDisplay(nullptr);
        if (m_display == nullptr)
            fail("cannot open the X display (is DISPLAY set?)");
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            fail("the X server has no DAMAGE extension");
        int testEvent = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(m_display, &testEvent, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        XSetErrorHandler(ignoreXErrors);
        m_root = DefaultRootWindow(m_display);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_protocolsAtom = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_deleteAtom = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        // Every new top-level window is reported, so that it is watched before it is drawn.
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }

    ~Probe() { XCloseDisplay(m_display); }

    std::optional<Run> measure(const char* program, int keys)
    {
        discardEvents();
        m_watched.clear();
        m_target = None;
        Run run;

        // A shell command line, so that it may set variables for the program.
        const std::string command = std::string("exec ") + program;
        std::fflush(nullptr); // the child must not write out the parent's buffered output
        const Clock::time_point start = Clock::now();
        m_pid = fork();
        if (m_pid < 0)
            fail("fork failed");
        if (m_pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }

        // Mapped, then drawn.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        bool painted = false;
        while (!painted) {
            XEvent event;
            if (!nextEvent(event, deadline)) {
                std::fprintf(stderr, "%s: no window was drawn within 20 s\n", program);
                stop();
                return std::nullopt;
            }
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                const Window w = event.xcreatewindow.window;
                XSelectInput(m_display, w, StructureNotifyMask);
                m_watched[w] = XDamageCreate(m_display, w, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && m_target == None
                       && event.xmap.window == event.xmap.event
                       && m_watched.count(event.xmap.window) && pidOf(event.xmap.window) == m_pid) {
                m_target = event.xmap.window;
                run.mappedMs = millisecondsSince(start);
            } else if (isDamageOf(event, m_target)) {
                run.paintedMs = millisecondsSince(start);
                painted = true;
            }
        }

        waitFor(std::chrono::seconds(1));
        std::tie(run.rssMib, run.pssMib) = memoryOf(m_pid);

        const Damage damage = m_watched[m_target];
        for (int i = 0; i < keys; ++i) {
            // Wait for a blink (if the cursor blinks), then press at once.
            clearDamage(damage);
            waitForDamage(std::chrono::milliseconds(1200));
            clearDamage(damage);
            const KeyCode key = XKeysymToKeycode(m_display, static_cast<KeySym>(XK_1 + (i % 9)));
            const Clock::time_point pressed = Clock::now();
            XTestFakeKeyEvent(m_display, key, True, CurrentTime);
            XFlush(m_display);
            if (waitForDamage(std::chrono::seconds(2))) {
                run.keyMs.push_back(millisecondsSince(pressed));
            } else {
                run.keyMs.push_back(NAN);
                std::fprintf(stderr, "%s: no drawing within 2 s of a key press\n", program);
            }
            XTestFakeKeyEvent(m_display, key, False, CurrentTime);
            XFlush(m_display);
        }

        run.exitStatus = stop();
        return run;
    }

private:
    [[noreturn]] static void fail(const char* message)
    {
        std::fprintf(stderr, "startup probe: %s\n", message);
        std::exit(2);
    }

    long pidOf(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_display, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data)
                == Success
            && data != nullptr && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        if (data != nullptr)
            XFree(data);
        return pid;
    }

    bool isDamageOf(const XEvent& event, Window w) const
    {
        return w != None && event.type == m_damageEvent + XDamageNotify
            && reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == w;
    }

    // The next event, or false once the deadline has passed.
    bool nextEvent(XEvent& event, Clock::time_point deadline)
    {
        while (XPending(m_display) == 0) {
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                      .count();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left, 100)));
        }
        XNextEvent(m_display, &event);
        return true;
    }

    void discardEvents()
    {
        XSync(m_display, False);
        XEvent event;
        while (XPending(m_display) > 0)
            XNextEvent(m_display, &event);
    }

    void waitFor(Clock::duration span)
    {
        const Clock::time_point deadline = Clock::now() + span;
        XEvent event;
        while (nextEvent(event, deadline)) {}
    }

    // Empties the damage so that the next drawing is reported, and drops what was reported.
    void clearDamage(Damage damage)
    {
        XDamageSubtract(m_display, damage, None, None);
        discardEvents();
    }

    bool waitForDamage(Clock::duration span)
    {
        const Clock::time_point deadline = Clock::now() + span;
        XEvent event;
        while (nextEvent(event, deadline)) {
            if (isDamageOf(event, m_target))
                return true;
        }
        return false;
    }

    // Asks the window to close, as a close box does; a program that has not ended within
    // 5 s is killed. Returns its exit code, or -1.
    int stop()
    {
        if (m_target != None) {
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = m_target;
            message.xclient.message_type = m_protocolsAtom;
            message.xclient.format = 32;
            message.xclient.data.l[0] = static_cast<long>(m_deleteAtom);
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, m_target, False, NoEventMask, &message);
            XFlush(m_display);
        }
        int status = 0;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                return -1;
            }
            waitFor(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Display* m_display = nullptr;
    Window m_root = None;
    int m_damageEvent = 0;
    Atom m_pidAtom = None;
    Atom m_protocolsAtom = None;
    Atom m_deleteAtom = None;
    pid_t m_pid = 0;
    Window m_target = None;
    std::map<Window, Damage> m_watched;
};

struct Spread {
    double median, q1, q3, min, max;
};

double quantile(const std::vector<double>& sorted, double q)
{
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// The spread of the values that are numbers.
Spread spreadOf(std::vector<double> values)
{
    std::erase_if(values, [](double v) { return std::isnan(v); });
    std::sort(values.begin(), values.end());
    if (values.empty())
        return {NAN, NAN, NAN, NAN, NAN};
    return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75), values.front(),
            values.back()};
}

template <typename Field>
std::vector<double> collect(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& r : runs)
        field(r, values);
    return values;
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: tarvello_startup_probe [--runs N] [--warmup N] [--keys N] PROGRAM FLOOR-PROGRAM\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    int warmup = 2;
    int keys = 5;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int* option = arg == "--runs" ? &runs
            : arg == "--warmup"       ? &warmup
            : arg == "--keys"         ? &keys
                                      : nullptr;
        if (option != nullptr) {
            if (++i == argc)
                return usage();
            *option = std::atoi(argv[i]);
        } else {
            programs.push_back(argv[i]);
        }
    }
    if (programs.size() != 2 || runs < 1 || warmup < 0 || keys < 2)
        return usage();
    const char* names[2] = {"program", "floor"};

    Probe probe;
    std::vector<Run> results[2];
    std::printf("%-4s %-8s %9s %11s %8s %8s  %s\n", "run", "", "mapped ms", "painted ms", "RSS MiB",
                "PSS MiB", "key to drawing, ms");
    for (int round = -warmup; round < runs; ++round) {
        for (int p = 0; p < 2; ++p) {
            std::optional<Run> run = probe.measure(programs[static_cast<std::size_t>(p)], keys);
            if (!run)
                return 1;
            std::string keyText;
            for (double k : run->keyMs) {
                char text[16];
                std::snprintf(text, sizeof text, " %.2f", k);
                keyText += text;
            }
            std::printf("%-4s %-8s %9.1f %11.1f %8.1f %8.1f %s%s\n",
                        round < 0 ? "warm" : std::to_string(round + 1).c_str(), names[p],
                        run->mappedMs, run->paintedMs, run->rssMib, run->pssMib, keyText.c_str(),
                        run->exitStatus == 0 ? "" : "  (did not exit with 0)");
            std::fflush(stdout);
            if (round >= 0)
                results[p].push_back(*run);
        }
    }

    struct Row {
        const char* name;
        Spread s[2];
    };
    auto row = [&](const char* name, auto field) {
        return Row{name,
                   {spreadOf(collect(results[0], field)), spreadOf(collect(results[1], field))}};
    };
    const Row rows[] = {
        row("mapped, ms", [](const Run& r, auto& v) { v.push_back(r.mappedMs); }),
        row("first paint, ms", [](const Run& r, auto& v) { v.push_back(r.paintedMs); }),
        row("RSS, MiB", [](const Run& r, auto& v) { v.push_back(r.rssMib); }),
        row("PSS, MiB", [](const Run& r, auto& v) { v.push_back(r.pssMib); }),
        // The first key of a process's life pays for what the toolkit sets up on first use.
        row("first key, ms", [](const Run& r, auto& v) { v.push_back(r.keyMs.front()); }),
        row("later keys, ms",
            [](const Run& r, auto& v) { v.insert(v.end(), r.keyMs.begin() + 1, r.keyMs.end()); }),
    };

    std::printf(
        "\n%d runs each (after %d warm-up), %d keys per run; median (interquartile; min-max)\n",
        runs, warmup, keys);
    std::printf("%-19s %-34s %-34s %s\n", "", names[0], names[1], "ratio");
    for (const Row& r : rows) {
        char cell[2][64];
        for (int p = 0; p < 2; ++p)
            std::snprintf(cell[p], sizeof cell[p], "%.1f (%.1f-%.1f; %.1f-%.1f)", r.s[p].median,
                          r.s[p].q1, r.s[p].q3, r.s[p].min, r.s[p].max);
        std::printf("%-19s %-34s %-34s %.2f\n", r.name, cell[0], cell[1],
                    r.s[0].median / r.s[1].median);
    }

    const double paintRatio = rows[1].s[0].median / rows[1].s[1].median;
    const double pssRatio = rows[3].s[0].median / rows[3].s[1].median;
    const double firstKeyMs = rows[4].s[0].median;
    const double laterKeysMs = rows[5].s[0].median;
    const bool met = paintRatio <= 1.2 && pssRatio <= 1.15 && firstKeyMs < 4.0 && laterKeysMs < 4.0;
    std::printf(
        "\nstartup: first paint %.2f x floor (target <= 1.2), PSS %.2f x floor (target <= 1.15), "
        "key to repaint %.1f ms first, %.1f ms later (target < 4): %s\n",
        paintRatio, pssRatio, firstKeyMs, laterKeysMs, met ? "all met" : "NOT all met");
    return 0;
}
