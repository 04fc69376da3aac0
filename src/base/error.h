#pragma once

#include <stdexcept>
#include <string>

namespace pix {

// A failure with a message meant for the user (Japanese, complete, no full stop required).
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace pix
