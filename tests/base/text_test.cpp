/*
 * Pins down the text helpers on their edge cases: integers with stray characters, paths whose
 * folders contain dots, and byte sequences that only resemble UTF-8.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

TEST(Text, StrictIntegersOnly) {
    EXPECT_EQ(parseStrictInt("100"), 100);
    EXPECT_EQ(parseStrictInt("-7"), -7);
    EXPECT_EQ(parseStrictInt("+7"), 7);
    // One sign at most, no blanks and no hexadecimal; the last entry has only digits but exceeds a
    // 32-bit int.
    for (const char* bad :
         {"", " 1", "1 ", "1.5", "abc", "0x10", "++1", "+-5", "-+5", "--5", "+-0", "99999999999"})
        EXPECT_FALSE(parseStrictInt(bad).has_value()) << bad;
    EXPECT_EQ(strToIntDef("x", 80), 80);
    EXPECT_EQ(strToIntDef("+-5", 80), 80);
}

TEST(Text, PathParts) {
    EXPECT_EQ(fileNamePart("/home/a/cat.JPG"), "cat.JPG");
    EXPECT_EQ(folderPart("/home/a/cat.JPG"), "/home/a/");
    EXPECT_EQ(folderPart("cat.jpg"), "");
    // The dot belongs to the folder a.b, so the file has no extension.
    EXPECT_EQ(fileExtension("/home/a.b/cat"), "");
    EXPECT_EQ(fileExtension("/home/a/x.tar.Bmp"), ".Bmp");
    EXPECT_TRUE(equalsIgnoreCase(".JpEg", ".jpeg"));
    EXPECT_FALSE(equalsIgnoreCase(".jpg", ".jpeg"));
}

TEST(Text, Utf8IsWellFormedWithoutNulBytes) {
    EXPECT_TRUE(isUtf8Text(""));
    EXPECT_TRUE(isUtf8Text("[LoadPath]\r\nLoadPath=/home/u/写真/\xF0\x9F\x93\xB7\n"));
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xF5\x80\x80\x80", "\xE3\x81", "a\xFF"})
        EXPECT_FALSE(isUtf8Text(bad)) << bad;
    // The explicit length keeps the NUL byte and what follows it in the string.
    EXPECT_FALSE(isUtf8Text(std::string("a\0b", 3)));
}

} // namespace
} // namespace pix
