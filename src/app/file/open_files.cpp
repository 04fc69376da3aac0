#include "app/file/picture_filters.h"
#include "app/raised_flag.h"
#include "app/window_model.h"
#include "base/display_name.h"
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

// In a catch block: short memory for the picture is the whole story; any other failure keeps
// the usual line and names the file and the reason below it.
std::string cannotOpenText(const std::string& path) {
    try {
        throw;
    } catch (const OutOfMemoryError& failure) {
        return failure.what();
    } catch (const std::bad_alloc&) {
        return std::string(kCannotOpen) + "\n" + displayName(path) +
               " を読み込むメモリが足りません。";
    } catch (const std::exception& failure) {
        return std::string(kCannotOpen) + "\n" + failure.what();
    }
}

void createPageFromFile(WindowModel& m, const std::string& path, int slot) {
    ++m.PagesOpened;
    // Read before the tab exists, so a file that fails leaves no half-made page behind.
    std::string damage;
    const Picture picture = readPictureFile(
        path, [&m](const Bitmap& rows, int done) { m.host().showOpeningRows(rows, done); },
        &damage);
    m.openPage(slot, displayName(fileNamePart(path)), picture, path);
    m.takeFileDamage(slot, damage);
}

void OpenPictureFiles(WindowModel& m) {
    const auto chosen = m.host().openFiles({pictureFileFilters(), m.openDialogFolder});
    if (!chosen || chosen->empty())
        return;
    if (int(chosen->size()) + m.openPageCount() > kPageSlots) {
        showErrorMessage(m.host(), kTooManyFiles);
        return;
    }
    RaisedFlag opening(m.OpeningInProgress);
    m.openDialogFolder = std::string(folderPart(chosen->front()));
    bool settingsReported = false;
    for (const std::string& path : *chosen) {
        if (isAcceptedPictureFile(path)) {
            const int slot = m.pages().firstFreeSlot();
            if (slot < 0) {
                showErrorMessage(m.host(), "これ以上は開けません");
            } else {
                try {
                    createPageFromFile(m, path, slot);
                } catch (const std::exception&) {
                    opening.lower();
                    showErrorMessage(m.host(), cannotOpenText(path));
                    return;
                }
                // The picture is open by now; a settings file that cannot be written is
                // reported once, never as a failed open.
                try {
                    writeLoadPath(m.settingsFile(), folderPart(path));
                } catch (const std::exception&) {
                    if (!std::exchange(settingsReported, true))
                        showFailure(m.host());
                }
            }
        }
        // Only the first file's turn holds the flag; later files open with it down.
        opening.lower();
    }
}

} // namespace

void WindowModel::Load1Click() {
    OpenPictureFiles(*this);
}

void WindowModel::N24Click() {
    OpenPictureFiles(*this);
}

void WindowModel::HandleDroppedFiles(const std::vector<std::string>& paths) {
    if (int(paths.size()) + openPageCount() > kPageSlots) {
        showErrorMessage(host_, kTooManyFiles);
        return;
    }
    RaisedFlag opening(OpeningInProgress);
    for (const std::string& path : paths) {
        const int slot = pages_.firstFreeSlot();
        if (isAcceptedPictureFile(path) && slot >= 0)
            createPageFromFile(*this, path, slot);
        opening.lower();
    }
}

} // namespace pix
