// Start-up and shutdown around the window, with a desktop whose drag-full-windows setting
// is a fake that records every call, and the real settings file in a temporary directory.
// Between start and finish the window would run.
#include "app/Startup.h"
#include "support/SystemFileStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

using namespace tarvello;

namespace {

// One desktop shared by every copy of the program in a test.
class FakeDesktop final : public DesktopParameters {
public:
    explicit FakeDesktop(std::int32_t value) : m_value(value) {}

    bool readable = true;
    std::function<void(bool on)> onWrite;

    bool readDragFullWindows(std::int32_t& value) override
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back("read");
        if (!readable)
            return false;
        value = m_value;
        return true;
    }
    void writeDragFullWindows(bool on, unsigned flags) override
    {
        if (onWrite)
            onWrite(on);
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::string(on ? "on" : "off") + " flags " + std::to_string(flags));
        m_value = on ? 1 : 0;
    }
    void note(const std::string& what)
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(what);
    }
    std::vector<std::string> log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    std::int32_t value() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::int32_t m_value;
};

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupTest : public ::testing::Test {
protected:
    test::TempDir temp;
    const std::filesystem::path config = temp.path();
    test::SystemFileStore files;

    // The program's configuration directory, as the entry hands it in.
    std::filesystem::path directory() const { return config / "tarvello"; }
    std::filesystem::path settingsPath() const { return directory() / "tarvello.INI"; }
};

} // namespace

TEST_F(StartupTest, SettingOnIsSwitchedOffWhileTheWindowRunsAndBackOnAfter)
{
    FakeDesktop desktop(1);
    ErrorReporter errors;
    errors.registerProcedure("left over");
    SettingsFile settings(files, test::pathText(directory()));
    desktop.onWrite = [&](bool on) {
        if (on) { // the settings file is closed only after the setting is back on
            EXPECT_EQ(fileText(settingsPath()).find("Sectors"), std::string::npos);
        }
    };
    Program program({errors, settings, desktop});
    program.start();
    desktop.note("window");
    EXPECT_EQ(errors.activeProcedure(), "");     // prepared
    EXPECT_TRUE(settings.sectors().has_value()); // opened
    EXPECT_EQ(desktop.value(), 0);
    EXPECT_EQ(program.finish(), 0);
    EXPECT_EQ(desktop.log(),
              (std::vector<std::string>{"read", "off flags 2", "window", "on flags 2"}));
    EXPECT_EQ(desktop.value(), 1);
    EXPECT_FALSE(settings.sectors().has_value()); // closed
    EXPECT_EQ(fileText(settingsPath()),
              test::withSystemLineBreaks("[__Dont_Touch_Me__]\nSectors=0\n"));

    // Finishing again, as the end of the session and the end of the event loop both do, does
    // nothing more.
    std::filesystem::remove(settingsPath());
    EXPECT_EQ(program.finish(), 0);
    EXPECT_EQ(desktop.log().size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
}

TEST_F(StartupTest, SettingOffOrUnreadableIsLeftAlone)
{
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "off" : "unreadable");
        FakeDesktop desktop(readable ? 0 : 1);
        desktop.readable = readable;
        ErrorReporter errors;
        SettingsFile settings(files, test::pathText(directory()));
        Program program({errors, settings, desktop});
        program.start();
        desktop.note("window");
        EXPECT_EQ(program.finish(), 0);
        EXPECT_EQ(desktop.log(), (std::vector<std::string>{"read", "window"}));
    }
}

TEST_F(StartupTest, SecondCopyLeavesTheSettingToTheFirst)
{
    // The first copy switches the setting off; a second one, started meanwhile, finds it off
    // and leaves it alone; the first switches it back on at its end although the second is
    // still open.
    FakeDesktop desktop(1);
    std::promise<void> secondOpen, firstClosed;
    std::thread second;
    {
        ErrorReporter errors;
        SettingsFile settings(files, test::pathText(directory()));
        Program first({errors, settings, desktop});
        first.start();
        second = std::thread([&] {
            ErrorReporter secondErrors;
            SettingsFile secondSettings(files, test::pathText(directory()));
            Program program({secondErrors, secondSettings, desktop});
            program.start();
            desktop.note("second window");
            secondOpen.set_value();
            firstClosed.get_future().wait();
            program.finish();
        });
        secondOpen.get_future().wait();
        first.finish();
    }
    desktop.note("first ended");
    firstClosed.set_value();
    second.join();
    EXPECT_EQ(desktop.log(),
              (std::vector<std::string>{"read", "off flags 2", "read", "second window",
                                        "on flags 2", "first ended"}));
    EXPECT_EQ(desktop.value(), 1);
}

TEST_F(StartupTest, ExitCodeZeroWhenTheSettingsFileCannotBeWritten)
{
    // A file where the settings directory should be: every write fails.
    std::ofstream(config / "tarvello") << "in the way";
    FakeDesktop desktop(0);
    ErrorReporter errors;
    SettingsFile settings(files, test::pathText(directory()));
    Program program({errors, settings, desktop});
    program.start();
    EXPECT_EQ(program.finish(), 0);
    EXPECT_EQ(fileText(config / "tarvello"), "in the way");
}
