#include "app/window_model.h"

namespace pix {

void WindowModel::N6Click() {}

} // namespace pix
