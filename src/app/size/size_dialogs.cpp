#include "app/window_model.h"

namespace pix {

void WindowModel::N9Click() {}
void WindowModel::N10Click() {}
void WindowModel::N11Click() {}

} // namespace pix
