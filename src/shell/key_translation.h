#pragma once

#include <Qt>

#include <string>

namespace pix {

// A key as the menu table writes it ("Ctrl+O", "F7", "Shift+Ctrl+A"), or empty for keys no
// menu item can carry (lone modifiers, arrows, text keys without Ctrl or Alt).
std::string keyText(int key, Qt::KeyboardModifiers modifiers);

} // namespace pix
