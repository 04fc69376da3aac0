/*
 * Shows a state's text on a label in one of two sizes and colours, and turns mouse presses and
 * releases on it into signals.
 */
#include "shell/effect/effect_label.h"

#include <QMouseEvent>

namespace pix {

namespace {

constexpr int kPixels = 13;
constexpr int kSmallPoints = 10;
const QColor kTeal(0, 128, 128);

} // namespace

EffectLabel::EffectLabel(QWidget* parent) : QLabel(parent) {
    QFont look = font();
    look.setPixelSize(kPixels);
    setFont(look);
    setTextFormat(Qt::PlainText);
}

void EffectLabel::draw(const EffectLabelState& state) {
    const QString text = QString::fromStdString(state.text);
    QFont look = font();
    if (state.smallFont)
        look.setPointSize(kSmallPoints);
    else
        look.setPixelSize(kPixels);
    const QColor colour = state.pressed ? kTeal : QColor(Qt::black);
    // look began as a copy of the label's own font, so only its size can differ here; an unchanged
    // state costs no new layout.
    if (text == this->text() && look == font() && palette().color(foregroundRole()) == colour)
        return;
    QPalette colours = palette();
    colours.setColor(foregroundRole(), colour);
    setPalette(colours);
    setFont(look);
    setText(text);
    adjustSize();
}

void EffectLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

void EffectLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Qt keeps sending the mouse to the label pressed, so a release can land outside it: released
    // without clicked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    emit released();
}

} // namespace pix
