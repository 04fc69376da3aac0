/*
 * Prints the displayed picture, its area worked out from the shown, screen and printer sizes;
 * cancelling prints nothing.
 */
#include "app/window_model.h"

namespace pix {

void WindowModel::Print1Click() {
    const std::optional<DeviceArea> printer = host_.choosePrinter();
    if (!printer)
        return;
    const PrintRect area =
        printRectangle(Image1.width, Image1.height, plausibleScreen(host_.screenSize()), *printer);
    host_.printPicture(Image1.picture, area);
}

} // namespace pix
