#include "pages/kept_proportion.h"

#include <bit>

namespace pix {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t(1) << 63;

// An unsigned number significand x 2^exponent, the significand normalised to 64 bits.
struct Extended {
    std::uint64_t significand;
    int exponent;
};

// Rounds significand up when the dropped part is above half, or exactly half and the
// significand is odd; carries into the exponent when all 64 bits overflow.
Extended roundedUp(Extended value, bool above, bool half) {
    if (above || (half && (value.significand & 1))) {
        if (++value.significand == 0)
            return {kTopBit, value.exponent + 1};
    }
    return value;
}

// a / b for a > 0, b > 0, rounded to 64 significant bits: a long division, one bit at a time.
Extended quotient(std::uint64_t a, std::uint64_t b) {
    Extended value{a / b, 0};
    std::uint64_t remainder = a % b;
    while (value.significand < kTopBit) {
        remainder <<= 1; // remainder < b <= 2^31, so this cannot overflow
        value.significand <<= 1;
        if (remainder >= b) {
            remainder -= b;
            value.significand |= 1;
        }
        --value.exponent;
    }
    const std::uint64_t twice = remainder << 1;
    return roundedUp(value, twice > b, twice == b);
}

// value x c for c > 0, rounded to 64 significant bits. The exact product has at most 97 bits,
// held as high x 2^32 + low.
Extended product(Extended value, std::uint64_t c) {
    const std::uint64_t lowPart = (value.significand & 0xffffffffu) * c;
    const std::uint64_t high = (value.significand >> 32) * c + (lowPart >> 32);
    const std::uint64_t low = lowPart & 0xffffffffu;
    const int shift = 64 - std::countl_zero(high) - 32; // bits beyond 64 to drop
    if (shift <= 0) {
        const std::uint64_t exact = (high << 32) | low;
        const int spare = std::countl_zero(exact);
        return {exact << spare, value.exponent - spare};
    }
    const std::uint64_t kept = (high << (32 - shift)) | (low >> shift);
    const std::uint64_t dropped = low & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    return roundedUp({kept, value.exponent + shift}, dropped > half, dropped == half);
}

// The whole part of value. Products of 32-bit sides stay below 2^63, so the exponent of a
// normalised significand is negative here.
std::uint64_t truncated(Extended value) {
    return value.exponent <= -64 ? 0 : value.significand >> -value.exponent;
}

std::uint64_t magnitude(int value) {
    return value < 0 ? std::uint64_t(-std::int64_t(value)) : std::uint64_t(value);
}

} // namespace

std::optional<std::int64_t> keptProportion(int side, int presentSide, int presentOther) {
    if (presentSide == 0)
        return std::nullopt;
    if (side == 0 || presentOther == 0)
        return 0;
    const std::uint64_t whole = truncated(
        product(quotient(magnitude(side), magnitude(presentSide)), magnitude(presentOther)));
    const bool negative = (side < 0) ^ (presentSide < 0) ^ (presentOther < 0);
    return negative ? -std::int64_t(whole) : std::int64_t(whole);
}

} // namespace pix
