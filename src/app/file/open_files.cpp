#include "app/file/picture_filters.h"
#include "app/raised_flag.h"
#include "app/window_model.h"
#include "base/error.h"
#include "base/text.h"
#include "image/picture_file.h"
#include "settings/settings.h"

#include <utility>

namespace pix {

namespace {

constexpr const char* kTooManyFiles = "10個までしか開けません";

} // namespace

void WindowModel::createPageFromFile(const std::string& path, int slot) {
    ++PagesOpened;
    // Read before the tab exists, so a file that fails leaves no half-made page behind.
    const Picture picture = readPictureFile(path);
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
                    OpeningInProgress = 0;
                    // Short memory, unlike a bad file, is something the user can act on.
                    const bool memory = dynamic_cast<const OutOfMemoryError*>(&failure);
                    showErrorMessage(host_, memory ? failure.what()
                                                   : "画像を開くことができませんでした。");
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
        OpeningInProgress = 0;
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
        OpeningInProgress = 0;
    }
}

} // namespace pix
