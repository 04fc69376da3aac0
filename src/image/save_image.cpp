/*
 * Validates a requested save size before shownPicture makes or shares the pixels, and reports an
 * allocation failure as an Error naming that size.
 */
#include "image/save_image.h"

#include "base/error.h"
#include "base/text.h"
#include "image/stretch.h"

#include <new>

namespace pix {

Picture makeSaveImage(const Picture& picture, int width, int height, PictureFileKind kind,
                      const VectorRenderer& renderer) {
    const std::string size = intToStr(width) + "*" + intToStr(height);
    if (width <= 0 || height <= 0)
        throw Error("表示サイズ " + size + " には幅か高さがありません。");
    // The limit is inclusive and binds only JPEG: 65500 passes, 65501 throws, while other kinds
    // meet just checkPictureSize.
    if (kind == PictureFileKind::Jpeg && (width > kMaxJpegDimension || height > kMaxJpegDimension))
        throw Error("JPEG の幅と高さは " + intToStr(kMaxJpegDimension) +
                    " 画素までです (表示サイズ " + size + ")。");
    checkPictureSize(width, height);
    try {
        return shownPicture(picture, width, height, renderer);
    } catch (const std::bad_alloc&) {
        throw Error("表示サイズ " + size + " の画像を作るメモリが足りません。");
    }
}

} // namespace pix
