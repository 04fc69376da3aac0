#include "image/preview_reader.h"

#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "io/file_io.h"

namespace pix {

PreviewPicture readPreviewPicture(const std::string& path, int side) {
    if (kindByExtension(path) == PictureFileKind::Jpeg) {
        ReducedJpeg reduced = decodeJpegReduced(readFileBytes(path), side);
        return {std::move(reduced.bitmap), reduced.width, reduced.height};
    }
    Bitmap bitmap = readBitmapFile(path);
    const int width = bitmap.width(), height = bitmap.height();
    return {std::move(bitmap), width, height};
}

} // namespace pix
