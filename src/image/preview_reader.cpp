/*
 * Prepares a picture for preview. A JPEG's metadata and reduced pixels come from one read of the
 * file, and its orientation turns both the bitmap and the reported size; any other kind is read
 * whole, with no profile or damage text.
 */
#include "image/preview_reader.h"

#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"
#include "image/orientation.h"
#include "image/picture_file.h"
#include "io/file_io.h"

namespace pix {

PreviewPicture readPreviewPicture(const std::string& path, int side) {
    if (kindByExtension(path) == PictureFileKind::Jpeg) {
        const FileBytes bytes = readFileBytes(path);
        const JpegMetadata metadata = readJpegMetadata(bytes);
        ReducedJpeg reduced = decodeJpegReduced(bytes, side);
        const int orientation = metadata.orientation;
        Bitmap bitmap = orientation == 1 ? std::move(reduced.bitmap)
                                         : uprightBitmap(reduced.bitmap, orientation);
        // A quarter turn exchanges the sides, so a stored 4000 x 3000 is reported as 3000 x 4000.
        const bool swaps = orientationSwapsSides(orientation);
        return {std::move(bitmap), swaps ? reduced.height : reduced.width,
                swaps ? reduced.width : reduced.height, decodedPixelsProfile(metadata),
                std::move(reduced.damage)};
    }
    Bitmap bitmap = readBitmapFile(path);
    // Taken first, since the return moves bitmap away before the sizes are filled in.
    const int width = bitmap.width(), height = bitmap.height();
    return {std::move(bitmap), width, height, {}, {}};
}

} // namespace pix
