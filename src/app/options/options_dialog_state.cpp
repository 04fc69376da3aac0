#include "app/options/options_dialog_state.h"

#include "base/text.h"

#include <algorithm>
#include <utility>

namespace pix {

namespace {

// A radio group takes an index beyond its items as its last item, below -1 as none.
constexpr int kNoItem = -1;
constexpr int kStyleCount = 3;
constexpr int kPositionCount = 4;
constexpr int kPositionTop = 0;
constexpr int kPositionLeft = 2;
constexpr int kPositionRight = 3;
constexpr int kStepOfUpDowns = 10;
constexpr int kLargestStep = 100;

} // namespace

OptionsDialogState::OptionsDialogState(const Options& stored, std::array<int, 3> mainWindowSteps)
    : mainWindowSteps_(mainWindowSteps) {
    setStyle(stored.tabStyle);
    setPosition(stored.tabPosition);
    setMultiLine(stored.tabMultiLine);
    setPasteOpensTab(stored.pasteOpensTab);
    setConfirmClose(stored.confirmClose);
    setConfirmExit(stored.confirmExit);
    setStepText(StepField::Width, intToStr(stored.widthStep));
    setStepText(StepField::Height, intToStr(stored.heightStep));
    setStepText(StepField::All, intToStr(stored.allStep));
}

void OptionsDialogState::setStyle(int index) {
    index = std::clamp(index, kNoItem, kStyleCount - 1);
    if (RadioGroup1 == index)
        return;
    RadioGroup1 = index;
    RadioGroup1Click();
}

void OptionsDialogState::setPosition(int index) {
    index = std::clamp(index, kNoItem, kPositionCount - 1);
    if (RadioGroup2 == index)
        return;
    RadioGroup2 = index;
    RadioGroup2Click();
}

void OptionsDialogState::setMultiLine(bool checked) {
    if (CheckBox1 == checked)
        return;
    CheckBox1 = checked;
    CheckBox1Click();
}

void OptionsDialogState::setStepText(StepField field, std::string text) {
    if (stepTexts[index(field)] == text)
        return;
    stepTexts[index(field)] = std::move(text);
    stepFieldChange(field);
}

void OptionsDialogState::stepUpDown(StepField field, bool up) {
    const int value = strToIntDef(stepText(field), 0);
    const int stepped = value + (up ? kStepOfUpDowns : -kStepOfUpDowns);
    setStepText(field, intToStr(std::clamp(stepped, 0, kLargestStep)));
}

// Button styles always come with the tabs on top.
void OptionsDialogState::RadioGroup1Click() {
    if (RadioGroup1 == 0) {
        RadioGroup2Enabled = true;
        return;
    }
    setPosition(kPositionTop);
    RadioGroup2Enabled = false;
}

// Tabs on the left or right always come in several rows.
void OptionsDialogState::RadioGroup2Click() {
    if (RadioGroup2 == kPositionLeft || RadioGroup2 == kPositionRight)
        setMultiLine(true);
}

void OptionsDialogState::CheckBox1Click() {
    RadioGroup2Click();
}

// A text that is no number becomes 10; a number outside 1 to 100 gives way to the main
// window's present step. Each replacement runs this again, and settles at once.
void OptionsDialogState::stepFieldChange(StepField field) {
    setStepText(field, intToStr(strToIntDef(stepText(field), 10)));
    const int value = strToInt(stepText(field));
    if (value <= 0 || value > kLargestStep)
        setStepText(field, intToStr(mainWindowSteps_[index(field)]));
}

Options OptionsDialogState::chosenOptions() const {
    Options options;
    options.tabStyle = RadioGroup1;
    options.tabPosition = RadioGroup2;
    options.tabMultiLine = CheckBox1;
    options.pasteOpensTab = CheckBox2;
    options.confirmClose = CheckBox3;
    options.confirmExit = CheckBox4;
    options.widthStep = strToInt(stepText(StepField::Width));
    options.heightStep = strToInt(stepText(StepField::Height));
    options.allStep = strToInt(stepText(StepField::All));
    return options;
}

} // namespace pix
