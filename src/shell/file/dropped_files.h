#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace pix {

// The whole paths of the local files a drag carries, in the order given; remote addresses
// and everything else are left out.
std::vector<std::string> localFilePaths(const QMimeData& data);

} // namespace pix
