// The pictures the tests use: the window's two and two more of the same kind, each with a
// field as large as the window gives it.
#pragma once

#include "calc/DecimalValue.h"
#include "window/NumericPicture.h"

#include <string_view>

namespace tarvello::test {

enum class Picture {
    Rate,        // "n-6.2", 3-byte field
    Amount,      // "N20.`2", 11-byte field
    ShortAmount, // "N12.`2", 11-byte field: nine integer positions, two of them grouping
    WideRate,    // "n-9.2", 6-byte field: sign, five integer positions, one of them grouping
};

const NumericPicture& pictureOf(Picture picture);

// The value stored into a new field of the picture's size, two places.
DecimalValue fieldFor(Picture picture, std::string_view value);

} // namespace tarvello::test
