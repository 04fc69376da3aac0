#pragma once

#include <cstdint>

namespace pix {

// Divides numbers below 2^24 by a fixed divisor of 1 to 65535 with one multiply and a shift,
// giving exactly the truncated quotient: with m = ceil(2^40 / d), the error m x d - 2^40 is
// below 2^16, so value x error stays below 2^40 and never reaches the next integer.
class ExactDivider {
  public:
    explicit ExactDivider(std::uint32_t divisor)
        : multiplier_(((std::uint64_t{1} << 40) + divisor - 1) / divisor) {}

    std::uint32_t operator()(std::uint32_t value) const {
        return std::uint32_t((value * multiplier_) >> 40);
    }

  private:
    std::uint64_t multiplier_;
};

} // namespace pix
