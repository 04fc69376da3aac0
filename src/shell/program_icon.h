#pragma once

#include <QIcon>

namespace pix {

// The program's icon, drawn from the scalable picture built into the program.
QIcon programIcon();

} // namespace pix
