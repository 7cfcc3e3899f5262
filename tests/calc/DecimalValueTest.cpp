// Packed storage: what a store writes loads back. The bytes a store writes, its rounding, its
// loss of high digits and what raw bytes read as are lines in tests/cases/arithmetic.cases.
#include "calc/DecimalValue.h"
#include "support/DecimalText.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

TEST(DecimalValue, LoadReadsWhatWasStored)
{
    for (const char* text : {"0", "0.01", "-0.01", "999.99", "-999.99", "25"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(loadField(field(text, 3, 2)), dec(text));
    }
    EXPECT_EQ(plainText(loadField(field("-9999999999999999999.99", 11, 2))),
              "-9999999999999999999.99");
}
