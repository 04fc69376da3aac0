#pragma once

#include "effects/effect_catalogue.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pix {

class WindowModel;

// Every listed item of both menus, main menu first, depth first: the compiler checks each name.
// An effect of the catalogue that no listed item runs gets an item of its own at the end of the
// effect menu, numbered after these.
// clang-format off
#define PIXMOIRA_MENU_ITEMS(X)                                                                   \
    X(FileF1) X(Load1) X(Save1) X(SaveAs1) X(N3) X(F5) X(AllSave1) X(AllClose1) X(N1) X(Print1) \
    X(N2) X(Close1) X(Exit1) X(Edit1) X(Z1) X(N8) X(Copy1) X(Paste1) X(N4) X(AllSize) X(N7) X(N9) \
    X(N10) X(N11) X(Effect1) X(N18) X(Red3) X(Green3) X(Blue3) X(All1) X(N17) X(Red2) X(Green2) \
    X(Blue2) X(N16) X(Red1) X(Green1) X(Blue1) X(N21) X(Red255) X(Green255) X(Blue255) X(Color1) \
    X(RGB1) X(Flame1) X(N20) X(N12) X(Kaiten90) X(Kaiten180) X(Kaiten270) X(N13) X(N14) X(N15) \
    X(Mozaiku1) X(Bokashi1) X(BokashiW1) X(BokashiS1) X(Monochro1) X(N24bit1) X(N2561) X(Annunn1) \
    X(Sennkou1) X(Houganshi1) X(HBlack) X(HWhite) X(HRedN) X(HGreenN) X(HBlueN) X(HHanten) \
    X(LastEffect1) X(O1) X(N5) X(N19) X(N6) X(LastEffect2) X(N22) X(Z2) X(Copy2) X(Paste2) X(N23) \
    X(N24) X(N25) X(Close2)
// clang-format on

enum class MenuId {
#define PIXMOIRA_MENU_ID(name) name,
    PIXMOIRA_MENU_ITEMS(PIXMOIRA_MENU_ID)
#undef PIXMOIRA_MENU_ID
};

enum class MenuOwner { MainMenu, PopupMenu };

// One item of the main menu or of the tab pop-up menu. Level 0 is a title on the menu bar (or
// an item of the pop-up menu), level 1 an item under it, level 2 an item of a sub-menu. A
// caption of "-" is a separator line.
struct MenuEntry {
    MenuId id;
    std::string_view caption;  // '&' marks the access key
    std::string_view shortcut; // "Ctrl+O", "F5", or empty
    std::string_view hint;
    MenuOwner owner;
    int level;
    bool enabledAtStart;
    bool checkable;
    void (WindowModel::*handler)(); // null for titles, separators and effect items
    std::optional<EffectId> effect; // the effect an effect item runs

    bool separator() const { return caption == "-"; }
};

// Both menus in the order they show, main menu first: the listed items, with an item for each
// effect of the catalogue that none of them runs at the end of the effect menu.
std::vector<MenuEntry> menuTableFor(std::span<const Effect> catalogue);

// menuTableFor(effectCatalogue()), made once.
std::span<const MenuEntry> menuTable();

// The entry's place in menuTable().
std::size_t menuIndex(MenuId id);

const MenuEntry& menuEntry(MenuId id);

// The item's name as the program knows it, e.g. "Load1"; an effect's own item has the effect's
// batch name.
std::string_view menuName(MenuId id);

// Index of the entry's parent item, or -1 for a top-level item.
int menuParent(int index);

} // namespace pix
