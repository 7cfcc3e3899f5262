/*
 * Gives each test Picture its NumericPicture and the decimal field that a value of it is stored
 * in. The window's two pictures come from its own functions. The other two are derived from their
 * texts once, on the first call, and a text that fromText refuses aborts the run.
 */
#include "Pictures.h"

#include "support/DecimalText.h"

namespace tarvello::test {

namespace {

NumericPicture derived(std::string_view text)
{
    const auto picture = NumericPicture::fromText(text);
    if (!picture)
        std::abort(); // a mistake in this file
    return *picture;
}

} // namespace

const NumericPicture& pictureOf(Picture picture)
{
    static const NumericPicture shortAmount = derived("N12.`2");
    static const NumericPicture wideRate = derived("n-9.2");
    switch (picture) {
    case Picture::Rate: return ratePicture();
    case Picture::Amount: return amountPicture();
    case Picture::ShortAmount: return shortAmount;
    case Picture::WideRate: return wideRate;
    }
    std::abort();
}

DecimalValue fieldFor(Picture picture, std::string_view value)
{
    // Field sizes in bytes: Rate 3, WideRate 6, Amount and ShortAmount 11, each with two places.
    const int size = picture == Picture::Rate ? 3 : picture == Picture::WideRate ? 6 : 11;
    return field(value, size, 2);
}

} // namespace tarvello::test
