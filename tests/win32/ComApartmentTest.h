// A test suite whose tests run in a COM apartment of their own thread, as the program's window
// does (the screen-reader names and live regions go through COM).
#pragma once

#include <objbase.h>

#include <gtest/gtest.h>

namespace tarvello::test {

class ComApartmentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }
};

} // namespace tarvello::test
