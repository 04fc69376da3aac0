/*
 * Checks the message that carries file names, and perhaps an activation token, from one process to
 * another. It is "PXM1", the length of the body, then the body: a count, each name after its
 * length, and last the optional token in the same form. number() and message() build these bytes
 * without encodeHandOver, so a mistake shared by encoder and reader cannot hide. Reading ends in
 * one of three states: Incomplete, Complete or Refused.
 */
#include "io/hand_over_message.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// Four bytes, highest first: 8 becomes 0, 0, 0, 8. Bits above the lowest 32 are dropped.
std::string number(std::size_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

// A message put together by hand, the way a client that ignores the limits could send it.
std::string message(const std::vector<std::string>& names) {
    std::string body = number(names.size());
    for (const std::string& name : names)
        body += number(name.size()) + name;
    // The length leaves out the eight bytes before the body. For the one name "/a.jpg" it is 4 + 4
    // + 6 = 14.
    return "PXM1" + number(body.size()) + body;
}

TEST(HandOverMessage, NamesTravelAsTheirBytes) {
    // UTF-8, bytes that are not valid UTF-8, an empty name, and one exactly at the length limit:
    // none may be altered or refused.
    const std::vector<std::string> names = {"/pictures/写真.jpg", "/old/\x83\x65\x83\x58.bmp", "",
                                            std::string(kMaxHandOverNameBytes, 'a')};
    const auto sent = encodeHandOver(names);
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, message(names));
    const HandOverReading reading = readHandOver(*sent);
    EXPECT_EQ(reading.state, HandOverState::Complete);
    EXPECT_EQ(reading.names, names);
    EXPECT_EQ(readHandOver(*encodeHandOver({})).state, HandOverState::Complete);
}

TEST(HandOverMessage, TheActivationTokenComesLastAndAnEmptyOneIsNone) {
    const std::vector<std::string> names = {"/pictures/a.jpg"};
    const HandOverReading withToken = readHandOver(*encodeHandOver(names, "token-7"));
    EXPECT_EQ(withToken.state, HandOverState::Complete);
    EXPECT_EQ(withToken.names, names);
    EXPECT_EQ(withToken.activationToken, "token-7");
    EXPECT_EQ(*encodeHandOver(names, ""), *encodeHandOver(names));
    // A token field sent empty: the same names, and no token.
    const std::string none = message(names);
    // The body length is written anew: less the 8 header bytes, plus 4 for the token's zero
    // length. Here none has 31 bytes, so the new body has 27.
    const std::string emptyField =
        "PXM1" + number(none.size() - 8 + 4) + none.substr(8) + number(0);
    const HandOverReading read = readHandOver(emptyField);
    EXPECT_EQ(read.state, HandOverState::Complete);
    EXPECT_EQ(read.names, names);
    EXPECT_EQ(read.activationToken, "");
}

TEST(HandOverMessage, ABeginningWaitsForTheRest) {
    const std::string whole = message({"/a.jpg", "/b.bmp"});
    // Cut at nothing, inside "PXM1", right after the header, and one byte before the end.
    for (std::size_t length : {std::size_t{0}, std::size_t{2}, std::size_t{8}, whole.size() - 1})
        EXPECT_EQ(readHandOver(whole.substr(0, length)).state, HandOverState::Incomplete) << length;
}

TEST(HandOverMessage, WhatBreaksTheFormOrTheLimitsIsRefused) {
    std::vector<std::string> tooMany(kMaxHandOverNames + 1, "/a.jpg");
    struct Case {
        const char* what;
        std::string received;
    };
    // Several of these have their whole body already, so waiting for more could not mend them: in
    // "a name past the body" 8 bytes hold a count of 1 and a length of 5, with no room for the
    // name.
    const Case cases[] = {
        {"another program", "GET / HTTP/1.1\r\n"},
        {"a wrong beginning", "PXM2"},
        // Refused on its header alone, before any of the 64 MB arrives.
        {"64 MB", "PXM1" + number(std::size_t{64} << 20)},
        {"a body over the limit", "PXM1" + number(kMaxHandOverBodyBytes + 1)},
        {"too many names", message(tooMany)},
        {"a name too long", message({std::string(kMaxHandOverNameBytes + 1, 'a')})},
        {"a NUL in a name", message({std::string("/a.bmp\0.jpg", 11)})},
        {"a name past the body", "PXM1" + number(8) + number(1) + number(5)},
        {"a count past the body", "PXM1" + number(4) + number(2)},
        {"bytes after the body", message({"/a.jpg"}) + "x"},
        {"a short body", "PXM1" + number(2) + "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readHandOver(c.received).state, HandOverState::Refused) << c.what;

    // The encoder keeps the same limits, so it does not produce a message the reader would turn
    // away.
    EXPECT_FALSE(encodeHandOver(tooMany));
    EXPECT_FALSE(encodeHandOver({std::string(kMaxHandOverNameBytes + 1, 'a')}));
    // The explicit 11 keeps the NUL and what follows; without it the string would end at "/a.bmp".
    EXPECT_FALSE(encodeHandOver({std::string("/a.bmp\0.jpg", 11)}));
    EXPECT_TRUE(encodeHandOver(std::vector<std::string>(kMaxHandOverNames, "/a.jpg")));
    // The line above shows this many names is allowed, so here it is their length that makes the
    // encoder refuse.
    EXPECT_FALSE(
        encodeHandOver(std::vector<std::string>(kMaxHandOverNames, std::string(2000, 'a'))));
}

} // namespace
} // namespace pix
