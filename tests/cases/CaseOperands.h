// The operands of the case driver's lines, shared by the arithmetic and text-form handlers.
#pragma once

#include "CaseFile.h"
#include "calc/DecimalValue.h"
#include "calc/IntermediateValue.h"

#include <optional>
#include <string_view>

namespace tarvello::test {

// "n:p": 1 to 16 bytes, 0 to 2n - 1 places.
struct Shape {
    int size = 0;
    int places = 0;
};

std::optional<int> wholeNumber(std::string_view text);

// A target "n:p"; nullopt when it is not one.
std::optional<Shape> target(const Token& token);

// A field of the shape that first holds -99...9 in every digit, so that a store leaving a
// stale digit or a stale sign behind shows in the bytes.
DecimalValue dirtyField(Shape shape);

// "value:n:p" (the value stored into a new field, then loaded), "value:i" (a 32-bit whole
// number) or a bare value (loaded exactly); nullopt for anything else.
std::optional<IntermediateValue> operand(const Token& token);

// "value:n:p": the value stored into a new field of that shape.
std::optional<DecimalValue> fieldOperand(const Token& token);

// "hex:n:p": a field of that shape holding exactly those bytes (two hex digits a byte, sign
// nibble first); nullopt unless the hex fills the field.
std::optional<DecimalValue> rawField(const Token& token);

} // namespace tarvello::test
