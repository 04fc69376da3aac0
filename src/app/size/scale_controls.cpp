#include "app/size/size_change.h"
#include "base/error.h"
#include "base/text.h"
#include "pages/scale.h"

namespace pix {

namespace {

// One percent box with everything it drives: the horizontal or the vertical half.
struct PercentAxis {
    ComboBoxState& box;
    int& lastPercent;
    int currentShown;
    int& imageSide;
    PageField percentField;
    PageField shownField;
};

PercentAxis widthAxis(WindowModel& m) {
    WindowControls& c = controlsOf(m);
    return {c.ComboBox1,    m.LastWidthPercent,      m.CurrentShownWidth,
            c.Image1.width, PageField::WidthPercent, PageField::ShownWidth};
}

PercentAxis heightAxis(WindowModel& m) {
    WindowControls& c = controlsOf(m);
    return {c.ComboBox3,     m.LastHeightPercent,      m.CurrentShownHeight,
            c.Image1.height, PageField::HeightPercent, PageField::ShownHeight};
}

// Blanks and control characters off both ends.
std::string trimmed(const std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

void applyPercent(WindowModel& m, PageEdit& edit, const PercentAxis& axis) {
    controlsOf(m).Image1.autoSize = false;
    axis.box.text = intToStr(strToIntDef(trimmed(axis.box.text), axis.lastPercent));
    if (strToInt(axis.box.text) >= 1) {
        try {
            axis.imageSide = Scaled(axis.currentShown, axis.box.text);
            axis.lastPercent = strToInt(axis.box.text);
        } catch (const Error&) {
            // Too large for a 32-bit size: the last accepted percent stands. When that
            // fails too, the general error box tells.
            axis.box.text = intToStr(axis.lastPercent);
            axis.imageSide = Scaled(axis.currentShown, axis.box.text);
        }
    } else {
        axis.box.text = intToStr(axis.lastPercent);
    }

    const std::string percent = axis.box.text;
    const bool everyPage = m.controls().menuItem(MenuId::AllSize).checked;
    recordAffectedPages(m, edit, [&](PageRecord& page) {
        page[axis.percentField] = percent;
        // Every page's record multiplies until the page is shown again and recomputed from its
        // own 100 percent size.
        page[axis.shownField] =
            intToStr(everyPage ? Scaled(strToInt(page[axis.shownField]), percent) : axis.imageSide);
        page.setModified(true);
    });
    m.SetPageCaption();
}

void applyPercent(WindowModel& m, const PercentAxis& axis) {
    if (!m.hasCurrentPage())
        return;
    const auto apply = [&](PageEdit& edit) { applyPercent(m, edit, axis); };
    // Both percents at once share the snapshot their up-down took.
    if (m.ScalingBothAxes == 0)
        m.changePage(apply);
    else
        m.editPages(apply);
}

} // namespace

void WindowModel::ApplyWidthPercent() {
    applyPercent(*this, widthAxis(*this));
}

void WindowModel::ApplyHeightPercent() {
    applyPercent(*this, heightAxis(*this));
}

void WindowModel::ComboBox1Change() {
    ApplyWidthPercent();
}

void WindowModel::ComboBox3Change() {
    ApplyHeightPercent();
}

void WindowModel::AllSizeClick() {
    MenuItemState& allSize = menuItem(MenuId::AllSize);
    allSize.checked = !allSize.checked;
}

} // namespace pix
