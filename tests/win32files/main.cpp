// The test program, which is also the child processes its tests start (WriterProcess.h).
#include "WriterProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const int code = tarvello::test::runChildRole(); code >= 0)
        return code;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
