// The core against an independent model: whole numbers of hundredths in __int128, with
// rounding half away from zero written out by hand.
#include "calc/Arithmetic.h"
#include "calc/VatCalculation.h"
#include "support/DecimalText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// Whole numbers of hundredths, kept in 128 bits so that the exact product of two 18-digit operands
// (up to 36 digits) and a 21-digit dividend times 100 fit without overflow.
__extension__ typedef __int128 Cents;

// 10 to the power n by repeated multiplication; n of zero or less gives 1.
Cents pow10(int n)
{
    Cents p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Cents magnitude(Cents v)
{
    return v < 0 ? -v : v;
}

// n / d rounded half away from zero; d > 0.
Cents roundedQuotient(Cents n, Cents d)
{
    // Doubling the magnitude and adding d before dividing by 2d rounds halves upward on the
    // magnitude. For example, n = 250 and d = 100 gives (500 + 100) / 200 = 3, while n = 249 gives
    // 598 / 200 = 2; the sign is put back afterwards.
    const Cents q = (2 * magnitude(n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

// What a field of the given digits with two places keeps: high digits dropped.
Cents fitted(Cents v, int digits)
{
    // Keeps the lowest `digits` digits of the magnitude with the sign unchanged; with 3 digits,
    // 12345 gives 345.
    const Cents m = magnitude(v) % pow10(digits);
    return v < 0 ? -m : m;
}

std::string centsText(Cents v)
{
    // Digits are collected lowest first, then padded to at least three so that a unit digit stands
    // before the point: 5 becomes "005", which gives "0.05". Zero runs the loop no times and gives
    // "0.00".
    std::string digits;
    for (Cents m = magnitude(v); m != 0; m /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.size() - 2, ".");
    return (v < 0 ? "-" : "") + digits;
}

IntermediateValue fromCents(Cents v)
{
    return dec(centsText(v));
}

Cents toCents(const DecimalValue& f)
{
    const IntermediateValue v = loadField(f);
    Cents c = 0;
    // Reads from the highest place (never below place 0) down to place -2, so digits below
    // hundredths are not part of the result.
    for (int place = std::max(v.highPlace(), 0); place >= -2; --place)
        c = c * 10 + v.digit(place);
    return v.isNegative() ? -c : c;
}

class Operands {
public:
    // A value of 0 to maxDigits digits (in hundredths), either sign.
    Cents next(int maxDigits, bool allowNegative = true)
    {
        // The digit count is uniform over 0 to maxDigits, so zero and short values come up often;
        // leading zero digits can make a value shorter still.
        const int digits = static_cast<int>(m_random() % static_cast<unsigned>(maxDigits + 1));
        Cents v = 0;
        for (int i = 0; i < digits; ++i)
            v = v * 10 + static_cast<int>(m_random() % 10);
        // A negative zero stays zero.
        return (allowNegative && m_random() % 2) ? -v : v;
    }

private:
    // A fixed seed, so every run checks the same sequence and a failure repeats.
    std::mt19937_64 m_random{1212};
};

} // namespace

TEST(Property, OperationsMatchModel)
{
    Operands operands;
    for (int i = 0; i < 40000; ++i) {
        const Cents a = operands.next(21);
        const Cents b = operands.next(21);
        // The product operands are held to 18 digits so that their exact product fits in Cents.
        const Cents ma = operands.next(18);
        const Cents mb = operands.next(18);
        struct Check {
            const char* op;
            IntermediateValue result;
            Cents expected;
        } const checks[] = {
            {"+", add(fromCents(a), fromCents(b)), a + b},
            {"-", subtract(fromCents(a), fromCents(b)), a - b},
            {"*", multiply(fromCents(ma), fromCents(mb)), roundedQuotient(ma * mb, 100)},
            {"/", divide(fromCents(a), fromCents(b)),
             b == 0 ? 0 : roundedQuotient(b < 0 ? -a * 100 : a * 100, magnitude(b))},
        };
        for (const auto& c : checks) {
            // An 11-byte field with two places holds 21 digits, so the expected value is cut to 21
            // digits as well; a sum of two 21-digit values can need 22.
            DecimalValue target(11, 2);
            store(c.result, target);
            const Cents got = toCents(target);
            const Cents want = fitted(c.expected, 21);
            if (got != want) {
                const bool isProduct = c.op[0] == '*';
                FAIL() << centsText(isProduct ? ma : a) << " " << c.op << " "
                       << centsText(isProduct ? mb : b) << ": expected " << centsText(want)
                       << " got " << centsText(got);
            }
        }
    }
}

TEST(Property, VatMatchesModelForEveryRate)
{
    Operands operands;
    // Every rate from -99.99 to 99.99 in steps of 0.01, with four random non-negative amounts of
    // up to 15 digits each, in both modes.
    for (int rate = -9999; rate <= 9999; ++rate) {
        for (int k = 0; k < 4; ++k) {
            const Cents belop = operands.next(15, false);
            for (std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
                VatFields f;
                store(fromCents(rate), f.mvasats);
                store(fromCents(belop), f.belop);
                f.mvavalg = mode;
                calculateVat(f);

                // satsdel is the rate divided by 100 with rounding, and faktor is 1 plus that. A
                // rate of 25.00 gives 0.25 and 1.25. A rate of -99.50 or below rounds satsdel to
                // -1, which makes faktor 0.
                const Cents satsdel = roundedQuotient(rate, 100);
                const Cents faktor = 100 + satsdel;
                Cents eksl = belop;
                Cents inkl = belop;
                // Mode 1 treats the amount as including VAT and divides by faktor, with a zero
                // faktor expected to give 0; for example, 1000.00 at 25 gives 800.00. Mode 2
                // treats the amount as excluding VAT and multiplies by faktor.
                if (mode == 1)
                    eksl = faktor == 0 ? 0 : roundedQuotient(belop * 100, faktor);
                else
                    inkl = roundedQuotient(belop * faktor, 100);

                const Cents got[] = {toCents(f.satsdel), toCents(f.faktor), toCents(f.ekslmva),
                                     toCents(f.mva), toCents(f.inklmva)};
                const Cents want[] = {satsdel, faktor, eksl, inkl - eksl, inkl};
                for (int i = 0; i < 5; ++i) {
                    if (got[i] != want[i])
                        FAIL() << "rate " << centsText(rate) << " amount " << centsText(belop)
                               << " mode " << int(mode) << " field " << i << ": expected "
                               << centsText(want[i]) << " got " << centsText(got[i]);
                }
                // Whatever the rounding, the stored results still add up: ekslmva plus mva equals
                // inklmva.
                ASSERT_EQ(got[2] + got[3], got[4]);
            }
        }
    }
}
