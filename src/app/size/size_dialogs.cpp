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
    int ImageControlState::*side;  // the side asked for
    int ImageControlState::*other; // the side kept in proportion
    const char* sideName;
    const char* otherName;
};
constexpr SideQuestion kWidthQuestion{"横幅の指定",
                                      "横幅を入力してください",
                                      PageField::ShownWidth,
                                      &ImageControlState::width,
                                      &ImageControlState::height,
                                      "横幅",
                                      "縦幅"};
constexpr SideQuestion kHeightQuestion{"縦幅の指定",
                                       "縦幅を入力してください",
                                       PageField::ShownHeight,
                                       &ImageControlState::height,
                                       &ImageControlState::width,
                                       "縦幅",
                                       "横幅"};

std::optional<int> askSide(WindowModel& m, const SideQuestion& question) {
    const std::string& offered = m.pages()[m.currentSlot()].record[question.offered];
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
void showExplicitSize(WindowModel& m, PageEdit& edit) {
    const int width = m.controls().Image1.width, height = m.controls().Image1.height;
    m.CurrentShownWidth = width;
    m.CurrentShownHeight = height;
    m.LastWidthPercent = 100;
    m.LastHeightPercent = 100;
    m.selectHundredPercent();
    controlsOf(m).ComboBox2.selectItem(kPresetVariable);
    recordAffectedPages(m, edit, [&](PageRecord& page) {
        page.resetScale(kPresetVariable);
        page.setShownSize(width, height);
        page.setBaseSize(width, height);
        page.setModified(true);
    });
    m.SetPageCaption();
}

// Sets the side the question asks for and the other in the proportions shown now.
void setOneSide(WindowModel& m, const SideQuestion& question) {
    if (!m.hasCurrentPage())
        return;
    const std::optional<int> side = askSide(m, question);
    if (!side)
        return;
    m.changePage([&](PageEdit& edit) {
        ImageControlState& image = controlsOf(m).Image1;
        image.autoSize = false;
        image.*question.other = keptOtherSide(*side, image.*question.side, image.*question.other,
                                              question.sideName, question.otherName);
        image.*question.side = *side;
        showExplicitSize(m, edit);
    });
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
    changePage([&](PageEdit& edit) {
        Image1.autoSize = false;
        Image1.width = *width;
        Image1.height = *height;
        showExplicitSize(*this, edit);
    });
}

void WindowModel::N10Click() {
    setOneSide(*this, kWidthQuestion);
}

void WindowModel::N11Click() {
    setOneSide(*this, kHeightQuestion);
}

} // namespace pix
