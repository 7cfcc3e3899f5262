// The error reporter keeps the active procedure per thread.
#include "app/ErrorReporter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tarvello;

// The names nest like a stack. "Main" then "Inner" makes "Inner" active, and withdrawing "Inner"
// brings back "Main". Withdrawing a name that was never registered changes nothing. prepare
// empties whatever is still registered.
TEST(ErrorReporter, RegisterAndWithdrawNest)
{
    ErrorReporter errors;
    errors.prepare();
    EXPECT_EQ(errors.activeProcedure(), "");
    errors.registerProcedure("Main");
    errors.registerProcedure("Inner");
    EXPECT_EQ(errors.activeProcedure(), "Inner");
    errors.withdrawProcedure("Inner");
    EXPECT_EQ(errors.activeProcedure(), "Main");
    errors.withdrawProcedure("Elsewhere"); // not registered: nothing changes
    EXPECT_EQ(errors.activeProcedure(), "Main");
    errors.withdrawProcedure("Main");
    EXPECT_EQ(errors.activeProcedure(), "");
    errors.registerProcedure("Main");
    errors.prepare();
    EXPECT_EQ(errors.activeProcedure(), "");
}

TEST(ErrorReporter, EachThreadHasItsOwn)
{
    ErrorReporter errors;
    errors.prepare();
    errors.registerProcedure("Main");
    std::string seen = "unset";
    // The new thread sees an empty active procedure although the main thread registered "Main".
    // Its own "Worker" does not show on the main thread after join.
    std::thread([&] {
        seen = errors.activeProcedure();
        errors.registerProcedure("Worker");
    }).join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(errors.activeProcedure(), "Main");
    errors.withdrawProcedure("Main");
}
