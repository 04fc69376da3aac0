#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pix {

// How the label naming the last effect carries a number.
enum class LabelNumber {
    None,     // the text is fixed
    Amount,   // text + amount + ")"
    CellSize, // text + cell size + ")"; the bare graph-paper text when the size is 0
};

struct EffectCode {
    int code;                   // 1..34
    std::string_view labelText; // the whole label, or the part before the number
    LabelNumber number;
};

// The 34 effect commands in code order: effectCodes()[code - 1].code == code.
std::span<const EffectCode> effectCodes();

// The entry of a code, or null for a code outside 1..34.
const EffectCode* findEffectCode(int code);

// The label text after effect code ran with number (the amount of 21..23 and 31, the cell
// size of 24..29, ignored otherwise); empty for a code outside 1..34.
std::string effectLabel(int code, int number);

} // namespace pix
