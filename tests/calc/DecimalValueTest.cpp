// Packed storage: the bytes a store writes, its rounding and its loss of high digits, and
// what raw bytes read as.
#include "support/DecimalText.h"
#include "calc/DecimalValue.h"

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

struct StoreCase {
    const char* name;
    const char* value; // exact intermediate value
    int size;
    int places;
    const char* hex; // expected bytes
};

// Each target first holds -999.99...9 in every digit, so a store that leaves stale
// digits or a stale sign behind shows up.
DecimalValue dirtyField(int size, int places)
{
    DecimalValue f(size, places);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0x99);
    bytes[0] = 0xF9;
    f.setBytes(bytes);
    return f;
}

const StoreCase kStoreCases[] = {
    {"rate_25", "25", 3, 2, "002500"},
    {"rate_12_50", "12.5", 3, 2, "001250"},
    {"negative_sign_nibble_first", "-0.13", 6, 2, "f00000000013"},
    {"zero_is_all_zero_bytes", "0", 11, 2, "0000000000000000000000"},
    {"half_up", "0.125", 6, 2, "000000000013"},
    {"below_half_down", "0.1249999", 6, 2, "000000000012"},
    {"half_away_negative", "-0.125", 6, 2, "f00000000013"},
    {"half_away_tiny_negative", "-0.005", 6, 2, "f00000000001"},
    {"carry_through_nines", "9.995", 6, 2, "000000001000"},
    {"negative_rounding_to_zero_is_positive_zero", "-0.004", 3, 2, "000000"},
    {"store_drops_high_digits", "1234.5", 3, 2, "023450"},
    {"rounding_carry_lost_with_high_digits", "999.995", 3, 2, "000000"},
    {"dropped_to_zero_is_positive_zero", "-1000", 3, 2, "000000"},
    {"drop_keeps_sign", "-1234.5", 3, 2, "f23450"},
    {"eleven_bytes_drop_two_digits", "109999999999999999999.89", 11, 2,
     "0999999999999999999989"},
    {"whole_number_field", "12.5", 2, 0, "0013"},
    {"places_only_field", "-0.1234", 2, 3, "f123"},
};

} // namespace

TEST(DecimalValue, StoreWritesRoundedFittedBytes)
{
    for (const auto& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        DecimalValue f = dirtyField(c.size, c.places);
        store(dec(c.value), f);
        EXPECT_EQ(toHex(f), c.hex);
    }
}

TEST(DecimalValue, LoadReadsWhatWasStored)
{
    for (const char* text : {"0", "0.01", "-0.01", "999.99", "-999.99", "25"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(loadField(field(text, 3, 2)), dec(text));
    }
    EXPECT_EQ(plainText(loadField(field("-9999999999999999999.99", 11, 2))),
              "-9999999999999999999.99");
}

TEST(DecimalValue, RawBytesRead)
{
    struct Case {
        const char* name;
        const char* hex;
        const char* value;
    } const cases[] = {
        {"any_non_zero_sign_is_negative", "102500", "-25"},
        {"sign_e_is_negative", "e00001", "-0.01"},
        {"negative_zero_reads_zero", "f00000", "0"},
        // A nibble above 9 counts its binary value at its place and carries.
        {"nibble_a_at_tens", "00a000", "100"},
        {"nibbles_f_in_fraction", "0000ff", "1.65"},
        {"all_nibbles_f", "ffffff", "-1666.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalValue f(3, 2);
        ASSERT_TRUE(fromHex(c.hex, f));
        EXPECT_EQ(plainText(loadField(f)), c.value);
    }
}

TEST(DecimalValue, WidestFieldRoundTrips)
{
    const char* widest = "-9999999999999999999999999999.999";
    DecimalValue f = field(widest, 16, 3);
    EXPECT_EQ(toHex(f), "f9999999999999999999999999999999");
    EXPECT_EQ(plainText(loadField(f)), widest);
    // Thirty-one nibbles of F: the largest raw value still loads without overflow.
    DecimalValue raw(16, 0);
    ASSERT_TRUE(fromHex("0fffffffffffffffffffffffffffffff", raw));
    EXPECT_EQ(plainText(loadField(raw)), "16666666666666666666666666666665");
}
