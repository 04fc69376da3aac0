#pragma once

#include "io/file_io.h"
#include "support/model_fixture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pix {

using Bytes = std::vector<std::uint8_t>;

// Names in a folder, to show that no temporary file is left behind.
inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Marks the current page changed and shows it at width x height, as the size commands leave it.
inline void showCurrentPageAt(WindowModel& m, int width, int height, const char* percent) {
    setUpControls(m, [&](WindowControls& controls) {
        controls.Image1.width = width;
        controls.Image1.height = height;
    });
    editPage(m, m.currentSlot(), [&](Page& current) {
        PageRecord& page = current.record;
        page[PageField::ShownWidth] = std::to_string(width);
        page[PageField::ShownHeight] = std::to_string(height);
        page[PageField::WidthPercent] = page[PageField::HeightPercent] = percent;
        page.setModified(true);
    });
    setUpControls(m, [&](WindowControls& controls) {
        controls.ComboBox1.text = controls.ComboBox3.text = percent;
    });
}

// Runs check as a user other than root, where root would pass by file permissions; true when
// it returned true.
inline bool asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace pix
