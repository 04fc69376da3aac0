#pragma once

#include <string>

namespace pix {

// This machine's host name, or "localhost" when the system gives none.
std::string hostName();

// A short token that tells this running system from every other one sharing a folder: the
// first 16 hex digits of the kernel's boot id, or the host name (letters, digits, '_' and '.'
// only) where there is no boot id. A process id means something only beside it.
std::string hostIdentity();

} // namespace pix
