#include "app/window_model.h"

namespace pix {

void WindowModel::Save1Click() {}
void WindowModel::SaveAs1Click() {}
void WindowModel::AllSave1Click() {}

} // namespace pix
