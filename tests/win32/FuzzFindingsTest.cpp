// Every sequence the window fuzzers once found breaking the promise, replayed on the real Win32
// window.
#include "support/FuzzFindings.h"
#include "ComApartmentTest.h"
#include "Win32FuzzDriver.h"

#include <gtest/gtest.h>

using namespace tarvello::test;

namespace {

class Win32WindowFuzzFindings : public tarvello::test::ComApartmentTest {};

} // namespace

TEST_F(Win32WindowFuzzFindings, EverySequenceKeepsThePromise)
{
    Win32FuzzDriver driver;
    for (const fuzz::Finding& finding : fuzz::kFuzzFindings) {
        SCOPED_TRACE(finding.name);
        const auto actions = fuzz::parseSequence(finding.sequence);
        ASSERT_TRUE(actions.has_value());
        EXPECT_EQ(fuzz::runSequence(driver, *actions), std::nullopt);
    }
}
