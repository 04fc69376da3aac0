#include "app/menu_table.h"

#include "app/window_model.h"

#include <stdexcept>
#include <string>

namespace pix {

namespace {

using M = WindowModel;
constexpr MenuOwner Main = MenuOwner::MainMenu;
constexpr MenuOwner Popup = MenuOwner::PopupMenu;

// clang-format off
constexpr MenuEntry kMenus[] = {
    // name, caption, shortcut, hint, owner, level, enabled at start, check mark, handler name, handler, effect code
    {"FileF1", "ファイル(&F)", "", "", Main, 0, true, false, "FileF1Click", &M::FileF1Click, 0},
    {"Load1", "開く(&O)...", "Ctrl+O", "", Main, 1, true, false, "Load1Click", &M::Load1Click, 0},
    {"Save1", "上書き保存(&S)", "Ctrl+S", "", Main, 1, false, false, "Save1Click", &M::Save1Click, 0},
    {"SaveAs1", "名前を付けて保存(&A)...", "", "", Main, 1, false, false, "SaveAs1Click", &M::SaveAs1Click, 0},
    {"N3", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"F5", "再読み込み(&L)", "F5", "", Main, 1, false, false, "F5Click", &M::F5Click, 0},
    {"AllSave1", "すべて上書き保存(&V)", "", "すべてのImageを上書き保存します", Main, 1, false, false, "AllSave1Click", &M::AllSave1Click, 0},
    {"AllClose1", "すべて閉じる(&Z)", "", "すべてのTabPageを閉じます", Main, 1, false, false, "AllClose1Click", &M::AllClose1Click, 0},
    {"N1", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Print1", "印刷(&P)...", "Ctrl+P", "", Main, 1, false, false, "Print1Click", &M::Print1Click, 0},
    {"N2", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Close1", "閉じる(&C)", "", "このTabPageを閉じます", Main, 1, false, false, "Close1Click", &M::Close1Click, 0},
    {"Exit1", "終了(&X)", "", "", Main, 1, true, false, "Exit1Click", &M::Exit1Click, 0},

    {"Edit1", "編集(&E)", "", "", Main, 0, true, false, "Edit1Click", &M::Edit1Click, 0},
    {"Z1", "1つ前に戻す(&U)", "Ctrl+Z", "", Main, 1, false, false, "Z1Click", &M::Z1Click, 0},
    {"N8", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Copy1", "コピー(&C)", "Ctrl+C", "", Main, 1, false, false, "Copy1Click", &M::Copy1Click, 0},
    {"Paste1", "貼り付け(&P)", "Ctrl+V", "", Main, 1, false, false, "Paste1Click", &M::Paste1Click, 0},
    {"N4", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"AllSize", "すべてを拡大/縮小", "", "すべての画像を一括して拡大/縮小します", Main, 1, true, true, "AllSizeClick", &M::AllSizeClick, 0},

    {"N7", "サイズ(&S)", "", "", Main, 0, false, false, "", nullptr, 0},
    {"N9", "サイズの指定...", "", "", Main, 1, true, false, "N9Click", &M::N9Click, 0},
    {"N10", "横幅の指定...", "", "", Main, 1, true, false, "N10Click", &M::N10Click, 0},
    {"N11", "縦幅の指定...", "", "", Main, 1, true, false, "N11Click", &M::N11Click, 0},

    {"Effect1", "効果(&I)", "", "", Main, 0, false, false, "", nullptr, 0},
    {"N18", "色成分の増減", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Red3", "Red", "", "", Main, 2, true, false, "Red3Click", nullptr, 21},
    {"Green3", "Green", "", "", Main, 2, true, false, "Green3Click", nullptr, 22},
    {"Blue3", "Blue", "", "", Main, 2, true, false, "Blue3Click", nullptr, 23},
    {"All1", "All", "", "", Main, 2, true, false, "All1Click", nullptr, 31},
    {"N17", "色成分の指定", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Red2", "Red", "", "", Main, 2, true, false, "Red2Click", nullptr, 18},
    {"Green2", "Green", "", "", Main, 2, true, false, "Green2Click", nullptr, 19},
    {"Blue2", "Blue", "", "", Main, 2, true, false, "Blue2Click", nullptr, 20},
    {"N16", "極端色成分", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Red1", "Red ( 0 )", "", "", Main, 2, true, false, "Red1Click", nullptr, 15},
    {"Green1", "Green ( 0 )", "", "", Main, 2, true, false, "Green1Click", nullptr, 16},
    {"Blue1", "Blue ( 0 )", "", "", Main, 2, true, false, "Blue1Click", nullptr, 17},
    {"N21", "-", "", "", Main, 2, true, false, "", nullptr, 0},
    {"Red255", "Red ( 255 )", "", "", Main, 2, true, false, "Red255Click", nullptr, 32},
    {"Green255", "Green ( 255 )", "", "", Main, 2, true, false, "Green255Click", nullptr, 33},
    {"Blue255", "Blue ( 255 )", "", "", Main, 2, true, false, "Blue255Click", nullptr, 34},
    {"Color1", "色の反転", "", "", Main, 1, true, false, "Color1Click", nullptr, 9},
    {"RGB1", "RGB入れ換え", "", "", Main, 1, true, false, "RGB1Click", nullptr, 8},
    {"Flame1", "ふれ～む", "", "", Main, 1, true, false, "Flame1Click", nullptr, 30},
    {"N20", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"N12", "回転", "", "", Main, 1, true, false, "", nullptr, 0},
    {"Kaiten90", "90°", "", "", Main, 2, true, false, "Kaiten90Click", nullptr, 10},
    {"Kaiten180", "180°", "", "", Main, 2, true, false, "Kaiten180Click", nullptr, 11},
    {"Kaiten270", "270°", "", "", Main, 2, true, false, "Kaiten270Click", nullptr, 12},
    {"N13", "反転", "", "", Main, 1, true, false, "", nullptr, 0},
    {"N14", "左右反転", "", "", Main, 2, true, false, "N14Click", nullptr, 13},
    {"N15", "上下反転", "", "", Main, 2, true, false, "N15Click", nullptr, 14},
    {"Mozaiku1", "モザイク", "", "", Main, 1, true, false, "Mozaiku1Click", nullptr, 7},
    {"Bokashi1", "ぼかす", "", "", Main, 1, true, false, "", nullptr, 0},
    {"BokashiW1", "ぼかす(弱)", "", "", Main, 2, true, false, "BokashiW1Click", nullptr, 3},
    {"BokashiS1", "ぼかす(強)", "", "", Main, 2, true, false, "BokashiS1Click", nullptr, 4},
    {"Monochro1", "モノクロ", "", "", Main, 1, true, false, "", nullptr, 0},
    {"N24bit1", "24bit", "", "", Main, 2, true, false, "N24bit1Click", nullptr, 1},
    {"N2561", "256色", "", "", Main, 2, true, false, "N2561Click", nullptr, 2},
    {"Annunn1", "暗雲", "", "", Main, 1, true, false, "Annunn1Click", nullptr, 5},
    {"Sennkou1", "閃光", "", "", Main, 1, true, false, "Sennkou1Click", nullptr, 6},
    {"Houganshi1", "方眼紙", "", "", Main, 1, true, false, "", nullptr, 0},
    {"HBlack", "黒", "", "", Main, 2, true, false, "HBlackClick", nullptr, 24},
    {"HWhite", "白", "", "", Main, 2, true, false, "HWhiteClick", nullptr, 25},
    {"HRedN", "赤抜き", "", "", Main, 2, true, false, "HRedNClick", nullptr, 27},
    {"HGreenN", "緑抜き", "", "", Main, 2, true, false, "HGreenNClick", nullptr, 28},
    {"HBlueN", "青抜き", "", "", Main, 2, true, false, "HBlueNClick", nullptr, 29},
    {"HHanten", "反転", "", "", Main, 2, true, false, "HHantenClick", nullptr, 26},

    {"LastEffect1", "LastEffect", "F7", "", Main, 0, false, false, "LastEffect1Click", &M::LastEffect1Click, 0},

    {"O1", "オプション(&O)", "", "", Main, 0, true, false, "", nullptr, 0},
    {"N5", "オプション...", "", "", Main, 1, true, false, "N5Click", &M::N5Click, 0},
    {"N19", "-", "", "", Main, 1, true, false, "", nullptr, 0},
    {"N6", "ﾊﾞ-ｼﾞｮﾝ情報...", "", "", Main, 1, true, false, "N6Click", &M::N6Click, 0},

    {"LastEffect2", "LastEffect", "F7", "", Popup, 0, false, false, "LastEffect2Click", &M::LastEffect2Click, 0},
    {"N22", "-", "", "", Popup, 0, true, false, "", nullptr, 0},
    {"Z2", "1つ前に戻す", "Ctrl+Z", "", Popup, 0, false, false, "Z2Click", &M::Z2Click, 0},
    {"Copy2", "コピー", "Ctrl+C", "", Popup, 0, false, false, "Copy2Click", &M::Copy2Click, 0},
    {"Paste2", "貼り付け", "Ctrl+V", "", Popup, 0, false, false, "Paste2Click", &M::Paste2Click, 0},
    {"N23", "-", "", "", Popup, 0, true, false, "", nullptr, 0},
    {"N24", "開く", "Ctrl+O", "", Popup, 0, true, false, "N24Click", &M::N24Click, 0},
    {"N25", "-", "", "", Popup, 0, true, false, "", nullptr, 0},
    {"Close2", "閉じる", "", "", Popup, 0, false, false, "Close2Click", &M::Close2Click, 0},
};
// clang-format on

} // namespace

std::span<const MenuEntry> menuTable() {
    return kMenus;
}

int menuIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kMenus); ++i)
        if (kMenus[i].name == name)
            return int(i);
    throw std::out_of_range("no menu item " + std::string(name));
}

int menuParent(int index) {
    const MenuEntry& entry = kMenus[index];
    for (int i = index - 1; i >= 0; --i)
        if (kMenus[i].owner == entry.owner && kMenus[i].level < entry.level)
            return i;
    return -1;
}

} // namespace pix
