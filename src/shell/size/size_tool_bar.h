#pragma once

#include "shell/event_sink.h"

#include <QFrame>

class QComboBox;
class QLabel;

namespace pix {

class EffectLabel;
class UpDown;
class WheelToPicture;
struct WindowControls;

// The tool bar panel: the size preset, the two percent boxes with their up-downs, the
// up-down for both, the "%" sign and the label of the last effect. Each user change goes to
// the model as one event; drawing from the model raises none.
class SizeToolBar : public QFrame {
  public:
    SizeToolBar(QWidget* parent, EventSink sink);

    void draw(const WindowControls& controls);
    // The wheel over a box without the focus goes to picture (the scroll box's viewport).
    void scrollWithWheel(QWidget* picture);

  private:
    void takeWheelOnlyWithFocus(QComboBox* box);
    QComboBox* percentBox(QWidget* parent, const char* name, int box, QRect place);
    UpDown* upDown(QWidget* parent, const char* name, int which, QRect place);

    EventSink sink_;
    WheelToPicture* wheelToPicture_;
    QComboBox* comboBox1_;
    QComboBox* comboBox2_;
    QComboBox* comboBox3_;
    UpDown* upDown1_;
    UpDown* upDown2_;
    UpDown* upDown3_;
    EffectLabel* label2_;
};

} // namespace pix
