#pragma once

#include "app/host.h"
#include "app/menu_table.h"
#include "app/page_list.h"
#include "app/user_event.h"
#include "app/window_state.h"
#include "pages/page_table.h"
#include "settings/ini_file.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

// The main window without its widgets: the state of every control the program reads or
// writes, the pages, the undo snapshot, and every handler and shared operation. The Qt shell
// draws this state and turns each user action into one dispatch() call.
class WindowModel : private WindowControls {
  public:
    // Builds the window's state and applies the settings file at settingsPath (seedPath's
    // values while it has none). homeFolder stands in for the dialogs' folder while the
    // settings name none. A settings file that is not ours is said so here, once.
    WindowModel(Host& host, std::string settingsPath, const std::string& homeFolder,
                const std::string& seedPath = {});

    // The one entry of every user action. A failure the command does not handle itself is
    // shown in the general error box, and the program goes on.
    DispatchResult dispatch(const UserEvent& event);

    // --- Controls ---------------------------------------------------------------------
    // What the shell draws; changed by the model's operations alone (the model's own files
    // reach it through controlsOf).
    const WindowControls& controls() const { return *this; }
    friend WindowControls& controlsOf(WindowModel& model) { return model; }
    WindowPlacement placement;
    std::string openDialogFolder;
    std::string saveDialogFolder;

    // --- Pages ------------------------------------------------------------------------
    const PageList& pages() const { return pages_; }
    // Every change of the pages goes through one of these two (window_model.cpp). The change
    // works on the pages through edit; when it fails, every page is given back exactly as it
    // was and the failure goes on. What the window shows stays the change's own to draw, in
    // the order its command gives.
    void editPages(const std::function<void(PageEdit& edit)>& change);
    // A change a person can undo: both undo commands armed and the current page's snapshot
    // taken first, then editPages.
    void changePage(const std::function<void(PageEdit& edit)>& change);
    UndoRecord undoRecord;
    Picture undoPicture;

    // --- State variables --------------------------------------------------------------
    int OpeningInProgress = 0;
    int PagesOpened = 0;
    int CurrentShownWidth = 0;
    int CurrentShownHeight = 0;
    int LastWidthPercent = 0;
    int LastHeightPercent = 0;
    int PasteIntoCurrentPage = 0;
    int SkipCloseConfirm = 0;
    int SkipExitConfirm = 0;
    int LastEffectCode = 0;
    int ScalingBothAxes = 0;
    int RedDelta = 0, GreenDelta = 0, BlueDelta = 0, AllDelta = 0;
    int GridCellSize = 0;
    int FrameWidth = 0, FrameDelta = 0;

    // --- Shared operations, by the file that holds them -----------------------------------
    // The current page and how it is shown (page_display.cpp).
    int openPageCount() const { return pages_.count(); }
    int currentSlot() const { return TabControl1.tabIndex; }
    // Whether a page is current; the size and undo commands do nothing while none is.
    bool hasCurrentPage() const { return currentSlot() >= 0 && currentSlot() < kPageSlots; }
    void ShowPage();
    // Image1's size as the page's shown size at 100 percent, the current page's record too.
    void RecordShownSize(PageEdit& edit);
    // The caption for the current page at Image1's size, or "Pixmoira" with none.
    void SetPageCaption();
    // Gives Image1 the base size a preset item names: the preset's own size for 1 to 11,
    // BaseWidth x BaseHeight of the page for "Variable"; any other item leaves it alone.
    void sizeImageForPreset(int preset, const PageRecord& page);
    // Shows the current page by its recorded preset and percents: the preset's base size
    // (Image1's size now for "Default"), the percents over it unless the base is "Default" and
    // scaleDefault is off, and the result as the page's shown size.
    void showAtPageScale(PageEdit& edit, bool scaleDefault);

    // Makes slot the page of picture at its own size, 100 percent and "Default", with the
    // record and caption of a file page (filePath) or of a pasted one (filePath empty). The
    // tab is the caller's; the undo snapshot and the commands' availability too
    // (page_creation.cpp).
    void putPictureIntoPage(PageEdit& edit, const Picture& picture, const std::string& filePath,
                            int slot);
    // A new page in slot behind a new last tab, made current, with its undo snapshot and the
    // page commands enabled (page_creation.cpp).
    void openPage(int slot, std::string tabText, const Picture& picture,
                  const std::string& filePath);
    // Marks slot's file as damaged or whole by what reading it found, and, once the page is
    // shown, warns of damage (page_creation.cpp).
    void takeFileDamage(int slot, const std::string& damage);

    // Which commands are enabled is decided here alone (command_availability.cpp): the page
    // commands as a page opens or the last one closes, and the few a command arms itself.
    void EnablePageCommands();
    void DisablePageCommands();
    void armUndo();
    void disarmUndo();
    void armLastEffect();
    // A copy offers paste in the tabs' pop-up menu at once; the main menu's asks the
    // clipboard when 編集 opens.
    void enablePopupPaste();

    // The undo snapshot of the current page (edit/undo.cpp).
    void TakeUndoSnapshot();

