#pragma once

#include "app/host.h"

#include <string>

namespace pix {

// Asks whether to save a changed page, named by its tab text and the window caption.
inline MessageAnswer askToSaveChangedPage(Host& host, const std::string& tab,
                                          const std::string& caption, MessageButtons buttons) {
    return host.messageBox(tab + "(" + caption + ") \n は変更されています。\n保存しますか？",
                           "確認", MessageIcon::Question, buttons);
}

} // namespace pix
