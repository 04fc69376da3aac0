#pragma once

#include "image/picture.h"
#include "pages/print_geometry.h"

class QPrinter;

namespace pix {

// The printable area of the printer's page layout, in printer pixels and whole millimetres.
DeviceArea printableArea(const QPrinter& printer);

// Prints one page: the picture stretched into area, whose edges count from the printable
// area's top-left corner. Throws pix::Error when the printer or the print system fails.
void printPictureOn(QPrinter& printer, const Picture& picture, const PrintRect& area);

} // namespace pix
