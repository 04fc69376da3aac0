#include "app/window_model.h"

namespace pix {

void WindowModel::N5Click() {}

} // namespace pix
