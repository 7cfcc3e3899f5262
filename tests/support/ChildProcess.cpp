/*
 * Runs a function in a forked child and hands its exit code back to the parent, first giving up
 * root's user and groups when asked.
 */
#include "support/ChildProcess.h"

#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvello::test {

int runInChild(const std::function<int()>& body, bool unprivileged)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        if (unprivileged && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            // Groups go before the user id because a child that is no longer root cannot change
            // them afterwards. Exit code 125 marks a drop that failed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(125);
        }
        ::_exit(body());
    }
    int status = 0;
    // waitpid is tried again after each failure, so an interrupted wait does not lose the child's
    // status.
    while (::waitpid(child, &status, 0) < 0) {}
    // A child ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace tarvello::test
