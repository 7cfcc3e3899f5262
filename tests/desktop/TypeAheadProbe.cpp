// Starts a program and types digits into it the moment its window is mapped and has the input
// focus, as a user does who types on while the window is still appearing. Leaves the program
// running and prints its process id and how long after the mapping the focus came, in ms.
//
// Usage: tarvello_type_ahead_probe [--at-map] DIGITS PROGRAM [ARGUMENT...]
//
// With --at-map it types at the moment of mapping, without waiting for the focus, and prints
// besides whether the window had the focus then: keys typed before the window manager gives the
// window the focus go to the window that has it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0; // a window may be gone by the time it is looked at
}

long pidOf(Display* display, Window w)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data)
            == Success
        && data != nullptr && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr)
        XFree(data);
    return pid;
}

// Whether the input focus is on the window or inside it.
bool hasFocus(Display* display, Window w)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != None && focus != PointerRoot) {
        if (focus == w)
            return true;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool atMap = argc > 1 && std::string(argv[1]) == "--at-map";
    if (atMap) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: tarvello_type_ahead_probe [--at-map] DIGITS PROGRAM "
                     "[ARGUMENT...]\n");
        return 2;
    }
    const std::string digits = argv[1];
    Display* display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "type-ahead probe: no X display with XTEST\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    // Every new top-level window is reported, so that its mapping is seen.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
            XSelectInput(display, e.xcreatewindow.window, StructureNotifyMask);
        } else if (e.type == MapNotify && e.xmap.window == e.xmap.event
                   && pidOf(display, e.xmap.window) == pid) {
            // The keys go where the desktop has put the input focus: the window manager gives
            // it to the new window a moment after mapping it. Typed at the first moment the
            // window has it (the program is then still showing itself).
            const Window mapped = e.xmap.window;
            const auto mappedAt = std::chrono::steady_clock::now();
            const bool focusedAtMap = hasFocus(display, mapped);
            while (!atMap && !hasFocus(display, mapped)
                   && std::chrono::steady_clock::now() < deadline)
                usleep(500);
            const double waited = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - mappedAt)
                                      .count();
            for (char digit : digits) {
                const KeyCode key = XKeysymToKeycode(display, static_cast<KeySym>(digit));
                XTestFakeKeyEvent(display, key, True, CurrentTime);
                XTestFakeKeyEvent(display, key, False, CurrentTime);
            }
            XSync(display, False);
            if (atMap)
                std::printf("%d %s\n", static_cast<int>(pid),
                            focusedAtMap ? "focused" : "not-focused");
            else
                std::printf("%d %.1f\n", static_cast<int>(pid), waited);
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fprintf(stderr, "type-ahead probe: the program's window was not mapped within 30 s\n");
    XCloseDisplay(display);
    return 1;
}
