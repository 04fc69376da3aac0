/*
 * Keeps linked fields in step: a box's index with its text, an image's size with its picture.
 */
#include "app/window_state.h"

namespace pix {

void ComboBoxState::selectItem(int index) {
    if (index >= 0 && index < int(items.size())) {
        itemIndex = index;
        text = items[std::size_t(index)];
    } else {
        // An editable box keeps its text here, which need not match an item.
        itemIndex = -1;
        if (!editable)
            text.clear();
    }
}

void ImageControlState::setPicture(const Picture& newPicture) {
    picture = newPicture;
    if (autoSize && !newPicture.empty()) {
        width = newPicture.width();
        height = newPicture.height();
    }
}

void ImageControlState::showAtNaturalSize(const Picture& newPicture) {
    autoSize = true;
    setPicture(newPicture);
    // Off whatever it was before, so a later setPicture keeps the size.
    autoSize = false;
}

} // namespace pix
