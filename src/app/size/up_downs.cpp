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

// Holds ScalingBothAxes at 1 while both percents are applied, and puts it back even when one
// of them fails, so later changes take their snapshots again.
class BothAxesScaling {
  public:
    explicit BothAxesScaling(int& flag) : flag_(flag) { flag_ = 1; }
    ~BothAxesScaling() { flag_ = 0; }
    BothAxesScaling(const BothAxesScaling&) = delete;
    BothAxesScaling& operator=(const BothAxesScaling&) = delete;

  private:
    int& flag_;
};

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
    if (!hasCurrentPage(*this))
        return;
    takeSizeChangeSnapshot(*this);
    stepPercent(ComboBox1, UpDown3, up);
    stepPercent(ComboBox3, UpDown3, up);
    const BothAxesScaling oneSnapshot(ScalingBothAxes);
    ApplyWidthPercent();
    ApplyHeightPercent();
}

} // namespace pix
