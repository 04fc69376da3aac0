#pragma once

#include "app/options/options_dialog_state.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace pix {

class UpDown;

// "Pixmoira Option": draws an OptionsDialogState and hands every change a person makes to its
// setters, then draws it again with the signals blocked, as the main window does.
class OptionsDialog : public QDialog {
  public:
    OptionsDialog(QWidget* parent, OptionsDialogState& state);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QButtonGroup* radioGroup(const char* name, const QString& title, const QStringList& items,
                             const QRect& place);
    void draw();

    OptionsDialogState& state_;
    QButtonGroup* styles_;
    QButtonGroup* positions_;
    QGroupBox* positionGroup_;
    std::array<QCheckBox*, 4> checkBoxes_;
    std::array<QLineEdit*, 3> stepEdits_;
    std::array<UpDown*, 3> upDowns_;
};

} // namespace pix
