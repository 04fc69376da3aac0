/*
 * Builds the text of the "LastEffect" label from an effect's code and, for some effects, a number.
 * effectLabel finds the row through findEffectCode, and the row's LabelNumber decides whether the
 * number is shown. The lookup uses the code as a position, so the rows must stay in code order
 * without gaps.
 */
#include "effects/effect_codes.h"

#include "base/text.h"

#include <array>

namespace pix {

namespace {

// Shown in place of a grid label when the cell size is 0; it names no colour and opens no bracket.
constexpr std::string_view kGraphPaperBare = "LastEffect --- 方眼紙";

// Text and LabelNumber must agree. A None text is shown as it stands, while an Amount or CellSize
// text stops after a space inside an open bracket, which effectLabel closes after the number. The
// texts are the effect catalogue's labels with the prefix added, so a label changed in one place
// must be changed in the other.
constexpr std::array<EffectCode, 34> kCodes{{
    {1, "LastEffect --- モノクロ24bit", LabelNumber::None},
    {2, "LastEffect --- モノクロ256色", LabelNumber::None},
    {3, "LastEffect --- ぼかす(弱)", LabelNumber::None},
    {4, "LastEffect --- ぼかす(強)", LabelNumber::None},
    {5, "LastEffect --- 暗雲", LabelNumber::None},
    {6, "LastEffect --- 閃光", LabelNumber::None},
    {7, "LastEffect --- モザイク", LabelNumber::None},
    {8, "LastEffect --- RGB入れ換え", LabelNumber::None},
    {9, "LastEffect --- 色の反転", LabelNumber::None},
    {10, "LastEffect --- 回転90°", LabelNumber::None},
    {11, "LastEffect --- 回転180°", LabelNumber::None},
    {12, "LastEffect --- 回転270°", LabelNumber::None},
    {13, "LastEffect --- 左右反転", LabelNumber::None},
    {14, "LastEffect --- 上下反転", LabelNumber::None},
    {15, "LastEffect --- 極端色成分(Red = 0)", LabelNumber::None},
    {16, "LastEffect --- 極端色成分(Green = 0)", LabelNumber::None},
    {17, "LastEffect --- 極端色成分(Blue = 0)", LabelNumber::None},
    {18, "LastEffect --- 色成分の指定(Red)", LabelNumber::None},
    {19, "LastEffect --- 色成分の指定(Green)", LabelNumber::None},
    {20, "LastEffect --- 色成分の指定(Blue)", LabelNumber::None},
    {21, "LastEffect --- 色成分値の増減(Red ", LabelNumber::Amount},
    {22, "LastEffect --- 色成分値の増減(Green ", LabelNumber::Amount},
    {23, "LastEffect --- 色成分値の増減(Blue ", LabelNumber::Amount},
    {24, "LastEffect --- 方眼紙(黒, ", LabelNumber::CellSize},
    {25, "LastEffect --- 方眼紙(白, ", LabelNumber::CellSize},
    {26, "LastEffect --- 方眼紙(反転, ", LabelNumber::CellSize},
    {27, "LastEffect --- 方眼紙(赤抜き, ", LabelNumber::CellSize},
    {28, "LastEffect --- 方眼紙(緑抜き, ", LabelNumber::CellSize},
    {29, "LastEffect --- 方眼紙(青抜き, ", LabelNumber::CellSize},
    {30, "LastEffect --- ふれ～む", LabelNumber::None},
    {31, "LastEffect --- 色成分値の増減(All ", LabelNumber::Amount},
    {32, "LastEffect --- 極端色成分(Red = 255)", LabelNumber::None},
    {33, "LastEffect --- 極端色成分(Green = 255)", LabelNumber::None},
    {34, "LastEffect --- 極端色成分(Blue = 255)", LabelNumber::None},
}};

} // namespace

std::span<const EffectCode> effectCodes() {
    return kCodes;
}

const EffectCode* findEffectCode(int code) {
    if (code < 1 || code > int(kCodes.size()))
        return nullptr;
    return &kCodes[std::size_t(code - 1)];
}

std::string effectLabel(int code, int number) {
    const EffectCode* entry = findEffectCode(code);
    // An unknown code gives an empty label, not an error.
    if (entry == nullptr)
        return {};
    if (entry->number == LabelNumber::None)
        return std::string(entry->labelText);
    // Only a cell size treats 0 as "no number"; an amount of 0 is still written out, as "(Red 0)".
    if (entry->number == LabelNumber::CellSize && number == 0)
        return std::string(kGraphPaperBare);
    // Code 24 with 16 gives "LastEffect --- 方眼紙(黒, 16)".
    return std::string(entry->labelText) + intToStr(number) + ")";
}

} // namespace pix
