#pragma once

#include "app/host.h"

#include <optional>
#include <string>

namespace pix {

// Asks until the text, read with the fallback for a non-number, lies in low..high; nullopt on
// cancel. A refused text is shown again as the user left it.
std::optional<int> askUntilAccepted(Host& host, const std::string& caption,
                                    const std::string& prompt, std::string text, int fallback,
                                    int low, int high);

// Asks until the user answers with OK (cancel or closing the box shows it again with text),
// and reads the answer as an integer, fallback for a non-number.
int askUntilAnswered(Host& host, const std::string& caption, const std::string& prompt,
                     const std::string& text, int fallback);

} // namespace pix
