/*
 * Asks the system for its host name and derives a short identity token from system data.
 */
#include "io/host_identity.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <unistd.h>

namespace pix {

std::string hostName() {
    // One byte larger than gethostname is told, so a name cut short still ends in NUL.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

std::string hostIdentity() {
    std::string identity;
    std::ifstream bootId("/proc/sys/kernel/random/boot_id");
    for (char c; identity.size() < 16 && bootId.get(c);)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            identity += c;
    if (identity.size() == 16)
        return identity;
    // Drops digits left by a boot id cut short.
    identity.clear();
    for (const char c : hostName())
        identity += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
    return identity.substr(0, 32);
}

} // namespace pix
