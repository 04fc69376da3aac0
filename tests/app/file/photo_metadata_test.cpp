#include "app/file/save_test_support.h"
#include "image/hidden_pictures.h"
#include "image/jpeg_codec.h"
#include "image/jpeg_metadata.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::ExifBlock;

// What a camera and a photo program leave in a file, besides the EXIF block: XMP that repeats
// the orientation, IPTC and a comment.
JpegSegment xmp(char orientation) {
    return test::xmpSegment(std::string("<rdf:Description "
                                        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
                                        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                        "rdf:about=\"\" tiff:Orientation=\"") +
                            orientation + "\" dc:creator=\"someone\"/>");
}
const JpegSegment kIptc = test::photoshopSegment(
    {test::photoshopResource(0x0404, test::iptcDataset(2, 120, test::bytesOf("a caption")))});
const JpegSegment kComment{0xFE, {'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'}};

// An RGB profile's header and some body; only the colour space field is read here.
Bytes rgbProfile() {
    Bytes profile(300);
    for (std::size_t i = 0; i < profile.size(); ++i)
        profile[i] = std::uint8_t(i * 11);
    std::copy_n("RGB ", 4, profile.begin() + 16);
    return profile;
}

class PhotoMetadata : public ::testing::Test {
  protected:
    // A 6 x 4 photo stored turned, to be shown 4 x 6.
    PhotoMetadata() : exif(6, 6, 4) {
        Bitmap stored(6, 4, PixelFormat::Bgr24);
        std::vector<JpegSegment> segments{exif.segment(), xmp('6')};
        for (JpegSegment& chunk : test::iccSegments(rgbProfile(), 128))
            segments.push_back(std::move(chunk));
        segments.push_back(kIptc);
        segments.push_back(kComment);
        writeFileAtomically(f.path("photo.jpg"),
                            FilePieces(test::withSegments(encodeJpeg(stored, 90), segments)));
        f.open({f.path("photo.jpg")});
    }
    void saveAs(const std::string& path) {
        f.host.saveAnswers.push_back(path);
        f.host.inputAnswers.push_back("90");
        m.dispatch(event::MenuClick{MenuId::SaveAs1});
    }
    // The EXIF block a save of the upright picture at width x height must carry: the
    // camera's bytes with Orientation 1, the new size and no thumbnail or its directory.
    JpegSegment savedExif(int width, int height) const {
        ExifBlock expected = exif;
        expected.tiff[expected.orientationAt] = 1;
        expected.tiff[expected.pixelXAt] = std::uint8_t(width);
        expected.tiff[expected.pixelYAt] = std::uint8_t(height);
        std::fill_n(expected.tiff.begin() + std::ptrdiff_t(expected.ifd1LinkAt), 4, 0);
        expected.tiff.resize(expected.ifd1At);
        return expected.segment();
    }
    std::vector<JpegSegment> expectedSegments(int width, int height) const {
        std::vector<JpegSegment> segments{savedExif(width, height), xmp('1')};
        for (JpegSegment& chunk : test::iccSegments(rgbProfile(), 128))
            segments.push_back(std::move(chunk));
        segments.push_back(kIptc);
        segments.push_back(kComment);
        return segments;
    }

    ModelFixture f;
    WindowModel& m = *f.model;
    ExifBlock exif;
};

TEST_F(PhotoMetadata, SavesCarryTheTagsMadeTrueForTheUprightPicture) {
    EXPECT_EQ(m.Image1.width, 4);
    EXPECT_EQ(m.Image1.height, 6);
    EXPECT_EQ(m.caption, f.path("photo.jpg") + " (4*6)");

    // Save as at half size: the camera's tags stay, what became false is made true.
    showCurrentPageAt(m, 2, 3, "50");
    saveAs(f.path("half.jpg"));
    const Bytes half = readWholeFile(f.path("half.jpg"));
    EXPECT_EQ(readJpegMetadata(half).segments, expectedSegments(2, 3));
    EXPECT_EQ(iccProfile(readJpegMetadata(half)), rgbProfile());
    // Right after the JFIF header.
    EXPECT_EQ(half[3], 0xE0);
    EXPECT_EQ(half[4 + (half[4] << 8 | half[5]) + 1], 0xE1);

    // An effect and a later overwrite still carry them, at the size the effect left.
    m.dispatch(event::MenuClick{MenuId::Kaiten90});
    m.dispatch(event::MenuClick{MenuId::Save1});
    EXPECT_EQ(readJpegMetadata(readWholeFile(f.path("half.jpg"))).segments, expectedSegments(3, 2));

    // A reload keeps them, upright now as written.
    m.dispatch(event::MenuClick{MenuId::F5});
    EXPECT_EQ(m.Image1.width, 3);
    saveAs(f.path("again.jpg"));
    EXPECT_EQ(readJpegMetadata(readWholeFile(f.path("again.jpg"))).segments,
              expectedSegments(3, 2));
}

TEST_F(PhotoMetadata, ABmpSaveOrAPastedPageCarriesNone) {
    saveAs(f.path("photo.bmp"));
    saveAs(f.path("from-bmp.jpg"));
    EXPECT_TRUE(readJpegMetadata(readWholeFile(f.path("from-bmp.jpg"))).empty());

    f.host.clipboardPictureOffered = true;
    f.host.clipboardContent = Picture(Bitmap(2, 2, PixelFormat::Bgr24));
    m.dispatch(event::MenuOpen{MenuId::Edit1});
    m.dispatch(event::MenuClick{MenuId::Paste1});
    ASSERT_EQ(m.caption, "from Clipboard (2*2)");
    saveAs(f.path("pasted.jpg"));
    EXPECT_TRUE(readJpegMetadata(readWholeFile(f.path("pasted.jpg"))).empty());
}

} // namespace
} // namespace pix
