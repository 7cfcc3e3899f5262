// The VAT calculation on the calculator's fields.
#include "support/DecimalText.h"
#include "calc/VatCalculation.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

struct VatCase {
    const char* name;
    const char* rate;
    const char* amount;
    int mode;
    const char* satsdel;
    const char* faktor;
    const char* ekslmva;
    const char* mva;
    const char* inklmva;
};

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

TEST(VatCalculation, Rows)
{
    const VatCase cases[] = {
        {"inkl_25", "25", "1000", 1, "0.25", "1.25", "800", "200", "1000"},
        {"eksl_25", "25", "1000", 2, "0.25", "1.25", "1000", "250", "1250"},
        {"inkl_rounds_down", "25", "99.99", 1, "0.25", "1.25", "79.99", "20", "99.99"},
        {"inkl_rounds_up", "25", "100.01", 1, "0.25", "1.25", "80.01", "20", "100.01"},
        {"rate_half_rounds_away", "12.5", "100", 2, "0.13", "1.13", "100", "13", "113"},
        {"rate_fraction_absorbed", "12.4", "100", 2, "0.12", "1.12", "100", "12", "112"},
        {"eksl_product_rounded", "13", "99.99", 2, "0.13", "1.13", "99.99", "13", "112.99"},
        {"rate_zero_inkl", "0", "123.45", 1, "0", "1", "123.45", "0", "123.45"},
        {"rate_zero_eksl", "0", "123.45", 2, "0", "1", "123.45", "0", "123.45"},
        {"amount_zero_inkl", "25", "0", 1, "0.25", "1.25", "0", "0", "0"},
        {"amount_zero_eksl", "25", "0", 2, "0.25", "1.25", "0", "0", "0"},
        {"negative_rate", "-25", "100", 2, "-0.25", "0.75", "100", "-25", "75"},
        {"negative_rate_rounds_on_magnitude", "-12.5", "100", 2, "-0.13", "0.87", "100", "-13", "87"},
        {"factor_zero_inkl_divides_by_zero", "-99.99", "100", 1, "-1", "0", "0", "100", "100"},
        {"factor_zero_eksl", "-99.5", "100", 2, "-1", "0", "100", "-100", "0"},
        {"largest_factor", "99.5", "6172839450617.28", 2, "1", "2", "6172839450617.28",
         "6172839450617.28", "12345678901234.56"},
        {"largest_amount_inkl", "99.99", "9999999999999.99", 1, "1", "2", "5000000000000",
         "4999999999999.99", "9999999999999.99"},
        {"unknown_mode_leaves_zero", "25", "1000", 3, "0.25", "1.25", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VatFields f = calculated(c.rate, c.amount, c.mode);
        EXPECT_EQ(text(f.satsdel), c.satsdel);
        EXPECT_EQ(text(f.faktor), c.faktor);
        EXPECT_EQ(text(f.ekslmva), c.ekslmva);
        EXPECT_EQ(text(f.mva), c.mva);
        EXPECT_EQ(text(f.inklmva), c.inklmva);
    }
}

TEST(VatCalculation, ExtremeRatesGiveFactorsZeroAndTwo)
{
    for (int hundredths = 9950; hundredths <= 9999; ++hundredths) {
        const std::string rate = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100);
        SCOPED_TRACE(rate);
        const VatFields low = calculated(("-" + rate).c_str(), "250", 1);
        EXPECT_EQ(text(low.satsdel), "-1");
        EXPECT_EQ(text(low.faktor), "0");
        EXPECT_EQ(text(low.ekslmva), "0");
        EXPECT_EQ(text(low.mva), "250");
        EXPECT_EQ(text(low.inklmva), "250");
        const VatFields lowEksl = calculated(("-" + rate).c_str(), "250", 2);
        EXPECT_EQ(text(lowEksl.inklmva), "0");
        EXPECT_EQ(text(lowEksl.mva), "-250");
        const VatFields high = calculated(rate.c_str(), "250", 2);
        EXPECT_EQ(text(high.satsdel), "1");
        EXPECT_EQ(text(high.faktor), "2");
        EXPECT_EQ(text(high.inklmva), "500");
    }
}

TEST(VatCalculation, RepeatedCalculationClearsFirst)
{
    VatFields f = calculated("25", "1000", 2);
    calculateVat(f);
    EXPECT_EQ(text(f.inklmva), "1250");
    f.mvavalg = 1;
    calculateVat(f);
    EXPECT_EQ(text(f.ekslmva), "800");
    EXPECT_EQ(text(f.mva), "200");
    EXPECT_EQ(text(f.inklmva), "1000");
    f.mvavalg = 0; // no mode: results cleared, not kept from the run before
    calculateVat(f);
    EXPECT_EQ(text(f.inklmva), "0");
}
