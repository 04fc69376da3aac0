#include "app/window_model.h"
#include "settings/settings.h"

namespace pix {

void WindowModel::Exit1Click() {
    host_.requestClose();
}

bool WindowModel::FormClose() {
    writePlacement(settingsFile_, placement.maximized, placement.left, placement.top,
                   placement.width, placement.height);
    for (Picture& picture : pagePictures)
        picture = Picture();
    undoPicture = Picture();
    return true;
}

} // namespace pix