    // Shows the save dialog for slot (the current page) and writes the file; the path
    // written, or nullopt when the dialog was cancelled. The dialog proposes fileName, or with
    // none the page file's name ("Image" for a pasted page). A failed save throws and leaves
    // the page and the file as they were (file/save_pages.cpp).
    std::optional<std::string> SavePageAs(int slot, const std::string& fileName = {});
    // Shows each changed page in tab order and asks whether to save it (Yes/No); false when
    // a save dialog was cancelled after Yes. A failed save throws (file/close_pages.cpp).
    bool saveChangedPagesOnRequest();

    // The scale controls (window_model.cpp, size/scale_controls.cpp): "100" in both percent
    // boxes, with "Default" in the preset box too; the text of ComboBox1 (ComboBox3) applied
    // as the horizontal (vertical) percent.
    void selectHundredPercent();
    void selectDefaultScale();
    void ApplyWidthPercent();
    void ApplyHeightPercent();

    // Puts the options into the tab control, the up-downs' steps and the switches they drive;
    // read at start and set by the options dialog (options/options_dialog.cpp).
    void applyOptions(const Options& options);

    // --- Handlers, by the menu a person finds them in ------------------------------------
    // Each with its caption and the file that holds it. The pop-up menu of the tabs repeats
    // some main-menu items under a "2" (Z2Click, Copy2Click, ...).

    // ファイル (app/file/)
    void FileF1Click();    // ファイル, opening: what is enabled (command_availability.cpp)
    void Load1Click();     // 開く... (open_files.cpp)
    void N24Click();       // pop-up 開く (open_files.cpp)
    void Save1Click();     // 上書き保存 (save_pages.cpp)
    void SaveAs1Click();   // 名前を付けて保存... (save_pages.cpp)
    void F5Click();        // 再読み込み (reload.cpp)
    void AllSave1Click();  // すべて上書き保存 (save_pages.cpp)
    void AllClose1Click(); // すべて閉じる (close_pages.cpp)
    void Print1Click();    // 印刷... (print.cpp)
    void Close1Click();    // 閉じる (close_pages.cpp)
    void Close2Click();    // pop-up 閉じる (close_pages.cpp)
    void Exit1Click();     // 終了 (window_close.cpp)
    // The window's close box; false keeps it open (window_close.cpp).
    bool FormClose();
    // The drop of files (open_files.cpp).
    void HandleDroppedFiles(const std::vector<std::string>& paths);

    // 編集 (app/edit/, app/size/)
    void Edit1Click();      // 編集, opening: what is enabled (command_availability.cpp)
    void PopupMenu1Popup(); // the tabs' pop-up menu, opening (command_availability.cpp)
    void Z1Click();         // 1つ前に戻す (undo.cpp)
    void Z2Click();         // pop-up 1つ前に戻す (undo.cpp)
    void Copy1Click();      // コピー (copy.cpp)
    void Copy2Click();      // pop-up コピー (copy.cpp)
    void Paste1Click();     // 貼り付け (paste.cpp)
    void Paste2Click();     // pop-up 貼り付け (paste.cpp)
    void AllSizeClick();    // すべてを拡大/縮小 (size/scale_controls.cpp)

    // サイズ (app/size/)
    void N9Click();  // サイズの指定... (size_dialogs.cpp)
    void N10Click(); // 横幅の指定... (size_dialogs.cpp)
    void N11Click(); // 縦幅の指定... (size_dialogs.cpp)

    // The tool bar and the tabs (app/size/, app/page_display.cpp)
    void ComboBox1Change();     // horizontal percent typed or picked (scale_controls.cpp)
    void ComboBox2Change();     // size preset picked (preset_choice.cpp)
    void ComboBox3Change();     // vertical percent typed or picked (scale_controls.cpp)
    void UpDown1Click(bool up); // horizontal percent up-down (up_downs.cpp)
    void UpDown2Click(bool up); // vertical percent up-down (up_downs.cpp)
    void UpDown3Click(bool up); // both percents' up-down (up_downs.cpp)
    void TabControl1Change();   // another tab chosen (page_display.cpp)

    // 効果 (app/effect/effect_commands.cpp): every effect item runs RunEffectCommand with its
    // effect's code (Effect::code()); LastEffect (F7) and the label repeat the last one.
    void RunEffectCommand(int code);
    void LastEffect1Click(); // LastEffect
    void LastEffect2Click(); // pop-up LastEffect
    void Label2Click();      // the last effect's label, clicked
    void Label2MouseDown();
    void Label2MouseUp();

    // オプション (app/options/)
    void N5Click(); // オプション... (options_dialog.cpp)
    void N6Click(); // ﾊﾞ-ｼﾞｮﾝ情報... (version_dialog.cpp)

    // Runs a menu item's handler (an effect item's command included).
    void runMenuHandler(MenuId id);
    // Routes a shortcut key by the menu rules; true when a menu took it.
    bool routeShortcut(std::string_view key, bool focusInTabArea);

    Host& host() { return host_; }
    IniFile& settingsFile() { return settingsFile_; }

  private:
    DispatchResult handle(const UserEvent& event);

    Host& host_;
    IniFile settingsFile_;
    PageList pages_;
};

// A message box with the program's own error look: title "エラー", error icon, OK.
void showErrorMessage(Host& host, const std::string& text);
// In a catch block: the general error box of the failure being handled, which no command
// handles itself: its text ending in a full stop, title "Pixmoira", error icon, OK.
void showFailure(Host& host);

} // namespace pix
