#include "app/window_model.h"

// Commands whose behaviour has not been built yet: they exist so that the menus, the shortcut
// routing and the shell can reach them, and do nothing until then.

namespace pix {

void WindowModel::Save1Click() {}
void WindowModel::SaveAs1Click() {}
void WindowModel::F5Click() {}
void WindowModel::AllSave1Click() {}
void WindowModel::AllClose1Click() {}
void WindowModel::Print1Click() {}
void WindowModel::Close1Click() {}
void WindowModel::Close2Click() {}
void WindowModel::Copy1Click() {}
void WindowModel::Copy2Click() {}
void WindowModel::Paste1Click() {}
void WindowModel::Paste2Click() {}
void WindowModel::AllSizeClick() {}
void WindowModel::N9Click() {}
void WindowModel::N10Click() {}
void WindowModel::N11Click() {}
void WindowModel::N5Click() {}
void WindowModel::N6Click() {}
void WindowModel::ComboBox1Change() {}
void WindowModel::ComboBox2Change() {}
void WindowModel::ComboBox3Change() {}
void WindowModel::UpDown1Click(bool) {}
void WindowModel::UpDown2Click(bool) {}
void WindowModel::UpDown3Click(bool) {}

} // namespace pix
