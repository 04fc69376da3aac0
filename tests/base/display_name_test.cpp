#include "base/display_name.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(DisplayName, ShowsEachNameInTheEncodingItIsIn) {
    struct Case {
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/a/写真.jpg", "/home/a/写真.jpg"},
        // 写真 and half-width ｶﾒﾗ as an old Japanese archive spells them.
        {"/home/a/\x8e\xca\x90\x5e.jpg", "/home/a/写真.jpg"},
        {"\xb6\xd2\xd7.jpg", "ｶﾒﾗ.jpg"},
        // Each name by itself: a UTF-8 folder above a CP932 file.
        {"/写真/\x8e\xca\x90\x5e/", "/写真/写真/"},
        // Neither UTF-8 nor CP932: the stray bytes as hexadecimal, the rest as it is.
        {"/caf\xe9.jpg", "/caf\\xE9.jpg"},
        {"a\x80\xff"
         "b.bmp",
         "a\\x80\\xFFb.bmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayName(c.path), c.shown) << c.path;
}

} // namespace
} // namespace pix
