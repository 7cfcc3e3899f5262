// The four operations on intermediate values.
//
// All four are total: they never fail, never allocate and never throw. Each walks only the
// occupied spans of its operands.
#pragma once

#include "calc/IntermediateValue.h"

namespace tarvello {

// a + b, exact. Adding zero gives the other operand; a + (-a) gives zero.
IntermediateValue add(const IntermediateValue& a, const IntermediateValue& b);

// a - b, exact. 0 - b gives -b; a - a gives zero.
IntermediateValue subtract(const IntermediateValue& a, const IntermediateValue& b);

// a * b, exact: the product has as many fraction digits as both operands together.
// Negative when exactly one operand is negative; zero when either is zero.
IntermediateValue multiply(const IntermediateValue& a, const IntermediateValue& b);

// a / b to 32 decimal places. Zero when a or b is zero (division by zero is not an error);
// negative when exactly one operand is negative. The magnitude of the quotient is found in
// one of three ways:
//  - |b| a power of ten: a's digits are shifted; exact.
//  - |b| with a single significant digit: short division to the 33rd place, then the 32nd
//    place is rounded half up by the 33rd.
//  - otherwise: long division in base 10 (Knuth's Algorithm D), cut off at the 32nd place
//    without rounding; it stops early once the remainder is zero.
// A later store rounds the quotient to its field's places.
IntermediateValue divide(const IntermediateValue& a, const IntermediateValue& b);

} // namespace tarvello
