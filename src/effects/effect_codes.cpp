#include "effects/effect_codes.h"

#include "base/text.h"

#include <array>

namespace pix {

namespace {

constexpr std::string_view kGraphPaperBare = "LastEffect --- 方眼紙";

constexpr std::array<EffectCode, 34> kCodes{{
    {1, "N24bit1", "LastEffect --- モノクロ24bit", LabelNumber::None},
    {2, "N2561", "LastEffect --- モノクロ256色", LabelNumber::None},
    {3, "BokashiW1", "LastEffect --- ぼかす(弱)", LabelNumber::None},
    {4, "BokashiS1", "LastEffect --- ぼかす(強)", LabelNumber::None},
    {5, "Annunn1", "LastEffect --- 暗雲", LabelNumber::None},
    {6, "Sennkou1", "LastEffect --- 閃光", LabelNumber::None},
    {7, "Mozaiku1", "LastEffect --- モザイク", LabelNumber::None},
    {8, "RGB1", "LastEffect --- RGB入れ換え", LabelNumber::None},
    {9, "Color1", "LastEffect --- 色の反転", LabelNumber::None},
    {10, "Kaiten90", "LastEffect --- 回転90°", LabelNumber::None},
    {11, "Kaiten180", "LastEffect --- 回転180°", LabelNumber::None},
    {12, "Kaiten270", "LastEffect --- 回転270°", LabelNumber::None},
    {13, "N14", "LastEffect --- 左右反転", LabelNumber::None},
    {14, "N15", "LastEffect --- 上下反転", LabelNumber::None},
    {15, "Red1", "LastEffect --- 極端色成分(Red = 0)", LabelNumber::None},
    {16, "Green1", "LastEffect --- 極端色成分(Green = 0)", LabelNumber::None},
    {17, "Blue1", "LastEffect --- 極端色成分(Blue = 0)", LabelNumber::None},
    {18, "Red2", "LastEffect --- 色成分の指定(Red)", LabelNumber::None},
    {19, "Green2", "LastEffect --- 色成分の指定(Green)", LabelNumber::None},
    {20, "Blue2", "LastEffect --- 色成分の指定(Blue)", LabelNumber::None},
    {21, "Red3", "LastEffect --- 色成分値の増減(Red ", LabelNumber::Amount},
    {22, "Green3", "LastEffect --- 色成分値の増減(Green ", LabelNumber::Amount},
    {23, "Blue3", "LastEffect --- 色成分値の増減(Blue ", LabelNumber::Amount},
    {24, "HBlack", "LastEffect --- 方眼紙(黒, ", LabelNumber::CellSize},
    {25, "HWhite", "LastEffect --- 方眼紙(白, ", LabelNumber::CellSize},
    {26, "HHanten", "LastEffect --- 方眼紙(反転, ", LabelNumber::CellSize},
    {27, "HRedN", "LastEffect --- 方眼紙(赤抜き, ", LabelNumber::CellSize},
    {28, "HGreenN", "LastEffect --- 方眼紙(緑抜き, ", LabelNumber::CellSize},
    {29, "HBlueN", "LastEffect --- 方眼紙(青抜き, ", LabelNumber::CellSize},
    {30, "Flame1", "LastEffect --- ふれ～む", LabelNumber::None},
    {31, "All1", "LastEffect --- 色成分値の増減(All ", LabelNumber::Amount},
    {32, "Red255", "LastEffect --- 極端色成分(Red = 255)", LabelNumber::None},
    {33, "Green255", "LastEffect --- 極端色成分(Green = 255)", LabelNumber::None},
    {34, "Blue255", "LastEffect --- 極端色成分(Blue = 255)", LabelNumber::None},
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
    if (entry == nullptr)
        return {};
    if (entry->number == LabelNumber::None)
        return std::string(entry->labelText);
    if (entry->number == LabelNumber::CellSize && number == 0)
        return std::string(kGraphPaperBare);
    return std::string(entry->labelText) + intToStr(number) + ")";
}

} // namespace pix
