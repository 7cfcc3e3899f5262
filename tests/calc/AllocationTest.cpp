// After the first calculation nothing allocates: the global operator new is replaced here
// to count.
#include "calc/Arithmetic.h"
#include "calc/FloatConversion.h"
#include "calc/VatCalculation.h"
#include "support/DecimalText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// These free what the operator new above took from malloc; GCC cannot see that pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace tarvello;

TEST(Allocation, NoneAfterTheFirstCalculation)
{
    VatFields f;
    storeFromDouble(25.0, f.mvasats);
    store(test::dec("1000"), f.belop);
    calculateVat(f); // the first computation may set things up

    const long before = g_allocations.load();
    double sink = 0;
    for (int i = 0; i < 20000; ++i) {
        store(IntermediateValue::fromInteger(i * 37), f.belop);
        f.mvavalg = static_cast<std::uint8_t>(1 + i % 2);
        storeFromDouble(-99.99 + (i % 19999) * 0.01, f.mvasats);
        calculateVat(f);
        store(divide(loadField(f.inklmva), loadField(f.faktor)), f.mva);
        store(multiply(loadField(f.mva), loadField(f.satsdel)), f.ekslmva);
        sink += readAsDouble(f.ekslmva) + roundDouble(readAsDouble(f.mva), 15, -1000).count;
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_NE(sink, -1.0);
}
