#pragma once

#include <string>

namespace pix::batch {

// "fnv1a64:" and 16 hex digits of the file's bytes: tells a changed file from the one the
// journal saw, whatever its time says. Throws pix::Error when the file cannot be read.
std::string contentHash(const std::string& path);

} // namespace pix::batch
