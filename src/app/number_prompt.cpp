/*
 * Both functions repeat the host's input box until they have a usable number; the first lets the
 * user cancel, the second does not.
 */
#include "app/number_prompt.h"

#include "base/text.h"

namespace pix {

std::optional<int> askUntilAccepted(Host& host, const std::string& caption,
                                    const std::string& prompt, std::string text, int fallback,
                                    int low, int high) {
    for (;;) {
        const std::optional<std::string> answer = host.inputQuery(caption, prompt, text);
        if (!answer)
            return std::nullopt;
        text = *answer;
        // The fallback is range-checked too: with fallback 0 and low 1, a non-number asks again.
        const int value = strToIntDef(text, fallback);
        if (value >= low && value <= high)
            return value;
    }
}

int askUntilAnswered(Host& host, const std::string& caption, const std::string& prompt,
                     const std::string& text, int fallback) {
    for (;;)
        if (const std::optional<std::string> answer = host.inputQuery(caption, prompt, text))
            return strToIntDef(*answer, fallback);
}

} // namespace pix
