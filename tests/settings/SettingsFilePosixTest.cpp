// The settings file on POSIX systems: what only their file modes show.
#include "app/SettingsFile.h"
#include "posix/PosixFileStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarvello;
using namespace tarvello::test;

// The first run makes the configuration directory and the one above it, private to the user.
TEST(SettingsFileOnPosix, NewDirectoriesArePrivateToTheUser)
{
    const TempDir dir;
    PosixFileStore files;
    SettingsFile settings(files, dir / "config" / "tarvello");
    settings.open("tarvello.INI");
    settings.close();
    ASSERT_TRUE(fs::is_regular_file(dir / "config" / "tarvello" / "tarvello.INI"));
    for (const fs::path& made : {dir / "config", dir / "config" / "tarvello"}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
}
