#include "app/file/picture_filters.h"
#include "app/number_prompt.h"
#include "app/window_model.h"
#include "base/display_name.h"
#include "base/error.h"
#include "base/text.h"
#include "image/picture_file.h"
#include "image/save_image.h"
#include "io/file_io.h"
#include "settings/settings.h"

#include <algorithm>
#include <new>

namespace pix {

namespace {

constexpr int kOverwriteQuality = 90;
constexpr int kSaveAllQuality = 100;

// Asked again until answered with OK; a non-number counts as 80.
int askJpegQuality(Host& host) {
    const int quality = askUntilAnswered(
        host, "画質の設定(1～100)", "画質を良くするとファイルサイズは大きくなります", "80", 80);
    return std::clamp(quality, 1, 100);
}

// The bytes of the file a save writes: the grey image for a grey page saved under ".bmp",
// the save image itself otherwise, a JPEG with the metadata the page's file had. The picture
// written is left in image, which the pieces point into.
FilePieces encodeSave(Picture& image, const std::string& path, bool greyPage, int quality,
                      const Picture& page) {
    if (std::optional<Bitmap> grey = greySaveImage(path, *image.bitmap(), greyPage))
        image = Picture(std::move(*grey));
    return encodePictureFile(path, *image.bitmap(), quality, page.metadata());
}

// An overwrite of a page whose file was damaged loses the part that could not be decoded:
// true when it may go ahead.
bool mayReplaceDamagedFile(Host& host, const PageRecord& page) {
    return !page.damagedFile ||
           host.messageBox(displayName(page[PageField::FilePath]) +
                               "は壊れているため、読めた部分だけを開いています。\n"
                               "上書きすると、読めなかった残りの部分は失われます。\n"
                               "壊れた元のファイルを置き換えますか？",
                           "確認", MessageIcon::Question,
                           MessageButtons::YesNo) == MessageAnswer::Yes;
}

// The page stands for its file as written: unchanged, and whole.
void markSaved(PageRecord& page) {
    page.setModified(false);
    page.damagedFile = false;
}

std::string cannotOverwrite(const std::string& tab, const std::string& path) {
    return "エラーが発生しました。\n" + tab + "(" + displayName(path) +
           ")\n上書き保存ができません。";
}

// The save image of slot: picture at width x height for a file like path. Throws pix::Error
// naming the page and the reason.
Picture pageSaveImage(WindowModel& m, int slot, const Picture& picture, int width, int height,
                      const std::string& path) {
    const VectorRenderer renderer = [&m](const VectorImage& vector, int w, int h) {
        return m.host().renderVector(vector, w, h);
    };
    const auto cannotSave = [&](const std::string& reason) {
        const Page& page = m.pages()[slot];
        return Error(page.tabText + "(" + displayName(page.record.name()) +
                     ")\nは保存できません。\n" + reason);
    };
    try {
        return makeSaveImage(picture, width, height, kindByExtension(path), renderer);
    } catch (const std::bad_alloc&) {
        throw cannotSave("メモリが足りません。");
    } catch (const std::exception& failure) {
        throw cannotSave(failure.what());
    }
}

// Writes one page for save all at its shown size; failures are reported and passed by.
void OverwritePage(WindowModel& m, int slot) {
    const PageRecord& page = m.pages()[slot].record;
    if (!page.hasFile()) {
        controlsOf(m).TabControl1.tabIndex = slot;
        m.ShowPage();
        m.SavePageAs(slot);
        return;
    }
    const std::string path = page[PageField::FilePath];
    const int width = page.shownWidth();
    const int height = page.shownHeight();
    if (!mayReplaceDamagedFile(m.host(), page))
        return;
    // Drawn or written, a page that fails gets the same message, and save all goes on.
    try {
        Picture image = pageSaveImage(m, slot, m.pages()[slot].picture, width, height, path);
        writeFileAtomically(
            path, encodeSave(image, path, page.grey(), kSaveAllQuality, m.pages()[slot].picture));
    } catch (const std::exception&) {
        showErrorMessage(m.host(), cannotOverwrite(m.pages()[slot].tabText, path));
        return;
    }
    m.editPages([&](PageEdit& edit) { markSaved(edit[slot].record); });
}

} // namespace

std::optional<std::string> WindowModel::SavePageAs(int slot, const std::string& fileName) {
    const PageRecord& page = pages_[slot].record;
    const SaveFileRequest request{
        .title = "名前を付けて保存 (" + pages_[slot].tabText + ")",
        .filters = pictureFileFilters(),
        .initialFolder = saveDialogFolder,
        .fileName = !fileName.empty() ? fileName
                    : page.hasFile()  ? std::string(fileNamePart(page[PageField::FilePath]))
                                      : std::string("Image"),
        .defaultExtension = "jpeg",
    };
    const std::optional<std::string> chosen = host_.saveFile(request);
    if (!chosen)
        return std::nullopt;
    const std::string& path = *chosen;
    saveDialogFolder = std::string(folderPart(path));

    Picture image = pageSaveImage(*this, slot, Image1.picture, Image1.width, Image1.height, path);
    // Asked before anything is written, so a failure never leaves a half-made file.
    int quality = 0;
    if (kindByExtension(path) == PictureFileKind::Jpeg)
        quality = askJpegQuality(host_);
    writeFileAtomically(path, encodeSave(image, path, page.grey(), quality, pages_[slot].picture));

    editPages([&](PageEdit& edit) {
        // The page now stands for the file written: a BMP keeps no metadata.
        Picture& pagePicture = edit[slot].picture;
        pagePicture = image.withMetadataOf(
            kindByExtension(path) == PictureFileKind::Jpeg ? pagePicture : Picture());
        edit[slot].record[PageField::FilePath] = path;
        markSaved(edit[slot].record);
    });
    // The picture is saved by now; a settings file that cannot be written is only reported.
    try {
        writeSavePath(settingsFile_, folderPart(path));
    } catch (const std::exception&) {
        showFailure(host_);
    }
    return path;
}

void WindowModel::Save1Click() {
    const int slot = currentSlot();
    if (slot < 0 || !pages_[slot].record.hasFile())
        return;
    const PageRecord& page = pages_[slot].record;
    const std::string path = page[PageField::FilePath];
    if (!mayReplaceDamagedFile(host_, page))
        return;
    Picture image = pageSaveImage(*this, slot, Image1.picture, Image1.width, Image1.height, path);
    FilePieces file;
    try {
        file = encodeSave(image, path, page.grey(), kOverwriteQuality, pages_[slot].picture);
    } catch (const std::exception&) {
        showErrorMessage(host_, cannotOverwrite(pages_[slot].tabText, path) +
                                    "\n原因として空きメモリの不足が考えられます。");
        return;
    }
    // A file that cannot be written reaches the general error box.
    writeFileAtomically(path, file);
    editPages([&](PageEdit& edit) { markSaved(edit[slot].record); });
}

void WindowModel::SaveAs1Click() {
    const int slot = currentSlot();
    if (slot < 0)
        return;
    const std::optional<std::string> path = SavePageAs(slot);
    if (!path)
        return;
    SetPageCaption();
    editPages([&](PageEdit& edit) {
        RecordShownSize(edit);
        selectDefaultScale();
        edit[slot].record.resetScale();
    });
}

void WindowModel::AllSave1Click() {
    for (int slot = 0; slot < openPageCount(); ++slot)
        OverwritePage(*this, slot);
}

} // namespace pix
