#include "app/effect/effect_labels.h"

#include "base/text.h"

#include <array>
#include <string_view>

namespace pix {

namespace {

// How the label carries a number.
enum class LabelNumber {
    None,     // the text is fixed
    Amount,   // text + amount + ")"
    CellSize, // text + cell size + ")"; the bare graph-paper text when the size is 0
};

struct EffectLabel {
    std::string_view text; // the whole label, or the part before the number
    LabelNumber number;
};

constexpr std::string_view kGraphPaperBare = "LastEffect --- 方眼紙";

constexpr std::array<EffectLabel, 34> kLabels{{
    {"LastEffect --- モノクロ24bit", LabelNumber::None},
    {"LastEffect --- モノクロ256色", LabelNumber::None},
    {"LastEffect --- ぼかす(弱)", LabelNumber::None},
    {"LastEffect --- ぼかす(強)", LabelNumber::None},
    {"LastEffect --- 暗雲", LabelNumber::None},
    {"LastEffect --- 閃光", LabelNumber::None},
    {"LastEffect --- モザイク", LabelNumber::None},
    {"LastEffect --- RGB入れ換え", LabelNumber::None},
    {"LastEffect --- 色の反転", LabelNumber::None},
    {"LastEffect --- 回転90°", LabelNumber::None},
    {"LastEffect --- 回転180°", LabelNumber::None},
    {"LastEffect --- 回転270°", LabelNumber::None},
    {"LastEffect --- 左右反転", LabelNumber::None},
    {"LastEffect --- 上下反転", LabelNumber::None},
    {"LastEffect --- 極端色成分(Red = 0)", LabelNumber::None},
    {"LastEffect --- 極端色成分(Green = 0)", LabelNumber::None},
    {"LastEffect --- 極端色成分(Blue = 0)", LabelNumber::None},
    {"LastEffect --- 色成分の指定(Red)", LabelNumber::None},
    {"LastEffect --- 色成分の指定(Green)", LabelNumber::None},
    {"LastEffect --- 色成分の指定(Blue)", LabelNumber::None},
    {"LastEffect --- 色成分値の増減(Red ", LabelNumber::Amount},
    {"LastEffect --- 色成分値の増減(Green ", LabelNumber::Amount},
    {"LastEffect --- 色成分値の増減(Blue ", LabelNumber::Amount},
    {"LastEffect --- 方眼紙(黒, ", LabelNumber::CellSize},
    {"LastEffect --- 方眼紙(白, ", LabelNumber::CellSize},
    {"LastEffect --- 方眼紙(反転, ", LabelNumber::CellSize},
    {"LastEffect --- 方眼紙(赤抜き, ", LabelNumber::CellSize},
    {"LastEffect --- 方眼紙(緑抜き, ", LabelNumber::CellSize},
    {"LastEffect --- 方眼紙(青抜き, ", LabelNumber::CellSize},
    {"LastEffect --- ふれ～む", LabelNumber::None},
    {"LastEffect --- 色成分値の増減(All ", LabelNumber::Amount},
    {"LastEffect --- 極端色成分(Red = 255)", LabelNumber::None},
    {"LastEffect --- 極端色成分(Green = 255)", LabelNumber::None},
    {"LastEffect --- 極端色成分(Blue = 255)", LabelNumber::None},
}};

} // namespace

std::string effectLabel(int code, int number) {
    if (code < 1 || code > int(kLabels.size()))
        return {};
    const EffectLabel& entry = kLabels[std::size_t(code - 1)];
    if (entry.number == LabelNumber::None)
        return std::string(entry.text);
    if (entry.number == LabelNumber::CellSize && number == 0)
        return std::string(kGraphPaperBare);
    return std::string(entry.text) + intToStr(number) + ")";
}

} // namespace pix
