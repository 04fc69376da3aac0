#include "app/size/size_change.h"
#include "base/error.h"
#include "base/text.h"
#include "pages/kept_proportion.h"
#include "pages/size_presets.h"

#include <limits>

namespace pix {

namespace {

struct SideQuestion {
    const char* caption;
    const char* prompt;
    PageField offered; // the recorded side, offered and taken for an answer that is no number
};
constexpr SideQuestion kWidthQuestion{"横幅の指定", "横幅を入力してください",
                                      PageField::ShownWidth};
constexpr SideQuestion kHeightQuestion{"縦幅の指定", "縦幅を入力してください",
                                       PageField::ShownHeight};

std::optional<int> askSide(WindowModel& m, const SideQuestion& question) {
    const std::string& offered = m.pageTable[m.currentSlot()][question.offered];
    const std::optional<std::string> answer =
        m.host().inputQuery(question.caption, question.prompt, offered);
    if (!answer)
        return std::nullopt;
    return strToIntDef(*answer, strToInt(offered));
}

// The other side for a typed one, keeping the proportions shown now. Throws pix::Error when
// the present side is 0 or the result is no 32-bit size; nothing has changed then.
int keptOtherSide(int side, int presentSide, int presentOther, const char* sideName,
                  const char* otherName) {
    const std::optional<std::int64_t> other = keptProportion(side, presentSide, presentOther);
    if (!other)
        throw Error(std::string("表示中の") + sideName + "が0なので、" + otherName +
                    "を計算できません (0による除算)。");
    if (*other < std::numeric_limits<int>::min() || *other > std::numeric_limits<int>::max())
        throw Error(std::string("計算した") + otherName + "が大きすぎて表示できません (" +
                    intToStr(*other) + ")。");
    return int(*other);
}

// The size just set becomes the page's variable size, shown at 100 percent.
void showExplicitSize(WindowModel& m) {
    const int width = m.Image1.width, height = m.Image1.height;
    m.CurrentShownWidth = width;
    m.CurrentShownHeight = height;
    m.LastWidthPercent = 100;
    m.LastHeightPercent = 100;
    m.selectHundredPercent();
    m.ComboBox2.selectItem(kPresetVariable);
    recordAffectedPages(m, [&](PageRecord& page) {
        page.resetScale(kPresetVariable);
        page.setShownSize(width, height);
        page.setBaseSize(width, height);
        page.setModified(true);
    });
    m.SetPageCaption();
}

} // namespace

void WindowModel::N9Click() {
    if (!hasCurrentPage())
        return;
    const std::optional<int> width = askSide(*this, kWidthQuestion);
    if (!width)
        return;
    const std::optional<int> height = askSide(*this, kHeightQuestion);
    if (!height)
        return;
    beginUndoableChange();
    Image1.autoSize = false;
    Image1.width = *width;
    Image1.height = *height;
    showExplicitSize(*this);
}

void WindowModel::N10Click() {
    if (!hasCurrentPage())
        return;
    const std::optional<int> width = askSide(*this, kWidthQuestion);
    if (!width)
        return;
    beginUndoableChange();
    Image1.autoSize = false;
    Image1.height = keptOtherSide(*width, Image1.width, Image1.height, "横幅", "縦幅");
    Image1.width = *width;
    showExplicitSize(*this);
}

void WindowModel::N11Click() {
    if (!hasCurrentPage())
        return;
    const std::optional<int> height = askSide(*this, kHeightQuestion);
    if (!height)
        return;
    beginUndoableChange();
    Image1.autoSize = false;
    Image1.width = keptOtherSide(*height, Image1.height, Image1.width, "縦幅", "横幅");
    Image1.height = *height;
    showExplicitSize(*this);
}

} // namespace pix
