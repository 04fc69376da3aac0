/*
 * Checks two calculations on DeviceArea, which holds the pixels across and down and then the
 * millimetres across and down. printRectangle turns a size in screen pixels into the printer
 * pixels that cover the same length on paper, and plausibleScreen replaces millimetres that imply
 * an unbelievable density. Both run over tables of named cases, and a separate test covers devices
 * with a zero dimension.
 */
#include "base/error.h"
#include "pages/print_geometry.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// The shown size is in screen pixels. The expected rectangle starts with the offset, 20 and 20,
// followed by the printed width and height in printer pixels.
struct PrintCase {
    const char* name;
    int shownWidth, shownHeight;
    DeviceArea screen, printer;
    PrintRect expected;
};

class PrintRectangle : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintRectangle, GivesTheOnScreenSizeInPrinterPixels) {
    const PrintCase& c = GetParam();
    EXPECT_EQ(printRectangle(c.shownWidth, c.shownHeight, c.screen, c.printer), c.expected);
}

// Height uses the vertical figures in the same formula: 300 x 6800 x 203 / (768 x 287) =
// 1878.8..., truncated to 1878. The names become part of the test names, so they must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PrintRectangle,
                         ::testing::Values(
                             // 400 x 4800 x 270 / (1024 x 203) = 2493.5..., truncated.
                             PrintCase{"WorkedExample",
                                       400,
                                       300,
                                       {1024, 768, 270, 203},
                                       {4800, 6800, 203, 287},
                                       {20, 20, 2493, 1878}},
                             // 1600 x 4960 x 270 passes 2^31: the products are 64-bit.
                             PrintCase{"ProductsBeyond32Bits",
                                       1600,
                                       1200,
                                       {1024, 768, 270, 203},
                                       {4960, 7016, 210, 297},
                                       {20, 20, 9964, 7492}},
                             // Right and bottom are the printed size itself, not 20 more.
                             PrintCase{"SameDensityEverywhere",
                                       100,
                                       50,
                                       {1000, 1000, 100, 100},
                                       {2000, 2000, 200, 200},
                                       {20, 20, 100, 50}}),
                         [](const auto& test) { return std::string(test.param.name); });

// The divisor is screen pixels times printer millimetres. The first call makes it 1024 x 0 and the
// second 0 x 203, so each factor is zero once.
TEST(PrintRectangle, RefusesADeviceWithoutASizeInsteadOfDividingByZero) {
    EXPECT_THROW(printRectangle(10, 10, {1024, 768, 270, 203}, {4800, 6800, 0, 287}), Error);
    EXPECT_THROW(printRectangle(10, 10, {0, 768, 270, 203}, {4800, 6800, 203, 287}), Error);
}

struct ScreenCase {
    const char* name;
    DeviceArea reported, expected;
};

class PlausibleScreen : public ::testing::TestWithParam<ScreenCase> {};

// At 96 dots per inch 1920 pixels are 1920 x 25.4 / 96 = 508 mm, and 1080 pixels are 285.75,
// rounded to 286.
TEST_P(PlausibleScreen, KeepsPlausibleMillimetresAndFallsBackTo96DotsPerInch) {
    EXPECT_EQ(plausibleScreen(GetParam().reported), GetParam().expected);
}

// Density is pixels x 25.4 / millimetres, judged in both directions. In the last case 1920 on 4876
// mm gives 10.002 and 1200 on 16 mm gives 1905, so both are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlausibleScreen,
    ::testing::Values(ScreenCase{"Reported", {1920, 1080, 508, 286}, {1920, 1080, 508, 286}},
                      ScreenCase{"NoneReported", {1920, 1080, 0, 0}, {1920, 1080, 508, 286}},
                      // A 55-inch television at 1920 x 1080: 40 dots per inch.
                      ScreenCase{"Television", {1920, 1080, 1218, 685}, {1920, 1080, 1218, 685}},
                      // 1920 pixels on 60 mm are 813 dots per inch.
                      ScreenCase{"DensePanel", {1920, 1080, 60, 34}, {1920, 1080, 60, 34}},
                      // 1080 pixels on 13 mm would be 2110 dots per inch; 1920 on 5000 mm 9.75.
                      ScreenCase{"TooDense", {1920, 1080, 508, 13}, {1920, 1080, 508, 286}},
                      ScreenCase{"TooSparse", {1920, 1080, 5000, 286}, {1920, 1080, 508, 286}},
                      // Just over 10 and just under 2000 dots per inch are still believed.
                      ScreenCase{
                          "EdgesOfTheRange", {1920, 1200, 4876, 16}, {1920, 1200, 4876, 16}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace pix
