#pragma once

#include "io/file_io.h"
#include "support/model_fixture.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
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

} // namespace pix
