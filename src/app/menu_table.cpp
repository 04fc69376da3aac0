/*
 * Holds both menus as one constant table and answers lookups on it by position, by id, by name and
 * by parent. A MenuId doubles as the row number, so the lookups index straight into the array, and
 * a compile-time check guards that agreement. Running an item starts from its row: runMenuHandler
 * calls the handler if there is one, otherwise passes a nonzero effect code to RunEffectCommand,
 * and does nothing for a row with neither. Nesting is not stored as links; it follows from row
 * order and level, which menuParent reads backwards.
 */
#include "app/menu_table.h"

#include "app/window_model.h"

namespace pix {

namespace {

using M = WindowModel;
// The owner column keeps the two menus apart while they share one array. findShortcut compares it
// together with the key, so the same shortcut can stand in both: "Ctrl+Z" belongs to Z1 here and
// to Z2 in the pop-up menu, each with its own handler.
constexpr MenuOwner Main = MenuOwner::MainMenu;
constexpr MenuOwner Popup = MenuOwner::PopupMenu;

// clang-format off
constexpr MenuEntry kMenus[] = {
    // item, caption, shortcut, hint, owner, level, enabled at start, check mark, handler, effect code
    {MenuId::FileF1, "ファイル(&F)", "", "", Main, 0, true, false, &M::FileF1Click, 0},
    {MenuId::Load1, "開く(&O)...", "Ctrl+O", "", Main, 1, true, false, &M::Load1Click, 0},
    {MenuId::Save1, "上書き保存(&S)", "Ctrl+S", "", Main, 1, false, false, &M::Save1Click, 0},
    {MenuId::SaveAs1, "名前を付けて保存(&A)...", "", "", Main, 1, false, false, &M::SaveAs1Click, 0},
    {MenuId::N3, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::F5, "再読み込み(&L)", "F5", "", Main, 1, false, false, &M::F5Click, 0},
    {MenuId::AllSave1, "すべて上書き保存(&V)", "", "すべてのImageを上書き保存します", Main, 1, false, false, &M::AllSave1Click, 0},
    {MenuId::AllClose1, "すべて閉じる(&Z)", "", "すべてのTabPageを閉じます", Main, 1, false, false, &M::AllClose1Click, 0},
    {MenuId::N1, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Print1, "印刷(&P)...", "Ctrl+P", "", Main, 1, false, false, &M::Print1Click, 0},
    {MenuId::N2, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Close1, "閉じる(&C)", "", "このTabPageを閉じます", Main, 1, false, false, &M::Close1Click, 0},
    {MenuId::Exit1, "終了(&X)", "", "", Main, 1, true, false, &M::Exit1Click, 0},

    {MenuId::Edit1, "編集(&E)", "", "", Main, 0, true, false, &M::Edit1Click, 0},
    {MenuId::Z1, "1つ前に戻す(&U)", "Ctrl+Z", "", Main, 1, false, false, &M::Z1Click, 0},
    {MenuId::N8, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Copy1, "コピー(&C)", "Ctrl+C", "", Main, 1, false, false, &M::Copy1Click, 0},
    {MenuId::Paste1, "貼り付け(&P)", "Ctrl+V", "", Main, 1, false, false, &M::Paste1Click, 0},
    {MenuId::N4, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::AllSize, "すべてを拡大/縮小", "", "すべての画像を一括して拡大/縮小します", Main, 1, true, true, &M::AllSizeClick, 0},

    {MenuId::N7, "サイズ(&S)", "", "", Main, 0, false, false, nullptr, 0},
    {MenuId::N9, "サイズの指定...", "", "", Main, 1, true, false, &M::N9Click, 0},
    {MenuId::N10, "横幅の指定...", "", "", Main, 1, true, false, &M::N10Click, 0},
    {MenuId::N11, "縦幅の指定...", "", "", Main, 1, true, false, &M::N11Click, 0},

    {MenuId::Effect1, "効果(&I)", "", "", Main, 0, false, false, nullptr, 0},
    {MenuId::N18, "色成分の増減", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Red3, "Red", "", "", Main, 2, true, false, nullptr, 21},
    {MenuId::Green3, "Green", "", "", Main, 2, true, false, nullptr, 22},
    {MenuId::Blue3, "Blue", "", "", Main, 2, true, false, nullptr, 23},
    {MenuId::All1, "All", "", "", Main, 2, true, false, nullptr, 31},
    {MenuId::N17, "色成分の指定", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Red2, "Red", "", "", Main, 2, true, false, nullptr, 18},
    {MenuId::Green2, "Green", "", "", Main, 2, true, false, nullptr, 19},
    {MenuId::Blue2, "Blue", "", "", Main, 2, true, false, nullptr, 20},
    {MenuId::N16, "極端色成分", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Red1, "Red ( 0 )", "", "", Main, 2, true, false, nullptr, 15},
    {MenuId::Green1, "Green ( 0 )", "", "", Main, 2, true, false, nullptr, 16},
    {MenuId::Blue1, "Blue ( 0 )", "", "", Main, 2, true, false, nullptr, 17},
    {MenuId::N21, "-", "", "", Main, 2, true, false, nullptr, 0},
    {MenuId::Red255, "Red ( 255 )", "", "", Main, 2, true, false, nullptr, 32},
    {MenuId::Green255, "Green ( 255 )", "", "", Main, 2, true, false, nullptr, 33},
    {MenuId::Blue255, "Blue ( 255 )", "", "", Main, 2, true, false, nullptr, 34},
    {MenuId::Color1, "色の反転", "", "", Main, 1, true, false, nullptr, 9},
    {MenuId::RGB1, "RGB入れ換え", "", "", Main, 1, true, false, nullptr, 8},
    {MenuId::Flame1, "ふれ～む", "", "", Main, 1, true, false, nullptr, 30},
    {MenuId::N20, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::N12, "回転", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::Kaiten90, "90°", "", "", Main, 2, true, false, nullptr, 10},
    {MenuId::Kaiten180, "180°", "", "", Main, 2, true, false, nullptr, 11},
    {MenuId::Kaiten270, "270°", "", "", Main, 2, true, false, nullptr, 12},
    {MenuId::N13, "反転", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::N14, "左右反転", "", "", Main, 2, true, false, nullptr, 13},
    {MenuId::N15, "上下反転", "", "", Main, 2, true, false, nullptr, 14},
    {MenuId::Mozaiku1, "モザイク", "", "", Main, 1, true, false, nullptr, 7},
    {MenuId::Bokashi1, "ぼかす", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::BokashiW1, "ぼかす(弱)", "", "", Main, 2, true, false, nullptr, 3},
    {MenuId::BokashiS1, "ぼかす(強)", "", "", Main, 2, true, false, nullptr, 4},
    {MenuId::Monochro1, "モノクロ", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::N24bit1, "24bit", "", "", Main, 2, true, false, nullptr, 1},
    {MenuId::N2561, "256色", "", "", Main, 2, true, false, nullptr, 2},
    {MenuId::Annunn1, "暗雲", "", "", Main, 1, true, false, nullptr, 5},
    {MenuId::Sennkou1, "閃光", "", "", Main, 1, true, false, nullptr, 6},
    {MenuId::Houganshi1, "方眼紙", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::HBlack, "黒", "", "", Main, 2, true, false, nullptr, 24},
    {MenuId::HWhite, "白", "", "", Main, 2, true, false, nullptr, 25},
    {MenuId::HRedN, "赤抜き", "", "", Main, 2, true, false, nullptr, 27},
    {MenuId::HGreenN, "緑抜き", "", "", Main, 2, true, false, nullptr, 28},
    {MenuId::HBlueN, "青抜き", "", "", Main, 2, true, false, nullptr, 29},
    {MenuId::HHanten, "反転", "", "", Main, 2, true, false, nullptr, 26},

    {MenuId::LastEffect1, "LastEffect", "F7", "", Main, 0, false, false, &M::LastEffect1Click, 0},

    {MenuId::O1, "オプション(&O)", "", "", Main, 0, true, false, nullptr, 0},
    {MenuId::N5, "オプション...", "", "", Main, 1, true, false, &M::N5Click, 0},
    {MenuId::N19, "-", "", "", Main, 1, true, false, nullptr, 0},
    {MenuId::N6, "ﾊﾞ-ｼﾞｮﾝ情報...", "", "", Main, 1, true, false, &M::N6Click, 0},

    {MenuId::LastEffect2, "LastEffect", "F7", "", Popup, 0, false, false, &M::LastEffect2Click, 0},
    {MenuId::N22, "-", "", "", Popup, 0, true, false, nullptr, 0},
    {MenuId::Z2, "1つ前に戻す", "Ctrl+Z", "", Popup, 0, false, false, &M::Z2Click, 0},
    {MenuId::Copy2, "コピー", "Ctrl+C", "", Popup, 0, false, false, &M::Copy2Click, 0},
    {MenuId::Paste2, "貼り付け", "Ctrl+V", "", Popup, 0, false, false, &M::Paste2Click, 0},
    {MenuId::N23, "-", "", "", Popup, 0, true, false, nullptr, 0},
    {MenuId::N24, "開く", "Ctrl+O", "", Popup, 0, true, false, &M::N24Click, 0},
    {MenuId::N25, "-", "", "", Popup, 0, true, false, nullptr, 0},
    {MenuId::Close2, "閉じる", "", "", Popup, 0, false, false, &M::Close2Click, 0},
};
// clang-format on

constexpr bool listedInOrder() {
    // A swapped or repeated row fails here, because its id no longer equals its position. With
    // Save1 placed before Load1, row 1 would hold Save1, whose value is 2, and the result would be
    // false.
    for (std::size_t i = 0; i < std::size(kMenus); ++i)
        if (kMenus[i].id != MenuId(i))
            return false;
    return true;
}
// Runs during compilation, so a row out of order stops the build instead of making menuEntry
// return another item's caption and handler. A new item therefore has to go at the same place in
// PIXMOIRA_MENU_ITEMS and in kMenus.
static_assert(listedInOrder(), "the menu table lists every item once, in MenuId order");

} // namespace

// The span refers to the constant array itself and copies nothing, so it and references to its
// rows stay valid for the whole run.
std::span<const MenuEntry> menuTable() {
    return kMenus;
}

// Converts the id to a row number without a search or a range check, so the id must be one of the
// listed enumerators. Edit1, for example, has the value 13 and yields row 13.
const MenuEntry& menuEntry(MenuId id) {
    return kMenus[std::size_t(id)];
}

// Expands the same item list that defines MenuId, this time turning each name into a string, so
// names and ids cannot drift apart: Load1 has the value 1 and kNames[1] is "Load1". The returned
// view points at a string literal and never expires.
std::string_view menuName(MenuId id) {
    static constexpr std::string_view kNames[] = {
#define PIXMOIRA_MENU_NAME(name) #name,
        PIXMOIRA_MENU_ITEMS(PIXMOIRA_MENU_NAME)
#undef PIXMOIRA_MENU_NAME
    };
    return kNames[std::size_t(id)];
}

// Finds the parent by walking back to the nearest earlier row of the same menu with a lower level.
// Green3 at row 27 has level 2; row 26 is level 2 as well, row 25 (N18) is level 1 and is
// returned. Calling again with 25 gives 24 (Effect1), and 24 gives -1. The index must be a valid
// row, so a caller climbing the chain has to stop at -1, as routeShortcut does.
int menuParent(int index) {
    const MenuEntry& entry = kMenus[index];
    // Going backwards matters: the first lower level met is the direct parent, while a search from
    // the top would stop at an unrelated title such as FileF1. It also requires each title to
    // stand before its items.
    for (int i = index - 1; i >= 0; --i)
        if (kMenus[i].owner == entry.owner && kMenus[i].level < entry.level)
            return i;
    // Level 0 rows end here because no level is lower, which covers every pop-up row.
    return -1;
}

} // namespace pix
