// Numbers written the way a person writes them, for tests: "12.50", "-0.13", "f00000000013".
#pragma once

#include "calc/DecimalValue.h"
#include "calc/IntermediateValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello::test {

// "-12.5", "0.125", "1000", ".5": an optional "-", digits with an optional point. Exact;
// nullopt for anything else.
std::optional<IntermediateValue> parseDecimal(std::string_view text);

// Like parseDecimal, for literals in tests that are known to be well formed.
IntermediateValue dec(std::string_view text);

// The value stored into a new field of the given size.
DecimalValue field(std::string_view text, int sizeInBytes, int places);

// The value written plainly: "-12.5", "0.125", "0", no trailing fraction zeros.
std::string plainText(const IntermediateValue& value);

// Field bytes as lower-case hex without blanks, sign nibble first: "f00000000013".
std::string toHex(const DecimalValue& field);

// Parses lower-case or upper-case hex into the field's bytes; false unless the text holds
// exactly the field's number of bytes.
bool fromHex(std::string_view hex, DecimalValue& field);

} // namespace tarvello::test
