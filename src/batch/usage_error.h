#pragma once

#include "base/error.h"

namespace pix::batch {

// A command line the tool cannot run: exit status 2 rather than 1.
class UsageError : public Error {
  public:
    using Error::Error;
};

} // namespace pix::batch
