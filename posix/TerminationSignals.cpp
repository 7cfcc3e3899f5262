#include "posix/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace tarvello {

namespace {

int g_writeEnd = -1;

extern "C" void noteSignal(int)
{
    // Only async-signal-safe calls here; a full pipe already says what a byte would.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

int watchTerminationSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    g_writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal ignored when the program starts (SIGHUP under nohup, SIGINT for a job a
        // script starts in the background) stays ignored, as the one who started it asked.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return ends[0];
}

bool takeTerminationSignals(int fd)
{
    bool arrived = false;
    char buffer[64];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            arrived = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return arrived;
    }
}

} // namespace tarvello
