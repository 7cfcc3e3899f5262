// Counts the X bell: prints "ready" once it listens, then "bell" for each XKB BellNotify event
// of the display, flushed at once, until it is ended by a signal. Wine rings the X bell for
// MessageBeep, so the Windows program's beeps can be counted from outside.
//
// Usage: tarvello_bell_counter (on $DISPLAY)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bell counter: cannot open the X display\n");
        return 2;
    }
    int xkbEvent = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, nullptr, &xkbEvent, &error, &major, &minor)) {
        std::fprintf(stderr, "bell counter: the X server has no XKB extension\n");
        return 2;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == xkbEvent
            && reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) {
            std::printf("bell\n");
            std::fflush(stdout);
        }
    }
}
