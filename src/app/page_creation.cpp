#include "app/window_model.h"
#include "image/picture_file.h"

namespace pix {

void WindowModel::putPictureIntoPage(const Picture& picture, const std::string& filePath,
                                     int slot) {
    selectDefaultScale();
    Image1.showAtNaturalSize(picture);
    pagePictures[std::size_t(slot)] = picture;
    RecordShownSize();

    PageRecord& page = pageTable[slot];
    page.resetScale();
    page.setBaseSize(Image1.width, Image1.height);
    page.setShownSize(Image1.width, Image1.height);
    page[PageField::FilePath] = filePath.empty() ? kClipboardFilePath : filePath;
    page.setUse(PageUse::Page);
    // A pasted picture has no file yet, so it counts as changed from the start.
    page.setModified(filePath.empty());
    SetPageCaption();
}

void WindowModel::takeFileDamage(int slot, const std::string& damage) {
    PageRecord& page = pageTable[slot];
    page.damagedFile = !damage.empty();
    if (page.damagedFile)
        host_.messageBox(damagedFileWarning(page[PageField::FilePath], damage), "Pixmoira",
                         MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace pix
