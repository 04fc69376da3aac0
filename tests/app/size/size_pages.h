/*
 * Fixture that opens generated BMP files in a window model and turns a user's actions into events
 * for dispatch(). Tests call open() first, then act, and compare shown(), the size on screen, with
 * page(), the stored record.
 */
#pragma once

#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace pix {

// Pages of the given picture sizes opened in one go; the last one is current.
struct SizePages : ::testing::Test {
    ModelFixture f;
    // Bound to the model f holds at construction, so f must be declared first.
    WindowModel& m = *f.model;

    void open(std::initializer_list<std::pair<int, int>> sizes) {
        std::vector<std::string> paths;
        // The count of paths so far numbers the file: the first size gives page0.bmp.
        for (auto [width, height] : sizes)
            paths.push_back(
                f.writeBmp("page" + std::to_string(paths.size()) + ".bmp", width, height));
        f.open(paths);
    }
    // What a person's keystroke or list pick leaves in a box.
    void type(int box, const std::string& text) {
        m.dispatch(event::ComboBoxChange{box, text, -1});
    }
    void pickPreset(int index) {
        m.dispatch(
            event::ComboBoxChange{2, m.controls().ComboBox2.items.at(std::size_t(index)), index});
    }
    void click(MenuId item) { m.dispatch(event::MenuClick{item}); }
    void select(int tab) { m.dispatch(event::TabChange{tab}); }
    void clickUpDown(int which, bool up) {
        const UpDownState& upDown = which == 1   ? m.controls().UpDown1
                                    : which == 2 ? m.controls().UpDown2
                                                 : m.controls().UpDown3;
        // The event carries the position after the click: 100 with an increment of 10 becomes 110
        // or 90.
        m.dispatch(
            event::UpDownClick{which, up, upDown.position + (up ? 1 : -1) * upDown.increment});
    }
    void markAllClean() {
        for (int slot = 0; slot < m.openPageCount(); ++slot)
            editPage(m, slot, [&](Page& page) { page.record.setModified(false); });
    }
    // Refers into the model, so a test that compares before and after takes a copy.
    const PageRecord& page(int slot) const { return m.pages()[slot].record; }
    std::pair<int, int> shown() const {
        return {m.controls().Image1.width, m.controls().Image1.height};
    }
};

} // namespace pix
