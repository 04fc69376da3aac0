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
    // name, caption, shortcut, hint, owner, level, enabled at start, check mark, handler name, handler (effect items run their effect command)
    {"FileF1", "ファイル(&F)", "", "", Main, 0, true, false, "FileF1Click", &M::FileF1Click},
    {"Load1", "開く(&O)...", "Ctrl+O", "", Main, 1, true, false, "Load1Click", &M::Load1Click},
    {"Save1", "上書き保存(&S)", "Ctrl+S", "", Main, 1, false, false, "Save1Click", &M::Save1Click},
    {"SaveAs1", "名前を付けて保存(&A)...", "", "", Main, 1, false, false, "SaveAs1Click", &M::SaveAs1Click},
    {"N3", "-", "", "", Main, 1, true, false, "", nullptr},
    {"F5", "再読み込み(&L)", "F5", "", Main, 1, false, false, "F5Click", &M::F5Click},
    {"AllSave1", "すべて上書き保存(&V)", "", "すべてのImageを上書き保存します", Main, 1, false, false, "AllSave1Click", &M::AllSave1Click},
    {"AllClose1", "すべて閉じる(&Z)", "", "すべてのTabPageを閉じます", Main, 1, false, false, "AllClose1Click", &M::AllClose1Click},
    {"N1", "-", "", "", Main, 1, true, false, "", nullptr},
    {"Print1", "印刷(&P)...", "Ctrl+P", "", Main, 1, false, false, "Print1Click", &M::Print1Click},
    {"N2", "-", "", "", Main, 1, true, false, "", nullptr},
    {"Close1", "閉じる(&C)", "", "このTabPageを閉じます", Main, 1, false, false, "Close1Click", &M::Close1Click},
    {"Exit1", "終了(&X)", "", "", Main, 1, true, false, "Exit1Click", &M::Exit1Click},

    {"Edit1", "編集(&E)", "", "", Main, 0, true, false, "Edit1Click", &M::Edit1Click},
    {"Z1", "1つ前に戻す(&U)", "Ctrl+Z", "", Main, 1, false, false, "Z1Click", &M::Z1Click},
    {"N8", "-", "", "", Main, 1, true, false, "", nullptr},
    {"Copy1", "コピー(&C)", "Ctrl+C", "", Main, 1, false, false, "Copy1Click", &M::Copy1Click},
    {"Paste1", "貼り付け(&P)", "Ctrl+V", "", Main, 1, false, false, "Paste1Click", &M::Paste1Click},
    {"N4", "-", "", "", Main, 1, true, false, "", nullptr},
    {"AllSize", "すべてを拡大/縮小", "", "すべての画像を一括して拡大/縮小します", Main, 1, true, true, "AllSizeClick", &M::AllSizeClick},

    {"N7", "サイズ(&S)", "", "", Main, 0, false, false, "", nullptr},
    {"N9", "サイズの指定...", "", "", Main, 1, true, false, "N9Click", &M::N9Click},
    {"N10", "横幅の指定...", "", "", Main, 1, true, false, "N10Click", &M::N10Click},
    {"N11", "縦幅の指定...", "", "", Main, 1, true, false, "N11Click", &M::N11Click},

    {"Effect1", "効果(&I)", "", "", Main, 0, false, false, "", nullptr},
    {"N18", "色成分の増減", "", "", Main, 1, true, false, "", nullptr},
    {"Red3", "Red", "", "", Main, 2, true, false, "Red3Click", nullptr},
    {"Green3", "Green", "", "", Main, 2, true, false, "Green3Click", nullptr},
    {"Blue3", "Blue", "", "", Main, 2, true, false, "Blue3Click", nullptr},
    {"All1", "All", "", "", Main, 2, true, false, "All1Click", nullptr},
    {"N17", "色成分の指定", "", "", Main, 1, true, false, "", nullptr},
    {"Red2", "Red", "", "", Main, 2, true, false, "Red2Click", nullptr},
    {"Green2", "Green", "", "", Main, 2, true, false, "Green2Click", nullptr},
    {"Blue2", "Blue", "", "", Main, 2, true, false, "Blue2Click", nullptr},
    {"N16", "極端色成分", "", "", Main, 1, true, false, "", nullptr},
    {"Red1", "Red ( 0 )", "", "", Main, 2, true, false, "Red1Click", nullptr},
    {"Green1", "Green ( 0 )", "", "", Main, 2, true, false, "Green1Click", nullptr},
    {"Blue1", "Blue ( 0 )", "", "", Main, 2, true, false, "Blue1Click", nullptr},
    {"N21", "-", "", "", Main, 2, true, false, "", nullptr},
    {"Red255", "Red ( 255 )", "", "", Main, 2, true, false, "Red255Click", nullptr},
    {"Green255", "Green ( 255 )", "", "", Main, 2, true, false, "Green255Click", nullptr},
    {"Blue255", "Blue ( 255 )", "", "", Main, 2, true, false, "Blue255Click", nullptr},
    {"Color1", "色の反転", "", "", Main, 1, true, false, "Color1Click", nullptr},
    {"RGB1", "RGB入れ換え", "", "", Main, 1, true, false, "RGB1Click", nullptr},
    {"Flame1", "ふれ～む", "", "", Main, 1, true, false, "Flame1Click", nullptr},
    {"N20", "-", "", "", Main, 1, true, false, "", nullptr},
    {"N12", "回転", "", "", Main, 1, true, false, "", nullptr},
    {"Kaiten90", "90°", "", "", Main, 2, true, false, "Kaiten90Click", nullptr},
    {"Kaiten180", "180°", "", "", Main, 2, true, false, "Kaiten180Click", nullptr},
    {"Kaiten270", "270°", "", "", Main, 2, true, false, "Kaiten270Click", nullptr},
    {"N13", "反転", "", "", Main, 1, true, false, "", nullptr},
    {"N14", "左右反転", "", "", Main, 2, true, false, "N14Click", nullptr},
    {"N15", "上下反転", "", "", Main, 2, true, false, "N15Click", nullptr},
    {"Mozaiku1", "モザイク", "", "", Main, 1, true, false, "Mozaiku1Click", nullptr},
    {"Bokashi1", "ぼかす", "", "", Main, 1, true, false, "", nullptr},
    {"BokashiW1", "ぼかす(弱)", "", "", Main, 2, true, false, "BokashiW1Click", nullptr},
    {"BokashiS1", "ぼかす(強)", "", "", Main, 2, true, false, "BokashiS1Click", nullptr},
    {"Monochro1", "モノクロ", "", "", Main, 1, true, false, "", nullptr},
    {"N24bit1", "24bit", "", "", Main, 2, true, false, "N24bit1Click", nullptr},
    {"N2561", "256色", "", "", Main, 2, true, false, "N2561Click", nullptr},
    {"Annunn1", "暗雲", "", "", Main, 1, true, false, "Annunn1Click", nullptr},
    {"Sennkou1", "閃光", "", "", Main, 1, true, false, "Sennkou1Click", nullptr},
    {"Houganshi1", "方眼紙", "", "", Main, 1, true, false, "", nullptr},
    {"HBlack", "黒", "", "", Main, 2, true, false, "HBlackClick", nullptr},
    {"HWhite", "白", "", "", Main, 2, true, false, "HWhiteClick", nullptr},
    {"HRedN", "赤抜き", "", "", Main, 2, true, false, "HRedNClick", nullptr},
    {"HGreenN", "緑抜き", "", "", Main, 2, true, false, "HGreenNClick", nullptr},
    {"HBlueN", "青抜き", "", "", Main, 2, true, false, "HBlueNClick", nullptr},
    {"HHanten", "反転", "", "", Main, 2, true, false, "HHantenClick", nullptr},

    {"LastEffect1", "LastEffect", "F7", "", Main, 0, false, false, "LastEffect1Click", &M::LastEffect1Click},

    {"O1", "オプション(&O)", "", "", Main, 0, true, false, "", nullptr},
    {"N5", "オプション...", "", "", Main, 1, true, false, "N5Click", &M::N5Click},
    {"N19", "-", "", "", Main, 1, true, false, "", nullptr},
    {"N6", "ﾊﾞ-ｼﾞｮﾝ情報...", "", "", Main, 1, true, false, "N6Click", &M::N6Click},

    {"LastEffect2", "LastEffect", "F7", "", Popup, 0, false, false, "LastEffect2Click", &M::LastEffect2Click},
    {"N22", "-", "", "", Popup, 0, true, false, "", nullptr},
    {"Z2", "1つ前に戻す", "Ctrl+Z", "", Popup, 0, false, false, "Z2Click", &M::Z2Click},
    {"Copy2", "コピー", "Ctrl+C", "", Popup, 0, false, false, "Copy2Click", &M::Copy2Click},
    {"Paste2", "貼り付け", "Ctrl+V", "", Popup, 0, false, false, "Paste2Click", &M::Paste2Click},
    {"N23", "-", "", "", Popup, 0, true, false, "", nullptr},
    {"N24", "開く", "Ctrl+O", "", Popup, 0, true, false, "N24Click", &M::N24Click},
    {"N25", "-", "", "", Popup, 0, true, false, "", nullptr},
    {"Close2", "閉じる", "", "", Popup, 0, false, false, "Close2Click", &M::Close2Click},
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
