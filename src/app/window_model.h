#pragma once

#include "app/host.h"
#include "app/menu_table.h"
#include "app/user_event.h"
#include "app/window_state.h"
#include "pages/page_table.h"
#include "settings/ini_file.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pix {

struct EffectArgument;

// The main window without its widgets: the state of every control the program reads or
// writes, the pages, the undo snapshot, and every handler and shared operation. The Qt shell
// draws this state and turns each user action into one dispatch() call.
class WindowModel {
  public:
    // Builds the window's state and applies the settings file at settingsPath (seedPath's
    // values while it has none). homeFolder stands in for the dialogs' folder while the
    // settings name none. A settings file that is not ours is said so here, once.
    WindowModel(Host& host, std::string settingsPath, std::string homeFolder,
                const std::string& seedPath = {});

    // The one entry of every user action. A failure the command does not handle itself is
    // shown in the general error box, and the program goes on.
    DispatchResult dispatch(const UserEvent& event);

    // --- Controls ---------------------------------------------------------------------
    std::string caption = "Pixmoira";
    ComboBoxState ComboBox1; // horizontal percent
    ComboBoxState ComboBox2; // size preset
    ComboBoxState ComboBox3; // vertical percent
    UpDownState UpDown1, UpDown2, UpDown3;
    ImageControlState Image1;
    TabControlState TabControl1;
    EffectLabelState Label2;
    WindowPlacement placement;
    std::string openDialogFolder;
    std::string saveDialogFolder;
    // Enabled and checked state of each entry of menuTable(), by index.
    std::vector<MenuItemState> menuItems;
    MenuItemState& menuItem(MenuId item);
    const MenuItemState& menuItem(MenuId item) const;

    // --- Pages ------------------------------------------------------------------------
    PageTable pageTable;
    std::array<Picture, kPageSlots> pagePictures;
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

    // --- Shared operations --------------------------------------------------------------
    void ShowPage();
    void ShowPagePicture(int slot);
    void RecordShownSize();
    void TakeUndoSnapshot();
    void EnablePageCommands();
    void DisablePageCommands();
    // The caption for the current page at Image1's size, or "Pixmoira" with none.
    void SetPageCaption();
    // Apply the text of ComboBox1 (ComboBox3) as the horizontal (vertical) percent.
    void ApplyWidthPercent();
    void ApplyHeightPercent();
    // Selects "100" in both percent boxes.
    void selectHundredPercent();
    // Shows the save dialog for slot (the current page) and writes the file; the path
    // written, or nullopt when the dialog was cancelled. A failed save throws and leaves the
    // page and the file as they were.
    std::optional<std::string> SavePageAs(int slot);
    // Takes the current page's slot out of the table and the pictures: later slots move
    // down one, so that tab i shows slot i again once the caller has deleted the tab.
    void CompactPageTable();
    int openPageCount() const { return int(TabControl1.tabs.size()); }
    int currentSlot() const { return TabControl1.tabIndex; }

    // --- Handlers -----------------------------------------------------------------------
    void FileF1Click();
    void Edit1Click();
    void PopupMenu1Popup();
    void Load1Click();
    void N24Click();
    void Save1Click();
    void SaveAs1Click();
    void F5Click();
    void AllSave1Click();
    void AllClose1Click();
    void Print1Click();
    void Close1Click();
    void Close2Click();
    void Exit1Click();
    void Z1Click();
    void Z2Click();
    void Copy1Click();
    void Copy2Click();
    void Paste1Click();
    void Paste2Click();
    void AllSizeClick();
    void N9Click();
    void N10Click();
    void N11Click();
    void N5Click();
    void N6Click();
    void LastEffect1Click();
    void LastEffect2Click();
    void Label2Click();
    void Label2MouseDown();
    void Label2MouseUp();
    void TabControl1Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void UpDown1Click(bool up);
    void UpDown2Click(bool up);
    void UpDown3Click(bool up);
    // Runs as the window is about to close; false keeps it open.
    bool FormClose();

    // The open command and the drop of files.
    void OpenPictureFiles();
    void HandleDroppedFiles(const std::vector<std::string>& paths);

    // The effect commands, by code (1 to 34), and the repeat.
    void RunEffectCommand(int code);
    void RepeatLastEffect();

    // Runs a menu item's handler (an effect item's command included).
    void runMenuHandler(int menuIndex);
    // Routes a shortcut key by the menu rules; true when a menu took it.
    bool routeShortcut(std::string_view key, bool focusInTabArea);

    Host& host() { return host_; }
    IniFile& settingsFile() { return settingsFile_; }

  private:
    // Effect framework helpers.
    // The value a component-setting command asks for, 0 for any other; nullopt on cancel.
    std::optional<int> askComponentValue(int code);
    bool askAmount(int code);
    int& rememberedAmount(int code);
    int askGraphPaperCellSize(const EffectArgument& sizes);
    void runEffectRoutine(int code, int value);
    void storeEffectResult(Bitmap result);
    void storeTurnedResult(Bitmap result, bool exchangeSides);

    void applySettings(const std::string& homeFolder);
    // Selects "100" in both percent boxes and "Default" in the preset box.
    void selectDefaultScale();
    // Gives Image1 the base size a preset item names: the preset's own size for 1 to 11,
    // BaseWidth x BaseHeight of the page for "Variable"; any other item leaves it alone.
    void sizeImageForPreset(int preset, const PageRecord& page);
    void createPageFromFile(const std::string& path, int slot);
    // Writes one page for save all at its shown size; failures are reported and passed by.
    void OverwritePage(int slot);
    // The save image of slot: picture at width x height for a file like path. Throws
    // pix::Error naming the page and the reason.
    Bitmap pageSaveImage(int slot, const Picture& picture, int width, int height,
                         const std::string& path);
    // Shows each changed page in tab order and asks whether to save it (Yes/No); false when
    // a save dialog was cancelled after Yes. A failed save throws.
    bool saveChangedPagesOnRequest();
    // Makes slot the page of picture at its own size, 100 percent and "Default", with the
    // record and caption of a file page (filePath) or of a pasted one (filePath empty). The
    // tab is the caller's; the undo snapshot and the commands' availability too.
    void putPictureIntoPage(const Picture& picture, const std::string& filePath, int slot);
    // Paste: into the current page (a new one when none is open), into a new page, and the
    // closing of the current page that makes room in a full window (false ends the paste).
    void PasteIntoPage(int slot);
    void pasteIntoNewPage(bool currentPageRemoved);
    bool removeCurrentPageForPaste();
    Picture readClipboardPicture();
    DispatchResult handle(const UserEvent& event);

    Host& host_;
    IniFile settingsFile_;
};

// A message box with the program's own error look: title "エラー", error icon, OK.
void showErrorMessage(Host& host, const std::string& text);
// The general error box of a failure no command handles itself: its text ending in a full
// stop, title "Pixmoira", error icon, OK.
void showFailure(Host& host, const std::exception& failure);

} // namespace pix
