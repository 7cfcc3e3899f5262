// The settings tests run with HOME and XDG_CONFIG_HOME in a temporary directory of their own.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tarvello::test::prepareTestEnvironment();
    const int result = RUN_ALL_TESTS();
    tarvello::test::removeTestEnvironment();
    return result;
}
