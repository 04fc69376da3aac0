#include "app/file/picture_filters.h"
#include "app/raised_flag.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/text.h"
#include "image/picture_file.h"
#include "settings/settings.h"

#include <new>
#include <utility>

namespace pix {

namespace {

constexpr const char* kTooManyFiles = "10個までしか開けません";
constexpr const char* kCannotOpen = "画像を開くことができませんでした。";

// Short memory for the picture is the whole story; any other failure keeps the usual line and
// names the file and the reason below it.
std::string cannotOpenText(const std::string& path, const std::exception& failure) {
    if (dynamic_cast<const OutOfMemoryError*>(&failure))
        return failure.what();
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return std::string(kCannotOpen) + "\n" + path + " を読み込むメモリが足りません。";
    return std::string(kCannotOpen) + "\n" + failure.what();
}

} // namespace

void WindowModel::createPageFromFile(const std::string& path, int slot) {
    ++PagesOpened;
    // Read before the tab exists, so a file that fails leaves no half-made page behind.
    const Picture picture = readPictureFile(
        path, [this](const Bitmap& rows, int done) { host_.showOpeningRows(rows, done); });
    TabControl1.tabs.emplace_back(fileNamePart(path));
    TabControl1.tabIndex = int(TabControl1.tabs.size()) - 1;
    putPictureIntoPage(picture, path, slot);
    TakeUndoSnapshot();
    EnablePageCommands();
}

void WindowModel::OpenPictureFiles() {
    const auto chosen = host_.openFiles({pictureFileFilters(), openDialogFolder});
    if (!chosen || chosen->empty())
        return;
    if (int(chosen->size()) + openPageCount() > kPageSlots) {
        showErrorMessage(host_, kTooManyFiles);
        return;
    }
    RaisedFlag opening(OpeningInProgress);
    openDialogFolder = std::string(folderPart(chosen->front()));
    bool settingsReported = false;
    for (const std::string& path : *chosen) {
        if (isAcceptedPictureFile(path)) {
            const int slot = pageTable.firstFreeSlot();
            if (slot < 0) {
                showErrorMessage(host_, "これ以上は開けません");
            } else {
                try {
                    createPageFromFile(path, slot);
                } catch (const std::exception& failure) {
                    opening.lower();
                    showErrorMessage(host_, cannotOpenText(path, failure));
                    return;
                }
                // The picture is open by now; a settings file that cannot be written is
                // reported once, never as a failed open.
                try {
                    writeLoadPath(settingsFile_, folderPart(path));
                } catch (const std::exception& failure) {
                    if (!std::exchange(settingsReported, true))
                        showFailure(host_, failure);
                }
            }
        }
        // Only the first file's turn holds the flag; later files open with it down.
        opening.lower();
    }
}

void WindowModel::Load1Click() {
    OpenPictureFiles();
}

void WindowModel::N24Click() {
    OpenPictureFiles();
}

void WindowModel::HandleDroppedFiles(const std::vector<std::string>& paths) {
    if (int(paths.size()) + openPageCount() > kPageSlots) {
        showErrorMessage(host_, kTooManyFiles);
        return;
    }
    RaisedFlag opening(OpeningInProgress);
    for (const std::string& path : paths) {
        const int slot = pageTable.firstFreeSlot();
        if (isAcceptedPictureFile(path) && slot >= 0)
            createPageFromFile(path, slot);
        opening.lower();
    }
}

} // namespace pix
