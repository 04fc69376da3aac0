#include "app/window_model.h"
#include "settings/settings.h"

namespace pix {

void WindowModel::Exit1Click() {
    host_.requestClose();
}

bool WindowModel::FormClose() {
    if (openPageCount() > 0 && SkipExitConfirm == 0) {
        // A failed or cancelled save keeps the window open, with the page still there.
        try {
            if (!saveChangedPagesOnRequest())
                return false;
        } catch (const std::exception&) {
            showFailure(host_);
            return false;
        }
    }
    writePlacement(settingsFile_, placement);
    editPages([](PageEdit& edit) { edit.releasePictures(); });
    undoPicture = Picture();
    return true;
}

} // namespace pix
