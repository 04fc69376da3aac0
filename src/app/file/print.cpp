#include "app/window_model.h"

namespace pix {

void WindowModel::Print1Click() {
    const std::optional<DeviceArea> printer = host_.choosePrinter();
    if (!printer)
        return;
    const ScreenSize screen = host_.screenSize();
    const PrintRect area =
        printRectangle(Image1.width, Image1.height,
                       plausibleScreen({screen.widthPixels, screen.heightPixels,
                                        screen.widthMillimetres, screen.heightMillimetres}),
                       *printer);
    host_.printPicture(Image1.picture, area);
}

} // namespace pix
