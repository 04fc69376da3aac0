/*
 * Builds the table behind the main menu and the tab pop-up menu, and answers lookups on it by id,
 * name and parent. The fixed rows are checked at compile time, then copied into a vector that also
 * takes one row for each catalogue effect no fixed row runs. Those extra rows are numbered after
 * the fixed ones but stand in the middle of the table, so an id and a position are different
 * things, and menuIndex turns the first into the second. A row that runs an effect has a null
 * handler and names the effect instead. The full table and its index are each built on first use
 * and stay unchanged afterwards.
 */
#include "app/menu_table.h"

#include "app/window_model.h"

#include <algorithm>

namespace pix {

namespace {

using M = WindowModel;
// The owner is kept in each row because the level alone can't tell the menus apart: pop-up items
// and menu bar titles are both level 0.
constexpr MenuOwner Main = MenuOwner::MainMenu;
constexpr MenuOwner Popup = MenuOwner::PopupMenu;

// clang-format off
constexpr MenuEntry kListedItems[] = {
    // item, caption, shortcut, hint, owner, level, enabled at start, check mark, handler, effect
    {MenuId::FileF1, "ファイル(&F)", "", "", Main, 0, true, false, &M::FileF1Click, {}},
    {MenuId::Load1, "開く(&O)...", "Ctrl+O", "", Main, 1, true, false, &M::Load1Click, {}},
    {MenuId::Save1, "上書き保存(&S)", "Ctrl+S", "", Main, 1, false, false, &M::Save1Click, {}},
    {MenuId::SaveAs1, "名前を付けて保存(&A)...", "", "", Main, 1, false, false, &M::SaveAs1Click, {}},
    {MenuId::N3, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::F5, "再読み込み(&L)", "F5", "", Main, 1, false, false, &M::F5Click, {}},
    {MenuId::AllSave1, "すべて上書き保存(&V)", "", "すべてのImageを上書き保存します", Main, 1, false, false, &M::AllSave1Click, {}},
    {MenuId::AllClose1, "すべて閉じる(&Z)", "", "すべてのTabPageを閉じます", Main, 1, false, false, &M::AllClose1Click, {}},
    {MenuId::N1, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Print1, "印刷(&P)...", "Ctrl+P", "", Main, 1, false, false, &M::Print1Click, {}},
    {MenuId::N2, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Close1, "閉じる(&C)", "", "このTabPageを閉じます", Main, 1, false, false, &M::Close1Click, {}},
    {MenuId::Exit1, "終了(&X)", "", "", Main, 1, true, false, &M::Exit1Click, {}},

    {MenuId::Edit1, "編集(&E)", "", "", Main, 0, true, false, &M::Edit1Click, {}},
    {MenuId::Z1, "1つ前に戻す(&U)", "Ctrl+Z", "", Main, 1, false, false, &M::Z1Click, {}},
    {MenuId::N8, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Copy1, "コピー(&C)", "Ctrl+C", "", Main, 1, false, false, &M::Copy1Click, {}},
    {MenuId::Paste1, "貼り付け(&P)", "Ctrl+V", "", Main, 1, false, false, &M::Paste1Click, {}},
    {MenuId::N4, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::AllSize, "すべてを拡大/縮小", "", "すべての画像を一括して拡大/縮小します", Main, 1, true, true, &M::AllSizeClick, {}},

    {MenuId::N7, "サイズ(&S)", "", "", Main, 0, false, false, nullptr, {}},
    {MenuId::N9, "サイズの指定...", "", "", Main, 1, true, false, &M::N9Click, {}},
    {MenuId::N10, "横幅の指定...", "", "", Main, 1, true, false, &M::N10Click, {}},
    {MenuId::N11, "縦幅の指定...", "", "", Main, 1, true, false, &M::N11Click, {}},

    {MenuId::Effect1, "効果(&I)", "", "", Main, 0, false, false, nullptr, {}},
    {MenuId::N18, "色成分の増減", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Red3, "Red", "", "", Main, 2, true, false, nullptr, EffectId::AddRed},
    {MenuId::Green3, "Green", "", "", Main, 2, true, false, nullptr, EffectId::AddGreen},
    {MenuId::Blue3, "Blue", "", "", Main, 2, true, false, nullptr, EffectId::AddBlue},
    {MenuId::All1, "All", "", "", Main, 2, true, false, nullptr, EffectId::AddAll},
    {MenuId::N17, "色成分の指定", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Red2, "Red", "", "", Main, 2, true, false, nullptr, EffectId::SetRed},
    {MenuId::Green2, "Green", "", "", Main, 2, true, false, nullptr, EffectId::SetGreen},
    {MenuId::Blue2, "Blue", "", "", Main, 2, true, false, nullptr, EffectId::SetBlue},
    {MenuId::N16, "極端色成分", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Red1, "Red ( 0 )", "", "", Main, 2, true, false, nullptr, EffectId::Red0},
    {MenuId::Green1, "Green ( 0 )", "", "", Main, 2, true, false, nullptr, EffectId::Green0},
    {MenuId::Blue1, "Blue ( 0 )", "", "", Main, 2, true, false, nullptr, EffectId::Blue0},
    {MenuId::N21, "-", "", "", Main, 2, true, false, nullptr, {}},
    {MenuId::Red255, "Red ( 255 )", "", "", Main, 2, true, false, nullptr, EffectId::Red255},
    {MenuId::Green255, "Green ( 255 )", "", "", Main, 2, true, false, nullptr, EffectId::Green255},
    {MenuId::Blue255, "Blue ( 255 )", "", "", Main, 2, true, false, nullptr, EffectId::Blue255},
    {MenuId::Color1, "色の反転", "", "", Main, 1, true, false, nullptr, EffectId::Invert},
    {MenuId::RGB1, "RGB入れ換え", "", "", Main, 1, true, false, nullptr, EffectId::ExchangeRgb},
    {MenuId::Flame1, "ふれ～む", "", "", Main, 1, true, false, nullptr, EffectId::Frame},
    {MenuId::N20, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::N12, "回転", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::Kaiten90, "90°", "", "", Main, 2, true, false, nullptr, EffectId::Rotate90},
    {MenuId::Kaiten180, "180°", "", "", Main, 2, true, false, nullptr, EffectId::Rotate180},
    {MenuId::Kaiten270, "270°", "", "", Main, 2, true, false, nullptr, EffectId::Rotate270},
    {MenuId::N13, "反転", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::N14, "左右反転", "", "", Main, 2, true, false, nullptr, EffectId::MirrorLeftRight},
    {MenuId::N15, "上下反転", "", "", Main, 2, true, false, nullptr, EffectId::MirrorTopBottom},
    {MenuId::Mozaiku1, "モザイク", "", "", Main, 1, true, false, nullptr, EffectId::Mosaic},
    {MenuId::Bokashi1, "ぼかす", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::BokashiW1, "ぼかす(弱)", "", "", Main, 2, true, false, nullptr, EffectId::BlurWeak},
    {MenuId::BokashiS1, "ぼかす(強)", "", "", Main, 2, true, false, nullptr, EffectId::BlurStrong},
    {MenuId::Monochro1, "モノクロ", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::N24bit1, "24bit", "", "", Main, 2, true, false, nullptr, EffectId::Mono24},
    {MenuId::N2561, "256色", "", "", Main, 2, true, false, nullptr, EffectId::Mono256},
    {MenuId::Annunn1, "暗雲", "", "", Main, 1, true, false, nullptr, EffectId::DarkCloud},
    {MenuId::Sennkou1, "閃光", "", "", Main, 1, true, false, nullptr, EffectId::Flash},
    {MenuId::Houganshi1, "方眼紙", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::HBlack, "黒", "", "", Main, 2, true, false, nullptr, EffectId::GridBlack},
    {MenuId::HWhite, "白", "", "", Main, 2, true, false, nullptr, EffectId::GridWhite},
    {MenuId::HRedN, "赤抜き", "", "", Main, 2, true, false, nullptr, EffectId::GridNoRed},
    {MenuId::HGreenN, "緑抜き", "", "", Main, 2, true, false, nullptr, EffectId::GridNoGreen},
    {MenuId::HBlueN, "青抜き", "", "", Main, 2, true, false, nullptr, EffectId::GridNoBlue},
    {MenuId::HHanten, "反転", "", "", Main, 2, true, false, nullptr, EffectId::GridInvert},

    {MenuId::LastEffect1, "LastEffect", "F7", "", Main, 0, false, false, &M::LastEffect1Click, {}},

    {MenuId::O1, "オプション(&O)", "", "", Main, 0, true, false, nullptr, {}},
    {MenuId::N5, "オプション...", "", "", Main, 1, true, false, &M::N5Click, {}},
    {MenuId::N19, "-", "", "", Main, 1, true, false, nullptr, {}},
    {MenuId::N6, "ﾊﾞ-ｼﾞｮﾝ情報...", "", "", Main, 1, true, false, &M::N6Click, {}},

    {MenuId::LastEffect2, "LastEffect", "F7", "", Popup, 0, false, false, &M::LastEffect2Click, {}},
    {MenuId::N22, "-", "", "", Popup, 0, true, false, nullptr, {}},
    {MenuId::Z2, "1つ前に戻す", "Ctrl+Z", "", Popup, 0, false, false, &M::Z2Click, {}},
    {MenuId::Copy2, "コピー", "Ctrl+C", "", Popup, 0, false, false, &M::Copy2Click, {}},
    {MenuId::Paste2, "貼り付け", "Ctrl+V", "", Popup, 0, false, false, &M::Paste2Click, {}},
    {MenuId::N23, "-", "", "", Popup, 0, true, false, nullptr, {}},
    {MenuId::N24, "開く", "Ctrl+O", "", Popup, 0, true, false, &M::N24Click, {}},
    {MenuId::N25, "-", "", "", Popup, 0, true, false, nullptr, {}},
    {MenuId::Close2, "閉じる", "", "", Popup, 0, false, false, &M::Close2Click, {}},
};
// clang-format on

constexpr bool listedInOrder() {
    // Row i must carry the id with value i. The ids of the fixed rows are then 0, 1, 2 and so on
    // without gaps or repeats, which the numbering in menuTableFor and the array in menuIndex
    // build on.
    for (std::size_t i = 0; i < std::size(kListedItems); ++i)
        if (kListedItems[i].id != MenuId(i))
            return false;
    return true;
}
// A new item goes at the same place in PIXMOIRA_MENU_ITEMS and in kListedItems; a row out of step
// with its id stops the build here.
static_assert(listedInOrder(), "the menu table lists every item once, in MenuId order");

// Looks at the fixed rows only, not at rows added from the catalogue. Titles, separators and
// handler items hold an empty optional, which never equals an effect, so they can't match.
bool listed(EffectId effect) {
    return std::any_of(std::begin(kListedItems), std::end(kListedItems),
                       [&](const MenuEntry& entry) { return entry.effect == effect; });
}

} // namespace

// The rows hold views of the label text instead of copies, so the catalogue's labels must outlive
// the returned table.
std::vector<MenuEntry> menuTableFor(std::span<const Effect> catalogue) {
    std::vector<MenuEntry> table(std::begin(kListedItems), std::end(kListedItems));
    const auto effectMenu = std::find_if(table.begin(), table.end(), [](const MenuEntry& entry) {
        return entry.id == MenuId::Effect1;
    });
    // The effect menu ends at the next level 0 row, which is LastEffect1. The search starts one
    // row further on because Effect1 is itself level 0 and would match at once.
    const auto effectMenuEnd = std::find_if(
        effectMenu + 1, table.end(), [](const MenuEntry& entry) { return entry.level == 0; });
    // New rows are gathered apart from the table, since inserting into it during the loop could
    // invalidate effectMenuEnd. The size of this vector also gives the next free id.
    std::vector<MenuEntry> added;
    // With 83 fixed rows, the first effect without a row gets id 83 and the second 84. Each
    // becomes a level 1 item, directly under the effect menu's title.
    for (const Effect& effect : catalogue)
        if (!listed(effect.id))
            added.push_back({MenuId(std::size(kListedItems) + added.size()), effect.label, "", "",
                             Main, 1, true, false, nullptr, effect.id});
    // Two added rows land at positions 69 and 70 and push LastEffect1, whose id is 69, to position
    // 71. From here on, an id can't be used as a position.
    table.insert(effectMenuEnd, added.begin(), added.end());
    return table;
}

std::span<const MenuEntry> menuTable() {
    // The vector is never changed after this, so the spans, entry references and positions handed
    // out stay valid while the program runs.
    static const std::vector<MenuEntry> table = menuTableFor(effectCatalogue());
    return table;
}

// The id isn't range checked: it must belong to a row of menuTable(), either a listed item or one
// added for an effect of effectCatalogue().
std::size_t menuIndex(MenuId id) {
    static const std::vector<std::size_t> indexes = [] {
        const auto table = menuTable();
        // One slot per row is enough, because the fixed ids followed by the added ones fill 0 to
        // size - 1 exactly once.
        std::vector<std::size_t> byId(table.size());
        // Inverts the table: the slot numbered by a row's id receives that row's position. With
        // two added effects, slot 69 holds 71 and slot 83 holds 69.
        for (std::size_t i = 0; i < table.size(); ++i)
            byId[std::size_t(table[i].id)] = i;
        return byId;
    }();
    return indexes[std::size_t(id)];
}

const MenuEntry& menuEntry(MenuId id) {
    return menuTable()[menuIndex(id)];
}

std::string_view menuName(MenuId id) {
    // The names are made from the same list as the enum, so a listed id is directly the index of
    // its own name.
    static constexpr std::string_view kNames[] = {
#define PIXMOIRA_MENU_NAME(name) #name,
        PIXMOIRA_MENU_ITEMS(PIXMOIRA_MENU_NAME)
#undef PIXMOIRA_MENU_NAME
    };
    // An id past the listed names belongs to an added row. Such a row always has its effect set,
    // which is why the optional is read without a test.
    if (std::size_t(id) < std::size(kNames))
        return kNames[std::size_t(id)];
    return findEffect(int(*menuEntry(id).effect))->name;
}

// Takes a position in menuTable(), not a MenuId; callers holding an id go through menuIndex first.
// The position must lie inside the table.
int menuParent(int index) {
    const auto table = menuTable();
    const MenuEntry& entry = table[std::size_t(index)];
    // The rows are depth first, so the nearest earlier row of the same menu with a lower level is
    // the parent. Blue255 at position 41, level 2, passes its level 2 neighbours and stops at N16,
    // position 34, level 1. An added effect at level 1 passes the whole effect menu back to
    // Effect1 at 24.
    for (int i = index - 1; i >= 0; --i)
        if (table[std::size_t(i)].owner == entry.owner && table[std::size_t(i)].level < entry.level)
            return i;
    // Level 0 rows end here, as no level is lower; that covers the menu bar titles and the whole
    // pop-up menu.
    return -1;
}

} // namespace pix
