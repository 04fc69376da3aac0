#include "app/window_model.h"

namespace pix {

void WindowModel::ComboBox1Change() {}
void WindowModel::ComboBox2Change() {}
void WindowModel::ComboBox3Change() {}
void WindowModel::UpDown1Click(bool) {}
void WindowModel::UpDown2Click(bool) {}
void WindowModel::UpDown3Click(bool) {}
void WindowModel::AllSizeClick() {}

} // namespace pix
