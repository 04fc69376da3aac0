#include "app/window_model.h"
#include "image/stretch.h"

namespace pix {

void WindowModel::Copy1Click() {
    try {
        // Checked before anything is made: a shown size beyond any picture ends the copy
        // here rather than in an allocation of that size.
        checkPictureSize(Image1.width, Image1.height);
        if (Image1.width == 0 || Image1.height == 0)
            return;
        // The page's metadata goes along, so its colour profile travels with the pixels.
        host_.setClipboardPicture(
            shownPicture(Image1.picture, Image1.width, Image1.height,
                         [this](const VectorImage& vector, int width, int height) {
                             return host_.renderVector(vector, width, height);
                         })
                .withMetadataOf(Image1.picture));
    } catch (const std::exception&) {
        // What the clipboard held before would be pasted later as if it were this page.
        host_.clearClipboard();
        throw;
    }
    enablePopupPaste();
}

void WindowModel::Copy2Click() {
    Copy1Click();
}

} // namespace pix
