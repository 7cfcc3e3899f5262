#include "window/NumericPicture.h"

#include "calc/IntermediateValue.h"

namespace tarvello {

namespace {

// An intermediate value holds 32 integer digits and 32 decimals; a picture may not ask for
// more, so every text it accepts has an exact value.
constexpr int kMaxIntegerPositions = IntermediateValue::kHighestPlace + 1;
constexpr int kMaxPlaces = -IntermediateValue::kLowestPlace;

// Reads a whole number of one to three digits at `i`; nullopt when there is none.
std::optional<int> readNumber(std::string_view text, std::size_t& i)
{
    int value = 0;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (++digits > 3)
            return std::nullopt;
        value = value * 10 + (text[i++] - '0');
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

NumericPicture derivedOrDie(std::string_view text)
{
    // The window's own pictures: a text that fails here is a mistake in this file.
    const auto picture = NumericPicture::fromText(text);
    if (!picture)
        __builtin_trap();
    return *picture;
}

} // namespace

std::optional<NumericPicture> NumericPicture::fromText(std::string_view text)
{
    NumericPicture p;
    if (text.empty() || (text[0] != 'n' && text[0] != 'N'))
        return std::nullopt;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '-') {
        p.hasSignPosition = true;
        ++i;
    }
    const auto width = readNumber(text, i);
    if (!width)
        return std::nullopt;
    p.width = *width;

    // One character names the decimal separator; two name the grouping symbol first.
    bool namedGrouping = false;
    if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',')
        && (text[i + 1] == '.' || text[i + 1] == '`')) {
        p.groupingSymbol = text[i++];
        namedGrouping = true;
    }
    if (i == text.size())
        return std::nullopt;
    if (text[i] == '.')
        p.decimalSeparator = '.';
    else if (text[i] == '`')
        p.decimalSeparator = ',';
    else
        return std::nullopt;
    ++i;
    if (!namedGrouping)
        p.groupingSymbol = ',';

    const auto places = readNumber(text, i);
    if (!places || i != text.size())
        return std::nullopt;
    p.places = *places;

    p.integerPositions = p.width - (p.hasSignPosition ? 1 : 0) - p.places - 1;
    if (p.places < 1 || p.places > kMaxPlaces || p.integerPositions < 1
        || p.integerPositions > kMaxIntegerPositions || p.groupingSymbol == p.decimalSeparator)
        return std::nullopt;
    p.groupingPositions = (p.integerPositions - 1) / 4;
    p.digitPositions = p.integerPositions - p.groupingPositions;
    return p;
}

std::string widestSample(const NumericPicture& picture)
{
    std::string sample;
    if (picture.hasSignPosition)
        sample += '-';
    for (int i = picture.integerPositions - 1; i >= 0; --i)
        sample += picture.isGroupingPosition(i) ? picture.groupingSymbol : '0';
    sample += picture.decimalSeparator;
    sample.append(static_cast<std::size_t>(picture.places), '0');
    return sample;
}

const NumericPicture& ratePicture()
{
    static const NumericPicture picture = derivedOrDie("n-6.2");
    return picture;
}

const NumericPicture& amountPicture()
{
    static const NumericPicture picture = derivedOrDie("N20.`2");
    return picture;
}

const NumericPicture& pictureFor(BoundField field)
{
    return field == BoundField::Mvasats ? ratePicture() : amountPicture();
}

} // namespace tarvello
