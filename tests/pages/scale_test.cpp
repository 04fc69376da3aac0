/*
 * Checks Scaled, which takes a percentage as text and gives that share of a whole number, or
 * throws Error.
 */
#include "base/error.h"
#include "pages/scale.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// 5 at 50 is 2.5 and goes down to 2, while 7 at 50 is 3.5 and goes up to 4.
TEST(Scaled, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        int base;
        const char* percent;
        int expected;
    } cases[] = {
        {5, "50", 2},      {7, "50", 4},     {10, "110", 11}, {3, "50", 2},   {1, "50", 0},
        {640, "100", 640}, {300, "50", 150}, {-5, "50", -2},  {5, "-50", -2}, {100, "0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scaled(c.base, c.percent), c.expected) << c.base << " at " << c.percent;
}

TEST(Scaled, RefusesATextThatIsNotANumber) {
    for (const char* text : {"abc", "", "+-50", "++50", "-+50"})
        EXPECT_THROW(Scaled(10, text), Error) << text;
}

} // namespace
} // namespace pix
