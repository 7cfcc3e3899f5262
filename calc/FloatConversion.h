// The two edges where floating point meets the decimal fields.
#pragma once

#include "calc/DecimalValue.h"

#include <array>
#include <cstdint>

namespace tarvello {

// A double rounded to a few significant decimal digits: |x| = 0.d1 d2 ... dn without
// trailing zeros, times 10^(exponent + 1); that is, d1 stands at place `exponent`.
struct RoundedDecimal {
    bool negative = false;
    std::array<std::uint8_t, 17> digits{};
    int count = 0;    // 0 for zero
    int exponent = 0; // place of the first digit
};

// Rounds the exact value of a finite double half away from zero to at most `significant`
// digits (1 to 17) and to no place below `lowestPlace`; trailing zeros are removed. Zero,
// negative zero and anything that rounds to nothing give count 0 (with `negative` kept from
// the sign of x); infinities and NaN give count 0 as well.
RoundedDecimal roundDouble(double x, int significant, int lowestPlace);

// Stores a double: rounds it half away from zero to at most 15 significant digits and at
// most 15 decimal places, then stores that decimal number by the store rule. Infinities and
// NaN store zero; digits above 10^31 are dropped like any digit the field cannot hold.
void storeFromDouble(double x, DecimalValue& field);

// Reads a field as a double: its significant digits from the first non-zero digit, at most
// 16 of them (later ones are ignored, not rounded), are gathered as D = D * 10 + digit in
// double arithmetic, and D is then multiplied or divided by the power of ten of the last
// digit used (10^16 applied first for powers of 16 and more). Zero gives 0.0.
double readAsDouble(const DecimalValue& field);

} // namespace tarvello
