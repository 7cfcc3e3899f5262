// The VAT calculation on the calculator's fields: every extreme rate, and the same fields
// calculated again. Single calculations are lines in tests/cases/arithmetic.cases (vat).
#include "calc/VatCalculation.h"
#include "support/DecimalText.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// Sets the rate, amount and mode fields, runs the calculation once and returns every field.
VatFields calculated(const char* rate, const char* amount, int mode)
{
    VatFields f;
    store(dec(rate), f.mvasats);
    store(dec(amount), f.belop);
    f.mvavalg = static_cast<std::uint8_t>(mode);
    calculateVat(f);
    return f;
}

std::string text(const DecimalValue& f)
{
    return plainText(loadField(f));
}

} // namespace

TEST(VatCalculation, ExtremeRatesGiveFactorsZeroAndTwo)
{
    // The range 9950 to 9999 always leaves two digits in hundredths % 100, so the rate text needs
    // no zero padding.
    for (int hundredths = 9950; hundredths <= 9999; ++hundredths) {
        const std::string rate
            = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100);
        SCOPED_TRACE(rate);
        // Every rate from -99.50 to -99.99 rounds satsdel to -1, so faktor is 0. Mode 1 then gives
        // ekslmva 0 and leaves the whole amount as mva.
        const VatFields low = calculated(("-" + rate).c_str(), "250", 1);
        EXPECT_EQ(text(low.satsdel), "-1");
        EXPECT_EQ(text(low.faktor), "0");
        EXPECT_EQ(text(low.ekslmva), "0");
        EXPECT_EQ(text(low.mva), "250");
        EXPECT_EQ(text(low.inklmva), "250");
        const VatFields lowEksl = calculated(("-" + rate).c_str(), "250", 2);
        EXPECT_EQ(text(lowEksl.inklmva), "0");
        EXPECT_EQ(text(lowEksl.mva), "-250");
        // Rates from 99.50 up round satsdel to 1, so faktor 2 doubles 250 to 500.
        const VatFields high = calculated(rate.c_str(), "250", 2);
        EXPECT_EQ(text(high.satsdel), "1");
        EXPECT_EQ(text(high.faktor), "2");
        EXPECT_EQ(text(high.inklmva), "500");
    }
}

TEST(VatCalculation, RepeatedCalculationClearsFirst)
{
    VatFields f = calculated("25", "1000", 2);
    // A second run in mode 2 over its own results still gives 1250, because belop is unchanged.
    calculateVat(f);
    EXPECT_EQ(text(f.inklmva), "1250");
    f.mvavalg = 1;
    // Switching to mode 1 reads the same belop of 1000 as including VAT at 25, which gives 800 and
    // 200.
    calculateVat(f);
    EXPECT_EQ(text(f.ekslmva), "800");
    EXPECT_EQ(text(f.mva), "200");
    EXPECT_EQ(text(f.inklmva), "1000");
    f.mvavalg = 0; // no mode: results cleared, not kept from the run before
    calculateVat(f);
    EXPECT_EQ(text(f.inklmva), "0");
}
