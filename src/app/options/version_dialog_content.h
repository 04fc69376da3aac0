#pragma once

#include <optional>
#include <string>

namespace pix {

// The texts of the version dialog.
struct VersionDialogContent {
    std::string product;
    std::string version;
    std::string notice;
    std::string contact;
    std::string freeResources; // empty where the system gives no figure
    friend bool operator==(const VersionDialogContent&, const VersionDialogContent&) = default;
};

// The dialog's texts with the share of memory available in percent, when known.
VersionDialogContent versionDialogContent(std::optional<int> availablePercent);

} // namespace pix
