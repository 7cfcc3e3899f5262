// Typed text of any bytes, read by the rate and the amount picture. An accepted value must
// fit its field exactly (3 bytes for the rate, 11 for amounts, two places: nothing rounded,
// no digit lost), and the entry form of the stored value must read back to the same value.
#include "window/TextForms.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tarvello;

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::abort();
    }
}

void check(std::string_view text, const NumericPicture& picture, int fieldSize)
{
    const auto value = parseEntryText(text, picture);
    if (!value)
        return;
    require(picture.hasSignPosition || !value->isNegative(), "negative without a sign position");
    DecimalValue field(fieldSize, 2);
    store(*value, field);
    require(loadField(field) == *value, "the accepted value does not fit the field");

    const auto again = parseEntryText(formatEntryText(field, picture), picture);
    require(again && *again == *value, "the entry form does not read back to the value");
    require(formatResultText(field, picture).size() == static_cast<std::size_t>(picture.width),
            "the result form is not as wide as the picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, ratePicture(), 3);
    check(text, amountPicture(), 11);
    return 0;
}
