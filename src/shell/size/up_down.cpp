/*
 * Two auto-repeating buttons and the up and down keys all end in step, which stores the clamped
 * position and then emits stepped. draw replaces the whole state from outside without emitting
 * stepped, so state_ holds what was drawn last plus the steps made since.
 */
#include "shell/size/up_down.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace pix {

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The pair takes the focus as a whole, so the arrow keys reach it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { step(false); });
}

void UpDown::draw(const UpDownState& state) {
    state_ = state;
    setEnabled(state.enabled);
}

// At 95 with increment 10 and maximum 100, a step up stops at 100; the next one changes nothing
// and emits nothing. The minimum must not exceed the maximum, as std::clamp requires.
void UpDown::step(bool up) {
    // Widen before adding, so a huge increment cannot overflow past the range.
    const long long wanted =
        (long long)state_.position + (up ? 1 : -1) * (long long)state_.increment;
    const int position = int(std::clamp<long long>(wanted, state_.minimum, state_.maximum));
    if (position == state_.position)
        return;
    state_.position = position;
    emit stepped(up, position);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (state_.arrowKeys && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        step(event->key() == Qt::Key_Up);
    else
        QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // An odd height gives the spare pixel to the lower button: 25 splits into 12 and 13.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace pix
