#include "app/window_model.h"

namespace pix {

void WindowModel::Print1Click() {}

} // namespace pix
