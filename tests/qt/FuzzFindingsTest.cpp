// Every sequence the window fuzzers once found breaking the promise, replayed on the real Qt
// window.
#include "support/FuzzFindings.h"
#include "QtFuzzDriver.h"

#include <gtest/gtest.h>

using namespace tarvello::test;

TEST(QtWindowFuzzFindings, EverySequenceKeepsThePromise)
{
    QtFuzzDriver driver;
    for (const fuzz::Finding& finding : fuzz::kFuzzFindings) {
        SCOPED_TRACE(finding.name);
        const auto actions = fuzz::parseSequence(finding.sequence);
        ASSERT_TRUE(actions.has_value());
        EXPECT_EQ(fuzz::runSequence(driver, *actions), std::nullopt);
    }
}
