// Child processes for the settings tests on POSIX systems, optionally without root's privileges.
#pragma once

#include <functional>

namespace tarvello::test {

// Runs `body` in a child process and returns its exit code (128 + the signal when one ended
// it). With `unprivileged`, a child of root first becomes the user "nobody", so that file
// permissions bind it as they bind an ordinary user.
int runInChild(const std::function<int()>& body, bool unprivileged = false);

} // namespace tarvello::test
