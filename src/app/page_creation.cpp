#include "app/window_model.h"
#include "base/text.h"

namespace pix {

void WindowModel::putPictureIntoPage(const Picture& picture, const std::string& filePath,
                                     int slot) {
    selectDefaultScale();
    Image1.showAtNaturalSize(picture);
    pagePictures[std::size_t(slot)] = picture;
    RecordShownSize();

    const std::string width = intToStr(Image1.width);
    const std::string height = intToStr(Image1.height);
    PageRecord& page = pageTable[slot];
    page[PageField::WidthPercent] = "100";
    page[PageField::SizePreset] = "0";
    page[PageField::HeightPercent] = "100";
    page[PageField::BaseWidth] = width;
    page[PageField::BaseHeight] = height;
    page[PageField::FilePath] = filePath.empty() ? kClipboardFilePath : filePath;
    page.setUse(PageUse::Page);
    page[PageField::ShownWidth] = width;
    page[PageField::ShownHeight] = height;
    // A pasted picture has no file yet, so it counts as changed from the start.
    page.setModified(filePath.empty());
    SetPageCaption();
}

} // namespace pix
