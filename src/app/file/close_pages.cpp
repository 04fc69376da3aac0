#include "app/window_model.h"

namespace pix {

void WindowModel::Close1Click() {}
void WindowModel::Close2Click() {}
void WindowModel::AllClose1Click() {}

} // namespace pix
