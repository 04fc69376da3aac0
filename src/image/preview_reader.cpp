#include "image/preview_reader.h"

#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "image/picture_file.h"
#include "io/file_io.h"

namespace pix {

PreviewPicture readPreviewPicture(const std::string& path, int side) {
    switch (kindByExtension(path)) {
    case PictureFileKind::Jpeg: {
        ReducedJpeg reduced = decodeJpegReduced(readWholeFile(path), side);
        return {std::move(reduced.bitmap), reduced.width, reduced.height};
    }
    case PictureFileKind::Bmp: {
        Bitmap bitmap = decodeBmp(readWholeFile(path));
        const int width = bitmap.width(), height = bitmap.height();
        return {std::move(bitmap), width, height};
    }
    case PictureFileKind::Other:
        break;
    }
    throw Error(path + " は JPEG でも BMP でもありません");
}

} // namespace pix
