#include "app/window_model.h"

namespace pix {

void WindowModel::F5Click() {}

} // namespace pix
