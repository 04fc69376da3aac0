#pragma once

#include <stdexcept>
#include <string>

namespace pix {

// A failure with a message meant for the user (Japanese, complete, no full stop required).
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A buffer refused because the system cannot give the memory it needs; the message names the
// picture's size.
class OutOfMemoryError : public Error {
  public:
    using Error::Error;
};

} // namespace pix
