#include "app/raised_flag.h"
#include "app/size/size_change.h"
#include "base/text.h"

namespace pix {

namespace {

// The box's value moved by one increment. Widened, so that a step past the 32-bit range
// gives a text the box refuses instead of wrapping round.
void stepPercent(ComboBoxState& box, const UpDownState& upDown, bool up) {
    const long long step = up ? upDown.increment : -(long long)upDown.increment;
    box.text = intToStr(strToInt(box.text) + step);
}

} // namespace

void WindowModel::UpDown1Click(bool up) {
    stepPercent(ComboBox1, UpDown1, up);
    ApplyWidthPercent();
}

void WindowModel::UpDown2Click(bool up) {
    stepPercent(ComboBox3, UpDown2, up);
    ApplyHeightPercent();
}

void WindowModel::UpDown3Click(bool up) {
    if (!hasCurrentPage())
        return;
    // One snapshot for both axes; each axis is a change of its own, so a failure of the second
    // leaves the first applied.
    changePage([&](PageEdit&) {
        stepPercent(ComboBox1, UpDown3, up);
        stepPercent(ComboBox3, UpDown3, up);
    });
    const RaisedFlag oneSnapshot(ScalingBothAxes);
    ApplyWidthPercent();
    ApplyHeightPercent();
}

} // namespace pix
