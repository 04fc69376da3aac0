#include "app/window_model.h"

namespace pix {

std::optional<std::string> WindowModel::SavePageAs(int) {
    return std::nullopt;
}

void WindowModel::Save1Click() {}
void WindowModel::SaveAs1Click() {}
void WindowModel::AllSave1Click() {}

} // namespace pix
