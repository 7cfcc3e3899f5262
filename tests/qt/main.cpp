// The Qt tests run inside one QApplication on the offscreen platform, chosen on its command
// line so that the tests need no display and change no environment.
#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {platformOption, offscreen});
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    return RUN_ALL_TESTS();
}
