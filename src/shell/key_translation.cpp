/*
 * Builds a shortcut's text from a key code and its modifiers, always in the order Shift, Ctrl,
 * Alt, key.
 */
#include "shell/key_translation.h"

namespace pix {

std::string keyText(int key, Qt::KeyboardModifiers modifiers) {
    std::string name;
    // F keys pass without a modifier, as their names have two characters or more; Qt numbers them
    // consecutively, so Key_F7 gives 6 + 1.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        name = "F";
        name += std::to_string(key - Qt::Key_F1 + 1);
    } else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        name = char(key);
    else
        return {};
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    // A letter or digit alone, or with Shift only, is typing.
    if (name.size() == 1 && !command)
        return {};
    std::string text;
    if (modifiers & Qt::ShiftModifier)
        text += "Shift+";
    if (modifiers & Qt::ControlModifier)
        text += "Ctrl+";
    if (modifiers & Qt::AltModifier)
        text += "Alt+";
    return text + name;
}

} // namespace pix
