#pragma once

#include "settings/settings.h"

#include <array>
#include <string>

namespace pix {

// The three step fields of the options dialog: Edit2, Edit3 and Edit4 with their up-downs.
enum class StepField { Width, Height, All };

// The options dialog without its widgets: what each control holds and the rules that keep the
// controls consistent. Every change, by a person or while filling, goes through a setter, which
// runs the control's own handler when the value really changes, as the dialog's controls do.
class OptionsDialogState {
  public:
    // Fills the controls from the stored options in the file's order. mainWindowSteps are the
    // increments of the main window's three up-downs, which a refused step falls back to.
    OptionsDialogState(const Options& stored, std::array<int, 3> mainWindowSteps);

    int RadioGroup1 = 0; // style: 0 tabs, 1 buttons, 2 flat buttons
    int RadioGroup2 = 0; // position: 0 top, 1 bottom, 2 left, 3 right
    bool RadioGroup2Enabled = true;
    bool CheckBox1 = false;               // several rows
    bool CheckBox2 = false;               // pasting opens a new tab
    bool CheckBox3 = false;               // ask before closing
    bool CheckBox4 = false;               // ask before quitting
    std::array<std::string, 3> stepTexts; // Edit2, Edit3, Edit4

    void setStyle(int index);
    void setPosition(int index);
    void setMultiLine(bool checked);
    void setPasteOpensTab(bool checked) { CheckBox2 = checked; }
    void setConfirmClose(bool checked) { CheckBox3 = checked; }
    void setConfirmExit(bool checked) { CheckBox4 = checked; }
    void setStepText(StepField field, std::string text);
    // The field's up-down: steps its number by 10 within 0 to 100.
    void stepUpDown(StepField field, bool up);

    const std::string& stepText(StepField field) const { return stepTexts[index(field)]; }
    // The values OK stores and applies.
    Options chosenOptions() const;

  private:
    static std::size_t index(StepField field) { return std::size_t(field); }
    void RadioGroup1Click();
    void RadioGroup2Click();
    void CheckBox1Click();
    void stepFieldChange(StepField field);

    std::array<int, 3> mainWindowSteps_;
};

} // namespace pix
