/*
 * Empty handlers for the copy and paste commands, which do nothing.
 */
#include "app/window_model.h"

namespace pix {

void WindowModel::Copy1Click() {}
void WindowModel::Copy2Click() {}
void WindowModel::Paste1Click() {}
void WindowModel::Paste2Click() {}

} // namespace pix
