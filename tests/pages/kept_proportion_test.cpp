/*
 * Checks keptProportion, which computes side / presentSide * presentOther with the quotient and
 * the product each rounded to 64 significant bits before truncation toward zero. A table fixes
 * known results, and random inputs are compared with the processor's own arithmetic where it has
 * that format.
 */
#include "pages/kept_proportion.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace pix {
namespace {

// The intermediate rounding decides some results: 1 / 41 * 41 is exactly 1 on paper, but the
// rounded value stays below 1 and truncates to 0, while 1 / 98 * 98 comes out as 1.
TEST(KeptProportion, RoundsEachStepAtSixtyFourBitsThenTruncates) {
    struct Case {
        int side, presentSide, presentOther;
        std::int64_t expected;
    } cases[] = {
        {200, 400, 300, 150},
        {400, 800, 300, 150},
        {333, 400, 300, 249}, // 249.75
        {5, -10, 7, -3},      // -3.5 toward zero
        {-1, 41, 41, 0},
        {0, 7, 9, 0},
        {9, 7, 0, 0},
        // Double precision truncates these the other way.
        {1, 41, 41, 0},
        {1, 98, 98, 1},
        {100, 573, 573, 99},
        {100, 716, 895, 125},
        {107, 638, 638, 107},
        {2, 1000000007, 1000000007, 1},
        {2147483647, 1000000007, 1000000007, 2147483646},
        {2147483647, 1, 2147483647, 4611686014132420609},
        {-2147483648, 3, 2147483647, -1537228672093301418},
        {-2147483648, -2147483647, 2147483646, 2147483646},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptProportion(c.side, c.presentSide, c.presentOther), c.expected)
            << c.side << " / " << c.presentSide << " * " << c.presentOther;
}

TEST(KeptProportion, AZeroPresentSideHasNoResult) {
    EXPECT_EQ(keptProportion(5, 0, 7), std::nullopt);
    EXPECT_EQ(keptProportion(0, 0, 7), std::nullopt);
}

// Where long double is the x87 extended format, the hardware is a second opinion.
TEST(KeptProportion, AgreesWithTheExtendedFormatWhereTheMachineHasIt) {
    if constexpr (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes of every bit length, signs at random.
        auto draw = [&] {
            // The shift is 33 to 63, which leaves between 31 bits and 1, so the value fits a
            // non-negative int and its negation cannot overflow.
            const int value = int(random() >> (33 + random() % 31));
            return random() % 2 ? -value : value;
        };
        const int side = draw(), presentSide = draw(), presentOther = draw();
        if (presentSide == 0)
            continue;
        // volatile makes the quotient a stored value before it is multiplied, so the two steps
        // stay separate and each is rounded.
        volatile long double quotient = (long double)side / presentSide;
        volatile long double product = quotient * presentOther;
        ASSERT_EQ(keptProportion(side, presentSide, presentOther), std::int64_t(product))
            << side << " / " << presentSide << " * " << presentOther;
    }
}

} // namespace
} // namespace pix
